#pragma once
// What the daily and the monthly totals share: the page header with the
// print date, the period's start as year and month, and the period's totals
// as the screen computed them.

#include "app/reports/ReportFrame.h"

#include <QString>
#include <utility>
#include <vector>

class TotalsLayout : public LayoutBase {
protected:
    // Called by the layout's constructor once its header table is added.
    // totals: each header Field with the 一覧印刷データ field it prints.
    void takeHeader(std::vector<std::pair<QString, QString>> totals);

    void PageHeader_Format() override;

    // "yy/mm" in the Gregorian calendar, else "gee/mm"; a text that is no
    // month or day prints as it stands, an empty one stays empty.
    static QString MonthText(const QString& text);

private:
    report::Field* cday_ = nullptr;
    report::Field* txt開始日付_ = nullptr;
    std::vector<std::pair<report::Field*, QString>> totals_;
};

#pragma once
// What the daily and the monthly totals share: the page header with the
// print date, the period's start as year and month, and the period's totals
// as the screen computed them, over one ruled line a day (month) of the
// screen's work table. The two differ only by their columns of the tables in
// TotalsLayout.cpp and by how the first column prints.

#include "app/reports/ReportFrame.h"

#include <QString>
#include <utility>
#include <vector>

enum class TotalsKind { Days, Months };

class TotalsLayout : public LayoutBase {
protected:
    explicit TotalsLayout(TotalsKind kind);

    void ReportStart() override;
    void PageHeader_Format() override;

    // "yy/mm" in the Gregorian calendar, else "gee/mm"; a text that is no
    // month or day prints as it stands, an empty one stays empty.
    static QString MonthText(const QString& text);

private:
    const struct TotalsSheet& sheet_;
    report::Field* cday_ = nullptr;
    report::Field* txt開始日付_ = nullptr;
    // Each header total ("num" and the 一覧印刷データ field it prints).
    std::vector<std::pair<report::Field*, QString>> totals_;
};

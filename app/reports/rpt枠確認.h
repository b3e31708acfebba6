#pragma once
// A plain list that exercises every shared item of the layout frame: print
// date, period with "～", "Page" n "/" m, row dates, decimal formats, blank
// zeros, marks, the money sign and name fitting. It reads any work table
// with the columns 日付, 名称, 数量, 金額 and 済; the report harness runs it
// to check the frame end to end.

#include "app/reports/ReportFrame.h"

class rpt枠確認 : public LayoutBase {
public:
    rpt枠確認();
    QString recordSource = QStringLiteral("w枠確認");

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;
    void PageFooter_Format() override;

private:
    // The controls the events fill, made in the constructor.
    report::Field* txt名称;
    report::Field* txt開始日付;
    report::Field* txt終了日付;
    report::Field* txt印刷日;
    report::Field* txt日付;
    report::Field* txt商品名;
    report::Field* txt数量;
    report::Field* txt済;
    report::Field* txt合計;
};

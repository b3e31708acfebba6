#pragma once
// The invoicing list: the customers of an invoicing run with the amount to
// bill, in reading order.

#include "app/reports/ReportFrame.h"

class rpt請求一覧 : public LayoutBase {
public:
    rpt請求一覧();

protected:
    void Initialize() override;
    void PageHeader_Format() override;

private:
    report::Field* txt開始日付;
    report::Field* txt終了日付;
    report::Field* txt印刷日;
    report::Field* txt合計;
};

#pragma once
// The money schedule: expected receipts and payments per due day of the
// period and their running difference.

#include "app/reports/ReportFrame.h"

class rpt入出金予定 : public LayoutBase {
public:
    rpt入出金予定();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    report::Field* txt印刷日;
    report::Field* txt開始日付;
    report::Field* txt終了日付;
    report::Field* txt日付;
};

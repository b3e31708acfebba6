#pragma once
// The quotation list: one line per quotation of the quotation list screen.

#include "app/reports/ReportFrame.h"

class rpt見積一覧 : public LayoutBase {
public:
    rpt見積一覧();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    report::Field* txt顧客名;
    report::Field* txt開始日付;
    report::Field* txt終了日付;
    report::Field* txt印刷日;
    report::Field* txt日付;
    report::Field* txt名称;
};

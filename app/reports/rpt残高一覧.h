#pragma once
// The balance list: the outstanding balance and its share per customer or
// per supplier, drawn as a ruled table.

#include "app/reports/ReportFrame.h"

class rpt残高一覧 : public LayoutBase {
public:
    rpt残高一覧();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;

private:
    report::Label* lblTitle;
    report::Label* lbl名称見出し;
    report::Field* txt合計;
    report::Field* txt印刷日;
};

#pragma once
// The lines of the B-650 invoice: one line of 340 twips per row of
// w請求明細印刷, run inside the invoice's SubReport, which carries them over
// as many pages as they need (14 a page). Product names are fitted.

#include "app/reports/ReportFrame.h"

class rptB650明細 : public LayoutBase {
public:
    rptB650明細();

protected:
    void ReportStart() override;
    void Detail_Format() override;

private:
    report::Field* txt商品名;
};

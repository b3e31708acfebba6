#pragma once
// The invoice with receipt on B-650 stationery, A4 portrait: the invoice
// head in the page header, the lines (rptB650明細) in a SubReport of the
// detail, 14 a page, and the receipt stub in the page footer, filled on
// page 1 and blank on later pages. Every page sent to a printer stores the
// printed receipt number in the receipt counter.

#include "app/reports/InvoiceSheet.h"

class rptB650 : public InvoiceSheet, protected ReceiptStub {
public:
    rptB650();

protected:
    void ReportStart() override;
    void PageFooter_Format() override;
    void PageFooter_AfterPrint() override;
    void PrintProgress() override;
    void ReportEnd() override;

private:
    int pageNo_ = 1;                 // the page whose footer is being formatted
    bool counterFailed_ = false;     // storing the receipt number failed in this run
    report::SubReport* subRpt_;
};

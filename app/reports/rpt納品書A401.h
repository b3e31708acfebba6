#pragma once
// A sales slip on plain A4: its own boxes, rules and headings, the company
// and customer blocks, the slip's lines in a ruled table of 30 rows a page
// (the last page filled with empty rows) and the totals on the last page.
// Run once per print job; it paginates by itself.

#include "app/reports/A4SlipLayout.h"

class rpt納品書A401 : public A4SlipLayout {
public:
    rpt納品書A401();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;
    void PageFooter_BeforePrint() override;

private:
    report::Field* txt顧客情報;
    report::Field* Tcp;
    report::Field* Cp;
    report::Line* Line21;
    report::Field* txt税抜計;
    report::Field* txt税計;
    report::Field* txt合計;
};

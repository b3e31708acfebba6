#pragma once
// A sales slip on plain A4: its own boxes, rules and headings, the company
// and customer blocks, the slip's lines in a ruled table of 30 rows a page
// (the last page filled with empty rows) and the totals on the last page.
// Run once per print job; it paginates by itself.

#include "app/reports/ReportFrame.h"

class rpt納品書A401 : public LayoutBase {
public:
    rpt納品書A401();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;
    void Detail_BeforePrint() override;
    void PageFooter_BeforePrint() override;
    void ReportEnd() override;

private:
    int rowCount_ = 0;   // rows placed on the current page
    int pageCount_ = 0;  // pages begun
    int pageTotal_ = 0;  // pages to output

    report::Field* txtNo;
    report::Field* txtCday;
    report::Field* txt担当;
    report::Field* txt顧客情報;
    report::Field* txt顧客名;
    report::Field* txt敬称;
    report::Field* txt自社名;
    report::Field* txt自社名2;
    report::Field* txt自社情報;
    report::Field* txt商品名;
    report::Field* txt数量;
    report::Field* txt単価;
    report::Field* txtメモ;
    report::Field* Tcp;
    report::Field* Cp;
    report::Field* txt税抜計;
    report::Field* txt税計;
    report::Field* txt合計;
};

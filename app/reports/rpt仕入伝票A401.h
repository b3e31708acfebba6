#pragma once
// A purchase slip on plain A4: its own title rule, boxes and headings, the
// supplier and company blocks, the slip's lines in a ruled table of 35 rows
// a page, and a footer with the page numbers, the totals on the last page
// and the memo. Without blank-row printing the last page's footer follows
// its last line. It reads no print-layout row. One object may serve every
// slip of the program's run: each run starts its counters afresh and sets
// every text again.

#include "app/reports/ReportFrame.h"

class rpt仕入伝票A401 : public LayoutBase {
public:
    rpt仕入伝票A401();

    int pageTotal() const { return pageTotal_; }

protected:
    void ReportStart() override;
    void PageStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;
    void Detail_BeforePrint() override;
    void PageFooter_BeforePrint() override;
    void ReportEnd() override;

private:
    int lineCount_ = 0;  // rows printed on the current page
    int lines_ = 0;      // lines the pages cover
    int pageTotal_ = 0;  // pages of the slip
    int pageCount_ = 0;  // pages begun

    report::Label* Lblタイトル;
    report::Field* txtNo;
    report::Field* txtCday;
    report::Field* txt担当;
    report::Field* txt仕入先情報;
    report::Field* txt顧客名;
    report::Field* txt敬称;
    report::Field* txt自社名;
    report::Field* txt自社名2;
    report::Field* txt自社情報;
    report::Field* txt商品名;
    report::Field* txt数量;
    report::Field* txt単価;
    report::Field* Cp;
    report::Field* Tcp;
    report::Field* txt税抜計;
    report::Field* txt税計;
    report::Field* txt合計;
    report::Field* txt備考;
};

#pragma once
// A purchase slip on plain A4: its own title rule, boxes and headings, the
// supplier and company blocks, the slip's lines in a ruled table of 35 rows
// a page, and a footer with the page numbers, the totals on the last page
// and the memo. Without blank-row printing the last page's footer follows
// its last line. It reads no print-layout row. One object may serve every
// slip of the program's run: each run starts its counters afresh and sets
// every text again.

#include "app/reports/A4SlipLayout.h"

class rpt仕入伝票A401 : public A4SlipLayout {
public:
    rpt仕入伝票A401();

protected:
    void ReportStart() override;
    void PageStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;
    void PageFooter_BeforePrint() override;

private:
    int lines_ = 0;  // lines the pages cover

    report::Label* Lblタイトル;
    report::Field* txt仕入先情報;
    report::Field* Cp;
    report::Field* Tcp;
    report::Field* txt税抜計;
    report::Field* txt税計;
    report::Field* txt合計;
    report::Field* txt備考;
};

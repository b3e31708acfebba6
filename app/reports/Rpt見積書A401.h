#pragma once
// A quotation on plain A4: its own title rule, boxes and headings, the
// customer and company blocks, the terms, the total with or without the tax
// rows, four seal boxes, the quotation's 100 line rows in a ruled table of
// 27 rows a page and a page footer with the page subtotal, the page numbers
// and the memo. One object may serve every quotation of the program's run:
// each run starts its counters afresh and sets every text again.

#include "app/reports/A4SlipLayout.h"

#include "platform/db/Value.h"

class Rpt見積書A401 : public A4SlipLayout {
public:
    Rpt見積書A401();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;
    void Detail_BeforePrint() override;
    void PageFooter_Format() override;

private:
    void Clear明細();

    Money pageSubtotal_;  // the amounts of the current page's rows, subtotal rows left out

    report::Label* lblタイトル;
    report::Field* txt顧客情報;
    report::Field* txt件名;
    report::Field* txt有効期限;
    report::Field* txt支払条件;
    report::Field* txt受渡場所;
    report::Field* txt納期;
    report::Label* lbl税抜計;
    report::Field* txt税抜計;
    report::Label* lbl合計;
    report::Field* txt合計金額;
    report::Label* lbl税;
    report::Field* txt税額;
    report::Label* Lbl税メッセージ;
    report::Line* Line合計;
    report::Field* txt印鑑[4];
    report::Field* txt金額;
    report::Field* txt小計;
    report::Field* tcp;
    report::Field* txt見積メモ;
};

#pragma once
// A quotation on plain A4: its own title rule, boxes and headings, the
// customer and company blocks, the terms, the total with or without the tax
// rows, four seal boxes, the quotation's 100 line rows in a ruled table of
// 27 rows a page and a page footer with the page subtotal, the page numbers
// and the memo. One object may serve every quotation of the program's run:
// each run starts its counters afresh and sets every text again.

#include "app/reports/ReportFrame.h"

#include "platform/db/Value.h"

class Rpt見積書A401 : public LayoutBase {
public:
    Rpt見積書A401();

    int pageTotal() const { return pageTotal_; }

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;
    void Detail_BeforePrint() override;
    void PageFooter_Format() override;
    void ReportEnd() override;

private:
    void Clear明細();

    int lineCount_ = 0;   // rows printed on the current page
    int pageTotal_ = 0;   // pages of the quotation
    Money pageSubtotal_;  // the amounts of the current page's rows, subtotal rows left out

    report::Label* lblタイトル;
    report::Field* txtNo;
    report::Field* txtCday;
    report::Field* txt顧客情報;
    report::Field* txt顧客名;
    report::Field* txt敬称;
    report::Field* txt自社名;
    report::Field* txt自社名2;
    report::Field* txt自社情報;
    report::Field* txt担当;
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
    report::Field* txt商品名;
    report::Field* txt数量;
    report::Field* txt単価;
    report::Field* txt金額;
    report::Field* txtメモ;
    report::Field* txt小計;
    report::Field* tcp;
    report::Field* txt見積メモ;
};

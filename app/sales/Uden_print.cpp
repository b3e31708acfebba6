// Printing the slip shown: the stationery combo's rules and one routine per
// stationery, each handing the screen's boxes to the slip printing.
#include "app/sales/Uden.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

using namespace Qt::StringLiterals;

// Copies each box's text as the screen shows it, so the totals and the received amount print
// exactly as formatted there. Only 入金日付 is converted to a date, and it stays unset when that box
// is Null.
納品書印刷Header Uden::Gather納品書印刷() const {
    納品書印刷Header h;
    h.伝票番号 = txt伝票番号->text();
    h.日付 = txt日付->text();  // as the box shows it
    h.印刷名 = txt印刷名->text();
    h.郵便番号 = txt郵便番号->text();
    h.住所1 = txt住所1->text();
    h.住所2 = txt住所2->text();
    h.電話番号 = txt電話番号->text();
    h.FAX = txtFAX->text();
    h.顧客名 = cmb顧客名->Text();
    h.敬称 = cmb敬称->Text();
    h.担当 = cmb担当->Text();
    h.入金 = txt入金->text();
    h.税抜計 = txt税抜計->text();
    h.税計 = txt税計->text();
    h.合計 = txt合計->text();
    h.但書 = cmb但書->Text();
    const Value paid = txt入金日付->GetValue();
    if (!paid.isNull()) h.入金日付 = paid.toDate().date();
    return h;
}

// Picks the routine by the stationery combo's exact text. Any other text, including an empty
// combo, falls through to A4白紙. For example, "N-430" goes to Exec納品書印刷N430.
void Uden::Exec納品書印刷(bool withDate, bool preview) {
    const QString paper = cmb売上伝票用紙->Text();
    if (paper == u"N-410") Exec納品書印刷専用(withDate, preview);
    else if (paper == u"N-420") Exec納品書印刷N420(withDate, preview);
    else if (paper == u"N-430") Exec納品書印刷N430(withDate, preview);
    else if (paper == u"N-440") Exec納品書印刷N440(withDate, preview);
    else if (paper == u"N-450") Exec納品書印刷N450(withDate, preview);
    else Exec納品書印刷A4白紙(withDate, preview);
}

// Each stationery routine looks up its own code and gathers the header at the moment of the call.
// It passes withDate and preview on unchanged.
void Uden::Exec納品書印刷専用(bool withDate, bool preview) {
    Print納品書(Find売上伝票用紙(u"N-410"_s), Gather納品書印刷(), withDate, preview);
}

void Uden::Exec納品書印刷N420(bool withDate, bool preview) {
    Print納品書(Find売上伝票用紙(u"N-420"_s), Gather納品書印刷(), withDate, preview);
}

void Uden::Exec納品書印刷N430(bool withDate, bool preview) {
    Print納品書(Find売上伝票用紙(u"N-430"_s), Gather納品書印刷(), withDate, preview);
}

void Uden::Exec納品書印刷N440(bool withDate, bool preview) {
    Print納品書(Find売上伝票用紙(u"N-440"_s), Gather納品書印刷(), withDate, preview);
}

void Uden::Exec納品書印刷N450(bool withDate, bool preview) {
    Print納品書(Find売上伝票用紙(u"N-450"_s), Gather納品書印刷(), withDate, preview);
}

void Uden::Exec納品書印刷A4白紙(bool withDate, bool preview) {
    Print納品書(Find売上伝票用紙(u"A4白紙"_s), Gather納品書印刷(), withDate, preview);
}

// The 但書 frame is shown only while the combo reads "N-420", and this is checked when the combo
// loses focus. Exec登録Choice hides the frame again after printing.
void Uden::cmb売上伝票用紙_LostFocus() { Cn但書->setVisible(cmb売上伝票用紙->Text() == u"N-420"); }

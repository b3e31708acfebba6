// The quotation header: the customer, the code lists and their
// registrations, the fields' cursor keys, the postal code, and the
// conditions and memo panels.
#include "app/quotes/Mitumori.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/core/codes.h"
#include "app/core/masters.h"
#include "app/core/postal.h"
#include "app/lines/PartyName.h"
#include "app/lines/SlipPostal.h"
#include "app/masters/MasterLookups.h"
#include "app/quotes/quote_calc.h"
#include "app/shell/ControlHelpers.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The open drop-downs: the kind a left word is registered under, the company
// switch that must allow it (none: always) and the list read again after it.
struct CodeField {
    // Pointer to the Mitumori member that holds the box; it is compared with the box being left.
    ComboBox* Mitumori::*field;
    const char16_t* kind;
    // A switch in the company settings that must be on for a word to be registered; null means it
    // is always registered.
    bool 自社情報Rec::*registers;
    // Reloads the box's list after a new word has been registered.
    void (Mitumori::*read)();
};
// Searched by codeLeft. A box that is not listed here registers nothing when it is left.
const CodeField kCodeFields[] = {
    {&Mitumori::cmb担当, u"見積担当", nullptr, &Mitumori::Read担当in見積},
    {&Mitumori::cmb敬称, u"敬称", &自社情報Rec::敬称登録, &Mitumori::Read敬称in見積},
    {&Mitumori::cmb顧客区分, u"顧客区分", &自社情報Rec::顧客区分, &Mitumori::Read顧客区分},
    {&Mitumori::cmb有効期限, u"有効期限", nullptr, &Mitumori::Read有効期限},
    {&Mitumori::cmb支払条件, u"支払条件", nullptr, &Mitumori::Read支払条件},
    {&Mitumori::cmb受渡場所, u"受渡場所", nullptr, &Mitumori::Read受渡場所},
};

// Names and codes are checked at 40 bytes, two a character.
constexpr int kTextLimit = 40;

// Both the main Return key and the keypad Enter count.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// ---------------------------------------------------------------- lists

void Mitumori::AddCmd顧客名in見積() {
    try {
        // A read that yields no list leaves the present names as they are.
        if (const auto names = Read見積顧客名List()) cmb顧客名->ReplaceWords(*names);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客一覧の読み込み"_s);
    }
}

// A failed read is reported and leaves the list as it was. An empty result empties the list unless
// keepWhenEmpty is set, as it is for 支払条件, 有効期限 and 受渡場所.
void Mitumori::readKind(ComboBox* box, const QString& kind, bool keepWhenEmpty) {
    QStringList words;
    try {
        words = ReadコードList(kind);
    } catch (const DbError& e) {
        ReportDbFailure(e, kind + u"一覧の読み込み"_s);
        return;
    }
    if (!words.isEmpty() || !keepWhenEmpty) box->ReplaceWords(words);
}

void Mitumori::Read顧客区分() { readKind(cmb顧客区分, u"顧客区分"_s, false); }
void Mitumori::Read担当in見積() { readKind(cmb担当, u"見積担当"_s, false); }
void Mitumori::Read敬称in見積() { readKind(cmb敬称, u"敬称"_s, false); }
void Mitumori::Read支払条件() { readKind(cmb支払条件, u"支払条件"_s, true); }
void Mitumori::Read有効期限() { readKind(cmb有効期限, u"有効期限"_s, true); }
void Mitumori::Read受渡場所() { readKind(cmb受渡場所, u"受渡場所"_s, true); }

// Runs for any box that is left. A null pointer or a box missing from kCodeFields does nothing.
// Over-long text, empty text, or a company switch that is off stops before registering. After a
// registration, the list is reloaded and the typed word is put back into the box.
void Mitumori::codeLeft(ComboBox* box) {
    for (const CodeField& f : kCodeFields) {
        if (this->*f.field != box) continue;
        if (!ChkTextLength(box, kTextLimit)) return;
        const QString text = box->Text();
        if (text.isEmpty() || (f.registers && !(自社情報Settings.*f.registers))) return;
        if (RegisterコードWord(QString::fromUtf16(f.kind), text).value_or(false)) {
            (this->*f.read)();
            box->SetText(text);
        }
        return;
    }
}

// ---------------------------------------------------------------- customer

void Mitumori::cmb顧客名_LostFocus() {
    // After the name check, an empty name clears the customer fields. Otherwise the customer is
    // loaded by name. A loaded record with a name fills the header, while an empty one only clears
    // the print name.
    if (!ChkPartyName(cmb顧客名, kSales, kTextLimit)) return;
    const QString name = cmb顧客名->Text();
    if (name.isEmpty()) {
        Clear個人情報_見積();
        return;
    }
    Current顧客.名称 = name;
    try {
        Load顧客詳細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客マスタの読み込み"_s);
        return;
    }
    const Current顧客Rec& c = Current顧客;
    if (!c.名称.isEmpty()) {
        txtふりがな->setText(c.ふりがな);
        txt印刷名->setText(c.印刷名);
        txt住所1->setText(c.住所1);
        txt住所2->setText(c.住所2);
        txt電話番号->setText(c.電話番号);
        txt郵便番号->setText(c.郵便番号);
        cmb敬称->SetText(c.敬称);
        cmb税区分->SetText(c.税区分);
        cmb税端数->SetText(c.税端数);
        cmb顧客区分->SetText(c.顧客区分);
        txtFAX->setText(c.fax);
        // No closing day shows 0; a payment day of 0 shows nothing.
        txt締日->SetValue(Value(int(c.締日)));
        txt支払日->SetValue(c.支払日 == 0 ? Value() : Value(int(c.支払日)));
        cmb支払月->SetText(c.支払月);
        chk顧客クイック->setChecked(c.クイック);
    } else {
        // A new customer is not printed under the previous one's print name.
        txt印刷名->clear();
    }
    // With 売上実績 on, the product drop-down becomes this customer's sales history.
    if (自社情報Settings.売上実績) Read売上実績(cmb顧客名->Text());
}

void Mitumori::cmd顧客参照_Click() {
    const std::optional<QString> name = LookupCustomer(this);
    // A cancelled or empty pick only returns the focus to the name box.
    if (!name || name->isEmpty()) {
        cmb顧客名->setFocus();
        return;
    }
    cmb顧客名->SetText(*name);
    cmb顧客名->setFocus();
    // Leaving the name for the lines takes the customer.
    cmb顧客名_LostFocus();
    Grid明細->setFocus(Qt::OtherFocusReason);
}

void Mitumori::cmd郵便番号_Click() { PickSlipPostal(this, txt郵便番号, txt住所1); }

void Mitumori::txt郵便番号_LostFocus() {
    const QString code = txt郵便番号->text();
    // A typed address is never overwritten.
    if (code.isEmpty() || !txt住所1->text().isEmpty()) return;
    // A code with no address found gives empty text.
    txt住所1->setText(Get住所from郵便番号(code).value_or(QString()));
}

// ---------------------------------------------------------------- conditions and memo panels

void Mitumori::cmd支払条件_Click() {
    Ct見積条件->show();
    Ct見積条件->raise();
    txt納期->setFocus();
}

void Mitumori::cmd条件確定_Click() {
    txt日付->setFocus();
    Ct見積条件->hide();
}

// Also empties 件名, which sits on the conditions panel.
void Mitumori::cmd支払条件クリア_Click() {
    txt納期->clear();
    txt件名->clear();
    for (ComboBox* c : {cmb有効期限, cmb支払条件, cmb受渡場所}) c->SetText(QString());
    txt納期->setFocus();
}

void Mitumori::cmd伝票メモ_Click() {
    Cnメモ->show();
    Cnメモ->raise();
    txtメモ->setFocus();
}

void Mitumori::cmdメモ閉じる_Click() { Cnメモ->hide(); }

// Makes the current line a memo line. The phrase is indented by メモインデント数 spaces, with a negative
// setting counting as 0, so 2 puts two spaces before it. Quantity, unit, price and amount are
// emptied and the メモ flag is set. The totals are recomputed only when the write succeeds, and an
// empty pick leaves the line as it was.
void Mitumori::cmdメモ_Click() {
    const int row = currentLine();
    if (row < 0) return;
    // No transaction is open on the work file while the picker shows.
    const QString phrase = LookupMemo(this).value_or(QString());
    if (!phrase.isEmpty()) {
        const QString indent(std::max<int>(0, 自社情報Settings.メモインデント数), u' ');
        if (setLineCells(row, {{見積::商品名, indent + phrase}, {見積::単位, Value()}, {見積::単価, Value()},
                               {見積::数量, Value()}, {見積::金額, Value()}, {見積::売上非課税, false},
                               {見積::メモ, true}, {見積::Bold, 自社情報Settings.メモ太字}}))
            Calc明細();
    }
    Grid明細->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- keys and leaving

void Mitumori::buildMoves() {
    // Each entry is the field, where Enter or Right goes, where Left goes, and whether Delete is
    // swallowed. For example, in 担当 Enter goes to the customer name and Left goes to the date. The
    // four boxes added below get the filter for fieldKey's own cases and for their focus-outs.
    QWidget* grid = Grid明細;
    moves_ = {
        {cmb顧客名, cmb敬称, cmb担当},
        {cmb担当, cmb顧客名, txt日付},
        {cmb敬称, txtふりがな, cmb顧客名},
        {cmb顧客区分, cmb売上区分, txtFAX},
        {cmb売上区分, txt締日, cmb顧客区分, true},
        {cmb支払月, txt印刷名, txt支払日, true},
        {cmb税区分, cmb税端数, grid, true},
        {cmb税端数, cmb税区分, cmb税区分, true},
        {cmb有効期限, cmb支払条件, txt納期},
        {cmb支払条件, cmb受渡場所, cmb有効期限},
        {cmb受渡場所, txt納期, cmb支払条件},
    };
    for (const CursorMove& m : moves_) m.field->installEventFilter(this);
    for (QObject* o : std::initializer_list<QObject*>{txt住所2, txt納期, txt郵便番号, txt伝票番号}) o->installEventFilter(this);
}

// Returns true when the key is consumed and must not reach the field.
bool Mitumori::fieldKey(QObject* o, QKeyEvent* e) {
    const int key = e->key();
    if (o == txt住所2 && isEnter(key)) {
        SSTab1->SetTab(1);
        txt電話番号->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (o == txt納期) {
        QWidget* to = isEnter(key) || key == Qt::Key_Down ? static_cast<QWidget*>(cmb有効期限)
                      : key == Qt::Key_Up                ? static_cast<QWidget*>(cmb受渡場所)
                                                         : nullptr;
        if (!to) return false;
        to->setFocus(Qt::OtherFocusReason);
        return true;
    }
    for (const CursorMove& m : moves_) {
        if (m.field != o) continue;
        auto* box = static_cast<ComboBox*>(o);
        // Enter in an empty staff or honorific box takes the list's first entry.
        if (isEnter(key) && (o == cmb担当 || o == cmb敬称) && box->Text().isEmpty() && box->count() > 0)
            box->SetText(box->itemText(0));
        QWidget* to = isEnter(key) || key == Qt::Key_Right ? m.forward : key == Qt::Key_Left ? m.back : nullptr;
        if (to) {
            to->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Delete is swallowed only in the boxes marked true; every other key passes on to the box.
        return key == Qt::Key_Delete && m.swallowDelete;
    }
    return false;
}

// 住所2 and 納期 reach the last branch, cast to null, and do nothing in codeLeft.
void Mitumori::fieldLeft(QObject* o) {
    if (o == cmb顧客名) cmb顧客名_LostFocus();
    else if (o == txt郵便番号) txt郵便番号_LostFocus();
    else if (o == cmb税区分 || o == cmb税端数) Calc明細();
    else codeLeft(qobject_cast<ComboBox*>(o));
}

// A key press that fieldKey consumes stops here. Focus-outs run the field's leave handling, and
// everything else passes on to Form::eventFilter.
bool Mitumori::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        if (fieldKey(o, static_cast<QKeyEvent*>(e))) return true;
    } else if (e->type() == QEvent::FocusOut) {
        // Not when the window loses the focus or a list drops down.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // The number box acts only when the user leaves it, not on the
        // screen's own focus moves.
        const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        if (o == txt伝票番号) {
            if (byUser) txt伝票番号_LostFocus();
        } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            fieldLeft(o);
        }
    }
    return Form::eventFilter(o, e);
}

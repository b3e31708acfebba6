// The slip header: supplier choice and terms, the payment due date, the code
// lists and their registration, the postal code, the focus moves.
#include "app/purchase/SiireDen.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/core/codes.h"
#include "app/core/dates.h"
#include "app/core/masters.h"
#include "app/core/postal.h"
#include "app/lines/PartyName.h"
#include "app/masters/MasterLookups.h"
#include "app/purchase/PurchaseHeader.h"
#include "app/shell/ControlHelpers.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {

// The code lists registered when their field is left; limits in bytes, two
// a character.
struct CodeField {
    // The combo box of this screen the entry is for; codeLeft finds the entry by comparing this
    // member with the box that lost the focus.
    ComboBox* SiireDen::*field;
    // The code-list kind the typed word is stored under by AddCmdコード.
    const char16_t* kind;
    // The company setting that turns registration on for this box; with it off, leaving the box
    // stores nothing.
    bool 自社情報Rec::*registers;
    // The reader called after a new word was stored, so that the box's list shows it.
    void (SiireDen::*read)();
};
// Both 仕入先区分 boxes, the header's and the panel's, share one kind, setting and reader; Read仕入先区分
// refills both boxes, so a word stored from either box shows in both lists.
const CodeField kCodeFields[] = {
    {&SiireDen::cmb担当, u"仕入担当", &自社情報Rec::仕入担当登録, &SiireDen::Read担当},
    {&SiireDen::cmb敬称, u"敬称", &自社情報Rec::敬称登録, &SiireDen::Read敬称},
    {&SiireDen::cmb仕入先区分, u"仕入先区分", &自社情報Rec::仕入先区分, &SiireDen::Read仕入先区分},
    {&SiireDen::cmbS仕入先区分, u"仕入先区分", &自社情報Rec::仕入先区分, &SiireDen::Read仕入先区分},
};

// The subject named when a read of the supplier master fails, shared by the supplier routines
// below.
const QString kSupplierRead = u"仕入先マスタの読み込み"_s;

// Qt gives the main Enter key as Key_Return and the keypad one as Key_Enter; both count here.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Supplier terms fall back to the company's: a supplier with an empty 税区分 shows the company's
// 仕入税区分.
QString orDefault(const QString& s, const QString& d) { return s.isEmpty() ? d : s; }

// The combos emptied (their texts too) and filled with the words of a kind.
void fill(const QString& kind, std::initializer_list<ComboBox*> combos) {
    // Refilling a list leaves its box empty.
    for (ComboBox* c : combos) c->clear();
    // The combos are already empty here, so a failed read leaves them empty rather than holding an
    // old list.
    try {
        const QStringList words = ReadコードList(kind);
        for (ComboBox* c : combos) {
            c->SetWords(words);
            // Setting the words can leave a text in the box; it is emptied again so the refill
            // always ends with an empty box.
            c->SetText(QString());
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, u"コードマスタの読み込み"_s);
    }
}

}  // namespace

// ---------------------------------------------------------------- supplier

void SiireDen::AddCmd仕入先名() {
    try {
        // A result with no list leaves the supplier drop-down as it was; only a list read replaces
        // it.
        if (const auto names = Read仕入先名List(自社情報Settings.仕入先クイック)) {
            cmb仕入先名->SetWords(*names);
            cmb仕入先名->SetText(QString());
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, kSupplierRead);
    }
}

void SiireDen::cmb仕入先名_LostFocus() {
    // A name refused by ChkPartyName, for example one over its length of 40, stops here, with the
    // header left as it was.
    if (!ChkPartyName(cmb仕入先名, kPurchase, 40)) return;
    const QString name = cmb仕入先名->Text();
    // An emptied name empties only the closing day; the rest of the supplier block keeps what it
    // showed.
    if (name.isEmpty()) {
        txt締日->SetValue(Value());
        return;
    }
    // Current仕入先 is the shared record that Load仕入先詳細 fills by its name; a failed load empties the
    // name so the branch for a new supplier below is taken.
    Current仕入先.名称 = name;
    try {
        Load仕入先詳細();
    } catch (const DbError& e) {
        ReportDbFailure(e, kSupplierRead);
        Current仕入先.名称.clear();
    }
    const 自社情報Rec& s = 自社情報Settings;
    const Current仕入先Rec& c = Current仕入先;
    // A stored day of 0 shows as an empty box: 0 gives Null, 20 gives 20.
    const auto day = [](std::int16_t d) { return d == 0 ? Value() : Value(int(d)); };
    if (!c.名称.isEmpty()) {
        txtふりがな->setText(c.ふりがな);
        txt郵便番号->setText(c.郵便番号);
        txt住所1->setText(c.住所1);
        txt住所2->setText(c.住所2);
        txt電話番号->setText(c.電話番号);
        txtFAX->setText(c.fax);
        // An empty stored honorific keeps whatever the box holds.
        if (!c.敬称.isEmpty()) cmb敬称->SetText(c.敬称);
        cmb仕入先区分->SetText(c.仕入先区分);
        // Each tax setting left empty on the supplier shows the company's purchase setting.
        cmb税区分->SetText(orDefault(c.税区分, s.仕入税区分));
        cmb税端数->SetText(orDefault(c.税端数, s.仕入税端数));
        cmb税処理->SetText(orDefault(c.税処理, s.仕入税処理));
        txt締日->SetValue(day(c.締日));
        txt支払日->SetValue(day(c.支払日));
        cmb支払月->SetText(c.支払月);
        Dt登録日->SetValue(c.登録日 ? Value(*c.登録日) : Value());
        chkクイック読込->setChecked(c.クイック);
        cmb仕入区分->SetText(c.仕入区分);
    } else {
        // A new supplier: the company's terms; honorific and category stay.
        for (TextBox* t : {txtふりがな, txt郵便番号, txt住所1, txt住所2, txt電話番号, txtFAX}) t->clear();
        txt締日->SetValue(Value());
        cmb税区分->SetText(s.仕入税区分);
        cmb税端数->SetText(s.仕入税端数);
        cmb税処理->SetText(s.仕入税処理);
        cmb仕入区分->SetText(s.仕入区分);
        txt支払日->SetValue(Value());
        cmb支払月->SetText(QString());
        Dt登録日->SetValue(Value());
        chkクイック読込->setChecked(false);
    }
    // With the purchase-history list in use, the product drop-down is reloaded for this name, for
    // a known supplier and for a new one alike.
    if (s.仕入商品参照リスト == u"仕入実績品" && s.仕入実績) Read仕入実績(name);
}

void SiireDen::cmd仕入先参照_Click() {
    // No choice or an empty name returns the focus to the supplier box and changes nothing.
    const std::optional<QString> name = LookupSupplier(this);
    if (!name || name->isEmpty()) {
        cmb仕入先名->setFocus();
        return;
    }
    Current仕入先.名称 = *name;
    try {
        // Load仕入先伝票情報 fills Current仕入先 for the chosen name; the LostFocus call below then loads
        // the full supplier detail again through Load仕入先詳細.
        Load仕入先伝票情報();
    } catch (const DbError& e) {
        ReportDbFailure(e, kSupplierRead);
        Current仕入先.名称.clear();
    }
    cmb仕入先名->SetText(Current仕入先.名称);
    // Taken as the user's leaving the box would, on the way to the lines.
    cmb仕入先名_LostFocus();
    // OtherFocusReason is not one of the reasons fieldLeft accepts, so leaving the name box here
    // does not run cmb仕入先名_LostFocus a second time.
    Grid明細->setFocus(Qt::OtherFocusReason);
}

Value SiireDen::slipDateText() const {
    const Value d = txt日付->GetValue();
    if (d.isNull()) return Value();
    // The date is formatted with slashes and two-digit month and day, the text form Calc出金予定日 and
    // Calc明細 receive.
    return Value(d.toDate().date().toString(u"yyyy/MM/dd"_s));
}

void SiireDen::Get出金予定日() {
    // Without the payment-schedule setting the due date is never filled.
    if (!自社情報Settings.支払予定管理) return;
    if (txt支払日->text().isEmpty() || cmb支払月->Text().isEmpty()) return;
    // An empty closing day is taken as 31.
    const Value closing = txt締日->text().isEmpty() ? Value(31) : txt締日->GetValue();
    // Only a 買掛 slip with a supplier gets a due date, and only while the due-date box is empty, so
    // a date already there is never overwritten; this is what makes the fill happen once.
    if (cmb仕入区分->Text() != u"買掛" || cmb仕入先名->Text().isEmpty() || !Dt出金予定日->GetValue().isNull()) return;
    const Value date = slipDateText();
    if (date.isNull()) return;
    const std::optional<QString> due = Calc出金予定日(date, closing, txt支払日->text(), cmb支払月->Text());
    // The computed text is read back as a date value; no result leaves the box empty.
    if (due) Dt出金予定日->SetValue(Value(Value(*due).toDate()));
}

// ---------------------------------------------------------------- code lists

void SiireDen::Read担当() { fill(u"仕入担当"_s, {cmb担当}); }
void SiireDen::Read敬称() { fill(u"敬称"_s, {cmb敬称}); }
void SiireDen::Read仕入先区分() { fill(u"仕入先区分"_s, {cmb仕入先区分, cmbS仕入先区分}); }
void SiireDen::Read仕入伝票印刷タイトル() { fill(u"仕入伝票印刷タイトル"_s, {cmb印刷タイトル}); }

void SiireDen::codeLeft(ComboBox* field) {
    // The first entry whose member points at this box is used; a box not in kCodeFields does
    // nothing.
    for (const CodeField& f : kCodeFields) {
        if (this->*f.field != field) continue;
        // A text over 40 bytes is handled by ChkTextLength and nothing is stored.
        if (!ChkTextLength(field, 40)) return;
        const QString text = field->Text();
        if (text.isEmpty() || !(自社情報Settings.*f.registers)) return;
        std::optional<bool> stored;
        try {
            Transaction t(DataEnv.Ws);
            // The store runs in a transaction on DataEnv.Ws; a failure is reported and the box
            // keeps its text.
            stored = AddCmdコード(QString::fromUtf16(f.kind), text);
            t.commit();
        } catch (const DbError& e) {
            ReportDbFailure(e, u"コード「"_s + text + u"」の登録"_s);
            return;
        }
        // Only a word that was newly stored rereads the list; the reread empties the box (see
        // fill), so the typed text is put back right after.
        if (stored.value_or(false)) {
            (this->*f.read)();
            field->SetText(text);
        }
        return;
    }
}

// ---------------------------------------------------------------- postal code

void SiireDen::cmd郵便番号_Click() {
    // A chosen entry with a postal code fills the code and the first address line.
    if (const std::optional<PostalChoice> p = LookupPostal(this); p && !p->郵便番号.isEmpty()) {
        txt郵便番号->setText(p->郵便番号);
        txt住所1->setText(p->住所);
    } else if (!p && !QFileInfo::exists(DataEnv.YubinFilePath)) {
        return;  // the missing dictionary was told; the focus stays
    }
    // A cancelled lookup with the dictionary present, or an entry with an empty code, still moves
    // the focus on to the address.
    txt住所1->setFocus();
}

void SiireDen::txt郵便番号_LostFocus() {
    const QString code = txt郵便番号->text();
    // The address is filled from the code only when the first address line is empty, so a typed
    // address is never replaced.
    if (code.isEmpty() || !txt住所1->text().isEmpty()) return;
    txt住所1->setText(Get住所from郵便番号(code).value_or(QString()));
}

// ---------------------------------------------------------------- keys and leaving

void SiireDen::buildFocusMoves() {
    // Only Key_Return appears in the table because moveFocus maps the keypad Enter onto it.
    constexpr int E = Qt::Key_Return, R = Qt::Key_Right, L = Qt::Key_Left;
    const std::initializer_list<FocusMove> moves = {
        {cmb担当, E, cmb仕入先名},         {cmb担当, R, cmb仕入先名},         {cmb担当, L, txt日付},
        {cmb仕入先名, E, cmb敬称},         {cmb仕入先名, R, cmb敬称},         {cmb仕入先名, L, cmb担当},
        {cmb敬称, E, cmb仕入先区分},       {cmb敬称, R, cmb仕入先区分},       {cmb敬称, L, cmb仕入先名},
        {cmb仕入先区分, E, txtふりがな},   {cmb仕入先区分, R, txtふりがな},   {cmb仕入先区分, L, cmb敬称},
        {cmbS仕入先区分, E, chkSクイック読込}, {cmbS仕入先区分, R, chkSクイック読込}, {cmbS仕入先区分, L, txtS仕入先名},
        {cmbS税区分, E, cmbS税端数},       {cmbS税区分, R, cmbS税端数},       {cmbS税区分, L, txtS住所2},
        {cmbS税端数, E, cmbS税処理},       {cmbS税端数, R, cmbS税処理},       {cmbS税端数, L, cmbS税区分},
        {cmbS税処理, E, txtS締日},         {cmbS税処理, R, txtS締日},         {cmbS税処理, L, cmbS税端数},
        {cmbS支払月, E, DtS登録日},        {cmbS支払月, R, DtS登録日},        {cmbS支払月, L, txtS支払日},
    };
    // The moves are appended, so a second call would add each pair again; moveFocus takes the
    // first match.
    moves_.insert(moves_.end(), moves);
}

bool SiireDen::moveFocus(QObject* o, QKeyEvent* e) {
    // The keypad Enter is looked up as Key_Return, the key the table uses for both.
    const int key = e->key() == Qt::Key_Enter ? int(Qt::Key_Return) : e->key();
    for (const FocusMove& m : moves_) {
        if (m.field != o || m.key != key) continue;
        // TabFocusReason counts as the user leaving the field in fieldLeft, so a move by Enter or
        // an arrow runs the leave handling of the field left, as Tab does.
        m.to->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

bool SiireDen::fieldKey(QObject* o, QKeyEvent* e) {
    // Enter and Down in the number box are consumed and do not reach the focus table.
    if (o == txt伝票番号 && (isEnter(e->key()) || e->key() == Qt::Key_Down)) {
        txt伝票番号_Enter();
        return true;
    }
    // Enter in an empty staff or honorific box takes the first entry.
    if (isEnter(e->key()) && (o == cmb担当 || o == cmb敬称)) {
        auto* c = static_cast<ComboBox*>(o);
        // The key is not consumed here: it goes on to moveFocus, so the focus moves to the next
        // field and leaving the box then runs codeLeft with the word taken.
        if (c->Text().isEmpty() && c->count() > 0) c->SetText(c->itemText(0));
    }
    // The payment month is emptied by Delete; typed characters it refuses.
    if (o == cmb支払月 && e->key() == Qt::Key_Delete) {
        // Delete empties the payment month and is consumed.
        cmb支払月->SetText(QString());
        return true;
    }
    // Every other key goes to the focus table; a key with no entry there is passed on to the
    // field.
    return moveFocus(o, e);
}

void SiireDen::fieldLeft(QObject* o, QEvent* e) {
    // Only when the user leaves the field: not when the window loses the
    // focus, a list drops down or the screen's own routines move the focus.
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    // The accepted reasons are Tab, Backtab, mouse and shortcut; moves made with OtherFocusReason,
    // as the screen's own routines make them, are ignored.
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason &&
        reason != Qt::ShortcutFocusReason)
        return;
    // Each field runs its own leave routine; a field not named here does nothing when left.
    if (o == cmb仕入先名) cmb仕入先名_LostFocus();
    else if (o == txt郵便番号) txt郵便番号_LostFocus();
    else if (o == cmb支払月 || o == txt締日 || o == txt支払日) Get出金予定日();
    else if (o == cmb税区分 || o == cmb税端数 || o == cmb税処理) Calc明細();
    else if (o == cmb担当 || o == cmb敬称 || o == cmb仕入先区分 || o == cmbS仕入先区分) codeLeft(static_cast<ComboBox*>(o));
    else if (o == txtS仕入先名) Read仕入先詳細();
}

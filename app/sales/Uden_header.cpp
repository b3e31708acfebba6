// The slip header: customer choice, postal code, closing day, tax combos,
// the due date and payment on the slip, the ledger list, the code lists and
// the focus moves of the header fields.
#include "app/sales/Uden.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/core/codes.h"
#include "app/core/dates.h"
#include "app/core/masters.h"
#include "app/core/postal.h"
#include "app/lines/PartyName.h"
#include "app/lines/SlipPostal.h"
#include "app/sales/SlipHeader.h"
#include "app/shell/ControlHelpers.h"
#include "app/masters/MasterLookups.h"
#include "platform/db/Database.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The code lists registered when their field is left.
struct CodeField {
    ComboBox* Uden::*field;
    const char16_t* kind;
    int limit;  // bytes, two a character
    bool 自社情報Rec::*registers;
    void (Uden::*read)();
};
const CodeField kCodeFields[] = {
    {&Uden::cmb担当, u"売上担当", 40, &自社情報Rec::担当登録, &Uden::Read担当},
    {&Uden::cmb敬称, u"敬称", 40, &自社情報Rec::敬称登録, &Uden::Read敬称},
    {&Uden::cmb顧客区分, u"顧客区分", 50, &自社情報Rec::顧客区分, &Uden::Read顧客区分},
};

const QString kCustomerRead = u"顧客マスタの読み込み"_s;
const QString kCodeRead = u"コードマスタの読み込み"_s;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

Value dateOf(const std::optional<QString>& text) {
    if (!text) return Value();
    return Value(Value(*text).toDate());
}

}  // namespace

// ---------------------------------------------------------------- customer

void Uden::AddCmd顧客名() {
    try {
        // The box keeps its text: a list filled into an empty box would show
        // its first customer, and the user's typing would join that name.
        cmb顧客名->ReplaceWords(Read顧客名List(自社情報Settings.顧客クイック, 自社情報Settings.顧客情報読込順));
    } catch (const DbError& e) {
        cmb顧客名->clear();
        ReportDbFailure(e, kCustomerRead);
    }
}

void Uden::cmb顧客名_LostFocus() {
    if (!ChkPartyName(cmb顧客名, kSales, 50)) return;
    const QString name = cmb顧客名->Text();
    if (name.isEmpty()) {
        Clear個人情報_売上伝票();
        return;
    }
    Current顧客.名称 = name;
    try {
        Load顧客詳細();
    } catch (const DbError& e) {
        ReportDbFailure(e, kCustomerRead);
        return;
    }
    const Current顧客Rec& c = Current顧客;
    if (!c.名称.isEmpty()) {
        txtふりがな->setText(c.ふりがな);
        txt印刷名->setText(c.印刷名);
        txt住所1->setText(c.住所1);
        txt住所2->setText(c.住所2);
        txt電話番号->setText(c.電話番号);
        txtFAX->setText(c.fax);
        txt郵便番号->setText(c.郵便番号);
        cmb敬称->SetText(c.敬称);
        cmb顧客区分->SetText(c.顧客区分);
        cmb税区分->SetText(c.税区分);
        cmb税端数->SetText(c.税端数);
        cmb税処理->SetText(c.税処理);
        txt締日->SetValue(c.締日 == 0 ? Value() : Value(int(c.締日)));
        txt支払日->SetValue(c.支払日 == 0 ? Value() : Value(int(c.支払日)));
        cmb支払月->SetText(c.支払月);
        cmb売上区分->SetText(c.売上区分);
        chkクイック読込->setChecked(c.クイック);
        txt請求先名->setText(c.請求先名);
    } else {
        // A new customer is neither billed to nor printed as the previous one.
        txt請求先名->clear();
        txt印刷名->clear();
    }
    // The due date of a sale on account, when the terms are all there.
    if (cmb売上区分->Text() == u"売掛" && Dt入金予定日->GetValue().isNull() && !txt締日->text().isEmpty() &&
        !txt支払日->text().isEmpty() && !cmb支払月->Text().isEmpty()) {
        Dt入金予定日->SetValue(dateOf(Calc入金予定日(slipDateText(), txt締日->text(), txt支払日->text(),
                                                     cmb支払月->Text())));
    }
    if (自社情報Settings.売上実績 && 自社情報Settings.売上商品参照リスト == u"売上実績品")
        Read売上実績(cmb顧客名->Text());
    else
        Read商品名(自社情報Settings.売上商品参照リスト);
}

Value Uden::slipDateText() const {
    const Value d = txt日付->GetValue();
    if (d.isNull()) return Value();
    return Value(d.toDate().date().toString(u"yyyy/MM/dd"_s));
}

void Uden::cmd顧客参照_Click() {
    const std::optional<QString> name = LookupCustomer(this);
    if (!name) {
        cmb顧客名->setFocus();
        return;
    }
    cmb顧客名->SetText(*name);
    cmb顧客名->setFocus();
    // Leaving the customer box loads the customer on the way to the lines.
    cmb顧客名_LostFocus();
    Focus明細();
    if (txt日付->GetValue().isNull()) txt日付->SetValue(Value(Today()));
}

void Uden::cmd請求先_Click() {
    if (const std::optional<QString> name = LookupCustomer(this)) txt請求先名->setText(*name);
    txt請求先名->setFocus();
}

void Uden::txt郵便番号_LostFocus() {
    const QString code = txt郵便番号->text();
    if (code.isEmpty() || !txt住所1->text().isEmpty()) return;
    txt住所1->setText(Get住所from郵便番号(code).value_or(QString()));
}

void Uden::cmd郵便_Click() { PickSlipPostal(this, txt郵便番号, txt住所1); }

void Uden::txt締日_LostFocus() {
    const Value v = txt締日->GetValue();
    if (!v.isNull() && (v.toInt() < 1 || v.toInt() > 31)) txt締日->SetValue(Value());
}

// ---------------------------------------------------------------- due date, payment, ledger list

void Uden::Get入金予定日() {
    if (!自社情報Settings.入金予定管理 || !Dt入金予定日->GetValue().isNull()) return;
    const Value closing = txt締日->text().isEmpty() ? Value(31) : txt締日->GetValue();
    if (cmb売上区分->Text() != u"売掛" || cmb顧客名->Text().isEmpty()) return;
    Dt入金予定日->SetValue(dateOf(Calc入金予定日(slipDateText(), closing, txt支払日->text(), cmb支払月->Text())));
}

void Uden::cmd入金_Click() {
    txt入金->SetValue(txt合計->text().isEmpty() ? Value() : txt合計->GetValue());
    if (txt入金日付->GetValue().isNull()) txt入金日付->SetValue(Value(Today()));
    txt入金->setFocus();
}

void Uden::cmd元帳_Click() {
    FormHandOver.List名称 = cmb顧客名->Text();
    const Value date = txt日付->GetValue();
    FormHandOver.List日付 = date.isNull() ? Date() : date.toDate();
    const Value closing = txt締日->GetValue();
    FormHandOver.List締日 = !closing.isNull() && closing.toInt() >= 1 && closing.toInt() <= 31 ? int(closing.toInt()) : 0;
    OpenScreen(u"UriageList"_s);
}

// ---------------------------------------------------------------- code lists

namespace {
// The combos emptied (their texts too) and filled with the words of a kind.
void fill(const QString& kind, std::initializer_list<ComboBox*> combos) {
    for (ComboBox* c : combos) c->clear();
    try {
        const QStringList words = ReadコードList(kind);
        for (ComboBox* c : combos) c->addItems(words);
    } catch (const DbError& e) {
        ReportDbFailure(e, kCodeRead);
    }
}
}  // namespace

void Uden::Read担当() { fill(u"売上担当"_s, {cmb担当}); }
void Uden::Read敬称() { fill(u"敬称"_s, {cmb敬称}); }
void Uden::Read但書() { fill(u"但書"_s, {cmb但書}); }
void Uden::Read顧客区分() { fill(u"顧客区分"_s, {cmb顧客区分, cmbS顧客区分}); }

void Uden::codeLeft(ComboBox* field) {
    for (const CodeField& f : kCodeFields) {
        if (this->*f.field != field) continue;
        if (!ChkTextLength(field, f.limit)) return;
        const QString text = field->Text();
        if (text.isEmpty() || !(自社情報Settings.*f.registers)) return;
        if (RegisterコードWord(QString::fromUtf16(f.kind), text).value_or(false)) {
            (this->*f.read)();
            field->SetText(text);
        }
        return;
    }
}

// ---------------------------------------------------------------- keys and leaving

void Uden::buildHeaderMoves() {
    // Enter also stands for the keypad's Enter. A null target is the line grid.
    constexpr int E = Qt::Key_Return, R = Qt::Key_Right, L = Qt::Key_Left, U = Qt::Key_Up, D = Qt::Key_Down;
    const std::initializer_list<FocusMove> moves = {
        {cmb担当, E, cmb顧客名},      {cmb担当, R, cmb顧客名},      {cmb担当, L, txt日付},
        {cmb顧客名, E, cmb敬称},      {cmb顧客名, R, cmb敬称},      {cmb顧客名, L, cmb担当},
        {cmb敬称, E, cmb売上区分},    {cmb敬称, R, cmb売上区分},    {cmb敬称, L, cmb顧客名},
        {cmb売上区分, E, txt電話番号}, {cmb売上区分, R, txt電話番号}, {cmb売上区分, L, cmb敬称},
        {txt郵便番号, E, txt住所1},   {txt郵便番号, D, txt住所1},   {txt郵便番号, U, txt電話番号},
        {cmb顧客区分, E, txt電話番号}, {cmb顧客区分, R, txt電話番号}, {cmb顧客区分, L, txtふりがな},
        {cmb税区分, E, cmb税端数},    {cmb税区分, R, cmb税端数},    {cmb税区分, L, nullptr},
        {cmb税端数, E, cmb税処理},    {cmb税端数, R, cmb税処理},    {cmb税端数, L, cmb税区分},
        {cmb税処理, E, txt伝票番号},  {cmb税処理, R, txt伝票番号},  {cmb税処理, L, cmb税端数},
        {chkクイック読込, E, txt締日}, {chkクイック読込, R, txt締日}, {chkクイック読込, L, txt住所2},
        {txt住所2, E, nullptr, 1},
    };
    moves_.insert(moves_.end(), moves);
}

bool Uden::moveFocus(QObject* o, QKeyEvent* e) {
    int key = e->key();
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    for (const FocusMove& m : moves_) {
        if (m.field != o || m.key != key) continue;
        if (m.to) {
            m.to->setFocus(Qt::TabFocusReason);
        } else {
            // The address line goes to the product name, by way of the grid's
            // later column so that the grid shows its left part.
            if (m.column == 1) Focus明細(3);
            Focus明細(m.column);
        }
        return true;
    }
    return false;
}

bool Uden::headerKey(QObject* o, QKeyEvent* e) {
    // Enter in an empty staff or honorific box takes the first entry.
    if (isEnter(e->key()) && (o == cmb担当 || o == cmb敬称)) {
        auto* c = static_cast<ComboBox*>(o);
        if (c->Text().isEmpty() && c->count() > 0) c->SetText(c->itemText(0));
    }
    return moveFocus(o, e);
}

void Uden::headerLeft(QObject* o, QEvent* e) {
    // Not when the window loses the focus or a list drops down.
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (o == cmb顧客名) cmb顧客名_LostFocus();
    else if (o == txt郵便番号) txt郵便番号_LostFocus();
    else if (o == txt締日) txt締日_LostFocus();
    else if (o == cmb支払月) Get入金予定日();
    else if (o == cmb税区分 || o == cmb税端数 || o == cmb税処理) Calc明細();
    else if (o == cmb担当 || o == cmb敬称 || o == cmb顧客区分) codeLeft(static_cast<ComboBox*>(o));
    else if (o == txtS顧客名) Read顧客詳細();
    else if (o == cmb売上伝票用紙) cmb売上伝票用紙_LostFocus();
}

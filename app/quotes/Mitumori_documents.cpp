// The saved quotation: the register panel and the save, loading, browsing
// and deleting, and the transfer to a sales slip. The table work is in
// quote_store.
#include "app/quotes/Mitumori.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/base/Messages.h"
#include "app/core/counters.h"
#include "app/quotes/quote_calc.h"
#include "app/quotes/quote_store.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The largest quotation number the box takes (nine digits).
constexpr qint64 kMaxNumber = 999999999;

// Accepts only whole numbers from 1 to kMaxNumber. "123" gives 123, while empty text, "abc", "0",
// "-5" or "1000000000" give no value, which callers read as no valid quotation number.
std::optional<qint64> numberOf(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < 1 || n > kMaxNumber) return std::nullopt;
    return n;
}

}  // namespace

// Takes the next number from the 見積書番号 counter as text. A database failure is reported and, like a
// counter that yields no value, gives empty text, which callers put into the number box as it is.
QString Mitumori::next見積番号() {
    try {
        if (const auto n = Get伝票番号(u"見積書番号"_s, u"Get"_s, Value())) return QString::number(*n);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"見積書番号の読み込み"_s);
    }
    return QString();
}

// ---------------------------------------------------------------- register panel and save

void Mitumori::cmd登録_Click() {
    // Hides the memo and conditions panels so that only the register panel shows, raised above the
    // rest.
    Cnメモ->hide();
    Ct見積条件->hide();
    SelEnt->show();
    SelEnt->raise();
}

// Index 0 checks, confirms, prints with false and then saves. 1 checks and saves without printing,
// and 2 and 3 only print, with true and false. In 0 a failed check hides the panel but a declined
// confirmation keeps it. Any other index only hides it.
void Mitumori::cmd登録サブ_Click(int index) {
    switch (index) {
    case 0:
        if (!見積書EntryCheck()) {
            SelEnt->hide();
            return;
        }
        if (!ShowMsg(Msg::登録確認, u" "_s + cmb顧客名->Text())) return;  // the panel stays
        SelEnt->hide();
        // Printed first; the save follows whatever the print did.
        Exec見積印刷(false);
        Entry見積書(true);
        return;
    case 1:
        SelEnt->hide();
        if (見積書EntryCheck()) Entry見積書(true);
        return;
    case 2:
        SelEnt->hide();
        Exec見積印刷(true);
        return;
    case 3:
        SelEnt->hide();
        Exec見積印刷(false);
        return;
    default: SelEnt->hide(); return;
    }
}

// The checks run in order and stop at the first failure, whose message shows and whose field takes
// the focus: a valid number, a date, a customer name, a line with a quantity, then the amount
// limits. The edit is committed first so that a quantity still being typed counts.
bool Mitumori::見積書EntryCheck() {
    const auto refuse = [](Msg m, QWidget* focus) {
        ShowMsg(m);
        focus->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (!numberOf(txt伝票番号->text())) return refuse(Msg::登録チェック, txt伝票番号);
    if (txt日付->GetValue().isNull()) return refuse(Msg::登録チェック, txt日付);
    if (cmb顧客名->Text().isEmpty()) return refuse(Msg::登録チェック, cmb顧客名);
    Grid明細->CommitEdit();
    if (Grid明細->FindRow([this](int r) { return !Grid明細->Cell(r, 見積::数量).isNull(); }) < 0)
        return refuse(Msg::登録商品未登録, Grid明細);
    return Grid明細->AmountsWithinLimit({txt税抜計->GetValue(), txt合計->GetValue()});
}

// Copies the screen into a header record. An invalid number box gives 伝票番号 0, an empty date box
// leaves 日付 unset, and an empty sales slip box gives Null.
見積書Header Mitumori::Gather見積書() const {
    見積書Header h;
    h.伝票番号 = numberOf(txt伝票番号->text()).value_or(0);
    // Holds only while the box still shows the number last loaded. Loaded 15 and still 15 gives
    // true; edited to 16, or nothing loaded, gives false.
    h.読込済 = loadedNumber_ && numberOf(txt伝票番号->text()) == loadedNumber_;
    const Value d = txt日付->GetValue();
    if (!d.isNull()) h.日付 = d.toDate().date();
    h.名称 = cmb顧客名->Text();
    h.ふりがな = txtふりがな->text();
    h.担当者 = cmb担当->Text();
    h.郵便番号 = txt郵便番号->text();
    h.住所1 = txt住所1->text();
    h.住所2 = txt住所2->text();
    h.税区分 = cmb税区分->Text();
    h.税端数 = cmb税端数->Text();
    h.電話番号 = txt電話番号->text();
    h.敬称 = cmb敬称->Text();
    h.売上区分 = cmb売上区分->Text();
    h.印刷名 = txt印刷名->text();
    h.メモ = txtメモ->toPlainText();
    h.件名 = txt件名->text();
    h.消費税 = txt税計->GetValue();
    h.税抜計 = txt税抜計->GetValue();
    h.金額 = txt合計->GetValue();
    h.粗利 = num粗利->GetValue();
    h.納期 = txt納期->text();
    h.締日 = txt締日->GetValue();
    h.売上伝票番号 = txt売上伝票番号->text().isEmpty() ? Value() : Value(txt売上伝票番号->text().toLongLong());
    h.fax = txtFAX->text();
    h.顧客区分 = cmb顧客区分->Text();
    h.クイック = chk顧客クイック->isChecked();
    h.支払条件 = cmb支払条件->Text();
    h.受渡場所 = cmb受渡場所->Text();
    h.有効期限 = cmb有効期限->Text();
    return h;
}

// Saves through quote_store with the progress bar shown. A failure hides the bar, is reported, and
// leaves the screen as it was. With finish the screen is cleared for the next number; without it
// the entry stays.
void Mitumori::Entry見積書(bool finish) {
    Grid明細->CommitEdit();
    const 見積書Header h = Gather見積書();
    PBar->show();
    qint64 stored = 0;
    try {
        stored = ::Entry見積書(h, 自社情報Settings, [this](int p) { PBar->Show(p); });
    } catch (const DbError& e) {
        PBar->hide();
        ReportDbFailure(e, u"見積書の登録"_s);
        txt伝票番号->setFocus();
        return;
    }
    PBar->hide();
    // A number taken by another save is told in any case, and the box shows
    // the number stored.
    if (stored != h.伝票番号) {
        // Example: entered as 120 but stored as 121. The box shows 121, the loaded mark is
        // dropped, the message names both numbers, and with finish no completion message follows.
        txt伝票番号->setText(QString::number(stored));
        loadedNumber_.reset();
        ShowMsg(Msg::その他注意, 伝票番号変更Text(QString::number(h.伝票番号), stored));
    }
    if (finish) {
        if (stored == h.伝票番号) ShowMsg(Msg::登録完了, u" "_s + h.名称);
        Clear見積書(true);
        txt伝票番号->setText(next見積番号());
    }
    txt伝票番号->setFocus();
}

// ---------------------------------------------------------------- loading, browsing, deleting

bool Mitumori::Read見積書ヘッダ() {
    // Returns false, touching no field, when the box holds no valid number, the read fails or no
    // such quotation exists. The boxes in the two tables below are set only for columns not stored
    // as Null; the other fields are always set.
    const auto n = numberOf(txt伝票番号->text());
    if (!n) return false;
    std::optional<見積書Header> h;
    try {
        h = ::Read見積書ヘッダ(*n);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"見積書の読み込み"_s);
        return false;
    }
    if (!h) return false;
    const auto stored = [&](const char16_t* column) { return !h->nullColumns.contains(QString::fromUtf16(column)); };
    // A Null column keeps what the clear set, or as the table says.
    const struct {
        const char16_t* column;
        ComboBox* box;
        const QString& value;
    } combos[] = {
        {u"名称", cmb顧客名, h->名称},     {u"敬称", cmb敬称, h->敬称},           {u"担当者", cmb担当, h->担当者},
        {u"税区分", cmb税区分, h->税区分}, {u"税端数", cmb税端数, h->税端数},     {u"顧客区分", cmb顧客区分, h->顧客区分},
        {u"支払条件", cmb支払条件, h->支払条件}, {u"受渡場所", cmb受渡場所, h->受渡場所},
        {u"有効期限", cmb有効期限, h->有効期限},
    };
    for (const auto& c : combos)
        if (stored(c.column)) c.box->SetText(c.value);
    const struct {
        const char16_t* column;
        TextBox* box;
        const QString& value;
    } texts[] = {
        {u"ふりがな", txtふりがな, h->ふりがな}, {u"郵便番号", txt郵便番号, h->郵便番号}, {u"住所1", txt住所1, h->住所1},
        {u"住所2", txt住所2, h->住所2},          {u"電話番号", txt電話番号, h->電話番号}, {u"fax", txtFAX, h->fax},
    };
    for (const auto& t : texts)
        if (stored(t.column)) t.box->setText(t.value);
    txt納期->setText(h->納期);
    txt件名->setText(h->件名);
    txt売上伝票番号->setText(h->売上伝票番号.isNull() ? QString() : QString::number(h->売上伝票番号.toInt()));
    chk顧客クイック->setChecked(h->クイック);
    if (!h->締日.isNull()) txt締日->SetValue(h->締日);
    cmb売上区分->SetText(h->売上区分);
    txtメモ->setPlainText(h->メモ);
    txt印刷名->setText(h->印刷名);
    return true;
}

// The screen is cleared before the header read, so a number that cannot be read leaves an empty
// entry. A failed line read is reported, but the totals are still recalculated from whatever the
// grid holds.
void Mitumori::Read見積書() {
    PBar->show();
    PBar->Show(10);
    Clear見積書(false);
    if (!Read見積書ヘッダ()) {
        PBar->hide();
        return;
    }
    const auto n = numberOf(txt伝票番号->text());
    // Set before the lines are read, so a later save of this number is marked 読込済 even if the line
    // read failed.
    loadedNumber_ = n;
    try {
        const 見積書Lines l = Read見積書Lines(*n, 自社情報Settings.メモインデント数, 自社情報Settings.商品インデント数,
                                            [this](int p) { PBar->Show(p); });
        if (l.日付) txt日付->SetValue(Value(Date(*l.日付)));
        txt税計->SetValue(l.税);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"見積書の読み込み"_s);
    }
    try {
        Grid明細->RestoreView({0, 0, 見積::商品名});
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細の読み込み"_s);
    }
    Calc明細();
    PBar->Show(100);
    PBar->hide();
}

void Mitumori::txt伝票番号_LostFocus() {
    // A number the screen itself put there (a clear, a load) is not read
    // again: leaving the box must not discard the lines being entered.
    const bool typed = std::exchange(numberTyped_, false);
    // An empty box takes the next free number; a typed number loads that quotation.
    if (txt伝票番号->text().isEmpty()) txt伝票番号->setText(next見積番号());
    else if (typed) Read見積書();
    txt日付->setFocus(Qt::OtherFocusReason);
}

void Mitumori::cmdMonBef_Click() {
    // Text that is not a number gives 0 and, like 1, stops here, so stepping never goes below 1.
    // For example, 5 loads 4.
    const qint64 n = txt伝票番号->text().toLongLong();
    if (n <= 1) return;
    txt伝票番号->setText(QString::number(n - 1));
    Read見積書();
    txt日付->setFocus(Qt::OtherFocusReason);
}

void Mitumori::cmdMonNext_Click() {
    const QString s = txt伝票番号->text();
    bool ok = false;
    const qint64 n = s.toLongLong(&ok);
    // Nothing beyond the nine digits the box takes.
    if (!ok || n >= kMaxNumber) return;
    txt伝票番号->setText(QString::number(n + 1));
    Read見積書();
    txt日付->setFocus(Qt::OtherFocusReason);
}

void Mitumori::cmd削除_Click() { Delete見積書(); }

// An invalid number deletes nothing, but the screen is still cleared and given the next number. A
// database failure is reported and leaves the screen untouched.
void Mitumori::Delete見積書() {
    const QString text = txt伝票番号->text();
    if (!ShowMsg(Msg::削除伝票確認2, text + u" "_s)) return;
    if (const auto n = numberOf(text)) {
        try {
            ::Delete見積書(*n);
        } catch (const DbError& e) {
            ReportDbFailure(e, u"見積書の削除"_s);
            return;
        }
    }
    Clear見積書(true);
    txt伝票番号->setText(next見積番号());
    txt伝票番号->setFocus();
}

// ---------------------------------------------------------------- transfer to a sales slip

bool Mitumori::Check見積転記() { return 見積書EntryCheck(); }

void Mitumori::cmd転記_Click() { Trans売上伝票(); }

void Mitumori::Trans売上伝票() {
    if (!Check見積転記()) return;
    if (!ShowMsg(Msg::転記確認, u"見積書を売上伝票"_s)) return;
    Grid明細->CommitEdit();
    見積転記Values v;
    try {
        // The transfer is built from the header and the next 売伝番号, with 0 when the counter yields
        // none.
        v = 見積転記Of(Gather見積書(), Get伝票番号(u"売伝番号"_s, u"Get"_s, Value()).value_or(0), txt締日->text(),
                       txt支払日->text(), cmb支払月->Text());
        // The header row first: a failure leaves the sales slip and the
        // hand-over as they were.
        Write見積転記ヘッダ(v);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"売上伝票への転記"_s);
        return;
    }
    // Any open Uden form is unloaded before the hand-over values are set. ShowForm then opens it
    // after them.
    if (Form* slip = Form::Find(u"Uden"_s)) slip->Unload();
    FormHandOver.見積転記Flag = true;
    FormHandOver.見積転記伝票番号 = QString::number(v.伝票番号);
    FormHandOver.見積転記見積番号 = txt伝票番号->text();
    ShowForm(u"Uden"_s);
}

int Mitumori::GetLineNum見積明細() {
    try {
        // On a reported failure the count is given as 0.
        return ::GetLineNum見積明細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細行数の読み込み"_s);
        return 0;
    }
}

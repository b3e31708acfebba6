// Reading, saving, deleting and printing a slip: the screen maps its boxes
// to 仕入伝票 and back; purchase_base does the work in its own transactions.
#include "app/purchase/SiireDen.h"

#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/core/counters.h"
#include "app/core/masters.h"
#include "app/printing/PrintHandOver.h"
#include "app/purchase/PurchaseLines.h"
#include "app/purchase/PurchaseSlip.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// A day box's text as the record keeps it: empty when the box is empty.
QString dayText(const NumberBox* b) { return b->GetValue().isNull() ? QString() : QString::number(b->GetValue().toInt()); }
// A stored day ("20") into its box: empty when none or no number.
Value dayValue(const QString& s) {
    // trimmed() lets padded text such as " 20" read as 20. Text that is not a whole number, or an
    // empty column, fails toInt and gives a Null Value, so the box shows empty rather than 0.
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? Value(n) : Value();
}

}  // namespace

// Builds the record the save works on from what the screen shows: the header box by box, then the
// grid's rows through Read仕伝明細, so unsaved grid edits are included.
仕入伝票 SiireDen::Gather仕入伝票() const {
    仕入伝票 s;
    s.伝票番号 = txt伝票番号->text().trimmed();
    // loadedNumber_ is set only after a successful Read仕入伝票. If slip 12 was read and 13 then
    // typed, the two differ and the record is marked as not read.
    s.読込済 = loadedNumber_ && 伝票番号Of(s.伝票番号) == loadedNumber_;
    s.日付 = txt日付->GetValue();
    // A time box showing "0" counts as no time and goes in as an empty string; after the save the
    // box takes s.時刻 as it then stands.
    s.時刻 = txtTime->text() == u"0" ? QString() : txtTime->text();
    s.仕入先名 = cmb仕入先名->Text(), s.担当者 = cmb担当->Text(), s.敬称 = cmb敬称->Text();
    s.ふりがな = txtふりがな->text(), s.仕入先区分 = cmb仕入先区分->Text(), s.郵便番号 = txt郵便番号->text();
    s.住所1 = txt住所1->text(), s.住所2 = txt住所2->text(), s.電話番号 = txt電話番号->text(), s.fax = txtFAX->text();
    s.締日 = dayText(txt締日), s.支払日 = dayText(txt支払日), s.支払月 = cmb支払月->Text(), s.仕入区分 = cmb仕入区分->Text();
    s.税区分 = cmb税区分->Text(), s.税処理 = cmb税処理->Text(), s.税端数 = cmb税端数->Text();
    s.出金 = num出金->GetValue(), s.出金日付 = Dt出金日付->GetValue(), s.出金予定日 = Dt出金予定日->GetValue();
    s.登録日 = Dt登録日->GetValue();
    s.税計 = txt税計->GetValue(), s.税抜計 = txt税抜計->GetValue(), s.合計 = txt合計->GetValue();
    s.メモ = txtメモ->toPlainText();
    s.明細 = Read仕伝明細();
    return s;
}

// Clears the screen, then loads the slip numbered in the box: the stored header, the supplier
// master's date and flag, the rebound grid, recalculated totals and the refreshed product list.
void SiireDen::Read仕入伝票() {
    const auto number = 伝票番号Of(txt伝票番号->text());
    PBar->Show(10);
    PBar->show();
    // The clear comes before the read, so an unusable number, a slip not found or a database error
    // all return with the cleared screen and the bar hidden.
    Clear仕入伝票(false);
    std::optional<仕入伝票> s;
    if (number) {
        try {
            s = ::Read仕入伝票(*number, [this](int v) { PBar->Show(v); });
        } catch (const DbError& e) {
            ReportDbFailure(e, u"仕入伝票の読み込み"_s);
        }
    }
    if (!s) {
        PBar->hide();
        return;
    }
    loadedNumber_ = number;
    // The header as stored; Null columns keep what the clear left.
    const auto keep = [](const QString& v, const auto& set) { if (!v.isEmpty()) set(v); };
    keep(s->仕入先名, [&](const QString& v) { cmb仕入先名->SetText(v); });
    keep(s->担当者, [&](const QString& v) { cmb担当->SetText(v); });
    keep(s->ふりがな, [&](const QString& v) { txtふりがな->setText(v); });
    keep(s->敬称, [&](const QString& v) { cmb敬称->SetText(v); });
    keep(s->仕入先区分, [&](const QString& v) { cmb仕入先区分->SetText(v); });
    keep(s->郵便番号, [&](const QString& v) { txt郵便番号->setText(v); });
    keep(s->住所1, [&](const QString& v) { txt住所1->setText(v); });
    keep(s->住所2, [&](const QString& v) { txt住所2->setText(v); });
    keep(s->電話番号, [&](const QString& v) { txt電話番号->setText(v); });
    keep(s->fax, [&](const QString& v) { txtFAX->setText(v); });
    keep(s->メモ, [&](const QString& v) { txtメモ->setPlainText(v); });
    // Days go through dayValue, and the boxes below are set unconditionally, so an empty column
    // empties them, unlike the texts above.
    txt締日->SetValue(dayValue(s->締日));
    txt支払日->SetValue(dayValue(s->支払日));
    cmb支払月->SetText(s->支払月);
    cmb税区分->SetText(s->税区分);
    cmb税処理->SetText(s->税処理);
    cmb税端数->SetText(s->税端数);
    cmb仕入区分->SetText(s->仕入区分);
    num出金->SetValue(s->出金);
    Dt出金日付->SetValue(s->出金日付);
    Dt出金予定日->SetValue(s->出金予定日);
    if (!s->日付.isNull()) txt日付->SetValue(s->日付);
    if (!s->時刻.isEmpty()) txtTime->setText(s->時刻);
    txt税計->SetValue(s->税計);
    // The registration date and quick flag are the master's now.
    Current仕入先.名称 = cmb仕入先名->Text();
    try {
        if (!Current仕入先.名称.isEmpty()) Load仕入先詳細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"仕入先マスタの読み込み"_s);
    }
    Dt登録日->SetValue(Current仕入先.登録日 ? Value(*Current仕入先.登録日) : Value());
    chkクイック読込->setChecked(Current仕入先.クイック);
    try {
        Grid明細->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細の読み込み"_s);
    }
    Calc明細();
    // Purchase history is the source only when a supplier is named, the chosen list is 仕入実績品 and
    // the setting 仕入実績 is on; otherwise the chosen list is loaded by name.
    if (cmb仕入先名->Text().isEmpty() || !(仕入商品参照List() == u"仕入実績品" && 自社情報Settings.仕入実績))
        Read仕入商品名(仕入商品参照List());
    else
        Read仕入実績(cmb仕入先名->Text());
    PBar->Show(100);
    PBar->hide();
}

// ---------------------------------------------------------------- register and print choice

void SiireDen::cmd登録_Click() {
    // Opens the print-choice panel above the rest, gives the print title its first entry when none
    // is chosen, and focuses the register-and-print button.
    Cont印刷選択->show();
    Cont印刷選択->raise();
    if (cmb印刷タイトル->Text().isEmpty() && cmb印刷タイトル->count() > 0) cmb印刷タイトル->SetText(cmb印刷タイトル->itemText(0));
    Cont印刷選択->findChild<CommandButton*>(u"cmd登録印刷"_s)->setFocus();
}

// Prints only after a save that went through. With false the save leaves the screen filled, so the
// print shows the saved slip and its stored number before the clear.
void SiireDen::cmd登録印刷_Click() {
    Cont印刷選択->hide();
    if (!Entry仕入伝票(false)) return;
    Exec仕入伝票印刷A4白紙(false);
    Clear仕入伝票(true);
    txt伝票番号->setText(next伝票番号());
    txt伝票番号->setFocus();
}

void SiireDen::cmd登録なし印刷_Click() {
    Exec仕入伝票印刷A4白紙(false);
    Cont印刷選択->hide();
    txt伝票番号->setFocus();
}

// With true, a successful save clears the screen and shows the next number itself; the panel
// closes whether the save went through or not.
void SiireDen::cmd印刷なし登録_Click() {
    Entry仕入伝票(true);
    Cont印刷選択->hide();
    txt伝票番号->setFocus();
}

void SiireDen::cmdプレビュー_Click() {
    Exec仕入伝票印刷A4白紙(true);
    Cont印刷選択->hide();
}

void SiireDen::cmd印刷選択閉じる_Click() {
    Cont印刷選択->hide();
    Grid明細->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- save and delete

bool SiireDen::Entry仕入伝票(bool clear) {
    // Each failed check returns false: an empty supplier or date (with no message), a 買掛 slip
    // missing payment day or month, a rejected number, amounts over the grid's limit, or a
    // declined confirmation.
    if (cmb仕入先名->Text().isEmpty() || txt日付->GetValue().isNull()) return false;
    if (cmb仕入区分->Text() == u"買掛" && 自社情報Settings.支払予定管理) {
        const auto missing = [&](QWidget* box, const QString& text) {
            SSTab1->SetTab(2);
            box->setFocus();
            ShowMsg(Msg::その他メッセージ, text);
            return false;
        };
        if (txt支払日->text().isEmpty()) return missing(txt支払日, u"支払日を記入してください"_s);
        if (cmb支払月->Text().isEmpty()) return missing(cmb支払月, u"支払月を記入してください"_s);
    }
    // 9999999 is the number of payments out, 0 that of opening rows.
    if (!伝票番号Of(txt伝票番号->text())) {
        ShowMsg(Msg::登録チェック);
        txt伝票番号->setFocus();
        return false;
    }
    if (!Grid明細->AmountsWithinLimit({txt税抜計->GetValue(), txt合計->GetValue()})) return false;
    const QString subject = u" "_s + cmb仕入先名->Text();
    if (!ShowMsg(Msg::登録確認, subject)) return false;
    const bool notify = 自社情報Settings.完了メッセージ表示;
    PBar->Show(10);
    PBar->show();
    // Get出金予定日 runs before Gather仕入伝票, so whatever it writes into the screen reaches the record.
    Get出金予定日();
    仕入伝票 s = Gather仕入伝票();
    try {
        ::Entry仕入伝票(s, [this](int v) { PBar->Show(v); });
    } catch (const DbError& e) {
        PBar->hide();
        ReportDbFailure(e, u"仕入伝票「"_s + s.伝票番号 + u"」の登録"_s);
        return false;
    }
    txtTime->setText(s.時刻);
    PBar->hide();
    // A number taken by another save is told whatever the settings say, and
    // the box shows the number stored (a print after the save uses it).
    const QString shown = txt伝票番号->text().trimmed();
    // For example, 105 typed and 106 stored: the box shows 106 and the message names both numbers,
    // even with completion messages turned off.
    if (s.伝票番号 != shown) {
        txt伝票番号->setText(s.伝票番号);
        ShowMsg(Msg::その他注意, 伝票番号変更Text(shown, s.伝票番号.toLongLong()));
    } else if (notify) {
        ShowMsg(Msg::登録完了, subject);
    }
    if (clear) {
        Clear仕入伝票(true);
        txt伝票番号->setText(next伝票番号());
        txt伝票番号->setFocus();
    }
    return true;
}

// An empty box does nothing. After confirmation, a number 伝票番号Of accepts is deleted; for one it
// rejects the delete is skipped, and the message, clear and next number follow all the same.
void SiireDen::DeleteSden() {
    const QString text = txt伝票番号->text().trimmed();
    if (text.isEmpty()) return;
    if (!ShowMsg(Msg::削除伝票確認, text)) return;
    if (const auto number = 伝票番号Of(text)) {
        try {
            Delete仕入伝票(*number);
        } catch (const DbError& e) {
            ReportDbFailure(e, u"仕入伝票「"_s + text + u"」の削除"_s);
            return;
        }
    }
    ShowMsg(Msg::削除完了, text);
    Clear仕入伝票(true);
    txt伝票番号->setText(next伝票番号());
    txt伝票番号->setFocus();
}

// ---------------------------------------------------------------- print

int SiireDen::GetLineNum仕入伝票明細() {
    try {
        return ::GetLineNum仕入伝票明細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"印刷明細の読み込み"_s);
        return 0;
    }
}

// Fills the print rows first; if that throws, the failure is reported and nothing prints. The
// header is copied as displayed text, so dates and amounts print as shown on screen.
void SiireDen::Exec仕入伝票印刷A4白紙(bool preview) {
    int lines = 0;
    try {
        lines = Fill仕入伝票明細印刷A4();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"仕入伝票の印刷"_s);
        return;
    }
    伝票印刷データRec& d = 伝票印刷データ;
    const 自社情報Rec& set = 自社情報Settings;
    d.伝票番号 = txt伝票番号->text();
    d.日付 = txt日付->text();
    d.顧客名 = cmb仕入先名->Text();
    d.敬称 = cmb敬称->Text();
    d.郵便番号 = txt郵便番号->text();
    d.住所1 = txt住所1->text();
    d.住所2 = txt住所2->text();
    d.電話番号 = txt電話番号->text();
    d.FAX = QString();  // the supplier's fax is not printed
    d.担当 = cmb担当->Text();
    d.税抜計 = txt税抜計->text();
    d.税計 = txt税計->text();
    d.合計 = txt合計->text();
    const QString memo = txtメモ->toPlainText();
    d.メモ = memo.isEmpty() ? Value() : Value(memo);
    const QString title = cmb印刷タイトル->Text();
    d.印刷タイトル = Value(title.isEmpty() ? u"仕入伝票"_s : title);
    d.明細行数 = lines;
    d.自社名 = set.自社名;
    d.自社名2 = set.自社名2;
    // One layout for the program's run; every run starts it afresh.
    static std::shared_ptr<report::Report> layout;
    // The layout is made on the first print only; later prints, preview or not, reuse it.
    if (!layout) layout = CreateLayout(u"rpt仕入伝票A401"_s);
    RunLayout(*layout, preview);
}

// Reading, saving, deleting and restoring a slip: the screen maps its boxes
// to 売上伝票 and back; sales_base does the work in its own transactions.
#include "app/sales/Uden.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/base/Messages.h"
#include "app/core/counters.h"
#include "app/core/ledger.h"
#include "app/core/masters.h"
#include "app/sales/FrmWatchCenter.h"
#include "app/sales/SalesSlip.h"
#include "platform/ui/ComboBox.h"
#include "app/lines/LineGrid.h"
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

// A box's number as the record holds it: Null when empty.
Value numberOf(const NumberBox* b) { return b->GetValue(); }

}  // namespace

// Reads every box and the grid lines into one 売上伝票.
売上伝票 Uden::Gather売上伝票() const {
    売上伝票 s;
    s.伝票番号 = txt伝票番号->text().trimmed();
    // 読込済 is true only while the shown number still parses to the number last loaded. For example,
    // after loading 1205 and retyping 1206 it becomes false, so a changed number is not marked as
    // loaded.
    s.読込済 = loadedNumber_ && 伝票番号Of(s.伝票番号) == loadedNumber_;
    s.日付 = txt日付->GetValue();
    s.時刻 = txtTime->text();
    s.顧客名 = cmb顧客名->Text(), s.請求先名 = txt請求先名->text(), s.担当者 = cmb担当->Text();
    s.ふりがな = txtふりがな->text(), s.郵便番号 = txt郵便番号->text(), s.住所1 = txt住所1->text(), s.住所2 = txt住所2->text();
    s.電話番号 = txt電話番号->text(), s.fax = txtFAX->text(), s.mail = txtMail->text();
    s.顧客区分 = cmb顧客区分->Text(), s.敬称 = cmb敬称->Text(), s.印刷名 = txt印刷名->text(), s.但書 = cmb但書->Text();
    s.備考 = txt備考->toPlainText(), s.見積番号 = txt見積番号->text();
    s.クイック = chkクイック読込->isChecked();
    s.売上区分 = cmb売上区分->Text(), s.税区分 = cmb税区分->Text(), s.税処理 = cmb税処理->Text(), s.税端数 = cmb税端数->Text();
    s.締日 = numberOf(txt締日), s.支払日 = numberOf(txt支払日), s.支払月 = cmb支払月->Text();
    s.税計 = numberOf(txt税計), s.税抜計 = numberOf(txt税抜計), s.合計 = numberOf(txt合計), s.粗利 = numberOf(num粗利);
    s.入金 = numberOf(txt入金);
    s.入金日付 = txt入金日付->GetValue(), s.入金予定日 = Dt入金予定日->GetValue();
    s.明細 = Read売伝明細();
    return s;
}

// Fills the header boxes only. The number, date, time, 備考, 見積番号 and the 税抜計 and 合計 totals are left
// to each caller, which sets them as it needs.
void Uden::Show売上伝票Header(const 売上伝票& s) {
    cmb顧客名->SetText(s.顧客名), txtふりがな->setText(s.ふりがな), cmb顧客区分->SetText(s.顧客区分);
    cmb担当->SetText(s.担当者), txt郵便番号->setText(s.郵便番号), txt住所1->setText(s.住所1), txt住所2->setText(s.住所2);
    cmb税区分->SetText(s.税区分), cmb税処理->SetText(s.税処理), cmb税端数->SetText(s.税端数);
    txt電話番号->setText(s.電話番号), txtMail->setText(s.mail), cmb売上区分->SetText(s.売上区分), txtFAX->setText(s.fax);
    chkクイック読込->setChecked(s.クイック);
    txt締日->SetValue(s.締日), txt支払日->SetValue(s.支払日), cmb支払月->SetText(s.支払月), cmb敬称->SetText(s.敬称);
    txt入金日付->SetValue(s.入金日付), Dt入金予定日->SetValue(s.入金予定日), txt入金->SetValue(s.入金);
    cmb但書->SetText(s.但書), txt印刷名->setText(s.印刷名), txt請求先名->setText(s.請求先名);
}

// Clears the screen before reading, so a number that does not parse leaves an empty screen. The
// progress bar starts at 10 and the read's callback moves it.
void Uden::Read売上伝票() {
    const auto number = 伝票番号Of(txt伝票番号->text());
    PBar->Show(10);
    PBar->show();
    Clear売上伝票(false);
    // Without a parsed number, 伝票番号読込済Flag is left as it was.
    if (!number) {
        PBar->hide();
        return;
    }
    try {
        const auto s = ::Read売上伝票(*number, [this](int v) { PBar->Show(v); });
        if (s) {
            // This is the number Gather売上伝票 compares against to set 読込済.
            loadedNumber_ = number;
            Show売上伝票Header(*s);
            // A stored date that is not valid leaves the date box as the clear left it.
            if (s->日付.toDate().isValid()) txt日付->SetValue(s->日付);
            txtTime->setText(s->時刻);
            txt税計->SetValue(s->税計);
            Refresh明細();
            Calc明細();
            if (!s->顧客名.isEmpty()) {
                Current顧客.名称 = s->顧客名;
                Load顧客詳細();
                const 自社情報Rec& set = 自社情報Settings;
                // Past sales of this customer are offered only when the reference list is 売上実績品
                // and 売上実績 is on. Otherwise the names of the configured list are read.
                if (set.売上商品参照リスト == u"売上実績品" && set.売上実績) Read売上実績(s->顧客名);
                else Read商品名(set.売上商品参照リスト);
            }
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, u"売上伝票の読み込み"_s);
    }
    // The flag is set whether the slip was found, missing or failed to read.
    伝票番号読込済Flag = true;
    PBar->hide();
}

// Fills a new slip from a transferred estimate. The slip number and estimate number come from
// FormHandOver, not from the header.
void Uden::Read見積転記() {
    const 自社情報Rec& set = 自社情報Settings;
    loadedNumber_.reset();  // a transferred slip is new
    try {
        const auto t = ::Read見積転記();
        if (t.header) {
            const 見積転記ヘッダ& h = *t.header;
            txt伝票番号->setText(FormHandOver.見積転記伝票番号);
            txt見積番号->setText(FormHandOver.見積転記見積番号);
            // An estimate without a date gets today's date.
            txt日付->SetValue(h.日付.isNull() ? Value(Today()) : h.日付);
            // keep and keepText leave a box's current text when the estimate's value is Null.
            auto keep = [](ComboBox* c, const Value& v) { if (!v.isNull()) c->SetText(v.toString()); };
            auto keepText = [](TextBox* b, const Value& v) { if (!v.isNull()) b->setText(v.toString()); };
            keep(cmb顧客名, h.名称), keep(cmb顧客区分, h.顧客区分), keepText(txtふりがな, h.ふりがな);
            keep(cmb担当, h.担当者), keepText(txt郵便番号, h.郵便番号), keepText(txt住所1, h.住所1), keepText(txt住所2, h.住所2);
            if (!h.締日.isNull()) txt締日->SetValue(h.締日);
            // A Null or empty value falls back to the company setting. For example, an empty 税区分
            // gives set.税区分.
            auto orSetting = [](const Value& v, const QString& d) { return v.isNull() || v.toString().isEmpty() ? d : v.toString(); };
            cmb税区分->SetText(orSetting(h.税区分, set.税区分));
            // 税処理 always comes from the settings, whatever the estimate holds.
            cmb税処理->SetText(set.税処理);
            cmb税端数->SetText(orSetting(h.税端数, set.税端数));
            keepText(txt電話番号, h.電話番号);
            // Unlike the keep lambdas, 敬称 and 支払月 are emptied when Null; 支払日 is set even when
            // Null.
            cmb敬称->SetText(h.敬称.isNull() ? QString() : h.敬称.toString());
            if (!h.クイック.isNull()) chkクイック読込->setChecked(h.クイック.toBool());
            keepText(txtFAX, h.fax);
            txt支払日->SetValue(h.支払日);
            cmb支払月->SetText(h.支払月.isNull() ? QString() : h.支払月.toString());
            // Only Null falls back to the setting here. An empty string stays empty.
            cmb売上区分->SetText(h.売上区分.isNull() ? set.売上区分 : h.売上区分.toString());
        }
        // The lines are refreshed and recalculated even when no header was transferred.
        Refresh明細();
        Calc明細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"見積書の転記"_s);
    }
}

void Uden::Restore売上伝票() {
    try {
        const 売上伝票バック back = Read売上伝票バック();
        if (back.header) {
            const 売上伝票& s = *back.header;
            // An empty stored number keeps the number box as it is.
            if (!s.伝票番号.isEmpty()) txt伝票番号->setText(s.伝票番号);
            // A loaded slip comes back as loaded, a new one as new.
            loadedNumber_.reset();
            if (s.読込済) loadedNumber_ = 伝票番号Of(s.伝票番号);
            if (s.日付.toDate().isValid()) txt日付->SetValue(s.日付);
            Show売上伝票Header(s);
            txt備考->setPlainText(s.備考);
            txt見積番号->setText(s.見積番号);
            // The totals come back as stored. Only Refresh明細 follows, with no recalculation.
            txt税計->SetValue(s.税計), txt税抜計->SetValue(s.税抜計), txt合計->SetValue(s.合計);
        }
        Fill売伝明細(back.lines);
        Refresh明細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"売上伝票の再表示"_s);
    }
}

// Stops at the first rule that fails and focuses its box: number, date, customer, then, for 売掛
// sales with 入金予定管理 on, 支払日 and 支払月 on tab 1, and last the amount limits.
bool Uden::EntryCheck() {
    const auto missing = [](QWidget* w) {
        ShowMsg(Msg::登録チェック);
        w->setFocus();
        return false;
    };
    if (!伝票番号Of(txt伝票番号->text())) return missing(txt伝票番号);
    if (txt日付->GetValue().isNull()) return missing(txt日付);
    if (cmb顧客名->Text().isEmpty()) return missing(cmb顧客名);
    if (cmb売上区分->Text() == u"売掛" && 自社情報Settings.入金予定管理) {
        if (txt支払日->GetValue().isNull()) {
            SSTab1->SetTab(1);
            txt支払日->setFocus();
            ShowMsg(Msg::その他メッセージ, u"支払日を記入してください"_s);
            return false;
        }
        if (cmb支払月->Text().isEmpty()) {
            SSTab1->SetTab(1);
            cmb支払月->setFocus();
            ShowMsg(Msg::その他メッセージ, u"支払月を記入してください"_s);
            return false;
        }
    }
    // No message is shown here; false stops the save.
    if (!Grid明細->AmountsWithinLimit({txt税抜計->GetValue(), txt合計->GetValue()})) return false;
    Set明細Row(0);
    return true;
}

// Checks run for choices 0, 2 and 3, and a confirmation is asked for 0 and 3. Choice 2 saves
// without printing, while 1 and 4 print without saving.
void Uden::Exec登録Choice(int index) {
    // 0 登録+印刷, 1 印刷, 2 登録, 3 日付なし印刷, 4 ﾌﾟﾚﾋﾞｭｰ, 5 閉じる.
    const bool checks = index == 0 || index == 2 || index == 3;
    if (checks && !EntryCheck()) {
        SelEnt->hide();
        // When a check fails, the menu is hidden and nothing is printed or saved.
        return;
    }
    // Declining the confirmation returns with the menu still shown.
    if ((index == 0 || index == 3) && !ShowMsg(Msg::登録確認, cmb顧客名->Text() + u' ')) return;
    SelEnt->hide();
    switch (index) {
    case 0: Exec納品書印刷(true, false); break;
    case 1: Exec納品書印刷(true, false); break;
    case 3: Exec納品書印刷(false, false); break;
    case 4: Exec納品書印刷(true, true); break;
    case 5: txt伝票番号->setFocus(); break;
    default: break;
    }
    Cn但書->hide();
    txt日付->setFocus();
    // The save comes after printing, so the slip prints from the boxes before Entry売上伝票 clears
    // them.
    if (checks) Entry売上伝票();
}

void Uden::Entry売上伝票() {
    // Runs before gathering so that the derived 入金予定日 is part of the saved record.
    Get入金予定日();
    Grid明細->CommitEdit();  // the value last typed into the grid is part of the save
    売上伝票 s = Gather売上伝票();
    // Kept so it can be compared with the number the save ends up using.
    const QString shown = s.伝票番号;
    PBar->show();
    const SaveOutcome o = ::Entry売上伝票(s, [this](int v) { PBar->Show(v); });
    PBar->hide();
    // After a failed backup, the failure is reported and the screen keeps the slip.
    if (o.kind == SaveOutcome::Kind::BackupFailed) {
        ReportDbFailure(*o.error, o.what());
        return;
    }
    // After a rollback, the form is unloaded and the recovery screen is shown.
    if (o.kind == SaveOutcome::Kind::RolledBack) {
        ReportDbFailure(*o.error, o.what());
        Unload();
        FrmWatchCenter::ShowRecovery();
        return;
    }
    // The save can change s, so the 請求先名 and 時刻 it settled on are shown.
    txt請求先名->setText(s.請求先名);
    txtTime->setText(s.時刻);
    // A number taken by another save is told whatever the settings say:
    // the user may have noted or printed the number shown.
    if (s.伝票番号 != shown) ShowMsg(Msg::その他注意, 伝票番号変更Text(shown, s.伝票番号.toLongLong()));
    else if (自社情報Settings.完了メッセージ表示) ShowMsg(Msg::登録完了, s.顧客名 + u' ');
    // After a save, the screen is cleared and the next free number is offered.
    Clear売上伝票(true);
    txt伝票番号->setText(next伝票番号());
    伝票番号読込済Flag = true;
    txt伝票番号->setFocus();
}

void Uden::Delete売上伝票() {
    const QString text = txt伝票番号->text();
    // An empty number does nothing, without asking.
    if (text.isEmpty()) return;
    if (!ShowMsg(Msg::削除伝票確認, text)) return;
    const auto number = 伝票番号Of(text);
    try {
        // Only a number that parses reaches the delete.
        if (number) ::Delete売上伝票(*number);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"売上伝票の削除"_s);
        // When the delete fails, the screen keeps the slip.
        return;
    }
    ShowMsg(Msg::削除完了, text);
    Clear売上伝票(true);
    txt伝票番号->setText(next伝票番号());
    伝票番号読込済Flag = true;
    txt伝票番号->setFocus();
}

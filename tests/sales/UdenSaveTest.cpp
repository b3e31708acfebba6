// The sales-slip screen's register command, checks, save, load, delete and
// the recovery window.
#include "SalesFixture.h"

#include "app/base/FormHandOver.h"
#include "app/core/ledger.h"
#include "app/printing/PrintHandOver.h"
#include "app/sales/FrmWatchCenter.h"
#include "app/sales/SalesSlip.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using report::PreviewWindow;
using report::PrintDialogScript;

namespace {

class UdenSave : public UdenTest {
protected:
    void TearDown() override {
        PreviewWindow::closeAll();
        UdenTest::TearDown();
    }
    static CommandButton* sub(Uden* s, int i) {
        return s->SelEnt->findChild<CommandButton*>(u"cmd登録サブ%1"_s.arg(i));
    }
    static void oneLine(const QString& product, int qty, int price) {
        売上明細 l;
        l.商品名 = product, l.数量 = qty, l.単価 = price, l.金額 = qty * price;
        Fill売伝明細({l});
    }
    Value scalar(const QString& sql) { return DataEnv.DataDB.scalar(sql); }
};

TEST_F(UdenSave, PanelOpensOnF5WithItsButtonsAndClosesOnEsc) {
    settings(u"売上伝票用紙 = 'N-420'"_s);
    Uden* s = openUden();
    QTest::keyClick(s, Qt::Key_F5);
    ASSERT_TRUE(s->SelEnt->isVisible());
    const QStringList captions{u"登録+印刷"_s, u"印刷"_s, u"登録"_s, u"日付なし印刷"_s, u"ﾌﾟﾚﾋﾞｭｰ"_s, u"閉じる"_s};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(sub(s, i)->text(), captions[i]);
    EXPECT_EQ(s->cmb売上伝票用紙->Text(), u"N-420"_s);
    EXPECT_TRUE(s->Cn但書->isVisible());
    // Another stationery, then a new opening starts from the setting again.
    s->cmb売上伝票用紙->SetText(u"N-410"_s);
    QTest::keyClick(s, Qt::Key_Escape);
    EXPECT_FALSE(s->SelEnt->isVisible());
    EXPECT_FALSE(s->Cn但書->isVisible());
    EXPECT_EQ(focus(), s->txt日付);
    s->cmd登録_Click();
    EXPECT_EQ(s->cmb売上伝票用紙->Text(), u"N-420"_s);
    // 閉じる hides both and leaves the focus in the date box.
    sub(s, 5)->click();
    EXPECT_FALSE(s->SelEnt->isVisible());
    EXPECT_FALSE(s->Cn但書->isVisible());
    EXPECT_EQ(focus(), s->txt日付);
}

TEST_F(UdenSave, ChecksReportTheFirstMissingEntry) {
    settings(u"入金予定管理 = 1"_s);
    Uden* s = openUden();
    struct Case {
        std::function<void()> prepare;
        QString text;
        QWidget* focus;
        int tab;
    };
    const Case cases[] = {
        {[&] { s->txt伝票番号->setText(QString()); }, u"入力必須項目が空白です。"_s, s->txt伝票番号, 0},
        {[&] { s->txt伝票番号->setText(u"9999999"_s); }, u"入力必須項目が空白です。"_s, s->txt伝票番号, 0},
        {[&] { s->txt伝票番号->setText(u"5"_s); s->txt日付->SetValue(Value()); }, u"入力必須項目が空白です。"_s, s->txt日付, 0},
        {[&] { s->txt日付->SetValue(Value(today())); }, u"入力必須項目が空白です。"_s, s->cmb顧客名, 0},
        {[&] { s->cmb顧客名->SetText(u"甲"_s); }, u"支払日を記入してください"_s, s->txt支払日, 1},
        {[&] { s->txt支払日->SetValue(10); }, u"支払月を記入してください"_s, s->cmb支払月, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        s->SSTab1->SetTab(0);
        c.prepare();
        boxes.Clear();
        s->cmd登録_Click();
        sub(s, 2)->click();
        ASSERT_EQ(boxes.Shown().size(), 1);
        EXPECT_EQ(boxes.Shown()[0].text, c.text);
        EXPECT_EQ(focus(), c.focus);
        EXPECT_EQ(s->SSTab1->Tab(), c.tab);
        EXPECT_FALSE(s->SelEnt->isVisible());
    }
    EXPECT_EQ(scalar(u"select count(*) from 顧客元帳ヘッダ"_s).toInt(), 0);
}

TEST_F(UdenSave, RegisterAndPrintAsksPrintsThenSaves) {
    settings(u"売上伝票番号MAX = 9"_s);
    Uden* s = openUden();
    // Each print job shows the scripted dialog and goes to a PDF file.
    QStringList calls;
    QTemporaryDir dir;
    PrintDialogScript script([&](QPrinter& printer, bool) {
        calls << u"print %1 saved=%2"_s.arg(!伝票印刷データ.日付.isEmpty())
                     .arg(DataEnv.DataDB.scalar(u"select count(*) from 顧客元帳ヘッダ"_s).toInt());
        printer.setOutputFileName(dir.filePath(u"%1.pdf"_s.arg(calls.size())));
        return true;
    });
    s->cmb顧客名->SetText(u"甲"_s);
    oneLine(u"商品A"_s, 2, 500);
    // No: nothing printed or saved, the panel stays open.
    boxes.Answer(R::No);
    s->cmd登録_Click();
    sub(s, 0)->click();
    ASSERT_FALSE(boxes.Shown().isEmpty());
    EXPECT_EQ(boxes.Shown().last().text, u"甲  を登録します。よろしいですか"_s);
    EXPECT_EQ(boxes.Shown().last().title, u"登録の確認"_s);
    EXPECT_TRUE(s->SelEnt->isVisible());
    EXPECT_TRUE(calls.isEmpty());
    // Yes: printed with the date, then saved; the screen offers the next number.
    boxes.Clear();
    sub(s, 0)->click();
    EXPECT_EQ(calls, QStringList{u"print 1 saved=0"_s});
    EXPECT_EQ(scalar(u"select count(*) from 顧客元帳 where 伝票番号 = 10 and 伝票区分 = 1"_s).toInt(), 1);
    // The question, where the PDF went, then the save's notice.
    ASSERT_EQ(boxes.Shown().size(), 3);
    EXPECT_TRUE(boxes.Shown()[1].text.startsWith(u"PDFファイルに保存しました。"_s));
    EXPECT_EQ(boxes.Shown()[2].text, u"甲  を登録しました。"_s);
    EXPECT_EQ(s->txt伝票番号->text(), u"11"_s);
    // 印刷 and ﾌﾟﾚﾋﾞｭｰ neither check nor save; 日付なし印刷 prints without the date.
    calls.clear();
    oneLine(u"商品B"_s, 1, 500);
    s->cmd登録_Click();
    sub(s, 1)->click();
    s->cmd登録_Click();
    sub(s, 4)->click();
    EXPECT_EQ(calls, QStringList{u"print 1 saved=1"_s});
    EXPECT_EQ(PreviewWindow::openWindows().size(), 1);  // the preview: one window, no dialog
    EXPECT_EQ(scalar(u"select count(*) from 顧客元帳ヘッダ"_s).toInt(), 1);
}

TEST_F(UdenSave, SavedSlipLoadsAndDeletes) {
    Uden* s = openUden();
    s->txt伝票番号->setText(u"20"_s);
    s->cmb顧客名->SetText(u"O'Hara"_s);
    s->txtTime->setText(u"10:15:30"_s);
    oneLine(u"商品A"_s, 3, 100);
    s->txt入金->SetValue(100);
    s->Entry売上伝票();
    ASSERT_EQ(scalar(u"select count(*) from 顧客元帳 where 伝票番号 = 20"_s).toInt(), 2);
    s->txt伝票番号->setText(u"20"_s);
    s->Read売上伝票();
    EXPECT_EQ(s->cmb顧客名->Text(), u"O'Hara"_s);
    EXPECT_EQ(s->txtTime->text(), u"10:15:30"_s);
    EXPECT_EQ(s->txt入金->GetValue().toInt(), 100);
    EXPECT_EQ(s->txt請求先名->text(), u"O'Hara"_s);
    EXPECT_TRUE(s->伝票番号読込済Flag);
    EXPECT_EQ(Read売伝明細().front().商品名.toString(), u"商品A"_s);
    // Delete: asked with No as the default, then told.
    boxes.Clear();
    boxes.Answer(R::Yes);
    QTest::keyClick(s, Qt::Key_F6);
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[0].text, u"伝票 20 を削除します。よろしいですか"_s);
    EXPECT_EQ(boxes.Shown()[0].title, u"削除の確認"_s);
    EXPECT_EQ(boxes.Shown()[1].text, u"データ 20 を削除しました。"_s);
    EXPECT_EQ(scalar(u"select count(*) from 顧客元帳 where 伝票番号 = 20"_s).toInt(), 0);
    EXPECT_EQ(s->txt伝票番号->text(), u"21"_s);
    EXPECT_EQ(focus(), s->txt伝票番号);
    // No: nothing happens.
    boxes.Clear();
    s->Delete売上伝票();
    EXPECT_EQ(boxes.Shown().size(), 1);
}

// A failed save reports the stage, closes the screen and opens the recovery
// window; 再表示 brings the slip back with its backed-up totals.
TEST_F(UdenSave, FailedSaveOpensTheRecoveryWindow) {
    Uden* s = openUden();
    s->txt伝票番号->setText(u"30"_s);
    s->cmb顧客名->SetText(u"甲"_s);
    s->txt税計->SetValue(77);
    oneLine(u"商品A"_s, 1, 700);
    exec(u"create trigger 失敗 before insert on 顧客元帳ヘッダ begin select raise(abort, 'disk full'); end"_s);
    QString title, details;
    QTimer::singleShot(0, [&] {
        auto* w = static_cast<FrmWatchCenter*>(Form::Find(u"FrmWatchCenter"_s));
        ASSERT_TRUE(w);
        title = w->LblTitleMsg->text();
        details = w->LblProcName->text();
        EXPECT_EQ(w->windowTitle(), u"ウォッチセンター"_s);
        EXPECT_FALSE(Form::Find(u"Uden"_s));
        w->cmd再表示->click();
    });
    s->Entry売上伝票();
    flush();
    exec(u"drop trigger 失敗"_s);
    EXPECT_TRUE(boxes.Shown().first().text.contains(u"消費税・入金・伝票ヘッダの登録"_s)) << boxes.Shown().first().text.toStdString();
    EXPECT_EQ(title, FrmWatchCenter::TitleMessage());
    EXPECT_EQ(details, u"処理区分　　  :  売上伝票\r\n\r\n伝票番号　　  :  30\r\n日　　　付　　  :  %1\r\n"
                       u"顧客名　　　   :  甲\r\n"_s.arg(today().toString(u"yyyy/MM/dd"_s)));
    EXPECT_EQ(scalar(u"select count(*) from 顧客元帳"_s).toInt(), 0);
    auto* again = static_cast<Uden*>(Form::Find(u"Uden"_s));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->txt伝票番号->text(), u"30"_s);
    EXPECT_EQ(again->cmb顧客名->Text(), u"甲"_s);
    EXPECT_EQ(again->txt税計->GetValue().toInt(), 77);
    EXPECT_EQ(Read売伝明細().front().商品名.toString(), u"商品A"_s);
    EXPECT_FALSE(WatchCenterInfo.売上伝票再表示);
}

// A slip loaded, edited and saved, the save failing: the slip brought back
// by the recovery window is the loaded slip still, and its next save
// replaces its stored self, leaving no second copy under another number.
TEST_F(UdenSave, RecoveredEditOfALoadedSlipReplacesItself) {
    売上伝票 stored;
    stored.伝票番号 = u"40"_s, stored.日付 = Value(Date(today())), stored.顧客名 = u"甲"_s;
    stored.明細.push_back({});
    stored.明細.back().商品名 = u"商品A"_s, stored.明細.back().数量 = 1, stored.明細.back().金額 = 700;
    ASSERT_EQ(::Entry売上伝票(stored).kind, SaveOutcome::Kind::Saved);
    Uden* s = openUden();
    s->txt伝票番号->setText(u"40"_s);
    s->Read売上伝票();
    oneLine(u"商品A"_s, 2, 700);
    exec(u"create trigger 失敗 before insert on 顧客元帳ヘッダ begin select raise(abort, 'disk full'); end"_s);
    QTimer::singleShot(0, [] { static_cast<FrmWatchCenter*>(Form::Find(u"FrmWatchCenter"_s))->cmd再表示->click(); });
    s->Entry売上伝票();
    flush();
    exec(u"drop trigger 失敗"_s);
    auto* again = static_cast<Uden*>(Form::Find(u"Uden"_s));
    ASSERT_TRUE(again);
    again->Entry売上伝票();
    EXPECT_EQ(scalar(u"select group_concat(伝票番号) from 顧客元帳ヘッダ"_s).toString(), u"40"_s);
    EXPECT_EQ(scalar(u"select count(*) from 顧客元帳 where 伝票区分 = 1"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar(u"select 数量 from 顧客元帳 where 伝票区分 = 1"_s).toDouble(), 2.0);
}

// A new slip shows the next number, which another save may take first: the
// slip is then stored under the next free number, and the user is told. A
// loaded slip whose number box was changed afterwards is new as well.
TEST_F(UdenSave, NewSlipWhoseNumberWasTakenIsStoredUnderTheNextAndSaysSo) {
    Uden* s = openUden();
    ASSERT_EQ(s->txt伝票番号->text(), u"1"_s);
    売上伝票 other;
    other.伝票番号 = u"1"_s, other.日付 = Value(Date(today())), other.顧客名 = u"他社"_s;
    ASSERT_EQ(::Entry売上伝票(other).kind, SaveOutcome::Kind::Saved);
    s->cmb顧客名->SetText(u"甲"_s);
    oneLine(u"商品A"_s, 1, 700);
    boxes.Clear();
    s->Entry売上伝票();
    EXPECT_EQ(messages(), QStringList{u"伝票番号 1 は他の伝票で使われていたため、伝票番号 2 で登録しました。"_s});
    EXPECT_EQ(s->txt伝票番号->text(), u"3"_s);
    s->txt伝票番号->setText(u"1"_s);
    s->Read売上伝票();
    ASSERT_EQ(s->cmb顧客名->Text(), u"他社"_s);
    s->txt伝票番号->setText(u"2"_s);
    s->Entry売上伝票();
    auto owner = [this](int n) { return scalar(u"select group_concat(名称) from 顧客元帳ヘッダ where 伝票番号 = %1"_s.arg(n)).toString(); };
    EXPECT_EQ(owner(1), u"他社"_s);
    EXPECT_EQ(owner(2), u"甲"_s);
    EXPECT_EQ(owner(3), u"他社"_s);
}

// Files that refuse every write (read-only): the backup fails, the failure
// is reported and nothing of either file changes.
TEST_F(UdenSave, ReadOnlyFilesFailTheSaveBeforeItBegins) {
    Uden* s = openUden();
    s->txt伝票番号->setText(u"31"_s);
    s->cmb顧客名->SetText(u"甲"_s);
    oneLine(u"商品A"_s, 1, 700);
    expectFailedSaveChangesNothing([s] { s->Entry売上伝票(); });
    EXPECT_FALSE(Form::Find(u"FrmWatchCenter"_s));
    EXPECT_TRUE(Form::Find(u"Uden"_s));
}

TEST_F(UdenSave, RecoveryWindowCancelAndClose) {
    WatchCenterInfo.処理区分 = u"売上伝票"_s;
    売上伝票 slip;
    slip.伝票番号 = u"5"_s;
    BackUp売上伝票(slip);
    auto* w = static_cast<FrmWatchCenter*>(LoadForm(u"FrmWatchCenter"_s));
    ASSERT_TRUE(w);
    w->cmd閉じる_Click();
    flush();
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w顧客元帳ヘッダバック"_s).toInt(), 1);
    WatchCenterInfo.売上伝票再表示 = true;
    auto* w2 = static_cast<FrmWatchCenter*>(LoadForm(u"FrmWatchCenter"_s));
    ASSERT_TRUE(w2);
    w2->cmdキャンセル_Click();
    flush();
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w顧客元帳ヘッダバック"_s).toInt(), 0);
    EXPECT_FALSE(WatchCenterInfo.売上伝票再表示);
    // A receipt shows its kind and date only.
    WatchCenterInfo.処理区分 = u"入金伝票"_s;
    WatchCenterInfo.日付 = u"2024/05/01"_s;
    EXPECT_EQ(FrmWatchCenter::Details(), u"処理区分　　  :  入金伝票\r\n\r\n日　　　付　　  :  2024/05/01\r\n"_s);
}

}  // namespace

namespace {

// A quotation with a subtotal on line 3 becomes a slip of lines 1, 2 and 4;
// the transfer is taken once and puts no stock back for a slip loaded before.
TEST_F(UdenSave, QuotationTransferTakesTheLinesWithoutSubtotals) {
    DataEnv.WorkDB.execute(u"insert into work.w見積転記ヘッダ (伝票番号, 日付, 名称, 税区分, 敬称, 締日, 売上区分, クイック) "
                           u"values (12, '2024/04/03', '丙', '', null, '25', null, 1)"_s);
    // A column that only the quotation's lines have is left behind.
    DataEnv.WorkDB.execute(u"alter table w見積明細 add column 見積だけ TEXT(10)"_s);
    DataEnv.WorkDB.execute(u"insert into w見積明細 (行番号, 商品名, 数量, 単価, 金額, 小計, 見積だけ) values (1, 'A', 1, 10, 10, 0, 'x'), (2, 'B', 2, 10, 20, 0, 'x'), "
                           u"(3, '小計', null, null, 30, 1, 'x'), (4, 'C', 1, 5, 5, 0, 'x')"_s);
    DataEnv.WorkDB.execute(u"insert into w売上伝票商品修正 (商品名, 数量) values ('前の伝票', 3)"_s);
    FormHandOver.見積転記Flag = true;
    FormHandOver.見積転記伝票番号 = u"12"_s;
    FormHandOver.見積転記見積番号 = u"Q7"_s;
    Uden* s = openUden();
    EXPECT_EQ(s->txt伝票番号->text(), u"12"_s);
    EXPECT_EQ(s->txt見積番号->text(), u"Q7"_s);
    EXPECT_EQ(s->cmb顧客名->Text(), u"丙"_s);
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), QDate(2024, 4, 3));
    EXPECT_EQ(s->cmb税区分->Text(), u"外税"_s);  // empty: the company's
    EXPECT_EQ(s->txt締日->GetValue().toInt(), 25);
    EXPECT_TRUE(s->chkクイック読込->isChecked());
    EXPECT_FALSE(FormHandOver.見積転記Flag);
    QStringList names;
    for (const 売上明細& l : Read売伝明細()) names << l.商品名.toString() + u'@' + QString::number(l.金額.toInt());
    EXPECT_EQ(names, (QStringList{u"A@10"_s, u"B@20"_s, u"C@5"_s}));
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w売上伝票商品修正"_s).toInt(), 0);
}

}  // namespace

// The sales-slip screen's printing: the stationery combo, the screen's
// boxes handed to the print, and a failing print followed by the save.
#include "SalesFixture.h"

#include "app/printing/PrintHandOver.h"
#include "app/sales/SalesSlip.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

#include <QTest>

using namespace Qt::StringLiterals;
using report::PreviewWindow;

namespace {

// Adds to UdenTest a teardown that closes the preview windows a test opened, and two helpers: one
// finds a register-panel sub-button and one fills the slip's lines.
class UdenPrint : public UdenTest {
protected:
    void TearDown() override {
        // Previews are closed before the base teardown, so a count of open windows never carries
        // over into the next test.
        PreviewWindow::closeAll();
        UdenTest::TearDown();
    }
    // The button is found by object name inside SelEnt, so index i picks cmd登録サブi, for example
    // sub(s, 4) finds cmd登録サブ4.
    static CommandButton* sub(Uden* s, int i) { return s->SelEnt->findChild<CommandButton*>(u"cmd登録サブ%1"_s.arg(i)); }
    // Builds n lines named 品1 to 品n, each one piece at 100 for an amount of 100, and puts them
    // into the slip's line table.
    static void slipLines(int n) {
        std::vector<売上明細> lines(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            lines[size_t(i)].商品名 = u"品%1"_s.arg(i + 1);
            lines[size_t(i)].数量 = 1, lines[size_t(i)].単価 = 100, lines[size_t(i)].金額 = 100;
        }
        Fill売伝明細(lines);
    }
};

TEST_F(UdenPrint, StationeryComboTakesNoTypingAndLeavingShowsTheProviso) {
    Uden* s = openUden();
    s->cmd登録_Click();
    ComboBox* c = s->cmb売上伝票用紙;
    c->SetText(u"N-430"_s);
    c->setFocus();
    // Typed characters, Delete and Backspace all leave the text that SetText set, which is checked
    // just below.
    QTest::keyClicks(c, u"N-420"_s);
    QTest::keyClick(c, Qt::Key_Delete);
    QTest::keyClick(c, Qt::Key_Backspace);
    EXPECT_EQ(c->Text(), u"N-430"_s);
    struct Case {
        const char* text;
        bool proviso;
    };
    // N-420 comes again after two other papers, so the proviso frame must be shown again and not
    // only hidden; N-420 is the only one of these that shows it.
    for (const Case& k : {Case{"N-420", true}, Case{"N-410", false}, Case{"A4白紙", false}, Case{"N-420", true}}) {
        c->SetText(QString::fromUtf8(k.text));
        leave(c);
        EXPECT_EQ(s->Cn但書->isVisible(), k.proviso) << k.text;
    }
}

TEST_F(UdenPrint, PreviewHandsTheBoxesOver) {
    Uden* s = openUden();
    s->cmb顧客名->SetText(u"甲"_s);
    s->txt郵便番号->setText(u"1234567"_s);
    s->txtFAX->setText(u"06-1111-3333"_s);
    s->txt印刷名->setText(u"甲商店"_s);
    s->txt入金日付->SetValue(Value(QDate(2026, 3, 5)));
    s->cmb但書->SetText(u"品代として"_s);
    // Thirteen lines on N-420 paper come out as three sheets, as the window count and トータルページ
    // below both check.
    slipLines(13);
    s->cmd登録_Click();
    s->cmb売上伝票用紙->SetText(u"N-420"_s);
    sub(s, 4)->click();
    EXPECT_EQ(PreviewWindow::openWindows().size(), 3);  // a window per sheet
    const auto& d = 伝票印刷データ;
    EXPECT_EQ(d.伝票番号, s->txt伝票番号->text());
    EXPECT_EQ(d.日付, s->txt日付->text());
    EXPECT_EQ(d.顧客名, u"甲"_s);
    // Seven digits typed without a hyphen are handed over with one after the third digit.
    EXPECT_EQ(d.郵便番号, u"123-4567"_s);
    EXPECT_EQ(d.FAX, u"06-1111-3333"_s);
    EXPECT_EQ(d.印刷名.toString(), u"甲商店"_s);
    EXPECT_EQ(d.入金日付.toString(), u"2026/03/05"_s);
    EXPECT_EQ(d.但書.toString(), u"品代として"_s);
    EXPECT_EQ(d.トータルページ, 3);
    EXPECT_FALSE(s->SelEnt->isVisible());
    EXPECT_FALSE(s->Cn但書->isVisible());
}

TEST_F(UdenPrint, FailingPrintIsReportedAndTheSaveFollows) {
    // With the counter at 9 the saved slip takes number 10, which the last check looks up.
    settings(u"売上伝票番号MAX = 9"_s);
    Uden* s = openUden();
    s->cmb顧客名->SetText(u"甲"_s);
    slipLines(2);
    s->cmd登録_Click();
    s->cmb売上伝票用紙->SetText(u"N-440"_s);
    report::PrintDialogScript script([](QPrinter&, bool) { return true; });
    // The print table lacks a column that the layout binds: its run fails.
    DataEnv.WorkDB.execute(u"alter table w売伝明細印刷 drop column Bold"_s);
    // Yes answers the register question, so the print runs and then the save.
    boxes.Answer(R::Yes);
    sub(s, 0)->click();
    // The boxes come in order: the question, the failed print's report at index 1, and the save's
    // notice last.
    ASSERT_GE(boxes.Shown().size(), 3u);
    EXPECT_TRUE(boxes.Shown()[1].text.startsWith(u"帳票を作成できませんでした。"_s)) << boxes.Shown()[1].text.toStdString();
    EXPECT_EQ(boxes.Shown().last().text, u"甲  を登録しました。"_s);
    // Two ledger rows of kind 1, one for each line, show that the save went ahead although the
    // print failed.
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 顧客元帳 where 伝票番号 = 10 and 伝票区分 = 1"_s).toInt(), 2);
}

}  // namespace

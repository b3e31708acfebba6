// The payment list: its read of the supplier ledger into w出金一覧 on a real
// file, and the screen offscreen (period, hand-over, slip behind a row, print).
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/FormHandOver.h"
#include "app/core/money_list.h"
#include "app/payments/Oden.h"
#include "app/payments/OdenList.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ReportFrame.h"
#include "platform/os/Dialogs.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Units.h"
#include "receipts/MoneyScreenFixture.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using OdenListTest = MoneyListFixture<OdenList, kPaymentLedger>;

TEST_F(OdenListTest, RowsOfThePeriodPartnerAndMoneyKind) {
    expectRowsOfThePeriodPartnerAndMoneyKind();
    expectEveryMatchingRowListed();
}

TEST_F(OdenListTest, DayShownOnTheFirstRowOfEachDayOrdersAndZeroAmounts) {
    expectDayShownOrdersAndZeroAmounts();
}

TEST_F(OdenListTest, ScreenLayoutPeriodsAndTheClear) {
    exec(u"insert into 仕入先マスタ (名称, ふりがな) values ('甲', 'ｺｳ'), ('乙', 'ｱ')"_s);
    exec(u"insert into コードマスタ (kcode, code, sname) values ('出金金種', 1, '現金'), ('出金金種', 2, '手形')"_s);
    OdenList* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"出金一覧"_s);
    EXPECT_EQ(s->size(), QSize(TwipsToPixels(11250), TwipsToPixels(7605)));
    EXPECT_EQ(s->Button(u"cmd仕入先参照"_s)->text(), u"仕入先"_s);
    EXPECT_EQ(s->findChild<QLabel*>(u"lblKeycmd仕入先参照"_s)->text(), u"F3"_s);
    EXPECT_EQ(s->Grid明細->Column(OdenList::C仕入先名).caption, u"仕入先名"_s);
    EXPECT_EQ(s->Grid明細->Column(OdenList::C表示日付).caption, u"日　付"_s);
    EXPECT_EQ(s->Grid明細->Column(OdenList::C出金額).caption, u"金　額"_s);
    EXPECT_EQ(s->cmb仕入先名->itemText(0), u"乙"_s);
    EXPECT_EQ(s->cmb仕入先名->count(), 2);
    EXPECT_EQ(s->cmb金種->count(), 2);
    EXPECT_EQ(s->cmb表示順->Text(), u"日付順"_s);

    // Both boxes empty: the current month.
    s->cmd読込_Click();
    EXPECT_EQ(s->txt開始->GetValue().toDate().date(), QDate(2024, 5, 1));
    EXPECT_EQ(s->txt終了->GetValue().toDate().date(), QDate(2024, 5, 31));
    // Only a start: to the end of its month.
    s->txt開始->SetValue(Value(Date(2004, 3, 10)));
    s->txt終了->SetValue(Value());
    s->cmd読込_Click();
    EXPECT_EQ(s->txt終了->GetValue().toDate().date(), QDate(2004, 3, 31));
    // Months back and forward from 15 March to 20 April.
    for (const auto& [step, from, to] : {std::tuple{-1, QDate(2004, 2, 1), QDate(2004, 2, 29)},
                                         std::tuple{1, QDate(2004, 4, 1), QDate(2004, 4, 30)}}) {
        s->txt開始->SetValue(Value(Date(2004, 3, 15)));
        s->txt終了->SetValue(Value(Date(2004, 4, 20)));
        step < 0 ? s->cmdMonBef_Click() : s->cmdMonNext_Click();
        EXPECT_EQ(s->txt開始->GetValue().toDate().date(), from);
        EXPECT_EQ(s->txt終了->GetValue().toDate().date(), to);
    }
    // The money kind is picked, never typed, and Delete keeps it; F9 takes
    // it back with the rest.
    s->cmb金種->setFocus();
    QTest::keyClicks(s->cmb金種, "ab");
    EXPECT_TRUE(s->cmb金種->Text().isEmpty());
    s->cmb金種->SetText(u"手形"_s);
    QTest::keyClick(s->cmb金種, Qt::Key_Delete);
    EXPECT_EQ(s->cmb金種->Text(), u"手形"_s);
    QTest::keyClick(s->Grid明細, Qt::Key_F9);
    EXPECT_TRUE(s->cmb金種->Text().isEmpty());
    EXPECT_TRUE(s->txt開始->GetValue().isNull());
    EXPECT_TRUE(s->cmb仕入先名->hasFocus());
}

TEST_F(OdenListTest, HandOverAndTheSlipBehindARow) {
    // The payment slip hands over closing day 0: the calendar month.
    expectHandOverAndTheSlipBehindARow(0, QDate(2004, 4, 1), QDate(2004, 4, 30), u"OdenList"_s, u"Oden"_s, u"SiireDen"_s,
                                       &FormHandOverRec::Open仕入伝票番号);
    RegisterForm(u"Oden"_s, [] { return static_cast<Form*>(new Oden()); });
}

TEST_F(OdenListTest, PrintedPeriodWestern) { expectPrintedPeriod(u"西暦"_s, u"2026/12/01"_s, u"2026/12/31"_s); }
TEST_F(OdenListTest, PrintedPeriodEra) { expectPrintedPeriod(u"和暦"_s, u"R08/12/01"_s, u"R08/12/31"_s); }

TEST_F(OdenListTest, PrintChoiceAndThePdf) {
    row(u"甲"_s, QDate(2004, 4, 1), 19, 0, u"手形"_s, 12345);
    OdenList* s = openAfterACancelledPrint();
    ASSERT_TRUE(s);

    QTemporaryDir dir;
    report::PrintDialogScript noPrinter({}, false);
    // No money kind chosen: neither its caption nor a kind.
    FileDialogScript files({dir.path() + u"/a.pdf"_s, dir.path() + u"/b.pdf"_s, dir.path() + u"/c.pdf"_s});
    s->cmd印刷_Click();
    s->cmd印刷サブ_Click(0);
    QString text = pdfText(dir.path() + u"/a.pdf"_s);
    for (const QString& want : {u"出金一覧"_s, u"仕入先名"_s, u"甲"_s, u"2004/04/01"_s, u"2004/04/30"_s,
                                u"¥12,345"_s, u"手形"_s, u"出金伝票"_s, PrintDateText(today())})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(一覧印刷データ.金種選択.toString().isEmpty());

    // A money kind chosen is printed; the header takes the boxes as they stand.
    s->cmb金種->SetText(u"手形"_s);
    s->cmb仕入先名->SetText(u"乙"_s);
    s->Prn出金一覧(false);
    EXPECT_EQ(一覧印刷データ.金種選択.toString(), u"手形"_s);
    text = pdfText(dir.path() + u"/b.pdf"_s);
    EXPECT_TRUE(text.contains(u"乙"_s));
    EXPECT_TRUE(text.contains(u"甲"_s));

    // After a clear: empty boxes and an empty total print "¥" alone.
    s->Clear出金一覧();
    s->Prn出金一覧(false);
    EXPECT_TRUE(一覧印刷データ.開始日付.isEmpty());
    EXPECT_TRUE(一覧印刷データ.合計.isEmpty());
    EXPECT_TRUE(pdfText(dir.path() + u"/c.pdf"_s).contains(u"¥"_s));
}

}  // namespace

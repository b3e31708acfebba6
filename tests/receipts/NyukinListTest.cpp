// The receipts list: its read of the ledger into w入金一覧 on a real file,
// and the screen offscreen (period, hand-over, keys, slip behind a row, print).
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/FormHandOver.h"
#include "app/printing/PrintHandOver.h"
#include "app/receipts/Nden.h"
#include "app/receipts/NyukinList.h"
#include "app/receipts/ReceiptList.h"
#include "app/reports/ReportFrame.h"
#include "app/sales/Uden.h"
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
#include "support/KeyLegend.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using NyukinListTest = MoneyListFixture<NyukinList, kReceiptLedger>;

// The shared money-list checks, run here on the receipt ledger.
TEST_F(NyukinListTest, RowsOfThePeriodPartnerAndMoneyKind) {
    expectRowsOfThePeriodPartnerAndMoneyKind();
    expectEveryMatchingRowListed();
}

TEST_F(NyukinListTest, DayShownOnTheFirstRowOfEachDayOrdersAndZeroAmounts) {
    expectDayShownOrdersAndZeroAmounts();
}

TEST_F(NyukinListTest, Periods) {
    // Today is fixed so that an empty filter falls back to February 2024, a leap year, which is
    // why the end is the 29th.
    setToday(QDate(2024, 2, 10));
    using P = 入金一覧期間;
    // With both dates empty the period is the current month: 2024-02-10 gives 2/1 to 2/29.
    EXPECT_EQ(Default入金一覧期間({}), (P{QDate(2024, 2, 1), QDate(2024, 2, 29)}));
    // A start alone gets the last day of its own month, while an end alone leaves the start empty.
    EXPECT_EQ(Default入金一覧期間({QDate(2004, 3, 15), {}}), (P{QDate(2004, 3, 15), QDate(2004, 3, 31)}));
    EXPECT_EQ(Default入金一覧期間({{}, QDate(2004, 3, 15)}), (P{{}, QDate(2004, 3, 15)}));
    // A month move gives the whole calendar month next to the given date's month, whatever the
    // day: 3/21 forward gives all of April, and 3/31 back gives all of February 2004.
    EXPECT_EQ(Move入金一覧月(QDate(2004, 3, 21), 1), (P{QDate(2004, 4, 1), QDate(2004, 4, 30)}));
    EXPECT_EQ(Move入金一覧月(QDate(2004, 3, 31), -1), (P{QDate(2004, 2, 1), QDate(2004, 2, 29)}));
    // With closing day 20 the billing period runs from the 21st to the 20th. 4/25 is past the
    // 20th, so it falls in 4/21 to 5/20; 4/10 is not, so it falls in 3/21 to 4/20. Closing day 0
    // means the calendar month.
    EXPECT_EQ(入金一覧請求期間(QDate(2004, 4, 25), 20), (P{QDate(2004, 4, 21), QDate(2004, 5, 20)}));
    EXPECT_EQ(入金一覧請求期間(QDate(2004, 4, 10), 20), (P{QDate(2004, 3, 21), QDate(2004, 4, 20)}));
    EXPECT_EQ(入金一覧請求期間(QDate(2004, 4, 10), 0), (P{QDate(2004, 4, 1), QDate(2004, 4, 30)}));
}

TEST_F(NyukinListTest, ScreenLayoutKeysAndAnEmptyStart) {
    // Only customers with クイック 1 reach the customer box, ordered by reading. So 乙 (ｱ) comes before
    // 甲 (ｺｳ), and 丙 is left out.
    exec(u"insert into 顧客マスタ (名称, ふりがな, クイック) values ('甲', 'ｺｳ', 1), ('乙', 'ｱ', 1), ('丙', 'ﾍｲ', 0)"_s);
    // Of these three 入金金種 codes the box lists only two; the one with an empty name is not counted.
    exec(u"insert into コードマスタ (kcode, code, sname) values ('入金金種', 1, '現金'), ('入金金種', 2, ''), "
         u"('入金金種', 3, '振込')"_s);
    NyukinList* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"入金一覧"_s);
    // The form's size is given in twips and converted to pixels.
    EXPECT_EQ(s->size(), QSize(TwipsToPixels(11250), TwipsToPixels(7305)));
    const QStringList names{u"cmd読込"_s, u"cmd戻る"_s, u"cmdメニュー"_s, u"cmd顧客参照"_s,
                            u"cmd印刷"_s, u"cmd伝票"_s, u"cmdクリア"_s, u"cmd閉じる"_s};
    const QStringList captions{u"読込"_s, u"戻る"_s, u"ﾒﾆｭｰ"_s, u"顧客"_s, u"印刷"_s, u"伝票"_s, u"クリア"_s, u"閉じる"_s};
    for (int i = 0; i < names.size(); ++i) EXPECT_EQ(s->Button(names[i])->text(), captions[i]);
    // The legend label pairs each function key, and Esc, with the button it triggers.
    EXPECT_EQ(KeyLegend(s->findChild<QWidget*>(u"Label37"_s)),
              QStringList({"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd顧客参照", "F7 cmd印刷", "F8 cmd伝票", "F9 cmdクリア", "ESC cmd閉じる"}));
    EXPECT_EQ(s->txt開始->width(), TwipsToPixels(1320));
    EXPECT_EQ(s->Grid明細->Column(NyukinList::C顧客名).caption, u"顧  客  名"_s);
    EXPECT_TRUE(s->Grid明細->Column(NyukinList::C残高).desc.hidden);
    // Nothing read; filters empty; order by day; quick customers by reading.
    EXPECT_EQ(s->Grid明細->RowCount(), 0);
    EXPECT_TRUE(s->txt開始->GetValue().isNull());
    EXPECT_EQ(s->cmb表示順->Text(), u"日付順"_s);
    EXPECT_EQ(s->cmb表示順->count(), 2);
    EXPECT_EQ(s->cmb顧客名->itemText(0), u"乙"_s);
    EXPECT_EQ(s->cmb顧客名->count(), 2);
    EXPECT_EQ(s->cmb金種->count(), 2);

    // Both boxes empty: the current month is read and shown.
    row(u"甲"_s, today(), 21, 0, u"現金"_s, 0);
    s->cmd読込_Click();
    // Reading with both dates empty first fills them with May 2024.
    EXPECT_EQ(s->txt開始->GetValue().toDate().date(), QDate(2024, 5, 1));
    EXPECT_EQ(s->txt終了->GetValue().toDate().date(), QDate(2024, 5, 31));
    ASSERT_EQ(s->Grid明細->RowCount(), 1);
    EXPECT_EQ(s->Grid明細->CellText(0, NyukinList::C表示日付), u"24/05/02"_s);
    // A total made of zero amounts shows "0". This differs from the null total that follows a
    // month move below.
    EXPECT_EQ(s->txt合計->text(), u"0"_s);

    // Delete is swallowed in the customer and order boxes, Enter moves on.
    s->cmb顧客名->SetText(u"甲"_s);
    s->cmb顧客名->setFocus();
    QTest::keyClick(s->cmb顧客名, Qt::Key_Delete);
    EXPECT_EQ(s->cmb顧客名->Text(), u"甲"_s);
    QTest::keyClick(s->cmb顧客名, Qt::Key_Return);
    EXPECT_TRUE(s->txt開始->hasFocus());

    // One empty box: the month buttons do nothing; with both, a whole month.
    s->txt終了->SetValue(Value());
    s->cmdMonNext_Click();
    EXPECT_EQ(s->txt開始->GetValue().toDate().date(), QDate(2024, 5, 1));
    s->txt開始->SetValue(Value(Date(2004, 3, 21)));
    s->txt終了->SetValue(Value(Date(2004, 4, 20)));
    // The range 3/21 to 4/20 moves to the whole of April, the same result Move入金一覧月 gives.
    s->cmdMonNext_Click();
    EXPECT_EQ(s->txt開始->GetValue().toDate().date(), QDate(2004, 4, 1));
    EXPECT_EQ(s->txt終了->GetValue().toDate().date(), QDate(2004, 4, 30));
    // A month move empties the grid and nulls the total instead of reading the ledger.
    EXPECT_EQ(s->Grid明細->RowCount(), 0);
    EXPECT_TRUE(s->txt合計->GetValue().isNull());

    // F9 clears the list and filters without reading.
    s->Grid明細->setFocus();
    // F9 pressed in the grid clears both dates and the customer, then moves focus to the customer
    // box.
    QTest::keyClick(s->Grid明細, Qt::Key_F9);
    EXPECT_TRUE(s->txt開始->GetValue().isNull());
    EXPECT_TRUE(s->txt終了->GetValue().isNull());
    EXPECT_EQ(s->Grid明細->RowCount(), 0);
    EXPECT_TRUE(s->cmb顧客名->Text().isEmpty());
    EXPECT_TRUE(s->cmb顧客名->hasFocus());

    // Leaving an empty period box gives it the current month's first or last day.
    s->txt終了->setFocus();
    // Leaving the empty end box fills it in. The start box, never entered, stays null.
    s->cmb金種->setFocus();
    EXPECT_EQ(s->txt終了->GetValue().toDate().date(), QDate(2024, 5, 31));
    EXPECT_TRUE(s->txt開始->GetValue().isNull());

    // Esc unloads at once.
    QTest::keyClick(s->cmb顧客名, Qt::Key_Escape);
    // The form is gone from Form::Find only after flush has run the pending events.
    flush();
    EXPECT_EQ(Form::Find(u"NyukinList"_s), nullptr);
}

TEST_F(NyukinListTest, EraLayout) {
    // The era setting widens the date boxes and shifts the frames to fit the longer era pattern.
    自社情報Settings.年号 = u"和暦"_s;
    NyukinList* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->txt開始->width(), TwipsToPixels(2370));
    EXPECT_EQ(s->txt終了->x(), TwipsToPixels(3420));
    EXPECT_EQ(s->Frame期間->width(), TwipsToPixels(5880));
    EXPECT_EQ(s->Frame合計->x(), TwipsToPixels(7400));
    EXPECT_EQ(s->txt開始->DisplayPattern(), u"ggg ee年mm月dd日"_s);
    row(u"甲"_s, QDate(2004, 4, 1), 21, 0, u"現金"_s, 5);
    s->txt開始->SetValue(Value(Date(2004, 4, 1)));
    s->cmd読込_Click();
    // 2004 is Heisei 16, so the row shows H16.
    EXPECT_EQ(s->Grid明細->CellText(0, NyukinList::C表示日付), u"H16/04/01"_s);
}

TEST_F(NyukinListTest, HandOverAndTheSlipBehindARow) {
    // Closing day 20 gives the period 2004-04-21 to 05-20, the same split that 入金一覧請求期間 gives for
    // 4/25.
    expectHandOverAndTheSlipBehindARow(20, QDate(2004, 4, 21), QDate(2004, 5, 20), u"NyukinList"_s, u"Nden"_s, u"Uden"_s,
                                       &FormHandOverRec::Open売上伝票番号);
    RegisterForm(u"Nden"_s, [] { return static_cast<Form*>(new Nden()); });
    RegisterForm(u"Uden"_s, [] { return static_cast<Form*>(new Uden()); });
}

// December 2026 prints as 2026/12 with western dates and as R08/12 with era dates.
TEST_F(NyukinListTest, PrintedPeriodWestern) { expectPrintedPeriod(u"西暦"_s, u"2026/12/01"_s, u"2026/12/31"_s); }
TEST_F(NyukinListTest, PrintedPeriodEra) { expectPrintedPeriod(u"和暦"_s, u"R08/12/01"_s, u"R08/12/31"_s); }

TEST_F(NyukinListTest, PrintChoiceAndThePdf) {
    row(u"甲"_s, QDate(2004, 4, 1), 21, 0, u"現金"_s, 12345);
    NyukinList* s = openAfterACancelledPrint();
    ASSERT_TRUE(s);

    QTemporaryDir dir;
    const QString pdf = dir.path() + u"/入金一覧.pdf"_s;
    // No printer is offered and the file dialog answers with the PDF path, so printing writes that
    // file.
    report::PrintDialogScript noPrinter({}, false);
    FileDialogScript files({pdf});
    s->cmd印刷_Click();
    // Choosing the first print option stores the period start in 一覧印刷データ as text.
    s->cmd印刷サブ_Click(0);
    EXPECT_EQ(一覧印刷データ.開始日付, u"2004/04/01"_s);
    const QString text = pdfText(pdf);
    // The PDF must carry the title, the customer caption and name, both period ends, the amount as
    // ¥12,345, the money kind, the slip title, the print date and the page label.
    for (const QString& want : {u"入金一覧"_s, u"顧客名"_s, u"甲"_s, u"2004/04/01"_s, u"2004/04/30"_s,
                                u"¥12,345"_s, u"現金"_s, u"入金伝票"_s, PrintDateText(today()), u"Page"_s})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();

    // Every customer: no name caption.
    s->cmb顧客名->SetText({});
    FileDialogScript again({dir.path() + u"/all.pdf"_s});
    // Prn入金一覧 is called directly here, skipping the print button's choice.
    s->Prn入金一覧(false);
    EXPECT_FALSE(pdfText(dir.path() + u"/all.pdf"_s, false).contains(u"顧客名"_s));
}

}  // namespace

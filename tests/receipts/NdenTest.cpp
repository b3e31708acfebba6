// The receipt screen and its line grid, offscreen.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/FormHandOver.h"
#include "app/core/ledger.h"
#include "app/receipts/Nden.h"
#include "app/receipts/ReceiptSlip.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Units.h"
#include "receipts/MoneyScreenFixture.h"
#include "support/KeyLegend.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

class NdenTest : public MoneyScreenFixture<Nden, kReceiptLedger> {
protected:
    void SetUp() override {
        MoneyScreenFixture::SetUp();
        if (DataEnv.DataDB.scalar(u"select count(*) from 自社情報"_s).toInt() == 0)
            DataEnv.DataDB.execute(u"insert into 自社情報 (Version) values ('3.42')"_s);
        自社情報Settings.最大入金数 = 5;
    }
    static void receipt(const QString& name, QDate day, int line, int amount) {
        ledgerRow(name, day, 21, line, u"現金"_s, amount);
    }
    static void press(QWidget* w, int key) { QTest::keyClick(w, Qt::Key(key)); }
};

TEST_F(NdenTest, LayoutKeysLegendAndABlankSlip) {
    Nden* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"入金伝票"_s);
    EXPECT_EQ(s->size(), QSize(TwipsToPixels(11040), TwipsToPixels(6870)));
    // No name under 読込 and 閉じる: Esc does nothing here.
    EXPECT_EQ(KeyLegend(s->Label37), QStringList({"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd顧客参照", "F5 cmd登録", "F6 cmd削除",
                                                  "F7 cmd入金一覧", "F8 cmd元帳", "F9 cmdクリア", "F12 cmd行削除"}));
    const QStringList captions{u"読込"_s, u"戻る"_s, u"ﾒﾆｭｰ"_s, u"顧客"_s, u"登録"_s, u"削除"_s,
                               u"入金一覧"_s, u"売上一覧"_s, u"クリア"_s, u"行削除"_s, u"閉じる"_s};
    const QStringList names{u"cmd読込"_s, u"cmd戻る"_s, u"cmdメニュー"_s, u"cmd顧客参照"_s, u"cmd登録"_s, u"cmd削除"_s,
                            u"cmd入金一覧"_s, u"cmd元帳"_s, u"cmdクリア"_s, u"cmd行削除"_s, u"cmd閉じる"_s};
    for (int i = 0; i < names.size(); ++i) EXPECT_EQ(s->Button(names[i])->text(), captions[i]);
    EXPECT_EQ(s->Grid入金->RowCount(), 5);
    EXPECT_EQ(s->Grid入金->Cell(4, Nden::C行番号).toInt(), 5);
    EXPECT_EQ(s->Grid入金->Column(Nden::C名称).caption, u"顧　客　名"_s);
    EXPECT_EQ(s->Grid入金->Column(Nden::C金種).caption, u"金　　種"_s);
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), today());
    EXPECT_EQ(s->txt日付->width(), TwipsToPixels(1320));
    EXPECT_EQ(s->ImFrame3D5->x(), TwipsToPixels(3570));
    // F4, F10, F11 and Esc do nothing; the screen stays.
    for (int k : {Qt::Key_F4, Qt::Key_F10, Qt::Key_F11, Qt::Key_Escape}) press(s->txt日付, k);
    EXPECT_EQ(Form::Find(u"Nden"_s), s);
}

TEST_F(NdenTest, EraDatesWidenTheDateBox) {
    自社情報Settings.年号 = u"和暦"_s;
    Nden* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->txt日付->width(), TwipsToPixels(2340));
    EXPECT_EQ(s->ImFrame3D5->x(), TwipsToPixels(4605));
    EXPECT_EQ(s->Grid入金->Column(Nden::C日付).format, u"gee/mm/dd"_s);
}

TEST_F(NdenTest, CellChecks) {
    // A registered name stands whole; any other is cut to 40 bytes.
    const QString registered = QString(21, QChar(u'い'));
    exec(u"insert into 顧客マスタ (名称) values (?)"_s, {registered});
    Nden* s = open();
    ASSERT_TRUE(s);
    const QString wide = QString(21, QChar(u'あ'));
    const QString half = QString(40, QChar(u'a'));
    const CellCase cases[] = {
        {Nden::C入金額, u"abc"_s, {}, true},
        {Nden::C入金額, u"1,000"_s, yen(1000), false},
        {Nden::C入金額, 999999999.0, yen(999999999), false},
        {Nden::C入金額, -999999999.0, yen(-999999999), false},
        {Nden::C入金額, 1000000000.0, {}, false},
        {Nden::C入金額, -1000000000.0, {}, false},
        {Nden::C入金額, 0.0, {}, false},
        {Nden::C名称, wide, QString(20, QChar(u'あ')), false},
        {Nden::C名称, half, half, false},
        {Nden::C名称, registered, registered, false},
        {Nden::C金種, u"😀"_s + QString(20, QChar(u'い')), u"😀"_s + QString(19, QChar(u'い')), false},
    };
    expectEdits(s, cases);
    // Zero is kept when zeros are shown.
    自社情報Settings.単価数量ゼロ表示 = true;
    EXPECT_EQ(edit(s, 0, Nden::C入金額, 0.0).first.toInt(), 0);
    // The discount mark sets and clears the money kind.
    edit(s, 1, Nden::C値引き, true);
    EXPECT_EQ(s->Grid入金->Cell(1, Nden::C金種).toString(), u"入金値引き"_s);
    edit(s, 1, Nden::C値引き, false);
    EXPECT_TRUE(s->Grid入金->Cell(1, Nden::C金種).isNull());
}

TEST_F(NdenTest, RegisteredLongNamesAreBookedWhole) { expectRegisteredLongNamesBookedWhole(); }

TEST_F(NdenTest, EnterFillsTheKindAndMovesOnAndDeleteLineRecounts) {
    exec(u"insert into コードマスタ (kcode, code, sname) values ('入金金種', '01', '現金'), ('入金金種', '02', '振込')"_s);
    exec(u"insert into 顧客マスタ (名称, 登録日) values ('乙', '2024-01-02 00:00:00'), ('甲', '2024-01-01 00:00:00')"_s);
    Nden* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->顧客List, (QStringList{u"甲"_s, u"乙"_s, QString()}));
    EXPECT_EQ(s->金種List, (QStringList{u"現金"_s, u"振込"_s, QString()}));
    edit(s, 0, Nden::C名称, u"甲"_s);
    bool handled = false;
    emit s->Grid入金->EnterKey(0, Nden::C金種, handled);
    EXPECT_EQ(s->Grid入金->Cell(0, Nden::C金種).toString(), u"現金"_s);
    emit s->Grid入金->EnterKey(1, Nden::C金種, handled);
    EXPECT_TRUE(s->Grid入金->Cell(1, Nden::C金種).isNull()) << "no customer: nothing filled";
    emit s->Grid入金->EnterKey(0, Nden::C入金額, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(s->Grid入金->CurrentRow(), 1);
    EXPECT_EQ(s->Grid入金->CurrentColumn(), int(Nden::C名称));

    edit(s, 0, Nden::C入金額, yen(100));
    edit(s, 2, Nden::C入金額, yen(30));
    EXPECT_EQ(s->txt合計->GetValue().toInt(), 130);
    EXPECT_EQ(s->num入金件数->GetValue().toInt(), 2);
    s->Grid入金->SetCurrentCell(2, Nden::C名称);
    s->DeleteLine();
    EXPECT_EQ(s->txt合計->GetValue().toInt(), 100);
    EXPECT_EQ(s->num入金件数->GetValue().toInt(), 1);
    EXPECT_EQ(s->Grid入金->Cell(2, Nden::C行番号).toInt(), 4);
}

TEST_F(NdenTest, PostingThroughTheScreen) {
    Nden* s = open();
    ASSERT_TRUE(s);
    receipt(u"丙"_s, today(), 0, 70);
    // The day holds receipts the lines were not read from: refused.
    edit(s, 0, Nden::C名称, u"甲"_s);
    edit(s, 0, Nden::C入金額, yen(500));
    boxes.Clear();
    s->cmd登録_Click();
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_TRUE(boxes.Last().text.contains(s->txt日付->text()));
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 顧客元帳 where 伝票区分 = 21"_s).toInt(), 1);

    // Leaving the date box reads the day; the read line and a new one post.
    s->txt日付_LostFocus();
    EXPECT_EQ(s->LinesDay(), today());
    EXPECT_EQ(s->Grid入金->Cell(0, Nden::C名称).toString(), u"丙"_s);
    s->txt日付_LostFocus();  // the same day: no second read
    edit(s, 1, Nden::C入金額, yen(5));  // no customer, carried from 丙
    edit(s, 2, Nden::C名称, u"甲"_s);
    edit(s, 2, Nden::C入金額, yen(500));
    postAnsweringYes(s);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select sum(入金額) from 顧客元帳 where 請求先名 = '丙'"_s).toInt(), 75);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 残高 from 顧客マスタ where 名称 = '甲'"_s).toInt(), -500);
    EXPECT_TRUE(s->Grid入金->Cell(0, Nden::C名称).isNull());

    // A line with an amount and no customer is refused before the question.
    s->Read入金伝票();
    edit(s, 3, Nden::C入金額, yen(1));
    edit(s, 2, Nden::C入金額, Value());
    boxes.Clear();
    s->cmd登録_Click();
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, u"入力必須項目が空白です。"_s);
    EXPECT_EQ(s->Grid入金->CurrentRow(), 3);

    // Delete asks with the date as shown and always reports.
    自社情報Settings.完了メッセージ表示 = false;
    boxes.Clear();
    boxes.Answer(MessageBox::Result::Yes);
    s->cmd削除_Click();
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[0].text, u"伝票 %1 を削除します。よろしいですか"_s.arg(s->txt日付->text()));
    EXPECT_EQ(boxes.Shown()[1].text, u"データ 入金伝票 を削除しました。"_s);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 顧客元帳 where 伝票区分 = 21"_s).toInt(), 0);
}

// A database failure at any statement of a posting is reported as what was
// not done and leaves the data file as it was; a rolled-back posting closes
// the screen and opens the recovery window, whose 再表示 brings the screen
// back, and the day then posts. The day's receipts stand as a posting of the
// same lines leaves them, so that every run, failed or whole, must leave the
// data file unchanged.
TEST_F(NdenTest, AFailureAtAnyStatementOfAPostingIsReportedAndTheDayPostsAfterwards) {
    自社情報Settings.完了メッセージ表示 = false;
    Nden* s = open();
    ASSERT_TRUE(s);
    exec(u"insert into 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 金額) values "
         u"('甲', '甲', '2024-04-01 10:00:00', 1, 1, 0, 5000)"_s);
    edit(s, 0, Nden::C名称, u"甲"_s);
    edit(s, 0, Nden::C入金額, yen(500));
    edit(s, 1, Nden::C名称, u"乙"_s);
    edit(s, 1, Nden::C入金額, yen(70));
    s->cmd登録_Click();
    const QStringList data = snapshot(false);
    ASSERT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 顧客元帳 where 伝票区分 = 21"_s).toInt(), 2);
    auto nden = [] { return qobject_cast<Nden*>(Form::Find(u"Nden"_s)); };
    const int failed = expectEachStatementFailureReported(
        [&] {
            QTimer::singleShot(0, [] {
                if (Form* w = Form::Find(u"FrmWatchCenter"_s)) w->findChild<QPushButton*>(u"cmd再表示"_s)->click();
            });
            nden()->cmd登録_Click();
            flush();
        },
        {u"入金伝票の控えの作成"_s, u"入金伝票の登録（前の入金の削除）"_s, u"入金伝票の登録（入金の書き込み）"_s,
         u"入金伝票の登録（残高の計算）"_s, u"入金伝票の登録"_s, u"入金伝票の消去"_s, u"顧客と金種の一覧の読み込み"_s},
        [&] {
            EXPECT_EQ(snapshot(false), data);
            EXPECT_FALSE(Form::Find(u"FrmWatchCenter"_s));
            ASSERT_TRUE(nden());
        },
        [&] {
            // The day read into the lines again, by whichever screen the recovery left.
            Nden* n = nden();
            n->txt日付->SetValue(Value(today()));
            n->Read入金伝票();
        },
        [] { return WatchCenterInfo.登録完了; });
    EXPECT_GT(failed, 0);
    ASSERT_EQ(boxes.Shown().size(), 1);  // the question, and no failure
    EXPECT_EQ(snapshot(false), data);
    EXPECT_TRUE(nden()->Grid入金->Cell(0, Nden::C名称).isNull());  // posted: the lines cleared
}

TEST_F(NdenTest, DayButtonsLeavingAnEmptyBoxAndHandOvers) {
    Nden* s = open();
    ASSERT_TRUE(s);
    receipt(u"甲"_s, QDate(2024, 4, 1), 0, 10);
    s->txt日付->SetValue(Value(Date(2024, 3, 31)));
    s->cmdMonNext_Click();
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), QDate(2024, 4, 1));
    EXPECT_EQ(s->Grid入金->Cell(0, Nden::C名称).toString(), u"甲"_s);

    s->txt日付->SetValue(Value());
    s->cmdMonBef_Click();  // empty box: nothing
    EXPECT_TRUE(s->txt日付->GetValue().isNull());
    s->txt日付_LostFocus();
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), today());
    EXPECT_EQ(s->LinesDay(), today());

    exec(u"insert into 顧客マスタ (名称, 締日) values ('甲', 20)"_s);
    s->txt日付->SetValue(Value(Date(2024, 4, 1)));
    s->Read入金伝票();
    s->Grid入金->SetCurrentCell(0, Nden::C名称);
    FormHandOver.List締日 = 7;
    s->cmd入金一覧_Click();
    EXPECT_EQ(FormHandOver.List名称, u"甲"_s);
    EXPECT_EQ(FormHandOver.List日付, Date(2024, 4, 1));
    EXPECT_EQ(FormHandOver.List締日, 7);
    // Without the sales list in the program its button is disabled and F8 does nothing.
    const bool salesList = IsFormRegistered(u"UriageList"_s);
    EXPECT_EQ(s->Button(u"cmd元帳"_s)->isEnabled(), salesList);
    if (!salesList) {
        press(s->Grid入金, Qt::Key_F8);
        EXPECT_EQ(FormHandOver.List締日, 7);
    }
    s->cmd元帳_Click();
    EXPECT_EQ(FormHandOver.List締日, 20);
    s->Grid入金->SetCurrentCell(1, Nden::C名称);
    s->cmd入金一覧_Click();
    EXPECT_TRUE(FormHandOver.List名称.isEmpty());

    // A day handed over is read on activation.
    expectHandedOverDayRead(s, u"Nden"_s);
}

}  // namespace

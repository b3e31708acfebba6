// The payment slip screen and its line grid, offscreen.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/FormHandOver.h"
#include "app/payments/Oden.h"
#include "app/payments/PaymentSlip.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Units.h"
#include "receipts/MoneyScreenFixture.h"
#include "support/KeyLegend.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class OdenTest : public MoneyScreenFixture<Oden, kPaymentLedger> {
protected:
    void SetUp() override {
        MoneyScreenFixture::SetUp();
        自社情報Settings.最大出金数 = 5;
    }
    static int count(const QString& sql) { return int(DataEnv.DataDB.scalar(sql).toInt()); }
    static void payment(const QString& name, QDate day, int line, int amount) {
        ledgerRow(name, day, 19, line, u"現金"_s, amount);
    }
};

TEST_F(OdenTest, LayoutKeysAndABlankSlipWithoutADate) {
    exec(u"insert into 仕入先マスタ (名称) values ('甲')"_s);
    Oden* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"出金伝票"_s);
    EXPECT_EQ(s->size(), QSize(TwipsToPixels(11040), TwipsToPixels(6660)));
    const QStringList captions{u"読込"_s, u"戻る"_s, u"ﾒﾆｭｰ"_s, u"仕入先"_s, u"登録"_s, u"削除"_s,
                               u"出金一覧"_s, u"仕入一覧"_s, u"クリア"_s, u"行削除"_s, u"閉じる"_s};
    const QStringList names{u"cmd読込"_s, u"cmd戻る"_s, u"cmdメニュー"_s, u"cmd仕入先参照"_s, u"cmd登録"_s, u"cmd削除"_s,
                            u"cmd出金一覧"_s, u"cmd仕入一覧"_s, u"cmdクリア"_s, u"cmd行削除"_s, u"cmd閉じる"_s};
    for (int i = 0; i < names.size(); ++i) EXPECT_EQ(s->Button(names[i])->text(), captions[i]);
    EXPECT_TRUE(s->Button(u"cmd仕入一覧"_s)->isEnabled()) << "the program holds the purchase list";
    EXPECT_EQ(KeyLegend(s->Label37).last(), u"ESC cmd閉じる"_s);
    EXPECT_TRUE(s->txt日付->GetValue().isNull());
    EXPECT_EQ(s->Grid出金->RowCount(), 5);
    EXPECT_EQ(s->Grid出金->Column(Oden::C名称).caption, u"仕入先名"_s);
    EXPECT_EQ(s->Grid出金->Column(Oden::C出金額).caption, u"出金額"_s);
    EXPECT_EQ(s->Grid出金->Column(Oden::C日付).caption, u"日　付"_s);
    EXPECT_EQ(s->Grid出金->Column(Oden::C日付).format, u"yyyy/mm/dd"_s);
    EXPECT_EQ(s->txt日付->width(), TwipsToPixels(1320));
    EXPECT_EQ(s->ImFrame3D3->width(), TwipsToPixels(2050));
    EXPECT_EQ(s->ImFrame3D5->x(), TwipsToPixels(3570));
    EXPECT_EQ(s->仕入先List, (QStringList{u"甲"_s, QString()}));
    // F4, F10 and F11 do nothing; Esc unloads at once.
    for (int k : {Qt::Key_F4, Qt::Key_F10, Qt::Key_F11}) QTest::keyClick(s->txt日付, Qt::Key(k));
    EXPECT_EQ(Form::Find(u"Oden"_s), s);
    QTest::keyClick(s->txt日付, Qt::Key_Escape);
    flush();
    EXPECT_FALSE(Form::Find(u"Oden"_s));
}

TEST_F(OdenTest, EraDatesAndNoSupplierKeepsTheLists) {
    自社情報Settings.年号 = u"和暦"_s;
    exec(u"insert into コードマスタ (kcode, code, sname) values ('出金金種', '01', '現金')"_s);
    Oden* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->txt日付->width(), TwipsToPixels(2340));
    EXPECT_EQ(s->ImFrame3D3->width(), TwipsToPixels(3105));
    EXPECT_EQ(s->ImFrame3D5->x(), TwipsToPixels(4605));
    EXPECT_EQ(s->Grid出金->Column(Oden::C日付).format, u"gee/mm/dd"_s);
    // No supplier at all: neither list is built.
    EXPECT_TRUE(s->仕入先List.isEmpty());
    EXPECT_TRUE(s->金種List.isEmpty());
}

TEST_F(OdenTest, CellChecks) {
    // A registered name stands whole; any other is cut to 40 bytes.
    const QString registered = QString(25, QChar(u'い'));
    exec(u"insert into 仕入先マスタ (名称) values (?)"_s, {registered});
    Oden* s = open();
    ASSERT_TRUE(s);
    const CellCase cases[] = {
        {Oden::C出金額, u"abc"_s, {}, true},
        {Oden::C出金額, u"1,000"_s, yen(1000), false},
        {Oden::C出金額, 1000000000.0, {}, false},
        {Oden::C出金額, 0.0, {}, false},
        {Oden::C名称, QString(25, QChar(u'あ')), QString(20, QChar(u'あ')), false},
        {Oden::C名称, registered, registered, false},
    };
    expectEdits(s, cases);
    // An amount out of range keeps the cursor in the amount cell.
    edit(s, 1, Oden::C出金額, -1000000000.0);
    EXPECT_EQ(s->Grid出金->CurrentRow(), 1);
    EXPECT_EQ(s->Grid出金->CurrentColumn(), int(Oden::C出金額));
    // The discount mark sets "出金値引き" and clears the kind, also one typed.
    edit(s, 1, Oden::C金種, u"小切手"_s);
    edit(s, 1, Oden::C値引き, true);
    EXPECT_EQ(s->Grid出金->Cell(1, Oden::C金種).toString(), u"出金値引き"_s);
    edit(s, 1, Oden::C値引き, false);
    EXPECT_TRUE(s->Grid出金->Cell(1, Oden::C金種).isNull());
    // Enter in the amount column goes to the next line's supplier.
    bool handled = false;
    emit s->Grid出金->EnterKey(2, Oden::C出金額, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(s->Grid出金->CurrentRow(), 3);
    EXPECT_EQ(s->Grid出金->CurrentColumn(), int(Oden::C名称));
}

TEST_F(OdenTest, RegisteredLongNamesAreBookedWhole) { expectRegisteredLongNamesBookedWhole(); }

TEST_F(OdenTest, LeavingTheDateReadsPostingAndDeleting) {
    Oden* s = open();
    ASSERT_TRUE(s);
    payment(u"丙"_s, today(), 0, 70);
    // Leaving the empty box puts today in and reads it.
    s->txt日付_LostFocus();
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), today());
    EXPECT_EQ(s->LinesDay(), today());
    EXPECT_EQ(s->Grid出金->Cell(0, Oden::C名称).toString(), u"丙"_s);
    EXPECT_EQ(s->txt合計->GetValue().toInt(), 70);
    EXPECT_EQ(s->num出金件数->GetValue().toInt(), 1);

    // Lines of another day: the box's day is read instead, nothing posted.
    payment(u"丁"_s, today().addDays(1), 0, 9);
    s->txt日付->SetValue(Value(Date(today().addDays(1))));
    edit(s, 1, Oden::C出金額, yen(5));
    boxes.Clear();
    s->cmd登録_Click();
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(s->LinesDay(), today().addDays(1));
    EXPECT_EQ(s->Grid出金->Cell(0, Oden::C名称).toString(), u"丁"_s);
    EXPECT_EQ(count(u"select count(*) from 仕入元帳"_s), 2);

    // Back to today: a new line posts beside the read one; the date stays.
    s->txt日付->SetValue(Value(Date(today())));
    s->Read出金伝票();
    edit(s, 1, Oden::C名称, u"甲"_s);
    edit(s, 1, Oden::C出金額, yen(500));
    postAnsweringYes(s);
    EXPECT_EQ(count(u"select count(*) from 仕入元帳 where 伝票区分 = 19"_s), 3);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 残高 from 仕入元帳 where 仕入先名 = '甲'"_s).toInt(), -500);
    EXPECT_TRUE(s->Grid出金->Cell(0, Oden::C名称).isNull());
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), today());

    // A refused answer posts nothing.
    s->Read出金伝票();
    edit(s, 2, Oden::C名称, u"乙"_s);
    edit(s, 2, Oden::C出金額, yen(1));
    boxes.Clear();
    boxes.Answer(MessageBox::Result::No);
    s->cmd登録_Click();
    EXPECT_EQ(count(u"select count(*) from 仕入元帳 where 伝票区分 = 19"_s), 3);

    // Delete asks with the date as shown, always reports, and empties the date.
    自社情報Settings.完了メッセージ表示 = false;
    boxes.Clear();
    boxes.Answer(MessageBox::Result::Yes);
    s->cmd削除_Click();
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[0].text, u"伝票 %1 を削除します。よろしいですか"_s.arg(today().toString(u"yy/MM/dd"_s)));
    EXPECT_EQ(boxes.Shown()[1].text, u"データ 出金伝票 を削除しました。"_s);
    EXPECT_EQ(count(u"select count(*) from 仕入元帳 where 伝票区分 = 19"_s), 1);
    EXPECT_TRUE(s->txt日付->GetValue().isNull());
}

TEST_F(OdenTest, DayButtonsHandOversAndTheMenu) {
    exec(u"insert into 仕入先マスタ (名称, 締日) values ('甲', 20)"_s);
    Oden* s = open();
    ASSERT_TRUE(s);
    s->cmdMonBef_Click();  // empty box: nothing
    EXPECT_TRUE(s->txt日付->GetValue().isNull());
    payment(u"甲"_s, QDate(2024, 4, 1), 0, 10);
    s->txt日付->SetValue(Value(Date(2024, 3, 31)));
    s->cmdMonNext_Click();
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), QDate(2024, 4, 1));
    EXPECT_EQ(s->Grid出金->Cell(0, Oden::C名称).toString(), u"甲"_s);

    // The payment list: the line's supplier, the date, closing day 0.
    s->Grid出金->SetCurrentCell(0, Oden::C名称);
    FormHandOver.List締日 = 7;
    s->cmd出金一覧_Click();
    EXPECT_EQ(FormHandOver.List名称, u"甲"_s);
    EXPECT_EQ(FormHandOver.List日付, Date(2024, 4, 1));
    EXPECT_EQ(FormHandOver.List締日, 0);
    ASSERT_TRUE(Form::Find(u"OdenList"_s));
    Form::Find(u"OdenList"_s)->Unload();
    // The purchase list: the supplier's closing day; nothing without a supplier.
    s->cmd仕入一覧_Click();
    EXPECT_EQ(FormHandOver.List締日, 20);
    FormHandOver = FormHandOverRec();
    s->Grid出金->SetCurrentCell(1, Oden::C名称);
    s->cmd仕入一覧_Click();
    EXPECT_TRUE(FormHandOver.List名称.isEmpty());

    // A day handed over is read on activation, once.
    expectHandedOverDayRead(s, u"Oden"_s);

    // Menu, then back: the menu shows and the payment slip is unloaded.
    s->cmdメニュー_Click();
    s->cmd戻る_Click();
    flush();
    EXPECT_FALSE(Form::Find(u"Oden"_s));
}

}  // namespace

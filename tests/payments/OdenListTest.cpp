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

class OdenListTest : public MoneyScreenFixture<OdenList, kPaymentLedger> {
protected:
    void SetUp() override {
        MoneyScreenFixture::SetUp();
        自社情報Settings.単価数量ゼロ表示 = false;
    }
    // A ledger row of kind 19 (payment), 25 (discount), 9 (paid on a purchase
    // slip) or another, paid on `day`.
    static void row(const QString& name, QDate day, int kind, int line, const QString& money, int amount,
                    int number = 9999999) {
        ledgerRow(name, day, kind, line, money, amount, number, Value(amount * 10));
    }
    static QStringList read(const 入出金一覧Filter& f) {
        Read入出金一覧(k出金伝票, f, 自社情報Settings.年号, 自社情報Settings.単価数量ゼロ表示);
        return column(u"仕入先名 || ':' || coalesce(金種, '') || ':' || coalesce(出金額, '-') || ':' || 伝票区分"_s);
    }
};

TEST_F(OdenListTest, RowsOfThePeriodSupplierAndMoneyKind) {
    const QDate d1(2004, 4, 1), d2(2004, 4, 30), d3(2004, 5, 1);
    row(u"甲"_s, d1, 19, 0, u"現金"_s, 1000);
    row(u"乙's"_s, d1, 25, 1, u"出金値引き"_s, 50);
    row(u"甲"_s, d2, 9, 1, u" 伝票出金"_s, 300, 12);
    row(u"甲"_s, d3, 19, 0, u"現金"_s, 7);           // the day after
    row(u"甲"_s, d1, 3, 0, u"商品"_s, 9);             // a purchase: never listed
    struct Case {
        const char* what;
        入出金一覧Filter filter;
        QStringList rows;
    } cases[] = {
        {"month", {{}, d1, d2, {}, u"日付順"_s},
         {u"甲:現金:1000:出金伝票"_s, u"乙's:出金値引き:50:出金伝票"_s, u"甲: 伝票出金:300:仕入伝票"_s}},
        {"supplier in another case", {u"乙'S"_s, d1, d2, {}, u"日付順"_s}, {u"乙's:出金値引き:50:出金伝票"_s}},
        {"money kind", {{}, d1, d2, u"現金"_s, u"日付順"_s}, {u"甲:現金:1000:出金伝票"_s}},
        {"only an end: no lower bound", {u"甲"_s, {}, d1, {}, u"日付順"_s}, {u"甲:現金:1000:出金伝票"_s}},
        {"start after end", {{}, d3, d1, {}, u"日付順"_s}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(c.filter), c.rows);
        if (c.rows.isEmpty()) EXPECT_TRUE(入出金一覧合計(k出金伝票).isNull());
    }
    // Discounts and slip payments count in the total.
    read({{}, d1, d3, {}, u"日付順"_s});
    EXPECT_EQ(入出金一覧合計(k出金伝票).toInt(), 1357);
    EXPECT_EQ(column(u"伝票番号"_s), (QStringList{u"9999999"_s, u"9999999"_s, u"12"_s, u"9999999"_s}));

    // Every matching row is listed, however many.
    exec(u"with recursive n(i) as (select 1 union all select i + 1 from n where i < 1001) "
         u"insert into 仕入元帳 (仕入先名, 日付, 出金日付, 伝票番号, 伝票区分, 行番号, 商品名, 出金額) "
         u"select '丙', '2004-06-01 23:59:59', '2004-06-01 00:00:00', 9999999, 19, i, '現金', 1 from n"_s);
    read({u"丙"_s, QDate(2004, 6, 1), QDate(2004, 6, 1), {}, u"日付順"_s});
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w出金一覧"_s).toInt(), 1001);
    EXPECT_EQ(入出金一覧合計(k出金伝票).toInt(), 1001);
}

TEST_F(OdenListTest, DayShownOnTheFirstRowOfEachDayOrdersAndZeroAmounts) {
    const QDate d(2004, 4, 1);
    exec(u"insert into 仕入先マスタ (名称, ふりがな) values ('甲', 'ｺｳ'), ('乙', 'ｱ')"_s);
    row(u"甲"_s, d, 19, 0, u"現金"_s, 10);
    row(u"乙"_s, d, 19, 1, u"現金"_s, 0);
    row(u"甲"_s, d, 9, 1, u" 伝票出金"_s, 30, 5);
    row(u"乙"_s, d.addDays(1), 19, 0, u"現金"_s, 40);
    read({{}, d, d.addDays(1), {}, u"日付順"_s});
    EXPECT_EQ(column(u"仕入先名 || 出金額"_s), (QStringList{u"甲10"_s, u"乙0"_s, u"甲30"_s, u"乙40"_s}));
    EXPECT_EQ(column(u"表示日付"_s), (QStringList{u"2004/04/01"_s, u"-"_s, u"-"_s, u"2004/04/02"_s}));
    // "顧客順": by the supplier's reading in its master.
    read({{}, d, d.addDays(1), {}, u"顧客順"_s});
    EXPECT_EQ(column(u"仕入先名 || 出金額"_s), (QStringList{u"乙0"_s, u"乙40"_s, u"甲10"_s, u"甲30"_s}));
    自社情報Settings.年号 = u"和暦"_s;
    自社情報Settings.単価数量ゼロ表示 = true;
    read({{}, d, d, {}, u"日付順"_s});
    EXPECT_EQ(column(u"表示日付"_s), (QStringList{u"H16/04/01"_s, u"-"_s, u"-"_s}));
    EXPECT_EQ(column(u"出金額"_s), (QStringList{u"10"_s, u"-"_s, u"30"_s}));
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
    QStringList opened;
    for (const QString& name : {u"SiireDen"_s, u"Oden"_s})
        RegisterForm(name, [name, &opened] {
            opened << name + u':' + FormHandOver.Open仕入伝票番号 + u':' +
                          (FormHandOver.Open入出金日付.isValid() ? FormHandOver.Open入出金日付.date().toString(Qt::ISODate)
                                                             : QString());
            return new StandInForm(name);
        });
    row(u"甲"_s, QDate(2004, 4, 21), 19, 0, u"現金"_s, 100);
    row(u"甲"_s, QDate(2004, 4, 30), 9, 1, u" 伝票出金"_s, 200, 77);
    row(u"甲"_s, QDate(2004, 5, 1), 19, 0, u"現金"_s, 400);
    row(u"乙"_s, QDate(2004, 4, 22), 19, 0, u"現金"_s, 800);
    // The payment slip hands over closing day 0: the calendar month.
    FormHandOver.List名称 = u"甲"_s;
    FormHandOver.List日付 = Date(2004, 4, 25);
    FormHandOver.List締日 = 0;
    OdenList* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->cmb仕入先名->Text(), u"甲"_s);
    EXPECT_EQ(s->txt開始->GetValue().toDate().date(), QDate(2004, 4, 1));
    EXPECT_EQ(s->txt終了->GetValue().toDate().date(), QDate(2004, 4, 30));
    EXPECT_EQ(s->Grid明細->RowCount(), 2);
    EXPECT_EQ(s->txt合計->text(), u"300"_s);
    EXPECT_TRUE(FormHandOver.List名称.isEmpty());
    EXPECT_FALSE(FormHandOver.List日付.isValid());

    s->Grid明細->SetCurrentRow(0);
    QTest::keyClick(s->Grid明細, Qt::Key_F8);
    s->Grid明細->SetCurrentRow(1);
    s->cmd伝票_Click();
    EXPECT_EQ(opened, (QStringList{u"Oden::2004-04-21"_s, u"SiireDen:77:"_s}));
    RegisterForm(u"Oden"_s, [] { return static_cast<Form*>(new Oden()); });

    // An activation without a name leaves the list and a set date as they are.
    FormHandOver.List日付 = Date(2004, 5, 1);
    s->cmb仕入先名->SetText(u"乙"_s);
    activate(u"OdenList"_s);
    EXPECT_EQ(s->Grid明細->RowCount(), 2);
    EXPECT_EQ(FormHandOver.List日付, Date(2004, 5, 1));
}

TEST_F(OdenListTest, PrintChoiceAndThePdf) {
    row(u"甲"_s, QDate(2004, 4, 1), 19, 0, u"手形"_s, 12345);
    OdenList* s = open();
    ASSERT_TRUE(s);
    s->cmb仕入先名->SetText(u"甲"_s);
    s->txt開始->SetValue(Value(Date(2004, 4, 1)));
    s->txt終了->SetValue(Value(Date(2004, 4, 30)));
    s->cmd読込_Click();
    QTest::keyClick(s->Grid明細, Qt::Key_F7);
    EXPECT_TRUE(s->SelEnt->isVisible());
    s->cmd印刷サブ_Click(2);  // ｷｬﾝｾﾙ: nothing printed
    EXPECT_FALSE(s->SelEnt->isVisible());
    EXPECT_TRUE(messages().isEmpty());

    QTemporaryDir dir;
    report::PrintDialogScript noPrinter({}, false);
    // No money kind chosen: neither its caption nor a kind.
    FileDialogScript files({dir.path() + u"/a.pdf"_s, dir.path() + u"/b.pdf"_s, dir.path() + u"/c.pdf"_s});
    s->cmd印刷_Click();
    s->cmd印刷サブ_Click(0);
    QString text = pdfText(dir.path() + u"/a.pdf"_s);
    for (const QString& want : {u"出金一覧"_s, u"仕入先名"_s, u"甲"_s, PeriodText(u"04/04/01"_s), PeriodText(u"04/04/30"_s),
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

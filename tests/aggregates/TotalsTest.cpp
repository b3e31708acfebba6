// The daily and monthly totals, the customer and supplier ranking, the
// balance list and the money schedule: their reads on a real file, and the
// screens' period buttons and drill-downs offscreen.
#include "AggregateLegend.h"

#include "app/aggregates/Aggregates.h"
#include "app/aggregates/DaysList.h"
#include "app/aggregates/JuniList.h"
#include "app/aggregates/MonthList.h"
#include "app/aggregates/NsYotei.h"
#include "app/aggregates/ZanList.h"
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/FormHandOver.h"
#include "app/printing/PrintHandOver.h"
#include "platform/os/Dialogs.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "support/ScreenFixture.h"
#include "support/KeyLegend.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The fixture's default screen is DaysList; the other screens come from open<T>().
class TotalsTest : public ScreenFixture<DaysList> {
protected:
    void SetUp() override {
        RegisterForm(u"MainMenu"_s, [] { return new StandInForm(u"MainMenu"_s); });
        ScreenFixture::SetUp();
        自社情報Settings.年号 = u"西暦"_s;
    }
    // The clock is reset here as well, so a test that stops at a failed assertion does not leave
    // its date set for the next test.
    void TearDown() override {
        SetClockForTests(std::nullopt);
        ScreenFixture::TearDown();
    }
    static void exec(const QString& sql, const Params& p = {}) { DataEnv.DataDB.execute(sql, p); }
    // A pretax of 0 stores 税抜計 equal to amount. CustomerAndSupplierRanking passes amount 0 with a
    // pretax value, and its expected amounts (3000 + 1000 = 4000) come from 税抜計.
    static void sale(QDate day, int amount, int profit = 0, const QString& name = u"甲"_s, const QString& category = {},
                     int pretax = 0) {
        exec(u"insert into 顧客元帳ヘッダ (伝票番号, 日付, 名称, 金額, 粗利, 税抜計, 顧客区分) values (1, ?, ?, ?, ?, ?, ?)"_s,
             {Value(Date(day)), name, Money::fromInt(amount), Money::fromInt(profit), Money::fromInt(pretax ? pretax : amount),
              category.isEmpty() ? Value() : Value(category)});
    }
    static void purchase(QDate day, int amount, const QString& name = u"乙"_s) {
        // The counter is static, so purchases get slip numbers 1001, 1002, … throughout the test
        // run.
        static int number = 1000;
        exec(u"insert into 仕入元帳ヘッダ (伝票番号, 日付, 名称, 金額, 税抜計) values (?, ?, ?, ?, ?)"_s,
             {++number, Value(Date(day)), name, Money::fromInt(amount), Money::fromInt(amount)});
    }
    // A customer-ledger row with money received and the balance after it.
    static void received(Date at, int amount, const QString& billTo = u"甲"_s, int balance = 0, int slip = 9999999,
                         int kind = 21, int line = 0) {
        exec(u"insert into 顧客元帳 (日付, 伝票番号, 伝票区分, 行番号, 請求先名, 顧客名, 入金額, 残高) values (?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {Value(at), slip, kind, line, billTo, billTo, Money::fromInt(amount), balance});
    }
    // Like ranking() in RankingTest: one string per row of the work table in rowid order, built
    // from an SQL expression.
    static QStringList rows(const QString& table, const QString& expr) {
        QStringList out;
        for (Cursor c = DataEnv.WorkDB.openCursor(u"select %1 from %2 order by rowid"_s.arg(expr, table)); !c.eof();
             c.moveNext())
            out << c.value(0).toString();
        return out;
    }
};

// The expected counts run from the start to the day before the same date a month later, where that
// date is clamped to the month's end. So 2004-01-31 + 1 month = 02-29, giving 01-31..02-28 = 29
// days, and 03-31 gives 03-31..04-29 = 30 days.
TEST_F(TotalsTest, DaysOfADailyRead) {
    struct Case {
        QDate start;
        int days;
    } cases[] = {{{2004, 2, 1}, 29}, {{2005, 2, 1}, 28}, {{2004, 1, 15}, 31}, {{2004, 1, 31}, 29}, {{2004, 3, 31}, 30}};
    for (const Case& c : cases) EXPECT_EQ(日計日数(c.start), c.days) << c.start.toString().toStdString();
}

TEST_F(TotalsTest, DailyTotals) {
    sale({2004, 1, 15}, 1000, 300);
    sale({2004, 1, 16}, 600, 100);
    sale({2004, 1, 16}, -600, -100);      // a day whose sales total 0: counted in the divisor
    purchase({2004, 1, 20}, 400);
    received(Date(2004, 1, 15, 23, 59, 59), 500);
    received(Date(2004, 1, 15, 10, 0, 0), 77, u"甲"_s, 0, 5, 7);  // paid on a slip: in no day
    // A read from 2004-01-15 lists 31 days, 01-15 to 02-14, with the weekday appended to each
    // date.
    const 集計合計 t = Read日別集計({2004, 1, 15});
    const QStringList got = rows(u"w日別集計"_s, u"strftime('%m/%d', 日) || 曜日 || ':' || coalesce(売上金額, '-') || ':' || "
                                                u"coalesce(構成比, '-') || ':' || coalesce(仕入金額, '-') || ':' || coalesce(入金額, '-')"_s);
    ASSERT_EQ(got.size(), 31);
    // The 23:59:59 receipt counts on the 15th; the slip payment of 77 does not.
    EXPECT_EQ(got[0], u"01/15木:1000:100.0:-:500"_s);
    EXPECT_EQ(got[1], u"01/16金:0:-:-:-"_s);
    EXPECT_EQ(got[5], u"01/20火:-:-:400:-"_s);
    EXPECT_EQ(got[30], u"02/14土:-:-:-:-"_s);
    // 粗利 is 300 + 100 − 100 = 300.
    EXPECT_EQ(t.売上, Money::fromInt(1000));
    EXPECT_EQ(t.粗利, Money::fromInt(300));
    EXPECT_EQ(t.入金, Money::fromInt(500));
    // The sales average divides by the days that have sales rows, including the 16th that nets to
    // 0: 1000 / 2 = 500. The purchase average is 400 / 1.
    EXPECT_EQ(t.売上平均.toDouble(), 500);
    EXPECT_EQ(t.仕入平均.toDouble(), 400);
    // No sales in the period: averages stay empty.
    EXPECT_TRUE(Read日別集計({2004, 6, 1}).売上平均.isNull());
}

TEST_F(TotalsTest, MonthlyTotals) {
    SetClockForTests(QDateTime(QDate(2005, 1, 13), QTime(9, 0)));
    // With the clock at 2005-01-13, the monthly start is 2004-02-13, giving twelve months from
    // 2004/02 to 2005/01.
    EXPECT_EQ(月計開始日(), QDate(2004, 2, 13));
    sale({2004, 2, 1}, 100);
    sale({2004, 2, 29}, 300);
    sale({2005, 1, 31}, 400);
    received(Date(2004, 2, 1, 23, 59, 59), 50);
    received(Date(2004, 3, 1, 10, 0, 0), 7, u"甲"_s, 0, 5, 7);  // a slip payment dated the 1st
    const 集計合計 t = Read月別集計(月計開始日(), false);
    const QStringList got = rows(u"w月別集計"_s, u"月 || ':' || coalesce(売上金額, '-') || ':' || coalesce(round(売上構成比, 1), '-') "
                                                u"|| ':' || coalesce(入金額, '-')"_s);
    ASSERT_EQ(got.size(), 12);
    // February sales total 100 + 300 = 400, half of the 800 in the period.
    EXPECT_EQ(got[0], u"2004/02:400:50.0:50"_s);
    // Unlike the daily read, the slip payment counts here, in March. That makes 入金 50 + 7 = 57.
    EXPECT_EQ(got[1], u"2004/03:-:-:7"_s);
    EXPECT_EQ(got[11], u"2005/01:400:50.0:-"_s);
    // 売上件数 is 2: the two months that have sales, not the three slips.
    EXPECT_EQ(t.売上件数, 2);
    EXPECT_EQ(t.入金, Money::fromInt(57));
    Read月別集計(月計開始日(), true);
    // Passing true switches the month labels to the era form. 月テキスト日 turns either form into the
    // month's first day and rejects 合計.
    EXPECT_EQ(rows(u"w月別集計"_s, u"月"_s).first(), u"H16/02"_s);
    EXPECT_EQ(月テキスト日(u"H16/02"_s), QDate(2004, 2, 1));
    EXPECT_EQ(月テキスト日(u"2004/02"_s), QDate(2004, 2, 1));
    EXPECT_FALSE(月テキスト日(u"合計"_s));
}

// In the cases below, O'Brien and o'brien merge into one row under O'Brien with two slips: 3000 +
// 1000 = 4000, or 4000 / 7000 = 57.14%.
TEST_F(TotalsTest, CustomerAndSupplierRanking) {
    sale({2024, 2, 1}, 0, 0, u"O'Brien"_s, u"卸"_s, 3000);
    sale({2024, 2, 29}, 0, 0, u"o'brien"_s, u"小売"_s, 1000);  // the same name in another case and category
    sale({2024, 2, 10}, 0, 0, u"甲"_s, u"卸"_s, 3000);
    sale({2024, 3, 1}, 0, 0, u"甲"_s, u"卸"_s, 9000);          // the day after
    purchase({2024, 2, 5}, 800);
    struct Case {
        const char* what;
        取引先順位Filter f;
        QStringList rows;
        qint64 total;
        Value slips;
    } cases[] = {
        {"all", {true, {2024, 2, 1}, {2024, 2, 29}, {}, 999999},
         {u"1:O'Brien:4000:57.14:2"_s, u"2:甲:3000:42.86:1"_s}, 7000, Value(3)},
        {"category: amounts of its slips, counts of all", {true, {2024, 2, 1}, {2024, 2, 29}, u"卸"_s, 999999},
         {u"1:O'Brien:3000:50.0:2"_s, u"2:甲:3000:50.0:1"_s}, 6000, Value(3)},
        {"limit", {true, {2024, 2, 1}, {2024, 2, 29}, u"小売"_s, 1}, {u"1:O'Brien:1000:100.0:2"_s}, 1000, Value(2)},
        {"suppliers", {false, {2024, 2, 1}, {2024, 2, 29}, {}, 999999}, {u"1:乙:800:100.0:1"_s}, 800, Value(1)},
        {"no supplier slip: empty count", {false, {2024, 4, 1}, {2024, 4, 30}, {}, 999999}, {}, 0, Value()},
        {"no sales slip: 0", {true, {2024, 4, 1}, {2024, 4, 30}, {}, 999999}, {}, 0, Value(0)},
    };
    for (const Case& c : cases) {
        const 取引先順位結果 r = Read取引先順位(c.f);
        EXPECT_EQ(rows(u"w顧客別売上順位"_s, u"no || ':' || 名称 || ':' || coalesce(金額, '-') || ':' || "
                                             u"coalesce(round(構成比, 2), '-') || ':' || 伝票枚数"_s),
                  c.rows)
            << c.what;
        EXPECT_EQ(r.金額, Money::fromInt(c.total)) << c.what;
        EXPECT_EQ(r.伝票数.isNull(), c.slips.isNull()) << c.what;
        if (!c.slips.isNull()) EXPECT_EQ(r.伝票数.toInt(), c.slips.toInt()) << c.what;
    }
}

TEST_F(TotalsTest, BalanceList) {
    // The clock is 2024-05-02, so balances dated through 23:59:59 today count.
    SetClockForTests(QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
    for (const auto& [name, kana, cat] : {std::tuple{u"甲"_s, u"あ"_s, u"卸"_s}, {u"乙"_s, u"い"_s, u"卸"_s},
                                          {u"丙"_s, u"う"_s, u"小売"_s}, {u"丁"_s, u"え"_s, u"卸"_s},
                                          {u"戊"_s, u"お"_s, u"卸"_s}})
        exec(u"insert into 顧客マスタ (名称, ふりがな, 顧客区分) values (?, ?, ?)"_s, {name, kana, cat});
    received(Date(2024, 5, 2, 23, 59, 59), 0, u"甲"_s, 500);       // today at 23:59:59 counts
    received(Date(2024, 5, 3, 0, 0, 0), 0, u"甲"_s, 9999);          // tomorrow does not
    received(Date(2024, 5, 1, 10, 0, 0), 0, u"乙"_s, -500);
    // Two slips at one date-time: the later slip's balance is the latest.
    received(Date(2024, 4, 1, 10, 0, 0), 0, u"丙"_s, 300, 2, 1, 1);
    received(Date(2024, 4, 1, 10, 0, 0), 0, u"丙"_s, 100, 1, 1, 1);
    received(Date(2024, 4, 1, 10, 0, 0), 0, u"丁"_s, 0);              // a zero balance: not listed
    // 戊's sales are billed to 甲: no row under 戊.
    struct Case {
        const char* what;
        QString category;
        QStringList rows;
        qint64 total;
    } cases[] = {
        {"all", {}, {u"甲:500:-"_s, u"丙:300:-"_s, u"乙:-500:-"_s}, 300},
        {"category", u"卸"_s, {u"甲:500:-"_s, u"乙:-500:-"_s}, 0},
        {"no master", u"無し"_s, {}, 0},
    };
    for (const Case& c : cases) {
        const 残高一覧結果 r = Read残高一覧(true, c.category);
        EXPECT_EQ(r.合計, Money::fromInt(c.total)) << c.what;
        // When the total is 0, the whole rows are compared and every share must be empty ('-').
        // Otherwise only the order is checked here, highest balance first, and the shares are
        // checked below.
        if (c.total == 0)
            EXPECT_EQ(rows(u"w残高一覧"_s, u"名称 || ':' || 金額 || ':' || coalesce(構成比, '-')"_s), c.rows) << c.what;
        else
            EXPECT_EQ(rows(u"w残高一覧"_s, u"名称"_s).join(u','), u"甲,丙,乙"_s) << c.what;
    }
    Read残高一覧(true, {});
    // Shares are taken against the net total of 300: 500 / 300 = 166.67, 300 / 300 = 100, −500 /
    // 300 = −166.67.
    EXPECT_EQ(rows(u"w残高一覧"_s, u"round(構成比, 2)"_s), (QStringList{u"166.67"_s, u"100"_s, u"-166.67"_s}));
}

TEST_F(TotalsTest, MoneySchedule) {
    auto due = [](const QString& table, const QString& col, const QString& paid, QDate day, const Value& amount,
                  const Value& paidAmount) {
        // The static counter gives each due row its own slip number. 日付 and the due date are both
        // set to the given day.
        static int number = 0;
        exec(u"insert into %1 (伝票番号, 日付, %2, 金額, %3) values (?, ?, ?, ?, ?)"_s.arg(table, col, paid),
             {++number, Value(Date(day)), Value(Date(day)), amount, paidAmount});
    };
    const QString s = u"顧客元帳ヘッダ"_s, p = u"仕入元帳ヘッダ"_s;
    // The amount due is 金額 less what was already paid: 5000 − 1000 = 4000.
    due(s, u"入金予定日"_s, u"入金額"_s, {2024, 5, 1}, Money::fromInt(5000), Money::fromInt(1000));
    due(s, u"入金予定日"_s, u"入金額"_s, {2024, 5, 10}, Money::fromInt(1000), Value());
    due(s, u"入金予定日"_s, u"入金額"_s, {2024, 5, 10}, Money::fromInt(-1000), Value());  // nets to 0
    due(p, u"出金予定日"_s, u"出金額"_s, {2024, 5, 10}, Money::fromInt(3000), Value());
    due(p, u"出金予定日"_s, u"出金額"_s, {2024, 5, 31}, Value(), Money::fromInt(200));      // empty 金額
    due(s, u"入金予定日"_s, u"入金額"_s, {2024, 6, 1}, Money::fromInt(9), Value());       // after the end
    const 入出金予定結果 r = Read入出金予定({2024, 5, 1}, {2024, 5, 31});
    EXPECT_EQ(rows(u"w入出金予定明細"_s, u"strftime('%m/%d', 日付) || ':' || coalesce(入金予定額, '-') || ':' || "
                                        u"coalesce(出金予定額, '-') || ':' || 予定差額"_s),
              (QStringList{u"05/01:4000:-:4000"_s, u"05/10:-:3000:1000"_s, u"05/31:-:-200:1200"_s}));
    EXPECT_EQ(r.入金, Money::fromInt(4000));
    // 出金 is 3000 + (−200) = 2800. The 06-01 row lies outside the period, and the receipts that net
    // to 0 on 05-10 leave that day's 入金 empty.
    EXPECT_EQ(r.出金, Money::fromInt(2800));
    EXPECT_EQ(r.差額, r.入金 - r.出金);
    // A period that ends before it starts leaves the detail table empty.
    Read入出金予定({2024, 5, 31}, {2024, 5, 1});
    EXPECT_TRUE(rows(u"w入出金予定明細"_s, u"日付"_s).isEmpty());
}

TEST_F(TotalsTest, DailyScreenStepsHandOverAndDrillDown) {
    QStringList opened;
    RegisterForm(u"UriageList"_s, [&opened] {
        opened << FormHandOver.List日付.date().toString(Qt::ISODate) + u':' + FormHandOver.List名称;
        return new StandInForm(u"UriageList"_s);
    });
    sale({2024, 2, 29}, 1000);
    DaysList* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(KeyLegend(s->Label37), kAggregateLegend);
    s->txt開始->SetValue(Value(Date(2024, 3, 1)));
    // From 2024-03-01 the previous button sets 02-29. The read then lists the 29 days from 02-29
    // to 03-28, as 日計日数 counts.
    s->cmdMonBef_Click();
    EXPECT_EQ(BoxDay(s->txt開始), QDate(2024, 2, 29));
    EXPECT_EQ(s->Grid明細->RowCount(), 29);
    EXPECT_EQ(s->num売上合計->GetValue().toDouble(), 1000);

    // A pending day is taken on activation and cleared.
    FormHandOver.List日付 = Date(2024, 2, 1);
    // The window is deactivated first, so that setting it active again is a real activation change
    // for the screen to act on.
    QApplication::setActiveWindow(nullptr);
    s->activateWindow();
    QApplication::setActiveWindow(s);
    QApplication::processEvents();
    EXPECT_EQ(BoxDay(s->txt開始), QDate(2024, 2, 1));
    EXPECT_FALSE(FormHandOver.List日付.isValid());

    // After the hand-over the period starts on 02-01, so row 28 is 02-29. Its drill-down hands
    // over that date with an empty name.
    s->Grid明細->SetCurrentRow(28);
    s->Grid明細_DblClick();
    EXPECT_EQ(opened, QStringList{u"2024-02-29:"_s});
    // The plain factory is restored so that nothing later calls the lambda that captures the local
    // `opened`.
    RegisterForm(u"UriageList"_s, [] { return new StandInForm(u"UriageList"_s); });
}

TEST_F(TotalsTest, MonthlyScreenStepAndDrillDown) {
    MonthList* m = open<MonthList>();
    ASSERT_TRUE(m);
    m->txt開始->SetValue(Value(Date(2024, 1, 31)));
    m->cmdMonNext_Click();
    EXPECT_EQ(BoxDay(m->txt開始), QDate(2024, 2, 1));
    ASSERT_EQ(m->Grid明細->RowCount(), 12);
    // The grid shows months with a two-digit year. Row 2 is 24/04, so its drill-down opens
    // DaysList from 2024-04-01.
    EXPECT_EQ(m->Grid明細->CellText(0, MonthList::C月), u"24/02"_s);
    m->Grid明細->SetCurrentRow(2);
    m->Grid明細_DblClick();
    auto* d = qobject_cast<DaysList*>(Form::Find(u"DaysList"_s));
    ASSERT_TRUE(d);
    QApplication::setActiveWindow(d);
    QApplication::processEvents();
    EXPECT_EQ(BoxDay(d->txt開始), QDate(2024, 4, 1));
}

TEST_F(TotalsTest, RankingScreenAndScheduleMessages) {
    SetClockForTests(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    JuniList* j = open<JuniList>();
    ASSERT_TRUE(j);
    // Focus leaving the empty end box fills the clock's month end.
    j->txt終了->setFocus();
    j->cmb表示順位->setFocus();
    EXPECT_EQ(BoxDay(j->txt終了), QDate(2024, 2, 29));
    // Switching to 仕入 and leaving the combo relabels the name column for suppliers and clears the
    // end date.
    j->cmb集計区分->SetText(u"仕入"_s);
    j->cmb集計区分->setFocus();
    j->cmb表示順位->setFocus();
    EXPECT_EQ(j->Lbl名称->text(), u"仕入先区分"_s);
    EXPECT_EQ(j->Grid明細->Column(JuniList::C名称).caption, u"仕入先名"_s);
    EXPECT_TRUE(j->txt終了->GetValue().isNull());

    ZanList* z = open<ZanList>();
    ASSERT_TRUE(z);
    EXPECT_EQ(KeyLegend(z->Label37), kAggregateLegend);
    z->cmb集計区分->SetText(u"仕入"_s);
    z->cmb集計区分->setFocus();
    z->num合計->setFocus();
    EXPECT_EQ(z->Lbl名称->text(), u"仕入先区分"_s);
    EXPECT_EQ(z->Grid明細->Column(ZanList::C名称).caption, u"仕入先"_s);

    NsYotei* n = open<NsYotei>();
    ASSERT_TRUE(n);
    // With no data in February, the difference total is 0.
    n->cmd読込_Click();  // empty boxes take the current month
    EXPECT_EQ(BoxDay(n->txt開始), QDate(2024, 2, 1));
    EXPECT_EQ(BoxDay(n->txt終了), QDate(2024, 2, 29));
    EXPECT_EQ(n->num差額計->GetValue().toDouble(), 0);
}

// Each screen prints its last reading through its layout (the PDF target
// stands in for the printer).
TEST_F(TotalsTest, EachScreenPrints) {
    SetClockForTests(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    sale({2024, 2, 5}, 43210, 0, u"甲"_s);
    exec(u"insert into 顧客マスタ (名称, ふりがな) values ('甲', 'こう')"_s);
    received(Date(2024, 2, 5, 10, 0, 0), 0, u"甲"_s, 43210, 1, 1, 1);
    // Every header row gets a due date of 2024-02-20, inside February, so the money schedule has
    // the 43,210 to print.
    exec(u"update 顧客元帳ヘッダ set 入金予定日 = ?"_s, {Value(Date(2024, 2, 20))});
    QTemporaryDir dir;
    // Reads the screen, prints it to `file` and checks that the page shows
    // each of `shows`.
    auto readPrints = [&](AggregateScreen* s, const QString& file, const QStringList& shows) {
        // A screen that failed to open is recorded as a failure, and the remaining screens still
        // print.
        if (!s) {
            ADD_FAILURE() << file.toStdString();
            return;
        }
        s->cmd読込_Click();
        report::PrintDialogScript noPrinter({}, false);
        FileDialogScript files({dir.path() + u'/' + file});
        s->cmd印刷_Click();
        s->cmd印刷サブ_Click(0);
        EXPECT_FALSE(s->SelEnt->isVisible());
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, dir.path() + u'/' + file, u"-"_s});
        EXPECT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& shown : shows) EXPECT_TRUE(text.contains(shown)) << file.toStdString() << text.toStdString();
    };
    readPrints(open<JuniList>(), u"j.pdf"_s, {u"43,210"_s, u"甲"_s});
    readPrints(open<DaysList>(), u"d.pdf"_s, {u"日計表"_s, u"43,210"_s});
    readPrints(open<MonthList>(), u"m.pdf"_s, {u"月計表"_s, u"43,210"_s});
    ZanList* z = open<ZanList>();
    readPrints(z, u"z.pdf"_s, {u"43,210"_s, u"甲"_s});
    // Asserted only after readPrints, which already handles a null screen.
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Grid明細->RowCount(), 1);
    readPrints(open<NsYotei>(), u"n.pdf"_s, {u"入出金予定"_s, u"43,210"_s});
    // The last print was the money schedule, so the print data holds its February end date.
    EXPECT_EQ(一覧印刷データ.終了日付, u"2024/02/29"_s);
}

// A database failure at any statement of a screen's read is reported as
// what was not done; the data file stays as it was, the grid shows no half
// list, and the next read lists everything again.
TEST_F(TotalsTest, AFailureAtAnyStatementOfAReadIsReportedAndTheNextReadWorks) {
    SetClockForTests(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    sale({2024, 2, 5}, 43210, 0, u"甲"_s);
    sale({2024, 2, 6}, 1000, 0, u"乙"_s);
    purchase({2024, 2, 7}, 500);
    exec(u"insert into 顧客マスタ (名称, ふりがな) values ('甲', 'こう'), ('乙', 'おつ')"_s);
    received(Date(2024, 2, 5, 10, 0, 0), 0, u"甲"_s, 43210, 1, 1, 1);
    received(Date(2024, 2, 6, 10, 0, 0), 0, u"乙"_s, 1000, 2, 1, 1);
    exec(u"update 顧客元帳ヘッダ set 入金予定日 = ?"_s, {Value(Date(2024, 2, 20))});
    const struct {
        const char* screen;
        std::function<AggregateScreen*()> open;
        QString what;
    } cases[] = {
        {"JuniList", [this] { return open<JuniList>(); }, u"売上・仕入順位表の読み込み"_s},
        {"DaysList", [this] { return open<DaysList>(); }, u"日計表の読み込み"_s},
        {"MonthList", [this] { return open<MonthList>(); }, u"月計表の読み込み"_s},
        {"ZanList", [this] { return open<ZanList>(); }, u"残高一覧の読み込み"_s},
        {"NsYotei", [this] { return open<NsYotei>(); }, u"入出金予定表の読み込み"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        AggregateScreen* s = c.open();
        ASSERT_TRUE(s);
        // A first read that succeeds fills the grid, so the helper can tell a half list from the
        // full one. It is given the read, the grid's row count and the message that must name what
        // was not done.
        s->cmd読込_Click();
        expectEachReadFailureReported([s] { s->cmd読込_Click(); }, [s] { return s->Grid明細->RowCount(); }, {c.what});
    }
}

// A work table that cannot be written: the read reports what was not read.
TEST_F(TotalsTest, AFailingReadIsReported) {
    DaysList* d = open();
    ASSERT_TRUE(d);
    // Dropping the daily work table makes the next read fail.
    DataEnv.WorkDB.execute(u"drop table w日別集計"_s);
    // Four Ok answers are queued for any message boxes the failing read shows.
    MessageBoxScript ok(QList<MessageBox::Result>(4, MessageBox::Result::Ok));
    d->txt開始->SetValue(Value(Date(2024, 2, 1)));
    d->cmd読込_Click();
    bool reported = false;
    // Passes if any box shown is an exclamation naming the daily read.
    for (const MessageBox::Desc& box : ok.Shown())
        reported = reported || (box.icon == MessageBox::Icon::Exclamation && box.text.contains(u"日計表の読み込み"_s));
    EXPECT_TRUE(reported);
    // After the failed read, the sales total stays at 0.
    EXPECT_EQ(d->num売上合計->GetValue().toDouble(), 0);
}

}  // namespace

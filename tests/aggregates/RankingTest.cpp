// The product ranking: its read of the ledgers on a real file, and the
// aggregation frame offscreen (period buttons, legend, panel, keys, print).
#include "AggregateLegend.h"

#include "app/aggregates/Aggregates.h"
#include "app/aggregates/SyohinJuni.h"
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ReportFrame.h"
#include "platform/os/Dialogs.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/NumberBox.h"
#include "support/ScreenFixture.h"
#include "support/KeyLegend.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every test here runs against a SyohinJuni screen from ScreenFixture. The helpers write ledger
// rows into DataEnv.DataDB and read the ranking back from DataEnv.WorkDB.
class RankingTest : public ScreenFixture<SyohinJuni> {
protected:
    void SetUp() override {
        RegisterForm(u"MainMenu"_s, [] { return new StandInForm(u"MainMenu"_s); });
        ScreenFixture::SetUp();
        // Each test starts with the era setting at 西暦.
        自社情報Settings.年号 = u"西暦"_s;
    }
    // A line row: kind 1 in the customer ledger, 3 in the supplier ledger.
    static void line(bool sales, const QString& product, QDateTime at, double qty, int amount,
                     const QString& category = {}, int kind = 0) {
        // A kind of 0 picks 1 for a sales line and 3 for a purchase line. An empty category is
        // stored as NULL, and the slip number is always 1. For example, line(true, …) with the
        // defaults writes a 顧客元帳 row with 伝票区分 1.
        DataEnv.DataDB.execute(
            u"insert into %1 (日付, 伝票番号, 伝票区分, 商品名, 数量, 金額, 商品区分) values (?, 1, ?, ?, ?, ?, ?)"_s.arg(
                sales ? u"顧客元帳"_s : u"仕入元帳"_s),
            {Value(Date(at.date(), at.time())), kind ? kind : (sales ? 1 : 3), product, qty, Money::fromInt(amount),
             category.isEmpty() ? Value() : Value(category)});
    }
    // Returns one string per row of w商品別売上順位 in rowid order, as no:品名:数量:数量構成比:金額:構成比. Shares are
    // rounded to two places and NULLs show as '-', so a case can compare the whole table with one
    // list.
    static QStringList ranking() {
        QStringList out;
        for (Cursor c = DataEnv.WorkDB.openCursor(
                 u"select no || ':' || 品名 || ':' || coalesce(数量, '-') || ':' || coalesce(round(数量構成比, 2), '-') || ':' "
                 u"|| coalesce(金額, '-') || ':' || coalesce(round(構成比, 2), '-') from w商品別売上順位 order by rowid"_s);
             !c.eof(); c.moveNext())
            out << c.value(0).toString();
        return out;
    }
    // Defaults to 10:00:00, so only the boundary rows need an explicit time.
    static QDateTime at(int y, int m, int d, int h = 10, int mi = 0, int s = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, mi, s));
    }
};

// The period is April 2024. 00:00:00 on 04-01 and 23:59:59 on 04-30 fall inside it; もも at 05-01
// 00:00:00 and the kind-5 tax row stay out of every sales case.
TEST_F(RankingTest, AmountsQuantitiesSharesAndTheLimit) {
    line(true, u"りんご"_s, at(2024, 4, 1, 0, 0, 0), 2, 6000, u"果物"_s);
    line(true, u"りんご"_s, at(2024, 4, 30, 23, 59, 59), 1, 0, u"野菜"_s);   // amount 0: quantity only
    line(true, u"みかん's"_s, at(2024, 4, 10), 3, 3000, u"果物"_s);
    line(true, u"ぶどう"_s, at(2024, 4, 11), 1, 5000, u"果物"_s);
    line(true, u"ぶどう"_s, at(2024, 4, 12), 1, -5000, u"果物"_s);          // nets to 0: listed at 0
    line(true, u"なし"_s, at(2024, 4, 12), 4, 0, u"果物"_s);                 // only amount-0 lines: not listed
    line(true, u"もも"_s, at(2024, 5, 1, 0, 0, 0), 9, 9000, u"果物"_s);      // the day after
    line(true, u"税"_s, at(2024, 4, 12), 0, 700, {}, 5);                      // a tax row
    line(false, u"仕入品"_s, at(2024, 4, 12), 2, 800);
    // 商品順位Filter is filled positionally as the cases use it: sales flag, start, end, category,
    // limit, then the by-quantity flag. amount and quantity are the totals the read must return.
    struct Case {
        const char* what;
        商品順位Filter f;
        QStringList rows;
        qint64 amount;
        double quantity;
    } cases[] = {
        {"by amount",
         {true, QDate(2024, 4, 1), QDate(2024, 4, 30), {}, 999999, false},
         {u"1:りんご:3.0:37.5:6000:66.67"_s, u"2:みかん's:3.0:37.5:3000:33.33"_s, u"3:ぶどう:2.0:25.0:0:0.0"_s},
         9000, 8},
        {"by quantity, equal quantities by name",
         {true, QDate(2024, 4, 1), QDate(2024, 4, 30), {}, 999999, true},
         {u"1:みかん's:3.0:37.5:3000:33.33"_s, u"2:りんご:3.0:37.5:6000:66.67"_s, u"3:ぶどう:2.0:25.0:0:0.0"_s},
         9000, 8},
        {"limit keeps the totals of all",
         {true, QDate(2024, 4, 1), QDate(2024, 4, 30), {}, 1, false},
         {u"1:りんご:3.0:37.5:6000:66.67"_s}, 9000, 8},
        {"category: amounts of its lines, quantities of all",
         {true, QDate(2024, 4, 1), QDate(2024, 4, 30), u"野菜"_s, 999999, false}, {}, 0, 0},
        {"category 果物",
         {true, QDate(2024, 4, 1), QDate(2024, 4, 30), u"果物"_s, 999999, false},
         {u"1:りんご:3.0:37.5:6000:66.67"_s, u"2:みかん's:3.0:37.5:3000:33.33"_s, u"3:ぶどう:2.0:25.0:0:0.0"_s},
         9000, 8},
        {"purchases", {false, QDate(2024, 4, 1), QDate(2024, 4, 30), {}, 999999, false},
         {u"1:仕入品:2.0:100.0:800:100.0"_s}, 800, 2},
        {"end before start", {true, QDate(2024, 4, 30), QDate(2024, 4, 1), {}, 999999, false}, {}, 0, 0},
    };
    // Every case rereads the same ledger, and ranking() reads the whole work table. So each read
    // must replace the previous list rather than add to it.
    for (const Case& c : cases) {
        // Worked numbers for the first case: りんご has 6000 + 0 = 6000 and quantity 2 + 1 = 3. The
        // total is 6000 + 3000 + 0 = 9000, so its share is 66.67. The quantity total is 3 + 3 + 2
        // = 8, without なし's 4 because なし is not listed, so the quantity share is 37.5.
        const 順位合計 t = Read商品順位(c.f);
        EXPECT_EQ(ranking(), c.rows) << c.what;
        EXPECT_EQ(t.金額, Money::fromInt(c.amount)) << c.what;
        EXPECT_DOUBLE_EQ(t.数量, c.quantity) << c.what;
        // 行数 follows the listed rows. With limit 1 it is 1, while 金額 and 数量 still cover all three
        // products.
        EXPECT_EQ(t.行数, c.rows.size()) << c.what;
    }
}

TEST_F(RankingTest, PeriodsAndLimits) {
    // The clock is set in February 2024, a leap month, so the defaults and steps must end on the
    // 29th.
    SetClockForTests(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    const QDate jan31(2024, 1, 31), feb1(2024, 2, 1), feb29(2024, 2, 29);
    // With neither date given, the period is the clock's whole month. The next two lines fill only
    // the missing side from that month.
    EXPECT_EQ(Default順位期間({}), (集計期間{feb1, feb29}));
    EXPECT_EQ(Default順位期間({QDate(2024, 2, 15), {}}), (集計期間{QDate(2024, 2, 15), feb29}));
    EXPECT_EQ(Default順位期間({{}, QDate(2024, 2, 15)}), (集計期間{feb1, QDate(2024, 2, 15)}));
    // A step forward from 01-31 gives the whole of February, not a date clamped from the 31st.
    EXPECT_EQ(Move集計月(jan31, 1), (集計期間{feb1, feb29}));
    EXPECT_EQ(Move集計月(QDate(2024, 3, 15), -1), (集計期間{feb1, feb29}));
    // The limit text is read from full-width digits.
    EXPECT_EQ(順位上限(u"１０"_s), 10);
    EXPECT_EQ(順位上限(u"５０"_s), 50);
    EXPECT_EQ(順位上限(u"１００"_s), 100);
    // すべて maps to 999999, the same "no limit" the reads in AmountsQuantitiesSharesAndTheLimit use.
    EXPECT_EQ(順位上限(u"すべて"_s), 999999);
    SetClockForTests(std::nullopt);
}

TEST_F(RankingTest, TenOfTwentyFive) {
    // Amounts run from 100 to 2500, with names zero-padded from 商品01 to 商品25.
    for (int i = 1; i <= 25; ++i) line(true, u"商品%1"_s.arg(i, 2, 10, QChar(u'0')), at(2024, 4, 2), 1, i * 100);
    const 順位合計 t = Read商品順位({true, QDate(2024, 4, 1), QDate(2024, 4, 30), {}, 順位上限(u"１０"_s), false});
    EXPECT_EQ(t.行数, 10);
    // The totals cover all 25 products, not just the ten listed: 100 × (1 + … + 25) = 32500, and
    // quantity is 25.
    EXPECT_EQ(t.金額, Money::fromInt(32500));
    EXPECT_EQ(t.数量, 25);
    // The top row is 2500 / 32500 = 7.69% of the amount and 1 / 25 = 4.0% of the quantity.
    EXPECT_EQ(ranking().first(), u"1:商品25:1.0:4.0:2500:7.69"_s);
    // Shares are taken against the full total, so the ten listed rows sum to 20500 / 32500, about
    // 63%, not 100.
    EXPECT_LT(DataEnv.WorkDB.scalar(u"select sum(構成比) from w商品別売上順位"_s).toDouble(), 100);
}

TEST_F(RankingTest, ScreenFrame) {
    SetClockForTests(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    // A fractional quantity at the last second of 2024-02-29.
    line(true, u"りんご"_s, at(2024, 2, 29, 23, 59, 59), 1.5, 1000);
    DataEnv.DataDB.execute(u"insert into コードマスタ values ('商品区分', '01', '果物')"_s);
    // With this decimals setting, the read at 168 must show the quantity with two decimals.
    自社情報Settings.売上小数 = u"数量+単価"_s;
    SyohinJuni* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), u"商品別売上・仕入順位"_s);
    EXPECT_EQ(KeyLegend(s->Label37), kAggregateLegend);
    EXPECT_EQ(s->cmb集計区分->Text(), u"売上"_s);
    EXPECT_EQ(s->cmb順位単位->Text(), u"金額"_s);
    EXPECT_EQ(s->cmb表示順位->Text(), u"すべて"_s);
    // The single 商品区分 code gives one combo entry, and nothing is selected.
    EXPECT_EQ(s->cmb商品区分->count(), 1);
    EXPECT_TRUE(s->cmb商品区分->Text().isEmpty());

    // Period buttons with an empty box do nothing; from 01/31 next is February.
    s->cmdMonNext_Click();
    // The next-month button leaves an empty start box empty.
    EXPECT_TRUE(s->txt開始->GetValue().isNull());
    s->txt開始->SetValue(Value(Date(2024, 1, 31)));
    s->txt終了->SetValue(Value(Date(2024, 1, 31)));
    // From 01-31 the button moves to February and reads. The 02-29 23:59:59 line gives one row
    // totalling 1000.
    s->cmdMonNext_Click();
    EXPECT_EQ(BoxDay(s->txt開始), QDate(2024, 2, 1));
    EXPECT_EQ(BoxDay(s->txt終了), QDate(2024, 2, 29));
    EXPECT_EQ(s->Grid明細->RowCount(), 1);
    EXPECT_EQ(s->txt合計->GetValue().toDouble(), 1000);

    // The read button sets the quantity format from the decimals setting.
    s->cmd読込_Click();
    EXPECT_EQ(s->Grid明細->CellText(0, SyohinJuni::C数量), u"1.50"_s);

    // Leaving 集計区分 clears the ranking and the period, keeping the combos.
    s->cmb順位単位->SetText(u"数量"_s);
    // Focus moving off cmb集計区分 is what triggers the reset. Setting the unit to 数量 first shows that
    // the combos survive it.
    s->cmb集計区分->setFocus();
    s->txt開始->setFocus();
    EXPECT_EQ(s->Grid明細->RowCount(), 0);
    EXPECT_TRUE(s->txt終了->GetValue().isNull());
    EXPECT_EQ(s->cmb順位単位->Text(), u"数量"_s);
    // Leaving an empty end box fills the month's last day.
    s->txt終了->setFocus();
    // Moving focus off the empty end box fills it with the month's last day, here 2024-02-29.
    s->cmb表示順位->setFocus();
    EXPECT_EQ(BoxDay(s->txt終了), QDate(2024, 2, 29));

    // F9 resets everything; F7 opens the panel, ｷｬﾝｾﾙ hides it.
    QTest::keyClick(s->Grid明細, Qt::Key_F9);
    EXPECT_EQ(s->cmb順位単位->Text(), u"金額"_s);
    QTest::keyClick(s->Grid明細, Qt::Key_F7);
    EXPECT_TRUE(s->SelEnt->isVisible());
    // Sub-button 2 is the ｷｬﾝｾﾙ choice of the print panel.
    s->cmd印刷サブ_Click(2);
    EXPECT_FALSE(s->SelEnt->isVisible());
    SetClockForTests(std::nullopt);
}

TEST_F(RankingTest, PrintsThePdf) {
    line(true, u"りんご"_s, at(2024, 4, 2), 2, 12345);
    SyohinJuni* s = open();
    ASSERT_TRUE(s);
    s->txt開始->SetValue(Value(Date(2024, 4, 1)));
    s->txt終了->SetValue(Value(Date(2024, 4, 30)));
    s->cmd読込_Click();
    QTemporaryDir dir;
    const QString pdf = dir.path() + u"/順位.pdf"_s;
    // The print dialog is scripted with no printer, and the file dialog answers with the PDF path.
    // Printing therefore goes to that file.
    report::PrintDialogScript noPrinter({}, false);
    FileDialogScript files({pdf});
    s->cmd印刷_Click();
    // Sub-button 0 prints, and the panel closes afterwards.
    s->cmd印刷サブ_Click(0);
    EXPECT_FALSE(s->SelEnt->isVisible());
    EXPECT_EQ(一覧印刷データ.集計区分.toString(), u"売上"_s);
    QProcess p;
    // pdftotext with -layout writes the page text to stdout ("-"). A 30-second timeout bounds the
    // wait.
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The amount must appear with its thousands separator.
    for (const QString& want : {u"商品別売上順位"_s, u"りんご"_s, u"12,345"_s})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
}

TEST_F(RankingTest, EscUnloadsAndBackPops) {
    SyohinJuni* s = open();
    ASSERT_TRUE(s);
    // A QPointer turns null if the screen is deleted, so it can show whether F1 kept the screen.
    QPointer<SyohinJuni> alive(s);
    QTest::keyClick(s, Qt::Key_F1);  // empty stack: the menu comes up, the screen stays
    EXPECT_TRUE(alive);
    QTest::keyClick(s, Qt::Key_Escape);
    // Queued events are processed so that the unload from Escape has finished before the form
    // lookup.
    QApplication::processEvents();
    EXPECT_FALSE(Form::Find(u"SyohinJuni"_s));
}

}  // namespace

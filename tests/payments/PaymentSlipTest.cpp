// Reading, posting and deleting a day's payments on real files.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/ledger.h"
#include "app/payments/PaymentSlip.h"
#include "receipts/LedgerBalanceCheck.h"
#include "support/AppFixture.h"

#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

#include "support/QtPrinters.h"

namespace {

// Each test runs on the fixture's files with today set to kDay and 最大出金数 at 5, the same number of
// grid lines lines() prepares by default; the helpers write the data file's 仕入元帳 and the work
// file's w出金伝票 directly.
class Payments : public AppFixture {
protected:
    static inline const QDate kDay{2002, 1, 5};
    void SetUp() override {
        AppFixture::SetUp();
        setToday(kDay);
        自社情報Settings.最大出金数 = 5;
    }
    static void exec(const QString& sql, const Params& p = {}) { DataEnv.DataDB.execute(sql, p); }
    static Value scalar(const QString& sql, const Params& p = {}) { return DataEnv.DataDB.scalar(sql, p); }
    static int count(const QString& sql, const Params& p = {}) { return int(scalar(sql, p).toInt()); }
    static Value yen(int v) { return Value(Money::fromInt(v)); }
    static void purchase(const QString& name, const QString& when, int amount) {
        exec(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 金額) values (?, ?, 1, 3, 0, ?)"_s,
             {name, Value(Date::parse(when)), Money::fromInt(amount)});
    }
    // Writes a payment row as a posting leaves it: slip 9999999, 日付 from 入出金日時 (23:59:59 of the
    // day in the expectations below) and 出金日付 at midnight of the day.
    static void payment(const QString& name, QDate day, int line, int kind, int amount, const QString& money = u"現金"_s) {
        exec(u"insert into 仕入元帳 (仕入先名, 日付, 出金日付, 伝票番号, 伝票区分, 行番号, 商品名, 出金額) "
             u"values (?, ?, ?, 9999999, ?, ?, ?, ?)"_s,
             {name, Value(入出金日時(day)), Value(Date(day)), kind, line, money, Money::fromInt(amount)});
    }
    // Lines as the grid leaves them: blank lines, then these values by position.
    struct L {
        // Values rather than plain types so any of them can be left Null, as an untouched grid
        // cell is; a 日付 set on a line moves it to that day.
        Value 名称, 金種, 出金額;
        bool 値引き = false;
        Value 日付 = {};
    };
    // Entry i of ls fills the grid row whose 行番号 is i + 1, so a default L leaves that row blank
    // between filled ones.
    static void lines(const std::vector<L>& ls, int blank = 5) {
        Clear入出金明細(k出金伝票, blank);
        for (std::size_t i = 0; i < ls.size(); ++i)
            DataEnv.WorkDB.execute(u"update w出金伝票 set 名称 = ?, 金種 = ?, 出金額 = ?, 値引き = ?, 日付 = ? where 行番号 = ?"_s,
                                   {ls[i].名称, ls[i].金種, ls[i].出金額, ls[i].値引き, ls[i].日付, int(i + 1)});
    }
    static QString text(const Value& v) {
        if (v.isNull()) return u"-"_s;
        return v.kind() == Value::Kind::Date ? v.toDate().toText(true) : v.toString();
    }
    // The payment rows as "行番号 kind 仕入先名 商品名 出金額 日付 出金日付 伝票番号".
    static QStringList rows() {
        QStringList out;
        // Only kinds 19 and 25, the payment and discount rows a posting writes, sorted by date
        // first so a line moved to another day sorts with it.
        Recordset r = DataEnv.DataDB.openRecordset(
            u"select 行番号, 伝票区分, 仕入先名, 商品名, 出金額, 日付, 出金日付, 伝票番号 from 仕入元帳 "
            u"where 伝票区分 in (19, 25) order by 日付, 行番号"_s);
        for (; !r.eof(); r.moveNext()) {
            QStringList parts;
            for (int i = 0; i < 8; ++i) parts << text(r.value(i));
            out << parts.join(u' ');
        }
        return out;
    }
    // The lines as "名称 金種 出金額 値引き 読込行番号", blank lines left out.
    static QStringList workLines() {
        QStringList out;
        Recordset r = DataEnv.WorkDB.openRecordset(
            u"select 名称, 金種, 出金額, 値引き, 読込行番号 from w出金伝票 where 出金額 is not null order by rowid"_s);
        for (; !r.eof(); r.moveNext()) {
            QStringList parts;
            for (int i = 0; i < 5; ++i) parts << text(r.value(i));
            out << parts.join(u' ');
        }
        return out;
    }
    // Three unnamed 出金金種 slots coded 01 to 03; the registration test counts only slots that end up
    // with a name.
    static void kindSlots() {
        for (int i = 1; i <= 3; ++i)
            exec(u"insert into コードマスタ (kcode, code, sname) values ('出金金種', ?, null)"_s, {u"%1"_s.arg(i, 2, 10, QChar(u'0'))});
    }
};

TEST_F(Payments, APaymentAndADiscountCarryTheSupplier) {
    purchase(u"甲"_s, u"2002/01/01 10:00:00"_s, 5000);
    purchase(u"甲"_s, u"2002/01/06 10:00:00"_s, 100);
    Calc残高(kPurchase, u"甲"_s, u"2002/01/01"_s);
    // The discount line has no name of its own and takes 甲 from the line above, as rows() shows
    // below.
    lines({{u"甲"_s, u"現金"_s, yen(800)}, {Value(), u"出金値引き"_s, yen(50), true}});
    const 入出金伝票計 sum = Calc入出金明細(k出金伝票);
    EXPECT_EQ(sum.合計.toInt(), 850);
    EXPECT_EQ(sum.件数, 2);
    EXPECT_FALSE(名称なし行(k出金伝票));
    Entry出金伝票(kDay);
    EXPECT_EQ(rows(), (QStringList{u"0 19 甲 現金 800 2002/01/05 23:59:59 2002/01/05 00:00:00 9999999"_s,
                                   u"1 25 甲 出金値引き 50 2002/01/05 23:59:59 2002/01/05 00:00:00 9999999"_s}));
    // Owed 5000, paid 800, discount 50, bought 100 more.
    EXPECT_EQ(scalar(u"select 残高 from 仕入元帳 where 伝票区分 = 25"_s).toInt(), 4150);
    // The purchase after the day is walked on from 4150: 4150 + 100.
    EXPECT_EQ(scalar(u"select 残高 from 仕入元帳 where 日付 = '2002-01-06 10:00:00'"_s).toInt(), 4250);
    EXPECT_EQ(Get仕入残高(u"甲"_s, kDay.addDays(1)), Money::fromInt(4150));
    // At kDay itself the balance is the one before the day's payments; an empty name gives zero.
    EXPECT_EQ(Get仕入残高(u"甲"_s, kDay), Money::fromInt(5000));
    EXPECT_EQ(Get仕入残高(QString(), kDay), Money());
    ExpectBalancesWalked(kPurchase);

    // Read back: one line per row in 行番号 order, the supplier on the discount too.
    Read入出金明細(k出金伝票, kDay);
    // 読込行番号 is the 行番号 each line was read from.
    EXPECT_EQ(workLines(), (QStringList{u"甲 現金 800 False 0"_s, u"甲 出金値引き 50 True 1"_s}));
    // Five rows, matching the grid size that 最大出金数 sets.
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w出金伝票控"_s).toInt(), 5);
}

TEST_F(Payments, BlankLinesEndTheCarryAndLinesWithoutAnAmountWriteNothing) {
    lines({{u"甲"_s, u"現金"_s, yen(100)}, {}, {Value(), u"現金"_s, yen(5)}});
    // The blank second row ends the carry, so the third row finds no supplier and is reported.
    EXPECT_EQ(名称なし行(k出金伝票), 2);
    lines({{u"甲"_s, u"現金"_s, yen(0)}, {u"丙"_s, u"現金"_s, Value()}, {u"乙"_s, u"小切手"_s, yen(30)}});
    EXPECT_FALSE(名称なし行(k出金伝票));
    Entry出金伝票(kDay);
    // 丙's line with a Null amount writes nothing, a 0 amount is still written, and 乙 takes 行番号 1
    // though it was the third grid line.
    EXPECT_EQ(rows(), (QStringList{u"0 19 甲 現金 0 2002/01/05 23:59:59 2002/01/05 00:00:00 9999999"_s,
                                   u"1 19 乙 小切手 30 2002/01/05 23:59:59 2002/01/05 00:00:00 9999999"_s}));
    EXPECT_EQ(scalar(u"select 残高 from 仕入元帳 where 仕入先名 = '甲'"_s).toInt(), 0);
    // Only blank lines: the day's payments go, their suppliers walked again.
    lines({});
    Entry出金伝票(kDay);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(Payments, ALineOfItsOwnDateAndEveryReadLineDeleted) {
    purchase(u"甲"_s, u"2002/01/01 10:00:00"_s, 1000);
    purchase(u"乙"_s, u"2002/01/01 10:00:00"_s, 2000);
    payment(u"甲"_s, kDay, 0, 19, 100);
    payment(u"乙"_s, kDay, 1, 19, 200);
    // Another number at that time is no payment of the slip; it stays.
    exec(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 出金額) values ('乙', '2002-01-05 23:59:59', 5, 19, 9, 7)"_s);
    Calc残高(kPurchase, u"甲"_s, u"2002/01/01"_s);
    Calc残高(kPurchase, u"乙"_s, u"2002/01/01"_s);
    Read入出金明細(k出金伝票, kDay);
    EXPECT_EQ(workLines(), (QStringList{u"甲 現金 100 False 0"_s, u"乙 現金 200 False 1"_s}));
    // 乙's line moves to the 8th: written there, gone from the 5th.
    DataEnv.WorkDB.execute(u"update w出金伝票 set 日付 = '2002-01-08 00:00:00' where 名称 = '乙'"_s);
    Entry出金伝票(kDay);
    Read入出金明細(k出金伝票, kDay);
    EXPECT_EQ(workLines(), QStringList{u"甲 現金 100 False 0"_s});
    // 乙's row on the 8th carries 行番号 1, the number it had on the 5th.
    Read入出金明細(k出金伝票, kDay.addDays(3));
    EXPECT_EQ(workLines(), QStringList{u"乙 現金 200 False 1"_s});
    // Slip 5's row at the same time is untouched by both the move and the re-post.
    EXPECT_EQ(count(u"select count(*) from 仕入元帳 where 伝票番号 = 5"_s), 1);
    ExpectBalancesWalked(kPurchase);

    // Every line of the read day deleted from the grid: the day's rows go and
    // 甲 is walked again from the day.
    Read入出金明細(k出金伝票, kDay);
    lines({});
    Entry出金伝票(kDay);
    EXPECT_EQ(count(u"select count(*) from 仕入元帳 where 伝票番号 = 9999999 and 出金日付 = '2002-01-05 00:00:00'"_s), 0);
    // With the 100 payment gone, 甲 owes its 1000 purchase again.
    EXPECT_EQ(Get仕入残高(u"甲"_s, kDay.addDays(1)), Money::fromInt(1000));
    ExpectBalancesWalked(kPurchase);

    // Delete: the day's payment rows only, the suppliers walked.
    Delete入出金明細(k出金伝票, kDay.addDays(3));
    // Only slip 5's row remains; 乙's moved payment on the 8th is gone.
    EXPECT_TRUE(rows().size() == 1 && rows()[0].endsWith(u" 5"_s));
    ExpectBalancesWalked(kPurchase);
}

TEST_F(Payments, SuppliersAndMoneyKindsAreRegisteredByTheSettings) {
    kindSlots();
    exec(u"insert into 仕入先マスタ (名称) values ('ABC')"_s);
    // A lower-case form of a known supplier, a name with quote, percent, underscore and an emoji,
    // and a name of spaces only; the second line has no amount.
    const std::vector<L> ls{{u"abc"_s, u"振込"_s, yen(1)}, {u"新'50%_😀"_s, u"現金"_s, Value()}, {u"  "_s, u"現金"_s, yen(2)}};
    struct Case { bool on; int suppliers; int kinds; };
    for (const Case c : {Case{false, 1, 0}, Case{true, 2, 2}}) {
        自社情報Settings.仕入先登録 = c.on;
        自社情報Settings.出金金種 = c.on;
        lines(ls);
        Entry出金伝票(kDay);
        // Switched on, the three names add one supplier: 'abc' adds no row beside 'ABC' and the
        // blank name adds none, while the line without an amount still registers its name, as the
        // count after the loop confirms.
        EXPECT_EQ(count(u"select count(*) from 仕入先マスタ"_s), c.suppliers) << c.on;
        // Two slots get names, one for each distinct kind, 振込 and 現金.
        EXPECT_EQ(count(u"select count(*) from コードマスタ where sname is not null"_s), c.kinds) << c.on;
    }
    EXPECT_EQ(count(u"select count(*) from 仕入先マスタ where 名称 = ?"_s, {u"新'50%_😀"_s}), 1);
    EXPECT_EQ(出金仕入先List(), (QStringList{u"ABC"_s, u"新'50%_😀"_s, QString()}));
    EXPECT_EQ(入出金金種List(k出金伝票), (QStringList{u"振込"_s, u"現金"_s, QString()}));
    exec(u"delete from 仕入先マスタ"_s);
    EXPECT_FALSE(出金仕入先List());
}

// More payment rows than lines: the read gives a line to each, and posting
// them back loses none; a stored 0 lines gives 100.
TEST_F(Payments, ADayOfMoreRowsThanLines) {
    // The stored 100 is below the 120 rows, so the read must give more lines than that to hold
    // them all.
    自社情報Settings.最大出金数 = 100;
    for (int i = 0; i < 120; ++i) payment(u"甲"_s, kDay, i, 19, i + 1);
    Read入出金明細(k出金伝票, kDay);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w出金伝票"_s).toInt(), 120);
    Entry出金伝票(kDay);
    EXPECT_EQ(rows().size(), 120);
    // 1 + 2 + ... + 120 = 7260: every amount posted back once.
    EXPECT_EQ(scalar(u"select sum(出金額) from 仕入元帳"_s).toInt(), 120 * 121 / 2);
    自社情報Settings.最大出金数 = 0;
    // A stored 0 falls back to 100 lines, and the read of an empty day gives that many.
    EXPECT_EQ(入出金伝票行数(k出金伝票), 100);
    Read入出金明細(k出金伝票, kDay.addDays(1));
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w出金伝票"_s).toInt(), 100);
}

// A database error at any statement of a posting or a delete leaves the day
// as it was: rows, balances, code table and suppliers.
TEST_F(Payments, AFailureAtAnyStatementLeavesTheDayAsItWas) {
    自社情報Settings.仕入先登録 = true;
    自社情報Settings.出金金種 = true;
    kindSlots();
    purchase(u"甲"_s, u"2002/01/01 10:00:00"_s, 1000);
    purchase(u"甲"_s, u"2002/02/01 10:00:00"_s, 10);
    payment(u"甲"_s, kDay, 0, 19, 100);
    payment(u"乙"_s, kDay, 1, 25, 5);
    Calc残高(kPurchase, u"甲"_s, u"2002/01/01"_s);
    Calc残高(kPurchase, u"乙"_s, u"2002/01/01"_s);
    // Captures every 仕入元帳 row with its 残高, plus the names in the code table and the supplier
    // master, which a posting of 丙 and 手形 would add.
    auto snapshot = [] {
        QStringList s;
        for (Cursor c = DataEnv.DataDB.openCursor(
                 u"select 仕入先名, 伝票区分, 行番号, 出金額, 残高 from 仕入元帳 order by rowid"_s);
             !c.eof(); c.moveNext())
            s << u"%1 %2 %3 %4 %5"_s.arg(text(c.value(0)), text(c.value(1)), text(c.value(2)), text(c.value(3)),
                                         text(c.value(4)));
        s << text(DataEnv.DataDB.scalar(u"select group_concat(sname) from コードマスタ"_s));
        s << text(DataEnv.DataDB.scalar(u"select group_concat(名称) from 仕入先マスタ"_s));
        return s;
    };
    const QStringList before = snapshot();
    int failures = 0;
    for (std::int64_t k = 1; k < 200; ++k) {
        lines({{u"丙"_s, u"手形"_s, yen(300)}, {u"甲"_s, u"現金"_s, yen(50)}});
        // Makes statement k of the posting throw DbError; k counts up until the posting runs
        // through, so each earlier k fails at a different statement.
        TestStatementSeam() = {0, k, 0};
        bool failed = false;
        try {
            Entry出金伝票(kDay);
        } catch (const DbError&) {
            failed = true;
        }
        TestStatementSeam() = {};
        if (!failed) break;
        ++failures;
        EXPECT_EQ(snapshot(), before) << k;
    }
    // More than five distinct failure points were tried before the posting ran through.
    EXPECT_GT(failures, 5);
    ExpectBalancesWalked(kPurchase);
    // The last posting loop ended with the lines posted, so each failing delete must leave that
    // posted state.
    for (std::int64_t k = 1; k < 50; ++k) {
        const QStringList posted = snapshot();
        TestStatementSeam() = {0, k, 0};
        bool failed = false;
        try {
            Delete入出金明細(k出金伝票, kDay);
        } catch (const DbError&) {
            failed = true;
        }
        TestStatementSeam() = {};
        if (!failed) break;
        EXPECT_EQ(snapshot(), posted) << k;
    }
    // The delete that ran through removed every payment row of both kinds.
    EXPECT_TRUE(rows().isEmpty());
    ExpectBalancesWalked(kPurchase);
}

}  // namespace

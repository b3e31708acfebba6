// The supplier ledger: the running-balance walk by kind and the period tax of
// suppliers taxed per invoice, on a real data file.
#include "CoreFixture.h"

#include "app/base/PartySide.h"
#include "app/core/period_tax.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

class SupplierLedger : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        自社情報Rec& s = 自社情報Settings;
        s.税率 = 5, s.税率2 = 0, s.税実施.reset();
        s.仕入内税消費税表示 = u"(消費税相当額)"_s;
    }
    struct Row {
        const char16_t* when;
        Value slip;
        int kind;
        int line;
        Value amount = {};
        Value paid = {};
        Value tax = {};
        bool memo = false;
        Value balance = {};
    };
    static void put(const QString& name, const Row& r) {
        exec(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 出金額, 税区分, メモ, 残高) "
             u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {name, Value(Date::parse(QString::fromUtf16(r.when))), r.slip, r.kind, r.line, r.amount, r.paid, r.tax,
              r.memo, r.balance});
    }
    // 残高 of the supplier's rows in ledger order; Null as -999999.
    static std::vector<std::int64_t> balances(const QString& name) {
        std::vector<std::int64_t> out;
        Recordset r = DataEnv.DataDB.openRecordset(
            u"select 残高 from 仕入元帳 where 仕入先名 = ? order by 日付, 伝票番号, 伝票区分, 行番号"_s, {name});
        for (; !r.eof(); r.moveNext()) out.push_back(r.value(0).isNull() ? -999999 : r.value(0).toInt());
        return out;
    }
    // A purchase line of supplier 甲.
    static void line(const char16_t* when, std::int64_t amount, const QString& tax, const QString& mode = u"請求書"_s,
                     bool exempt = false, const QString& name = u"甲"_s) {
        exec(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 税区分, 税処理, 仕入非課税) "
             u"values (?, ?, 1, 3, 0, ?, ?, ?, ?)"_s,
             {name, Value(Date::parse(QString::fromUtf16(when))), Money::fromInt(amount), tax, mode, exempt});
    }
    // The supplier's period rows as "日付|税区分|金額|内税額|商品名|税処理", Null as "-".
    static QStringList periodRows(const QString& name = u"甲"_s) {
        Recordset r = DataEnv.DataDB.openRecordset(
            u"select 日付, 税区分, 金額, 内税額, 商品名, 税処理, 行番号 from 仕入元帳 "
            u"where 仕入先名 = ? and 伝票区分 = 15 order by 日付"_s,
            {name});
        QStringList out;
        for (; !r.eof(); r.moveNext()) {
            QStringList parts;
            for (int i = 0; i < 6; ++i)
                parts << (r.value(i).isNull() ? u"-"_s : i == 0 ? r.value(0).toDate().toText(true) : r.value(i).toString());
            EXPECT_EQ(r.value(6).toInt(), 1);
            out << parts.join(u'|');
        }
        return out;
    }
    static void tax(const char16_t* date, Value closing, const QString& rounding = u"切り捨て"_s) {
        Calc消費税(kPurchase, u"甲"_s, QString::fromUtf16(date), rounding, closing);
    }
};

TEST_F(SupplierLedger, EveryKindMovesTheBalanceByItsRule) {
    const QString n = u"甲's 100%_\\"_s;
    const char16_t* t = u"2026/03/10 10:00:00";
    const Row rows[] = {
        {u"2026/03/01 00:00:01", 0, 0, 0, Money::fromInt(1000)},                    // opening +1000
        {t, 5, 3, 0, Money::fromDouble(100.5)},                                      // 1100.5 -> 1100 (even)
        {t, 5, 3, 1, Money::fromInt(50), {}, {}, true},                              // memo line: no change
        {t, 5, 3, 2, {}},                                                            // empty amount: no change
        {t, 5, 5, 1, Money::fromInt(80), {}, u"外税"_s},                             // +80
        {t, 5, 9, 1, {}, Money::fromInt(200)},                                       // paid on the slip -200
        {u"2026/03/11 10:00:00", 6, 5, 1, Money::fromInt(70), {}, u"内税"_s},       // no change
        {u"2026/03/11 10:00:00", 6, 6, 1, Money::fromInt(70), {}, u"内税"_s},       // no change
        {u"2026/03/11 10:00:00", 6, 9, 1, {}, {}},                                   // empty payment: no change
        {u"2026/03/12 10:00:00", 7, 1, 1, Money::fromInt(1), {}, {}, false, 5000},   // other kind: 5000 stays, B = 5000
        {u"2026/03/12 11:00:00", 8, 16, 1, Money::fromInt(1), {}, u"外税"_s},       // other kind, Null 残高: B kept
        {u"2026/03/25 23:59:50", {}, 15, 1, Money::fromInt(30), {}, u"混在"_s},     // +30, 内税額 aside
        {u"2026/03/25 23:59:55", 9, 3, 0, Money::fromInt(10)},                       // saved after the period row
        {u"2026/03/25 23:59:59", 9999999, 19, 0, {}, Money::fromInt(1000)},          // -1000
        {u"2026/03/25 23:59:59", 9999999, 25, 1, {}, Money::fromInt(30)},            // -30
        {u"2026/04/25 23:59:50", {}, 15, 1, Money::fromInt(40), {}, u"外税"_s},     // +40
        {u"2026/05/25 23:59:50", {}, 15, 1, {}, {}, u"内税"_s},                      // no change
    };
    for (const Row& r : rows) put(n, r);
    put(u"乙"_s, {t, 4, 3, 0, Money::fromInt(777)});
    Calc残高(kPurchase, n, u"2026/03/01"_s);
    const std::vector<std::int64_t> expected{1000, 1100, 1100, 1100, 1180, 980, 980, 980,
                                             980,  5000, -999999, 5030, 5040, 4040, 4010, 4050, 4050};
    EXPECT_EQ(balances(n), expected);
    EXPECT_EQ(balances(u"乙"_s), std::vector<std::int64_t>{-999999});
}

// Names compare without regard to case; a later start walks from the balance
// before it; an unchanged balance is not written again.
TEST_F(SupplierLedger, WalkFromALaterPointAndCaseVariants) {
    put(u"ABC"_s, {u"2026/01/05 09:00:00", 1, 3, 0, Money::fromInt(100)});
    put(u"abc"_s, {u"2026/01/06 09:00:00", 2, 3, 0, Money::fromInt(200)});
    put(u"Abc"_s, {u"2026/01/07 09:00:00", 3, 9, 1, {}, Money::fromInt(50)});
    Calc残高(kPurchase, u"aBc"_s, u"2026/01/01"_s);
    EXPECT_EQ(balances(u"abc"_s), (std::vector<std::int64_t>{100, 300, 250}));

    // A line put in before the payment: the walk from its moment lowers the later rows from the new balance.
    put(u"abc"_s, {u"2026/01/06 12:00:00", 5, 3, 0, Money::fromInt(1000)});
    Calc残高(kPurchase, u"abc"_s, u"2026/01/06 12:00:00"_s);
    EXPECT_EQ(balances(u"abc"_s), (std::vector<std::int64_t>{100, 300, 1300, 1250}));
    const auto before = DataEnv.DataDB.statementStats().run;
    Calc残高(kPurchase, u"ABC"_s, u"2026/01/01"_s);
    EXPECT_LE(DataEnv.DataDB.statementStats().run - before, 2);

    // The only slip of a day deleted: the day's remaining rows from the balance before the day.
    exec(u"delete from 仕入元帳 where 伝票番号 = 2"_s);
    Calc残高(kPurchase, u"abc"_s, u"2026/01/06"_s);
    EXPECT_EQ(balances(u"abc"_s), (std::vector<std::int64_t>{100, 1100, 1050}));
    // Suppliers keep no balance in their master.
    EXPECT_EQ(scalar(u"select count(*) from 仕入先マスタ"_s).toInt(), 0);
    // Nothing to do without a name or a start; a supplier without rows writes nothing.
    Calc残高(kPurchase, QString(), u"2026/01/01"_s);
    Calc残高(kPurchase, u"abc"_s, Value());
    Calc残高(kPurchase, u"丁"_s, u"2026/01/01"_s);
    EXPECT_EQ(balances(u"abc"_s), (std::vector<std::int64_t>{100, 1100, 1050}));
}

TEST_F(SupplierLedger, PeriodBounds) {
    auto bounds = [](const QString& day, Value closing) {
        const auto p = Get消費税期間(kPurchase, u"甲"_s, day, closing);
        return p ? p->開始.toText(true) + u" - "_s + p->終了.toText(true) : QString();
    };
    struct Case { const char16_t* day; Value closing; const char16_t* expected; };
    const Case cases[] = {
        {u"2026/03/10", 25, u"2026/02/26 00:00:00 - 2026/03/25 23:59:50"},
        {u"2026/03/25", 25, u"2026/02/26 00:00:00 - 2026/03/25 23:59:50"},
        {u"2026/03/26", 25, u"2026/03/26 00:00:00 - 2026/04/25 23:59:50"},
        {u"2026/04/10", 31, u"2026/04/01 00:00:00 - 2026/04/30 23:59:50"},
        {u"2026/04/10", 30, u"2026/03/31 00:00:00 - 2026/04/30 23:59:50"},
        {u"2026/03/31", 30, u"2026/03/31 00:00:00 - 2026/04/30 23:59:50"},
        {u"2026/04/10", Value(), u"2026/04/01 00:00:00 - 2026/04/30 23:59:50"},
        {u"2026/04/10", u""_s, u"2026/04/01 00:00:00 - 2026/04/30 23:59:50"},
        {u"2026/04/10", 0, u"2026/04/01 00:00:00 - 2026/04/30 23:59:50"},
        {u"2026/02/10", 31, u"2026/02/01 00:00:00 - 2026/02/28 23:59:50"},
        {u"2028/02/10", 30, u"2028/01/31 00:00:00 - 2028/02/29 23:59:50"},
        {u"2026/03/10 14:00:00", 31, u"2026/03/01 00:00:00 - 2026/03/31 23:59:50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bounds(QString::fromUtf16(c.day), c.closing), QString::fromUtf16(c.expected)) << QString::fromUtf16(c.day);
    EXPECT_FALSE(Get消費税期間(kPurchase, u"甲"_s, Value(), 25));
    // An earlier period row of the supplier decides the start; that day's own row does not;
    // a customer's period row does not count.
    put(u"甲"_s, {u"2026/02/25 23:59:50", {}, 15, 1, Money::fromInt(1), {}, u"外税"_s});
    exec(u"insert into 顧客元帳 (請求先名, 日付, 伝票区分, 行番号) values ('甲', '2026-03-05 23:59:50', 15, 1)"_s);
    EXPECT_EQ(bounds(u"2026/03/10"_s, 31), u"2026/02/26 00:00:00 - 2026/03/31 23:59:50"_s);
    EXPECT_EQ(bounds(u"2026/02/25"_s, 25), u"2026/01/26 00:00:00 - 2026/02/25 23:59:50"_s);
}

TEST_F(SupplierLedger, PeriodTaxRow) {
    // A = 10,000 at 5 %: 500; the lines outside the sum add nothing.
    line(u"2026/03/10 10:00:00", 10000, u"外税"_s);
    line(u"2026/03/10 10:00:00", 7777, u"外税"_s, u"伝票"_s);          // taxed per slip
    line(u"2026/03/10 10:00:00", 7777, u"外税"_s, u"請求書"_s, true);  // exempt product
    line(u"2026/03/10 10:00:00", 7777, u"非課税"_s);
    line(u"2026/03/25 23:59:51", 7777, u"外税"_s);                     // after the period's end
    line(u"2026/02/25 10:00:00", 7777, u"外税"_s);                     // the period before
    line(u"2026/03/10 10:00:00", 7777, u"外税"_s, u"請求書"_s, false, u"乙"_s);
    put(u"甲"_s, {u"2026/03/12 10:00:00", 8, 5, 1, Money::fromInt(7777), {}, u"外税"_s});
    tax(u"2026/03/10 10:00:00", 25);
    EXPECT_EQ(periodRows(), QStringList{u"2026/03/25 23:59:50|外税|500|-|　消費税|請求書"_s});

    // Included tax alone: I = 10,500 gives 500; the label setting names the row, the added tax goes Null.
    exec(u"delete from 仕入元帳 where 伝票区分 = 3"_s);
    line(u"2026/03/01 00:00:00", 10500, u"内税"_s);
    tax(u"2026/03/10", 25);
    EXPECT_EQ(periodRows(), QStringList{u"2026/03/25 23:59:50|内税|-|500|(消費税相当額)|請求書"_s});

    // Both: "混在", still the label; with "しない" the plain caption.
    line(u"2026/02/26 00:00:00", 10000, u"外税"_s);
    tax(u"2026/03/10", 25);
    EXPECT_EQ(periodRows(), QStringList{u"2026/03/25 23:59:50|混在|500|500|(消費税相当額)|請求書"_s});
    自社情報Settings.仕入内税消費税表示 = u"しない"_s;
    tax(u"2026/03/10", 25);
    EXPECT_EQ(periodRows(), QStringList{u"2026/03/25 23:59:50|混在|500|500|　消費税|請求書"_s});

    // Back to tax added only: the included column becomes Null.
    exec(u"delete from 仕入元帳 where 伝票区分 = 3 and 税区分 = '内税'"_s);
    tax(u"2026/03/10", 25);
    EXPECT_EQ(periodRows(), QStringList{u"2026/03/25 23:59:50|外税|500|-|　消費税|請求書"_s});

    // The last per-invoice line gone: the period's row is deleted; another period's row stays.
    put(u"甲"_s, {u"2026/04/25 23:59:50", {}, 15, 1, Money::fromInt(9), {}, u"外税"_s});
    exec(u"delete from 仕入元帳 where 伝票区分 = 3"_s);
    tax(u"2026/03/10", 25);
    EXPECT_EQ(periodRows(), QStringList{u"2026/04/25 23:59:50|外税|9|-|-|-"_s});

    // An empty supplier or date does nothing.
    line(u"2026/03/10 10:00:00", 10000, u"外税"_s);
    Calc消費税(kPurchase, QString(), u"2026/03/10"_s, u"切り捨て"_s, 25);
    Calc消費税(kPurchase, u"甲"_s, Value(), u"切り捨て"_s, 25);
    EXPECT_EQ(periodRows().size(), 1);
}

// Closing day 31 and no earlier row: April's lines from 04/01 on, none of
// March 31 (the previous period), whatever the rounding.
TEST_F(SupplierLedger, PeriodTaxOfAMonthWithoutAnEarlierRow) {
    line(u"2026/03/31 12:00:00", 5000, u"外税"_s);
    line(u"2026/04/01 00:00:00", 1010, u"外税"_s);
    line(u"2026/04/30 23:59:50", 1000, u"外税"_s);
    struct Case { const char16_t* rounding; const char16_t* row; };
    const Case cases[] = {
        {u"切り捨て", u"2026/04/30 23:59:50|外税|100|-|　消費税|請求書"},  // 2010 x 0.05 = 100.5
        {u"四捨五入", u"2026/04/30 23:59:50|外税|101|-|　消費税|請求書"},
        {u"切り上げ", u"2026/04/30 23:59:50|外税|101|-|　消費税|請求書"},
    };
    for (const Case& c : cases) {
        tax(u"2026/04/15", 31, QString::fromUtf16(c.rounding));
        EXPECT_EQ(periodRows(), QStringList{QString::fromUtf16(c.row)}) << QString::fromUtf16(c.rounding);
    }
    // The rate of the slip's date applies to the whole period.
    自社情報Settings.税率2 = 8, 自社情報Settings.税実施 = Date(2026, 4, 15);
    tax(u"2026/04/15", 31);
    EXPECT_EQ(periodRows(), QStringList{u"2026/04/30 23:59:50|外税|160|-|　消費税|請求書"_s});
    tax(u"2026/04/14", 31);
    EXPECT_EQ(periodRows(), QStringList{u"2026/04/30 23:59:50|外税|100|-|　消費税|請求書"_s});
}

}  // namespace

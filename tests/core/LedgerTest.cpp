/*
 * Tests the ledger balance lookups against rows written straight into the sales and purchase
 * ledger tables. A balance is the one on the last row strictly before a point in time, with ties
 * at one time broken by slip, then kind, then line. The helper row builds its insert from the
 * table and party column that a PartySide names, so one helper serves both sides. The cases also
 * pin down how a Null balance, an unusable point and a failed query are treated, and what
 * ClearWatchCenterInfo resets and keeps.
 */
#include "CoreFixture.h"

using namespace Qt::StringLiterals;

namespace {

class Ledger : public CoreTest {
protected:
    // Takes the table and party column from side, so the same insert reaches either ledger. when
    // is parsed with Date::parse before binding, and the other values are bound in column order:
    // date, slip, kind, line, balance.
    static void row(const PartySide& side, const QString& name, const QString& when, int slip, int kind, int line,
                    Value balance) {
        exec(u"insert into %1 (%2, 日付, 伝票番号, 伝票区分, 行番号, 残高) values (?, ?, ?, ?, ?, ?)"_s.arg(
                 QString::fromUtf16(side.ledger), QString::fromUtf16(side.ledgerParty)),
             {name, Value(Date::parse(when)), slip, kind, line, balance});
    }
    static void customerRow(const QString& name, const QString& when, int slip, int kind, int line, Value balance) {
        row(kSales, name, when, slip, kind, line, balance);
    }
    static Money yen(std::int64_t v) { return Money::fromInt(v); }
};

TEST_F(Ledger, BalanceOfTheLastRowStrictlyBeforeThePoint) {
    customerRow(u"甲"_s, u"2027/03/10 10:00:00"_s, 1, 1, 1, 5000);
    customerRow(u"甲"_s, u"2027/03/10 12:00:00"_s, 2, 1, 1, 8000);
    customerRow(u"乙"_s, u"2027/03/10 11:00:00"_s, 3, 1, 1, 999);
    row(kPurchase, u"甲"_s, u"2027/03/10 11:00:00"_s, 3, 3, 1, 777);
    struct Case { Value point; std::int64_t expected; };
    // A point equal to a row's time leaves that row out: at 12:00:00 the 8000 row is not counted
    // yet and 5000 comes back, while one second later it is counted. At exactly 10:00:00 no row
    // comes before, so the result is 0. The 乙 row and the purchase row at 11:00 never reach 甲's
    // sales balance. A point given as a Date, or as short text without seconds, is read the same
    // way.
    const Case cases[] = {
        {u"2027/03/10 12:00:00", 5000}, {u"2027/03/10 12:00:01", 8000}, {u"2027/03/10 10:00:00", 0},
        {u"2027/03/11", 8000}, {Date(2027, 3, 10, 11, 0, 0), 5000}, {u"2027/3/10 12:00", 5000},
    };
    for (const Case& c : cases) EXPECT_EQ(Get顧客元帳残高(u"甲"_s, c.point), yen(c.expected)) << debugString(c.point);
    // A party with no rows reads as an empty Money, not an error.
    EXPECT_EQ(Get顧客元帳残高(u"丙"_s, u"2028/01/01"), Money());
    EXPECT_EQ(Get仕入元帳残高(u"甲"_s, u"2027/03/10 12:00:00"), yen(777));
}

TEST_F(Ledger, EqualTimesAreOrderedBySlipThenKindThenLine) {
    const QString t = u"2027/03/10 12:00:00"_s;
    customerRow(u"甲"_s, t, 10, 1, 2, 102);
    customerRow(u"甲"_s, t, 11, 1, 1, 111);   // higher slip
    customerRow(u"甲"_s, t, 10, 5, 1, 105);
    customerRow(u"甲"_s, t, 9, 21, 9, 921);
    // All four rows share one time, so the slip number decides first: slip 11 beats slips 10 and
    // 9, whatever their kind or line.
    EXPECT_EQ(Get顧客元帳残高(u"甲"_s, u"2027/03/10 12:00:01"), yen(111));
    exec(u"delete from 顧客元帳 where 伝票番号 = 11"_s);
    EXPECT_EQ(Get顧客元帳残高(u"甲"_s, u"2027/03/10 12:00:01"), yen(105));  // kind 5 after kind 1
    exec(u"delete from 顧客元帳 where 伝票区分 = 5"_s);
    customerRow(u"甲"_s, t, 10, 1, 1, 101);
    EXPECT_EQ(Get顧客元帳残高(u"甲"_s, u"2027/03/10 12:00:01"), yen(102));  // line 2 after line 1

    // The supplier ledger keeps the slip number in its order too.
    row(kPurchase, u"乙"_s, t, 7, 3, 1, 70);
    row(kPurchase, u"乙"_s, t, 8, 3, 1, 80);
    row(kPurchase, u"乙"_s, t, 8, 9, 1, 89);
    // Slip 8 beats slip 7, and within slip 8 kind 9 beats kind 3, which gives 89.
    EXPECT_EQ(Get仕入元帳残高(u"乙"_s, u"2027/03/11"), yen(89));
}

TEST_F(Ledger, NullBalanceNoRowAndNoPoint) {
    // Both sides alike: a Null balance reads 0, and with no point a walk
    // cannot start, so the save must not walk from 0.
    for (const PartySide* side : {&kSales, &kPurchase}) {
        SCOPED_TRACE(QString::fromUtf16(side->ledger).toStdString());
        row(*side, u"甲"_s, u"2027/03/01 00:00:00"_s, 1, 1, 1, 300);
        row(*side, u"甲"_s, u"2027/03/02 00:00:00"_s, 2, 1, 1, Value());
        // The Null-balance row is the last one before the later point, so the result is an empty
        // Money; it does not fall back to the 300 row.
        EXPECT_EQ(LedgerBalanceBefore(*side, u"甲"_s, u"2027/03/05"), Money());
        EXPECT_EQ(LedgerBalanceBefore(*side, u"甲"_s, u"2027/03/02"), yen(300));
        // A Null, empty or impossible date raises DbError instead of yielding a balance.
        for (const Value& none : {Value(), Value(u""), Value(u"2027/02/30")})
            EXPECT_THROW(LedgerBalanceBefore(*side, u"甲"_s, none), DbError) << debugString(none);
    }
    EXPECT_THROW(Get仕入元帳残高(u"甲"_s, Value()), DbError);
}

TEST_F(Ledger, NamesAreBoundAndCompareWithoutCase) {
    customerRow(u"O'Neil & Co"_s, u"2027/03/01 00:00:00"_s, 1, 1, 1, 1234);
    customerRow(u"50%_off"_s, u"2027/03/01 00:00:00"_s, 1, 1, 1, 50);
    // The lookup ignores case and takes the quote and ampersand literally.
    EXPECT_EQ(Get顧客元帳残高(u"o'neil & co"_s, u"2027/04/01"), yen(1234));
    // Percent and underscore are not wildcards: 50% is not a prefix match for 50%_off, and _ does
    // not stand for x.
    EXPECT_EQ(Get顧客元帳残高(u"50%"_s, u"2027/04/01"), Money());
    EXPECT_EQ(Get顧客元帳残高(u"50_x_off"_s, u"2027/04/01"), Money());
}

TEST_F(Ledger, DatabaseErrorIsRaisedNotReadAsZero) {
    exec(u"drop table 顧客元帳"_s);
    // With the table dropped the query fails, and the failure surfaces as DbError rather than a
    // zero balance.
    EXPECT_THROW(Get顧客元帳残高(u"甲"_s, u"2027/03/05"), DbError);
}

TEST_F(Ledger, ClearKeepsTheKindAndTheRestoreFlags) {
    WatchCenterInfoRec& w = WatchCenterInfo;
    w.登録完了 = true;
    w.登録中 = true;
    w.処理区分 = u"入金伝票"_s;
    w.予定ステップ数 = 3;
    w.完了ステップ数 = 2;
    w.伝票番号 = u"123"_s;
    w.日付 = u"2027/03/10"_s;
    w.顧客名 = u"甲"_s;
    w.税区分 = u"外税"_s;
    w.税端数 = u"切り捨て"_s;
    w.税処理 = u"伝票"_s;
    w.税抜計 = Money::fromInt(1000);
    w.税計 = Money::fromInt(100);
    w.合計 = Money::fromInt(1100);
    w.売上伝票再表示 = true;
    w.入金伝票再表示 = true;
    // The progress flags, step counts, slip number (set to the text 0), text fields and amounts
    // are reset, while 処理区分 and both redisplay flags keep their values.
    ClearWatchCenterInfo();
    EXPECT_FALSE(w.登録完了);
    EXPECT_FALSE(w.登録中);
    EXPECT_EQ(w.処理区分, u"入金伝票"_s);
    EXPECT_EQ(w.予定ステップ数, 0);
    EXPECT_EQ(w.完了ステップ数, 0);
    EXPECT_EQ(w.伝票番号, u"0"_s);
    EXPECT_FALSE(w.日付 || w.顧客名 || w.税区分 || w.税端数 || w.税処理);
    EXPECT_EQ(w.税抜計, Money());
    EXPECT_EQ(w.税計, Money());
    EXPECT_EQ(w.合計, Money());
    EXPECT_TRUE(w.売上伝票再表示);
    EXPECT_TRUE(w.入金伝票再表示);
}

}  // namespace

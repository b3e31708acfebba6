// The running-balance walk: every kind, the worked example of a slip saved
// and saved again with a later receipt, case variants, masters.
#include "SlipCoreFixture.h"

using namespace Qt::StringLiterals;

namespace {

using Walk = SalesTest;

TEST_F(Walk, EveryKindMovesTheBalanceByItsRule) {
    const QString n = u"甲's 100%_\\"_s;
    const QString t = u"2024/03/10 10:00:00"_s;
    row(n, u"2024/03/01 00:00:01"_s, 0, 0, 0, Money::fromInt(1000));                          // opening +1000
    row(n, t, 5, 1, 0, Money::fromDouble(100.5));                                              // 1100.5 -> 1100 (even)
    row(n, t, 5, 1, 1, Money::fromInt(50), {}, {}, true);                                       // memo: no change
    row(n, t, 5, 1, 2, {});                                                                    // empty amount: no change
    row(n, t, 5, 5, 1, Money::fromInt(80), {}, u"外税"_s);                                     // +80
    row(n, t, 5, 7, 1, {}, Money::fromInt(200));                                               // -200
    row(n, t, 6, 5, 1, Money::fromInt(80), {}, u"非課税"_s);                                   // no change
    row(n, t, 6, 6, 1, Money::fromInt(80), {}, u"内税"_s);                                     // no change
    row(n, t, 6, 7, 1, {}, {});                                                                // empty payment: no change
    row(n, t, 7, 42, 1, Money::fromInt(1), {}, {}, false, 5000);                               // unknown kind: 5000 stays, B = 5000
    row(n, u"2024/03/20 23:59:50"_s, {}, 15, 1, Money::fromInt(30), {}, u"混在"_s);          // +30
    row(n, u"2024/03/20 23:59:50"_s, {}, 16, 1, Money::fromInt(30), {}, u"内税"_s);          // no change
    row(n, u"2024/03/20 23:59:59"_s, 9999999, 21, 0, {}, Money::fromInt(1000));              // -1000
    row(n, u"2024/03/20 23:59:59"_s, 9999999, 23, 1, {}, Money::fromInt(30));                // -30
    row(n, u"2024/03/21 00:00:01"_s, 0, 0, 0, {});                                            // empty opening amount: B
    row(u"乙"_s, t, 8, 1, 0, Money::fromInt(777));                                            // another bill-to: untouched
    Calc残高(n, u"2024/03/01"_s);
    const std::vector<std::int64_t> expected{1000, 1100, 1100, 1100, 1180, 980, 980, 980, 980, 5000, 5030, 5030, 4030, 4000, 4000};
    EXPECT_EQ(balances(n), expected);
    EXPECT_EQ(balances(u"乙"_s), std::vector<std::int64_t>{-999999});
    // A missing master gets a row holding the name and the balance.
    EXPECT_EQ(master残高(n).toInt(), 4000);
    EXPECT_EQ(count(u"select count(*) from 顧客マスタ"_s), 1);
}

// One day: a slip, the period tax at 23:59:50, a slip saved at 23:59:55,
// the receipt at 23:59:59; each row's balance shows where it was walked.
TEST_F(Walk, RowsOfOneDayFollowTheirTimes) {
    row(u"甲"_s, u"2024/03/20 23:59:59"_s, 9999999, 21, 0, {}, Money::fromInt(1));
    row(u"甲"_s, u"2024/03/20 23:59:55"_s, 8, 1, 0, Money::fromInt(10));
    row(u"甲"_s, u"2024/03/20 23:59:50"_s, {}, 15, 1, Money::fromInt(100), {}, u"外税"_s);
    row(u"甲"_s, u"2024/03/20 09:00:00"_s, 7, 5, 1, Money::fromInt(1000), {}, u"外税"_s);
    row(u"甲"_s, u"2024/03/20 09:00:00"_s, 7, 1, 1, Money::fromInt(10000));
    Calc残高(u"甲"_s, u"2024/03/20"_s);
    Recordset r = DataEnv.DataDB.openRecordset(u"select 伝票区分, 残高 from 顧客元帳 order by rowid"_s);
    QStringList got;
    for (; !r.eof(); r.moveNext()) got << r.value(0).toString() + u':' + r.value(1).toString();
    EXPECT_EQ(got, (QStringList{u"21:11109"_s, u"1:11110"_s, u"15:11100"_s, u"5:11000"_s, u"1:10000"_s}));
}

TEST_F(Walk, CaseVariantsAreOneBillToAndUnchangedRowsAreNotWritten) {
    exec(u"insert into 顧客マスタ (名称, 残高) values ('abc', 1)"_s);
    row(u"ABC"_s, u"2024/01/05 09:00:00"_s, 1, 1, 0, Money::fromInt(100));
    row(u"abc"_s, u"2024/01/06 09:00:00"_s, 2, 1, 0, Money::fromInt(200));
    row(u"Abc"_s, u"2024/01/07 09:00:00"_s, 3, 1, 0, Money::fromInt(300));
    Calc残高(u"aBc"_s, u"2024/01/01"_s);
    EXPECT_EQ(balances(u"abc"_s), (std::vector<std::int64_t>{100, 300, 600}));
    EXPECT_EQ(master残高(u"ABC"_s).toInt(), 600);
    EXPECT_EQ(count(u"select count(*) from 顧客マスタ"_s), 1);

    // A second walk finds every row right and writes none of them.
    const auto before = DataEnv.DataDB.statementStats().run;
    const Money end = WalkLedgerBalances(kSales, u"abc"_s, u"2024/01/01"_s, Money(), MasterPolicy::None);
    EXPECT_EQ(end, Money::fromInt(600));
    EXPECT_LE(DataEnv.DataDB.statementStats().run - before, 2);
}

TEST_F(Walk, StartAndMasterPolicies) {
    row(u"甲"_s, u"2024/01/05 09:00:00"_s, 1, 1, 0, Money::fromInt(100), {}, {}, false, 100);
    row(u"甲"_s, u"2024/01/05 12:00:00"_s, 2, 1, 0, Money::fromInt(50));
    // A start with a time walks from there, carrying the balance before it.
    Calc残高(u"甲"_s, u"2024/01/05 10:00:00"_s);
    EXPECT_EQ(balances(u"甲"_s), (std::vector<std::int64_t>{100, 150}));
    // With no row at or after the start the master still receives B.
    exec(u"update 顧客マスタ set 残高 = 9 where 名称 = '甲'"_s);
    Calc残高(u"甲"_s, u"2024/02/01"_s);
    EXPECT_EQ(master残高(u"甲"_s).toInt(), 150);
    // Write only: no master row is made; none: the master is left.
    EXPECT_EQ(WalkLedgerBalances(kSales, u"丙"_s, u"2024/01/01"_s, Money::fromInt(7), MasterPolicy::WriteOnly),
              Money::fromInt(7));
    EXPECT_TRUE(master残高(u"丙"_s).isNull());
    WalkLedgerBalances(kSales, u"甲"_s, u"2024/01/01"_s, Money(), MasterPolicy::None);
    EXPECT_EQ(master残高(u"甲"_s).toInt(), 150);
    // An empty name or start walks nothing.
    Calc残高(QString(), u"2024/01/01"_s);
    Calc残高(u"甲"_s, Value());
    EXPECT_EQ(balances(u"甲"_s), (std::vector<std::int64_t>{100, 150}));
}

// Opening 10,000; lines 1,000 and 2,000, a memo, tax 300 and a payment of
// 1,000; a later receipt of 5,000. Saved again with 2,500 (tax 350).
TEST_F(Walk, SlipSavedAndSavedAgainWithALaterReceipt) {
    自社情報Settings.商品登録 = false;
    row(u"甲"_s, u"2024/03/01 00:00:01"_s, 0, 0, 0, Money::fromInt(10000));
    row(u"甲"_s, u"2024/03/20 23:59:59"_s, 9999999, 21, 0, {}, Money::fromInt(5000));
    Calc残高(u"甲"_s, u"2024/03/01"_s);
    売上伝票 s = slip(u"10"_s, QDate(2024, 3, 10), u"甲"_s);
    s.時刻 = u"10:15:30"_s;
    s.明細 = {line(u"商品A"_s, 1, Money::fromInt(1000)), line(u"商品B"_s, 2, Money::fromInt(1000)), memo(u"メモ"_s)};
    s.税計 = Money::fromInt(300), s.入金 = Money::fromInt(1000);
    save(s);
    EXPECT_EQ(balances(u"甲"_s), (std::vector<std::int64_t>{10000, 11000, 13000, 13000, 13300, 12300, 7300}));
    EXPECT_EQ(master残高(u"甲"_s).toInt(), 7300);

    s.読込済 = true;
    s.明細[1] = line(u"商品B"_s, 1, Money::fromInt(2500));
    s.税計 = Money::fromInt(350);
    save(s);
    EXPECT_EQ(balances(u"甲"_s), (std::vector<std::int64_t>{10000, 11000, 13500, 13500, 13850, 12850, 7850}));
    EXPECT_EQ(master残高(u"甲"_s).toInt(), 7850);
    EXPECT_EQ(count(u"select count(*) from 顧客元帳 where 日付 = '2024-03-10 10:15:30'"_s), 5);
}

}  // namespace

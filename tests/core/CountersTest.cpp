/*
 * Checks the slip and receipt number counters kept in the first row of 自社情報. Asking with "Get"
 * gives the stored number plus one, or 1 when it is Null, and writes nothing. "Set" stores a
 * number only when it is whole, positive, no larger than 2147483647 and above the stored one. Any
 * other kind or mode, or a table with no row, gives no value and writes nothing.
 */
#include "CoreFixture.h"

#include "app/core/counters.h"

using namespace Qt::StringLiterals;

namespace {

class Counters : public CoreTest {
protected:
    // Every counter lives in a company row, so one is added when the data file has none; without
    // it every call gives nullopt, as the end of UnknownKindModeOrNoRowGiveNothingAndWriteNothing
    // shows.
    void SetUp() override {
        CoreTest::SetUp();
        if (scalar(u"select count(*) from 自社情報"_s).toInt() == 0)
            exec(u"insert into 自社情報 (自社名) values ('自社')"_s);
    }
    // Reads the first row by _rowid_, the row the counters use, so a later row a test adds is
    // never read here.
    static Value stored(const QString& column) {
        return scalar(u"select %1 from 自社情報 order by _rowid_ limit 1"_s.arg(column));
    }
    using R = std::optional<std::int64_t>;
};

TEST_F(Counters, EmptyCounterStartsAtOneOrAtTheStoredNumber) {
    EXPECT_EQ(Get伝票番号(u"売伝番号"_s, u"Get"_s, u""), R(1));
    // Set gives no value back even when it stores, so a caller cannot tell from the result whether
    // the number was taken.
    EXPECT_EQ(Get伝票番号(u"売伝番号"_s, u"Set"_s, 57), std::nullopt);
    EXPECT_EQ(stored(u"売上伝票番号MAX"_s), Value(57));
    EXPECT_EQ(Get伝票番号(u"売伝番号"_s, u"Get"_s, u""), R(58));
}

TEST_F(Counters, EmptyCounterRefusesNumbersThatAreNotWholeAndPositive) {
    for (const Value& bad : {Value(u""_s), Value(), Value(0), Value(-3), Value(u"12.5"_s), Value(u"abc"_s),
                             Value(12.5), Value(u"4294967296"_s)}) {
        Get伝票番号(u"仕伝番号"_s, u"Set"_s, bad);
        EXPECT_TRUE(stored(u"仕入伝票番号MAX"_s).isNull()) << debugString(bad);
    }
}

TEST_F(Counters, SetCounterOnlyRises) {
    exec(u"update 自社情報 set 見積書番号MAX = 120"_s);
    EXPECT_EQ(Get伝票番号(u"見積書番号"_s, u"Get"_s, u""), R(121));
    EXPECT_EQ(Get伝票番号(u"見積書番号"_s, u"Get"_s, u""), R(121));  // asking reserves nothing
    EXPECT_EQ(stored(u"見積書番号MAX"_s), Value(120));
    Get伝票番号(u"見積書番号"_s, u"Set"_s, u"121");
    EXPECT_EQ(stored(u"見積書番号MAX"_s), Value(121));
    // 90 is lower, "", 121.5 and 121.0001 are not whole, and 3000000000 is above 2147483647: none
    // of them moves the counter off 121.
    for (const Value& v : {Value(90), Value(u""_s), Value(u"121.5"_s), Value(u"3000000000"_s), Value(121.0001)}) {
        Get伝票番号(u"見積書番号"_s, u"Set"_s, v);
        EXPECT_EQ(stored(u"見積書番号MAX"_s), Value(121)) << debugString(v);
    }
    Get伝票番号(u"見積書番号"_s, u"Set"_s, 2147483647);
    EXPECT_EQ(stored(u"見積書番号MAX"_s), Value(2147483647));
}

TEST_F(Counters, ReceiptCounter) {
    EXPECT_EQ(Get領収書番号(u"Get"_s, u""), R(1));
    Get領収書番号(u"Set"_s, 5);
    EXPECT_EQ(stored(u"領収書番号MAX"_s), Value(5));
    EXPECT_EQ(Get領収書番号(u"Get"_s, u""), R(6));
}

TEST_F(Counters, UnknownKindModeOrNoRowGiveNothingAndWriteNothing) {
    EXPECT_EQ(Get伝票番号(u"入金番号"_s, u"Get"_s, u""), std::nullopt);
    // Mode words match case-sensitively: "get" is not "Get".
    EXPECT_EQ(Get伝票番号(u"売伝番号"_s, u"get"_s, u""), std::nullopt);
    EXPECT_EQ(Get伝票番号(u"売伝番号"_s, u"Put"_s, 5), std::nullopt);
    EXPECT_EQ(Get領収書番号(u"Reset"_s, 5), std::nullopt);
    EXPECT_TRUE(stored(u"売上伝票番号MAX"_s).isNull());
    EXPECT_TRUE(stored(u"領収書番号Max"_s).isNull());
    // With no company row at all, both modes give nothing and no row is created.
    exec(u"delete from 自社情報"_s);
    EXPECT_EQ(Get伝票番号(u"売伝番号"_s, u"Get"_s, u""), std::nullopt);
    EXPECT_EQ(Get伝票番号(u"売伝番号"_s, u"Set"_s, 5), std::nullopt);
    EXPECT_EQ(Get領収書番号(u"Get"_s, u""), std::nullopt);
    EXPECT_EQ(scalar(u"select count(*) from 自社情報"_s).toInt(), 0);
}

TEST_F(Counters, OnlyTheFirstRowCounts) {
    exec(u"update 自社情報 set 売上伝票番号MAX = 10"_s);
    // The second row's 500 is ignored: the next number comes from the first row's 10, and Set
    // writes only that row.
    exec(u"insert into 自社情報 (売上伝票番号MAX) values (500)"_s);
    EXPECT_EQ(Get伝票番号(u"売伝番号"_s, u"Get"_s, u""), R(11));
    Get伝票番号(u"売伝番号"_s, u"Set"_s, 11);
    EXPECT_EQ(scalar(u"select 売上伝票番号MAX from 自社情報 order by _rowid_ desc limit 1"_s), Value(500));
}

TEST_F(Counters, WriteFailureIsRaised) {
    exec(u"update 自社情報 set 仕入伝票番号MAX = 3"_s);
    // query_only makes SQLite refuse writes: the read behind Get still succeeds, while Set raises
    // DbError and the stored 3 stays.
    exec(u"pragma query_only = 1"_s);
    EXPECT_EQ(Get伝票番号(u"仕伝番号"_s, u"Get"_s, u""), R(4));
    EXPECT_THROW(Get伝票番号(u"仕伝番号"_s, u"Set"_s, 4), DbError);
    exec(u"pragma query_only = 0"_s);
    EXPECT_EQ(stored(u"仕入伝票番号MAX"_s), Value(3));
}

}  // namespace

/*
 * Checks the stock-list core functions against the fixture's two databases. Products go into 商品マスタ
 * in the data file, Read在庫一覧 fills the w在庫一覧 work table, and the checks read either file back
 * through listed, scalar and wscalar. The save tests rely on a set order of calls. Read在庫一覧
 * returns a snapshot, edits are made to the work table and outside changes to the data file, and
 * only then is the snapshot passed to Entry在庫リスト. Filtering, query text, ordering, totals,
 * rounding, saving, rollback and deletion are each covered by one test.
 */
#include "StockFixture.h"

#include "app/lists/StockList.h"

using namespace Qt::StringLiterals;

namespace {

using StockCore = StockTest;

// The seven products cover each filter edge: stock 3 under a target of 5, stock equal to its
// target, no target, Null stock, zero stock and target, a product not kept in stock with a class,
// and a Null kept flag.
TEST_F(StockCore, FiltersJoinTheirConditionsAndListOnlyMatchingProducts) {
    product(u"below"_s, 3, 5);
    product(u"at"_s, 5, 5);
    product(u"noTarget"_s, 3, Value());
    product(u"noStock"_s, Value(), 5);
    product(u"zero"_s, 0, 0, Value(), true);
    product(u"unkept"_s, 2, Value(), Value(), false, u"O'Kind"_s);
    product(u"nullKept"_s, 2, Value(), Value(), Value());

    struct Case {
        在庫一覧Filter filter;
        QStringList expected;
    };
    // Per the cases, 在庫管理表示 drops the false and Null kept flags. 適正在庫 keeps only stock strictly
    // under target, so 5 of 5 is out. 在庫あり drops Null and zero stock. The class matches
    // case-insensitively as plain text, and two conditions combine with AND, so the unkept O'Kind
    // disappears when 在庫管理表示 is also set.
    const std::vector<Case> cases = {
        {{}, {u"below"_s, u"at"_s, u"noTarget"_s, u"noStock"_s, u"zero"_s, u"unkept"_s, u"nullKept"_s}},
        {{.在庫管理表示 = true}, {u"below"_s, u"at"_s, u"noTarget"_s, u"noStock"_s, u"zero"_s}},
        {{.適正在庫 = true}, {u"below"_s}},
        {{.在庫あり = true}, {u"below"_s, u"at"_s, u"noTarget"_s, u"unkept"_s, u"nullKept"_s}},
        {{.商品区分 = u"o'KIND"_s}, {u"unkept"_s}},  // as itself, case ignored
        {{.商品区分 = u"x' or '1'='1"_s}, {}},
        {{.在庫管理表示 = true, .商品区分 = u"O'Kind"_s}, {}},
    };
    // Both lists are sorted because this test checks membership only; listing order is checked in
    // the next test.
    for (const Case& c : cases) {
        Read在庫一覧(c.filter);
        QStringList got = listed(), want = c.expected;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.filter.商品区分;
    }

    // A zero quantity and target are listed empty.
    Read在庫一覧({});
    // The check is isNull rather than 0 because the zero is not written to the work table as a
    // number.
    EXPECT_TRUE(wscalar(u"select 在庫数 from w在庫一覧 where 名称 = 'zero'"_s).isNull());
    EXPECT_TRUE(wscalar(u"select 適正在庫数 from w在庫一覧 where 名称 = 'zero'"_s).isNull());
}

// Without a filter there is no where clause. With only a class, the where opens on the class
// condition and binds exactly one parameter. The p.clear() call is there so the size counts only
// the second query's bindings.
TEST_F(StockCore, QueryOpensWithWhereAndSortsByTheChosenOrder) {
    Params p;
    EXPECT_FALSE(在庫一覧Query({}, p).contains(u" where "_s));
    p.clear();
    const QString classOnly = 在庫一覧Query({.商品区分 = u"部品"_s}, p);
    EXPECT_TRUE(classOnly.contains(u"from 商品マスタ where 商品区分 = ?"_s)) << classOnly;
    EXPECT_EQ(p.size(), 1u);

    // b, a and c have stock 1, 3 and 2 and amounts 300, 100 and 200. a and b share the kana あ, so
    // the default and kana orders still put a before b.
    product(u"b"_s, 1, Value(), 300, true, {}, u"あ"_s);
    product(u"a"_s, 3, Value(), 100, true, {}, u"あ"_s);
    product(u"c"_s, 2, Value(), 200, true, {}, u"い"_s);
    const std::vector<std::pair<QString, QStringList>> orders = {
        {{}, {u"a"_s, u"b"_s, u"c"_s}},
        {u"品名ふりがな"_s, {u"a"_s, u"b"_s, u"c"_s}},
        {u"在庫数量が多い順"_s, {u"a"_s, u"c"_s, u"b"_s}},
        {u"在庫数量が少ない順"_s, {u"b"_s, u"c"_s, u"a"_s}},
        {u"在庫金額が多い順"_s, {u"b"_s, u"c"_s, u"a"_s}},
        {u"在庫金額が少ない順"_s, {u"a"_s, u"c"_s, u"b"_s}},
    };
    for (const auto& [order, expected] : orders) {
        Read在庫一覧({.表示順 = order});
        EXPECT_EQ(listed(), expected) << order;
    }
    // The total is 300 + 100 + 200 = 600 over the listed rows; class なし lists nothing, so it
    // becomes 0.
    EXPECT_DOUBLE_EQ(在庫金額合計(), 600);
    Read在庫一覧({.商品区分 = u"なし"_s});
    EXPECT_DOUBLE_EQ(在庫金額合計(), 0);
}

// Apple is read with stock 10 and then set to 7 in the data file. Only its price is edited in the
// work table, so the save must keep 7 and write 150. Plum's text '' target must arrive as Null,
// while Pear's untouched 0 must stay 0.
TEST_F(StockCore, SaveWritesOnlyTheCellsChangedSinceTheRead) {
    product(u"Apple"_s, 10, 4, 700);
    product(u"Pear"_s, 0, Value(), 0);
    product(u"Plum"_s, 6, 2, 420);
    const auto snap = Read在庫一覧({});
    // A slip moves Apple's stock after the read; the user changes its price.
    exec(u"update 商品マスタ set 在庫数 = 7 where 名称 = 'Apple'"_s);
    work(u"update w在庫一覧 set 単価 = 150 where 名称 = 'Apple'"_s);
    // Plum's target emptied as text by the grid; Pear untouched (its zero
    // shows blank and must not come back as Null).
    work(u"update w在庫一覧 set 適正在庫数 = '', 在庫管理 = 0 where 名称 = 'Plum'"_s);

    std::vector<qint64> steps;
    // The callback is expected three times, matching the three listed rows rather than the two
    // edited ones.
    EXPECT_TRUE(Entry在庫リスト(snap, [&](qint64 v) { steps.push_back(v); }));
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'Apple'"_s).toDouble(), 7);
    EXPECT_EQ(scalar(u"select 単価 from 商品マスタ where 名称 = 'Apple'"_s).toDouble(), 150);
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'Pear'"_s).toDouble(), 0);
    EXPECT_TRUE(scalar(u"select 適正在庫数 from 商品マスタ where 名称 = 'Plum'"_s).isNull());
    EXPECT_FALSE(scalar(u"select 在庫管理 from 商品マスタ where 名称 = 'Plum'"_s).toBool());
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'Plum'"_s).toDouble(), 6);

    // Class なし lists no rows, so the following save with an empty snapshot returns false.
    Read在庫一覧({.商品区分 = u"なし"_s});
    EXPECT_FALSE(Entry在庫リスト({}));  // an empty list: nothing to do
}

// A trigger aborts any update of B. The thrown DbError must leave A's master stock at 1, so A's
// write is undone together with B's.
TEST_F(StockCore, FailedSaveRollsBackEveryRow) {
    product(u"A"_s, 1);
    product(u"B"_s, 2);
    const auto snap = Read在庫一覧({});
    work(u"update w在庫一覧 set 在庫数 = 9"_s);
    exec(u"create trigger refuse before update on 商品マスタ when old.名称 = 'B' "
         u"begin select raise(abort, 'refused'); end"_s);
    EXPECT_THROW(Entry在庫リスト(snap), DbError);
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'A'"_s).toDouble(), 1);
    EXPECT_EQ(wscalar(u"select 在庫数 from w在庫一覧 where 名称 = 'A'"_s).toDouble(), 9);  // edits kept
}

// 3 × 1250.5 = 3751.5 gives 3751 truncated and 3752 rounded or rounded up. At −3751.5 the results
// are −3751, −3752 and −3752, so truncation goes toward zero and rounding up goes away from it. A
// whole 3750 is the same in every mode. 100000 × 100000000 is expected to give 0, and a Null or
// empty factor gives Null.
TEST_F(StockCore, GridAmountRoundsBySettingAndKeepsWhenAFactorIsEmpty) {
    struct Case { double qty, price; const char16_t* mode; double expected; };
    const Case cases[] = {
        {3, 1250.5, u"切り捨て", 3751}, {3, 1250.5, u"四捨五入", 3752}, {3, 1250.5, u"切り上げ", 3752},
        {-3, 1250.5, u"切り捨て", -3751}, {-3, 1250.5, u"四捨五入", -3752}, {-3, 1250.5, u"切り上げ", -3752},
        {3, 1250, u"切り捨て", 3750}, {3, 1250, u"四捨五入", 3750}, {3, 1250, u"切り上げ", 3750},
        {100000, 100000000, u"四捨五入", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Grid在庫金額(c.qty, c.price, QString::fromUtf16(c.mode)).toDouble(), c.expected)
            << c.qty << " " << QString::fromUtf16(c.mode);
    EXPECT_TRUE(Grid在庫金額(Value(), 1250.5, u"四捨五入"_s).isNull());
    EXPECT_TRUE(Grid在庫金額(3, u""_s, u"四捨五入"_s).isNull());
}

// Lower-case o'ring removes O'Ring, so the name match ignores case. The quote-laden name deletes
// only its own row, and Other stays in both the master and the work list.
TEST_F(StockCore, DeleteRemovesOnlyThatProductFromBothFiles) {
    product(u"O'Ring"_s, 1);
    product(u"x' or '1'='1"_s, 1);
    product(u"Other"_s, 1);
    Read在庫一覧({});
    Delete在庫商品(u"o'ring"_s);
    Delete在庫商品(u"x' or '1'='1"_s);
    EXPECT_EQ(scalar(u"select count(*) from 商品マスタ"_s).toInt(), 1);
    EXPECT_EQ(listed(), QStringList{u"Other"_s});
}

}  // namespace

/*
 * Tests the ProductMaster functions on 商品マスタ and its work list w商品マスタ. Read商品マスタ rebuilds the list
 * and returns a snapshot of it. Entry商品マスタ writes back only what differs from that snapshot.
 * LineDelete商品マスタ removes the marked rows. The remaining helpers check cell values, build code
 * lists and save a single product panel.
 */
#include "MastersFixture.h"

#include "app/base/SharedHelpers.h"
#include "app/masters/ProductMaster.h"

using namespace Qt::StringLiterals;

namespace {

class ProductCore : public MastersTest {
protected:
    static QStringList listed() { return column(DataEnv.WorkDB, u"select 名称 from w商品マスタ order by rowid"_s); }
};

TEST_F(ProductCore, ReadDropsNamelessProductsAndFiltersByKindAndLiteralSearch) {
    addProduct(u"Bolt"_s, u"部品"_s);
    addProduct(u"ボルト 50%_off"_s, u"部品"_s);
    addProduct(u"O'Ring"_s, u"部品"_s);
    addProduct(u"工具箱"_s, u"工具"_s);
    exec(u"insert into 商品マスタ (商品区分) values ('部品')"_s);

    std::vector<qint64> steps;
    // The progress callback is called once for each listed row, so four times here.
    const auto snap = Read商品マスタ({}, [&](qint64 p) { steps.push_back(p); });
    EXPECT_EQ(scalar(u"select count(*) from 商品マスタ"_s).toInt(), 4);  // the nameless one is gone
    EXPECT_EQ(listed(), (QStringList{u"Bolt"_s, u"O'Ring"_s, u"ボルト 50%_off"_s, u"工具箱"_s}));
    EXPECT_EQ(snap.rows.size(), 4u);
    EXPECT_EQ(商品一覧Count(), 4);
    EXPECT_EQ(steps.size(), 4u);
    // The rebuilt list starts with no row marked.
    EXPECT_EQ(wscalar(u"select count(*) from w商品マスタ where チェック <> 0"_s).toInt(), 0);

    struct Case { QString kind, word; QStringList expected; };
    const std::vector<Case> cases = {
        {u"部品"_s, {}, {u"Bolt"_s, u"O'Ring"_s, u"ボルト 50%_off"_s}},
        {{}, u"bOLT"_s, {u"Bolt"_s}},                 // letter case ignored
        {{}, u"%_"_s, {u"ボルト 50%_off"_s}},         // wildcards match literally
        {{}, u"o'r"_s, {u"O'Ring"_s}},
        {u"工具"_s, u"ボルト"_s, {}},
        {u"' or ''='"_s, {}, {}},
    };
    for (const Case& c : cases) {
        // The kind and the search word combine. A kind made of quotes lists nothing rather than
        // every row.
        Read商品マスタ({c.kind, c.word});
        EXPECT_EQ(listed(), c.expected) << c.kind << " / " << c.word;
    }
}

TEST_F(ProductCore, RegisterWritesOnlyWhatChangedSinceTheRead) {
    addProduct(u"A"_s, {}, 10);
    addProduct(u"B"_s, {}, 20);
    const auto snap = Read商品マスタ({});
    // A slip moves A's stock after the list was read.
    exec(u"update 商品マスタ set 在庫数 = 7 where 名称 = 'A'"_s);
    work(u"update w商品マスタ set 単位 = '個' where 名称 = 'A'"_s);
    // B renamed to C; a new row D; a nameless new row; B's name emptied text.
    work(u"update w商品マスタ set 名称 = 'C', 商品区分 = '' where 名称 = 'B'"_s);
    AddNewRec商品情報();
    work(u"update w商品マスタ set 名称 = 'D', 在庫数 = 3 where rowid = (select max(rowid) from w商品マスタ)"_s);
    AddNewRec商品情報();

    // Three rows are written: A's new 単位, C, which is added as a new row carrying B's stock, and
    // D. The nameless new row is not written.
    EXPECT_EQ(Entry商品マスタ(snap), 3);
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'A'"_s).toDouble(), 7);  // survived
    EXPECT_EQ(scalar(u"select 単位 from 商品マスタ where 名称 = 'A'"_s).toString(), u"個"_s);
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'B'"_s).toDouble(), 20);  // old name kept
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'C'"_s).toDouble(), 20);
    EXPECT_TRUE(scalar(u"select 商品区分 from 商品マスタ where 名称 = 'C'"_s).isNull());  // emptied text is Null
    EXPECT_TRUE(scalar(u"select 単価 from 商品マスタ where 名称 = 'D'"_s).isNull());
    EXPECT_EQ(scalar(u"select count(*) from 商品マスタ"_s).toInt(), 4);

    // Unchanged rows write nothing.
    const auto again = Read商品マスタ({});
    EXPECT_EQ(Entry商品マスタ(again), 0);
}

TEST_F(ProductCore, RegisterOnAReadOnlyFileChangesNothing) {
    addProduct(u"A"_s);
    const auto snap = Read商品マスタ({});
    work(u"update w商品マスタ set 単位 = '箱'"_s);
    // query_only makes the write throw DbError, and it is switched back off before the checks read
    // the data.
    exec(u"pragma query_only = 1"_s);
    EXPECT_THROW(Entry商品マスタ(snap), DbError);
    exec(u"pragma query_only = 0"_s);
    EXPECT_TRUE(scalar(u"select 単位 from 商品マスタ"_s).isNull());
    EXPECT_EQ(wscalar(u"select 単位 from w商品マスタ"_s).toString(), u"箱"_s);  // the edit stays
}

TEST_F(ProductCore, DeleteOfMarkedRowsAndTheCountText) {
    for (const char16_t* n : {u"A", u"B", u"C"}) addProduct(QString::fromUtf16(n), u"部品"_s);
    addProduct(u"X"_s, u"工具"_s);
    Read商品マスタ({u"部品"_s});
    // Nothing is marked yet, so nothing is deleted.
    EXPECT_EQ(LineDelete商品マスタ(), 0);
    work(u"update w商品マスタ set チェック = 1 where 名称 in ('a', 'C')"_s);  // 'a' matches nothing in the list
    work(u"update w商品マスタ set チェック = 1 where 名称 = 'A'"_s);
    // The two marked rows, A and C, are deleted from both tables. X lies outside the 部品 filter and
    // is untouched.
    EXPECT_EQ(LineDelete商品マスタ(), 2);
    EXPECT_EQ(column(DataEnv.DataDB, u"select 名称 from 商品マスタ order by 名称"_s), (QStringList{u"B"_s, u"X"_s}));
    EXPECT_EQ(listed(), QStringList{u"B"_s});
    // With a kind, the text pairs the one listed product with the two in 商品マスタ. Without a kind, it
    // gives only the one.
    EXPECT_EQ(商品数Text(u"部品"_s), u"1 / 2"_s);
    EXPECT_EQ(商品数Text({}), u"1"_s);
}

TEST_F(ProductCore, CodeListsStopAt101AndEndWithAnEmptyEntry) {
    for (int i = 1; i <= 150; ++i)
        exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', ?, ?)"_s,
             {QString::number(i).rightJustified(3, u'0'), u"u"_s + QString::number(i)});
    exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', '000', NULL)"_s);
    // 150 named codes plus the Null-named '000' row give 102 entries: 101 names, up to u101, then
    // an empty string. Although '000' would sort first, the list still starts at u1.
    const QStringList list = DropDownCodes(u"単位"_s);
    ASSERT_EQ(list.size(), 102);
    EXPECT_EQ(list.front(), u"u1"_s);
    EXPECT_EQ(list[100], u"u101"_s);
    EXPECT_TRUE(list.back().isEmpty());
}

TEST_F(ProductCore, CellChecksAndStockValue) {
    // Both names are cut to 20 characters.
    EXPECT_EQ(商品名Cut(QString(21, QChar(u'あ'))), QString(20, QChar(u'あ')));
    EXPECT_EQ(商品名Cut(u"a"_s + QString(20, QChar(u'あ'))), u"a"_s + QString(19, QChar(u'あ')));
    // A magnitude of 1e9 or more becomes 0, while 999999999.99 is kept.
    EXPECT_EQ(売単価Check(Value(1000000000.0)), Value(0));
    EXPECT_EQ(売単価Check(Value(-1000000000.0)), Value(0));
    EXPECT_EQ(売単価Check(Value(999999999.99)), Value(999999999.99));

    struct Case { Value qty, price; std::optional<double> value; };
    // Values are rounded away from zero, so 7.5 gives 8 and -7.5 gives -8. 1.15 × 100 gives 115. A
    // missing price gives no value.
    for (const Case& c : std::vector<Case>{{3, 2.5, 8}, {-3, 2.5, -8}, {1.15, 100, 115}, {3, Value(), std::nullopt}}) {
        const auto v = 在庫金額Of(c.qty, c.price);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) EXPECT_EQ(v->toDouble(), *c.value);
    }
}

TEST_F(ProductCore, PanelSaveUpsertsByNameAndRegistersCodes) {
    exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', '01', '個'), ('単位', '02', NULL)"_s);
    自社情報Settings.単位登録 = true;
    addProduct(u"O'Ring"_s);
    addProduct(u"Oring"_s);
    商品詳細 p;
    p.名称 = u"o'ring"_s;
    p.単位 = u"箱"_s;
    p.在庫数 = 2.0;
    // The lower-case name with a quote updates O'Ring and leaves Oring alone. The empty 単価 is
    // stored as Null.
    EXPECT_TRUE(Entry商品詳細(p));
    EXPECT_EQ(scalar(u"select count(*) from 商品マスタ"_s).toInt(), 2);
    EXPECT_EQ(scalar(u"select 単位 from 商品マスタ where 名称 = 'O''Ring'"_s).toString(), u"箱"_s);
    EXPECT_TRUE(scalar(u"select 単位 from 商品マスタ where 名称 = 'Oring'"_s).isNull());
    EXPECT_TRUE(scalar(u"select 単価 from 商品マスタ where 名称 = 'O''Ring'"_s).isNull());  // empty box: Null
    // With 単位登録 on, the new unit 箱 is written to the '02' code, whose sname was Null.
    EXPECT_EQ(scalar(u"select sname from コードマスタ where code = '02'"_s).toString(), u"箱"_s);
    // A panel with no name is not saved.
    EXPECT_FALSE(Entry商品詳細(商品詳細{}));
}

}  // namespace

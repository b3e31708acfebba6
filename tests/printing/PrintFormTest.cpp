// The print layout table and its cache on a real data file.
#include "PrintingFixture.h"

#include <QFile>
#include <QRegularExpression>

TEST_F(PrintingTest, ColumnTableMatchesTheDeclaredTable) {
    const auto cols = DataEnv.DataDB.columns("印刷フォーム");
    const auto table = 印刷フォームColumns().fields();
    ASSERT_EQ(cols.size(), table.size());
    ASSERT_EQ(table.size(), 98u);
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(cols[i].name, QString::fromUtf16(table[i].name));
        EXPECT_EQ(cols[i].type, table[i].type) << cols[i].name.toStdString();
    }
    EXPECT_EQ(DataEnv.DataDB.columns("印刷フォーム")[0].declared, "TEXT(10)");
    // Every column an editor owns exists, and twenty codes are known.
    EXPECT_EQ(印刷フォーム型番List().size(), 20u);
    for (const auto& def : 印刷フォーム型番List())
        for (const QString& c : def.columns) EXPECT_TRUE(DataEnv.DataDB.hasColumn("印刷フォーム", c)) << c.toStdString();
}

TEST_F(PrintingTest, SlotsFollowFirstRequestAndRereadTheRow) {
    Save印刷フォーム("N420", {{"タイトル1", "納品書A"}, {"LM", 30}});
    Save印刷フォーム("B650", {{"タイトル1", "請求書B"}, {"領収書番号印刷", true}});
    ASSERT_TRUE(restart().isEmpty());
    EXPECT_EQ(Read印刷フォーム("N420"), 1);
    EXPECT_EQ(Read印刷フォーム("B650"), 2);
    DataEnv.DataDB.execute("update 印刷フォーム set LM = 45 where 型番 = 'N420'");
    EXPECT_EQ(Read印刷フォーム("N420"), 1);
    EXPECT_EQ(印刷フォームCache[1].LM, Value(45));
    EXPECT_EQ(印刷フォームCache[1].タイトル1, Value("納品書A"));
    EXPECT_EQ(印刷フォームCache[2].領収書番号印刷, Value(true));
    EXPECT_EQ(印刷フォームCache[2].LM, Value(0));  // Null reads as 0
    // Slot 0 never holds a row.
    EXPECT_TRUE(印刷フォームCache[0].タイトル1.isEmpty());
    印刷フォームSlot = 0;
    EXPECT_TRUE(Current印刷フォーム().自社情報印刷.isEmpty());
    印刷フォームSlot = 2;
    EXPECT_EQ(Current印刷フォーム().タイトル1, Value("請求書B"));
}

TEST_F(PrintingTest, LedgerRowReadsTheNullValues) {
    Save印刷フォーム("LG910U", {{"タイトル1", "元帳"}, {"LM", -20}, {"TM", 15}});
    const auto row = DataEnv.DataDB.openRecordset("select * from 印刷フォーム where 型番 = 'LG910U'");
    // A save leaves the columns its editor does not own Null.
    EXPECT_TRUE(row.value("自社名フォント").isNull());
    EXPECT_TRUE(row.value("単価1印刷").isNull());
    const int slot = Read印刷フォーム("LG910U");
    const 印刷フォームRec& r = 印刷フォームCache[size_t(slot)];
    EXPECT_EQ(r.LM, Value(-20));
    EXPECT_EQ(r.自社名フォント, Value("ＭＳ Ｐ明朝"));
    EXPECT_EQ(r.顧客名サイズ, Value(16));
    EXPECT_EQ(r.自社名2サイズ, Value(12));
    EXPECT_EQ(r.領収書金額サイズ, Value(20));
    EXPECT_EQ(r.自社情報印刷, Value(true));
    EXPECT_EQ(r.顧客名太字, Value(false));
    for (const Value* v : {&r.単価1印刷, &r.数量2印刷, &r.金額3印刷, &r.数量計印刷}) EXPECT_EQ(*v, Value(true));
    EXPECT_EQ(r.ロゴパス, Value(""));
}

TEST_F(PrintingTest, MissingRowGivesTheNullValuesAndEveryCodeGetsASlot) {
    // No rows at all: each of the twenty codes takes a slot of its own.
    int slot = 0;
    for (const auto& def : 印刷フォーム型番List()) slot = Read印刷フォーム(def.型番);
    EXPECT_EQ(slot, 20);
    const 印刷フォームRec& last = 印刷フォームCache[20];
    EXPECT_EQ(last.型番, Value("LG920S"));
    EXPECT_EQ(last.単価1印刷, Value(true));  // a fresh file still prints prices and amounts
    EXPECT_EQ(last.自社情報フォント, Value("ＭＳ Ｐ明朝"));
    EXPECT_EQ(Read印刷フォーム("N410"), 1);
    EXPECT_EQ(Read印刷フォーム("XYZ"), 21);  // any further code too: never 0
    // An editor's save is seen by the next print.
    Save印刷フォーム("N410", {{"自社情報印刷", false}});
    EXPECT_EQ(印刷フォームCache[1].自社情報印刷, Value(false));
}

TEST_F(PrintingTest, CodesAreBoundNotSpliced) {
    Save印刷フォーム("N440", {{"タイトル1", "x"}});
    const int slot = Read印刷フォーム("N440' or '1'='1");
    EXPECT_EQ(印刷フォームCache[size_t(slot)].タイトル1, Value(""));
    EXPECT_EQ(DataEnv.DataDB.scalar("select count(*) from 印刷フォーム").toInt(), 1);
}

TEST_F(PrintingTest, SaveIsOneTransactionAndRefusesForeignColumns) {
    Save印刷フォーム("B630", {{"タイトル1", "請求書"}, {"数量計印刷", false}});
    Save印刷フォーム("B630", {{"タイトル1", "御請求書"}});  // edits the row, adds none
    EXPECT_EQ(DataEnv.DataDB.scalar("select count(*) from 印刷フォーム where 型番 = 'B630'").toInt(), 1);
    EXPECT_EQ(DataEnv.DataDB.scalar("select タイトル1 from 印刷フォーム").toString(), "御請求書");
    // 印鑑タイトル1 belongs to the quotation editor: nothing is written.
    EXPECT_THROW(Save印刷フォーム("B630", {{"タイトル1", "変更"}, {"印鑑タイトル1", "印"}}), DbError);
    EXPECT_THROW(Save印刷フォーム("ZZZ", {}), DbError);
    EXPECT_EQ(DataEnv.DataDB.scalar("select タイトル1 from 印刷フォーム").toString(), "御請求書");
    // A failing update rolls the whole save back.
    DataEnv.DataDB.execute("create trigger no_titles before update on 印刷フォーム "
                           "when new.タイトル1 = 'bad' begin select raise(abort, 'refused'); end");
    EXPECT_THROW(Save印刷フォーム("B630", {{"タイトル1", "bad"}, {"LM", 99}}), DbError);
    EXPECT_EQ(DataEnv.DataDB.scalar("select LM from 印刷フォーム").toInt(), 0);
    EXPECT_EQ(DataEnv.Ws.transactionDepth(), 0);
}

// A font size keeps its fraction (a whole-number column would read 10.5 back
// as 11), and a code has one row: a second one is refused.
TEST_F(PrintingTest, SizesKeepTheirFractionAndACodeHasOneRow) {
    Save印刷フォーム("N410", {{"顧客名サイズ", 10.5}, {"自社名サイズ", "10.5"}, {"自社情報サイズ", 9}});
    const 印刷フォームRec& r = 印刷フォームCache[size_t(Read印刷フォーム("N410"))];
    EXPECT_EQ(r.顧客名サイズ, Value(10.5));
    EXPECT_EQ(r.自社名サイズ, Value(10.5));
    EXPECT_EQ(r.自社情報サイズ, Value(9));
    EXPECT_THROW(DataEnv.DataDB.execute("insert into 印刷フォーム (型番) values ('N410')"), DbError);
    EXPECT_EQ(DataEnv.DataDB.scalar("select count(*) from 印刷フォーム").toInt(), 1);
}

TEST_F(PrintingTest, UnreadableTableKeepsTheSlot) {
    Save印刷フォーム("N450", {{"タイトル1", "納品書"}});
    DataEnv.DataDB.execute("drop table 印刷フォーム");
    EXPECT_EQ(Read印刷フォーム("N450"), 1);
    EXPECT_EQ(印刷フォームCache[1].タイトル1, Value("納品書"));
}

TEST_F(PrintingTest, SlotReferencesStayValidAndAVanishedRowKeepsItsValues) {
    Save印刷フォーム("N410", {{"タイトル1", "納品書A"}, {"LM", 45}});
    印刷フォームSlot = Read印刷フォーム("N410");
    const 印刷フォームRec& current = Current印刷フォーム();
    const 印刷フォームRec* address = &current;
    // Ten further codes add ten slots behind it.
    int added = 0;
    for (const auto& def : 印刷フォーム型番List())
        if (def.型番 != u"N410" && added < 10) {
            Read印刷フォーム(def.型番);
            ++added;
        }
    ASSERT_EQ(印刷フォームCache.size(), 12u);
    EXPECT_EQ(&Current印刷フォーム(), address);
    EXPECT_EQ(current.タイトル1, Value("納品書A"));
    EXPECT_EQ(current.LM, Value(45));

    // The row is deleted by other means: the slot keeps the row as last read.
    DataEnv.DataDB.execute("delete from 印刷フォーム where 型番 = 'N410'");
    EXPECT_EQ(Read印刷フォーム("N410"), 1);
    EXPECT_EQ(current.タイトル1, Value("納品書A"));
    EXPECT_EQ(current.LM, Value(45));
    EXPECT_EQ(current.単価1印刷, Value(true));
}

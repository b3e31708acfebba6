// The import without the screen: TextInp filled and cut, the mapping tables
// of both masters, and the master written in 上書き and 追加 in one
// transaction, a refused row rolling everything back.
#include "MaintenanceFixture.h"

#include "app/maintenance/Import.h"

using namespace Qt::StringLiterals;

namespace {

// Helpers that build an import without the screen, to be called in the order source, map, run.
// source sets the shared ImportParams and map rewrites the mapping table, so each value set stays
// in force until the next call of the same helper. run hands both to ExecInpMaster and records
// what its progress callback reports.
class ImportCore : public MaintenanceFixture<> {
protected:
    // TextInp with these rows, each of the first row's width; InpRowTotal set.
    static void source(const std::vector<QStringList>& rows, bool overwrite = true) {
        // The callback gives the column count first and then each row. FillTextInp returns the row
        // count, or no value when the callback returns false, so a failed fill leaves InpRowTotal
        // at 0.
        const auto n = FillTextInp(DataEnv.Ws, DataEnv.WorkDB, [&](const TextInpColumns& columns, const TextInpRow& row) {
            columns(int(rows.front().size()));
            for (const QStringList& r : rows) row(r);
            return true;
        });
        // ImportParams is shared state read by run, so every source call resets the source table,
        // the row total and the mode. The default true means 上書き and false means 追加.
        ImportParams.InpSourceTable = u"TextInp"_s;
        ImportParams.InpRowTotal = n.value_or(0);
        ImportParams.InpOverwrite = overwrite;
    }
    // The mapping table of the kind made afresh, with these master columns
    // fed by these source columns (row 2; row 1 left empty).
    static void map(const QString& kind, const std::vector<std::pair<QString, QString>>& fed) {
        // ReadTableVKT2 rebuilds the kind's mapping table with two empty rows and returns its
        // name. Every map call therefore drops the mapping of the one before it, which the 追加 test
        // relies on.
        const QString table = ReadTableVKT2(kind);
        // Only the row with the highest rowid is written. A pair such as {名称, "1"} stores the text
        // "1" under 名称, meaning 名称 is fed by Field1.
        for (const auto& [column, field] : fed)
            DataEnv.WorkDB.execute(u"update %1 set %2 = ? where rowid = (select max(rowid) from %1)"_s.arg(quoteIdent(table), quoteIdent(column)),
                                   {field});
    }
    ImportOutcome run(const QString& kind = u"顧客情報"_s) {
        // Cleared so the list holds only this run's progress. With three rows the callback gives
        // 33, 67 and 100, so each value is the share of rows done, rounded.
        percents.clear();
        return ExecInpMaster(*FindImportKind(kind), ImportParams, [this](int p, const Value& v) {
            percents << p;
            lastShown = v;
        });
    }
    static QStringList customer(const char* name) {
        // Returns an empty list when no row has the name. A Null cell becomes the text "Null", so
        // an expectation can tell it apart from an empty string.
        Recordset rs = DataEnv.DataDB.openRecordset(u"select 名称, ふりがな, 締日, 印刷名, 残高 from 顧客マスタ where 名称 = ?"_s, {QString::fromUtf8(name)});
        QStringList out;
        if (rs.eof()) return out;
        for (int i = 0; i < rs.fieldCount(); ++i) out << (rs.value(i).isNull() ? u"Null"_s : rs.value(i).toString());
        return out;
    }
    QList<int> percents;
    Value lastShown;
};

TEST_F(ImportCore, TextInpKeepsTwoHundredFiftyCharactersAndNullsAndIsDroppedWithoutRows) {
    const QString long251 = QString(251, u'あ');
    // 249 + 2 + 1 gives 252 UTF-16 units but 251 characters. Cutting to 250 characters keeps the
    // pair whole and drops only the b.
    const QString pair = QString(249, u'a') + u"😀b"_s;  // 251 characters, one of them a surrogate pair
    // The second row's QString() is a null string and becomes a Null field, while "" stays an
    // empty string.
    source({{long251, u""_s}, {pair, QString()}});
    EXPECT_EQ(ImportParams.InpRowTotal, 2);
    const auto cols = DataEnv.WorkDB.columns(u"TextInp"_s);
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[1].name, "Field1");
    EXPECT_EQ(cols[1].declared, "TEXT(250)");
    Recordset rs = DataEnv.WorkDB.openRecordset(u"select Field0, Field1 from TextInp order by rowid"_s);
    EXPECT_EQ(rs.value(0).toString(), QString(250, u'あ'));
    EXPECT_EQ(rs.value(1), Value(u""_s)) << "an empty field stays empty, not Null";
    rs.moveNext();
    EXPECT_EQ(rs.value(0).toString(), QString(249, u'a') + u"😀"_s);
    EXPECT_TRUE(rs.value(1).isNull()) << "a missing field is Null";

    // A source that fails leaves TextInp as it was; one without rows drops it.
    const auto failed = FillTextInp(DataEnv.Ws, DataEnv.WorkDB, [](const TextInpColumns& c, const TextInpRow& row) {
        c(1);
        row({u"x"_s});
        return false;
    });
    EXPECT_FALSE(failed.has_value());
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from TextInp"_s).toInt(), 2);
    // Columns without any rows give a count of 0, and the table is dropped rather than left empty.
    const auto none = FillTextInp(DataEnv.Ws, DataEnv.WorkDB, [](const TextInpColumns& c, const TextInpRow&) {
        c(3);
        return true;
    });
    EXPECT_EQ(none, 0);
    EXPECT_FALSE(DataEnv.WorkDB.hasTable(u"TextInp"_s));
}

TEST_F(ImportCore, MappingTablesFollowTheMastersColumnsWithTwoEmptyRows) {
    // For each listed kind, the mapping table has the master's column names in the master's order,
    // all declared TEXT(250), and both rows Null in the first column.
    for (const ImportKindDesc& k : kImportKinds) {
        const QString table = ReadTableVKT2(QString::fromUtf16(k.kind));
        EXPECT_EQ(table, QString::fromUtf16(k.mapTable));
        const auto master = DataEnv.DataDB.columns(QString::fromUtf16(k.master));
        const auto made = DataEnv.WorkDB.columns(table);
        ASSERT_EQ(made.size(), master.size());
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].name, master[i].name);
            EXPECT_EQ(made[i].declared, "TEXT(250)");
        }
        EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from %1 where %2 is null"_s.arg(quoteIdent(table), quoteIdent(made[0].name))).toInt(), 2);
    }
    EXPECT_EQ(ReadTableVKT2(u"仕入先情報"_s), "") << "another kind makes no table";
}

// Source rows map to 名称 from Field1, ふりがな from Field0 and 締日 from Field2. The row "a商店" lands on
// A商店 and stores the name as given, while 印刷名 and 残高 keep A印刷 and 500. 新しい/D商店 is added with an
// empty 締日 stored as Null. O'Brien is found despite its quote. That makes 3 fixture rows + O'Brien
// + D商店 = 5.
TEST_F(ImportCore, OverwriteEditsTheNamedRowsKeepsUnmappedColumnsAndAddsNewNames) {
    // A quote in a name is found through the bound lookup; a case variant too.
    DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称, ふりがな, 印刷名) values ('O''Brien', 'おぶらいえん', 'OB印刷')"_s);
    source({{u"たなか"_s, u"a商店"_s, u"20"_s}, {u"新しい"_s, u"D商店"_s, u""_s}, {u"おー"_s, u"O'Brien"_s, u"10"_s}});
    map(u"顧客情報"_s, {{u"名称"_s, u"1"_s}, {u"ふりがな"_s, u"0"_s}, {u"締日"_s, u"2"_s}});
    const ImportOutcome r = run();
    ASSERT_EQ(r.kind, ImportOutcome::Written) << r.text.toStdString();
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(customer("A商店"), (QStringList{u"a商店"_s, u"たなか"_s, u"20"_s, u"A印刷"_s, u"500"_s}))
        << "the name as given, mapped columns written, 印刷名 and 残高 kept";
    EXPECT_EQ(customer("D商店"), (QStringList{u"D商店"_s, u"新しい"_s, u"Null"_s, u"Null"_s, u"Null"_s}))
        << "an empty number is Null";
    EXPECT_EQ(customer("O'Brien"), (QStringList{u"O'Brien"_s, u"おー"_s, u"10"_s, u"OB印刷"_s, u"Null"_s}));
    EXPECT_EQ(rows(u"顧客マスタ"_s), 5);
    EXPECT_EQ(percents, (QList<int>{33, 67, 100}));
    EXPECT_EQ(lastShown, Value(10)) << "the value last written, converted";
}

// With no 名称 mapping, Field0 holds the name to look up. C商店 and B商店 exist, so they are updated and
// the count stays 3.
TEST_F(ImportCore, WithoutTheNameMappedFieldZeroKeysTheLookup) {
    source({{u"C商店"_s, u"しいしょうてん"_s}, {u"B商店"_s, u"びいしょうてん"_s}});
    map(u"顧客情報"_s, {{u"ふりがな"_s, u"1"_s}});
    ASSERT_EQ(run().kind, ImportOutcome::Written);
    EXPECT_EQ(cell("select ふりがな from 顧客マスタ where 名称 = 'C商店'"), "しいしょうてん");
    EXPECT_EQ(cell("select ふりがな from 顧客マスタ where 名称 = 'B商店'"), "びいしょうてん");
    EXPECT_EQ(rows(u"顧客マスタ"_s), 3);
    // A name the master lacks cannot be added without 名称: refused, nothing kept.
    source({{u"C商店"_s, u"しー"_s}, {u"Z商店"_s, u"ぜっと"_s}});
    const ImportOutcome r = run();
    ASSERT_EQ(r.kind, ImportOutcome::Refused);
    EXPECT_TRUE(r.text.contains(u"2 行目"_s)) << r.text.toStdString();
    EXPECT_EQ(cell("select ふりがな from 顧客マスタ where 名称 = 'C商店'"), "しいしょうてん");
}

// In 追加 mode the two new products join the fixture's two, for 4 rows. "True" is stored as given
// and the number 250.5 keeps its fraction.
TEST_F(ImportCore, AddAppendsEveryRowOfTheProductsAndRefusesANameAlreadyThere) {
    // 商品マスタ has 名称 first: the key is found by its name, not its place.
    source({{u"100"_s, u"ぶどう"_s, u"True"_s}, {u"250.5"_s, u"もも"_s, u"0"_s}}, false);
    map(u"商品情報"_s, {{u"名称"_s, u"1"_s}, {u"単価"_s, u"0"_s}, {u"クイック"_s, u"2"_s}});
    const ImportOutcome added = run(u"商品情報"_s);
    ASSERT_EQ(added.kind, ImportOutcome::Written) << added.text.toStdString();
    EXPECT_EQ(cell("select 単価 from 商品マスタ where 名称 = 'もも'"), "250.5");
    EXPECT_EQ(cell("select クイック from 商品マスタ where 名称 = 'ぶどう'"), "True");
    EXPECT_EQ(rows(u"商品マスタ"_s), 4);
    // 上書き on the products: the row named is written over.
    source({{u"300"_s, u"もも"_s, u"False"_s}});
    ASSERT_EQ(run(u"商品情報"_s).kind, ImportOutcome::Written);
    EXPECT_EQ(cell("select 単価 from 商品マスタ where 名称 = 'もも'"), "300");
    EXPECT_EQ(rows(u"商品マスタ"_s), 4);

    // Row 1 いちご would be added, but row 2 みかん already exists. The refusal names row 2 and undoes
    // row 1.
    source({{u"1"_s, u"いちご"_s, u"0"_s}, {u"2"_s, u"みかん"_s, u"0"_s}}, false);
    const ImportOutcome r = run(u"商品情報"_s);
    ASSERT_EQ(r.kind, ImportOutcome::Refused);
    EXPECT_TRUE(r.text.contains(u"2 行目"_s) && r.text.contains(u"「みかん」"_s)) << r.text.toStdString();
    EXPECT_EQ(rows(u"商品マスタ"_s), 4) << "the first row was rolled back with the refused one";
    // 追加 needs the name mapped.
    map(u"商品情報"_s, {{u"単価"_s, u"0"_s}});
    EXPECT_EQ(run(u"商品情報"_s).kind, ImportOutcome::Refused);
    EXPECT_EQ(rows(u"商品マスタ"_s), 4);
}

TEST_F(ImportCore, ABadValueRollsTheImportBackAndIsNamed) {
    const QStringList before = snapshot();
    source({{u"E商店"_s, u"15"_s, u""_s}, {u"F商店"_s, u"十五"_s, u""_s}});
    map(u"顧客情報"_s, {{u"名称"_s, u"0"_s}, {u"締日"_s, u"1"_s}});
    // Holds the master's rows after the seed but before any import, for comparison once the
    // refusal has run.
    const QStringList data = snapshot().filter(u"顧客マスタ"_s);
    ImportOutcome r = run();
    ASSERT_EQ(r.kind, ImportOutcome::Refused);
    // The refusal text gives the source row number (counting from 1), the master column, the
    // source field and the value.
    EXPECT_EQ(r.text, u"インポートを中止しました。マスタは元のままです。\n取込元の 2 行目、締日（Field1）の値「十五」：数値ではありません"_s);
    EXPECT_EQ(snapshot().filter(u"顧客マスタ"_s), data);

    struct Case {
        std::vector<QStringList> rows;
        std::vector<std::pair<QString, QString>> fed;
        const char* expected;
    };
    // In order, the cases are: a number out of range, a 101-character name, an empty name, a
    // mapping to Field2 when the rows have only two fields, and a mapping that is not a number.
    const Case cases[] = {
        {{{u"G商店"_s, u"99999"_s}}, {{u"名称"_s, u"0"_s}, {u"締日"_s, u"1"_s}}, "締日（Field1）の値「99999」：範囲外です"},
        {{{QString(101, u'x'), u"1"_s}}, {{u"名称"_s, u"0"_s}}, "：100 文字を超えています"},  // 名称 is TEXT(100)
        {{{u""_s, u"1"_s}}, {{u"名称"_s, u"0"_s}}, "名称（Field0）の値「」：名称が空です"},
        {{{u"G商店"_s, u"1"_s}}, {{u"名称"_s, u"0"_s}, {u"締日"_s, u"2"_s}}, "列「締日」の割り当て「2」"},
        {{{u"G商店"_s, u"1"_s}}, {{u"名称"_s, u"0"_s}, {u"締日"_s, u"x"_s}}, "列「締日」の割り当て「x」"},
    };
    for (const Case& c : cases) {
        source(c.rows);
        map(u"顧客情報"_s, c.fed);
        r = run();
        EXPECT_EQ(r.kind, ImportOutcome::Refused) << c.expected;
        EXPECT_TRUE(r.text.contains(QString::fromUtf8(c.expected))) << r.text.toStdString();
    }
    // After six refused imports, the master still matches its state before the test started.
    EXPECT_EQ(snapshot().filter(u"顧客マスタ"_s), before.filter(u"顧客マスタ"_s));
}

}  // namespace

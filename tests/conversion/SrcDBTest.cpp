// One contract for both kinds of source: a Jet file and the same rows in a
// SQLite file with Jet's type words.
#include "ValuePrinter.h"

#include "app/conversion/SrcDB.h"
#include "platform/db/Database.h"
#include "platform/jet/JetFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Joins the fixtures folder's mdb directory with the file name; VKT_FIXTURES_DIR must expand to a
// string literal so that the two literals concatenate at compile time.
QString fixture(const char* name) { return QStringLiteral(VKT_FIXTURES_DIR "/mdb/") + QString::fromUtf8(name); }

// Maps each Jet kind to the Jet type word written into the SQLite DDL. Byte and Integer share
// SHORT, and Single and Double share DOUBLE, so a Byte column comes back as SHORT. Any kind not
// listed, text included, falls to TEXT(255).
QString declarationFor(JetKind k) {
    switch (k) {
    case JetKind::Bool: return QStringLiteral("BIT");
    case JetKind::Byte:
    case JetKind::Integer: return QStringLiteral("SHORT");
    case JetKind::Long: return QStringLiteral("LONG");
    case JetKind::Currency: return QStringLiteral("CURRENCY");
    case JetKind::Single:
    case JetKind::Double: return QStringLiteral("DOUBLE");
    case JetKind::DateTime: return QStringLiteral("DATETIME");
    case JetKind::Memo: return QStringLiteral("LONGTEXT");
    default: return QStringLiteral("TEXT(255)");
    }
}

// Copies tables of a Jet file into a new SQLite file, rows in stored order.
QString copyToSqlite(const QString& mdb, const QStringList& tables, const QString& to) {
    // Builds the DDL for every table first and creates the file in one call. Only then does it
    // open the file and insert, all inside one transaction that is committed before the path is
    // returned. j.columns(t) is read once for the DDL and again for the placeholders.
    JetFile j(mdb);
    QString ddl;
    for (const QString& t : tables) {
        QStringList cols;
        for (const JetColumn& c : j.columns(t)) cols << quoteIdent(c.name) + u' ' + declarationFor(c.kind);
        ddl += QStringLiteral("CREATE TABLE %1 (%2);\n").arg(quoteIdent(t), cols.join(u", "));
    }
    createDatabaseFile(to, ddl);
    Workspace ws;
    EXPECT_TRUE(ws.open(to, QString()).dataError.isEmpty());
    Transaction tr(ws);
    for (const QString& t : tables) {
        const auto cols = j.columns(t);
        // One placeholder per column, so three columns give "?,?,?". Each row is bound by
        // position, so the values of j.rows(t) must come in the same order as j.columns(t).
        QStringList marks(qsizetype(cols.size()), QStringLiteral("?"));
        for (auto& row : j.rows(t))
            ws.data().execute(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoteIdent(t), marks.join(u',')), row);
    }
    tr.commit();
    return to;
}

// With the parameter true, the sources open the .mdb fixtures directly. With false, the named
// tables are copied into SQLite files in the temporary directory. Every TEST_P runs against both.
// Only the listed tables exist in the SQLite copies, so a test may read only Orders, Customers and
// the two tables of the index file, plus Table1 of the kinds file.
class SrcContract : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const QStringList nwindTables = {"Orders", "Customers"};
        const QStringList indexTables = {"Table1", "Table2"};
        if (GetParam()) {
            nwind = std::make_unique<JetSrcDB>(fixture("nwind.mdb"));
            index = std::make_unique<JetSrcDB>(fixture("indexTestV2000.mdb"));
            kinds = std::make_unique<JetSrcDB>(fixture("testV1997.mdb"));
        } else {
            nwind = std::make_unique<SqliteSrcDB>(copyToSqlite(fixture("nwind.mdb"), nwindTables, dir.filePath("n.db")));
            index = std::make_unique<SqliteSrcDB>(copyToSqlite(fixture("indexTestV2000.mdb"), indexTables, dir.filePath("i.db")));
            kinds = std::make_unique<SqliteSrcDB>(copyToSqlite(fixture("testV1997.mdb"), {"Table1"}, dir.filePath("k.db")));
        }
    }
    // Declared before the pointers, so it is destroyed after them. This means the SQLite sources
    // are gone before the directory holding their files is removed.
    QTemporaryDir dir;
    std::unique_ptr<SrcDB> nwind, index, kinds;
};

// "table1" must find Table1 and "OTHERFK1" must find otherfk1. A missing table answers no column
// and no rows instead of failing. Column names come back in declared order.
TEST_P(SrcContract, PresenceWithoutRegardToCase) {
    EXPECT_TRUE(index->hasTable("table1"));
    EXPECT_FALSE(index->hasTable("Table9"));
    EXPECT_TRUE(index->hasColumn("Table1", "OTHERFK1"));
    EXPECT_FALSE(index->hasColumn("Table1", "missing"));
    EXPECT_FALSE(index->hasColumn("Table9", "id"));
    EXPECT_TRUE(index->rows("Table9", {"id"}).empty());
    EXPECT_EQ(index->columns("Table2"), QStringList({"id", "data"}));
}

// An empty order list returns rows in stored order, so rows[1] is the second stored row. H was
// declared CURRENCY in the SQLite copy and must still come back as Money, not as a plain number.
TEST_P(SrcContract, ValuesOfEveryKind) {
    const auto rows = kinds->rows("Table1", {});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["a"], Value("abcdefg"));
    EXPECT_EQ(rows[1]["E"], Value(333333333));
    EXPECT_EQ(rows[1]["F"], Value(444.555));
    EXPECT_EQ(rows[1]["G"], Value(Date(1974, 9, 21)));
    EXPECT_EQ(rows[1]["H"].kind(), Value::Kind::Money);
    EXPECT_EQ(rows[1]["H"], Value(Money::fromRaw(35000)));
    EXPECT_EQ(rows[1]["I"], Value(true));
    EXPECT_EQ(rows[0]["I"], Value(false));
}

TEST_P(SrcContract, OrderPutsNullFirstAndKeepsTiesInStoredOrder) {
    // ShipRegion is Null on most orders: those come first, in stored order.
    const auto rows = nwind->rows("Orders", {"ShipRegion", "ShipCity"});
    // Every row of Orders is returned. Sorting is only by the named columns, so each adjacent pair
    // is checked with CompareSrcValues, and ShipCity is compared only where ShipRegion ties.
    ASSERT_EQ(rows.size(), 830u);
    EXPECT_TRUE(rows.front()["ShipRegion"].isNull());
    for (size_t i = 1; i < rows.size(); ++i) {
        const int region = CompareSrcValues(rows[i - 1]["ShipRegion"], rows[i]["ShipRegion"]);
        ASSERT_LE(region, 0) << i;
        if (region == 0) {
            const int city = CompareSrcValues(rows[i - 1]["ShipCity"], rows[i]["ShipCity"]);
            ASSERT_LE(city, 0) << i;
        }
    }
    // Ties keep the stored order: otherfk1 is 0, 1, 1, 1 in Table1.
    const auto t1 = index->rows("Table1", {"otherfk1"});
    // Sorting by otherfk1 changes nothing when the values are already in order. If the data column
    // of the sorted read matches that of the unsorted read, then no tie was reordered.
    QStringList data;
    for (const auto& r : t1) data << r["data"].toString();
    const auto stored = index->rows("Table1", {});
    QStringList storedData;
    for (const auto& r : stored) storedData << r["data"].toString();
    EXPECT_EQ(data, storedData);
}

// Column names match without regard to case, and an integer equals a double, so 1.0 finds the row
// whose otherfk1 is 1. A text never equals a number, and text equality is exact, so "BAZ11" misses
// "baz11".
TEST_P(SrcContract, LookupsFindTheFirstRowThatEquals) {
    const auto hit = index->firstWhere("Table1", {"otherfk1"}, {Value(1)});
    ASSERT_TRUE(hit);
    EXPECT_EQ((*hit)["data"], Value("baz11"));
    EXPECT_FALSE(index->firstWhere("Table1", {"otherfk1"}, {Value(7)}));
    EXPECT_FALSE(index->firstWhere("Table1", {"otherfk1"}, {Value("1")})) << "a text is no number";
    EXPECT_TRUE(index->firstWhere("Table1", {"OTHERFK1", "data"}, {Value(1.0), Value("baz11-2")}));
    EXPECT_FALSE(index->firstWhere("Table1", {"data"}, {Value("BAZ11")})) << "equal means the same text";
    const auto customer = nwind->firstWhere("Customers", {"CustomerID"}, {Value("BOLID")});
    ASSERT_TRUE(customer);
    EXPECT_EQ((*customer)["Country"], Value("Spain"));
}

// The name generator gives each instance a Jet or Sqlite suffix, so a failure shows which source
// broke.
INSTANTIATE_TEST_SUITE_P(BothSources, SrcContract, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Jet" : "Sqlite"; });

// The list pins one order across kinds: Null, then every number on one scale (-5 < false < 0.5 <
// Money 1 < 2), then dates, then text. Within text, "ABC" comes before "abc", which comes before
// "abd" and then "ABE".
TEST(SrcOrder, OneOrderForEveryKind) {
    // Each row sorts strictly before the next.
    const Value ascending[] = {Value(), Value(-5), Value(false), Value(0.5), Value(Money::fromInt(1)), Value(2),
                               Value(Date(1899, 12, 30)), Value(Date(2024, 1, 1, 9, 0, 0)), Value(""),
                               Value("ABC"), Value("abc"), Value("abd"), Value("ABE"), Value("a\u00e9"), Value("Z"),
                               Value("あ"), Value("\U0001F600")};
    // Each neighbouring pair is checked both ways, so the comparison must also be antisymmetric
    // along the list.
    for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(CompareSrcValues(ascending[i], ascending[i + 1]), 0) << i;
        EXPECT_GT(CompareSrcValues(ascending[i + 1], ascending[i]), 0) << i;
    }
    // An integer and a double of equal value compare equal, and so do Null and Value::empty().
    EXPECT_EQ(CompareSrcValues(Value(1), Value(1.0)), 0);
    EXPECT_EQ(CompareSrcValues(Value(), Value::empty()), 0);
}

}  // namespace

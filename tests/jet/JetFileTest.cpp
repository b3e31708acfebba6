// The Jet reader on public Jet 3 and Jet 4 files (tests/fixtures/mdb).
#include "platform/jet/JetFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture paths sit under VKT_FIXTURES_DIR/mdb, and the name is taken as UTF-8.
QString fixture(const char* name) { return QStringLiteral(VKT_FIXTURES_DIR "/mdb/") + QString::fromUtf8(name); }

// Gathers one column from every row of a table, in the order rows() returns them; at() throws if a
// row has fewer columns, so a short row fails the test instead of reading past it.
std::vector<Value> column(const JetFile& j, const QString& table, int col) {
    std::vector<Value> out;
    for (auto& r : j.rows(table)) out.push_back(r.at(size_t(col)));
    return out;
}

// Table1 holds one column of each kind: its first row carries empty-like values (zeros, false,
// default Money) and its second row non-zero ones, so each decoder is checked on both.
TEST(JetFile, Jet3TableOfEveryKind) {
    JetFile j(fixture("testV1997.mdb"));
    EXPECT_EQ(j.jetVersion(), 3);
    EXPECT_EQ(j.codePage(), 1252);
    EXPECT_EQ(j.tables(), QStringList({"Table1", "Table2", "Table3", "Table4"}));
    const auto cols = j.columns("Table1");
    const JetKind kinds[] = {JetKind::Text, JetKind::Text, JetKind::Byte, JetKind::Integer, JetKind::Long,
                             JetKind::Double, JetKind::DateTime, JetKind::Currency, JetKind::Bool};
    ASSERT_EQ(cols.size(), std::size(kinds));
    for (size_t i = 0; i < cols.size(); ++i) EXPECT_EQ(cols[i].kind, kinds[i]) << i;
    const auto rows = j.rows("Table1");
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<Value> first = {Value("a"), Value("b"), Value(0), Value(0), Value(0), Value(0.0),
                                      Value(Date(1981, 12, 12)), Value(Money()), Value(false)};
    const std::vector<Value> second = {Value("abcdefg"), Value("hijklmnop"), Value(2), Value(222), Value(333333333),
                                       Value(444.555), Value(Date(1974, 9, 21)), Value(Money::fromRaw(35000)),
                                       Value(true)};
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(rows[0][i], first[i]) << i << " " << debugString(rows[0][i]).toStdString();
        EXPECT_EQ(rows[1][i], second[i]) << i << " " << debugString(rows[1][i]).toStdString();
    }
    // Dates and currency must come back with their own kinds, not as plain numbers.
    EXPECT_EQ(rows[1][6].kind(), Value::Kind::Date);
    EXPECT_EQ(rows[1][7].kind(), Value::Kind::Money);
    // Table3 has columns but no rows, and rows() gives an empty list for it rather than throwing.
    EXPECT_TRUE(j.rows("Table3").empty());
}

TEST(JetFile, Jet3TextsInTheirCodePage) {
    JetFile j(fixture("nwind.mdb"));
    EXPECT_EQ(j.jetVersion(), 3);
    EXPECT_TRUE(j.hasTable(QStringLiteral("Umsätze")));
    // tables() lists tables only; a saved query of the same file is left out.
    EXPECT_FALSE(j.tables().contains("Invoices")) << "a saved query is no table";
    EXPECT_EQ(j.rows("Order Details").size(), 2155u);
    bool bolivar = false;
    // Column 9 of Orders must decode the accented name in some row, which shows Jet 3 text goes
    // through the file's code page.
    for (auto& v : column(j, "Orders", 9)) bolivar = bolivar || v.toString().contains(QStringLiteral("Bolívar"));
    EXPECT_TRUE(bolivar);
    // Null is kept apart from "": Orders.ShipRegion is Null on French orders.
    const auto orders = j.rows("Orders");
    // Row 1, column 11 must be Null, not an empty string.
    EXPECT_TRUE(orders[1][11].isNull());
    // Memos come whole, line breaks included.
    const auto notes = column(j, "Employees", 15);
    // The start and end of the first memo are both checked, so a memo cut at any point fails.
    ASSERT_EQ(notes.size(), 9u);
    EXPECT_TRUE(notes[0].toString().startsWith("Education includes a BA"));
    EXPECT_TRUE(notes[0].toString().endsWith("Toastmasters International.")) << notes[0].toString().toStdString();
    // An OLE picture column reads as Null rather than as bytes or text.
    EXPECT_TRUE(column(j, "Categories", 3)[0].isNull()) << "OLE pictures are not read";
}

// Jet 4 stores some texts in compressed Unicode. Kanji, Cyrillic and the yen sign must all come
// back intact.
TEST(JetFile, Jet4CompressedUnicode) {
    JetFile j(fixture("testUnicodeCompV2003.mdb"));
    EXPECT_EQ(j.jetVersion(), 4);
    const auto texts = column(j, "Table", 1);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[4].toString(), QStringLiteral("漢字仮名交じり文"));
    EXPECT_EQ(texts[2].toString(), QStringLiteral("Мир"));
    EXPECT_TRUE(texts[5].toString().contains(QStringLiteral("¥")));
}

TEST(JetFile, DatesFarOutAndExactNumerics) {
    JetFile dates(fixture("DateTestDatabase.mdb"));
    const auto rows = dates.rows("DateTest");
    ASSERT_EQ(rows.size(), 6u);
    // 9999 and 632 lie far past either end of the usual range. 1898 comes before the 1899-12-30
    // day zero, so it takes a negative day count.
    EXPECT_EQ(rows[1][1], Value(Date(9999, 1, 1)));
    EXPECT_EQ(rows[2][1], Value(Date(1898, 1, 1)));
    EXPECT_EQ(rows[3][1], Value(Date(632, 1, 1)));
    // A CR LF inside a text field is kept as it is.
    EXPECT_EQ(rows[5][4], Value("New line\r\nin field"));

    // Columns 1 to 6 of the single row are fixed numerics. Each must read as Int, so the loop
    // indexes i + 1 to skip column 0.
    JetFile numeric(fixture("fixedNumericTestV2000.mdb"));
    const auto r = numeric.rows("test");
    ASSERT_EQ(r.size(), 1u);
    const int expected[] = {1, 0, 0, 4, -1, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r[0][size_t(i + 1)].kind(), Value::Kind::Int);
        EXPECT_EQ(r[0][size_t(i + 1)], Value(expected[i])) << i;
    }
}

// System tables are neither listed nor reachable by name: columns("MSysObjects") throws even
// though every Jet file has that table.
TEST(JetFile, OnlyUserTablesAreListed) {
    EXPECT_TRUE(JetFile(fixture("emptyJet4.mdb")).tables().isEmpty());
    EXPECT_EQ(JetFile(fixture("queryTestV1997.mdb")).tables(), QStringList({"Table1", "Table2", "Table3"}));
    EXPECT_THROW(JetFile(fixture("emptyJet4.mdb")).columns("MSysObjects"), JetError);
}

// Three reasons are told apart. Text under a .mdb name or an empty file is not a Jet database.
// Half the fixture plus 100 bytes is a damaged database. A missing file, a folder or an empty path
// cannot be read.
TEST(JetFile, FilesThatAreNoJetDatabaseAreRefused) {
    QTemporaryDir dir;
    const QString text = dir.filePath("VktData2K.mdb");
    { QFile f(text); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("name,code\r\nabc,1\r\n"); }
    QFile src(fixture("testV1997.mdb"));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    const QByteArray whole = src.readAll();
    const QString truncated = dir.filePath("truncated.mdb");
    { QFile f(truncated); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write(whole.left(whole.size() / 2 + 100)); }
    const QString empty = dir.filePath("empty.mdb");
    { QFile f(empty); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }

    const struct { QString path; QString reason; } cases[] = {
        {text, QStringLiteral("Jet データベースではありません")},
        {truncated, QStringLiteral("データベースが壊れています")},
        {empty, QStringLiteral("Jet データベースではありません")},
        {dir.filePath("missing.mdb"), QStringLiteral("ファイルを読めません")},
        {dir.path(), QStringLiteral("ファイルを読めません")},
        {QString(), QStringLiteral("ファイルを読めません")},
    };
    for (const auto& c : cases) {
        try {
            JetFile j(c.path);
            ADD_FAILURE() << "opened " << c.path.toStdString();
        } catch (const JetError& e) {
            EXPECT_EQ(e.reason(), c.reason) << c.path.toStdString();
        }
    }
    // The same bytes from memory behave alike.
    EXPECT_THROW(JetFile::fromBytes(whole.left(4096 + 100)), JetError);
    EXPECT_EQ(JetFile::fromBytes(whole)->rows("Table1").size(), 2u);
}

// The tables of a file in memory and their row counts.
std::string shapeOf(const QByteArray& bytes) {
    const auto j = JetFile::fromBytes(bytes);
    QStringList out;
    for (const QString& t : j->tables()) out << t + QStringLiteral(":") + QString::number(j->rows(t).size());
    return out.join(u' ').toStdString();
}

// A file cut at a page boundary is whole pages, but its catalogue or its
// tables name pages past its end: it is damaged, never a database with
// fewer tables or rows. A cut that takes only unused pages reads as the whole.
TEST(JetFile, FilesCutAtAPageBoundaryAreDamaged) {
    // Each fixture is paired with its page size: 2048 bytes for the Jet 3 file and 4096 for the
    // Jet 4 one.
    for (const auto& [name, pageSize] : {std::pair{"testV1997.mdb", 2048}, {"fixedNumericTestV2000.mdb", 4096}}) {
        SCOPED_TRACE(name);
        QFile src(fixture(name));
        ASSERT_TRUE(src.open(QIODevice::ReadOnly));
        const QByteArray whole = src.readAll();
        const std::string full = shapeOf(whole);
        int damaged = 0;
        // Cuts start at two pages and stop before the full size, so the whole file is never among
        // them. Each cut must either read exactly as the whole or throw "damaged", never show
        // fewer tables or rows.
        for (qsizetype pages = 2; pages * pageSize < whole.size(); ++pages) {
            try {
                EXPECT_EQ(shapeOf(whole.left(pages * pageSize)), full) << pages << " pages";
            } catch (const JetError& e) {
                EXPECT_EQ(e.reason(), QStringLiteral("データベースが壊れています")) << pages << " pages";
                ++damaged;
            }
        }
        // At least one cut must be refused, so the test cannot pass just because every cut happens
        // to take only unused pages.
        EXPECT_GT(damaged, 0);
    }
}

// A file that is not whole pages was cut short or padded: damaged, even where
// every page its catalogue and tables name is there. Made from a fixture:
// the file with a few bytes more, and the file with two free pages added
// (which reads as the file itself) cut inside the second of them.
TEST(JetFile, FilesOfPartPagesAreDamaged) {
    for (const auto& [name, pageSize] : {std::pair{"testV1997.mdb", 2048}, {"fixedNumericTestV2000.mdb", 4096}}) {
        SCOPED_TRACE(name);
        QFile src(fixture(name));
        ASSERT_TRUE(src.open(QIODevice::ReadOnly));
        const QByteArray whole = src.readAll();
        // Two zero pages appended to the file read just like the original, which makes this a
        // sound base for the second case.
        const QByteArray padded = whole + QByteArray(2 * pageSize, '\0');
        EXPECT_EQ(shapeOf(padded), shapeOf(whole));
        QTemporaryDir dir;
        // The first case leaves 3 bytes over whole pages. The second ends half way into the second
        // added page: for 2048-byte pages, that is the whole file plus 3072 bytes.
        const struct { const char* what; QByteArray bytes; } cases[] = {
            {"whole pages and 3 bytes", whole + QByteArray(3, '\0')},
            {"cut inside a page no table names", padded.left(whole.size() + pageSize + pageSize / 2)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const QString path = dir.filePath(QStringLiteral("part.mdb"));
            { QFile f(path); ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)); f.write(c.bytes); }
            // Both opening from the path and opening from the bytes must refuse, with the same
            // reason.
            for (const bool fromFile : {true, false}) {
                try {
                    if (fromFile) JetFile j(path);
                    else JetFile::fromBytes(c.bytes);
                    ADD_FAILURE() << (fromFile ? "the file" : "the bytes") << " opened";
                } catch (const JetError& e) {
                    EXPECT_EQ(e.reason(), QStringLiteral("データベースが壊れています"));
                }
            }
        }
    }
}

TEST(JetText, Jet3JapaneseIsMicrosoftsShiftJis) {
    // Code page 932 maps to the CP932 codec; code page 0 falls back to CP1252.
    EXPECT_EQ(JetCharsetOf(932), QByteArray("CP932"));
    EXPECT_EQ(JetCharsetOf(0), QByteArray("CP1252"));
    // ㈱ ① Ⅱ 髙 ～ are CP932 only; strict Shift_JIS would give "?" or U+301C.
    const QByteArray bytes("\x87\x8a\x87\x40\x87\x55\xfb\xfc\x81\x60", 10);
    // The 10 bytes are five double-byte characters, decoded as the comment above expects.
    EXPECT_EQ(DecodeJetText(bytes, 932), QStringLiteral("㈱①Ⅱ髙～"));
    EXPECT_EQ(DecodeJetText(QByteArray("Bol\xedvar"), 1252), QStringLiteral("Bolívar"));
    // A lead byte with no trail byte at the end decodes to U+FFFD, and the text before it is kept.
    EXPECT_EQ(DecodeJetText(QByteArray("a\x81", 2), 932), QStringLiteral("a\uFFFD"));
}

// Day zero is 1899-12-30. For negative counts the fraction still moves forward from the whole day:
// -1.25 gives 29 Dec at 06:00. Times round to the nearest second, so 0.4999999 s stays at midnight
// and 86399.6 s rolls over to the next day.
TEST(JetText, DayCountsToDates) {
    const struct { double days; Date date; } cases[] = {
        {0.0, Date(1899, 12, 30)},
        {-1.25, Date(1899, 12, 29, 6, 0, 0)},
        {1.5, Date(1899, 12, 31, 12, 0, 0)},
        {45000.75, Date(2023, 3, 15, 18, 0, 0)},
        {2.0 + 0.4999999 / 86400.0, Date(1900, 1, 1)},
        {2.0 + 86399.6 / 86400.0, Date(1900, 1, 2)},
        {-693593.0, Date(1, 1, 1)},
        {2958465.0, Date(9999, 12, 31)},
    };
    for (const auto& c : cases) EXPECT_EQ(JetDateFromDays(c.days), c.date) << c.days;
    // One day outside 1-01-01 to 9999-12-31, a huge count, or NaN each give an invalid Date.
    for (double bad : {-693594.0, 2958466.0, 1e300, std::nan("")}) EXPECT_FALSE(JetDateFromDays(bad).isValid()) << bad;
}

}  // namespace

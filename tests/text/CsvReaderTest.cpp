// Comma-separated text files: the layout rules on small texts, the character
// set chosen per file (the same lines in CP932, UTF-8 and UTF-8 with a BOM
// agree; half-width katakana that happen to be valid UTF-8 stay CP932), Japan Post's Tokyo file, refusals naming their line, and a file read
// in pieces agreeing with the same bytes read at once.
#include "platform/text/CsvReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Read {
    CsvReadResult result;
    int headerCalls = 0;
    int n = -1;
    QList<QStringList> rows;
};

// Reads through either entry point, gathering what the callbacks get.
template <typename Source, typename Reader>
Read collect(const Source& source, Reader reader) {
    Read r;
    r.result = reader(
        source, [&r](int n) { ++r.headerCalls; r.n = n; },
        [&r](const QStringList& f) { r.rows.append(f); return true; });
    return r;
}

Read readBytes(const QByteArray& bytes) { return collect(bytes, ReadCsvBytes); }
Read readFile(const QString& path) { return collect(path, ReadCsvFile); }

QString fixture(const QString& name) { return QStringLiteral(VKT_FIXTURES_DIR "/text/") + name; }

// Rows shown one a line, fields split by "|", a null field as "~".
QString show(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) {
        QStringList shown;
        for (const QString& f : row) shown << (f.isNull() ? u"~"_s : f);
        lines << shown.join(u'|');
    }
    return lines.join(u'\n');
}

TEST(CsvReader, LayoutRules) {
    struct Case { const char* name; QByteArray bytes; int n; const char* rows; };
    const Case cases[] = {
        {"LF", "a,b\n1,2\n3,4\n", 2, "1|2\n3|4"},
        {"CRLF, no line end at the end", "a,b\r\n1,2\r\n3,4", 2, "1|2\n3|4"},
        {"quotes, doubled quotes, commas inside", "a,b\n\"x,y\",\"say \"\"hi\"\"\"\n", 2, "x,y|say \"hi\""},
        {"line breaks inside quotes kept", "a,b\r\n\"1\r\n2\",\"3\n4\"\r\n", 2, "1\r\n2|3\n4"},
        {"missing fields are null, empty ones are not", "a,b,c\n1\n,\n\"\",x\n", 3, "1|~|~\n||~\n|x|~"},
        {"extra fields ignored", "a\n1,2,3\n", 1, "1"},
        {"blank lines are no rows", "a,b\n\n1,2\r\n\r\n\n3,4\n\n", 2, "1|2\n3|4"},
        {"values verbatim", "a,b\n 007 , 1.50 \n", 2, " 007 | 1.50 "},
        {"text after a closing quote and quotes inside kept", "a,b\n\"x\"y,p\"q\"\n", 2, "xy|p\"q\""},
        {"a CR without LF is part of the value", "a,b\n1\r2,3\n", 2, "1\r2|3"},
        {"header with quoted line break", "\"a\nb\",c\n1,2\n", 2, "1|2"},
        {"CP932 bytes", "a\n\x83\x5C\x83\x74\x83\x67\n", 1, "ソフト"},
    };
    for (const Case& c : cases) {
        const Read r = readBytes(c.bytes);
        EXPECT_TRUE(r.result.ok) << c.name << ": " << r.result.reason.toStdString();
        EXPECT_EQ(r.headerCalls, 1) << c.name;
        EXPECT_EQ(r.n, c.n) << c.name;
        EXPECT_EQ(show(r.rows), QString::fromUtf8(c.rows)) << c.name;
    }
}

TEST(CsvReader, EmptyFileHasNoHeaderAndHeaderOnlyNoRows) {
    for (const QByteArray& empty : {QByteArray(), QByteArray("\n\r\n"), QByteArray("\xEF\xBB\xBF")}) {
        const Read r = readBytes(empty);
        EXPECT_TRUE(r.result.ok);
        EXPECT_EQ(r.headerCalls, 0);
        EXPECT_TRUE(r.rows.isEmpty());
    }
    const Read header = readBytes("x,y,z\r\n");
    EXPECT_TRUE(header.result.ok);
    EXPECT_EQ(header.n, 3);
    EXPECT_TRUE(header.rows.isEmpty());
}

TEST(CsvReader, RowCallbackStopsReading) {
    int rows = 0;
    const CsvReadResult r = ReadCsvBytes("a\n1\n2\n\"3\n", nullptr, [&rows](const QStringList&) { return ++rows < 2; });
    EXPECT_TRUE(r.ok);  // the unterminated quote further on is never reached
    EXPECT_EQ(rows, 2);
}

TEST(CsvReader, CharacterSetsAgree) {
    const QString fruit = u"りんご|1\nみかん|2"_s;
    for (const char* name : {"csvutil_sjis.csv", "csvutil_utf8.csv", "csvutil_utf8_with_bom.csv"}) {
        const Read r = readFile(fixture(QString::fromUtf8(name)));
        EXPECT_TRUE(r.result.ok) << name;
        EXPECT_EQ(r.n, 2) << name;
        EXPECT_EQ(show(r.rows), fruit) << name;
    }
    // CP932's NEC characters, which strict Shift_JIS lacks.
    const Read cp932 = readFile(fixture(u"recite_csv_sjis.csv"_s));
    const Read utf8 = readFile(fixture(u"recite_csv_utf-8.csv"_s));
    EXPECT_TRUE(cp932.result.ok);
    EXPECT_EQ(show(cp932.rows), u"値1|値2\n値①|値②"_s);
    EXPECT_EQ(show(cp932.rows), show(utf8.rows));
}

// Half-width katakana in CP932 (0xA1-0xDF) pair up into valid two-byte
// UTF-8, so validity alone does not choose UTF-8: a character of three or
// four bytes or a byte-order mark must show it.
TEST(CsvReader, CharacterSetOfShortSequences) {
    struct Case { const char* name; QByteArray bytes; const char* value; };
    const Case cases[] = {
        {"CP932 half-width kana that are valid UTF-8", "a,b\r\n1,\xC3\xBD\r\n", "ﾃｽ"},
        {"CP932 bank name, every pair valid UTF-8", "a,b\r\n1,\xC3\xBD\xC4\xB1\r\n", "ﾃｽﾄｱ"},
        {"CP932 half-width kana not valid UTF-8", "a,b\r\n1,\xB6\xC5\r\n", "ｶﾅ"},
        {"UTF-8 of two-byte characters only, no mark", "a,b\r\n1,caf\xC3\xA9\r\n", "cafﾃｩ"},
        {"UTF-8 of two-byte characters only, with a mark", "\xEF\xBB\xBF" "a,b\r\n1,caf\xC3\xA9\r\n", "café"},
        {"UTF-8 with a three-byte character elsewhere", "a,\xE3\x81\x82\r\n1,caf\xC3\xA9\r\n", "café"},
        {"UTF-8 with a four-byte character elsewhere", "a,\xF0\xA0\xAE\xB7\r\n1,caf\xC3\xA9\r\n", "café"},
        {"ASCII", "a,b\r\n1,x\r\n", "x"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.csv"_s);
    for (const Case& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        for (const Read& r : {readBytes(c.bytes), readFile(path)}) {
            EXPECT_TRUE(r.result.ok) << c.name << ": " << r.result.reason.toStdString();
            ASSERT_EQ(r.rows.size(), 1) << c.name;
            EXPECT_EQ(r.rows[0].value(1), QString::fromUtf8(c.value)) << c.name;
        }
    }
}

// Japan Post's file has no header line, so its first record is taken as one.
TEST(CsvReader, JapanPostTokyoFile) {
    const Read r = readFile(fixture(u"13TOKYO.CSV"_s));
    ASSERT_TRUE(r.result.ok) << r.result.reason.toStdString();
    EXPECT_EQ(r.n, 15);
    EXPECT_EQ(r.rows.size(), 4164);
    int tildes = 0;
    for (const QStringList& row : r.rows) {
        ASSERT_EQ(row.size(), 15);
        EXPECT_FALSE(row[14].isNull());
        tildes += row[8].contains(QChar(0xFF5E)) ? 1 : 0;
    }
    EXPECT_EQ(tildes, 15);
    EXPECT_EQ(show({r.rows.first()}),
              u"13101|102  |1020072|ﾄｳｷｮｳﾄ|ﾁﾖﾀﾞｸ|ｲｲﾀﾞﾊﾞｼ|東京都|千代田区|飯田橋|0|0|1|0|0|0"_s);
}

TEST(CsvReader, BadInputRefusedNamingTheLine) {
    struct Case { const char* name; QByteArray bytes; qint64 line; const char* words; };
    const QByteArray manyFields = "a\n1\n" + QByteArray(CsvMaxFields, ',') + "\n";
    const QByteArray longRecord = "a\n1\n2\n" + QByteArray(CsvMaxRecordBytes + 1, 'x') + "\n";
    const QByteArray longQuote = "a\n\"" + QByteArray(CsvMaxRecordBytes + 1, 'x');
    const Case cases[] = {
        {"unterminated quote", "a,b\n1,2\n3,\"4\n5\n6", 3, "引用符"},
        {"NUL byte", "a,b\n1,2\n3\0,4\n"_ba, 3, "NUL"},
        {"bytes neither UTF-8 nor CP932", "a\n\x82\xA0\n\x85\x40\n", 3, "CP932"},
        {"lead byte cut off by a comma", "a,b\n\x82,x\n", 2, "CP932"},
        {"BOM but not UTF-8", "\xEF\xBB\xBF" "a\n1\n\x82\xA0\n", 3, "UTF-8"},
        {"too many fields", manyFields, 3, "2000"},
        {"record too long", longRecord, 4, "1 MB"},
        {"quote never closed within the limit", longQuote, 2, "引用符"},
    };
    for (const Case& c : cases) {
        const Read r = readBytes(c.bytes);
        EXPECT_FALSE(r.result.ok) << c.name;
        EXPECT_EQ(r.result.line, c.line) << c.name;
        EXPECT_TRUE(r.result.reason.contains(QString::number(c.line) + u" 行目"_s)) << c.name;
        EXPECT_TRUE(r.result.reason.contains(QString::fromUtf8(c.words))) << c.name << r.result.reason.toStdString();
    }
    // Exactly at the limits is still read.
    const Read atLimit = readBytes("a\n" + QByteArray(CsvMaxFields - 1, ','));
    EXPECT_TRUE(atLimit.result.ok);
    EXPECT_EQ(atLimit.rows.size(), 1);
}

// A file is read in pieces: quotes, CRLFs and CP932 characters that straddle
// a piece's end read as in one piece.
TEST(CsvReader, FileReadInPiecesAgreesWithBytes) {
    const QByteArray rowCp932 = "\x83\x5C\x83\x74\x83\x67,\"a\r\nb\"\"c\"\r\n";
    const QByteArray rowUtf8 = "ソフト,\"a\r\nb\"\"c\"\r\n";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [head, row] : {std::pair{QByteArray(), rowCp932}, std::pair{QByteArray("\xEF\xBB\xBF"), rowUtf8}}) {
        // Blanks in the header move every byte of a record over the piece boundaries.
        for (int shift = 0; shift < row.size(); shift += 5) {
            QByteArray bytes = head + "name,note" + QByteArray(shift, ' ') + "\r\n";
            while (bytes.size() < 1024 * 1024 + 100) bytes += row;
            const QString path = dir.filePath(u"t.csv"_s);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
            const Read fromFile = readFile(path);
            const Read fromBytes = readBytes(bytes);
            EXPECT_TRUE(fromFile.result.ok) << fromFile.result.reason.toStdString();
            EXPECT_EQ(fromFile.n, 2);
            EXPECT_TRUE(fromFile.rows == fromBytes.rows);
            EXPECT_GT(fromFile.rows.size(), 40000);
            EXPECT_EQ(fromFile.rows.last(), (QStringList{u"ソフト"_s, u"a\r\nb\"c"_s}));
        }
    }
    const Read missing = readFile(dir.filePath(u"none.csv"_s));
    EXPECT_FALSE(missing.result.ok);
    EXPECT_FALSE(missing.result.reason.isEmpty());
}

}  // namespace

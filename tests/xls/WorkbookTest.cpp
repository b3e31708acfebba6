// Worksheet ranges: Japanese .xls of Excel 95 (CP932) and 97 through FreeXL
// with the limits of that library pinned down, .xlsx of Excel and small
// packages written here for what the fixtures lack, ranges past the used
// area, and damaged or hostile files refused.
#include "platform/xls/SheetReaders.h"
#include "platform/xls/Workbook.h"
#include "support/XlsxPackage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Failures show the texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString fixture(const QString& name) { return QStringLiteral(VKT_FIXTURES_DIR "/xls/") + name; }

struct Sheet {
    XlsReadResult result;
    QStringList rows;  // each row's cells joined by "|"
};

Sheet read(const QString& path, const QString& sheet, XlsRange range, const XlsxLimits* limits = nullptr) {
    Sheet s;
    const auto onRow = [&s, &range](const QStringList& cells) {
        EXPECT_EQ(cells.size(), range.lastCol - range.firstCol + 1);
        s.rows << cells.join(u'|');
        return true;
    };
    s.result = limits ? ReadXlsxRange(path, sheet, range, onRow, *limits) : ReadSheetRange(path, sheet, range, onRow);
    return s;
}

TEST(Workbook, JapaneseXlsOfExcel95And97) {
    // FreeXL reads the formula cell (B7) as "".
    const QStringList expected = {
        u"ASC|This Data is 'ASC Only'"_s, u"漢字も入る|漢字のデータ"_s, u"Date|1964/03/23"_s, u"INTEGER|12345"_s,
        u"Float|1.29"_s, u"Double|1234567.89012345"_s, u"Formula|"_s, u"Float|"_s, u"|"_s,
    };
    for (const QString file : {u"Test97J.xls"_s, u"Test95J.xls"_s}) {
        const Sheet s = read(fixture(file), u"漢字名"_s, {1, 9, 1, 2});
        ASSERT_TRUE(s.result.ok) << file.toStdString() << s.result.reason.toStdString();
        EXPECT_EQ(s.rows, expected) << file.toStdString();
    }
    const Sheet ascii = read(fixture(u"Test97J.xls"_s), u"SHEET1-asc"_s, {8, 8, 1, 3});
    EXPECT_EQ(ascii.rows, QStringList{u"BIG INTEGER|123456789012|"_s});
}

// Dates in Excel's Japanese built-in formats (年月日, eras) are numbers to FreeXL.
TEST(Workbook, FreeXlReadsJapaneseDateFormatsAsSerials) {
    const Sheet s = read(fixture(u"Test2000J.xls"_s), u"Sheet1"_s, {5, 7, 1, 3});
    ASSERT_TRUE(s.result.ok);
    EXPECT_EQ(s.rows, (QStringList{u"平成|36854|36884"_s, u"日付|39995|39995"_s, u"時刻|0.516493055555556|0.516493055555556"_s}));
}

// Dates1904.xls holds one cell, A1, an RK record of 10 bytes; copies of it
// with that record or the date system changed show what FreeXL makes of them.
class Dates1904Copy {
public:
    Dates1904Copy() {
        QFile f(fixture(u"Dates1904.xls"_s));
        if (f.open(QIODevice::ReadOnly)) original_ = f.readAll();
        rk_ = original_.indexOf(QByteArray("\x7E\x02\x0A\x00\x00\x00\x00\x00", 8));
        mode_ = original_.indexOf(QByteArray("\x22\x00\x02\x00", 4));  // DATEMODE
    }
    bool valid() const { return rk_ > 0 && mode_ > 0; }

    // A1 with `cell` (10 bytes after the row and column) in a record of `type`.
    QString readA1(quint16 type, const QByteArray& cell, bool date1904) {
        QByteArray patched = original_;
        patched[rk_] = char(type & 0xFF);
        patched[rk_ + 1] = char(type >> 8);
        patched.replace(rk_ + 8, 6, cell.left(6).leftJustified(6, '\0'));
        patched[mode_ + 4] = char(date1904 ? 1 : 0);
        const QString path = dir_.filePath(u"copy.xls"_s);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
        out.write(patched);
        out.close();
        QString text = u"(none)"_s;
        ReadSheetRange(path, u"Sheet1"_s, {1, 1, 1, 1}, [&text](const QStringList& cells) { return text = cells[0], true; });
        return text;
    }

private:
    QByteArray original_;
    qsizetype rk_ = -1, mode_ = -1;
    QTemporaryDir dir_;
};

// FreeXL's calendar takes every fourth year as a leap year; our reader turns
// its text back into the serial.
TEST(Workbook, FreeXlDatesMendedPast2100AndIn1904System) {
    Dates1904Copy copy;
    ASSERT_TRUE(copy.valid());
    struct Case { bool date1904; quint32 serial; const char* text; };
    const Case cases[] = {
        {false, 36000, "1998/07/24"},
        {false, 73111, "2100/03/02"},  // FreeXL's "2100-03-01", after its 2100-02-29
        {false, 2958465, "9999/12/31"},
        {true, 1000, "1906/09/27"},
        {true, 2957003, "9999/12/31"},
        {true, 0, "1904/01/02"},  // serial 0 is the one day FreeXL loses
    };
    for (const Case& c : cases) {
        const quint32 rk = (c.serial << 2) | 2;  // an integer RK
        const QByteArray cell = QByteArray("\x15\x00", 2) + char(rk) + char(rk >> 8) + char(rk >> 16) + char(rk >> 24);
        EXPECT_EQ(copy.readA1(0x027E, cell, c.date1904), QString::fromLatin1(c.text)) << c.serial;
    }
}

// A BOOLERR cell: FreeXL gives a Boolean as 1 or 0 and an error as 1.
TEST(Workbook, FreeXlReadsBooleansAndErrorsAsNumbers) {
    Dates1904Copy copy;
    ASSERT_TRUE(copy.valid());
    EXPECT_EQ(copy.readA1(0x0205, QByteArray("\x15\x00\x01\x00", 4), false), u"1"_s);
    EXPECT_EQ(copy.readA1(0x0205, QByteArray("\x15\x00\x00\x00", 4), false), u"0"_s);
    EXPECT_EQ(copy.readA1(0x0205, QByteArray("\x15\x00\x07\x01", 4), false), u"1"_s);  // #DIV/0!
}

// FreeXL looks a cell's format up without checking the index: a cell whose
// format lies past the table is refused with its file ("(none)": no row read).
TEST(Workbook, XlsCellFormatPastTheTableRefused) {
    Dates1904Copy copy;
    ASSERT_TRUE(copy.valid());
    EXPECT_EQ(copy.readA1(0x027E, QByteArray("\x15\x00\x06\x00\x00\x00", 6), false), u"1900/01/01"_s);
    EXPECT_EQ(copy.readA1(0x027E, QByteArray("\x0A\xC6\x06\x00\x00\x00", 6), false), u"(none)"_s);
}

// FreeXL trusts the lengths in a file: it reads past its buffers when a
// string overruns its record or a folder entry's name its entry, and frees what it never allocated when a sheet
// is sized past the format's limits. Such files are refused before FreeXL
// sees them.
TEST(Workbook, XlsWithLengthsPastTheirRecordsRefused) {
    QFile f(fixture(u"Test95J.xls"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    const qsizetype label = original.indexOf("\x04\x02\x0B\x00\x00\x00\x00\x00\x0F\x00\x03\x00" "ASC");
    ASSERT_GT(label, 0);
    QByteArray longLabel = original;
    longLabel[label + 10] = char(0x40);  // 64 characters in an 11-byte record
    QByteArray badDirectory = original;
    badDirectory[0x30 + 3] = char(0x7F);  // the directory's first sector far past the end
    // A sheet of 16,777,216 rows, past BIFF8's 65,536: FreeXL would make room for its cells.
    QFile f97(fixture(u"Test97J.xls"_s));
    ASSERT_TRUE(f97.open(QIODevice::ReadOnly));
    QByteArray hugeSheet = f97.readAll();
    const qsizetype dimensions = hugeSheet.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
    ASSERT_GT(dimensions, 0);
    hugeSheet[dimensions + 4 + 7] = char(0x01);
    // The root entry's name said to be 5,632 bytes long, in an entry of 128.
    QByteArray longName = original;
    const qsizetype root = (qsizetype(quint8(original[0x30])) + 1) * 512;  // first directory sector
    longName[root + 64] = char(0x00);
    longName[root + 65] = char(0x16);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bad.xls"_s);
    for (const auto& [bytes, words] : {std::pair{longLabel, "文字列"}, std::pair{badDirectory, "セクタ"},
                                       std::pair{hugeSheet, "大きさ"}, std::pair{longName, "名前"}}) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        const Sheet s = read(path, u"漢字名"_s, {1, 1, 1, 1});
        EXPECT_FALSE(s.result.ok);
        EXPECT_TRUE(s.result.reason.contains(QString::fromUtf8(words))) << s.result.reason.toStdString();
    }
}

TEST(Workbook, ExcelXlsx) {
    const Sheet tutorial = read(fixture(u"tutorial03.xlsx"_s), u"sheet1"_s, {1, 6, 1, 3});
    ASSERT_TRUE(tutorial.result.ok) << tutorial.result.reason.toStdString();
    EXPECT_EQ(tutorial.rows, (QStringList{u"Item|Date|Cost"_s, u"Rent|2013/01/13|1000"_s, u"Gas|2013/01/14|100"_s,
                                          u"Food|2013/01/16|300"_s, u"Gym|2013/01/20|50"_s, u"Total||1450"_s}));
    // B2:D5: three cells (D is past the used area) in each of four rows.
    EXPECT_EQ(read(fixture(u"tutorial03.xlsx"_s), u"Sheet1"_s, {2, 5, 2, 4}).rows,
              (QStringList{u"2013/01/13|1000|"_s, u"2013/01/14|100|"_s, u"2013/01/16|300|"_s, u"2013/01/20|50|"_s}));
    EXPECT_EQ(read(fixture(u"utf8_03.xlsx"_s), u"CAFÉ"_s, {1, 1, 1, 1}).rows, QStringList{u"Café"_s});
    EXPECT_EQ(read(fixture(u"utf8_11.xlsx"_s), u"Sheet1"_s, {1, 1, 1, 1}).rows, QStringList{u"１２３４５"_s});
}

TEST(Workbook, WholeColumnRangeReadsPastTheUsedArea) {
    for (const QString file : {u"tutorial03.xlsx"_s, u"Test97J.xls"_s}) {
        int rows = 0;
        QStringList last;
        const XlsReadResult r = ReadSheetRange(fixture(file), file.endsWith(u".xls") ? u"漢字名"_s : u"Sheet1"_s,
                                               {1, XlsMaxRows, 1, 2}, [&](const QStringList& cells) {
                                                   ++rows;
                                                   last = cells;
                                                   return true;
                                               });
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(rows, XlsMaxRows);
        EXPECT_EQ(last, (QStringList{u""_s, u""_s}));
    }
    int rows = 0;
    ReadSheetRange(fixture(u"tutorial03.xlsx"_s), u"Sheet1"_s, {1, 6, 1, 3}, [&](const QStringList&) { return ++rows < 2; });
    EXPECT_EQ(rows, 2);
}

TEST(Workbook, Refused) {
    QTemporaryDir dir;
    const QString text = dir.filePath(u"a.xls"_s);
    const QString cut = dir.filePath(u"cut.xlsx"_s);
    QFile(fixture(u"utf8_03.xlsx"_s)).copy(cut);
    QFile::resize(cut, 3000);
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("a,b\n1,2\n");
    t.close();
    struct Case { QString path; QString sheet; XlsRange range; const char* words; };
    const Case cases[] = {
        {fixture(u"encrypted.xls"_s), u"Sheet1"_s, {1, 1, 1, 1}, "暗号化"},
        {fixture(u"Test97J.xls"_s), u"漢字"_s, {1, 1, 1, 1}, "漢字"},
        {fixture(u"tutorial03.xlsx"_s), u"Sheet2"_s, {1, 1, 1, 1}, "Sheet2"},
        {text, u"Sheet1"_s, {1, 1, 1, 1}, "ブック"},
        {cut, u"Café"_s, {1, 1, 1, 1}, "ブック"},
        {dir.filePath(u"none.xlsx"_s), u"Sheet1"_s, {1, 1, 1, 1}, "開けません"},
        {fixture(u"tutorial03.xlsx"_s), u"Sheet1"_s, {1, XlsMaxRows + 1, 1, 1}, "行"},
        {fixture(u"tutorial03.xlsx"_s), u"Sheet1"_s, {0, 1, 1, 1}, "行"},
        {fixture(u"tutorial03.xlsx"_s), u"Sheet1"_s, {3, 2, 1, 1}, "行"},
        {fixture(u"tutorial03.xlsx"_s), u"Sheet1"_s, {1, 1, 2, 1}, "列"},
        {fixture(u"tutorial03.xlsx"_s), u"Sheet1"_s, {1, 1, 1, XlsMaxColumns + 1}, "列"},
    };
    for (const Case& c : cases) {
        const Sheet s = read(c.path, c.sheet, c.range);
        EXPECT_FALSE(s.result.ok) << c.words;
        EXPECT_TRUE(s.result.reason.contains(QString::fromUtf8(c.words))) << s.result.reason.toStdString();
        EXPECT_TRUE(s.rows.isEmpty());
    }
}

// What Excel writes and the fixtures lack: shared strings with rich runs,
// Japanese phonetic readings and escapes, inline strings, Booleans, errors,
// cached formula text, date formats built in and custom, rows and cells
// without their numbers, rows left out.
TEST(Workbook, XlsxCellKinds) {
    XlsxParts p;
    p.sharedStrings = "<si><t>漢字</t><rPh sb=\"0\" eb=\"2\"><t>カンジ</t></rPh></si>"
                      "<si><r><t>赤</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> 太字</t></r></si>"
                      "<si><t>a_x000D_b_x005F_x0041_</t></si>";
    p.numFmts = "<numFmt numFmtId=\"164\" formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/>"
                "<numFmt numFmtId=\"165\" formatCode=\"[Red]#,##0;&quot;△&quot;0\"/>"
                "<numFmt numFmtId=\"166\" formatCode=\"[h]:mm\"/>";
    p.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
                "<xf numFmtId=\"166\"/><xf numFmtId=\"2\"/><xf numFmtId=\"57\"/>";
    p.sheetData =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>インライン</t></is></c><c r=\"B2\" t=\"b\"><v>1</v></c>"
        "<c r=\"C2\" t=\"b\"><v>0</v></c><c r=\"D2\" t=\"e\"><v>#DIV/0!</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"str\"><f>A1&amp;\"x\"</f><v>漢字x</v></c><c r=\"B3\"><f>1/3</f><v>0.33333333333333331</v></c>"
        "<c r=\"C3\" s=\"1\"><v>45000</v></c><c r=\"D3\" s=\"2\"><v>45000.25</v></c></row>"
        "<row><c s=\"3\"><v>-12</v></c><c s=\"4\"><v>1.5</v></c><c s=\"5\"><v>2.5</v></c><c s=\"6\"><v>45000</v></c></row>"
        "<row r=\"6\"><c r=\"B6\"><v>1E-3</v></c></row>"
        "<row r=\"9\"><c r=\"A9\"><v>9</v></c></row>";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kinds.xlsx"_s);
    ASSERT_TRUE(WriteZip(path, XlsxMembers(p)));
    const Sheet s = read(path, u"Sheet1"_s, {1, 7, 1, 4});
    ASSERT_TRUE(s.result.ok) << s.result.reason.toStdString();
    EXPECT_EQ(s.rows, (QStringList{u"漢字|赤 太字|a\rb_x0041_|"_s, u"インライン|True|False|"_s,
                                   u"漢字x|0.333333333333333|2023/03/15|2023/03/15 6:00:00"_s,
                                   u"-12|1900/01/01 12:00:00|2.5|2023/03/15"_s, u"|||"_s, u"|0.001||"_s, u"|||"_s}));
    p.date1904 = true;
    p.sheetData = "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>0</v></c></row>";
    ASSERT_TRUE(WriteZip(path, XlsxMembers(p)));
    EXPECT_EQ(read(path, u"Sheet1"_s, {1, 1, 1, 1}).rows, QStringList{u"1904/01/01"_s});
}

TEST(Workbook, DamagedOrHostileXlsxRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bad.xlsx"_s);
    QByteArray bigRow = "<row r=\"1\">";
    for (int c = 1; c <= 100; ++c) bigRow += "<c><v>" + QByteArray::number(c) + "</v></c>";
    bigRow += "</row>";
    XlsxLimits small;
    small.sheetBytes = 1000;
    XlsxLimits fewCells;
    fewCells.cells = 50;
    struct Case { QByteArray sheetData; const XlsxLimits* limits; const char* words; };
    const Case cases[] = {
        {"<row r=\"1\"/><row r=\"1\"/>", nullptr, "行番号"},
        {"<row r=\"1048577\"/>", nullptr, "行番号"},
        {"<row r=\"1\"><c r=\"B1\"/><c r=\"A1\"/></row>", nullptr, "列番号"},
        {"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>", nullptr, "共有文字列"},
        {"<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>", nullptr, "数値"},
        {"<row r=\"1\"><c r=\"A1\"><v>1</v></row>", nullptr, "壊れて"},
        {bigRow, &small, "大きすぎ"},
        {bigRow, &fewCells, "セルの数"},
    };
    for (const Case& c : cases) {
        XlsxParts p;
        p.sheetData = c.sheetData;
        p.sharedStrings = "<si><t>x</t></si>";
        ASSERT_TRUE(WriteZip(path, XlsxMembers(p)));
        const XlsxLimits defaults;
        const Sheet s = read(path, u"Sheet1"_s, {1, 1, 1, 1}, c.limits ? c.limits : &defaults);
        EXPECT_FALSE(s.result.ok) << c.words;
        EXPECT_TRUE(s.result.reason.contains(QString::fromUtf8(c.words))) << c.words << ": " << s.result.reason.toStdString();
    }
}

}  // namespace

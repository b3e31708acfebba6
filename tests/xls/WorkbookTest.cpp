// Worksheet ranges: Japanese .xls of Excel 95 (CP932), 97 and 2000, an .xls
// of LibreOffice with a string over CONTINUE records, small .xls written
// here for each kind of cell record and for damaged files, .xlsx of Excel
// and small packages written here for what the fixtures lack, ranges past
// the used area, and damaged or hostile files refused with their reason.
#include "platform/xls/SheetReaders.h"
#include "platform/xls/Workbook.h"
#include "support/BiffWorkbook.h"
#include "support/XlsxPackage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Failures show the texts.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
void PrintTo(const QStringList& l, std::ostream* os) { *os << '"' << l.join(u"\"\n\"").toStdString() << '"'; }
QT_END_NAMESPACE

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

// Bytes written to a file of the folder, its path returned.
QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

QByteArray fixtureBytes(const QString& name) {
    QFile f(fixture(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Workbook, JapaneseXlsOfExcel95And97) {
    // B7 is a formula, =B4+B6: its cached result.
    const QStringList expected = {
        u"ASC|This Data is 'ASC Only'"_s, u"漢字も入る|漢字のデータ"_s, u"Date|1964/03/23"_s, u"INTEGER|12345"_s,
        u"Float|1.29"_s, u"Double|1234567.89012345"_s, u"Formula|1246912.89012345"_s, u"Float|"_s, u"|"_s,
    };
    for (const QString file : {u"Test97J.xls"_s, u"Test95J.xls"_s}) {
        const Sheet s = read(fixture(file), u"漢字名"_s, {1, 9, 1, 2});
        ASSERT_TRUE(s.result.ok) << file.toStdString() << s.result.reason.toStdString();
        EXPECT_EQ(s.rows, expected) << file.toStdString();
    }
    const Sheet ascii = read(fixture(u"Test97J.xls"_s), u"SHEET1-asc"_s, {8, 8, 1, 3});
    EXPECT_EQ(ascii.rows, QStringList{u"BIG INTEGER|123456789012|"_s});
}

// Excel 2000's Japanese built-in formats: an era date (平成), a 年月日 date
// and a time, each in two formats.
TEST(Workbook, JapaneseBuiltInDateFormatsReadAsDates) {
    const Sheet s = read(fixture(u"Test2000J.xls"_s), u"Sheet1"_s, {5, 7, 1, 3});
    ASSERT_TRUE(s.result.ok) << s.result.reason.toStdString();
    EXPECT_EQ(s.rows, (QStringList{u"平成|2000/11/24|2000/12/24"_s, u"日付|2009/07/01|2009/07/01"_s, u"時刻|12:23:45|12:23:45"_s}));
}

// LibreOffice's workbook: a string of 16,001 characters in A1 runs over
// four records; formulas keep their results, a 年月日 date format.
TEST(Workbook, LongStringOverContinueRecordsOfLibreOffice) {
    const Sheet s = read(fixture(u"LongString.xls"_s), u"sheet1"_s, {1, 2, 1, 5});
    ASSERT_TRUE(s.result.ok) << s.result.reason.toStdString();
    ASSERT_EQ(s.rows.size(), 2);
    const QString a1 = s.rows[0].section(u'|', 0, 0);
    EXPECT_EQ(a1.size(), 16001);
    EXPECT_EQ(a1, QString(u"ABCDEFGHIJ"_s).repeated(1000) + QString(u"漢字かなカナ"_s).repeated(1000) + u'Z');
    EXPECT_EQ(s.rows[0].section(u'|', 1), u"0.333333333333333|文字列|True|"_s);
    EXPECT_EQ(s.rows[1], u"2009/07/01|12:23:45|1234.5|1906/10/04|ﾃｽﾄ"_s);
    EXPECT_EQ(read(fixture(u"LongString.xls"_s), u"漢字名"_s, {1, 1, 1, 1}).rows, QStringList{u"-7"_s});
}

// Dates1904.xls holds one cell, A1, an RK record of 10 bytes; copies of it
// with that record and the date system changed try each kind of cell.
class Dates1904Copy {
public:
    Dates1904Copy() : original_(fixtureBytes(u"Dates1904.xls"_s)) {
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
        QString text = u"(none)"_s;
        ReadSheetRange(written(dir_, u"copy.xls"_s, patched), u"Sheet1"_s, {1, 1, 1, 1},
                       [&text](const QStringList& cells) { return text = cells[0], true; });
        return text;
    }

private:
    QByteArray original_;
    qsizetype rk_ = -1, mode_ = -1;
    QTemporaryDir dir_;
};

// Cell format 0x15 shows a date (a custom format), 0x0F is General.
TEST(Workbook, XlsNumbersBooleansAndDatesOfBothSystems) {
    Dates1904Copy copy;
    ASSERT_TRUE(copy.valid());
    const auto rk = [](int xf, quint32 rk) { return Le16(xf) + Le32(rk); };
    struct Case { quint16 type; QByteArray cell; bool date1904; const char* text; };
    const Case cases[] = {
        {0x027E, rk(0x15, 36000 << 2 | 2), false, "1998/07/24"},
        {0x027E, rk(0x15, 73111 << 2 | 2), false, "2100/03/02"},  // 2100 is no leap year
        {0x027E, rk(0x15, 2958465u << 2 | 2), false, "9999/12/31"},
        {0x027E, rk(0x15, 1000 << 2 | 2), true, "1906/09/27"},
        {0x027E, rk(0x15, 2957003u << 2 | 2), true, "9999/12/31"},
        {0x027E, rk(0x15, 0 | 2), true, "1904/01/01"},
        {0x027E, rk(0x0F, 0xFFFFFFFEu), false, "-1"},                     // a 30-bit integer, signed
        {0x027E, rk(0x0F, 12345 << 2 | 3), false, "123.45"},             // an integer over 100
        {0x027E, rk(0x0F, 0x3FF80000), false, "1.5"},                    // the high bits of a double
        {0x027E, rk(0x0F, 0x3FF80000 | 1), false, "0.015"},              // a double over 100
        {0x027E, rk(0x0AC6, 6 << 2 | 2), false, "6"},                    // a format past the table: General
        {0x0205, Le16(0x0F) + QByteArray("\x01\x00", 2), false, "True"},  // BOOLERR
        {0x0205, Le16(0x0F) + QByteArray("\x00\x00", 2), false, "False"},
        {0x0205, Le16(0x0F) + QByteArray("\x07\x01", 2), false, ""},      // #DIV/0!
    };
    for (const Case& c : cases)
        EXPECT_EQ(copy.readA1(c.type, c.cell, c.date1904), QString::fromLatin1(c.text)) << c.text;
}

// A workbook written here: the globals' formats (built-in Japanese ones and
// custom codes) and a sheet of every kind of cell record.
BiffBook kindsBook(bool date1904) {
    BiffBook book;
    book.globals = BiffRecord(0x0022, Le16(date1904 ? 1 : 0)) +
                   BiffFormat(164, u"yyyy\"年\"m\"月\"d\"日\""_s) + BiffFormat(165, u"[Red]#,##0;\"△\"0"_s);
    for (const int format : {0, 14, 164, 165, 31, 57, 2, 46, 32}) book.globals += BiffXf(format);
    book.globals += BiffSst({{u"漢字"_s, 1, QByteArray(10, '\x02')}, {u"abc"_s}});
    const auto formula = [](int row, int col, int xf, const QByteArray& value) {
        return BiffRecord(0x0006, BiffCell(row, col, xf) + value + Le16(0) + Le32(0) + Le16(3) + QByteArray("\x1E\x01\x00", 3));
    };
    const auto special = [](char kind, char value) {
        return QByteArray(1, kind) + '\0' + value + QByteArray(3, '\0') + QByteArray(2, '\xFF');
    };
    const auto rk = [](int xf, qint32 n) { return Le16(xf) + Le32(quint32(n) << 2 | 2); };
    QByteArray& r = book.sheets.emplaceBack(BiffSheet{u"Sheet1"_s, {}}).records;
    r += BiffRecord(0x00FD, BiffCell(0, 0, 0) + Le32(0)) + BiffRecord(0x00FD, BiffCell(0, 1, 0) + Le32(1)) +
         BiffRecord(0x0204, BiffCell(0, 2, 0) + BiffString16(u"ラベル"_s)) + BiffRecord(0x0201, BiffCell(0, 3, 0));
    // Formulas: a number, a text in the STRING record after it (an ARRAY
    // record between), a Boolean, an error, an empty text, a date.
    r += formula(1, 0, 0, LeDouble(1.0 / 3)) + formula(1, 1, 0, special(0, 0)) + BiffRecord(0x0221, QByteArray(14, '\0')) +
         BiffRecord(0x0207, BiffString16(u"式の文字列"_s)) + formula(1, 2, 0, special(1, 1)) + formula(1, 3, 0, special(2, 7)) +
         formula(1, 4, 0, special(3, 0)) + formula(1, 5, 2, LeDouble(45000));
    // A STRING with no formula waiting for it is no cell's.
    r += BiffRecord(0x0207, BiffString16(u"迷子"_s));
    // Dates: built-in 14, custom 年月日, Japanese built-in 31 (年月日) and 57 (era), 32 (時分); then numbers.
    r += BiffRecord(0x0203, BiffCell(2, 0, 1) + LeDouble(45000.25)) + BiffRecord(0x027E, BiffCell(2, 1, 2) + Le32(45000 << 2 | 2)) +
         BiffRecord(0x00BD, Le16(2) + Le16(2) + rk(4, 45000) + rk(5, 45000) + rk(8, 0) + Le16(4)) +
         BiffRecord(0x0203, BiffCell(2, 5, 6) + LeDouble(2.5));
    // A chart inside the sheet has cells of its own, which are not the sheet's.
    r += BiffBof(0x0020) + BiffRecord(0x0203, BiffCell(3, 0, 0) + LeDouble(99)) + BiffRecord(0x000A, {});
    r += BiffRecord(0x00BD, Le16(3) + Le16(1) + rk(3, -12) + rk(7, 0) + Le16(2)) +
         BiffRecord(0x0205, BiffCell(3, 3, 0) + QByteArray("\x01\x00", 2)) + BiffRecord(0x0203, BiffCell(3, 9, 0) + LeDouble(1)) +
         BiffRecord(0x0203, BiffCell(30, 0, 0) + LeDouble(1));
    book.sheets.append(BiffSheet{u"二枚目"_s, BiffRecord(0x00FD, BiffCell(0, 0, 0) + Le32(1))});
    return book;
}

TEST(Workbook, XlsCellRecordsOfEveryKind) {
    QTemporaryDir dir;
    const Sheet s = read(written(dir, u"kinds.xls"_s, BiffWorkbookFile(kindsBook(false))), u"Sheet1"_s, {1, 5, 1, 6});
    ASSERT_TRUE(s.result.ok) << s.result.reason.toStdString();
    EXPECT_EQ(s.rows, (QStringList{u"漢字|abc|ラベル|||"_s, u"0.333333333333333|式の文字列|True|||2023/03/15"_s,
                                   u"2023/03/15 6:00:00|2023/03/15|2023/03/15|2023/03/15|0:00:00|2.5"_s,
                                   u"|-12|0:00:00|True||"_s, u"|||||"_s}));
    EXPECT_EQ(read(written(dir, u"kinds.xls"_s, BiffWorkbookFile(kindsBook(false))), u"二枚目"_s, {1, 1, 1, 1}).rows,
              QStringList{u"abc"_s});
    // The 1904 system: the same serial four years and a day later.
    EXPECT_EQ(read(written(dir, u"kinds1904.xls"_s, BiffWorkbookFile(kindsBook(true))), u"Sheet1"_s, {3, 3, 2, 2}).rows,
              QStringList{u"2027/03/16"_s});
}

// Shared strings over CONTINUE records: each piece of characters starts with
// a flags byte of its own width (8 bits, then 16 bits), a string's header
// moves whole into the next record, runs and phonetic data run over the
// records' ends. A string of 16,001 characters in A1.
TEST(Workbook, XlsSharedStringsOverContinueRecords) {
    const QString longText = QString(u'x').repeated(9000) + QString(u"漢字"_s).repeated(3500);
    ASSERT_EQ(longText.size(), 16000);
    const QList<BiffSstString> strings = {
        {longText + u'!', 2, QByteArray(30, '\x03')}, {u"abcdefghijklmnopqrstuvwxyz"_s}, {u"あいうえおかきくけこ"_s, 3, QByteArray(7, '\x04')},
        {u"ab漢字cdefghij"_s}, {u""_s}, {u"ﾃｽﾄ"_s}, {u"éà"_s},
    };
    QTemporaryDir dir;
    for (const qsizetype limit : {qsizetype(8224), qsizetype(21), qsizetype(40)}) {
        BiffBook book;
        book.globals = BiffXf(0) + BiffSst(strings, limit);
        QByteArray& r = book.sheets.emplaceBack(BiffSheet{u"Sheet1"_s, {}}).records;
        for (int i = 0; i < strings.size(); ++i) r += BiffRecord(0x00FD, BiffCell(i, 0, 0) + Le32(i));
        const Sheet s = read(written(dir, u"sst.xls"_s, BiffWorkbookFile(book)), u"Sheet1"_s, {1, int(strings.size()), 1, 1});
        ASSERT_TRUE(s.result.ok) << limit << s.result.reason.toStdString();
        ASSERT_EQ(s.rows.size(), strings.size());
        for (int i = 0; i < strings.size(); ++i) EXPECT_EQ(s.rows[i], strings[i].text) << limit << " " << i;
    }
}

// Damaged workbooks are refused, naming what is wrong.
TEST(Workbook, DamagedXlsRefusedWithTheReason) {
    BiffBook good;
    good.globals = BiffXf(0) + BiffSst({{u"a"_s}});
    good.sheets.append(BiffSheet{u"Sheet1"_s, BiffRecord(0x00FD, BiffCell(0, 0, 0) + Le32(0))});
    const QByteArray stream = BiffWorkbookStream(good);
    const qsizetype list = stream.indexOf(QByteArray("\x85\x00", 2));
    const qsizetype cell = stream.lastIndexOf(QByteArray("\xFD\x00\x0A\x00", 4));
    ASSERT_GT(list, 0);
    ASSERT_GT(cell, 0);
    const auto patched = [&](qsizetype at, const QByteArray& bytes) { return QByteArray(stream).replace(at, bytes.size(), bytes); };
    BiffBook shortCell = good;
    shortCell.sheets[0].records = BiffRecord(0x0203, BiffCell(0, 0, 0) + QByteArray(3, '\0'));
    BiffBook longLabel = good;
    longLabel.sheets[0].records = BiffRecord(0x0204, BiffCell(0, 0, 0) + Le16(40) + '\x00' + "only ten..");
    // A copy of Excel 95's workbook whose LABEL says 64 characters in a record of 11 bytes.
    QByteArray excel95 = fixtureBytes(u"Test95J.xls"_s);
    const qsizetype label = excel95.indexOf("\x04\x02\x0B\x00\x00\x00\x00\x00\x0F\x00\x03\x00" "ASC");
    ASSERT_GT(label, 0);
    excel95[label + 10] = char(0x40);
    QByteArray loopedDirectory = fixtureBytes(u"Test95J.xls"_s);
    loopedDirectory[0x30 + 3] = char(0x7F);  // the directory's first sector far past the end
    struct Case { QByteArray file; const char* sheet; const char* words; };
    const Case cases[] = {
        {CompoundFileOf(patched(list + 4, Le32(quint32(stream.size() + 100)))), "Sheet1", "シート「Sheet1」の位置"},
        {CompoundFileOf(patched(cell + 10, Le32(1))), "Sheet1", "共有文字列の番号"},
        {CompoundFileOf(patched(cell + 2, Le16(0x4000))), "Sheet1", "はみ出して"},
        {CompoundFileOf(patched(4, Le16(0x0400))), "Sheet1", "BIFF"},
        {BiffWorkbookFile(shortCell), "Sheet1", "短すぎ"},
        {BiffWorkbookFile(longLabel), "Sheet1", "文字列"},
        {excel95, "Sheet1-ASC", "文字列"},
        {loopedDirectory, "漢字名", "セクタ"},
        {BiffWorkbookFile(good).left(1500), "Sheet1", "セクタ番号"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const Sheet s = read(written(dir, u"bad.xls"_s, c.file), QString::fromUtf8(c.sheet), {1, 1, 1, 1});
        EXPECT_FALSE(s.result.ok) << c.words;
        EXPECT_FALSE(s.result.noSuchSheet) << c.words;
        EXPECT_TRUE(s.result.reason.contains(QString::fromUtf8(c.words))) << c.words << ": " << s.result.reason.toStdString();
        EXPECT_TRUE(s.rows.isEmpty()) << c.words;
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
    struct Case { QString path; QString sheet; XlsRange range; const char* words; bool noSuchSheet = false; };
    const Case cases[] = {
        {fixture(u"encrypted.xls"_s), u"Sheet1"_s, {1, 1, 1, 1}, "暗号化"},
        {fixture(u"Test97J.xls"_s), u"漢字"_s, {1, 1, 1, 1}, "シート「漢字」がありません", true},
        {fixture(u"tutorial03.xlsx"_s), u"Sheet2"_s, {1, 1, 1, 1}, "シート「Sheet2」がありません", true},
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
        EXPECT_EQ(s.result.noSuchSheet, c.noSuchSheet) << c.words;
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

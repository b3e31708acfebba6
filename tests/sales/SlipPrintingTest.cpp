// Printing the sales slip: the sheets cut from the slip's lines, the print
// table and print state each sheet hands the layouts, and the job's output
// (preview windows, one print dialog, one PDF).
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "app/sales/SlipPrinting.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintJob.h"
#include "support/AppFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using report::PreviewWindow;
using report::PrintDialogScript;

namespace {

class SlipPrinting : public AppFixture {
protected:
    // Preview windows are closed before the base teardown, so windows left by one test are not
    // counted in the next.
    void TearDown() override {
        PreviewWindow::closeAll();
        AppFixture::TearDown();
    }
    // The slip's lines 1..n: "品i", quantity i, price 100, amount 100 i;
    // the lines given in `nullAt` have no name.
    static void lines(int n, const QList<int>& nullAt = {}) {
        // The table is emptied first, so lines(3) leaves exactly rows 1..3 named 品1..品3, with
        // quantities 1..3 and amounts 100..300.
        DataEnv.WorkDB.execute(u"delete from w売伝明細"_s);
        for (int i = 1; i <= n; ++i)
            DataEnv.WorkDB.execute(u"insert into w売伝明細 (行番号, 商品名, 数量, 単位, 単価, 金額, メモ) values (?, ?, ?, '個', 100, ?, 0)"_s,
                                   {Value(i), nullAt.contains(i) ? Value() : Value(u"品%1"_s.arg(i)), Value(i), Value(i * 100)});
    }
    static 納品書印刷Header header() {
        納品書印刷Header h;
        h.伝票番号 = u"000123"_s;
        h.日付 = u"2005/03/31"_s;
        h.顧客名 = u"鈴木商店"_s;
        h.敬称 = u"様"_s;
        h.郵便番号 = u"1234567"_s;
        h.住所1 = u"大阪市北区"_s;
        h.電話番号 = u"06-1111-2222"_s;
        h.FAX = u"06-1111-3333"_s;
        h.担当 = u"田中"_s;
        h.入金 = u"1,000"_s;
        h.税抜計 = u"10,000"_s;
        h.税計 = u"1,000"_s;
        h.合計 = u"11,000"_s;
        return h;
    }
    static QStringList printTable() {
        QStringList names;
        Cursor c = DataEnv.WorkDB.openCursor(u"select 商品名 from w売伝明細印刷"_s);
        // Names come back in the order the cursor returns the print table's rows.
        for (; !c.eof(); c.moveNext()) names << c[0].toString();
        return names;
    }
};

TEST_F(SlipPrinting, SheetsOfEachStationery) {
    struct Case {
        const char* paper;
        int lines;
        std::vector<int> rows;  // rows of each sheet
    };
    // Lines per sheet are 6 for N-410, N-420 and N-430, 43 for N-440 and 14 for N-450. So 13 lines
    // on N-410 give 6, 6 and 1, and 0 lines give no sheet.
    const Case cases[] = {
        {"N-410", 13, {6, 6, 1}}, {"N-410", 7, {6, 1}},      {"N-410", 6, {6}},          {"N-440", 43, {43}},
        {"N-440", 44, {43, 1}},   {"N-440", 86, {43, 43}},   {"N-440", 87, {43, 43, 1}}, {"N-450", 14, {14}},
        {"N-450", 15, {14, 1}},   {"N-450", 28, {14, 14}},   {"N-420", 12, {6, 6}},      {"N-430", 12, {6, 6}},
        {"N-410", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paper << " " << c.lines << " lines");
        const 売上伝票用紙Desc& paper = Find売上伝票用紙(QString::fromUtf8(c.paper));
        lines(c.lines);
        const auto sheets = Read売伝Sheets(paper.linesPerSheet);
        ASSERT_EQ(sheets.size(), c.rows.size());
        // The total page count is set from the number of sheets before any sheet is prepared.
        Set納品書印刷データ(paper, header(), true, int(sheets.size()));
        EXPECT_EQ(伝票印刷データ.トータルページ, int(c.rows.size()));
        int first = 1;
        for (size_t p = 0; p < sheets.size(); ++p) {
            // Sheets are prepared in turn, numbered from 1, and each one rewrites the print table.
            Prepare納品書Sheet(paper, sheets[p], int(p + 1));
            EXPECT_EQ(伝票印刷データ.カレントページ, int(p + 1));
            EXPECT_EQ(印刷明細行数, c.rows[p]);
            const QStringList names = printTable();
            ASSERT_EQ(names.size(), c.rows[p]);
            // first moves on by the rows of the earlier sheets. For 13 lines on N-410 the sheets
            // start at 品1, 品7 and 品13.
            EXPECT_EQ(names.front(), u"品%1"_s.arg(first));
            // After a sheet is prepared, the form slot holds the form that Read印刷フォーム gives for
            // the paper's 型番.
            EXPECT_EQ(印刷フォームSlot.toInt(), Read印刷フォーム(paper.型番));
            first += c.rows[p];
        }
    }
}

TEST_F(SlipPrinting, NullLinesArePassedOverEmptyNamesPrinted) {
    // Lines 1-8, line 3 without a name, line 5 with an empty one: 7 printable.
    lines(8, {3});
    DataEnv.WorkDB.execute(u"update w売伝明細 set 商品名 = '' where 行番号 = 5"_s);
    // Seven printable lines at six per sheet make two sheets.
    const auto sheets = Read売伝Sheets(6);
    ASSERT_EQ(sheets.size(), 2u);
    Prepare納品書Sheet(Find売上伝票用紙(u"N-410"_s), sheets[0], 1);
    EXPECT_EQ(printTable(), (QStringList{u"品1"_s, u"品2"_s, u"品4"_s, QString(), u"品6"_s, u"品7"_s}));
    Prepare納品書Sheet(Find売上伝票用紙(u"N-410"_s), sheets[1], 2);
    EXPECT_EQ(printTable(), QStringList{u"品8"_s});  // the next sheet starts after the last line written
}

TEST_F(SlipPrinting, DecimalSplit) {
    struct Case {
        double value;
        double whole;
        const char* decimals;
    };
    // The decimals come back as text. 2.5 gives "5", a whole 3 gives two spaces, and 2.257 gives
    // "25", cut off rather than rounded. -2.25 keeps -2 as its whole part.
    const Case cases[] = {{2.5, 2, "5"},       {3, 3, "  "},    {1234.56, 1234, "56"},
                          {-2.25, -2, "25"},  {2.257, 2, "25"}, {0.05, 0, "05"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const SplitFigure d = SplitDecimal(Value(c.value), true);
        EXPECT_EQ(d.whole.toDouble(), c.whole);
        EXPECT_EQ(d.decimals.toString(), QString::fromUtf8(c.decimals));
        // With the flag false, the decimals are always Null.
        EXPECT_TRUE(SplitDecimal(Value(c.value), false).decimals.isNull());
    }
    // A Null value gives Null for both parts.
    EXPECT_TRUE(SplitDecimal(Value(), true).whole.isNull());
    EXPECT_TRUE(SplitDecimal(Value(), true).decimals.isNull());
    // By the setting, through the print table: quantity 2.5 and price 1234.56.
    struct Setting {
        const char* name;
        bool qty, price;
    };
    // Both the full-width and the ASCII plus spelling count as quantity and price.
    const Setting settings[] = {{"数量＋単価", true, true}, {"数量+単価", true, true}, {"数量", true, false},
                                {"単価", false, true},       {"使用しない", false, false}};
    DataEnv.WorkDB.execute(u"delete from w売伝明細"_s);
    DataEnv.WorkDB.execute(u"insert into w売伝明細 (行番号, 商品名, 数量, 単価, 金額) values (1, 'A', 2.5, 1234.56, 3086)"_s);
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        自社情報Settings.売上小数 = QString::fromUtf8(s.name);
        // Only the first sheet's rows are written into the print table.
        Write売伝明細印刷(Read売伝Sheets(6).at(0));
        Cursor c = DataEnv.WorkDB.openCursor(u"select 数量, 数量小数部, 単価, 単価小数部, 金額 from w売伝明細印刷"_s);
        // The whole parts 2 and 1234 are stored whatever the setting is. A decimal column is Null
        // unless the setting covers it, and the amount is left unsplit.
        EXPECT_EQ(c[0].toDouble(), 2);
        EXPECT_EQ(c[2].toDouble(), 1234);
        EXPECT_EQ(c[1].isNull(), !s.qty);
        EXPECT_EQ(c[3].isNull(), !s.price);
        if (s.qty) EXPECT_EQ(c[1].toString(), u"5"_s);
        if (s.price) EXPECT_EQ(c[3].toString(), u"56"_s);
        EXPECT_EQ(c[4].toDouble(), 3086);
    }
}

TEST_F(SlipPrinting, PrintStateByStationery) {
    // d is the shared 伝票印刷データ that each Set納品書印刷データ call overwrites.
    auto& d = 伝票印刷データ;
    lines(1);
    納品書印刷Header h = header();
    h.入金日付 = QDate(2026, 3, 5);
    h.但書 = QString();
    Set納品書印刷データ(Find売上伝票用紙(u"N-420"_s), h, true, 1);
    EXPECT_EQ(d.入金日付.toString(), u"2026/03/05"_s);
    // A Null 但書 becomes an empty text value, not Null.
    EXPECT_TRUE(d.但書.isText());
    EXPECT_EQ(d.但書.toString(), QString());
    EXPECT_EQ(d.FAX, u"06-1111-3333"_s);
    // On N-420 the postal code 1234567 comes out as 123-4567.
    EXPECT_EQ(d.郵便番号, u"123-4567"_s);
    EXPECT_EQ(d.入金, u"1,000"_s);
    // With the receipt date removed, the next call leaves 入金日付 Null.
    h.入金日付.reset();
    Set納品書印刷データ(Find売上伝票用紙(u"N-420"_s), h, true, 1);
    EXPECT_TRUE(d.入金日付.isNull());
    // N-410: no fax; without the date an empty date; the receipt fields are left.
    Set納品書印刷データ(Find売上伝票用紙(u"N-410"_s), h, false, 1);
    EXPECT_EQ(d.FAX, QString());
    EXPECT_EQ(d.日付, QString());
    EXPECT_TRUE(d.入金日付.isNull());
    // A4: the company names by their switches, the postal code as entered, the mended line count.
    d.自社名 = u"前の印刷"_s;
    自社情報Settings.自社名 = u"山田商事"_s;
    自社情報Settings.自社名2 = u"営業部"_s;
    自社情報Settings.売伝顧客名 = false;
    自社情報Settings.売伝名称2 = true;
    lines(7, {6});
    // The page count passed here is 0. Seven rows, one of them nameless, still give 明細行数 7.
    Set納品書印刷データ(Find売上伝票用紙(u"A4白紙"_s), h, true, 0);
    EXPECT_EQ(d.自社名, QString());
    EXPECT_EQ(d.自社名2, u"営業部"_s);
    EXPECT_EQ(d.郵便番号, u"1234567"_s);
    EXPECT_EQ(d.明細行数, 7);
    EXPECT_EQ(&Find売上伝票用紙(u""_s), &Find売上伝票用紙(u"n-410"_s));  // case counts: plain A4
    EXPECT_EQ(Find売上伝票用紙(u"n-410"_s).layout, u"rpt納品書A401"_s);
}

TEST_F(SlipPrinting, PrintPageNoByStationery) {
    struct Case {
        const char* paper;
        int lines;
        int after;  // PrintPageNo after the job, from 7 before it
    };
    // N-410 and N-430 start every sheet at 0 and count their copies; the others leave it.
    const Case cases[] = {{"N-410", 3, 3}, {"N-430", 3, 2}, {"N-420", 3, 7}, {"N-440", 3, 7}, {"N-450", 3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        lines(c.lines);
        // Each job starts from 7, so the checked value shows whether the stationery reset the
        // counter.
        PrintPageNo = Value(7);
        // The last argument true runs the job as a preview.
        ASSERT_TRUE(Print納品書(Find売上伝票用紙(QString::fromUtf8(c.paper)), header(), true, true));
        EXPECT_EQ(PrintPageNo.toInt(), c.after);
    }
}

TEST_F(SlipPrinting, PreviewOpensAWindowPerSheetAndNoDialog) {
    int dialogs = 0;
    // The script counts each dialog call and declines, so any call it gets would show up in
    // dialogs.
    PrintDialogScript script([&](QPrinter&, bool) { return ++dialogs, false; });
    lines(13);
    EXPECT_TRUE(Print納品書(Find売上伝票用紙(u"N-410"_s), header(), true, true));
    // 13 lines on N-410 make 3 sheets and so 3 preview windows. The preview never reaches the
    // dialog script.
    EXPECT_EQ(PreviewWindow::openWindows().size(), 3);
    EXPECT_EQ(dialogs, 0);
    // A slip without lines shows and prints nothing, on every stationery.
    PreviewWindow::closeAll();
    lines(0);
    // Every stationery is tried, both as a preview and as a print.
    for (const auto& paper : 売上伝票用紙List()) {
        Print納品書(paper, header(), true, true);
        Print納品書(paper, header(), true, false);
    }
    EXPECT_TRUE(PreviewWindow::openWindows().isEmpty());
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SlipPrinting, PrintShowsOneDialogAndCancelEndsTheJob) {
    QTemporaryDir dir;
    int dialogs = 0;
    bool answer = false;
    // dialogs counts only the calls asked to show the dialog. The output goes to a PDF in the
    // temporary directory, and `answer` decides whether the job goes on.
    PrintDialogScript script([&](QPrinter& printer, bool showDialog) {
        dialogs += showDialog;
        printer.setOutputFileName(dir.filePath(u"job.pdf"_s));
        return answer;
    });
    lines(13);
    // Declining returns false after one dialog. Only sheet 1 was prepared and no file is written.
    EXPECT_FALSE(Print納品書(Find売上伝票用紙(u"N-410"_s), header(), true, false));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(伝票印刷データ.カレントページ, 1);  // no later sheet was prepared
    EXPECT_FALSE(QFile::exists(dir.filePath(u"job.pdf"_s)));
    answer = true;
    // Accepted, the job prepares all 3 sheets behind a single further dialog and writes the PDF.
    EXPECT_TRUE(Print納品書(Find売上伝票用紙(u"N-410"_s), header(), true, false));
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(伝票印刷データ.カレントページ, 3);
    EXPECT_TRUE(QFile::exists(dir.filePath(u"job.pdf"_s)));
}

// The print table without the column Bold that the layout binds: the run fails.
void breakPrintTable() {
    // The table is dropped and made again with the listed columns only.
    DataEnv.WorkDB.execute(u"drop table w売伝明細印刷"_s);
    DataEnv.WorkDB.execute(u"create table w売伝明細印刷 (行番号 LONG, 商品名 TEXT(255), 単位 TEXT(255), 数量 DOUBLE, "
                           u"数量小数部 TEXT(2), 単価 CURRENCY, 単価小数部 TEXT(2), 金額 CURRENCY, メモ BIT)"_s);
}

TEST_F(SlipPrinting, FailingRunIsReportedAndEndsTheJob) {
    // 50 lines on N-440 make two sheets of 43 and 7. The run fails on the first, and only one
    // message is expected.
    lines(50);
    breakPrintTable();
    EXPECT_FALSE(Print納品書(Find売上伝票用紙(u"N-440"_s), header(), true, true));
    EXPECT_TRUE(PreviewWindow::openWindows().isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(u"帳票を作成できませんでした。"_s)) << messages()[0].toStdString();
    // The failure stops the job at sheet 1.
    EXPECT_EQ(伝票印刷データ.カレントページ, 1);  // no later sheet
}

// Where each word of a PDF stands: page (from 1) and top in points.
struct PdfWord {
    int page;
    double xMin, yMin;
};
// Runs pdftotext with -bbox, waits up to 60 seconds and reads its output. Splitting on "<page "
// leaves a preamble at index 0, so index i is page i. Each word element adds one entry keyed by
// its text, so repeated words keep every position.
QMultiMap<QString, PdfWord> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QMultiMap<QString, PdfWord> words;
    const QStringList pages = html.split(u"<page "_s);
    // Capture 1 is xMin, capture 2 is yMin and capture 3 is the word's text.
    static const QRegularExpression word(uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"_s);
    for (int i = 1; i < pages.size(); ++i)
        for (auto it = word.globalMatch(pages[i]); it.hasNext();) {
            const auto m = it.next();
            words.insert(m.captured(3), {i, m.captured(1).toDouble(), m.captured(2).toDouble()});
        }
    return words;
}

class SlipPdf : public SlipPrinting {
protected:
    QMultiMap<QString, PdfWord> print(const char* paper) {
        // Each stationery writes its own PDF in the fixture's temporary directory.
        const QString pdf = dir_.filePath(QString::fromUtf8(paper) + u".pdf"_s);
        // The script accepts and sends the printer's output into that file.
        PrintDialogScript script([&](QPrinter& printer, bool) {
            printer.setOutputFileName(pdf);
            return true;
        });
        EXPECT_TRUE(Print納品書(Find売上伝票用紙(QString::fromUtf8(paper)), header(), true, false));
        return pdfWords(pdf);
    }
    // The pages of the first sheet as the layout lays them out.
    std::vector<report::Page> firstSheet(const char* name) {
        const 売上伝票用紙Desc& paper = Find売上伝票用紙(QString::fromUtf8(name));
        // Stationery with a line count per sheet prepares its first sheet as the job would.
        // Otherwise the data is set with page count 0 and the form slot is filled directly.
        if (paper.linesPerSheet > 0) {
            const auto sheets = Read売伝Sheets(paper.linesPerSheet);
            Set納品書印刷データ(paper, header(), true, int(sheets.size()));
            Prepare納品書Sheet(paper, sheets.at(0), 1);
        } else {
            Set納品書印刷データ(paper, header(), true, 0);
            印刷フォームSlot = Read印刷フォーム(paper.型番);
        }
        auto layout = CreateLayout(paper.layout);
        // Restart lays out the report from the data set above, and its error is shown if it fails.
        EXPECT_TRUE(layout->Restart()) << layout->lastError().toStdString();
        return layout->pages();
    }
    QTemporaryDir dir_;
};

TEST_F(SlipPdf, EveryStationeryPrintsItsSheets) {
    struct Case {
        const char* paper;
        int lines;
        int sheets;
        int copies;  // of the slip number on each sheet
    };
    // Each line count is one past a full sheet, or more, so every case makes two sheets. For
    // example, 7 lines at 6 per sheet on N-410 and 44 at 43 on N-440. copies is the least number
    // of slip-number words expected on each page.
    const Case cases[] = {{"N-410", 7, 2, 3}, {"N-420", 7, 2, 2}, {"N-430", 7, 2, 2},
                          {"N-440", 44, 2, 1}, {"N-450", 15, 2, 2}, {"A4白紙", 31, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        lines(c.lines);
        const auto words = print(c.paper);
        // The slip number on every copy of every sheet; the first line on sheet 1, the last on sheet 2.
        QMap<int, int> numbers;
        // Counts the slip number's occurrences on each page.
        for (const PdfWord& w : words.values(u"000123"_s)) ++numbers[w.page];
        EXPECT_EQ(numbers.size(), c.sheets);
        for (int n : numbers) EXPECT_GE(n, c.copies);
        ASSERT_TRUE(words.contains(u"品1"_s));
        EXPECT_EQ(words.value(u"品1"_s).page, 1);
        const QString last = u"品%1"_s.arg(c.lines);
        ASSERT_TRUE(words.contains(last));
        EXPECT_EQ(words.value(last).page, 2);
        // The customer, and the total on the last sheet only.
        EXPECT_TRUE(words.contains(u"鈴木商店"_s));
        // (N-420's receipt stub on sheet 1 carries it too.)
        QMap<int, int> totals;
        for (const PdfWord& w : words.values(u"11,000"_s)) ++totals[w.page];
        // Page 1 holds the total once on N-420 and never on the other stationery.
        EXPECT_EQ(totals.value(1), QByteArray(c.paper) == "N-420" ? 1 : 0);
        EXPECT_GE(totals.value(2), c.copies);
        // The slip on N-410 shows no fax.
        if (QByteArray(c.paper) == "N-410") EXPECT_FALSE(words.contains(u"06-1111-3333"_s));
        if (QByteArray(c.paper) == "N-440") {
            ASSERT_TRUE(words.contains(u"******"_s));
            // Every "******" found must stand on page 1.
            for (const PdfWord& w : words.values(u"******"_s)) EXPECT_EQ(w.page, 1);
        }
        // On A4白紙 the postal code is printed as 〒123-4567.
        if (QByteArray(c.paper) == "A4白紙") EXPECT_TRUE(words.contains(u"〒123-4567"_s));
        // The first line and the slip number stand on sheet 1 inside the fields the layout placed.
        const auto pages = firstSheet(c.paper);
        for (const QString& text : {u"品1"_s, u"000123"_s}) {
            const report::PageItem* item = nullptr;
            for (const report::PageItem& i : pages.at(0).items)
                if (i.kind == report::PageItem::Kind::Text && i.text.split(u' ').contains(text)) {
                    item = &i;
                    break;
                }
            ASSERT_TRUE(item) << text.toStdString();
            bool placed = false;
            for (const PdfWord& w : words.values(text))
                placed = placed || (w.page == 1 && w.yMin >= item->rect.top() / 20 - 2 && w.yMin <= item->rect.bottom() / 20 &&
                                     w.xMin >= item->rect.left() / 20 - 1 && w.xMin <= item->rect.right() / 20);
            EXPECT_TRUE(placed) << text.toStdString();
        }
    }
}

}  // namespace

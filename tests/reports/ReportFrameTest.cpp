// The layout frame: the run protocol on the program's work file, and the
// date, number and page-number rules the lists share.
#include "app/printing/PrintHandOver.h"
#include "app/reports/ReportFrame.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "platform/os/Dialogs.h"
#include "platform/report/PrintJob.h"
#include "platform/report/PreviewWindow.h"
#include "support/AppFixture.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace report_frame_test {
using namespace report;

namespace {

// Fixture that creates the work-file table w帳票テスト (a date, a 50-character text and a double
// column) after the base setup, and closes all preview windows before the base teardown, so the
// window counts checked in each test start at zero.
class ReportFrameTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The table is created fresh for each test, so every test starts with no rows and inserts
        // its own.
        DataEnv.WorkDB.execute("create table w帳票テスト (日付 DATETIME, 名称 TEXT(50), 数量 DOUBLE)");
    }
    void TearDown() override {
        PreviewWindow::closeAll();
        AppFixture::TearDown();
    }
};

// A small list in the manner of the list layouts.
class SampleList : public LayoutBase {
public:
    // ReportStart reads this at the start of every run, so a test or a sheet's prepare step can
    // point the same list at another table between runs; naming a table that does not exist makes
    // the run fail.
    QString source = "w帳票テスト";

    // Builds the design once per object: a page header with the page number and print date, and a
    // detail band whose date, name and quantity fields are bound to the table's columns of the
    // same names.
    SampleList() {
        caption = "帳票テストプレビュー";
        pageHeader().height = 800;
        // pageLine reads the page-number controls back, and a one-page run is expected to print
        // them as "Page 1 / 1".
        AddPageNumber(pageHeader(), 8000, 0);
        pageHeader().addField("txt印刷日", 5000, 0, 1500, 300);
        detail().height = 300;
        detail().addField("txt日付", 0, 0, 1000, 300, "日付");
        detail().addField("txt名称", 1100, 0, 3000, 300, "名称");
        Field* qty = detail().addField("txt数量", 4200, 0, 1000, 300, "数量");
        qty->align = HAlign::Right;
    }

protected:
    // Runs at the start of each run. It binds the data to the work file and the chosen table, then
    // takes the quantity format from the company decimal setting. A change to 売上小数 therefore
    // applies to the next run without rebuilding the design: by default 1234.5 prints "1,235", and
    // with "数量+単価" it prints "1,234.50".
    void ReportStart() override {
        data.databaseName = DataEnv.WorkFilePath;
        data.recordSource = source;
        field("txt数量")->outputFormat = DecimalFormat(Is数量小数(自社情報Settings.売上小数));
    }
    // A fixed date keeps the header independent of the day the test runs; under the default era
    // setting it prints 2005/03/31.
    void PageHeader_Format() override { field("txt印刷日")->text = PrintDateText(QDate(2005, 3, 31)); }
    // Rewrites each row's bound date text; 2005-03-31 becomes 05/03/31 under the default setting.
    void Detail_Format() override {
        Field* d = field("txt日付");
        d->text = RowDateText(d->text);
    }
};

// Joins the four page-number controls with spaces, so one comparison checks the label, page, slash
// and page count together.
QString pageLine(const Page& p) {
    return p.item("lblPage")->text + " " + p.item("txtPageNo")->text + " " + p.item("lblSlash")->text + " " +
           p.item("txtPageCount")->text;
}

TEST_F(ReportFrameTest, ListRunsOnTheWorkFileWithPageNumbersAndFormats) {
    DataEnv.WorkDB.execute("insert into w帳票テスト values ('2005-03-31 00:00:00', 'りんご', 0), "
                           "('2005-04-01 00:00:00', 'みかん', 1234.5)");
    SampleList list;
    // With true the run ends in a preview window (one is counted below); with false it goes to the
    // print dialog, as the next tests show.
    ASSERT_TRUE(RunLayout(list, true));
    ASSERT_EQ(list.pages().size(), 1u);
    const Page& p = list.pages()[0];
    EXPECT_EQ(pageLine(p), "Page 1 / 1");
    EXPECT_EQ(p.item("txt印刷日")->text, "2005/03/31");
    const auto qty = p.itemsOf("txt数量");
    ASSERT_EQ(qty.size(), 2u);
    EXPECT_EQ(qty[0]->text, "");  // "#,###" prints nothing for 0
    EXPECT_EQ(qty[1]->text, "1,235");  // rounded half away from zero
    EXPECT_EQ(p.itemsOf("txt日付")[0]->text, "05/03/31");
    ASSERT_EQ(PreviewWindow::openWindows().size(), 1);
    EXPECT_EQ(PreviewWindow::openWindows()[0]->windowTitle(), "帳票テストプレビュー");

    // The new setting is read by the next object's ReportStart: two decimals, so 0 prints as 0.00
    // instead of nothing.
    自社情報Settings.売上小数 = "数量+単価";
    SampleList again;
    ASSERT_TRUE(RunLayout(again, true));
    EXPECT_EQ(again.pages()[0].itemsOf("txt数量")[0]->text, "0.00");
    EXPECT_EQ(again.pages()[0].itemsOf("txt数量")[1]->text, "1,234.50");
    EXPECT_TRUE(messages().isEmpty());
}

// A missing table makes the run return false, keeps no pages, opens no preview, and adds one
// message that names the table.
TEST_F(ReportFrameTest, FailingSourceIsReportedAndNothingShows) {
    SampleList list;
    list.source = "w無いテーブル";
    EXPECT_FALSE(RunLayout(list, true));
    EXPECT_TRUE(list.pages().empty());
    EXPECT_TRUE(PreviewWindow::openWindows().isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("w無いテーブル")) << messages()[0].toStdString();
}

TEST_F(ReportFrameTest, SheetsOfOneJobShareTheDialogAndNoPrinterWritesAPdf) {
    DataEnv.WorkDB.execute("insert into w帳票テスト values (null, 'a', 1)");
    QTemporaryDir dir;
    int jobs = 0;
    {
        // The scripted print dialog counts each time it is opened; returning false cancels it.
        PrintDialogScript cancel([&](QPrinter&, bool) {
            ++jobs;
            return false;
        });
        SampleList list;
        EXPECT_FALSE(RunLayout(list, false));
        SampleList printOnly;  // runs itself through PrintReport
        EXPECT_FALSE(PrintLayoutOnly(printOnly));
        // The pages are laid out before the dialog is asked, so one page exists even though
        // printing was cancelled.
        EXPECT_EQ(printOnly.pages().size(), 1u);
        // Each run opened its own dialog, and a cancel adds no message.
        EXPECT_EQ(jobs, 2);
        EXPECT_TRUE(messages().isEmpty());
    }

    // Two sheets of one job with no printer: one save dialog, one file, one message.
    PrintDialogScript noPrinter({}, false);
    FileDialogScript files({dir.path() + "/一覧.pdf"});
    SampleList list;
    {
        // Both runs hand their pages to this one job, so the save dialog appears once and the file
        // holds both sheets.
        PrintJob job;
        // The document name and number make the dialog's default file name, 帳票テスト_7.pdf.
        job.setDocument("帳票テスト", "7");
        EXPECT_TRUE(RunLayout(list, false, &job));
        // The second run reads the table again, now with two rows.
        DataEnv.WorkDB.execute("insert into w帳票テスト values (null, 'b', 2)");
        EXPECT_TRUE(RunLayout(list, false, &job));
        EXPECT_TRUE(messages().isEmpty());
        // Finishing the job writes the PDF; the one message names the saved path in native
        // separators.
        EXPECT_TRUE(FinishPrintJob(job));
    }
    ASSERT_EQ(files.Shown().size(), 1);
    EXPECT_EQ(files.Shown()[0].DefaultName, "帳票テスト_7.pdf");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "PDFファイルに保存しました。\r\n" + QDir::toNativeSeparators(dir.path() + "/一覧.pdf"));
    // pdfinfo is expected to report two pages, one for each run.
    QProcess p;
    p.start("pdfinfo", {dir.path() + "/一覧.pdf"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2\\b")));

    // A file that cannot be written is reported through the message boxes.
    FileDialogScript badFile({dir.path() + "/missing/x.pdf"});
    // Without a job the run opens its own dialogs; the scripted path lies in a directory that does
    // not exist, so writing fails and a second message is added.
    EXPECT_FALSE(RunLayout(list, false));
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].startsWith("印刷できませんでした。")) << messages()[1].toStdString();
}

TEST_F(ReportFrameTest, SheetLoopPrintsOneJobAndStopsAtACancelOrAFailingSheet) {
    QTemporaryDir dir;
    PrintDialogScript noPrinter({}, false);
    SampleList list;
    list.documentName = "納品書";
    list.documentNumber = "000123";
    QList<int> prepared;
    // Prepares sheet n: it refills the table with one row naming the sheet and, when the caption
    // is 壊す, points sheet 2 at a missing table; returning true lets the loop go on.
    auto prepare = [&](int n) {
        prepared << n;
        DataEnv.WorkDB.execute("delete from w帳票テスト");
        DataEnv.WorkDB.execute(QString("insert into w帳票テスト values (null, '%1枚目', %1)").arg(n));
        list.source = n == 2 && list.caption == "壊す" ? "w無いテーブル" : "w帳票テスト";
        return true;
    };
    {
        FileDialogScript files({dir.path() + "/job.pdf"});
        // Three sheets go into one print job with no printer: one save dialog, one PDF, with the
        // default name built from documentName and documentNumber.
        EXPECT_TRUE(RunSheets(list, 3, SheetOutput::Print, prepare));
        ASSERT_EQ(files.Shown().size(), 1);
        EXPECT_EQ(files.Shown()[0].DefaultName, "納品書_000123.pdf");
    }
    // prepare runs once per sheet, in order, before that sheet is laid out.
    EXPECT_EQ(prepared, QList<int>({1, 2, 3}));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].endsWith(QDir::toNativeSeparators(dir.path() + "/job.pdf")));
    QProcess text;
    text.start("pdftotext", {dir.path() + "/job.pdf", "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString all = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext finds each sheet's row text, so all three sheets reached the one file.
    EXPECT_TRUE(all.contains("1枚目") && all.contains("2枚目") && all.contains("3枚目")) << all.toStdString();

    // A cancelled save dialog ends the job before sheet 2 is prepared.
    prepared.clear();
    {
        // Built with no path, the script cancels the save dialog.
        FileDialogScript cancel;
        EXPECT_FALSE(RunSheets(list, 3, SheetOutput::Print, prepare));
    }
    // The save dialog comes after sheet 1 is laid out, so the cancel ends the loop before
    // prepare(2), and the message count stays at 1.
    EXPECT_EQ(prepared, QList<int>({1}));
    EXPECT_EQ(messages().size(), 1);

    // A sheet that cannot be laid out is reported and ends the loop.
    prepared.clear();
    // The caption works as the switch that prepare reads; it is also the preview window's title.
    list.caption = "壊す";
    // Preview output: sheet 1 opens a window, sheet 2 fails on the missing table and its error
    // becomes the second message, and sheet 3 is never prepared.
    EXPECT_FALSE(RunSheets(list, 3, SheetOutput::Preview, prepare));
    EXPECT_EQ(prepared, QList<int>({1, 2}));
    EXPECT_EQ(PreviewWindow::openWindows().size(), 1);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].contains("w無いテーブル"));
}

// For each era setting the test checks four texts of one date. 西暦 and the empty setting give
// four-digit years in the header and two-digit years in rows. 和暦 puts the era letter everywhere
// except in the receipt form, and it switches from H31 on 2019-04-30 to R01 on 2019-05-01. 元号
// gives the era in the header only.
TEST(ReportFrameRules, DatesBySetting) {
    struct Case { QString 年号; QDate date; QString header, row, receiptRow; };
    const Case cases[] = {
        {"西暦", QDate(2005, 3, 31), "2005/03/31", "05/03/31", "05/03/31"},
        {"和暦", QDate(2005, 3, 31), "H17/03/31", "H17/03/31", "17/03/31"},
        {"", QDate(2005, 3, 31), "2005/03/31", "05/03/31", "05/03/31"},
        {"元号", QDate(2005, 3, 31), "H17/03/31", "05/03/31", "05/03/31"},
        {"和暦", QDate(2019, 5, 1), "R01/05/01", "R01/05/01", "01/05/01"},
        {"和暦", QDate(2019, 4, 30), "H31/04/30", "H31/04/30", "31/04/30"},
    };
    for (const Case& c : cases) {
        自社情報Settings.年号 = c.年号;
        // The same date as yyyy/MM/dd text, the form PeriodText and RowDateText take.
        const QString text = c.date.toString("yyyy/MM/dd");
        EXPECT_EQ(PrintDateText(c.date), c.header) << c.年号.toStdString();
        EXPECT_EQ(PeriodText(text), c.header);
        EXPECT_EQ(RowDateText(text), c.row) << c.年号.toStdString();
        EXPECT_EQ(RowDateText(text, true), c.receiptRow);
    }
    // Empty text stays empty, and text that is not a date passes through unchanged.
    EXPECT_EQ(PeriodText(""), "");
    EXPECT_EQ(RowDateText("not a date"), "not a date");
    // Resets the shared settings so later tests see the defaults.
    自社情報Settings = 自社情報Rec();
}

TEST(ReportFrameRules, NumbersMarksAndFitting) {
    InstallReportServices();
    // "#,###" and "#,###.00" print nothing for zero, while "#,##0" keeps the 0.
    EXPECT_EQ(applyOutputFormat("0", "#,###"), "");
    EXPECT_EQ(applyOutputFormat("0", "#,##0"), "0");
    EXPECT_EQ(applyOutputFormat("0", "#,###.00"), "");
    EXPECT_EQ(applyOutputFormat("1234567", "#,##0"), "1,234,567");
    // MoneyText puts a backslash before the formatted amount.
    EXPECT_EQ(MoneyText(applyOutputFormat("1234567", "#,##0")), "\\1,234,567");
    // Full-width and ASCII plus signs both switch on quantity and price decimals.
    for (const char* s : {"数量＋単価", "数量+単価"}) {
        EXPECT_TRUE(Is数量小数(s));
        EXPECT_TRUE(Is単価小数(s));
    }
    // "数量" switches on quantity decimals only; "使用しない" and an empty setting switch on neither.
    EXPECT_TRUE(Is数量小数("数量"));
    EXPECT_FALSE(Is単価小数("数量"));
    EXPECT_FALSE(Is数量小数("使用しない"));
    EXPECT_FALSE(Is数量小数(""));
    // BlankZero empties a zero with or without decimals and leaves other values as they are.
    EXPECT_EQ(BlankZero("0"), "");
    EXPECT_EQ(BlankZero("0.00"), "");
    EXPECT_EQ(BlankZero("10"), "10");
    // MarkText prints ○ for true, and otherwise the given fallback, which is empty by default.
    EXPECT_EQ(MarkText(true, "×"), "○");
    EXPECT_EQ(MarkText(false, "×"), "×");
    EXPECT_EQ(MarkText(false), "");
    // Thirty wide characters in a width of 85 come out at size 8.
    EXPECT_EQ(FitFontSize(QString(30, QChar(u'漢')), 85), 8);
}

}  // namespace

}  // namespace report_frame_test

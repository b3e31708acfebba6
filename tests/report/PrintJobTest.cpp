// Print jobs: the dialog's choices kept across sheets, the page range, the
// PDF file offered when no printer is installed, and failures told to the
// user. Output goes to real PDF files, read back with pdftotext.
#include "EngineFixture.h"
#include "platform/os/Dialogs.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintJob.h"

#include <QProcess>
#include <QPushButton>
#include <QTest>

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace print_job_test {
using namespace report;

namespace {

// The text of every page of a PDF, trimmed (pdftotext ends pages with a form feed).
QStringList pdfPages(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    for (QString& t : pages) t = t.trimmed();
    return pages;
}

// One row a page: page k prints the row's n.
class SheetReport : public Report {
public:
    explicit SheetReport(const QString& file) {
        caption = "納品書プレビュー";
        data.databaseName = file;
        data.recordSource = "t";
        detail().height = 9000;
        detail().addField("txtN", 0, 0, 2000, 300, "n");
    }
    int progress = 0;

protected:
    void PrintProgress() override { ++progress; }
};

// Captures what the jobs tell the user.
struct Reports {
    QStringList texts;
    QList<bool> errors;
    PrintReporter previous;
    Reports() {
        previous = setPrintReporter([this](const QString& text, bool error) {
            texts << text;
            errors << error;
        });
    }
    ~Reports() { setPrintReporter(previous); }
};

// A print dialog answered with a PDF file and the given choices.
PrintDialogScript::Answer toFile(const QString& path, int copies = 1, int from = 0, int to = 0, int* calls = nullptr) {
    return [=](QPrinter& printer, bool) {
        if (calls) ++*calls;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setCopyCount(copies);
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        return true;
    };
}

}  // namespace

TEST(PrintJob, LaterSheetsKeepTheDialogsChoicesWithoutADialog) {
    QTemporaryDir dir;
    TempDataFile f(numberedRows("t", 5));
    const QString out = dir.path() + "/job.pdf";
    int calls = 0;
    PrintDialogScript script(toFile(out, 2, 2, 3, &calls));
    Reports reports;
    SheetReport r(f.path);
    PrintJob job;
    r.setPrintJob(&job);

    ASSERT_TRUE(r.Restart());
    ASSERT_EQ(r.pages().size(), 5u);
    EXPECT_TRUE(r.PrintReport(true));
    // The second sheet: other rows, the same instance, no dialog.
    r.data.recordSource = "select n + 100 as n from t";
    ASSERT_TRUE(r.Restart());
    EXPECT_TRUE(r.PrintReport(false));
    EXPECT_EQ(script.dialogs(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(job.settings().copies, 2);
    EXPECT_EQ(job.settings().fromPage, 2);
    EXPECT_EQ(job.settings().toPage, 3);
    EXPECT_EQ(job.settings().pdfFile, out);
    // Nothing is written before the job ends: one file for the whole job.
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_EQ(job.finish(), PrintResult::Printed);
    EXPECT_EQ(pdfPages(out), QStringList({"2", "3", "2", "3", "102", "103", "102", "103"}));
    EXPECT_EQ(r.progress, 8);
    job.report();
    ASSERT_EQ(reports.texts.size(), 1);
    EXPECT_EQ(reports.texts[0], "PDFファイルに保存しました。\r\n" + QDir::toNativeSeparators(out));
    EXPECT_FALSE(reports.errors[0]);
}

TEST(PrintJob, PageRangeTwoToTwoOfFivePrintsOnePageFromReportAndPreview) {
    QTemporaryDir dir;
    TempDataFile f(numberedRows("t", 5));
    Reports reports;
    SheetReport r(f.path);
    {
        PrintDialogScript script(toFile(dir.path() + "/report.pdf", 1, 2, 2));
        EXPECT_TRUE(r.PrintReport(true));  // runs itself, a job of its own
    }
    EXPECT_EQ(pdfPages(dir.path() + "/report.pdf"), QStringList({"2"}));
    EXPECT_EQ(r.progress, 1);

    r.Show();
    ASSERT_EQ(PreviewWindow::openWindows().size(), 1);
    PreviewWindow* w = PreviewWindow::openWindows()[0];
    {
        PrintDialogScript script(toFile(dir.path() + "/preview.pdf", 1, 2, 2));
        QTest::mouseClick(w->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
    }
    EXPECT_EQ(pdfPages(dir.path() + "/preview.pdf"), QStringList({"2"}));
    // The preview's button says where the file went.
    ASSERT_EQ(reports.texts.size(), 2);
    EXPECT_TRUE(reports.texts[1].endsWith(QDir::toNativeSeparators(dir.path() + "/preview.pdf")));
    PreviewWindow::closeAll();
}

TEST(PrintJob, NoPrinterOffersAPdfFileNamedAfterTheDocumentAndSaysWhere) {
    QTemporaryDir dir;
    TempDataFile f(numberedRows("t", 2));
    PrintDialogScript noPrinter({}, false);
    Reports reports;
    SheetReport r(f.path);
    {
        FileDialogScript files({dir.path() + "/slip"});
        PrintJob job;
        job.setDocument("納品書", "000123");
        r.setPrintJob(&job);
        EXPECT_TRUE(r.PrintReport(true));
        EXPECT_TRUE(r.PrintReport(false));
        ASSERT_EQ(files.Shown().size(), 1);  // asked once for the whole job
        EXPECT_EQ(files.Shown()[0].DefaultName, "納品書_000123.pdf");
        EXPECT_TRUE(files.Shown()[0].Filter.contains("*.pdf"));
        EXPECT_EQ(noPrinter.dialogs(), 0);
        r.setPrintJob(nullptr);
        // Left to its destructor, the job still finishes and reports.
    }
    const QString written = dir.path() + "/slip.pdf";
    EXPECT_EQ(pdfPages(written), QStringList({"1", "2", "1", "2"}));
    ASSERT_EQ(reports.texts.size(), 1);
    EXPECT_EQ(reports.texts[0], "PDFファイルに保存しました。\r\n" + QDir::toNativeSeparators(written));

    // Without a number the date stands in; unsafe characters become "_".
    PrintJob named;
    named.proposeDocument("帳票");
    EXPECT_EQ(named.suggestedFileName(), "帳票_" + QDate::currentDate().toString("yyyyMMdd") + ".pdf");
    named.setDocument("請求書", "12/34:5");
    EXPECT_EQ(named.suggestedFileName(), "請求書_12_34_5.pdf");

    // The preview's button with no printer: a cancelled save dialog writes
    // and says nothing; an accepted one writes the file and says where. The
    // file is named after the report's document and number.
    r.documentNumber = "000777";
    r.Show();
    PreviewWindow* w = PreviewWindow::openWindows().value(0);
    ASSERT_NE(w, nullptr);
    {
        FileDialogScript cancel;
        QTest::mouseClick(w->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
        ASSERT_EQ(cancel.Shown().size(), 1);
        EXPECT_EQ(cancel.Shown()[0].DefaultName, "納品書_000777.pdf");
    }
    EXPECT_EQ(reports.texts.size(), 1);
    {
        FileDialogScript files({dir.path() + "/preview.pdf"});
        QTest::mouseClick(w->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
    }
    ASSERT_EQ(reports.texts.size(), 2);
    EXPECT_TRUE(reports.texts[1].endsWith(QDir::toNativeSeparators(dir.path() + "/preview.pdf")));
    EXPECT_EQ(pdfPages(dir.path() + "/preview.pdf").size(), 2);
    PreviewWindow::closeAll();
}

TEST(PrintJob, FailuresAndCancelsAreNeverSilentOrPartial) {
    QTemporaryDir dir;
    TempDataFile f(numberedRows("t", 3));
    Reports reports;
    SheetReport r(f.path);
    ASSERT_TRUE(r.Restart());

    // A file that cannot be written: the call fails, says why and leaves nothing.
    const QString bad = dir.path() + "/no/such/folder/out.pdf";
    {
        PrintDialogScript script(toFile(bad));
        EXPECT_FALSE(r.PrintReport(true));
    }
    EXPECT_EQ(r.lastPrintResult(), PrintResult::Failed);
    EXPECT_TRUE(r.lastError().contains(bad)) << r.lastError().toStdString();
    ASSERT_EQ(reports.texts.size(), 1);
    EXPECT_TRUE(reports.texts[0].startsWith("印刷できませんでした。\r\n"));
    EXPECT_TRUE(reports.errors[0]);
    EXPECT_FALSE(QFileInfo::exists(bad));

    // The same from the preview's button.
    r.Show();
    PreviewWindow* w = PreviewWindow::openWindows().value(0);
    ASSERT_NE(w, nullptr);
    {
        PrintDialogScript script(toFile(bad));
        QTest::mouseClick(w->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
    }
    ASSERT_EQ(reports.texts.size(), 2);
    EXPECT_TRUE(reports.errors[1]);
    PreviewWindow::closeAll();

    // A range beyond the sheet's pages prints nothing, and says so.
    {
        PrintDialogScript script(toFile(dir.path() + "/far.pdf", 1, 7, 9));
        EXPECT_FALSE(r.PrintReport(true));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/far.pdf"));
    ASSERT_EQ(reports.texts.size(), 3);
    EXPECT_TRUE(reports.errors[2]);

    // A cancelled first dialog ends the job: later sheets print nothing, quietly.
    r.progress = 0;
    {
        PrintDialogScript script([](QPrinter&, bool) { return false; });
        PrintJob job;
        r.setPrintJob(&job);
        EXPECT_FALSE(r.PrintReport(true));
        EXPECT_EQ(r.lastPrintResult(), PrintResult::Cancelled);
        EXPECT_FALSE(r.PrintReport(false));
        EXPECT_EQ(script.dialogs(), 1);
        EXPECT_EQ(job.finish(), PrintResult::Cancelled);
        r.setPrintJob(nullptr);
    }
    EXPECT_EQ(r.progress, 0);
    EXPECT_EQ(reports.texts.size(), 3);
}

}  // namespace print_job_test

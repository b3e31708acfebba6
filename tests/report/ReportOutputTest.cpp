// Output of laid-out pages: PDF through pdftotext -bbox, the print dialog
// seam and the preview windows.
#include "EngineFixture.h"
#include "platform/report/Output.h"
#include "platform/report/PrintJob.h"
#include "platform/report/PreviewWindow.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QComboBox>
#include <QLabel>
#include <QTest>

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace report_output_test {
using namespace report;

namespace {

// A one-page report with a money total and a right-aligned field.
class MoneyReport : public Report {
public:
    // Everything sits in the page header; with detail height 0 a run with no data source still
    // lays out one page, and later tests attach data and raise the detail height to get several
    // pages.
    MoneyReport() {
        caption = "テストプレビュー";
        leftMargin = 1000;
        topMargin = 400;
        pageHeader().height = 2000;
        Label* title = pageHeader().addLabel("lblTitle", 1440, 200, 4000, 400, "請求書");
        // The PDF test expects this face and the gothic face below to come out as IPAPMincho and
        // IPAGothic, embedded in the file.
        title->font.face = "ＭＳ Ｐ明朝";
        title->font.setSize(16);
        Field* total = pageHeader().addField("txtTotal", 1440, 1000, 4000, 400);
        total->font.face = "ＭＳ ゴシック";
        // The backslash in the stored text is expected in the PDF as a yen sign, ¥1,234,567.
        total->text = "\\1,234,567";
        Field* right = pageHeader().addField("txtRight", 0, 1500, 5000, 300);
        // Right alignment puts the text's right edge at the field's right, 0 + 5000 twips, which
        // the PDF test checks as (1000 + 5000) / 20 = 300 points from the paper's edge.
        right->align = HAlign::Right;
        right->text = "XYZ";
        detail().height = 0;
    }
    int progress = 0;

protected:
    // Counts progress calls; the preview print test expects exactly one after one print.
    void PrintProgress() override { ++progress; }
};

}  // namespace

TEST(ReportPdf, TextsAtTheirPositionsWithYenSignAndIpaFonts) {
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/out.pdf";
    MoneyReport r;
    ASSERT_TRUE(r.Restart());
    ASSERT_TRUE(r.ExportPdf(pdf)) << r.lastError().toStdString();
    const auto words = pdfWords(pdf);
    const Word* title = find(words, "請求書");
    ASSERT_NE(title, nullptr);
    // Twips from the paper's edge: 20 to the point.
    EXPECT_NEAR(title->xMin, (1000 + 1440) / 20.0, 1.0);
    EXPECT_NEAR(title->yMin, (400 + 200) / 20.0, 1.0);
    const Word* total = find(words, QString::fromUtf16(u"¥1,234,567"));
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->xMin, (1000 + 1440) / 20.0, 1.0);
    EXPECT_NEAR(total->yMin, (400 + 1000) / 20.0, 1.0);
    const Word* right = find(words, "XYZ");
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(right->xMax, (1000 + 5000) / 20.0, 1.0);

    // pdffonts prints one row per font with an embedded column; a " yes " anywhere in its output
    // is taken as embedding.
    QProcess fonts;
    fonts.start("pdffonts", {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(list.contains("IPAPMincho")) << list.toStdString();
    EXPECT_TRUE(list.contains("IPAGothic")) << list.toStdString();
    EXPECT_TRUE(list.contains(" yes ")) << "fonts embedded";
}

TEST(ReportPdf, FailedExportLeavesNoFile) {
    QTemporaryDir dir;
    MoneyReport r;
    ASSERT_TRUE(r.Restart());
    // The folder does not exist, so the export must fail, set an error and leave neither the
    // target nor any other file in the temporary folder.
    const QString inMissingFolder = dir.path() + "/no/such/folder/out.pdf";
    EXPECT_FALSE(r.ExportPdf(inMissingFolder));
    EXPECT_FALSE(r.lastError().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(inMissingFolder));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(ReportPreview, SeveralPreviewsOwnTheirPagesAndPrint) {
    QTemporaryDir dir;
    auto r = std::make_shared<MoneyReport>();
    ASSERT_TRUE(r->Restart());
    // Each Show opens its own window, so two calls give two previews.
    r->Show();
    r->Show();
    auto windows = PreviewWindow::openWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->windowTitle(), "テストプレビュー");
    EXPECT_EQ(windows[0]->pageCount(), 1);

    // The preview's print button reaches PrintProgress even after the caller lets go.
    std::weak_ptr<MoneyReport> weak = r;
    MoneyReport* raw = r.get();
    r.reset();
    ASSERT_FALSE(weak.expired());
    {
        // The scripted dialog answers the print dialog while it is in scope: it sends the output
        // to a PDF file in the temporary folder and accepts.
        PrintDialogScript script([&](QPrinter& printer, bool) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.path() + "/p.pdf");
            return true;
        });
        QTest::mouseClick(windows[1]->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
    }
    EXPECT_EQ(raw->progress, 1);

    windows[0]->close();
    // close leaves the window's deletion pending; sending the deferred deletes makes openWindows
    // reflect the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PreviewWindow::openWindows().size(), 1);
    PreviewWindow::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(PreviewWindow::openWindows().isEmpty());
    EXPECT_TRUE(weak.expired());
}

// A preview taller or wider than the screen's free area opens filling it,
// so that its bottom and its scroll bars are on the screen.
TEST(ReportPreview, OpensWithinTheScreen) {
    TempDataFile f(numberedRows("t", 3));
    MoneyReport r;
    r.data.databaseName = f.path;
    r.data.recordSource = "t";
    r.Show();
    auto windows = PreviewWindow::openWindows();
    ASSERT_EQ(windows.size(), 1);
    PreviewWindow* w = windows[0];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The frame, title bar included, must lie inside the screen's available area, not just the
    // client area.
    const QRect area = w->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(w->frameGeometry())) << "frame " << w->frameGeometry().width() << "x"
                                                   << w->frameGeometry().height() << " on " << area.width() << "x"
                                                   << area.height();
    PreviewWindow::closeAll();
}

TEST(ReportPreview, NavigationAndZoom) {
    TempDataFile f(numberedRows("t", 30));
    MoneyReport r;
    r.data.databaseName = f.path;
    r.data.recordSource = "t";
    r.detail().height = 1000;
    r.Show();
    auto windows = PreviewWindow::openWindows();
    ASSERT_EQ(windows.size(), 1);
    PreviewWindow* w = windows[0];
    auto label = [&] { return w->findChild<QLabel*>("lblPage")->text(); };
    // Thirty detail rows of 1000 twips under the 2000-high page header fill three pages.
    EXPECT_EQ(label(), "1 / 3");
    QTest::mouseClick(w->findChild<QPushButton*>("btnNext"), Qt::LeftButton);
    EXPECT_EQ(label(), "2 / 3");
    QTest::mouseClick(w->findChild<QPushButton*>("btnLast"), Qt::LeftButton);
    // Next on the last page leaves the page unchanged.
    QTest::mouseClick(w->findChild<QPushButton*>("btnNext"), Qt::LeftButton);  // stays on the last page
    EXPECT_EQ(label(), "3 / 3");
    QTest::keyClick(w, Qt::Key_PageUp);
    EXPECT_EQ(w->currentPage(), 1);
    // The first zoom entry is 50%.
    w->findChild<QComboBox*>("cmbZoom")->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(w->zoom(), 0.5);
    // The preview keeps its pages when the report runs again or goes away.
    r.detail().height = 20000;
    ASSERT_TRUE(r.Restart());
    EXPECT_EQ(w->pageCount(), 3);
    PreviewWindow::closeAll();
}

TEST(ReportPaper, EveryCodeMapsToItsSizeOnThePageAndInThePdf) {
    struct Case {
        int code;
        bool landscape;
        double width, height;  // twips as the page lies
        const char* pdfSize;   // pdfinfo's "Page size" line
    };
    const Case cases[] = {
        {PaperA4, false, 11906, 16838, "595.3 x 841.9"},
        {PaperA4, true, 16838, 11906, "841.9 x 595.3"},
        {8, false, 16838, 23811, "841.9 x 1190.55"},
        {11, false, 8391, 11906, "419.55 x 595.3"},
        {12, false, 14570, 20636, "728.5 x 1031.8"},
        {13, false, 10318, 14570, "515.9 x 728.5"},
        {1, false, 12240, 15840, "612 x 792"},
        {PaperCustom, false, 11905.5, 8418.9, "595.275 x 420.945"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        MoneyReport r;
        r.paperSize = c.code;
        r.landscape = c.landscape;
        ASSERT_TRUE(r.Restart()) << c.code;
        // Paper sizes are matched to a hundredth of a twip, which lets the fractional custom size
        // be checked exactly enough.
        EXPECT_NEAR(r.pages()[0].paper.width(), c.width, 0.01) << c.code;
        EXPECT_NEAR(r.pages()[0].paper.height(), c.height, 0.01) << c.code;
        const QString pdf = dir.path() + QString("/p%1.pdf").arg(c.code);
        ASSERT_TRUE(r.ExportPdf(pdf));
        QProcess info;
        info.start("pdfinfo", {pdf});
        ASSERT_TRUE(info.waitForFinished(30000));
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        // pdfinfo's "Page size" line gives width and height in points; each is compared to the
        // table within one point.
        const auto m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        const QStringList want = QString(c.pdfSize).split(" x ");
        EXPECT_NEAR(m.captured(1).toDouble(), want[0].toDouble(), 1.0) << c.code;
        EXPECT_NEAR(m.captured(2).toDouble(), want[1].toDouble(), 1.0) << c.code;
    }

    // The printer's default paper: Letter on a printer that holds it, A4 with no printer.
    MoneyReport byPrinter;
    byPrinter.paperSize = PaperPrinterDefault;
    {
        // With a printer whose default paper is Letter the page is 12240 x 15840 twips; the second
        // scope, with no printer, falls back to A4's 11906 x 16838.
        PrintDialogScript letter({}, true);
        letter.setDefaultPaper(QPageSize(QPageSize::Letter));
        ASSERT_TRUE(byPrinter.Restart());
        EXPECT_EQ(byPrinter.pages()[0].paper, QSizeF(12240, 15840));
    }
    {
        PrintDialogScript none({}, false);
        ASSERT_TRUE(byPrinter.Restart());
        EXPECT_EQ(byPrinter.pages()[0].paper, QSizeF(11906, 16838));
    }

    // A code the program does not know fails the run and says so.
    MoneyReport unknown;
    unknown.paperSize = 77;
    // An unknown code must fail the run before any page is laid out, and the error must name the
    // code.
    EXPECT_FALSE(unknown.Restart());
    EXPECT_TRUE(unknown.pages().empty());
    EXPECT_TRUE(unknown.lastError().contains("77")) << unknown.lastError().toStdString();
}

}  // namespace report_output_test

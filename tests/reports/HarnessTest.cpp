// The report harness on its fixture: page lists and PDF of the frame check.
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/Harness.h"
#include "app/base/CompanySettings.h"
#include "app/base/SharedState.h"

#include "platform/os/Dialogs.h"
#include "platform/report/PrintJob.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Fixture path is joined at compile time from VKT_FIXTURES_DIR; three tests below read this
// two-page frame-check fixture, and the sheet tests use their own fixture.
const QString Fixture = QStringLiteral(VKT_FIXTURES_DIR "/reports/frame-check.json");

// HarnessRun holds one harness call's exit code and the text it wrote to its out and err streams.
// That lets a failed assertion print err alongside the code.
struct HarnessRun {
    int code = 0;
    QString out, err;
};

// run captures out and err into the HarnessRun strings through QTextStream and passes sheets
// through so callers can inspect page items directly. It calls ResetSharedState after every run,
// so several runs in one test, as in PdfAndBadInput, start from the same state.
HarnessRun run(const QStringList& args, std::vector<std::vector<report::Page>>* sheets = nullptr) {
    HarnessRun r;
    QTextStream out(&r.out), err(&r.err);
    r.code = RunReportHarness(args, out, err, sheets);
    ResetSharedState();
    return r;
}
}  // namespace

TEST(ReportHarness, FrameCheckPageLists) {
    // "--dump" writes one text line per page item: kind, control, left,top, widthxheight, [font
    // size] and the quoted text. The checks below match whole lines of that form.
    const HarnessRun r = run({"rpt枠確認", Fixture, "--dump"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString& d = r.out;
    EXPECT_TRUE(d.contains("rpt枠確認: 2 page(s)"));
    // Header: era date of the fixed day, period with an empty end, page n / m.
    EXPECT_TRUE(d.contains("text txt印刷日 8840,1940 1500x300 [ＭＳ Ｐ明朝 12] \"H17/03/31\""));
    EXPECT_TRUE(d.contains("text txt開始日付 2090,2340 1400x300 [ＭＳ Ｐ明朝 12] \"H31/04/01\""));
    EXPECT_TRUE(d.contains("text txt終了日付 3890,2340 1400x300 [ＭＳ Ｐ明朝 12] \"\""));
    EXPECT_TRUE(d.contains("text txtPageNo 10040,1440 500x300 [ＭＳ Ｐ明朝 12] \"2\""));
    // Counting exactly 2 proves the page count sits at the same place on both pages. The PageNo
    // check above proves the second page is numbered 2.
    EXPECT_EQ(d.count("text txtPageCount 10840,1440 500x300 [ＭＳ Ｐ明朝 12] \"2\""), 2);
    // Rows: era dates, a fitted long name, decimals for "数量+単価", marks, the money total.
    EXPECT_TRUE(d.contains("[ＭＳ Ｐ明朝 8] \"漢字漢字"));  // 23 kanji: 64.4 mm at 8 points
    // These two dates lie on either side of the era change, so each one is printed with its own
    // era letter.
    EXPECT_TRUE(d.contains("\"H31/04/30\""));
    EXPECT_TRUE(d.contains("\"R01/05/01\""));
    EXPECT_TRUE(d.contains("text txt数量 6640,2840 1200x300 [ＭＳ Ｐ明朝 12] \"\""));  // blank zero
    EXPECT_TRUE(d.contains("\"3.00\""));
    EXPECT_TRUE(d.contains("\"1,234,567\""));
    EXPECT_TRUE(d.contains("\"○\""));
    EXPECT_TRUE(d.contains("\"×\""));
    // In the dump the money total starts with a backslash; the PDF check further down looks for ¥
    // in the extracted text instead.
    EXPECT_TRUE(d.contains("\"\\1,234,567\""));
}

TEST(ReportHarness, PdfAndBadInput) {
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/frame.pdf";
    // The PDF run must succeed before pdftotext reads the file; "-" sends the extracted text to
    // standard output.
    ASSERT_EQ(run({"rpt枠確認", Fixture, "--pdf", pdf}).code, 0);
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    // This waits up to 30 s. If pdftotext cannot start, waitForFinished also returns false and the
    // assertion stops the test.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("テスト商事"));
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"¥1,234,567")));

    // Exit code 2 covers an unknown report name, a missing fixture argument and a fixture path
    // that does not exist; exit code 1 is kept for --expect misses.
    EXPECT_EQ(run({"rpt無い", Fixture}).code, 2);
    EXPECT_EQ(run({"rpt枠確認"}).code, 2);
    EXPECT_EQ(run({"rpt枠確認", dir.path() + "/missing.json"}).code, 2);
}

TEST(ReportHarness, SheetLoopRunsOneInstancePerSheetIntoOneJob) {
    const QString fixture = QStringLiteral(VKT_FIXTURES_DIR "/reports/frame-sheets.json");
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/job.pdf";
    std::vector<std::vector<report::Page>> sheets;
    // One run both dumps and writes the PDF, and it also fills sheets with each sheet's pages.
    const HarnessRun r = run({"rpt枠確認", fixture, "--dump", "--pdf", pdf}, &sheets);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // 3 sheets and 4 pages, with the first sheet taking two pages (checked below), leaves one page
    // each for sheets 2 and 3.
    EXPECT_TRUE(r.out.contains("rpt枠確認: 3 sheet(s), 4 page(s)"));
    // Each sheet's block in the dump starts with a "sheet n" line, and its pages are numbered
    // again from 1.
    EXPECT_TRUE(r.out.contains("sheet 3\npage 1 "));
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].size(), 2u);
    auto text = [&](size_t sheet, size_t page, const QString& control) {
        const report::PageItem* it = sheets[sheet][page].item(control);
        return it ? it->text : QStringLiteral("<none>");
    };
    // Each sheet's pages number from 1, with its own header and rows.
    EXPECT_EQ(text(0, 1, "txtPageNo"), "2");
    EXPECT_EQ(text(1, 0, "txtPageNo"), "1");
    EXPECT_EQ(text(1, 0, "txtPageCount"), "1");
    EXPECT_EQ(text(0, 0, "txt名称"), "一枚目");
    EXPECT_EQ(text(1, 0, "txt名称"), "二枚目");
    EXPECT_EQ(text(1, 0, "txt商品名"), "二枚目の行");
    // Null hand-over fields print empty; a field a sheet leaves alone keeps
    // its value; a row of Nulls prints blank.
    EXPECT_EQ(text(1, 0, "txt合計"), "");
    EXPECT_EQ(text(1, 0, "txt開始日付"), "");
    EXPECT_EQ(text(1, 0, "txt終了日付"), "2019/04/30");
    EXPECT_EQ(text(2, 0, "txt名称"), "");
    // Unlike the blank row fields, the money total of the all-Null sheet still prints as zero with
    // its currency mark.
    EXPECT_EQ(text(2, 0, "txt合計"), "\\0");
    EXPECT_EQ(text(2, 0, "txt日付"), "");
    EXPECT_EQ(text(2, 0, "txt金額"), "");
    // One PDF for the job.
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    // pdfinfo reports the page count of the single job PDF. The \b stops the pattern from matching
    // a count such as 40.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+4\\b")));
    ResetSharedState();
}

TEST(ReportHarness, PrintingAJobWithNoPrinterAsksOnceForItsPdf) {
    const QString fixture = QStringLiteral(VKT_FIXTURES_DIR "/reports/frame-sheets.json");
    QTemporaryDir dir;
    // The print dialog is scripted with no printer, and FileDialogScript answers each file dialog
    // with the given path and records every dialog it was shown.
    report::PrintDialogScript noPrinter({}, false);
    FileDialogScript files({dir.path() + "/job.pdf"});
    const HarnessRun r = run({"rpt枠確認", fixture, "--print"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Three sheets lead to exactly one file dialog, so the whole job asks for its PDF path once.
    ASSERT_EQ(files.Shown().size(), 1);
    // The proposed file name is the report name without its "rpt" prefix, followed by a number.
    EXPECT_EQ(files.Shown()[0].DefaultName, "枠確認_0042.pdf");
    EXPECT_TRUE(r.out.contains("written to " + dir.path() + "/job.pdf"));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/job.pdf"));
}

TEST(ReportHarness, ExpectedPageListsNameEveryMiss) {
    QTemporaryDir dir;
    QFile expect(dir.path() + "/x.expect");
    ASSERT_TRUE(expect.open(QIODevice::WriteOnly));
    expect.write("page 2\n"
                 "text txtPageNo 10040,1440 500x300 [ＭＳ Ｐ明朝 12] \"2\"\n"
                 "text txtPageNo 10040,1450 500x300 [ＭＳ Ｐ明朝 12] \"2\"\n"
                 "page 3\n"
                 "text txtPageNo 10040,1440 500x300 [ＭＳ Ｐ明朝 12] \"3\"\n");
    expect.close();
    const HarnessRun r = run({"rpt枠確認", Fixture, "--expect", expect.fileName()});
    // Exit code 1 marks expectation misses, which keeps them apart from the bad-input code 2.
    EXPECT_EQ(r.code, 1);
    // Each message carries the expect file's line number, then the sheet and page, then what was
    // missing.
    EXPECT_TRUE(r.err.contains(":3: sheet 1 page 2: missing text txtPageNo 10040,1450")) << r.err.toStdString();
    // For a miss, the harness lists the item it did find for the same control, indented under the
    // message.
    EXPECT_TRUE(r.err.contains("    found text txtPageNo 10040,1440 500x300")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(":5: sheet 1 page 3: no such page")) << r.err.toStdString();
    EXPECT_EQ(r.err.count("missing"), 1);
}

TEST(ReportHarness, WorkTableShadowedByADataFileTableIsStillReadAndNullHandOverFieldsPrintBlank) {
    QTemporaryDir dir;
    const QString fixture = dir.path() + "/shadow.json";
    QFile f(fixture);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The data file holds a table of the work table's name: the fixture's
    // inserts and the layout's record source must both reach the work file.
    f.write(R"json({
      "data": ["create table w枠確認 (日付 DATETIME, 名称 TEXT(100), 数量 DOUBLE, 金額 CURRENCY, 済 BIT)",
               "insert into w枠確認 values ('2019-04-30 00:00:00', 'データ側', 1, 1, 0)"],
      "work": ["create table w枠確認 (日付 DATETIME, 名称 TEXT(100), 数量 DOUBLE, 金額 CURRENCY, 済 BIT)",
               "insert into w枠確認 values ('2019-04-30 00:00:00', 'ワーク側', 2, 2, 0)"],
      "handover": {"一覧印刷データ": {"名称": null, "開始日付": null, "終了日付": null, "合計": null}}
    })json");
    f.close();
    const HarnessRun r = run({"rpt枠確認", fixture, "--dump"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("\"ワーク側\"")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("データ側"));
    // [^\n]* keeps each match inside one dump line, so the empty quoted text must belong to that
    // header's own line.
    for (const char* header : {"txt名称", "txt開始日付", "txt終了日付"})
        EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("text %1 [^\\n]*\"\"\\n").arg(header))))
            << header << " prints blank";
}

// The report engine on generated data. Targets: 10,000 list rows laid out in
// under 1 s (median), one preview page painted in under 30 ms, a 100-page
// PDF in under 5 s; a 17-sheet slip job of three copies a sheet printed to
// PDF in under 1 s, one such sheet run and painted for the preview in under
// 50 ms.
#include "platform/db/Database.h"
#include "platform/report/PrintJob.h"
#include "platform/report/Report.h"
#include "bench/support/BenchApp.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One temporary directory, kept for the whole process, holds every generated file.
QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

// A work table of n list rows.
QString listFile(int n) {
    // Each row count gets its own file, and it is created only if missing. Repeated calls with the
    // same count reuse it.
    const QString path = dir().path() + QStringLiteral("/list%1.mdb").arg(n);
    if (!QFile::exists(path))
        createDatabaseFile(path, QStringLiteral(
            "CREATE TABLE w一覧 (日付 DATETIME, 伝票番号 LONG, 名称 TEXT(100), 数量 DOUBLE, 金額 CURRENCY);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO w一覧 SELECT '2024-05-02 00:00:00', i, '商品名称その' || i, i * 1.5, i * 1000 FROM n;").arg(n));
    return path;
}

// A list in the shape of the list layouts: header with page numbers, five
// bound fields a row.
std::unique_ptr<report::Report> listReport(int rows) {
    auto r = std::make_unique<report::Report>();
    r->data.databaseName = listFile(rows);
    r->data.recordSource = QStringLiteral("w一覧");
    // The header height of 1400 makes room for the title, the two page-number fields and the shape
    // spanning 1000 to 1400.
    r->pageHeader().height = 1400;
    r->pageHeader().addLabel(QStringLiteral("lblTitle"), 0, 0, 3000, 400, QStringLiteral("売上一覧"))->font.setSize(16);
    r->pageHeader().addField(QStringLiteral("txtPage"), 8000, 0, 500, 300)->summary = report::Summary::PageNumber;
    r->pageHeader().addField(QStringLiteral("txtCount"), 8700, 0, 500, 300)->summary = report::Summary::PageCount;
    r->pageHeader().addShape(QStringLiteral("Shape1"), 0, 1000, 9000, 400);
    r->detail().height = 300;
    r->detail().addField(QStringLiteral("txt日付"), 0, 0, 1000, 300, QStringLiteral("日付"));
    r->detail().addField(QStringLiteral("txt伝票番号"), 1100, 0, 800, 300, QStringLiteral("伝票番号"));
    r->detail().addField(QStringLiteral("txt名称"), 2000, 0, 4000, 300, QStringLiteral("名称"));
    r->detail().addField(QStringLiteral("txt数量"), 6100, 0, 1000, 300, QStringLiteral("数量"))->align = report::HAlign::Right;
    r->detail().addField(QStringLiteral("txt金額"), 7200, 0, 1500, 300, QStringLiteral("金額"))->align = report::HAlign::Right;
    r->detail().addLine(QStringLiteral("Line1"), 0, 300, 9000, 300);
    return r;
}

void BM_LayoutTenThousandRows(benchmark::State& state) {
    auto r = listReport(10000);
    for (auto _ : state) {
        // Restart lays out all 10,000 rows again on each iteration.
        if (!r->Restart()) state.SkipWithError(r->lastError().toUtf8().constData());
        benchmark::DoNotOptimize(r->pages().size());
    }
}
BENCHMARK(BM_LayoutTenThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PaintPreviewPage(benchmark::State& state) {
    auto r = listReport(100);
    r->Restart();
    // A page at 100 % on a 96 dpi screen.
    const double scale = 96.0 / 1440.0;
    QImage image(int(11906 * scale) + 1, int(16838 * scale) + 1, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter is made and ended within each iteration, so every paint finishes on the
        // image before the next one begins.
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        report::paintPage(p, r->pages().front());
    }
}
BENCHMARK(BM_PaintPreviewPage)->Unit(benchmark::kMillisecond);

void BM_HundredPagePdf(benchmark::State& state) {
    auto r = listReport(4100);  // 41 rows a page: 100 pages
    r->Restart();
    const QString path = dir().path() + QStringLiteral("/bench.pdf");
    for (auto _ : state) {
        if (!r->ExportPdf(path)) state.SkipWithError("pdf failed");
    }
    // The page count is reported from the last layout.
    state.counters["pages"] = double(r->pages().size());
}
BENCHMARK(BM_HundredPagePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- a slip job in the shape of the three-copy sales slip ----

// The work file of the slip lines, on the program's shared connection.
struct SlipFile {
    // The path is fixed, so later SlipFile objects reuse the file that already exists.
    QString path = dir().path() + QStringLiteral("/slip.mdb");
    Workspace ws;
    SlipFile() {
        if (!QFile::exists(path))
            createDatabaseFile(path, QStringLiteral(
                "CREATE TABLE w売伝明細印刷 (行番号 LONG, 商品名 TEXT(100), 数量 DOUBLE, 単位 TEXT(10), 単価 DOUBLE, "
                "数量小数部 TEXT(2), 単価小数部 TEXT(2), 金額 CURRENCY, メモ BIT, Bold BIT);"));
        ws.open(path, QString());
        const Database db = ws.data();
        // The resolver hands out this open connection only when the slip file's exact path is
        // asked for. Any other name gets an empty Database.
        report::setDatabaseResolver([db, p = path](const QString& asked) { return asked == p ? db : Database(); });
    }
    // The six lines of one sheet.
    void fill(int sheet) {
        Database db = ws.data();
        db.execute(QStringLiteral("DELETE FROM w売伝明細印刷"));
        db.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6) "
            "INSERT INTO w売伝明細印刷 SELECT %1 * 6 + i, '商品名称その' || (%1 * 6 + i), i, '個', 1250, '  ', '  ', "
            "i * 1250, 0, 0 FROM n").arg(sheet));
    }
};

// One copy: the slip header, six rows and the totals, 2,355 + 6 x 290 + 229 twips.
class SlipCopy : public report::Report {
public:
    explicit SlipCopy(const QString& file) {
        data.databaseName = file;
        data.recordSource = QStringLiteral("select * from  w売伝明細印刷");
        report::Section& h = groupHeader1();
        h.height = 2355;
        const std::pair<const char*, QRectF> header[] = {
            {"txt日付", {7200, 100, 1800, 300}}, {"txt伝票番号", {9100, 100, 1300, 300}},
            {"txtカレントページ", {9500, 450, 300, 300}}, {"txtトータルページ", {9950, 450, 300, 300}},
            {"txt顧客名", {300, 500, 4800, 400}}, {"txt顧客情報", {300, 950, 4800, 900}},
            {"txt自社名", {6000, 800, 4300, 400}}, {"txt自社名2", {6000, 1200, 4300, 300}},
            {"txt自社情報", {6000, 1500, 4300, 800}}, {"txt担当者", {300, 1900, 2000, 300}},
        };
        // Each header field's text is its name without the three-character txt prefix, so txt日付
        // shows 日付のテキスト.
        for (const auto& [name, r] : header) {
            report::Field* f = h.addField(QString::fromUtf8(name), r.left(), r.top(), r.width(), r.height());
            f->text = QString::fromUtf8(name).mid(3) + QStringLiteral("のテキスト");
        }
        report::Section& d = detail();
        d.height = 290;
        d.addField(QStringLiteral("txt商品名"), 100, 0, 4600, 290, QStringLiteral("商品名"));
        d.addField(QStringLiteral("txt単位"), 4700, 0, 600, 290, QStringLiteral("単位"))->align = report::HAlign::Center;
        d.addField(QStringLiteral("txt数量"), 5300, 0, 900, 290, QStringLiteral("数量"))->align = report::HAlign::Right;
        d.addField(QStringLiteral("txt数量小数部"), 6200, 0, 250, 290, QStringLiteral("数量小数部"));
        d.addField(QStringLiteral("txt単価"), 6450, 0, 1200, 290, QStringLiteral("単価"))->align = report::HAlign::Right;
        d.addField(QStringLiteral("txt単価小数部"), 7650, 0, 250, 290, QStringLiteral("単価小数部"));
        report::Field* amount = d.addField(QStringLiteral("txt金額"), 7900, 0, 1700, 290, QStringLiteral("金額"));
        amount->align = report::HAlign::Right;
        amount->outputFormat = QStringLiteral("#,###");
        // メモ is bound through a hidden 10 × 10 field, so the column is read without printing
        // anything.
        d.addField(QStringLiteral("txtメモ"), 0, 0, 10, 10, QStringLiteral("メモ"))->visible = false;
        report::Section& f = groupFooter1();
        f.height = 229;
        int x = 1000;
        // The four totals sit 2300 twips apart, at x = 1000, 3300, 5600 and 7900.
        for (const char* name : {"txt税抜計", "txt税計", "txt入金計", "txt合計"}) {
            report::Field* t = f.addField(QString::fromUtf8(name), x, 0, 2000, 229);
            t->align = report::HAlign::Right;
            t->text = QStringLiteral("123,456");
            x += 2300;
        }
    }
};

// The sheet: three copies stacked on A4, titles and remarks.
class SlipSheet : public report::Report {
public:
    explicit SlipSheet(const QString& file) : file_(file) {
        caption = QStringLiteral("売上伝票プレビュー");
        leftMargin = 1140;
        topMargin = 340;
        bottomMargin = 50;
        rightMargin = 5;
        detail().height = 11325;
        // Each copy has its own top and height, and each has a title and remarks placed inside its
        // band.
        const double tops[] = {70, 4040, 7920}, heights[] = {2700, 2610, 2610};
        const double titles[] = {250, 4240, 8120};
        const double remarks[] = {2955, 6840, 10670};
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            // The returned sub-report pointers are kept so that ReportStart can attach fresh
            // copies to them.
            copies_[i] = detail().addSubReport(QStringLiteral("SubRpt売上明細") + n, 0, tops[i], 10530, heights[i]);
            report::Field* t = detail().addField(QStringLiteral("txt売伝タイトル") + n, 375, titles[i], 2880, 360);
            t->font.face = QStringLiteral("ＭＳ 明朝");
            t->font.setSize(14.5);
            t->font.bold = true;
            t->text = QStringLiteral("納品書");
            detail().addField(QStringLiteral("txt備考") + n, 600, remarks[i], 9855, 570)->text = QStringLiteral("備考");
        }
    }

protected:
    // Every sheet gets new copy instances; attaching releases the last ones.
    void ReportStart() override {
        for (report::SubReport* s : copies_) s->attach(std::make_unique<SlipCopy>(file_));
    }

private:
    QString file_;
    // The pointers stay null until the constructor fills all three.
    report::SubReport* copies_[3] = {};
};

void BM_SlipJobSeventeenSheetsToPdf(benchmark::State& state) {
    SlipFile file;
    SlipSheet sheet(file.path);
    const QString out = dir().path() + QStringLiteral("/slips.pdf");
    // The dialog script sends the output to PDF at out and returns true. No printer dialog is
    // needed.
    report::PrintDialogScript toFile([&](QPrinter& printer, bool) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        return true;
    });
    int pages = 0;
    for (auto _ : state) {
        // Each iteration builds a new job. The sheet is detached at the end, so it never holds the
        // job after that job is destroyed.
        report::PrintJob job;
        sheet.setPrintJob(&job);
        for (int s = 0; s < 17; ++s) {
            file.fill(s);
            // Each sheet is refilled with its own six lines before Restart. PrintReport is given
            // true only for the first of the 17 sheets.
            if (!sheet.Restart() || !sheet.PrintReport(s == 0)) state.SkipWithError("sheet failed");
        }
        if (job.finish() != report::PrintResult::Printed) state.SkipWithError(job.error().toUtf8().constData());
        // Only the count from the last iteration is kept for the counter.
        pages = job.pagesSent();
        sheet.setPrintJob(nullptr);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SlipJobSeventeenSheetsToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SlipSheetPreview(benchmark::State& state) {
    SlipFile file;
    // The lines are filled once. Each iteration then reruns the whole sheet, including attaching
    // new copies, before painting its first page.
    file.fill(0);
    SlipSheet sheet(file.path);
    const double scale = 96.0 / 1440.0;
    QImage image(int(11906 * scale) + 1, int(16838 * scale) + 1, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (!sheet.Restart()) state.SkipWithError(sheet.lastError().toUtf8().constData());
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(scale, scale);
        report::paintPage(p, sheet.pages().front());
    }
}
BENCHMARK(BM_SlipSheetPreview)->Unit(benchmark::kMillisecond);

}  // namespace

VKT_BENCHMARK_MAIN()

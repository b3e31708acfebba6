// The report engine on generated data. Targets: 10,000 list rows laid out in
// under 1 s (median), one preview page painted in under 30 ms, a 100-page
// PDF in under 5 s.
#include "platform/db/Database.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

// A work table of n list rows.
QString listFile(int n) {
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
    state.counters["pages"] = double(r->pages().size());
}
BENCHMARK(BM_HundredPagePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

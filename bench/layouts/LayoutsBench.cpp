// The slip and label layouts on generated data. Targets: a 100-line slip on
// N-410 (17 sheets of three copies, the logo on) run through the sheet loop
// in under 1.5 s (median), its logo decoded once for the job; 10,000
// address labels (834 pages) laid out in under 2 s.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"
#include "bench/support/BenchApp.h"

#include <QImage>
#include <QPainter>

namespace {

// One temporary folder for the whole run, shared by both benchmarks and the logo.
QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

bool ready() {
    // The files are opened once; a failure is remembered, so every later call skips as well.
    static const bool ok = OpenFreshFiles(dir());
    return ok;
}

// A logo of 600 x 200 pixels, saved once.
QString logoFile() {
    const QString path = dir().filePath(QStringLiteral("logo.png"));
    // Written only when absent, so each later call reuses the same file.
    if (!QFile::exists(path)) {
        QImage img(600, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.fillRect(20, 20, 560, 160, Qt::darkBlue);
        p.end();
        img.save(path);
    }
    return path;
}

void BM_N410HundredLines(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("no data files");
    // Turns the logo on for N410 and points it at the generated file.
    Save印刷フォーム(QStringLiteral("N410"), {{QStringLiteral("ロゴ使用"), true}, {QStringLiteral("ロゴパス"), logoFile()}});
    // 100 lines: 17 sheets of 6.
    constexpr int Lines = 100, PerSheet = 6, Sheets = (Lines + PerSheet - 1) / PerSheet;
    伝票印刷データ.伝票番号 = QStringLiteral("000123");
    伝票印刷データ.顧客名 = QStringLiteral("鈴木商店");
    伝票印刷データ.合計 = QStringLiteral("1,234,567");
    伝票印刷データ.トータルページ = Sheets;
    for (auto _ : state) {
        // A fresh layout each iteration, so every timed run includes building the layout.
        auto layout = CreateLayout(QStringLiteral("rpt売上伝票"));
        const bool whole = RunSheets(*layout, Sheets, SheetOutput::None, [&](int n) {
            伝票印刷データ.カレントページ = n;
            // Sheets hold 6 lines, and the last one holds the rest: sheet 17 gets 100 − 16 × 6 =
            // 4.
            const int rows = std::min(PerSheet, Lines - (n - 1) * PerSheet);
            // Cleared first so that each sheet sees only its own lines.
            DataEnv.WorkDB.execute(QStringLiteral("delete from w売伝明細印刷"));
            DataEnv.WorkDB.execute(
                QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                               "insert into w売伝明細印刷 (行番号, 商品名, 単位, 数量, 数量小数部, 単価, 単価小数部, 金額, メモ) "
                               "select i, '商品名称その' || i, '個', i, '  ', 1000, '  ', i * 1000, 0 from n"),
                {Value(rows)});
            PrintPageNo = Value(0);
            // The form is read again for each sheet, with the page number reset to 0 beforehand.
            印刷フォームSlot = Read印刷フォーム(QStringLiteral("N410"));
            印刷明細行数 = rows;
            return true;
        });
        if (!whole) state.SkipWithError(layout->lastError().toUtf8().constData());
        benchmark::DoNotOptimize(layout->pages().size());
    }
}
BENCHMARK(BM_N410HundredLines)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TenThousandLabels(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("no data files");
    DataEnv.WorkDB.execute(QStringLiteral("delete from wタックシール印刷"));
    DataEnv.WorkDB.execute(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
        "insert into wタックシール印刷 select '100-0001', '顧客名称その' || i || '　様', '東京都千代田区千代田' || i, 'ビル' || i || '階' from n"));
    // Built once; each iteration reruns it through Restart over the same 10,000 rows.
    auto layout = CreateLayout(QStringLiteral("rptTack9146"));
    for (auto _ : state) {
        if (!layout->Restart()) state.SkipWithError(layout->lastError().toUtf8().constData());
        benchmark::DoNotOptimize(layout->pages().size());
    }
    // The page count of the last run is reported alongside the times.
    state.counters["pages"] = double(layout->pages().size());
}
BENCHMARK(BM_TenThousandLabels)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

VKT_BENCHMARK_MAIN();

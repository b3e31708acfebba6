// The B-610 invoice on generated lines: one invoice of 2,000 lines (52
// pages) run to built pages, target median under 1 s; 200 invoices of 20
// lines each, a new layout per invoice as batch invoicing makes them,
// target median under 30 ms a run. A B-640B invoice of 100 pages, the one
// page layout restarted for each page with the logo on: target under 5 s,
// the logo decoded once.
#include "app/base/CompanySettings.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "bench/support/LayoutPages.h"

#include <QImage>

namespace {

// Fresh data and work files; lines rows in w請求明細印刷.
bool openFiles(QTemporaryDir& dir, int lines) {
    if (!OpenFreshFiles(dir)) return false;
    DataEnv.WorkDB.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO w請求明細印刷 (行番号, 日付, 伝票番号, 商品名, 数量, 単価, 数量小数部, 単価小数部, 単位, 金額, 残高, メモ) "
        "SELECT i, '2024-05-02 00:00:00', 1000 + i / 5, '特選国産りんご詰め合わせ贈答用化粧箱入り' || i, i % 9, 1200, '50', '  ', "
        "'ケース', 1800, i * 100, i % 10 = 0 FROM n").arg(lines));
    自社情報Settings.自社名 = QStringLiteral("株式会社見本商店");
    自社情報Settings.郵便番号 = QStringLiteral("1000001");
    自社情報Settings.住所1 = QStringLiteral("東京都千代田区千代田1-1");
    自社情報Settings.売上小数 = QStringLiteral("数量＋単価");
    自社情報Settings.メモ太字 = true;
    請求書印刷データ.顧客名 = QStringLiteral("株式会社テスト商事");
    請求書印刷データ.繰越 = Money::fromInt(100000);
    請求書印刷データ.残高 = Money::fromInt(3700000);
    請求書印刷データ.開始日付 = QStringLiteral("2024/04/21");
    請求書印刷データ.終了日付 = QStringLiteral("2024/05/20");
    請求書印刷データ.請求書印刷日 = Date(2024, 5, 20);
    印刷フォームSlot = Read印刷フォーム(QStringLiteral("B610"));
    return true;
}

void BM_InvoiceB610TwoThousandLines(benchmark::State& state) {
    BuildPages(state, QStringLiteral("rpt請求明細610"), [](QTemporaryDir& dir) { return openFiles(dir, 2000); });
}
BENCHMARK(BM_InvoiceB610TwoThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_InvoiceB610BatchRunOfTwentyLines(benchmark::State& state) {
    QTemporaryDir dir;
    if (!openFiles(dir, 20)) {
        state.SkipWithError("cannot open the files");
        return;
    }
    for (auto _ : state) {
        印刷フォームSlot = Read印刷フォーム(QStringLiteral("B610"));
        auto layout = CreateLayout(QStringLiteral("rpt請求明細610"));
        if (!layout->Restart()) state.SkipWithError(layout->lastError().toUtf8().constData());
        benchmark::DoNotOptimize(layout->pages().size());
    }
    CloseDatabases();
}
BENCHMARK(BM_InvoiceB610BatchRunOfTwentyLines)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_InvoiceB640BHundredPagesWithLogo(benchmark::State& state) {
    QTemporaryDir dir;
    if (!openFiles(dir, 10)) {
        state.SkipWithError("cannot open the files");
        return;
    }
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QImage picture(1200, 800, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    picture.save(logo);
    DataEnv.DataDB.execute(QStringLiteral("insert into 印刷フォーム (型番, ロゴ使用, ロゴパス, 自社情報印刷) values ('B640B', 1, ?, 1)"),
                           {logo});
    請求書印刷データ.トータルページ = 100;
    請求書印刷データ.明細行数 = 10;
    auto layout = CreateLayout(QStringLiteral("rptB640B"));
    for (auto _ : state) {
        for (int page = 1; page <= 100; ++page) {
            請求書印刷データ.カレントページ = page;
            PrintPageNo = Value(0);
            印刷フォームSlot = Read印刷フォーム(QStringLiteral("B640B"));
            if (!layout->Restart()) state.SkipWithError(layout->lastError().toUtf8().constData());
            benchmark::DoNotOptimize(layout->pages().size());
        }
    }
    layout.reset();
    CloseDatabases();
}
BENCHMARK(BM_InvoiceB640BHundredPagesWithLogo)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

VKT_BENCHMARK_MAIN()

// The customer ledger card LG-920 over 5,000 ledger rows, every product name
// fitted to its two lines: run to built pages (200 cards), target median
// under 1 s. One query a run, none a row.
#include "app/base/CompanySettings.h"
#include "app/printing/PrintHandOver.h"
#include "bench/support/LayoutPages.h"

namespace {

void BM_CustomerLedgerLg920FiveThousandRows(benchmark::State& state) {
    BuildPages(state, QStringLiteral("rpt顧客LG920"), [](QTemporaryDir& dir) {
        if (!OpenFreshFiles(dir)) return false;
        DataEnv.WorkDB.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO w売上一覧印刷 (日付, 伝票番号, 伝票区分, 行番号, 商品名, 単位, 数量, 単価, 金額, 残高) "
            "SELECT '2024-05-02 00:00:00', 1000 + i / 5, CASE WHEN i % 7 = 0 THEN 21 ELSE 1 END, i % 5 + 1, "
            "'特選国産りんご詰め合わせ贈答用化粧箱入り大玉' || i, '箱', i % 9 + 0.5, 1200, "
            "CASE WHEN i % 7 = 0 THEN -5000 ELSE 1800 END, i * 100 FROM n"));
        自社情報Settings.売上小数 = QStringLiteral("数量＋単価");
        一覧印刷データ.名称 = QStringLiteral("株式会社テスト商事");
        一覧印刷データ.印刷日 = Date(2024, 5, 2);
        一覧印刷データ.印刷開始行 = 1;
        return true;
    });
}
BENCHMARK(BM_CustomerLedgerLg920FiveThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

VKT_BENCHMARK_MAIN()

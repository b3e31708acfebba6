// The sales list over 10,000 rows of w売上一覧 (about 360 landscape pages):
// run to built pages, target median under 2 s. One query a run, none a row;
// the pages are lists of items, nothing is rendered.
#include "app/base/CompanySettings.h"
#include "app/printing/PrintHandOver.h"
#include "bench/support/LayoutPages.h"

namespace {

void BM_SalesListTenThousandRows(benchmark::State& state) {
    BuildPages(state, QStringLiteral("rpt売上一覧"), [](QTemporaryDir& dir) {
        if (!OpenFreshFiles(dir)) return false;
        DataEnv.WorkDB.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
            "INSERT INTO w売上一覧 (日付, 伝票番号, 伝票区分, 行番号, 商品名, 単位, 数量, 単価, 金額, 残高, lno) "
            "SELECT CASE WHEN i % 5 = 1 THEN '2024-05-02 00:00:00' END, CASE WHEN i % 5 = 1 THEN 1000 + i / 5 END, 1, "
            "i % 5 + 1, '特選国産りんご詰め合わせ' || i, '箱', i % 9 + 0.5, 1234.5, 1800 + i, i * 100, i FROM n"));
        自社情報Settings.年号 = QStringLiteral("和暦");
        自社情報Settings.売上小数 = QStringLiteral("数量＋単価");
        一覧印刷データ.名称 = QStringLiteral("株式会社テスト商事");
        一覧印刷データ.開始日付 = QStringLiteral("2024/04/01");
        一覧印刷データ.終了日付 = QStringLiteral("2024/05/31");
        一覧印刷データ.合計 = QStringLiteral("1,234,567");
        return true;
    });
}
BENCHMARK(BM_SalesListTenThousandRows)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

VKT_BENCHMARK_MAIN()

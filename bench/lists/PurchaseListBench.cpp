// The purchase list on the generated ledgers (LedgerData.h: 500 suppliers,
// 1,000,000 supplier-ledger rows and 200,000 purchase slip headers over
// 2024): the reading of one supplier's year (about 2,000 rows, target median
// under 100 ms) and the header figures of that year (under 20 ms); all
// suppliers' 37 days (about 100,000 rows) read into the screen's grid, under
// 500 ms and within 2x the stepped select of the same rows in raw SQLite.
#include "app/lists/PurchaseList.h"
#include "app/lists/SiireList.h"
#include "bench/support/BenchApp.h"
#include "bench/support/LedgerData.h"
#include "bench/support/ListScreenBench.h"

#include <benchmark/benchmark.h>

namespace {

const QString kSupplier = QStringLiteral("仕入先7");

void BM_Read仕入一覧OneSupplierYear(benchmark::State& state) {
    if (!PrepareLedgers()) return state.SkipWithError("start-up failed");
    int rows = 0;
    for (auto _ : state) rows = Read仕入一覧({.仕入先名 = kSupplier, .開始 = QDate(2024, 1, 1), .終了 = QDate(2024, 12, 31)});
    state.counters["rows"] = rows;
}
BENCHMARK(BM_Read仕入一覧OneSupplierYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Calc仕入一覧HeaderOneSupplierYear(benchmark::State& state) {
    if (!PrepareLedgers()) return state.SkipWithError("start-up failed");
    for (auto _ : state) benchmark::DoNotOptimize(Calc仕入一覧Header(kSupplier, QDate(2024, 1, 1), QDate(2024, 12, 31)));
}
BENCHMARK(BM_Calc仕入一覧HeaderOneSupplierYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AllSuppliers100kIntoGrid(benchmark::State& state) {
    if (!PrepareLedgers()) return state.SkipWithError("start-up failed");
    ListIntoGrid<SiireList>(state, &SiireList::Read仕入一覧, QDate(2024, 1, 1), QDate(2024, 2, 6),
                            QStringLiteral("select 日付, 伝票番号, 伝票区分, 行番号, 商品名, メモ, 金額, 内税額, 出金額, 税区分, "
                                           "残高, 数量, 単位, 単価, 仕入非課税, 仕入先名 from 仕入元帳 where 日付 >= ?1 and "
                                           "日付 <= ?2 order by 日付, 伝票番号, 伝票区分, 行番号"));
}
BENCHMARK(BM_AllSuppliers100kIntoGrid)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

VKT_BENCHMARK_MAIN()

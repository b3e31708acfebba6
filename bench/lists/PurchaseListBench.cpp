// The purchase list on the generated ledgers (LedgerData.h: 500 suppliers,
// 1,000,000 supplier-ledger rows and 200,000 purchase slip headers over
// 2024): the reading of one supplier's year (about 2,000 rows, target median
// under 100 ms) and the header figures of that year (under 20 ms).
#include "app/lists/PurchaseList.h"
#include "bench/support/LedgerData.h"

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

}  // namespace

VKT_CORE_BENCHMARK_MAIN()

// The aggregation reads on the generated ledgers (LedgerData.h). Targets
// (median): product ranking of a month under 1 s; customer ranking of a
// month under 500 ms; daily totals under 300 ms; monthly totals under 1 s;
// the money schedule of a year under 500 ms; the balance list of the 2,000
// customers under 2 s.
#include "app/aggregates/Aggregates.h"
#include "bench/support/LedgerData.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ProductRanking(benchmark::State& state) {
    if (!PrepareLedgers()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read商品順位({true, QDate(2024, 6, 1), QDate(2024, 6, 30), {}, 999999, false});
}

void BM_CustomerRanking(benchmark::State& state) {
    if (!PrepareLedgers()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read取引先順位({true, QDate(2024, 6, 1), QDate(2024, 6, 30), {}, 999999});
}

void BM_DailyTotals(benchmark::State& state) {
    if (!PrepareLedgers()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read日別集計(QDate(2024, 6, 1));
}

void BM_MonthlyTotals(benchmark::State& state) {
    if (!PrepareLedgers()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read月別集計(QDate(2024, 1, 1), false);
}

void BM_MoneySchedule(benchmark::State& state) {
    if (!PrepareLedgers()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read入出金予定(QDate(2024, 1, 1), QDate(2024, 12, 31));
}

void BM_BalanceList(benchmark::State& state) {
    if (!PrepareLedgers()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read残高一覧(true, {});
}

}  // namespace

BENCHMARK(BM_ProductRanking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CustomerRanking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DailyTotals)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MonthlyTotals)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MoneySchedule)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BalanceList)->Unit(benchmark::kMillisecond)->Iterations(3);

VKT_CORE_BENCHMARK_MAIN()

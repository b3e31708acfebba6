// The supplier ledger on generated data: 1,000 suppliers, 1,000,000 rows over
// 2024 and 2025. Targets (median): walking a supplier from a year back over
// its 100,000 later rows, their balances already right, under 500 ms (read
// through the index, nothing written); the period tax of a supplier with
// 5,000 per-invoice lines in the period under 5 ms.
#include "app/base/CompanySettings.h"
#include "app/core/ledger.h"
#include "app/core/period_tax.h"
#include "bench/support/GeneratedData.h"

namespace {

constexpr int kSuppliers = 1000;
constexpr int kLedgerRows = 1000000;

bool prepare() {
    return StartWithData(
        [](const Database& db) {
            自社情報Settings.税率 = 10;
            // Supplier 0 holds 100,000 lines from 2025-01-01 on, and 5,000
            // per-invoice lines in March 2024; the others share the rest.
            db.execute(Series(kLedgerRows - 1) +
                       QStringLiteral("INSERT INTO 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 税区分, 税処理, 仕入非課税) "
                                      "SELECT CASE WHEN i < 105000 THEN '仕入先0' ELSE '仕入先' || (1 + i % 999) END, "
                                      "CASE WHEN i < 5000 THEN strftime('%Y-%m-%d %H:%M:%S', '2024-03-01', (i % 30) || ' days', "
                                      "(i % 36000) || ' seconds') "
                                      "ELSE strftime('%Y-%m-%d %H:%M:%S', '2025-01-01', (i / 300 % 365) || ' days', "
                                      "(i % 36000) || ' seconds') END, "
                                      "i / 10, 3, i % 10, 100, '外税', CASE WHEN i < 5000 THEN '請求書' ELSE '伝票' END, 0 FROM n"));
        },
        [] {
            Calc残高(kPurchase, QStringLiteral("仕入先0"), QStringLiteral("2024/01/01"));
            return true;
        });
}

void BM_WalkAYearBack(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Calc残高(kPurchase, QStringLiteral("仕入先0"), QStringLiteral("2025/01/01"));
}

void BM_PeriodTax(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state)
        Calc消費税(kPurchase, QStringLiteral("仕入先0"), QStringLiteral("2024/03/15 10:00:00"), QStringLiteral("切り捨て"),
                   Value(31));
}

}  // namespace

BENCHMARK(BM_WalkAYearBack)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PeriodTax)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

VKT_CORE_BENCHMARK_MAIN()

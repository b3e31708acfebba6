// The sales slip's lines on generated data. Targets (median): clearing the
// 100 lines under 20 ms; the totals of 100 lines under 5 ms; an insert, a
// move or a copy on a full slip under 30 ms; the product lists over 100,000
// products and 1,000,000 history rows under 50 ms.
#include "app/core/lines.h"
#include "app/sales/SalesLines.h"
#include "bench/support/GeneratedData.h"

namespace {

constexpr int kProducts = 100000;
constexpr int kHistoryRows = 1000000;
constexpr int kCustomers = 2000;

// Fills the shared run's data file once through StartWithData. Series counts from 0 up to its
// argument inclusive, so kProducts - 1 gives 100,000 products, with sale counts i % 997 and every
// other one quick. Each history row i goes to customer i % 2000 and product i / 2000. For example,
// row 4,001 is 顧客1 buying 商品2, and each customer holds 500 rows.
bool prepare() {
    return StartWithData([](const Database& db) {
        db.execute(Series(kProducts - 1) +
                   QStringLiteral("INSERT INTO 商品マスタ (名称, ふりがな, 単位, 単価, 仕入単価, 売上回数, クイック) "
                                  "SELECT '商品' || i, 'しょうひん' || i, '個', i, i / 2, i % 997, i % 2 FROM n"));
        db.execute(Series(kHistoryRows - 1) +
                   QStringLiteral("INSERT INTO 商品売上実績 (顧客名, 名称, 単位, 単価, 仕入単価, 回数) "
                                  "SELECT '顧客' || (i % %1), '商品' || (i / %1), '個', i, i, i % 31 FROM n").arg(kCustomers));
    });
}

void fullSlip() {
    ClearLines(DataEnv.Ws, DataEnv.WorkDB, 売伝明細Table());
    DataEnv.WorkDB.execute(QStringLiteral("update work.w売伝明細 set 商品名 = '商品' || 行番号, 数量 = 2, 単価 = 行番号, "
                                          "金額 = 2 * 行番号, 仕入単価 = 1, 粗利 = 行番号 where 行番号 < 100"));
}

void BM_Clear(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    // The slip is never refilled here, so only the first iteration clears filled lines.
    for (auto _ : state) ClearLines(DataEnv.Ws, DataEnv.WorkDB, 売伝明細Table(), {QStringLiteral("w売上伝票商品修正")});
}

void BM_Totals(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    fullSlip();
    const SlipTaxWords words{QStringLiteral("内税"), QStringLiteral("切り捨て"), QStringLiteral("伝票")};
    // The fixed date keeps the tax result independent of the day the benchmark runs.
    for (auto _ : state)
        benchmark::DoNotOptimize(Calc明細(DataEnv.WorkDB, QStringLiteral("w売伝明細"), QStringLiteral("売上非課税"), words,
                                         Value(QStringLiteral("2027/01/05"))));
}

void BM_Insert(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        state.PauseTiming();
        fullSlip();
        state.ResumeTiming();
        InsertLine(DataEnv.Ws, DataEnv.WorkDB, 売伝明細Table(), 50);
    }
}

void BM_Move(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    fullSlip();
    for (auto _ : state) MoveLine(DataEnv.Ws, DataEnv.WorkDB, 売伝明細Table(), 10, 90);
}

void BM_Copy(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        state.PauseTiming();
        fullSlip();
        state.ResumeTiming();
        CopyLine(DataEnv.Ws, DataEnv.WorkDB, 売伝明細Table(), 10, 90);
    }
}

void BM_ProductList(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) benchmark::DoNotOptimize(Read商品名Rows(QStringLiteral("全商品"), QStringLiteral("使用頻度順")));
}

void BM_HistoryList(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    // 顧客7 owns the history rows with i % 2000 == 7, which is 500 rows.
    for (auto _ : state) benchmark::DoNotOptimize(Read売上実績Rows(QStringLiteral("顧客7"), QStringLiteral("使用頻度順")));
}

}  // namespace

BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryList)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

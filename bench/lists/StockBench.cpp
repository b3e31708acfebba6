// The stock list's routines on 10,000 generated products, without the screen.
// Targets (median): the read under every filter combination under 300 ms;
// the save with 100 changed rows under 200 ms, with all 10,000 under 2 s;
// the preview of the full list laid out under 1.5 s.
#include "app/lists/StockList.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "platform/report/Report.h"
#include "bench/support/BenchApp.h"
#include "bench/support/GeneratedData.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 10000;

bool prepare() {
    return StartWithData([](const Database& db) {
        db.execute(Series(kProducts - 1) +
                   QStringLiteral("INSERT INTO 商品マスタ (名称, ふりがな, 商品区分, 単価, 仕入単価, 在庫数, 適正在庫数, 在庫単価, "
                                  "在庫金額, 在庫管理) SELECT '商品' || i, 'しょうひん' || i, '区分' || (i % 10), i, i / 2, i % 50, "
                                  "i % 30, i % 400, (i % 50) * (i % 400), i % 3 <> 0 FROM n"));
    });
}

#define PREPARE(state) \
    if (!prepare()) { state.SkipWithError("data could not be generated"); return; }

// The filter combination is the bit pattern of the argument (16 in all),
// each with one of the five orders in turn.
void BM_Read在庫一覧(benchmark::State& state) {
    PREPARE(state);
    const int bits = int(state.range(0));
    const 在庫一覧Filter filter{.在庫管理表示 = (bits & 1) != 0,
                               .商品区分 = (bits & 2) ? QStringLiteral("区分3") : QString(),
                               .適正在庫 = (bits & 4) != 0,
                               .在庫あり = (bits & 8) != 0,
                               .表示順 = 在庫一覧表示順[size_t(bits % 5)]};
    for (auto _ : state) benchmark::DoNotOptimize(Read在庫一覧(filter));
}

void BM_Entry在庫リスト(benchmark::State& state) {
    PREPARE(state);
    const 在庫一覧Snapshot snap = Read在庫一覧({});
    const int every = kProducts / int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DataEnv.WorkDB.execute(QStringLiteral("update w在庫一覧 set 在庫数 = ? where rowid % ? = 0"), {++round, every});
        state.ResumeTiming();
        benchmark::DoNotOptimize(Entry在庫リスト(snap));
    }
}

void BM_Preview在庫一覧(benchmark::State& state) {
    PREPARE(state);
    Read在庫一覧({});
    一覧印刷データ.合計 = QString::number(在庫金額合計(), 'f', 0);
    for (auto _ : state) {
        auto layout = CreateLayout(QStringLiteral("rpt在庫一覧"));
        benchmark::DoNotOptimize(layout && layout->Restart());
    }
}

}  // namespace

BENCHMARK(BM_Read在庫一覧)->DenseRange(0, 15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entry在庫リスト)->Arg(100)->Arg(kProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview在庫一覧)->Unit(benchmark::kMillisecond)->Iterations(3);

VKT_BENCHMARK_MAIN()

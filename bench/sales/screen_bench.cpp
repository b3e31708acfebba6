// The sales-slip screen on generated data. Targets (median): a full clear
// with 10,000 customers and 10,000 products under 300 ms; leaving the
// customer box with 10,000 customers and 1,000,000 sales-history rows, the
// product list taken from the history, under 30 ms; a multiple placement of
// 50 products from the product lookup, with the totals after it, under 100 ms.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"
#include "app/sales/Uden.h"
#include "platform/ui/ComboBox.h"
#include "bench/support/BenchApp.h"
#include "bench/support/SlipScreenBench.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCustomers = 10000;
constexpr int kProducts = 10000;
constexpr int kHistoryRows = 1000000;

Uden* screen() {
    static QTemporaryDir dir;
    static Uden* s = nullptr;
    if (s) return s;
    if (!RunStartUp(dir.path()).isEmpty()) return nullptr;
    const Database db = DataEnv.DataDB;
    Transaction t(DataEnv.Ws);
    db.execute(QStringLiteral("insert into 自社情報 (Version, 売上実績, 売上商品参照リスト, 入金予定管理) "
                              "values ('3.42', 1, '売上実績品', 1)"));
    db.execute(SeriesOf(kCustomers) +
               QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 住所1, 締日, 支払日, 支払月, 売上区分, 登録日) "
                              "SELECT '顧客' || i, 'こきゃく' || i, '東京都', 20, 10, '翌月', '売掛', "
                              "'2020-01-01 00:00:00' FROM n"));
    InsertBenchProducts(db, kProducts, QStringLiteral("売上回数"));
    InsertBenchSalesHistory(db, kHistoryRows, kCustomers);
    t.commit();
    Load自社情報();
    s = qobject_cast<Uden*>(ShowForm(QStringLiteral("Uden")));
    return s;
}

void BM_ClearFull(benchmark::State& state) {
    Uden* s = screen();
    if (!s) return state.SkipWithError("start-up failed");
    for (auto _ : state) s->Clear売上伝票(true);
}

void BM_LeaveCustomer(benchmark::State& state) {
    Uden* s = screen();
    if (!s) return state.SkipWithError("start-up failed");
    int i = 0;
    for (auto _ : state) {
        s->cmb顧客名->SetText(QStringLiteral("顧客%1").arg(i++ % kCustomers));
        s->cmb顧客名_LostFocus();
    }
}

void BM_PlaceFifty(benchmark::State& state) {
    Uden* s = screen();
    if (!s) return state.SkipWithError("start-up failed");
    PlaceFiftyProducts(state, s, 97);
}

}  // namespace

BENCHMARK(BM_ClearFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaveCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceFifty)->Unit(benchmark::kMillisecond);

VKT_BENCHMARK_MAIN()

// The purchase-slip screen on generated data. Targets (median): a full clear
// with 10,000 suppliers and 100,000 products ("全商品") under 300 ms; leaving
// the supplier box in "仕入実績品" mode for a supplier with 2,000 of
// 1,000,000 purchase-history rows under 30 ms; the totals of 100 lines under
// 5 ms; a multiple placement of 50 products under 100 ms.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"
#include "app/purchase/SiireDen.h"
#include "platform/ui/ComboBox.h"
#include "bench/support/BenchApp.h"
#include "bench/support/SlipScreenBench.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSuppliers = 10000;
constexpr int kProducts = 100000;
constexpr int kHistoryRows = 1000000;
// i % 500 spreads the 1,000,000 history rows over 仕入先0 to 仕入先499, which gives 2,000 rows each.
constexpr int kHistorySuppliers = 500;  // 2,000 rows each

// The data and the form are built once and kept in statics. Every call still rewrites the product
// reference list and reloads the settings, so each benchmark sets its own mode before it runs.
SiireDen* screen(const QString& list) {
    static QTemporaryDir dir;
    static SiireDen* s = nullptr;
    if (!s) {
        // A non-empty result from RunStartUp means failure. Returning leaves s null, so the next
        // call tries the start-up again.
        if (!RunStartUp(dir.path()).isEmpty()) return nullptr;
        const Database db = DataEnv.DataDB;
        // All generated rows go in under one transaction, which is committed only after the last
        // insert.
        Transaction t(DataEnv.Ws);
        db.execute(QStringLiteral("insert into 自社情報 (Version, 仕入実績, 支払予定管理) values ('3.42', 1, 1)"));
        db.execute(SeriesOf(kSuppliers) +
                   QStringLiteral("INSERT INTO 仕入先マスタ (名称, ふりがな, 住所1, 締日, 支払日, 支払月, 仕入区分, 登録日) "
                                  "SELECT '仕入先' || i, 'しいれさき' || i, '東京都', 20, 10, '翌月', '買掛', "
                                  "'2020-01-01 00:00:00' FROM n"));
        InsertBenchProducts(db, kProducts, QStringLiteral("仕入回数"));
        // Row i goes to supplier i % 500 and product i / 500. For example, i = 1234 gives 仕入先234
        // and 商品2, so each supplier has history on products 商品0 to 商品1999.
        db.execute(SeriesOf(kHistoryRows) +
                   QStringLiteral("INSERT INTO 商品仕入実績 (仕入先名, 名称, 単位, 単価, 回数) "
                                  "SELECT '仕入先' || (i % %1), '商品' || (i / %1), '個', i, i % 31 FROM n")
                       .arg(kHistorySuppliers));
        t.commit();
    }
    // The setting is written before Load自社情報, so the reload picks up the chosen list mode.
    DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set 仕入商品参照リスト = ?"), {Value(list)});
    Load自社情報();
    // The form is shown only once. Later calls reuse it with the newly loaded settings.
    if (!s) s = qobject_cast<SiireDen*>(ShowForm(QStringLiteral("SiireDen")));
    return s;
}

void BM_ClearFull(benchmark::State& state) {
    SiireDen* s = screen(QStringLiteral("全商品"));
    if (!s) return state.SkipWithError("start-up failed");
    for (auto _ : state) s->Clear仕入伝票(true);
}

void BM_LeaveSupplier(benchmark::State& state) {
    SiireDen* s = screen(QStringLiteral("仕入実績品"));
    if (!s) return state.SkipWithError("start-up failed");
    int i = 0;
    for (auto _ : state) {
        // Names cycle through 仕入先0 to 仕入先499. Each of them has history rows.
        s->cmb仕入先名->SetText(QStringLiteral("仕入先%1").arg(i++ % kHistorySuppliers));
        s->cmb仕入先名_LostFocus();
    }
}

void BM_Totals(benchmark::State& state) {
    SiireDen* s = screen(QStringLiteral("全商品"));
    if (!s) return state.SkipWithError("start-up failed");
    DataEnv.WorkDB.execute(QStringLiteral("update w仕伝明細 set 商品名 = 'P' || 行番号, 数量 = 2, 単価 = 行番号, 金額 = 2 * 行番号"));
    for (auto _ : state) s->Calc明細();
}

void BM_PlaceFifty(benchmark::State& state) {
    SiireDen* s = screen(QStringLiteral("全商品"));
    if (!s) return state.SkipWithError("start-up failed");
    PlaceFiftyProducts(state, s, 997);
}

}  // namespace

BENCHMARK(BM_ClearFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaveSupplier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceFifty)->Unit(benchmark::kMillisecond);

VKT_BENCHMARK_MAIN()

// The aggregation reads on generated data: 2,000 customers and 500
// suppliers, 1,000,000 rows in each ledger and 200,000 headers on each side
// over 2024; 5,000 products. Targets (median): product ranking of a month
// under 1 s; customer ranking of a month under 500 ms; daily totals under
// 300 ms; monthly totals under 1 s; the money schedule of a year under
// 500 ms; the balance list of the 2,000 customers under 2 s.
#include "app/aggregates/Aggregates.h"
#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

bool prepare() {
    static QTemporaryDir dir;
    static bool done = false;
    if (done) return true;
    if (!RunStartUp(dir.path()).isEmpty()) return false;
    SetClockForTests(QDateTime(QDate(2025, 1, 1), QTime(9, 30)));
    const Database db = DataEnv.DataDB;
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    Transaction t(DataEnv.Ws);
    db.execute(series.arg(1999) + QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな) SELECT '顧客' || i, 'こ' || i FROM n"));
    db.execute(series.arg(499) + QStringLiteral("INSERT INTO 仕入先マスタ (名称, ふりがな) SELECT '仕入先' || i, 'し' || i FROM n"));
    for (const auto& [ledger, party, kind, parties] :
         {std::tuple{QStringLiteral("顧客元帳"), QStringLiteral("請求先名"), 1, 2000},
          std::tuple{QStringLiteral("仕入元帳"), QStringLiteral("仕入先名"), 3, 500}}) {
        const QString prefix = kind == 1 ? QStringLiteral("顧客") : QStringLiteral("仕入先");
        db.execute(series.arg(999999) +
                   QStringLiteral("INSERT INTO %1 (%2, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 数量, 金額, 残高) "
                                  "SELECT '%3' || (i % %4), strftime('%Y-%m-%d %H:%M:%S', '2024-01-01', (i / 2740) || ' days', "
                                  "(i % 36000) || ' seconds'), 100000 + i / 5, %5, i % 5, '商品' || (i % 5000), 1, 100, i "
                                  "FROM n")
                       .arg(ledger, party, prefix)
                       .arg(parties)
                       .arg(kind));
    }
    db.execute(series.arg(199999) +
               QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 名称, 金額, 税抜計, 粗利, 入金予定日) "
                              "SELECT 100000 + i, date('2024-01-01', (i / 548) || ' days') || ' 00:00:00', '顧客' || (i % 2000), "
                              "500, 500, 50, date('2024-01-01', (i / 548 + 30) || ' days') || ' 00:00:00' FROM n"));
    db.execute(series.arg(199999) +
               QStringLiteral("INSERT INTO 仕入元帳ヘッダ (伝票番号, 日付, 名称, 金額, 税抜計, 出金予定日) "
                              "SELECT 100000 + i, date('2024-01-01', (i / 548) || ' days') || ' 00:00:00', '仕入先' || (i % 500), "
                              "400, 400, date('2024-01-01', (i / 548 + 30) || ' days') || ' 00:00:00' FROM n"));
    t.commit();
    done = true;
    return true;
}

void BM_ProductRanking(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read商品順位({true, QDate(2024, 6, 1), QDate(2024, 6, 30), {}, 999999, false});
}

void BM_CustomerRanking(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read取引先順位({true, QDate(2024, 6, 1), QDate(2024, 6, 30), {}, 999999});
}

void BM_DailyTotals(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read日別集計(QDate(2024, 6, 1));
}

void BM_MonthlyTotals(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read月別集計(QDate(2024, 1, 1), false);
}

void BM_MoneySchedule(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read入出金予定(QDate(2024, 1, 1), QDate(2024, 12, 31));
}

void BM_BalanceList(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) Read残高一覧(true, {});
}

}  // namespace

BENCHMARK(BM_ProductRanking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CustomerRanking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DailyTotals)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MonthlyTotals)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MoneySchedule)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BalanceList)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

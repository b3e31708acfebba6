// The payments of a day and the payment list on generated data: 1,000
// suppliers, 1,000,000 supplier-ledger rows over 2024. Targets (median):
// posting 100 lines of 50 suppliers dated today under 50 ms; posting a day a
// year back whose 10 suppliers have 10,000 later rows each under 500 ms;
// reading a day of 100 payments under 10 ms; a blank slip of 100 lines with
// the drop-down lists of 1,000 suppliers under 50 ms; the list of a year
// with 100,000 matching rows under 1 s.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"
#include "app/core/money_list.h"
#include "app/payments/PaymentSlip.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSuppliers = 1000;
constexpr int kLedgerRows = 1000000;

bool prepare() {
    static QTemporaryDir dir;
    static bool done = false;
    if (done) return true;
    if (!RunStartUp(dir.path()).isEmpty()) return false;
    SetClockForTests(QDateTime(QDate(2025, 1, 1), QTime(9, 30)));
    自社情報Settings.最大出金数 = 100;
    const Database db = DataEnv.DataDB;
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    Transaction t(DataEnv.Ws);
    db.execute(series.arg(kSuppliers - 1) + QStringLiteral("INSERT INTO 仕入先マスタ (名称) SELECT '仕入先' || i FROM n"));
    // Purchase rows through 2024, every tenth a payment of the day;
    // suppliers 0 to 9 hold 100,000 rows from 2024-01-02 on.
    db.execute(series.arg(kLedgerRows - 1) +
               QStringLiteral("INSERT INTO 仕入元帳 (仕入先名, 日付, 出金日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額, 出金額) "
                              "SELECT c, strftime('%Y-%m-%d %H:%M:%S', '2024-01-02', (i / 30 % 365) || ' days', "
                              "(i % 36000) || ' seconds'), "
                              "CASE WHEN i % 10 = 0 THEN date('2024-01-02', (i / 30 % 365) || ' days') END, "
                              "100000 + i / 30, CASE WHEN i % 10 = 0 THEN 9 ELSE 3 END, i % 30, '商品', 100, "
                              "CASE WHEN i % 10 = 0 THEN 50 END "
                              "FROM (SELECT i, '仕入先' || (i % 10) c FROM n WHERE i < 100000 UNION ALL "
                              "SELECT i, '仕入先' || (10 + i % 990) FROM n WHERE i >= 100000)"));
    t.commit();
    done = true;
    return true;
}

// `count` lines over `suppliers` suppliers from 仕入先<first>.
void fillLines(int count, int first, int suppliers) {
    Clear入出金明細(k出金伝票, count);
    Transaction t(DataEnv.Ws);
    for (int i = 0; i < count; ++i)
        DataEnv.WorkDB.execute(QStringLiteral("update w出金伝票 set 名称 = ?, 金種 = '現金', 出金額 = 1000 where 行番号 = ?"),
                               {QStringLiteral("仕入先%1").arg(first + i % suppliers), i + 1});
    t.commit();
}

void BM_PostToday(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        state.PauseTiming();
        fillLines(100, 100, 50);
        state.ResumeTiming();
        Entry出金伝票(QDate(2025, 1, 1));
    }
}

void BM_PostYearBack(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        state.PauseTiming();
        fillLines(10, 0, 10);
        state.ResumeTiming();
        Entry出金伝票(QDate(2024, 1, 3));
    }
}

void BM_Read(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    fillLines(100, 200, 100);
    Entry出金伝票(QDate(2024, 6, 1));
    for (auto _ : state) Read入出金明細(k出金伝票, QDate(2024, 6, 1));
}

void BM_Clear(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        Clear入出金明細(k出金伝票, 100);
        benchmark::DoNotOptimize(出金仕入先List());
        benchmark::DoNotOptimize(入出金金種List(k出金伝票));
    }
}

// The year's payments made on purchase slips: 100,000 rows.
void BM_ListYear(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    const 入出金一覧Filter f{{}, QDate(2024, 1, 1), QDate(2024, 12, 31), {}, 一覧表示順[0]};
    for (auto _ : state) {
        Read入出金一覧(k出金伝票, f, QStringLiteral("西暦"), false);
        benchmark::DoNotOptimize(入出金一覧合計(k出金伝票));
    }
}

}  // namespace

BENCHMARK(BM_PostToday)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PostYearBack)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ListYear)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

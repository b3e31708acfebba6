// Reading, posting and clearing the receipts of a day on generated data:
// 1,000 customers, 1,000,000 ledger rows over 2024. Targets (median):
// posting 100 lines of 50 customers dated today under 50 ms; posting a day a
// year back whose 10 customers have 10,000 later rows each under 500 ms;
// reading a day of 100 receipts under 10 ms; a blank slip of 100 lines under 50 ms.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"
#include "app/core/ledger.h"
#include "app/receipts/ReceiptSlip.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCustomers = 1000;
constexpr int kLedgerRows = 1000000;

bool prepare() {
    static QTemporaryDir dir;
    static bool done = false;
    if (done) return true;
    if (!RunStartUp(dir.path()).isEmpty()) return false;
    SetClockForTests(QDateTime(QDate(2025, 1, 1), QTime(9, 30)));
    自社情報Settings.最大入金数 = 100;
    const Database db = DataEnv.DataDB;
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    Transaction t(DataEnv.Ws);
    db.execute(series.arg(kCustomers - 1) + QStringLiteral("INSERT INTO 顧客マスタ (名称) SELECT '顧客' || i FROM n"));
    // Sales rows through 2024; customers 0 to 9 hold 100,000 rows from 2024-01-02 on.
    db.execute(series.arg(kLedgerRows - 1) +
               QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額) "
                              "SELECT c, c, strftime('%Y-%m-%d %H:%M:%S', '2024-01-02', (i / 30 % 365) || ' days', "
                              "(i % 36000) || ' seconds'), 100000 + i / 30, 1, i % 30, '商品', 100 "
                              "FROM (SELECT i, '顧客' || (i % 10) c FROM n WHERE i < 100000 UNION ALL "
                              "SELECT i, '顧客' || (10 + i % 990) FROM n WHERE i >= 100000)"));
    t.commit();
    done = true;
    return true;
}

// `count` lines over `customers` customers from 顧客<first>.
void fillLines(int count, int first, int customers) {
    Clear入金伝票明細(count);
    Transaction t(DataEnv.Ws);
    for (int i = 0; i < count; ++i)
        DataEnv.WorkDB.execute(QStringLiteral("update w入金伝票 set 名称 = ?, 金種 = '現金', 入金額 = 1000 where 行番号 = ?"),
                               {QStringLiteral("顧客%1").arg(first + i % customers), i + 1});
    t.commit();
}

void BM_PostToday(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        state.PauseTiming();
        fillLines(100, 100, 50);
        state.ResumeTiming();
        if (Entry入金伝票(QDate(2025, 1, 1)).kind != ReceiptOutcome::Kind::Posted) return state.SkipWithError("post failed");
    }
}

void BM_PostYearBack(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        state.PauseTiming();
        fillLines(10, 0, 10);
        state.ResumeTiming();
        if (Entry入金伝票(QDate(2024, 1, 3)).kind != ReceiptOutcome::Kind::Posted) return state.SkipWithError("post failed");
    }
}

void BM_Read(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    fillLines(100, 200, 100);
    Entry入金伝票(QDate(2024, 6, 1));
    for (auto _ : state) Read入金伝票(QDate(2024, 6, 1));
}

void BM_Clear(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        Clear入金伝票明細(100);
        benchmark::DoNotOptimize(入金顧客List());
        benchmark::DoNotOptimize(入金金種List());
    }
}

}  // namespace

BENCHMARK(BM_PostToday)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PostYearBack)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

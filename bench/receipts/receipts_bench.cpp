// Reading, posting and clearing the receipts of a day on generated data:
// 1,000 customers, 1,000,000 ledger rows over 2024. Targets (median):
// posting 100 lines of 50 customers dated today under 50 ms; posting a day a
// year back whose 10 customers have 10,000 later rows each under 500 ms;
// reading a day of 100 receipts under 10 ms; a blank slip of 100 lines under
// 50 ms; the receipts list of a year with 100,000 receipts into w入金一覧,
// with its total, under 1 s.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"
#include "app/core/ledger.h"
#include "app/receipts/ReceiptList.h"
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

// Runs last: its 100,000 receipt rows of 2024 stay in the ledger.
void BM_List(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    static bool rows = false;
    if (!rows) {
        Transaction t(DataEnv.Ws);
        DataEnv.DataDB.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
            "INSERT INTO 顧客元帳 (請求先名, 顧客名, 日付, 入金日付, 伝票番号, 伝票区分, 行番号, 商品名, 入金額, 残高) "
            "SELECT '顧客' || (i % 1000), '顧客' || (i % 1000), date('2024-01-01', (i % 366) || ' days') || ' 23:59:59', "
            "date('2024-01-01', (i % 366) || ' days') || ' 00:00:00', 9999999, 21, i / 366, '現金', 1000, 0 FROM n"));
        t.commit();
        rows = true;
    }
    const 入金一覧Filter f{{}, QDate(2024, 1, 1), QDate(2024, 12, 31), {}, 入金一覧表示順[0]};
    for (auto _ : state) {
        Read入金一覧(f, QStringLiteral("西暦"), false);
        benchmark::DoNotOptimize(入金一覧合計());
    }
}

}  // namespace

BENCHMARK(BM_PostToday)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PostYearBack)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_List)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

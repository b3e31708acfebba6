// The sales list on 2,000 customers and 1,000,000 ledger rows of one year:
// the reading of one customer's year (about 2,000 rows, target median under
// 100 ms) and of all customers' month (about 80,000 rows, under 2 s); the
// header figures of one customer (under 20 ms) and of all customers' month
// (under 300 ms); the 100 sheets of a B-640B invoice of 1,000 lines
// prepared (under 200 ms). All customers' 37 days (about 100,000 rows) read
// into the screen's grid: under 500 ms and within 1.8x the stepped select of
// the same rows in raw SQLite.
#include "app/lists/SalesList.h"
#include "app/lists/UriageList.h"
#include "app/printing/InvoicePrintData.h"
#include "bench/support/BenchApp.h"
#include "bench/support/ListScreenBench.h"

namespace {

// The files are made once for every benchmark of the run.
bool ready() {
    static QTemporaryDir dir;
    static const bool ok = [] {
        if (!OpenFreshFiles(dir)) return false;
        DataEnv.DataDB.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
            "INSERT INTO 顧客マスタ (名称, ふりがな, 締日) SELECT printf('顧客%04d', i), printf('こきゃく%04d', i), 20 FROM n"));
        // Even rows go to the first 250 customers (about 2,000 rows a year
        // each), odd rows to all 2,000; one row in ten is a receipt.
        DataEnv.DataDB.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
            "INSERT INTO 顧客元帳 (日付, 伝票番号, 伝票区分, 行番号, 請求先名, 顧客名, 商品名, 数量, 単価, 金額, 入金額, 税区分, 残高, 粗利) "
            "SELECT date('2024-01-01', '+' || (i % 366) || ' days') || CASE WHEN i % 10 = 0 THEN ' 23:59:59' ELSE ' 10:00:00' END, "
            "CASE WHEN i % 10 = 0 THEN 9999999 ELSE i / 5 END, CASE WHEN i % 10 = 0 THEN 21 ELSE 1 END, i % 5 + 1, "
            "printf('顧客%04d', CASE WHEN i % 2 = 0 THEN i % 250 ELSE i % 2000 END), "
            "printf('顧客%04d', CASE WHEN i % 2 = 0 THEN i % 250 ELSE i % 2000 END), "
            "CASE WHEN i % 10 = 0 THEN '現金' ELSE '商品' || (i % 300) END, i % 7 + 1, 120, (i % 7 + 1) * 120, "
            "CASE WHEN i % 10 = 0 THEN 5000 END, '外税', i, 30 FROM n"));
        DataEnv.DataDB.execute(QStringLiteral("ANALYZE"));
        return true;
    }();
    return ok;
}

void readList(benchmark::State& state, const 売上一覧Query& q) {
    if (!ready()) return state.SkipWithError("cannot open the files");
    int rows = 0;
    for (auto _ : state) rows = Read売上一覧(q);
    state.counters["rows"] = rows;
}

void BM_ReadOneCustomerYear(benchmark::State& state) {
    readList(state, {.顧客名 = QStringLiteral("顧客0008"), .開始 = QDate(2024, 1, 1), .終了 = QDate(2024, 12, 31)});
}
BENCHMARK(BM_ReadOneCustomerYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReadAllCustomersMonth(benchmark::State& state) {
    readList(state, {.開始 = QDate(2024, 3, 1), .終了 = QDate(2024, 3, 31)});
}
BENCHMARK(BM_ReadAllCustomersMonth)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_HeaderOneCustomer(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("cannot open the files");
    for (auto _ : state)
        benchmark::DoNotOptimize(Calc売上一覧Header(QStringLiteral("顧客0007"), QDate(2024, 3, 1), QDate(2024, 3, 31)));
}
BENCHMARK(BM_HeaderOneCustomer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HeaderAllCustomersMonth(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("cannot open the files");
    for (auto _ : state) benchmark::DoNotOptimize(Calc売上一覧Header(QString(), QDate(2024, 3, 1), QDate(2024, 3, 31)));
}
BENCHMARK(BM_HeaderAllCustomersMonth)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_AllCustomers100kIntoGrid(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("cannot open the files");
    ListIntoGrid<UriageList>(
        state, &UriageList::Read売上一覧, QDate(2024, 1, 1), QDate(2024, 2, 6),
        QStringLiteral("select 日付, 伝票番号, 伝票区分, 行番号, 商品名, メモ, 金額, 内税額, 入金額, 税区分, 残高, 単位, 数量, "
                       "単価, 仕入単価, 粗利, 顧客名, Bold, 売上非課税 from 顧客元帳 where 日付 >= ?1 and 日付 <= ?2 "
                       "and 伝票区分 <> 16 order by 日付, 伝票番号, 伝票区分, 行番号"));
}
BENCHMARK(BM_AllCustomers100kIntoGrid)->Unit(benchmark::kMillisecond)->Iterations(5);

// A thousand lines of the list, prepared sheet by sheet as the B-640B
// invoice prints them: one read of the list, then each sheet's ten lines.
void BM_B640BHundredSheets(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("cannot open the files");
    DataEnv.WorkDB.execute(QStringLiteral("delete from w売上一覧"));
    DataEnv.WorkDB.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO w売上一覧 (日付, 伝票番号, 商品名, 数量, 単価, 金額, lno) "
        "SELECT '2024-03-05 00:00:00', i / 5, '商品' || i, 1.5, 120, 180, i FROM n"));
    for (auto _ : state) {
        // As the B-640B print writes them: one transaction for the sheets.
        Transaction t(DataEnv.Ws);
        const std::vector<InvoiceLine> lines = ReadInvoiceLines();
        InvoiceLineCarry carry;
        for (size_t from = 0; from < lines.size(); from += 10)
            Write請求明細印刷(std::span(lines).subspan(from, std::min<size_t>(10, lines.size() - from)), carry, {.lno = true});
        t.commit();
    }
}
BENCHMARK(BM_B640BHundredSheets)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

VKT_BENCHMARK_MAIN()

// Batch invoicing on 10,000 customers of closing day 20 and 1,000,000
// ledger rows: the list of a closing day (target median under 2 s); one
// customer's preparation for B-610, about 20 rows in the period (under
// 10 ms); 1,000 ticked customers on B-610 into one PDF (under 90 s) and on
// B-810 (under 30 s), run once each through the invoice list screen.
#include "app/lists/InvoiceList.h"
#include "app/lists/SeikyuList.h"
#include "app/printing/BatchInvoiceData.h"
#include "bench/support/BenchApp.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageBox.h"

#include <QPrinter>

namespace {

const QDate kStart(2024, 1, 1), kEnd(2024, 3, 10);

bool ready() {
    static QTemporaryDir dir;
    static const bool ok = [] {
        if (!OpenFreshFiles(dir)) return false;
        DataEnv.DataDB.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
            "INSERT INTO 顧客マスタ (名称, ふりがな, 締日, 郵便番号, 住所1, 敬称) "
            "SELECT printf('顧客%05d', i), printf('こきゃく%05d', i), 20, '1000001', '東京都千代田区1-1', '様' FROM n"));
        // A hundred rows a customer over the year, one in ten a receipt.
        DataEnv.DataDB.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
            "INSERT INTO 顧客元帳 (日付, 伝票番号, 伝票区分, 行番号, 請求先名, 顧客名, 商品名, 数量, 単価, 金額, 入金額, 税区分, 残高) "
            "SELECT date('2024-01-01', '+' || ((i / 10000) * 366 / 100) || ' days') || ' 10:00:00', "
            "CASE WHEN i % 10 = 0 THEN 9999999 ELSE i END, CASE WHEN i % 10 = 0 THEN 21 ELSE 1 END, 1, "
            "printf('顧客%05d', i % 10000), printf('顧客%05d', i % 10000), '商品' || (i % 300), 2, 1500, 3000, "
            "CASE WHEN i % 10 = 0 THEN 2000 END, '外税', 1000 + i / 10000 FROM n"));
        DataEnv.DataDB.execute(QStringLiteral("ANALYZE"));
        return true;
    }();
    return ok;
}

void BM_ListClosingDay(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("cannot open the files");
    for (auto _ : state) benchmark::DoNotOptimize(Calc請求一覧(20, kEnd));
    state.counters["customers"] = double(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from w請求一覧")).toInt());
}
BENCHMARK(BM_ListClosingDay)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_PrepareOneCustomer(benchmark::State& state) {
    if (!ready()) return state.SkipWithError("cannot open the files");
    int rows = 0;
    for (auto _ : state) {
        rows = Prepare一括請求書(QStringLiteral("顧客00042"), kStart, kEnd, std::nullopt, false).rows;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PrepareOneCustomer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first 1,000 customers of the list ticked, printed into one PDF file.
void runBatch(benchmark::State& state, int option, const QString& paper) {
    if (!ready()) return state.SkipWithError("cannot open the files");
    QTemporaryDir out;
    MessageBoxScript boxes;  // the job's notice of the PDF written, answered OK
    report::PrintDialogScript script([&](QPrinter& p, bool) {
        p.setOutputFileName(out.filePath(QStringLiteral("batch.pdf")));
        return true;
    });
    auto* screen = new SeikyuList();
    screen->txt開始->SetValue(Value(Date(kStart)));
    screen->txt終了->SetValue(Value(Date(kEnd)));
    Calc請求一覧(20, kEnd);
    DataEnv.WorkDB.execute(QStringLiteral("update w請求一覧 set prn = (code <= 1000)"));
    screen->FormInit();
    for (auto _ : state) {
        if (option == 0) screen->Prn一括請求書(paper);
        else screen->Prn一括合計請求書();
    }
    state.counters["pdf_MB"] = double(QFileInfo(out.filePath(QStringLiteral("batch.pdf"))).size()) / 1e6;
    delete screen;
}

void BM_BatchB610ToPdf(benchmark::State& state) { runBatch(state, 0, QStringLiteral("B-610")); }
BENCHMARK(BM_BatchB610ToPdf)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

void BM_BatchB810ToPdf(benchmark::State& state) { runBatch(state, 1, QString()); }
BENCHMARK(BM_BatchB810ToPdf)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

}  // namespace

VKT_BENCHMARK_MAIN()

// The quotation screen on generated data: 10,000 customers, 100,000
// products, 1,000,000 sales-history rows. Targets (median): a full clear
// under 300 ms; the totals of 100 lines under 5 ms; an insert, a subtotal, a
// move or a copy on a full quotation under 30 ms; the product list and a
// customer's history list under 50 ms; the product match under 1 ms.
// Saved quotations (50,000 with 500,000 lines): a save of 100 lines with
// both registrations under 100 ms; a load of 100 lines under 30 ms; a
// month's list of 1,500 quotations with a subject word under 100 ms; the
// delete of 500 marked under 200 ms; the Q-310 table of 100 lines under 20 ms;
// a 100-line quotation on plain A4 into a PDF file under 1.5 s.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"
#include "app/core/lines.h"
#include "app/core/masters.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/quotes/Mitumori.h"
#include "app/quotes/quote_calc.h"
#include "app/quotes/quote_list.h"
#include "app/quotes/quote_store.h"
#include "app/reports/LayoutRegistry.h"
#include "bench/support/BenchApp.h"
#include "bench/support/SlipScreenBench.h"
#include "platform/ui/DataGrid.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCustomers = 10000;
constexpr int kProducts = 100000;
constexpr int kHistoryRows = 1000000;
// Headers take their day from i / 50, which is 50 quotations a day, or about 1,500 a month.
constexpr int kQuotations = 50000;  // ten lines each, 1,500 a month

// Unlike the purchase screen, the form and its data are built once with fixed settings. Later
// calls just return the same pointer.
Mitumori* screen() {
    static QTemporaryDir dir;
    static Mitumori* s = nullptr;
    if (s) return s;
    // On a failed start-up s stays null, so a later call tries again.
    if (!RunStartUp(dir.path()).isEmpty()) return nullptr;
    const Database db = DataEnv.DataDB;
    Transaction t(DataEnv.Ws);
    db.execute(QStringLiteral("insert into 自社情報 (Version, 見積税計算, 税率) values ('3.42', 1, 5)"));
    db.execute(SeriesOf(kCustomers) +
               QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 住所1) SELECT '顧客' || i, 'こきゃく' || i, '東京都' FROM n"));
    InsertBenchProducts(db, kProducts, QStringLiteral("売上回数"));
    InsertBenchSalesHistory(db, kHistoryRows, kCustomers);
    t.commit();
    Load自社情報();
    s = qobject_cast<Mitumori*>(ShowForm(QStringLiteral("Mitumori")));
    return s;
}

void fullQuotation(Mitumori* s) {
    ClearLines(DataEnv.Ws, DataEnv.WorkDB, 見積明細Table());
    DataEnv.WorkDB.execute(QStringLiteral("update work.w見積明細 set 商品名 = '商品' || 行番号, 数量 = 2, 単価 = 行番号, "
                                          "金額 = 2 * 行番号, 仕入単価 = 1, 粗利 = 行番号 where 行番号 < 100"));
    // The grid is rebound so it shows the rewritten rows. The current cell is then set to row 49
    // on the product-name column, where the line operations act.
    s->Grid明細->Rebind();
    s->Grid明細->SetCurrentCell(49, 見積::商品名);
}

void BM_ClearFull(benchmark::State& state) {
    Mitumori* s = screen();
    if (!s) return state.SkipWithError("start-up failed");
    for (auto _ : state) s->Clear見積書(true);
}

void BM_Totals(benchmark::State& state) {
    Mitumori* s = screen();
    if (!s) return state.SkipWithError("start-up failed");
    fullQuotation(s);
    for (auto _ : state) s->Calc明細();
}

template <class Op>
void lineOperation(benchmark::State& state, Op op) {
    Mitumori* s = screen();
    if (!s) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        state.PauseTiming();
        fullQuotation(s);
        state.ResumeTiming();
        op(s);
    }
}

void BM_InsertLine(benchmark::State& state) { lineOperation(state, [](Mitumori* s) { s->InsertLine(); }); }
void BM_Subtotal(benchmark::State& state) { lineOperation(state, [](Mitumori* s) { s->Create小計(); }); }
void BM_LineMove(benchmark::State& state) {
    lineOperation(state, [](Mitumori* s) {
        // Move and copy are given the same drag data, so the two measure the same range of lines.
        明細DragData = {true, 10, 90};
        s->LineMove();
    });
}
void BM_LineCopy(benchmark::State& state) {
    lineOperation(state, [](Mitumori* s) {
        明細DragData = {true, 10, 90};
        s->LineCopy();
    });
}

void BM_ProductList(benchmark::State& state) {
    Mitumori* s = screen();
    if (!s) return state.SkipWithError("start-up failed");
    for (auto _ : state) s->Read商品名in見積();
}

void BM_HistoryList(benchmark::State& state) {
    Mitumori* s = screen();
    if (!s) return state.SkipWithError("start-up failed");
    int i = 0;
    for (auto _ : state) s->Read売上実績(QStringLiteral("顧客%1").arg(i++ % kCustomers));
}

void BM_ProductMatch(benchmark::State& state) {
    if (!screen()) return state.SkipWithError("start-up failed");
    int i = 0;
    for (auto _ : state) {
        // Names cycle through 商品0 to 商品99999, all of which exist among the generated products.
        Current商品.名称 = QStringLiteral("商品%1").arg(i++ % kProducts);
        benchmark::DoNotOptimize(Seek商品with商品名());
    }
}

// The saved quotations, generated once on top of the screen's data.
bool documents() {
    static bool done = false;
    // done is set only after the commit. A failed run leaves it false, so a later benchmark
    // regenerates the data.
    if (done) return true;
    if (!screen()) return false;
    const Database db = DataEnv.DataDB;
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    Transaction t(DataEnv.Ws);
    // Header i gets the date 2020-01-01 plus i / 50 days, customer i % 10000, staff i % 7 and
    // subject i % 13. For example, i = 12345 gives day 246, 顧客2345, 担当4 and 件名8.
    db.execute(series.arg(kQuotations - 1) +
               QStringLiteral("INSERT INTO 見積書ヘッダ (伝票番号, 日付, 名称, 担当者, 件名, 金額) SELECT i + 1, "
                              "date('2020-01-01', '+' || (i / 50) || ' days') || ' 00:00:00', '顧客' || (i % 10000), "
                              "'担当' || (i % 7), '件名' || (i % 13), i FROM n"));
    // Line i belongs to quotation i / 10 + 1, which gives ten lines for each of the 50,000
    // headers.
    db.execute(series.arg(kQuotations * 10 - 1) +
               QStringLiteral("INSERT INTO 見積書 (伝票番号, 顧客名, 伝票区分, 行番号, 商品名, 数量, 単価, 金額) "
                              "SELECT i / 10 + 1, '顧客' || (i / 10 % 10000), 1, i % 10, '商品' || (i % 100000), 1, 100, 100 FROM n"));
    // Quotation 900000 gets 100 lines numbered 0 to 99 and no header row. BM_ReadQuotation loads
    // this quotation.
    db.execute(series.arg(99) + QStringLiteral("INSERT INTO 見積書 (伝票番号, 伝票区分, 行番号, 商品名, 数量, 単価, 金額) "
                                               "SELECT 900000, 1, i, '商品' || i, 2, i, 2 * i FROM n"));
    t.commit();
    done = true;
    return true;
}

見積書Header benchHeader(qint64 number) {
    見積書Header h;
    h.伝票番号 = number;
    h.読込済 = true;  // saved again as loaded, replacing its stored self
    h.日付 = QDate(2024, 5, 2);
    h.名称 = QStringLiteral("顧客1");
    return h;
}

void BM_Entry(benchmark::State& state) {
    Mitumori* s = screen();
    if (!s || !documents()) return state.SkipWithError("start-up failed");
    fullQuotation(s);
    自社情報Rec settings = 自社情報Settings;
    settings.顧客登録 = settings.商品登録 = true;
    // Every iteration saves the current lines again under the same number, 800000.
    for (auto _ : state) Entry見積書(benchHeader(800000), settings);
}

void BM_ReadQuotation(benchmark::State& state) {
    if (!documents()) return state.SkipWithError("start-up failed");
    for (auto _ : state) benchmark::DoNotOptimize(Read見積書Lines(900000, 0, 0));
}

void BM_ReadList(benchmark::State& state) {
    if (!documents()) return state.SkipWithError("start-up failed");
    // March 2021 starts 425 days after 2020-01-01 (366 + 31 + 28). Its 31 days hold headers with i
    // / 50 from 425 to 455, which is 1,550 quotations before the subject filter.
    const 見積一覧Filter f{.開始 = QDate(2021, 3, 1), .終了 = QDate(2021, 3, 31), .件名 = QStringLiteral("件名1"),
                          .表示順 = QStringLiteral("日付順")};
    for (auto _ : state) benchmark::DoNotOptimize(Read見積一覧(f, false));
}

void BM_DeleteList(benchmark::State& state) {
    if (!documents()) return state.SkipWithError("start-up failed");
    // The series yields 0 to 499, so 500 numbers from 700000 to 700499 are inserted and marked
    // each round.
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) ");
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The block ends the transaction before ResumeTiming, so the setup's commit is never
            // timed.
            Transaction t(DataEnv.Ws);
            DataEnv.DataDB.execute(series + QStringLiteral("INSERT INTO 見積書ヘッダ (伝票番号, 名称) SELECT 700000 + i, 'x' FROM n"));
            DataEnv.DataDB.execute(series + QStringLiteral("INSERT INTO 見積書 (伝票番号, 伝票区分, 行番号) SELECT 700000 + i, 1, 0 FROM n"));
            // The list is emptied first, so only this round's 500 numbers are marked when the
            // delete runs.
            DataEnv.WorkDB.execute(QStringLiteral("delete from work.w見積一覧"));
            DataEnv.WorkDB.execute(series + QStringLiteral("INSERT INTO work.w見積一覧 (チェック, 伝票番号) SELECT 1, 700000 + i FROM n"));
            t.commit();
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(Delete見積一覧());
    }
}

void BM_FillQ310(benchmark::State& state) {
    Mitumori* s = screen();
    if (!s) return state.SkipWithError("start-up failed");
    fullQuotation(s);
    for (auto _ : state) Fill見積書明細印刷(QStringLiteral("数量＋単価"), true, QStringLiteral("1,000"), QStringLiteral("100"));
}

void BM_A4Pdf(benchmark::State& state) {
    Mitumori* s = screen();
    if (!s) return state.SkipWithError("start-up failed");
    fullQuotation(s);
    DataEnv.WorkDB.execute(QStringLiteral("update work.w見積明細 set 商品名 = '商品100', 金額 = 1 where 行番号 = 100"));
    伝票印刷データ.顧客名 = QStringLiteral("顧客1");
    伝票印刷データ.明細行数 = 100;
    // The QA4 form record is loaded into the slot before any layout is created in the loop.
    印刷フォームSlot = Value(Read印刷フォーム(QStringLiteral("QA4")));
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quotation.pdf"));
    for (auto _ : state) {
        // The layout is created inside the loop, so its creation, its run and the PDF export are
        // all timed together.
        const std::shared_ptr<report::Report> layout = CreateLayout(QStringLiteral("Rpt見積書A401"));
        if (!layout) return state.SkipWithError("no layout");
        layout->Restart();
        if (!layout->ExportPdf(path)) return state.SkipWithError("pdf failed");
        state.counters["pages"] = double(layout->pages().size());
    }
}

}  // namespace

BENCHMARK(BM_ClearFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Subtotal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Entry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadQuotation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillQ310)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_A4Pdf)->Unit(benchmark::kMillisecond)->Iterations(3);

VKT_BENCHMARK_MAIN();

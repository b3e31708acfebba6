// Printing a sales slip of 100 lines on N-410 (17 sheets of three copies).
// Targets: the whole job to one PDF file in under 1.5 s (median); the page
// filling alone (the lines read and cut into sheets, each sheet's rows
// written and its state set) in under 20 ms.
#include "app/base/DataEnv.h"
#include "app/sales/SlipPrinting.h"
#include "bench/support/BenchApp.h"
#include "platform/report/PrintJob.h"

#include <QPrinter>

namespace {

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

bool hundredLines() {
    static const bool ok = [] {
        if (!OpenFreshFiles(dir())) return false;
        DataEnv.WorkDB.execute(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) "
            "insert into w売伝明細 (行番号, 商品名, 数量, 単位, 単価, 金額, メモ) "
            "select i, '商品名称その' || i, i * 1.25, '個', 1234.5, i * 1543, 0 from n"));
        return true;
    }();
    return ok;
}

納品書印刷Header header() {
    納品書印刷Header h;
    h.伝票番号 = QStringLiteral("000123");
    h.日付 = QStringLiteral("2005/03/31");
    h.顧客名 = QStringLiteral("鈴木商店");
    h.合計 = QStringLiteral("7,792,150");
    return h;
}

void BM_N410SlipToPdf(benchmark::State& state) {
    if (!hundredLines()) return state.SkipWithError("no data files");
    const QString pdf = dir().filePath(QStringLiteral("slip.pdf"));
    report::PrintDialogScript script([&](QPrinter& printer, bool) {
        printer.setOutputFileName(pdf);
        return true;
    });
    for (auto _ : state)
        if (!Print納品書(Find売上伝票用紙(QStringLiteral("N-410")), header(), true, false))
            state.SkipWithError("the job failed");
}
BENCHMARK(BM_N410SlipToPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_N410PageFilling(benchmark::State& state) {
    if (!hundredLines()) return state.SkipWithError("no data files");
    const 売上伝票用紙Desc& paper = Find売上伝票用紙(QStringLiteral("N-410"));
    for (auto _ : state) {
        const auto sheets = Read売伝Sheets(paper.linesPerSheet);
        Set納品書印刷データ(paper, header(), true, int(sheets.size()));
        for (size_t n = 0; n < sheets.size(); ++n) Prepare納品書Sheet(paper, sheets[n], int(n + 1));
    }
}
BENCHMARK(BM_N410PageFilling)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

VKT_BENCHMARK_MAIN();

// The conversion on a generated source in the VKT layout: 10,000 customers,
// 20,000 products, 1,000 suppliers, 1,584 code rows, 100,000 sales-history
// and 50,000 purchase-history rows. Each step into an empty data file and
// again over its own result (µs per source row), the whole VKT run, and the
// Jet reader on nwind.mdb.
#include "app/conversion/Drivers.h"
#include "app/conversion/Steps.h"
#include "bench/support/BenchApp.h"
#include "platform/jet/JetFile.h"

#include <QFile>

using namespace conversion;

namespace {

QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

// The source, made once.
const QString& SourcePath() {
    static const QString path = [] {
        const QString p = Dir().filePath(QStringLiteral("VktData2K.mdb"));
        QFile script(QStringLiteral(VKT_SOURCE_DIR "/tests/fixtures/conversion/vkt.sql"));
        script.open(QIODevice::ReadOnly);
        QString sql = QString::fromUtf8(script.readAll());
        const char* fill[] = {
            "delete from 顧客マスタ; delete from 商品マスタ; delete from コードマスタ; delete from 仕入先マスタ;"
            "delete from 商品売上実績; delete from 商品仕入実績;",
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
            "insert into 顧客マスタ select '顧客' || i, printf('こきゃく%05d', i), '100-0001', '東京都千代田区', i || '番地', "
            "'03-0000-0000', null, null, null, '様', '小売', '外税', '伝票', '切捨て', 20, 10, '翌月', '2001-04-01 00:00:00' from n;",
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
            "insert into 商品マスタ select '商品' || i, '区分' || (i % 50), '個', i % 1000 + 100, i % 700 + 50, i % 7 = 0, "
            "printf('しょうひん%05d', i), 1, i % 30, i % 20, 1, i % 90, 10, i % 500, (i % 90) * (i % 500) from n;",
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1584) "
            "insert into コードマスタ select 'kind' || (i / 100), printf('%02d', i % 100), '語' || i from n;",
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000) "
            "insert into 仕入先マスタ select '仕入先' || i, printf('しいれさき%04d', i), '530-0001', '大阪府', null, '問屋', "
            "'06-0000-0000', null, 1, '外税', '切捨て', '伝票', '御中', 20, '翌月', 10, '2001-05-01 00:00:00' from n;",
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 99999) "
            "insert into 商品売上実績 select '顧客' || (i % 10000 + 1), '商品' || (i / 10 * 2 % 20000 + 1 + i % 10), '区分', '個', "
            "120, 80, 0, i % 9 + 1, 'よみ' from n;",
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 49999) "
            "insert into 商品仕入実績 select '仕入先' || (i % 1000 + 1), '商品' || (i / 1000 * 400 % 20000 + 1 + i % 1000 % 400), "
            "'区分', '個', 80, 0, i % 9 + 1, 'よみ' from n;",
        };
        for (const char* f : fill) sql += QString::fromUtf8(f);
        createDatabaseFile(p, sql);
        return p;
    }();
    return path;
}

bool Ready() {
    static const bool ok = OpenFreshFiles(Dir());
    return ok;
}

SrcDB& Source() {
    static SqliteSrcDB src(SourcePath());
    return src;
}

void ClearTarget(const StepDesc& step) {
    DataEnv.DataDB.execute(QStringLiteral("DELETE FROM %1").arg(quoteIdent(step.targetTable)));
}

// One step, into an empty table (over = false) or over the step's own result.
void BM_Step(benchmark::State& state, const char* name, bool over) {
    if (!Ready()) { state.SkipWithError("files"); return; }
    const StepDesc& step = *FindStep(QString::fromLatin1(name));
    SrcDB& src = Source();
    const auto rows = src.rows(step.sourceTable, step.order).size();   // loads the table once
    ClearTarget(step);
    if (over) {
        Transaction t(DataEnv.Ws);
        RunStep(step, src, DataEnv.DataDB, {});
        t.commit();
    }
    for (auto _ : state) {
        if (!over) {
            state.PauseTiming();
            ClearTarget(step);
            state.ResumeTiming();
        }
        Transaction t(DataEnv.Ws);
        RunStep(step, src, DataEnv.DataDB, {});
        t.commit();
    }
    state.counters["rows"] = double(rows);
    state.counters["us_per_row"] = benchmark::Counter(double(rows) * double(state.iterations()) / 1e6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WholeVktRun(benchmark::State& state) {
    if (!Ready()) { state.SkipWithError("files"); return; }
    SourcePath();
    for (auto _ : state) {
        state.PauseTiming();
        for (const StepDesc& s : ConversionSteps()) ClearTarget(s);
        state.ResumeTiming();
        const DriverResult r = RunDriver(*FindDriver(QStringLiteral("VKT Pro")), SourcePath(), DataEnv.Ws, DataEnv.DataDB, {});
        if (!r.ran) state.SkipWithError("run");
    }
}

void BM_JetReader(benchmark::State& state) {
    JetFile j(QStringLiteral(VKT_SOURCE_DIR "/tests/fixtures/mdb/nwind.mdb"));
    std::int64_t rows = 0;
    for (auto _ : state)
        for (const char* t : {"Order Details", "Orders"})
            j.readRows(QString::fromLatin1(t), [&](std::vector<Value>&&) { ++rows; });
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

}  // namespace

#define STEP(name)                                                                              \
    BENCHMARK_CAPTURE(BM_Step, name##_fresh, #name, false)->Unit(benchmark::kMillisecond)->Iterations(3); \
    BENCHMARK_CAPTURE(BM_Step, name##_over, #name, true)->Unit(benchmark::kMillisecond)->Iterations(3);
STEP(CnvVktSyohin)
STEP(CnvVktCode)
STEP(CnvVktKokyaku)
STEP(CnvVktSiiresaki)
STEP(CnvVktUJisseki)
STEP(CnvVktSJisseki)
BENCHMARK(BM_WholeVktRun)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_JetReader)->Unit(benchmark::kMillisecond);

VKT_BENCHMARK_MAIN();

// The conversion on a generated source in the VKT layout: 10,000 customers,
// 20,000 products, 1,000 suppliers, 1,584 code rows, 100,000 sales-history
// and 50,000 purchase-history rows. Each step into an empty data file and
// again over its own result (µs per source row), the whole VKT run, and the
// Jet reader on nwind.mdb.
//
// The slip steps on generated ROV and WUX sources: 50,000 sales headers,
// 300,000 customer-ledger rows (a tenth of kind 7), 20,000 quotations with
// 100,000 lines keyed by code (ROV), 30,000 purchase headers and 200,000
// supplier-ledger rows (WUX); into an empty table, over their own result,
// and into a table that holds 1,000,000 rows of other customers.
#include "app/conversion/Drivers.h"
#include "app/conversion/Steps.h"
#include "bench/support/BenchApp.h"
#include "platform/jet/JetFile.h"

#include <QFile>
#include <map>
#include <memory>

using namespace conversion;

namespace {

// One temporary folder for the whole run holds the generated VKT source, the slip sources and the
// files that OpenFreshFiles opens; being a function-local static, it is removed only when statics
// are destroyed at exit.
QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

// The source, made once.
const QString& SourcePath() {
    // The lambda runs on the first call only, so the script is read and the database file written
    // once; every later call returns the same path.
    static const QString path = [] {
        const QString p = Dir().filePath(QStringLiteral("VktData2K.mdb"));
        QFile script(QStringLiteral(VKT_SOURCE_DIR "/tests/fixtures/conversion/vkt.sql"));
        script.open(QIODevice::ReadOnly);
        QString sql = QString::fromUtf8(script.readAll());
        // The fixture script supplies the tables; these statements empty them and fill them from
        // recursive series. For example, sales-history row i = 25 goes to customer 顧客26 (25 %
        // 10000 + 1) and product 商品10 (25 / 10 = 2, times 2 is 4, plus 1, plus 25 % 10 = 5).
        // Purchase row i = 1234 goes to supplier 仕入先235 and product 商品635 (1 * 400 + 1 + 234).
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
        // The fill statements are appended after the fixture text, so they run after its tables
        // exist.
        for (const char* f : fill) sql += QString::fromUtf8(f);
        createDatabaseFile(p, sql);
        return p;
    }();
    return path;
}

// OpenFreshFiles runs on the first call only, and its result is kept: if it fails once, every
// benchmark that asks later is skipped.
bool Ready() {
    static const bool ok = OpenFreshFiles(Dir());
    return ok;
}

// A slip source of the product ("rov", "wux"), made once from its fixture.
QString SlipSourcePath(const char* product) {
    const QString p = Dir().filePath(QString::fromLatin1(product) + QStringLiteral("-slips.mdb"));
    // The folder lives for the run, so each product's source is generated at most once, even when
    // SlipSource is not the caller.
    if (QFile::exists(p)) return p;
    QFile script(QStringLiteral(VKT_SOURCE_DIR "/tests/fixtures/conversion/") + QString::fromLatin1(product) +
                 QStringLiteral(".sql"));
    script.open(QIODevice::ReadOnly);
    QString sql = QString::fromUtf8(script.readAll());
    const bool rov = QByteArray(product) == "rov";
    sql += QStringLiteral("delete from 顧客元帳ヘッダ; delete from 顧客元帳;");
    sql += QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 50000) "
        "insert into 顧客元帳ヘッダ (伝票番号, 日付, 名称, 金額, 入金日) select i, "
        "datetime('2003-01-01', '+' || (i % 700) || ' days', '+' || (i % 86400) || ' seconds'), '顧客' || (i % 5000), "
        "i % 9000, '2003-02-01 00:00:00' from n;");
    sql += QStringLiteral(
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < 299999) "
        "insert into 顧客元帳 (%1, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 数量, 単価, 金額, 入金額, 残高, 非課税, メモ) "
        "select %2, datetime('2003-01-01', '+' || (i / 6 % 700) || ' days', '+' || (i / 6 % 86400) || ' seconds'), "
        "i / 6 + 1, case when i % 10 = 9 then 7 else 1 end, i % 6 + 1, '商品' || (i % 900), 1, 100, 100, 0, i, 0, 0 from n;")
               .arg(rov ? QStringLiteral("顧客コード") : QStringLiteral("顧客名"),
                    rov ? QStringLiteral("i / 6 % 5000") : QStringLiteral("'顧客' || (i / 6 % 5000)"));
    // ROV also gets 5,000 customers coded 0 to 4999, so that every code in the ledger and the
    // quotations has a customer. It also gets 20,000 quotation headers and 100,000 quotation
    // lines, five per slip.
    if (rov) {
        sql += QStringLiteral("delete from 顧客マスタ; delete from 見積書ヘッダ; delete from 見積書;"
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 4999) "
            "insert into 顧客マスタ (code, 名称) select i, '顧客' || i from n;"
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
            "insert into 見積書ヘッダ (伝票番号, 日付, 名称, 金額) select i, '2003-03-01 09:00:00', '顧客' || (i % 5000), i from n;"
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 99999) "
            "insert into 見積書 (顧客コード, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 数量, 単価, 金額, 非課税, メモ) "
            "select i / 5 % 5000, '2003-03-01 09:00:00', i / 5 + 1, 1, i % 5 + 1, '商品', 1, 10, 10, 0, 0 from n;");
    } else {
        // WUX instead gets 30,000 purchase headers, with every tenth of kind 19 and the rest of
        // kind 3. It also gets 200,000 supplier-ledger rows, five per slip, with every tenth row
        // of kind 9.
        sql += QStringLiteral("delete from 仕入元帳ヘッダ; delete from 仕入元帳;"
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
            "insert into 仕入元帳ヘッダ (伝票番号, 日付, 仕入先名, 名称, 金額, 伝票区分) select i, '2003-04-01 00:00:00', "
            "'仕入先' || (i % 1000), '仕入先' || (i % 1000), i, case when i % 10 = 0 then 19 else 3 end from n;"
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < 199999) "
            "insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 数量, 単価, 金額, 出金額, 残高, 非課税, メモ) "
            "select '仕入先' || (i / 5 % 1000), datetime('2003-01-01', '+' || (i / 5 % 700) || ' days'), i / 5 + 1, "
            "case when i % 10 = 9 then 9 else 3 end, i % 5 + 1, '商品', 1, 80, 80, 0, i, 0, 0 from n;");
    }
    createDatabaseFile(p, sql);
    return p;
}

// The map owns one reader per product, keyed by the product's bytes, so both products' readers
// stay alive for the run.
SrcDB& SlipSource(const char* product) {
    static std::map<QByteArray, std::unique_ptr<SqliteSrcDB>> made;
    auto& src = made[product];
    if (!src) src = std::make_unique<SqliteSrcDB>(SlipSourcePath(product));
    return *src;
}

// The first call builds the reader, which also generates the VKT source file.
SrcDB& Source() {
    static SqliteSrcDB src(SourcePath());
    return src;
}

// Empties the step's target table in the data file; the name is quoted because it is used as an
// identifier inside the SQL text.
void ClearTarget(const StepDesc& step) {
    DataEnv.DataDB.execute(QStringLiteral("DELETE FROM %1").arg(quoteIdent(step.targetTable)));
}

// One step, into an empty table (over = false) or over the step's own result.
void BM_Step(benchmark::State& state, const char* name, bool over) {
    if (!Ready()) { state.SkipWithError("files"); return; }
    const StepDesc& step = *FindStep(QString::fromLatin1(name));
    SrcDB& src = Source();
    // The count is taken before timing starts, and it becomes the divisor of the per-row figure.
    const auto rows = src.rows(step.sourceTable, step.order).size();   // loads the table once
    ClearTarget(step);
    // For the "over" case, the table is filled once, untimed, so that every timed run writes over
    // a full result of the same step.
    if (over) {
        Transaction t(DataEnv.Ws);
        RunStep(step, src, DataEnv.DataDB, {});
        t.commit();
    }
    for (auto _ : state) {
        // For the "fresh" case, the table is emptied before each run with the timer paused, so
        // only the step itself is measured.
        if (!over) {
            state.PauseTiming();
            ClearTarget(step);
            state.ResumeTiming();
        }
        // Each run has its own transaction, and its commit falls inside the timed part.
        Transaction t(DataEnv.Ws);
        RunStep(step, src, DataEnv.DataDB, {});
        t.commit();
    }
    state.counters["rows"] = double(rows);
    // kIsRate divides the value by the elapsed seconds, and kInvert turns that into seconds per
    // unit; with the unit set at a million rows, the result reads as µs per row. For example,
    // 20,000 rows, 3 iterations and 0.6 s give 0.06, then 0.1 per second, then 10 µs per row.
    state.counters["us_per_row"] = benchmark::Counter(double(rows) * double(state.iterations()) / 1e6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

enum class Into { Empty, Over, Others };

// A slip step into an empty table, over its own result, or into a table that
// holds 1,000,000 rows of other customers (or suppliers) and slip numbers.
void BM_SlipStep(benchmark::State& state, const char* product, const char* name, Into into) {
    if (!Ready()) { state.SkipWithError("files"); return; }
    const StepDesc& step = *FindStep(QString::fromLatin1(name));
    SrcDB& src = SlipSource(product);
    const auto rows = src.rows(step.sourceTable, step.order).size();
    const QString table = quoteIdent(step.targetTable);
    // Empties the target table. For Others it then inserts, in one transaction, 1,000,000 rows for
    // 20,000 parties named よそ…, dated 2001-01-01, with slip numbers 10000000 to 10000003.
    auto reset = [&] {
        ClearTarget(step);
        if (into == Into::Others) {
            Transaction t(DataEnv.Ws);
            const bool header = step.keys == QStringList{QStringLiteral("伝票番号")};
            const QString party = quoteIdent(header ? QStringLiteral("名称") : step.keys.first());
            DataEnv.DataDB.execute(QStringLiteral(
                "with recursive n(i) as (select 0 union all select i + 1 from n where i < 999999) "
                "insert into %1 (%2, 日付, 伝票番号%3) select 'よそ' || (i % 20000), '2001-01-01 00:00:00', "
                "10000000 + i%4 from n").arg(table, party, header ? QString() : QStringLiteral(", 伝票区分, 行番号"),
                                             header ? QString() : QStringLiteral(", 1, 1")));
            t.commit();
        }
    };
    // The reset runs once before timing, so Over starts from the same state as the other cases.
    reset();
    if (into == Into::Over) {
        Transaction t(DataEnv.Ws);
        RunStep(step, src, DataEnv.DataDB, {});
        t.commit();
    }
    for (auto _ : state) {
        // Empty and Others reset before every run with the timer paused; for Others this untimed
        // part reinserts the million rows.
        if (into != Into::Over) {
            state.PauseTiming();
            reset();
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
    // The first call generates the source here, so that its generation is not timed inside the
    // first iteration's RunDriver call.
    SourcePath();
    for (auto _ : state) {
        state.PauseTiming();
        // Every conversion step's target table is emptied, untimed, so each run of the driver
        // starts from empty tables.
        for (const StepDesc& s : ConversionSteps()) ClearTarget(s);
        state.ResumeTiming();
        const DriverResult r = RunDriver(*FindDriver(QStringLiteral("VKT Pro")), SourcePath(), DataEnv.Ws, DataEnv.DataDB, {});
        // When the driver reports that it did not run, the benchmark is marked as skipped.
        if (!r.ran) state.SkipWithError("run");
    }
}

// Reads both tables of the fixture file on each iteration and counts their rows through the
// callback. It does not call Ready, so it needs neither the program's files nor the generated
// sources.
void BM_JetReader(benchmark::State& state) {
    JetFile j(QStringLiteral(VKT_SOURCE_DIR "/tests/fixtures/mdb/nwind.mdb"));
    std::int64_t rows = 0;
    for (auto _ : state)
        for (const char* t : {"Order Details", "Orders"})
            j.readRows(QString::fromLatin1(t), [&](std::vector<Value>&&) { ++rows; });
    // kIsRate divides the row total of all iterations by the elapsed time, which gives rows per
    // second.
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

}  // namespace

// Registers each step twice, as _fresh and _over, at three iterations each; #name gives the string
// that FindStep looks up.
#define STEP(name)                                                                              \
    BENCHMARK_CAPTURE(BM_Step, name##_fresh, #name, false)->Unit(benchmark::kMillisecond)->Iterations(3); \
    BENCHMARK_CAPTURE(BM_Step, name##_over, #name, true)->Unit(benchmark::kMillisecond)->Iterations(3);
// The six VKT steps. Each SLIP below registers three cases, and its _others case runs a single
// iteration, because each of its resets inserts a million rows.
STEP(CnvVktSyohin)
STEP(CnvVktCode)
STEP(CnvVktKokyaku)
STEP(CnvVktSiiresaki)
STEP(CnvVktUJisseki)
STEP(CnvVktSJisseki)
#define SLIP(product, name)                                                                                   \
    BENCHMARK_CAPTURE(BM_SlipStep, name##_fresh, product, #name, Into::Empty)->Unit(benchmark::kMillisecond)->Iterations(3); \
    BENCHMARK_CAPTURE(BM_SlipStep, name##_over, product, #name, Into::Over)->Unit(benchmark::kMillisecond)->Iterations(3);   \
    BENCHMARK_CAPTURE(BM_SlipStep, name##_others, product, #name, Into::Others)->Unit(benchmark::kMillisecond)->Iterations(1);
SLIP("rov", CnvROVUdenHeader)
SLIP("rov", CnvROVUden)
SLIP("rov", CnvROVMitumoriHeader)
SLIP("rov", CnvROVMitumori)
SLIP("wux", CnvWuxUdenHeader)
SLIP("wux", CnvWuxUden)
SLIP("wux", CnvWuxSdenHeader)
SLIP("wux", CnvWuxSden)
BENCHMARK(BM_WholeVktRun)->Unit(benchmark::kSecond)->Iterations(1);
// No iteration count is set, so the library chooses how many times the reader runs.
BENCHMARK(BM_JetReader)->Unit(benchmark::kMillisecond);

VKT_BENCHMARK_MAIN();

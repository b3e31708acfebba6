// The business rules' lookups on generated data. Targets (median): a ledger
// balance on 500,000 rows over 2,000 names under 1 ms; each loader on 100,000
// master rows and 500,000 history rows under 100 µs; a postal lookup on
// 120,000 dictionary rows, opening and closing its file, under 10 ms.
// Each benchmark first checks with EXPLAIN QUERY PLAN that its query is
// answered from an index, without a scan or a sort.
#include "app/core/ledger.h"
#include "app/core/masters.h"
#include "app/core/postal.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kNames = 2000;
constexpr int kLedgerRows = 500000;
constexpr int kMasterRows = 100000;
constexpr int kHistoryRows = 500000;
constexpr int kPostalRows = 120000;

QString numbered(const char16_t* prefix, int i) { return QString::fromUtf16(prefix) + QString::number(i); }

// One program folder with generated data for the whole run.
bool prepare() {
    static QTemporaryDir dir;
    static bool done = false;
    if (done) return true;
    if (!RunStartUp(dir.path()).isEmpty()) return false;
    const Database db = DataEnv.DataDB;
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    Transaction t(DataEnv.Ws);
    // Ledgers: 250 rows per name, one a day, several lines per slip.
    for (const auto& [table, party] : {std::pair{u"顧客元帳", u"請求先名"}, std::pair{u"仕入元帳", u"仕入先名"}})
        db.execute(series.arg(kLedgerRows - 1) +
                   QStringLiteral("INSERT INTO %1 (%2, 日付, 伝票番号, 伝票区分, 行番号, 残高) SELECT "
                                  "'名前' || (i % %3), datetime('2020-01-01', '+' || (i / %3) || ' days'), "
                                  "i / 4, 1, i % 4 + 1, i FROM n")
                       .arg(QString::fromUtf16(table), QString::fromUtf16(party))
                       .arg(kNames));
    for (const char16_t* table : {u"顧客マスタ", u"仕入先マスタ"})
        db.execute(series.arg(kMasterRows - 1) +
                   QStringLiteral("INSERT INTO %1 (名称, 住所1, 締日, 支払日, 支払月) "
                                  "SELECT '名前' || i, '住所' || i, 20, 10, '翌月' FROM n")
                       .arg(QString::fromUtf16(table)));
    db.execute(series.arg(kMasterRows - 1) +
               QStringLiteral("INSERT INTO 商品マスタ (名称, 単位, 単価, 仕入単価) SELECT '商品' || i, '個', i, i / 2 FROM n"));
    db.execute(series.arg(kHistoryRows - 1) +
               QStringLiteral("INSERT INTO 商品売上実績 (顧客名, 名称, 単位, 単価, 仕入単価) "
                              "SELECT '名前' || (i % %1), '商品' || (i / %1), '個', i, i FROM n").arg(kNames));
    db.execute(series.arg(kHistoryRows - 1) +
               QStringLiteral("INSERT INTO 商品仕入実績 (仕入先名, 名称, 単位, 単価) "
                              "SELECT '名前' || (i % %1), '商品' || (i / %1), '個', i FROM n").arg(kNames));
    t.commit();

    Workspace yubin;
    if (!yubin.open(DataEnv.YubinFilePath, QString()).dataError.isEmpty()) return false;
    yubin.data().execute(series.arg(kPostalRows - 1) +
                         QStringLiteral("INSERT INTO 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) "
                                        "SELECT printf('%07d', 1000000 + i * 7), '東京都', '千代田区', '町' || i FROM n"));
    done = true;
    return true;
}

// True when every step of the plan reads through an index and nothing is
// sorted in a temporary tree.
bool usesIndex(const Database& db, const QString& sql, const Params& params, benchmark::State& state) {
    Recordset rs = db.openRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    QStringList steps;
    bool ok = !rs.eof();
    for (; !rs.eof(); rs.moveNext()) {
        const QString detail = rs[QStringLiteral("detail")].toString();
        steps << detail;
        if (!detail.contains(QStringLiteral("USING")) || detail.contains(QStringLiteral("TEMP B-TREE"))) ok = false;
    }
    if (!ok) state.SkipWithError(("no index: " + steps.join(QStringLiteral("; "))).toUtf8().constData());
    return ok;
}

#define PREPARE(state) \
    if (!prepare()) { state.SkipWithError("data could not be generated"); return; }

void BM_顧客元帳残高(benchmark::State& state) {
    PREPARE(state);
    // The statement of the lookup, as the ledger module runs it.
    if (!usesIndex(DataEnv.DataDB,
                   QStringLiteral("select 残高 from 顧客元帳 where 請求先名 = ? and 日付 < ? "
                                  "order by 日付 desc, 伝票番号 desc, 伝票区分 desc, 行番号 desc limit 1"),
                   {QStringLiteral("名前1"), QStringLiteral("2020-05-01 00:00:00")}, state))
        return;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Get顧客元帳残高(numbered(u"名前", i++ % kNames), QStringLiteral("2020/05/01 12:00:00")));
}

void BM_仕入元帳残高(benchmark::State& state) {
    PREPARE(state);
    if (!usesIndex(DataEnv.DataDB,
                   QStringLiteral("select 残高 from 仕入元帳 where 仕入先名 = ? and 日付 < ? "
                                  "order by 日付 desc, 伝票番号 desc, 伝票区分 desc, 行番号 desc limit 1"),
                   {QStringLiteral("名前1"), QStringLiteral("2020-05-01 00:00:00")}, state))
        return;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Get仕入元帳残高(numbered(u"名前", i++ % kNames), QStringLiteral("2020/05/01 12:00:00")));
}

void BM_Load顧客詳細(benchmark::State& state) {
    PREPARE(state);
    if (!usesIndex(DataEnv.DataDB, QStringLiteral("select * from 顧客マスタ where 名称 = ? limit 1"), {QStringLiteral("x")}, state))
        return;
    int i = 0;
    for (auto _ : state) {
        Current顧客.名称 = numbered(u"名前", (i++ * 7919) % kMasterRows);
        Load顧客詳細();
    }
}

void BM_Load仕入先詳細(benchmark::State& state) {
    PREPARE(state);
    if (!usesIndex(DataEnv.DataDB, QStringLiteral("select * from 仕入先マスタ where 名称 = ? limit 1"), {QStringLiteral("x")}, state))
        return;
    int i = 0;
    for (auto _ : state) {
        Current仕入先.名称 = numbered(u"名前", (i++ * 7919) % kMasterRows);
        Load仕入先詳細();
    }
}

void BM_Load商品マスタ(benchmark::State& state) {
    PREPARE(state);
    if (!usesIndex(DataEnv.DataDB, QStringLiteral("select * from 商品マスタ where 名称 = ? limit 1"), {QStringLiteral("x")}, state))
        return;
    int i = 0;
    for (auto _ : state) {
        Current商品.名称 = numbered(u"商品", (i++ * 7919) % kMasterRows);
        Load商品マスタ();
    }
}

void BM_Load商品売上実績(benchmark::State& state) {
    PREPARE(state);
    if (!usesIndex(DataEnv.DataDB, QStringLiteral("select * from 商品売上実績 where 顧客名 = ? and 名称 = ? limit 1"),
                   {QStringLiteral("x"), QStringLiteral("y")}, state))
        return;
    int i = 0;
    for (auto _ : state) {
        Current商品.名称 = numbered(u"商品", i % 250);
        Load商品売上実績(numbered(u"名前", i++ % kNames));
    }
}

void BM_Load商品仕入実績(benchmark::State& state) {
    PREPARE(state);
    if (!usesIndex(DataEnv.DataDB, QStringLiteral("select * from 商品仕入実績 where 仕入先名 = ? and 名称 = ? limit 1"),
                   {QStringLiteral("x"), QStringLiteral("y")}, state))
        return;
    int i = 0;
    for (auto _ : state) {
        Current商品.名称 = numbered(u"商品", i % 250);
        Load商品仕入実績(numbered(u"名前", i++ % kNames));
    }
}

void BM_Get住所from郵便番号(benchmark::State& state) {
    PREPARE(state);
    Workspace yubin;
    yubin.open(DataEnv.YubinFilePath, QString(), true);
    if (!usesIndex(yubin.data(),
                   QStringLiteral("select 県漢字, 市町村漢字, 町名漢字 from 郵便番号 where 番号 = ? order by _rowid_ limit 1"),
                   {QStringLiteral("1000000")}, state))
        return;
    yubin.close();
    int i = 0;
    for (auto _ : state) {
        const QString code = QString::asprintf("%07d", 1000000 + (i++ * 7919 % kPostalRows) * 7);
        benchmark::DoNotOptimize(Get住所from郵便番号(code));
    }
}

}  // namespace

// Medians over repetitions are what the targets speak of.
BENCHMARK(BM_顧客元帳残高)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_仕入元帳残高)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load顧客詳細)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load仕入先詳細)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load商品マスタ)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load商品売上実績)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load商品仕入実績)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Get住所from郵便番号)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

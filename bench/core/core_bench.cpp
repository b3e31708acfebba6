// The business rules' lookups on generated data. Targets (median): a ledger
// balance on 500,000 rows over 2,000 names under 1 ms; each loader on 100,000
// master rows and 500,000 history rows under 100 µs; a postal lookup on
// 120,000 dictionary rows, opening and closing its file, under 10 ms.
// Each benchmark first checks with EXPLAIN QUERY PLAN that its query is
// answered from an index, without a scan or a sort.
#include "app/core/ledger.h"
#include "app/core/masters.h"
#include "app/core/postal.h"
#include "bench/support/GeneratedData.h"

namespace {

constexpr int kNames = 2000;
constexpr int kLedgerRows = 500000;
constexpr int kMasterRows = 100000;
constexpr int kHistoryRows = 500000;
constexpr int kPostalRows = 120000;

// One program folder with generated data for the whole run.
bool prepare() {
    return StartWithData(
        [](const Database& db) {
            // Ledgers: 250 rows per name, one a day, several lines per slip.
            for (const auto& [table, party] : {std::pair{u"顧客元帳", u"請求先名"}, std::pair{u"仕入元帳", u"仕入先名"}})
                db.execute(Series(kLedgerRows - 1) +
                           QStringLiteral("INSERT INTO %1 (%2, 日付, 伝票番号, 伝票区分, 行番号, 残高) SELECT "
                                          "'名前' || (i % %3), datetime('2020-01-01', '+' || (i / %3) || ' days'), "
                                          "i / 4, 1, i % 4 + 1, i FROM n")
                               .arg(QString::fromUtf16(table), QString::fromUtf16(party))
                               .arg(kNames));
            for (const char16_t* table : {u"顧客マスタ", u"仕入先マスタ"})
                db.execute(Series(kMasterRows - 1) +
                           QStringLiteral("INSERT INTO %1 (名称, 住所1, 締日, 支払日, 支払月) "
                                          "SELECT '名前' || i, '住所' || i, 20, 10, '翌月' FROM n")
                               .arg(QString::fromUtf16(table)));
            db.execute(Series(kMasterRows - 1) +
                       QStringLiteral("INSERT INTO 商品マスタ (名称, 単位, 単価, 仕入単価) SELECT '商品' || i, '個', i, i / 2 FROM n"));
            db.execute(Series(kHistoryRows - 1) +
                       QStringLiteral("INSERT INTO 商品売上実績 (顧客名, 名称, 単位, 単価, 仕入単価) "
                                      "SELECT '名前' || (i % %1), '商品' || (i / %1), '個', i, i FROM n").arg(kNames));
            db.execute(Series(kHistoryRows - 1) +
                       QStringLiteral("INSERT INTO 商品仕入実績 (仕入先名, 名称, 単位, 単価) "
                                      "SELECT '名前' || (i % %1), '商品' || (i / %1), '個', i FROM n").arg(kNames));
        },
        [] {
            Workspace yubin;
            if (!yubin.open(DataEnv.YubinFilePath, QString()).dataError.isEmpty()) return false;
            yubin.data().execute(Series(kPostalRows - 1) +
                                 QStringLiteral("INSERT INTO 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) "
                                                "SELECT printf('%07d', 1000000 + i * 7), '東京都', '千代田区', '町' || i FROM n"));
            return true;
        });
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

// The balance lookup of one ledger, after the check of the statement as the
// ledger module runs it.
void balance(benchmark::State& state, const char16_t* ledger, const char16_t* party, Money (*lookup)(QString, Value)) {
    PREPARE(state);
    if (!usesIndex(DataEnv.DataDB,
                   QStringLiteral("select 残高 from %1 where %2 = ? and 日付 < ? "
                                  "order by 日付 desc, 伝票番号 desc, 伝票区分 desc, 行番号 desc limit 1")
                       .arg(QString::fromUtf16(ledger), QString::fromUtf16(party)),
                   {QStringLiteral("名前1"), QStringLiteral("2020-05-01 00:00:00")}, state))
        return;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(lookup(numbered(u"名前", i++ % kNames), QStringLiteral("2020/05/01 12:00:00")));
}

void BM_顧客元帳残高(benchmark::State& state) { balance(state, u"顧客元帳", u"請求先名", Get顧客元帳残高); }
void BM_仕入元帳残高(benchmark::State& state) { balance(state, u"仕入元帳", u"仕入先名", Get仕入元帳残高); }

// A loader over `rows` names <prefix>0.., each run on another name through
// `name`, after the check of its statement on `table` by 名称.
void loader(benchmark::State& state, const char16_t* table, QString& name, const char16_t* prefix, void (*load)()) {
    PREPARE(state);
    if (!usesIndex(DataEnv.DataDB, QStringLiteral("select * from %1 where 名称 = ? limit 1").arg(QString::fromUtf16(table)),
                   {QStringLiteral("x")}, state))
        return;
    int i = 0;
    for (auto _ : state) {
        name = numbered(prefix, (i++ * 7919) % kMasterRows);
        load();
    }
}

void BM_Load顧客詳細(benchmark::State& state) { loader(state, u"顧客マスタ", Current顧客.名称, u"名前", Load顧客詳細); }
void BM_Load仕入先詳細(benchmark::State& state) { loader(state, u"仕入先マスタ", Current仕入先.名称, u"名前", Load仕入先詳細); }
void BM_Load商品マスタ(benchmark::State& state) { loader(state, u"商品マスタ", Current商品.名称, u"商品", Load商品マスタ); }

// A product's history with a partner, after the check of its statement on
// `table` by the partner's column `party`.
void history(benchmark::State& state, const char16_t* table, const char16_t* party, void (*load)(const QString& partner)) {
    PREPARE(state);
    if (!usesIndex(DataEnv.DataDB,
                   QStringLiteral("select * from %1 where %2 = ? and 名称 = ? limit 1")
                       .arg(QString::fromUtf16(table), QString::fromUtf16(party)),
                   {QStringLiteral("x"), QStringLiteral("y")}, state))
        return;
    int i = 0;
    for (auto _ : state) {
        Current商品.名称 = numbered(u"商品", i % 250);
        load(numbered(u"名前", i++ % kNames));
    }
}

void BM_Load商品売上実績(benchmark::State& state) { history(state, u"商品売上実績", u"顧客名", [](const QString& c) { Load商品売上実績(c); }); }
void BM_Load商品仕入実績(benchmark::State& state) { history(state, u"商品仕入実績", u"仕入先名", [](const QString& s) { Load商品仕入実績(s); }); }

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

VKT_CORE_BENCHMARK_MAIN()

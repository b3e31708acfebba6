// The database layer against SQLite used directly, on generated ledgers.
// Targets (median): the balance lookup through the layer within 1.5x of the
// same statement prepared once on a connection of its own; a balance walk
// over 1,000,000 ledger rows (read in balance order, each row's 残高 written
// back) through a cursor and execute() within 1.5x of the same two statements
// run directly. Both connections have the same page cache and mapping.
#include "app/core/ledger.h"
#include "bench/support/GeneratedData.h"

#include <QFile>
#include <sqlite3.h>

#include <cstring>

namespace {

constexpr int kNames = 2000;
constexpr int kLedgerRows = 1000000;

const char* const kLookup =
    "select 残高 from 顧客元帳 where 請求先名 = ? and 日付 < ? "
    "order by 日付 desc, 伝票番号 desc, 伝票区分 desc, 行番号 desc limit 1";
const char* const kWalk =
    "select rowid, 請求先名, 金額, 入金額 from 顧客元帳 "
    "order by 請求先名, 日付, 伝票番号, 伝票区分, 行番号";
const char* const kWrite = "update 顧客元帳 set 残高 = ? where rowid = ?";

// One program folder with generated ledgers for the whole run: 500 rows per
// name, a slip of four lines a day, sales on three lines and a receipt on one.
bool prepare() {
    return StartWithData([](const Database& db) {
        db.execute(Series(kLedgerRows - 1) +
                   QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 入金額, 残高) SELECT "
                                  "'名前' || (i % %1), datetime('2020-01-01', '+' || (i / %1 / 4) || ' days'), i / 4, "
                                  "CASE WHEN i % 4 = 3 THEN 5 ELSE 1 END, i % 4 + 1, "
                                  "CASE WHEN i % 4 = 3 THEN NULL ELSE 1000 + i % 7 END, "
                                  "CASE WHEN i % 4 = 3 THEN 2500 ELSE NULL END, 0 FROM n")
                       .arg(kNames));
        // The balances as the walks compute them, so that every walk rewrites
        // rows of the size they already have.
        db.execute(QStringLiteral(
            "UPDATE 顧客元帳 SET 残高 = b.残高 FROM (SELECT rowid AS id, "
            "sum(coalesce(金額, 0) - coalesce(入金額, 0)) OVER (PARTITION BY 請求先名 "
            "ORDER BY 日付, 伝票番号, 伝票区分, 行番号) AS 残高 FROM 顧客元帳) AS b WHERE 顧客元帳.rowid = b.id"));
    });
}

#define PREPARE(state) \
    if (!prepare()) { state.SkipWithError("data could not be generated"); return; }

// A connection of its own on the data file, tuned as the workspace is.
struct Raw {
    sqlite3* db = nullptr;
    Raw() {
        sqlite3_open_v2(QFile::encodeName(DataEnv.DataDB.filePath()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "pragma cache_size = -65536; pragma mmap_size = 268435456", nullptr, nullptr, nullptr);
    }
    ~Raw() { sqlite3_close_v2(db); }
    sqlite3_stmt* prepare(const char* sql) const {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
};

void BM_残高_層(benchmark::State& state) {
    PREPARE(state);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Get顧客元帳残高(numbered(u"名前", i++ % kNames), QStringLiteral("2020/05/01 12:00:00")));
}

void BM_残高_直接(benchmark::State& state) {
    PREPARE(state);
    Raw raw;
    sqlite3_stmt* s = raw.prepare(kLookup);
    int i = 0;
    for (auto _ : state) {
        const QByteArray name = numbered(u"名前", i++ % kNames).toUtf8();
        sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, "2020-05-01 12:00:00", -1, SQLITE_STATIC);
        std::int64_t balance = 0;
        if (sqlite3_step(s) == SQLITE_ROW) balance = sqlite3_column_int64(s, 0);
        sqlite3_reset(s);
        benchmark::DoNotOptimize(balance);
    }
    sqlite3_finalize(s);
}

// Running balance per bill-to name: sales add 金額, receipts take 入金額 off.
void BM_残高計算_層(benchmark::State& state) {
    PREPARE(state);
    const Database db = DataEnv.DataDB;
    const QString walk = QString::fromUtf8(kWalk), write = QString::fromUtf8(kWrite);
    for (auto _ : state) {
        Transaction t(DataEnv.Ws);
        QString name;
        Money balance;
        std::int64_t rows = 0;
        for (Cursor c = db.openCursor(walk); !c.eof(); c.moveNext()) {
            const QString n = c.value(1).toString();
            if (n != name) { name = n; balance = Money(); }
            balance += c.value(2).toMoney() - c.value(3).toMoney();
            db.execute(write, {balance.raw() / Money::Scale, c.value(0)});
            ++rows;
        }
        t.commit();
        if (rows != kLedgerRows) state.SkipWithError("rows missed");
    }
    state.SetItemsProcessed(state.iterations() * kLedgerRows);
}

void BM_残高計算_直接(benchmark::State& state) {
    PREPARE(state);
    Raw raw;
    for (auto _ : state) {
        sqlite3_exec(raw.db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* walk = raw.prepare(kWalk);
        sqlite3_stmt* write = raw.prepare(kWrite);
        std::string name;
        std::int64_t balance = 0;  // ten-thousandths of a yen, as Money keeps it
        std::int64_t rows = 0;
        while (sqlite3_step(walk) == SQLITE_ROW) {
            const char* n = reinterpret_cast<const char*>(sqlite3_column_text(walk, 1));
            if (name != n) { name = n; balance = 0; }
            balance += std::llround(sqlite3_column_double(walk, 2) * 10000) - std::llround(sqlite3_column_double(walk, 3) * 10000);
            sqlite3_bind_int64(write, 1, balance / 10000);
            sqlite3_bind_int64(write, 2, sqlite3_column_int64(walk, 0));
            sqlite3_step(write);
            sqlite3_reset(write);
            ++rows;
        }
        sqlite3_finalize(walk);
        sqlite3_finalize(write);
        sqlite3_exec(raw.db, "commit", nullptr, nullptr, nullptr);
        if (rows != kLedgerRows) state.SkipWithError("rows missed");
    }
    state.SetItemsProcessed(state.iterations() * kLedgerRows);
}

}  // namespace

// Medians over repetitions are what the targets speak of.
BENCHMARK(BM_残高_層)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_残高_直接)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_残高計算_層)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_残高計算_直接)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

VKT_CORE_BENCHMARK_MAIN()

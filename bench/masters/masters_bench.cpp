// The master screens' routines on generated data, without showing screens.
// Targets (median): each list read of 10,000 masters under 300 ms; the
// register of a 10,000-row product list with 20 rows changed under 300 ms;
// the delete of 50 marked customers beside 1,000,000 customer-ledger rows
// under 50 ms; positioning on a name in a 10,000-row grid under 10 ms; the
// label fill for 1,000 customers under 100 ms.
#include "app/masters/MasterPrints.h"
#include "app/masters/PartyMaster.h"
#include "app/masters/ProductMaster.h"
#include "platform/ui/DataGrid.h"
#include "bench/support/BenchApp.h"
#include "bench/support/GeneratedData.h"

namespace {

// Each benchmark that looks names up builds them from indices 0 to kMasters - 1: the positioning
// benchmark uses (i * 7919) % kMasters, and the label benchmark copies from the supplier list. The
// generated names must cover that range.
constexpr int kMasters = 10000;
constexpr int kLedgerRows = 1000000;

// The lambda fills the product master, both party masters and the customer ledger. Each benchmark
// runs PREPARE first, so a false result here makes every one of them skip before its timing loop.
bool prepare() {
    return StartWithData([](const Database& db) {
        // Product i gets price i, cost i / 2 (integer division), stock i % 50 and sales count i %
        // 7. For example, i = 11 gives price 11, cost 5, stock 11 and count 4.
        db.execute(Series(kMasters - 1) +
                   QStringLiteral("INSERT INTO 商品マスタ (名称, 単位, 単価, 仕入単価, 在庫数, 売上回数) "
                                  "SELECT '商品' || i, '個', i, i / 2, i % 50, i % 7 FROM n"));
        // Customers and suppliers get the same names 名前i and readings なまえi. Registration dates
        // cycle over 900 days from 2020-01-01, so i = 905 lands on 2020-01-06.
        for (const char* table : {"顧客マスタ", "仕入先マスタ"})
            db.execute(Series(kMasters - 1) +
                       QStringLiteral("INSERT INTO %1 (名称, ふりがな, 郵便番号, 住所1, 登録日) SELECT '名前' || i, "
                                      "'なまえ' || i, '1234567', '住所' || i, datetime('2020-01-01', '+' || (i % 900) || ' days') FROM n")
                           .arg(QString::fromUtf8(table)));
        // Ledger rows of the first 5,000 customers; the deleted ones have none.
        db.execute(Series(kLedgerRows - 1) +
                   QStringLiteral("INSERT INTO 顧客元帳 (顧客名, 請求先名, 日付, 伝票番号, 行番号, 伝票区分) "
                                  "SELECT '名前' || (i % 5000), '名前' || (i % 5000), '2020-01-01 00:00:00', i, 1, 1 FROM n"));
    });
}

// Returning from the benchmark function before its loop means no iteration is ever timed against
// data that failed to generate.
#define PREPARE(state) \
    if (!prepare()) { state.SkipWithError("data could not be generated"); return; }

void BM_Read商品マスタ(benchmark::State& state) {
    PREPARE(state);
    // DoNotOptimize keeps the read's result alive, so the whole read counts towards the time.
    for (auto _ : state) benchmark::DoNotOptimize(Read商品マスタ({}));
}

void BM_Read顧客一覧(benchmark::State& state) {
    PREPARE(state);
    // The customer list passes ふりがな as the third argument and the supplier list below passes an
    // empty one, so both forms of the call are measured.
    for (auto _ : state) benchmark::DoNotOptimize(ReadPartyList(k顧客, {}, QStringLiteral("ふりがな")));
}

void BM_Read仕入先一覧(benchmark::State& state) {
    PREPARE(state);
    for (auto _ : state) benchmark::DoNotOptimize(ReadPartyList(k仕入先, {}, {}));
}

void BM_Entry商品マスタ(benchmark::State& state) {
    PREPARE(state);
    // The snapshot is read once. Every timed register compares the work table against this same
    // snapshot.
    const 商品一覧Snapshot snap = Read商品マスタ({});
    int round = 0;
    for (auto _ : state) {
        // The update runs with the clock paused, so only the register is measured.
        state.PauseTiming();
        // Twenty rows changed since the read, spread over the list.
        DataEnv.WorkDB.execute(QStringLiteral("update w商品マスタ set 在庫単価 = ? where rowid % 500 = 1"), {++round});
        state.ResumeTiming();
        benchmark::DoNotOptimize(Entry商品マスタ(snap));
    }
}

void BM_Delete顧客削除(benchmark::State& state) {
    PREPARE(state);
    // The ledger uses i % 5000, so only 名前0 to 名前4999 have ledger rows. With ten iterations, the
    // marks run from 名前5000 through 名前5499.
    int next = 5000;  // customers without ledger rows, 50 a round
    for (auto _ : state) {
        state.PauseTiming();
        // The list is read again untimed, so each round marks a freshly read work table.
        ReadPartyList(k顧客, {}, {});
        // The recursive CTE yields next through next + 49, which is 50 values. For next = 5000 it
        // marks 名前5000 to 名前5049.
        DataEnv.WorkDB.execute(QStringLiteral("with recursive s(v) as (select ? union all select v + 1 from s where v < ?) "
                                              "update w顧客一覧 set チェック = 1 where 名称 in (select '名前' || v from s)"),
                               {next, next + 49});
        next += 50;
        state.ResumeTiming();
        benchmark::DoNotOptimize(DeleteMarkedParties(k顧客));
    }
}

void BM_SetFocusTargetLine(benchmark::State& state) {
    PREPARE(state);
    ReadPartyList(k仕入先, {}, QStringLiteral("ふりがな"));
    // Column 1 is the name column that the predicate below reads through Cell(r, 1).
    static constexpr GridColumn cols[] = {{.field = u"チェック", .kind = CellKind::Check}, {.field = u"名称"}};
    DataGrid grid;
    grid.SetColumns(cols);
    grid.BindTable([] { return DataEnv.WorkDB; }, QStringLiteral("w仕入先一覧"));
    int i = 0;
    for (auto _ : state) {
        // The multiplier spreads the targets over the grid. i = 1 gives なまえ7919, and i = 2 gives
        // 15838 % 10000, which is なまえ5838.
        const QString name = QStringLiteral("なまえ") + QString::number((i++ * 7919) % kMasters);
        // mid(3) drops the three-character prefix なまえ and keeps the digits. The row is then
        // matched on 名称, for example 名前5838.
        const QString wanted = QStringLiteral("名前") + name.mid(3);
        benchmark::DoNotOptimize(grid.MoveToRow([&](int r) {
            const Value v = grid.Cell(r, 1);
            // Null cells never match, and the comparison ignores case.
            return !v.isNull() && v.toString().compare(wanted, Qt::CaseInsensitive) == 0;
        }));
    }
}

void BM_ExecTackPrn(benchmark::State& state) {
    PREPARE(state);
    ReadPartyList(k仕入先, {}, {});
    // The customer work table is emptied and refilled with the first 1,000 supplier rows. Each
    // copied row is marked with チェック = 1 and given the honorific 様, so the fill always sees 1,000
    // marked customers.
    DataEnv.WorkDB.execute(QStringLiteral("delete from w顧客一覧"));
    DataEnv.WorkDB.execute(QStringLiteral("insert into w顧客一覧 (チェック, 名称, 郵便番号, 住所1, 敬称) "
                                          "select 1, 名称, 郵便番号, 住所1, '様' from w仕入先一覧 where rowid <= 1000"));
    for (auto _ : state) FillTackSheet(3);
}

}  // namespace

BENCHMARK(BM_Read商品マスタ)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Read顧客一覧)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Read仕入先一覧)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Entry商品マスタ)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Iterations(10) caps the rounds, so the marked names stay within 名前5000 to 名前5499. None of those
// customers has ledger rows.
BENCHMARK(BM_Delete顧客削除)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetFocusTargetLine)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExecTackPrn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

VKT_BENCHMARK_MAIN()

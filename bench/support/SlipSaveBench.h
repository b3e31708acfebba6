#pragma once
// Saving, loading and deleting a slip of 30 lines for either side on
// generated data: 1,000 partners named <prefix>0 to <prefix>999, 5,000
// products, 1,000,000 ledger rows of 30-line slips dated through 2024,
// 100,000 of them of the busy partner <prefix>0, whose balance is walked
// once; the clock at 2025/01/01 09:30. Each side's benchmark names its
// tables, settings and routines and its targets; the measured actions are
// the same for both sides.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>

template <class Slip>
struct SlipSaveSide {
    const char16_t* master;        // the partners' master
    const char16_t* prefix;        // a partner's name before its number
    const char16_t* ledger;        // the ledger the slips post to; its header table is ledger + "ヘッダ"
    const char16_t* partyColumns;  // the ledger's partner columns, each holding the partner's name
    int kind;                      // 伝票区分 of the ledger rows
    const char16_t* taxing;        // 税処理 of a generated row: an SQL expression over its partner c
    void (*settings)();            // the company settings the slips are saved under
    // Further generated rows from the series of 1..n rows; nullptr: none.
    void (*moreRows)(const Database& db, const QString& series);
    void (*balance)(const QString& partner);  // the balance walk from the first row on
    QString Slip::*partner;
    bool (*save)(Slip& slip);      // false: the save reports a failure
    bool (*remove)(std::int64_t number);
    void (*load)(std::int64_t number);
    // One more benchmark of the side, run before the load; nullptr: none.
    const char* extraName;
    void (*extra)(benchmark::State& state);
};

namespace slip_save_bench {

constexpr int kPartners = 1000;
constexpr int kProducts = 5000;
constexpr int kLedgerRows = 1000000;
constexpr int kBusyRows = 100000;  // rows of the busy partner <prefix>0

inline const QString kSeries = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");

inline QString text(const char16_t* s) { return QString::fromUtf16(s); }

template <class Slip>
bool prepare(const SlipSaveSide<Slip>& s) {
    static QTemporaryDir dir;
    static bool done = false;
    if (done) return true;
    if (!RunStartUp(dir.path()).isEmpty()) return false;
    SetClockForTests(QDateTime(QDate(2025, 1, 1), QTime(9, 30)));
    s.settings();
    const Database db = DataEnv.DataDB;
    const QString prefix = text(s.prefix), partyColumns = text(s.partyColumns);
    const QStringList partyValues(int(partyColumns.count(u',')) + 1, QStringLiteral("c"));
    Transaction t(DataEnv.Ws);
    db.execute(kSeries.arg(kPartners - 1) +
               QStringLiteral("INSERT INTO %1 (名称) SELECT '%2' || i FROM n").arg(text(s.master), prefix));
    db.execute(kSeries.arg(kProducts - 1) +
               QStringLiteral("INSERT INTO 商品マスタ (名称, 単位, 単価, 仕入単価, 在庫管理, 在庫数, 在庫単価) "
                              "SELECT '商品' || i, '個', 100, 60, 1, 1000, 60 FROM n"));
    // One slip of 30 lines per 30 rows, dated through 2024.
    db.execute(kSeries.arg(kLedgerRows - 1) +
               QStringLiteral("INSERT INTO %1 (%2, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 数量, 単価, 金額, 税区分, 税処理) "
                              "SELECT %3, strftime('%Y-%m-%d %H:%M:%S', '2024-01-01', (i / 30 % 366) || ' days', "
                              "(i / 30 % 36000) || ' seconds'), 100000 + i / 30, %4, i % 30, '商品' || (i % %5), 1, 100, 100, "
                              "'外税', %6 FROM (SELECT i, CASE WHEN i < %7 THEN '%8' || 0 ELSE '%8' || (1 + i / 30 % 999) END c "
                              "FROM n)")
                   .arg(text(s.ledger), partyColumns, partyValues.join(QStringLiteral(", ")))
                   .arg(s.kind)
                   .arg(kProducts)
                   .arg(text(s.taxing))
                   .arg(kBusyRows)
                   .arg(prefix));
    if (s.moreRows) s.moreRows(db, kSeries);
    t.commit();
    Transaction w(DataEnv.Ws);
    s.balance(prefix + QStringLiteral("0"));
    w.commit();
    done = true;
    return true;
}

// A slip of 30 lines of 2 at `price`, taxed outside per slip, rounded down.
template <class Slip>
Slip slip(const SlipSaveSide<Slip>& side, const QString& number, QDate day, const QString& partner, int price) {
    Slip s;
    s.伝票番号 = number, s.日付 = Value(Date(day)), s.*side.partner = partner;
    s.税区分 = QStringLiteral("外税"), s.税処理 = QStringLiteral("伝票"), s.税端数 = QStringLiteral("切り捨て");
    for (int i = 0; i < 30; ++i) {
        typename decltype(s.明細)::value_type l;
        l.商品名 = QStringLiteral("商品%1").arg(i * 7), l.数量 = 2, l.単価 = price, l.金額 = 2 * price, l.単位 = QStringLiteral("個");
        s.明細.push_back(l);
    }
    s.税計 = 30 * 2 * price / 10;
    return s;
}

template <class Slip>
QString partner(const SlipSaveSide<Slip>& s, int n) {
    return text(s.prefix) + QString::number(n);
}

template <class Slip>
void saveToday(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    int number = 8000000;
    for (auto _ : state) {
        Slip v = slip(s, QString::number(++number), QDate(2025, 1, 1), partner(s, number % kPartners), 100);
        if (!s.save(v)) return state.SkipWithError("save failed");
    }
}

// The floor: the same 30 line rows, tax row and header by prepared inserts in one transaction.
template <class Slip>
void saveTodayFloor(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    const Database db = DataEnv.DataDB;
    const QString ledger = text(s.ledger), partyColumns = text(s.partyColumns), name = partner(s, 1);
    const int names = int(partyColumns.count(u',')) + 1;
    const QString line = QStringLiteral("insert into %1 (伝票番号, %2, 日付, 行番号, 伝票区分, 単価, 数量, 金額, 商品名) values (?%3)")
                             .arg(ledger, partyColumns, QStringLiteral(", ?").repeated(names + 7));
    const QString header = QStringLiteral("insert into %1ヘッダ (伝票番号, 日付, 名称) values (?, ?, ?)").arg(ledger);
    // The numbers go on over every run of the function (the library runs it
    // several times): a header's 伝票番号 may be unique.
    static int number = 9000000;
    for (auto _ : state) {
        ++number;
        Transaction t(DataEnv.Ws);
        for (int i = 0; i < 31; ++i) {
            Params p{number};
            for (int k = 0; k < names; ++k) p.push_back(name);
            p.insert(p.end(), {QStringLiteral("2025-01-01 09:30:00"), i, s.kind, 100, 2, 200, QStringLiteral("商品1")});
            db.execute(line, p);
        }
        db.execute(header, {number, QStringLiteral("2025-01-01 00:00:00"), name});
        t.commit();
    }
}

// A slip a year back of the busy partner: saved again unchanged (no later
// balance changes), and with another amount (every later row rewritten).
template <class Slip>
void resaveYearBack(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    const bool change = state.range(0) != 0;
    int price = 100;
    for (auto _ : state) {
        if (change) price = price == 100 ? 101 : 100;
        Slip v = slip(s, QStringLiteral("7000000"), QDate(2024, 1, 2), partner(s, 0), price);
        v.時刻 = QStringLiteral("10:00:00");
        v.読込済 = true;  // the slip as loaded, replacing its stored self
        if (!s.save(v)) return state.SkipWithError("save failed");
    }
}

template <class Slip>
void deleteYearBack(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        state.PauseTiming();
        Slip v = slip(s, QStringLiteral("7000001"), QDate(2024, 1, 2), partner(s, 0), 100);
        v.時刻 = QStringLiteral("11:00:00");
        s.save(v);
        state.ResumeTiming();
        s.remove(7000001);
    }
}

template <class Slip>
void load(benchmark::State& state, const SlipSaveSide<Slip>& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    Slip v = slip(s, QStringLiteral("7000002"), QDate(2024, 6, 1), partner(s, 5), 100);
    s.save(v);
    for (auto _ : state) s.load(7000002);
}

}  // namespace slip_save_bench

// Registers the side's benchmarks in their order and runs them.
template <class Slip>
int RunSlipSaveBenchmarks(int argc, char** argv, const SlipSaveSide<Slip>& s) {
    using namespace slip_save_bench;
    QCoreApplication app(argc, argv);
    auto ms = [](benchmark::internal::Benchmark* b) {
        return b->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    };
    ms(benchmark::RegisterBenchmark("BM_SaveToday", [&s](benchmark::State& st) { saveToday(st, s); }));
    ms(benchmark::RegisterBenchmark("BM_SaveTodayFloor", [&s](benchmark::State& st) { saveTodayFloor(st, s); }));
    ms(benchmark::RegisterBenchmark("BM_ResaveYearBack", [&s](benchmark::State& st) { resaveYearBack(st, s); }))
        ->Arg(0)
        ->Arg(1);
    ms(benchmark::RegisterBenchmark("BM_DeleteYearBack", [&s](benchmark::State& st) { deleteYearBack(st, s); }));
    if (s.extra) ms(benchmark::RegisterBenchmark(s.extraName, s.extra));
    ms(benchmark::RegisterBenchmark("BM_Load", [&s](benchmark::State& st) { load(st, s); }));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

#pragma once
// The money of a day (receipts or payments) and the list of a period's money
// on generated data, for either side: 1,000 partners named <prefix>0 to
// <prefix>999 and 1,000,000 ledger rows over 2024, partners 0 to 9 holding
// 100,000 rows from 2024-01-02 on; the clock at 2025/01/01 09:30. Each side's
// benchmark names its ledger rows and its targets; the measured actions are
// the same routines for both sides.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"
#include "app/core/money_list.h"
#include "app/core/money_slip.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

struct MoneyBenchSide {
    const MoneySlipSide* side;
    const char16_t* master;       // the partners' master
    const char16_t* prefix;       // a partner's name before its number
    // The insert of the 1,000,000 ledger rows up to its FROM: a select over
    // i (from 0) and the row's partner c.
    const char16_t* ledgerRows;
    // Posts the lines for the day; false when the posting reports a failure.
    bool (*post)(QDate day);
    // Builds the partner list of the lines' drop-down.
    void (*partyList)();
    const char* listName;         // the name of the list benchmark
    // Inserts the rows the list reads, from the series n(i) of 100,000 (i
    // from 0), before its first run; nullptr when the ledger rows hold them.
    const char16_t* listRows;
    int listIterations;           // runs per repetition of the list; 0: as the library decides
};

namespace money_bench {

inline const QString kSeries = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");

inline bool prepare(const MoneyBenchSide& s) {
    static QTemporaryDir dir;
    static bool done = false;
    if (done) return true;
    if (!RunStartUp(dir.path()).isEmpty()) return false;
    SetClockForTests(QDateTime(QDate(2025, 1, 1), QTime(9, 30)));
    自社情報Settings.*(s.side->最大行数) = 100;
    const Database db = DataEnv.DataDB;
    Transaction t(DataEnv.Ws);
    db.execute(kSeries.arg(999) + QStringLiteral("INSERT INTO %1 (名称) SELECT '%2' || i FROM n")
                                      .arg(QString::fromUtf16(s.master), QString::fromUtf16(s.prefix)));
    db.execute(kSeries.arg(999999) + QString::fromUtf16(s.ledgerRows) +
               QStringLiteral(" FROM (SELECT i, '%1' || (i % 10) c FROM n WHERE i < 100000 UNION ALL "
                              "SELECT i, '%1' || (10 + i % 990) FROM n WHERE i >= 100000)")
                   .arg(QString::fromUtf16(s.prefix)));
    t.commit();
    done = true;
    return true;
}

// `count` lines of 1,000 yen in cash over `partners` partners from <prefix><first>.
inline void fillLines(const MoneyBenchSide& s, int count, int first, int partners) {
    Clear入出金明細(*s.side, count);
    Transaction t(DataEnv.Ws);
    const QString sql = QStringLiteral("update %1 set 名称 = ?, 金種 = '現金', %2 = 1000 where 行番号 = ?")
                            .arg(QString::fromUtf16(s.side->work), QString::fromUtf16(s.side->amount));
    for (int i = 0; i < count; ++i)
        DataEnv.WorkDB.execute(sql, {QString::fromUtf16(s.prefix) + QString::number(first + i % partners), i + 1});
    t.commit();
}

// Posting `lines` lines over `partners` partners from <prefix><first> on `day`.
inline void post(benchmark::State& state, const MoneyBenchSide& s, QDate day, int lines, int first, int partners) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        state.PauseTiming();
        fillLines(s, lines, first, partners);
        state.ResumeTiming();
        if (!s.post(day)) return state.SkipWithError("post failed");
    }
}

inline void read(benchmark::State& state, const MoneyBenchSide& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    fillLines(s, 100, 200, 100);
    s.post(QDate(2024, 6, 1));
    for (auto _ : state) Read入出金明細(*s.side, QDate(2024, 6, 1));
}

inline void clear(benchmark::State& state, const MoneyBenchSide& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        Clear入出金明細(*s.side, 100);
        s.partyList();
        benchmark::DoNotOptimize(入出金金種List(*s.side));
    }
}

// The list of the year 2024, 100,000 rows, with its total.
inline void list(benchmark::State& state, const MoneyBenchSide& s) {
    if (!prepare(s)) return state.SkipWithError("start-up failed");
    static bool rows = false;
    if (s.listRows && !rows) {
        Transaction t(DataEnv.Ws);
        DataEnv.DataDB.execute(kSeries.arg(99999) + QString::fromUtf16(s.listRows));
        t.commit();
        rows = true;
    }
    const 入出金一覧Filter f{{}, QDate(2024, 1, 1), QDate(2024, 12, 31), {}, 一覧表示順[0]};
    for (auto _ : state) {
        Read入出金一覧(*s.side, f, QStringLiteral("西暦"), false);
        benchmark::DoNotOptimize(入出金一覧合計(*s.side));
    }
}

}  // namespace money_bench

// Registers the side's benchmarks in their order and runs them; the list
// runs last, as rows it adds stay in the ledger.
inline int RunMoneySlipBenchmarks(int argc, char** argv, const MoneyBenchSide& s) {
    using namespace money_bench;
    QCoreApplication app(argc, argv);
    auto ms = [](benchmark::internal::Benchmark* b) {
        return b->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
    };
    // 100 lines of 50 partners dated today; a day a year back whose 10 partners have 10,000 later rows each.
    ms(benchmark::RegisterBenchmark("BM_PostToday", [&s](benchmark::State& st) { post(st, s, QDate(2025, 1, 1), 100, 100, 50); }));
    ms(benchmark::RegisterBenchmark("BM_PostYearBack", [&s](benchmark::State& st) { post(st, s, QDate(2024, 1, 3), 10, 0, 10); }));
    ms(benchmark::RegisterBenchmark("BM_Read", [&s](benchmark::State& st) { read(st, s); }));
    ms(benchmark::RegisterBenchmark("BM_Clear", [&s](benchmark::State& st) { clear(st, s); }));
    auto* l = ms(benchmark::RegisterBenchmark(s.listName, [&s](benchmark::State& st) { list(st, s); }));
    if (s.listIterations > 0) l->Iterations(s.listIterations);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

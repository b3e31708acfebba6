#pragma once
// Generated data for the benchmarks that read a program folder: the folder is
// started as the program starts and filled once a run.
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

// The numbers 0 to `last` as the rows n(i) of a WITH clause; the statement it
// heads selects FROM n.
inline QString Series(int last) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(last);
}

// <prefix><i>, the generated name of row i.
inline QString numbered(const char16_t* prefix, int i) { return QString::fromUtf16(prefix) + QString::number(i); }

// One program folder for the whole run, started as the program starts: the
// first call lets `fill` write the generated rows inside one transaction on
// the data file, then runs `after`, if given, once the rows are committed;
// later calls do nothing. A run holds one data set. False when start-up
// failed or `after` did.
inline bool StartWithData(const std::function<void(const Database&)>& fill,
                          const std::function<bool()>& after = {}) {
    static QTemporaryDir dir;
    static bool done = false;
    if (done) return true;
    if (!RunStartUp(dir.path()).isEmpty()) return false;
    Transaction t(DataEnv.Ws);
    fill(DataEnv.DataDB);
    t.commit();
    if (after && !after()) return false;
    done = true;
    return true;
}

// The main of a benchmark without windows.
#define VKT_CORE_BENCHMARK_MAIN()                   \
    int main(int argc, char** argv) {               \
        QCoreApplication app(argc, argv);           \
        benchmark::Initialize(&argc, argv);         \
        benchmark::RunSpecifiedBenchmarks();        \
        benchmark::Shutdown();                      \
        return 0;                                   \
    }

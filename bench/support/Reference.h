#pragma once
// A figure measured beside its reference in the same run: the median wall
// time of each, in milliseconds, printed as the counters ms, ref_ms and
// ratio (ms / ref_ms), the median CPU time of the running thread likewise
// (cpu_ms, ref_cpu_ms, cpu_ratio), and the machine's one-minute load
// average (load): on a busy machine the wall times wait for a processor,
// and the CPU times tell the work done.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <tuple>
#include <vector>

inline double MedianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Wall and thread CPU milliseconds of one run.
struct Sample {
    double wall = 0, cpu = 0;
};

inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The times `f` takes once.
inline Sample TimeMs(const std::function<void()>& f) {
    QElapsedTimer t;
    const double cpu = ThreadCpuMs();
    t.start();
    f();
    return {double(t.nsecsElapsed()) / 1e6, ThreadCpuMs() - cpu};
}

// Sets the counters from the times of the figure's runs and the reference's.
inline void SetBeside(benchmark::State& state, const std::vector<Sample>& mine, const std::vector<Sample>& ref) {
    auto median = [](const std::vector<Sample>& v, double Sample::*m) {
        std::vector<double> x;
        for (const Sample& s : v) x.push_back(s.*m);
        return MedianOf(std::move(x));
    };
    for (const auto& [m, name, refName, ratioName] :
         {std::tuple{&Sample::wall, "ms", "ref_ms", "ratio"}, std::tuple{&Sample::cpu, "cpu_ms", "ref_cpu_ms", "cpu_ratio"}}) {
        const double a = median(mine, m), b = median(ref, m);
        state.counters[name] = a;
        state.counters[refName] = b;
        state.counters[ratioName] = b > 0 ? a / b : 0;
    }
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) state.counters["load"] = load[0];
}

// Runs `figure` at each iteration of the state (an untimed `setup` before
// each, when given) and `reference` right after it, untimed by the state,
// and sets the counters of both medians. Taken in turns, both meet the same
// moments of a machine whose speed drifts.
inline void MeasureBeside(benchmark::State& state, const std::function<void()>& figure,
                          const std::function<void()>& reference, const std::function<void()>& setup = {}) {
    std::vector<Sample> mine, ref;
    for (auto _ : state) {
        if (setup) {
            state.PauseTiming();
            setup();
            state.ResumeTiming();
        }
        mine.push_back(TimeMs(figure));
        state.PauseTiming();
        ref.push_back(TimeMs(reference));
        state.ResumeTiming();
    }
    SetBeside(state, mine, ref);
}

// A connection of its own on a database file, with the page cache and
// mapping the workspace gives its own, for the references in raw SQLite.
// Opened without SQLite's connection mutex, as the workspace opens its own,
// so that a ratio compares the work done and not the locking.
struct RawSqlite {
    sqlite3* db = nullptr;
    explicit RawSqlite(const QString& path, bool readOnly = true) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        exec("pragma cache_size = -65536; pragma mmap_size = 268435456");
    }
    ~RawSqlite() { sqlite3_close_v2(db); }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;
    void exec(const char* sql) const { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const QString& sql) const {
        sqlite3_stmt* s = nullptr;
        const QByteArray u = sql.toUtf8();
        sqlite3_prepare_v2(db, u.constData(), int(u.size()), &s, nullptr);
        return s;
    }
    // Steps every row of `s`, touching each column as its stored kind, and
    // resets it; returns the rows.
    static int readAll(sqlite3_stmt* s) {
        int rows = 0;
        const int n = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(s, i)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(s, i)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(s, i)); break;
                case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(s, i)); break;
                default: break;
                }
            }
        }
        sqlite3_reset(s);
        return rows;
    }
};

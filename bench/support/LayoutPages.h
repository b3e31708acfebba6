#pragma once
// A report layout run to built pages on fresh data and work files.
#include "app/reports/LayoutRegistry.h"
#include "bench/support/BenchApp.h"
#include "platform/report/Report.h"

#include <functional>

// Runs `layout` to built pages at each iteration; the pages of the last run
// are counted.
inline void RunToPages(benchmark::State& state, report::Report& layout) {
    for (auto _ : state) {
        if (!layout.Restart()) state.SkipWithError(layout.lastError().toUtf8().constData());
        benchmark::DoNotOptimize(layout.pages().size());
    }
    state.counters["pages"] = double(layout.pages().size());
}

// Opens fresh files in a folder of their own through `open` (which writes the
// rows and the hand-over the layout reads; false when the files cannot be
// opened), runs the layout `name` to built pages, then closes the files.
inline void BuildPages(benchmark::State& state, const QString& name, const std::function<bool(QTemporaryDir&)>& open) {
    QTemporaryDir dir;
    if (!open(dir)) {
        state.SkipWithError("cannot open the files");
        return;
    }
    auto layout = CreateLayout(name);
    RunToPages(state, *layout);
    layout.reset();
    CloseDatabases();
}

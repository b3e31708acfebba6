// Start-up of the program to its menu's first event-loop turn, against an
// empty Qt window started the same way in the same run. The time runs from
// the start of the process to its "ready" line; the exit is not counted.
// The program folder is made once (its data files on the first start), so the
// figure is a returning user's start.
//
// Beside the empty window, two more references from the same run: the window
// showing one line of text (the font set-up that every window with a caption
// pays and an empty one does not), and the empty window loading the platform
// libraries the program must keep shared (the floor of the loader's share).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Milliseconds to the probe's ready line; -1 when it never said it.
double launch(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForStarted(30000)) return -1;
    while (!p.canReadLine())
        if (!p.waitForReadyRead(30000)) return -1;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    p.waitForFinished(30000);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartUpToMenu(benchmark::State& state) {
    QTemporaryDir folder;
    const QString program = QStringLiteral(VKT_STARTUP_PROBE);
    const QString reference = QStringLiteral(VKT_EMPTY_WINDOW_PROBE);
    const QString platform = QStringLiteral(VKT_PLATFORM_WINDOW_PROBE);
    const QStringList args{folder.path()}, caption{QStringLiteral("--caption")};
    // The first start makes the data folder; it is not what a user waits for each day.
    if (launch(program, args) < 0 || launch(reference, {}) < 0 || launch(reference, caption) < 0 || launch(platform, {}) < 0) {
        state.SkipWithError("a probe did not start");
        return;
    }
    for (auto _ : state) {
        std::vector<double> ours, empty, text, floor;
        for (int i = 0; i < 21; ++i) {  // side by side, so that the machine's load falls on all alike
            ours.push_back(launch(program, args));
            empty.push_back(launch(reference, {}));
            text.push_back(launch(reference, caption));
            floor.push_back(launch(platform, {}));
        }
        const double m = median(ours), r = median(empty), t = median(text);
        state.SetIterationTime(m / 1000.0);
        state.counters["program_ms"] = m;
        state.counters["empty_window_ms"] = r;
        state.counters["ratio"] = m / r;
        state.counters["text_window_ms"] = t;
        state.counters["ratio_to_text_window"] = m / t;
        state.counters["platform_libs_window_ms"] = median(floor);
    }
}
BENCHMARK(BM_StartUpToMenu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Replays a fuzz target without libFuzzer (the gcc build, in CI):
//   fuzz_replay <target> <folder>...
// every seed and finding of the folders given, then a fixed set of damaged
// copies of each (cut at and between pages of 2 or 4 KiB, the sizes of Jet
// pages and of compound-file sectors; bytes flipped in the header, the first
// pages and at random places with a fixed seed), so a run is the same every
// time.
// Returns non-zero only through a sanitizer's report or a crash.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

// Each target's entry point, renamed from libFuzzer's LLVMFuzzerTestOneInput.
#define VKT_FUZZ_TARGET(name) extern "C" int FuzzTarget_##name(const std::uint8_t* data, std::size_t size);
#include "FuzzTargets.inc"
#undef VKT_FUZZ_TARGET

namespace {

using FuzzEntry = int (*)(const std::uint8_t*, std::size_t);

struct FuzzTarget {
    const char* name;
    FuzzEntry entry;
};

constexpr FuzzTarget kTargets[] = {
#define VKT_FUZZ_TARGET(name) {#name, FuzzTarget_##name},
#include "FuzzTargets.inc"
#undef VKT_FUZZ_TARGET
};

FuzzEntry target = nullptr;

void feed(const QByteArray& b) {
    target(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size()));
}

}  // namespace

int main(int argc, char** argv) {
    for (const FuzzTarget& t : kTargets)
        if (argc > 1 && std::strcmp(argv[1], t.name) == 0) target = t.entry;
    if (!target) {
        std::fprintf(stderr, "usage: fuzz_replay <target> <folder>...; targets:");
        for (const FuzzTarget& t : kTargets) std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    int inputs = 0;
    std::mt19937 random(20261214);
    for (int a = 2; a < argc; ++a) {
        const QDir dir(QString::fromLocal8Bit(argv[a]));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray seed = f.readAll();
            feed(seed);
            ++inputs;
            if (seed.isEmpty()) continue;  // nothing to cut or flip
            const int page = seed.size() > 0x14 && seed.at(0x14) == 0 ? 2048 : 4096;
            // Cut at and just past page boundaries of the first pages.
            for (int p = 1; p <= 6 && p * page < seed.size(); ++p) {
                feed(seed.left(p * page));
                feed(seed.left(p * page + 17));
                inputs += 2;
            }
            // Flipped bytes: the header, the catalogue's pages, anywhere.
            for (int i = 0; i < 60; ++i) {
                QByteArray bad = seed;
                const qsizetype at = i < 20 ? qsizetype(random() % std::min<qsizetype>(bad.size(), 0x80))
                                   : i < 40 ? qsizetype(random() % std::min<qsizetype>(bad.size(), 4 * page))
                                            : qsizetype(random() % bad.size());
                bad[at] = char(bad[at] ^ (1 + random() % 255));
                feed(bad);
                ++inputs;
            }
        }
    }
    std::printf("%d inputs replayed\n", inputs);
    return inputs > 0 ? 0 : 1;
}

// The lookups' searches on generated masters. Targets (median): customer text
// and kana searches over 50,000 customers under 100 ms each; a product search
// over 100,000 products keeping 3,000 rows under 300 ms; a memo refill of
// 1,000 phrases under 100 ms; a postal address search over 125,000 rows
// under 200 ms and a code prefix under 5 ms. A customer name search that
// finds nothing, at 50,000 and 500,000 customers, beside a scan of the same
// table in raw SQLite: under 100 ms, and growing by at most x12 for x10 the
// customers (cpu_growth, printed at 500,000).
#include "app/base/Schema.h"
#include "bench/support/Reference.h"
#include "finders/common/Searches.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// Holds the temporary folder, the three database files in it and the workspaces on them. The
// folder is declared first so that it exists before the paths are taken from it. The constructor
// creates each file from its schema and fills it with generated rows.
struct Files {
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("Vkt2Data.mdb"));
    QString work = dir.filePath(QStringLiteral("Vkt2Work.mdb"));
    QString yubin = dir.filePath(QStringLiteral("yubin2000.mdb"));
    Workspace ws, y;

    Files() {
        createDatabaseFile(data, SchemaSql(SchemaFile::Data));
        createDatabaseFile(work, SchemaSql(SchemaFile::Work));
        createDatabaseFile(yubin, SchemaSql(SchemaFile::Yubin));
        ws.open(data, work);
        // The recursive series counts i from 0 up to its argument inclusive, so arg(49999) yields
        // 50,000 rows.
        const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
        // Readings begin with one of the pad's kana, in its three widths.
        const QString kana = QStringLiteral("substr('あいうえおかきくけこさしすせそたちつてとアイウエオカキクケコｱｲｳｴｵｶｷｸｹｺ', i % 40 + 1, 1)");
        // All three master inserts run in one transaction on the data file, committed together.
        Transaction t(ws);
        // 50,000 customers whose reading starts with one of 40 kana picked by i % 40; the phone is
        // '03-' plus i % 9000.
        ws.data().execute(series.arg(49999) + QStringLiteral(
            "INSERT INTO 顧客マスタ (名称, ふりがな, 電話番号, 住所1) SELECT '顧客' || i, %1 || 'よみ' || i, "
            "'03-' || (i % 9000), '東京都' || (i % 23) || '区' FROM n").arg(kana));
        // 100,000 products; the purchase price i / 2 is integer division, so i = 7 gives 3.
        ws.data().execute(series.arg(99999) + QStringLiteral(
            "INSERT INTO 商品マスタ (名称, ふりがな, 単位, 単価, 仕入単価, 商品区分) SELECT '商品' || i, %1 || i, '個', i, i / 2, "
            "'区分' || (i % 10) FROM n").arg(kana));
        // 1,000 memo phrases under kcode 'メモ', with codes '0000' to '0999'.
        ws.data().execute(series.arg(999) + QStringLiteral(
            "INSERT INTO コードマスタ (kcode, code, sname) SELECT 'メモ', printf('%04d', i), 'メモ文' || i FROM n"));
        t.commit();
        // The postal dictionary is opened with no work file and filled under its own transaction.
        y.open(yubin, QString());
        Transaction ty(y);
        // Since 79 × 124,999 = 9,874,921 stays under 10,000,000, the modulo never wraps and every
        // number is distinct: i = 2 gives '0000158'.
        y.data().execute(series.arg(124999) + QStringLiteral(
            "INSERT INTO 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) SELECT printf('%07d', i * 79 % 10000000), "
            "'県' || (i % 47), '市' || (i % 1700), '町' || i FROM n"));
        ty.commit();
    }
};

// Built on the first call and shared by every benchmark that calls it, so the generation runs at
// most once a process.
Files& files() {
    static Files f;
    return f;
}

void BM_CustomerTextSearch(benchmark::State& s) {
    Workspace w;
    OpenLookupFile(w, files().data, true, QStringLiteral("データファイル"));
    PartyCriteria c;
    c.電話番号 = QStringLiteral("12");
    c.住所1 = QStringLiteral("区");
    // Each run searches by phone '12' and address '区' together.
    for (auto _ : s) benchmark::DoNotOptimize(PartyTextSearchRows(w.data(), QStringLiteral("顧客マスタ"), c));
}
BENCHMARK(BM_CustomerTextSearch)->Unit(benchmark::kMillisecond);

// A data file of `customers` customers alone, made once a run for each size.
QString customersFile(int customers) {
    // Keyed by customer count and kept to the end of the process, so each size's file is generated
    // once and its folder is not removed while it is in use.
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    auto& dir = dirs[customers];
    if (dir) return dir->filePath(QStringLiteral("Vkt2Data.mdb"));
    dir = std::make_unique<QTemporaryDir>();
    const QString path = dir->filePath(QStringLiteral("Vkt2Data.mdb"));
    createDatabaseFile(path, SchemaSql(SchemaFile::Data));
    Workspace ws;
    ws.open(path, QString());
    Transaction t(ws);
    // 7919 is prime and divides neither 50,000 nor 500,000, so i * 7919 % customers visits each
    // reading number exactly once, scattering readings against insertion order.
    ws.data().execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO 顧客マスタ (名称, ふりがな, 電話番号, 住所1) SELECT '顧客' || i, "
        "substr('あいうえおかきくけこ', i % 10 + 1, 1) || 'よみ' || (i * 7919 % %2), '03-' || (i % 9000), "
        "'東京都' || (i % 23) || '区' FROM n").arg(customers - 1).arg(customers));
    t.commit();
    return path;
}

void BM_CustomerNameNoHit(benchmark::State& s) {
    // Kept across the two registered sizes; 50,000 is registered first, so its cpu_ms is stored
    // before 500,000 runs. If 50,000 is filtered out it stays 0 and no growth is written.
    static double at50000 = 0;
    const int customers = int(s.range(0));
    const QString path = customersFile(customers);
    Workspace w;
    OpenLookupFile(w, path, true, QStringLiteral("データファイル"));
    RawSqlite raw(path);
    // '%該当なし%' matches none of the generated names, so the scan reads the whole table.
    sqlite3_stmt* scan = raw.prepare(QStringLiteral("select 名称, 住所1 from 顧客マスタ where 名称 like '%該当なし%'"));
    PartyCriteria c;
    c.名称 = QStringLiteral("該当なし");
    MeasureBeside(
        s, [&] { benchmark::DoNotOptimize(PartyTextSearchRows(w.data(), QStringLiteral("顧客マスタ"), c)); },
        [&] { RawSqlite::readAll(scan); });
    sqlite3_finalize(scan);
    if (customers == 50000) at50000 = s.counters["cpu_ms"];
    // For 40 ms at 50,000 and 400 ms at 500,000, cpu_growth is 10, inside the x12 target.
    if (customers == 500000 && at50000 > 0) s.counters["cpu_growth"] = s.counters["cpu_ms"] / at50000;
}
BENCHMARK(BM_CustomerNameNoHit)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(9);

void BM_CustomerKanaSearch(benchmark::State& s) {
    Workspace w;
    OpenLookupFile(w, files().data, true, QStringLiteral("データファイル"));
    // The readings start with 'か' for one customer in 40.
    for (auto _ : s) benchmark::DoNotOptimize(ReadSansyoRows(w.data(), QStringLiteral("顧客マスタ"), QStringLiteral("か")));
}
BENCHMARK(BM_CustomerKanaSearch)->Unit(benchmark::kMillisecond);

void BM_ItemSearch(benchmark::State& s) {
    Workspace w;
    OpenLookupFile(w, files().data, true, QStringLiteral("データファイル"));
    // Every generated product name begins with '商品', so the search meets all 100,000 rows.
    for (auto _ : s) benchmark::DoNotOptimize(ItemSearchRows(w.data(), QStringLiteral("商品"), QString()));
}
BENCHMARK(BM_ItemSearch)->Unit(benchmark::kMillisecond);

void BM_MemoRefill(benchmark::State& s) {
    Workspace data, work;
    OpenLookupFile(data, files().data, true, QStringLiteral("データファイル"));
    OpenLookupFile(work, files().work, false, QStringLiteral("作業ファイル"), true);
    // Each run reads the 1,000 phrases from the data file and refills the work file's memo table
    // with them.
    for (auto _ : s) RefillMemoTable(work, ReadMemoPhrases(data.data()));
}
BENCHMARK(BM_MemoRefill)->Unit(benchmark::kMillisecond);

void BM_PostalAddress(benchmark::State& s) {
    Workspace w;
    OpenLookupFile(w, files().yubin, true, QStringLiteral("郵便番号辞書"));
    // Only the town part of the address is given; the postal code is empty.
    for (auto _ : s) benchmark::DoNotOptimize(PostalSearch(w.data(), QString(), QStringLiteral("市12町")));
}
BENCHMARK(BM_PostalAddress)->Unit(benchmark::kMillisecond);

void BM_PostalCodePrefix(benchmark::State& s) {
    Workspace w;
    OpenLookupFile(w, files().yubin, true, QStringLiteral("郵便番号辞書"));
    // A five-digit code prefix with no address text.
    for (auto _ : s) benchmark::DoNotOptimize(PostalSearch(w.data(), QStringLiteral("12345"), QString()));
}
BENCHMARK(BM_PostalCodePrefix)->Unit(benchmark::kMillisecond);

}  // namespace

// The Qt application object is created before the benchmarks run.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

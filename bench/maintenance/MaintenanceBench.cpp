// The maintenance actions on a generated data file: 1,000,000 customer
// ledger rows over 2,000 bill-to names (one of them, 大口, with 100,000),
// 300,000 supplier ledger rows, 200,000 quotation lines, and their masters.
// Targets (median): renaming a customer with 100,000 ledger rows under 1 s,
// a supplier under 0.5 s, a product with every switch under 3 s; deleting
// "すべてのデータ" under 3 s, one customer with 100,000 rows under 1 s; a split
// at the median date under 60 s; the copy-out and the read-back within 2× of
// a plain file copy (reported beside them).
//
// Destructive actions start from a copy of the generated file, taken
// outside the timing.
#include "app/base/Compaction.h"
#include "app/maintenance/DataFiles.h"
#include "app/maintenance/Deletes.h"
#include "app/maintenance/Renames.h"
#include "app/maintenance/Split.h"
#include "app/base/Messages.h"
#include "bench/support/BenchApp.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int kCustomerRows = 1000000, kNames = 2000, kBigRows = 100000;
constexpr int kSupplierRows = 300000, kSuppliers = 500, kQuoteLines = 200000, kProducts = 5000;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}
QString pristine() { return folder().filePath(QStringLiteral("pristine.mdb")); }

// The generated file, made once and kept as pristine.mdb.
bool prepare() {
    static bool done = false;
    if (done) return true;
    QDir().mkpath(folder().filePath(QStringLiteral("data")));
    DataEnv.DataFolder = folder().filePath(QStringLiteral("data/"));
    if (!OpenFreshFiles(folder())) return false;
    SetMsgPresenter([](const MsgBoxDesc&) { return MsgAnswer::Yes; });
    const Database db = DataEnv.DataDB;
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    Transaction t(DataEnv.Ws);
    // 大口 has every tenth row; the others share the rest. Two rows a day per
    // name; bill-to and customer alike.
    db.execute(series.arg(kCustomerRows - 1) +
               QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額, 残高) SELECT "
                              "CASE WHEN i % 10 = 0 THEN '大口' ELSE '顧客' || (i % %1) END, "
                              "CASE WHEN i % 10 = 0 THEN '大口' ELSE '顧客' || (i % %1) END, "
                              "datetime('2015-01-01', '+' || (i / 400) || ' days', '+10 hours'), i / 2, 1, i % 2, "
                              "'商品' || (i % %2), 100, i FROM n")
                   .arg(kNames - 1)
                   .arg(kProducts));
    db.execute(series.arg(kSupplierRows - 1) +
               QStringLiteral("INSERT INTO 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額, 残高) SELECT "
                              "'仕入先' || (i % %1), datetime('2015-01-01', '+' || (i / 120) || ' days', '+11 hours'), "
                              "i / 2, 3, i % 2, '商品' || (i % %2), 100, i FROM n")
                   .arg(kSuppliers)
                   .arg(kProducts));
    db.execute(series.arg(kQuoteLines - 1) +
               QStringLiteral("INSERT INTO 見積書 (伝票番号, 顧客名, 日付, 伝票区分, 行番号, 商品名) SELECT "
                              "i / 4, '顧客' || (i % %1), datetime('2015-01-01', '+' || (i / 80) || ' days'), 1, i % 4, "
                              "'商品' || (i % %2) FROM n")
                   .arg(kNames - 1)
                   .arg(kProducts));
    db.execute(series.arg(kCustomerRows / 4) +
               QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 名称, 請求先名) SELECT i * 2, "
                              "datetime('2015-01-01', '+' || (i * 2 / 200) || ' days'), "
                              "CASE WHEN i % 5 = 0 THEN '大口' ELSE '顧客' || (i % %1) END, "
                              "CASE WHEN i % 5 = 0 THEN '大口' ELSE '顧客' || (i % %1) END FROM n")
                   .arg(kNames - 1));
    db.execute(series.arg(kQuoteLines / 4) +
               QStringLiteral("INSERT INTO 見積書ヘッダ (伝票番号, 日付, 名称) SELECT i, "
                              "datetime('2015-01-01', '+' || (i / 20) || ' days'), '顧客' || (i % %1) FROM n")
                   .arg(kNames - 1));
    db.execute(series.arg(kNames - 2) +
               QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 請求先名) SELECT '顧客' || i, 'こきゃく' || i, '顧客' || i FROM n"));
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 請求先名) VALUES ('大口', 'おおぐち', '大口')"));
    db.execute(series.arg(kSuppliers) +
               QStringLiteral("INSERT INTO 仕入先マスタ (名称, ふりがな) SELECT '仕入先' || i, 'しいれさき' || i FROM n"));
    db.execute(series.arg(kProducts - 1) +
               QStringLiteral("INSERT INTO 商品マスタ (名称, ふりがな) SELECT '商品' || i, 'しょうひん' || i FROM n"));
    db.execute(series.arg(kNames * 20) +
               QStringLiteral("INSERT INTO 商品売上実績 (顧客名, 名称) SELECT '顧客' || (i % %1), '商品' || (i / %1) FROM n")
                   .arg(kNames - 1));
    db.execute(series.arg(kSuppliers * 20) +
               QStringLiteral("INSERT INTO 商品仕入実績 (仕入先名, 名称) SELECT '仕入先' || (i % %1), '商品' || (i / %1) FROM n")
                   .arg(kSuppliers));
    t.commit();
    CloseDatabases();
    if (!QFile::copy(DataEnv.DataFilePath, pristine())) return false;
    done = ReopenDatabases().ok();
    return done;
}

// The data file back to the generated one.
void restoreFile() {
    CloseDatabases();
    QFile::remove(DataEnv.DataFilePath);
    QFile::copy(pristine(), DataEnv.DataFilePath);
    ReopenDatabases();
}
// The same inside a benchmark's loop, outside the timing.
void restore(benchmark::State& state) {
    state.PauseTiming();
    restoreFile();
    state.ResumeTiming();
}

void BM_RenameCustomer100k(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    bool there = false;
    for (auto _ : state) {
        顧客名変更Input in;
        in.旧顧客名 = there ? QStringLiteral("大口商会") : QStringLiteral("大口");
        in.新顧客名 = there ? QStringLiteral("大口") : QStringLiteral("大口商会");
        in.新ふりがな = QStringLiteral("おおぐち");
        if (!Chg顧客名(in).done) return state.SkipWithError("not renamed");
        there = !there;
    }
}
BENCHMARK(BM_RenameCustomer100k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RenameSupplier(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    bool there = false;
    for (auto _ : state) {
        仕入先名変更Input in;
        in.旧仕入先名 = there ? QStringLiteral("仕入先新") : QStringLiteral("仕入先7");
        in.新仕入先名 = there ? QStringLiteral("仕入先7") : QStringLiteral("仕入先新");
        in.新ふりがな = QStringLiteral("しいれさき");
        if (!Chg仕入先名(in).done) return state.SkipWithError("not renamed");
        there = !there;
    }
}
BENCHMARK(BM_RenameSupplier)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RenameProductAllSwitches(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    bool there = false;
    for (auto _ : state) {
        品名変更Input in;
        in.旧品名 = there ? QStringLiteral("商品新") : QStringLiteral("商品42");
        in.新品名 = there ? QStringLiteral("商品42") : QStringLiteral("商品新");
        in.新ふりがな = QStringLiteral("しょうひん");
        in.売上伝票品名 = in.仕入伝票品名 = in.見積書品名 = true;
        if (!Chg品名(in).done) return state.SkipWithError("not renamed");
        there = !there;
    }
}
BENCHMARK(BM_RenameProductAllSwitches)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeleteEverything(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    for (auto _ : state) {
        restore(state);
        if (!RunBulkDelete(BulkDelete::すべて)) return state.SkipWithError("not deleted");
    }
    restoreFile();
}
BENCHMARK(BM_DeleteEverything)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DeleteCustomer100k(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    for (auto _ : state) {
        restore(state);
        if (!DelSiteiKokyaku(QStringLiteral("大口"))) return state.SkipWithError("not deleted");
    }
    restoreFile();
}
BENCHMARK(BM_DeleteCustomer100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SplitAtTheMedianDate(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    const QDate median = QDate(2015, 1, 1).addDays(kCustomerRows / 400 / 2);
    for (auto _ : state) {
        restore(state);
        if (!Exec分割実行(median, 分割ファイルPath(QStringLiteral("old")))) return state.SkipWithError("not split");
    }
    restoreFile();
}
BENCHMARK(BM_SplitAtTheMedianDate)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BalanceCollection(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    for (auto _ : state) {
        Transaction t(DataEnv.Ws);
        Get残高for期首();
        t.commit();
    }
}
BENCHMARK(BM_BalanceCollection)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlainFileCopy(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    const QString to = folder().filePath(QStringLiteral("plain.mdb"));
    for (auto _ : state) {
        QFile::remove(to);
        if (!CopyFileAtomically(DataEnv.DataFilePath, to).isEmpty()) return state.SkipWithError("not copied");
    }
    state.counters["MB"] = double(QFileInfo(to).size()) / 1e6;
}
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyOut(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    const QString to = folder().filePath(QStringLiteral("copy.mdb"));
    for (auto _ : state) CopyDataFileTo(to);
}
BENCHMARK(BM_CopyOut)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadBack(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    const QString from = folder().filePath(QStringLiteral("copy.mdb"));
    CopyDataFileTo(from);
    for (auto _ : state)
        if (!ReplaceDataFile(from).isEmpty()) return state.SkipWithError("not read back");
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

VKT_BENCHMARK_MAIN();

// The maintenance actions on a generated data file: 1,000,000 customer
// ledger rows over 2,000 bill-to names (one of them, 大口, with 100,000),
// 300,000 supplier ledger rows, 200,000 quotation lines, and their masters.
// The ledgers carry every kind, 2 % of the amounts empty. Targets (median): renaming a customer with 100,000 ledger rows under 1 s,
// a supplier under 0.5 s, a product with every switch under 3 s; deleting
// "すべてのデータ" under 3 s, one customer with 100,000 rows under 1 s; a split
// at the median date under 60 s; the copy-out and the read-back within 2× of
// a plain file copy (reported beside them); the balance recalculation of
// either side within 2× of one window-function pass over the same rows; an
// opening-balance save of 2,000 lines no slower than the recalculation;
// deleting 12 period-tax rows of a bill-to with 100,000 rows under 500 ms;
// reading a side's opening rows under 50 ms; 100 MB packed into an LHA
// archive under 10 s and extracted under 3 s.
//
// Destructive actions start from a copy of the generated file, taken
// outside the timing.
#include "app/maintenance/DataFiles.h"
#include "app/maintenance/Deletes.h"
#include "app/maintenance/Renames.h"
#include "app/maintenance/Split.h"
#include "app/core/ledger.h"
#include "app/maintenance/balances.h"
#include "app/base/Messages.h"
#include "bench/support/BenchApp.h"
#include "bench/support/GeneratedData.h"
#include "platform/lzh/Lzh.h"
#include "platform/os/NewFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// 大口 takes every tenth customer ledger row, so kCustomerRows / 10 equals kBigRows.
constexpr int kCustomerRows = 1000000, kNames = 2000, kBigRows = 100000;
constexpr int kSupplierRows = 300000, kSuppliers = 500, kQuoteLines = 200000, kProducts = 5000;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}
// The untouched generated file that restoreFile and hundredMegabytes copy from.
QString pristine() { return folder().filePath(QStringLiteral("pristine.mdb")); }

// The generated file, made once and kept as pristine.mdb.
bool prepare() {
    // Runs once per process; done becomes true only when the copy and the reopen both succeed.
    static bool done = false;
    if (done) return true;
    // The data subfolder is created before DataFolder points at it. The trailing slash is part of
    // the stored path.
    QDir().mkpath(folder().filePath(QStringLiteral("data")));
    DataEnv.DataFolder = folder().filePath(QStringLiteral("data/"));
    if (!OpenFreshFiles(folder())) return false;
    // Every confirmation is answered Yes, so renames, deletes and the split go ahead unattended.
    SetMsgPresenter([](const MsgBoxDesc&) { return MsgAnswer::Yes; });
    const Database db = DataEnv.DataDB;
    // One transaction around all the inserts, committed before the file is closed and copied.
    Transaction t(DataEnv.Ws);
    // 大口 has every tenth row; the others share the rest. Two rows a day per
    // name; bill-to and customer alike.
    db.execute(Series(kCustomerRows - 1) +
               QStringLiteral("INSERT INTO 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額, 入金額, "
                              "税区分, 残高) SELECT "
                              "CASE WHEN i % 10 = 0 THEN '大口' ELSE '顧客' || (i % %1) END, "
                              "CASE WHEN i % 10 = 0 THEN '大口' ELSE '顧客' || (i % %1) END, "
                              "datetime('2015-01-01', '+' || (i / 400) || ' days', '+10 hours'), i / 2, "
                              "CASE i % 20 WHEN 0 THEN 21 WHEN 1 THEN 5 WHEN 2 THEN 7 WHEN 3 THEN 15 ELSE 1 END, i % 2, "
                              "'商品' || (i % %2), CASE WHEN i % 50 = 7 THEN NULL ELSE 100 END, "
                              "CASE WHEN i % 20 IN (0, 2) THEN 50 END, CASE WHEN i % 20 IN (1, 3) THEN '外税' END, i FROM n")
                   .arg(kNames - 1)
                   .arg(kProducts));
    // 500 suppliers taken in turn by i % kSuppliers, 120 rows a day. Every twentieth row is a 伝票区分
    // 19 payment of 50 and the rest are 3. When i % 50 = 7 the amount is NULL, which is 2 % of the
    // rows.
    db.execute(Series(kSupplierRows - 1) +
               QStringLiteral("INSERT INTO 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額, 出金額, 残高) SELECT "
                              "'仕入先' || (i % %1), datetime('2015-01-01', '+' || (i / 120) || ' days', '+11 hours'), "
                              "i / 2, CASE i % 20 WHEN 0 THEN 19 ELSE 3 END, i % 2, '商品' || (i % %2), "
                              "CASE WHEN i % 50 = 7 THEN NULL ELSE 100 END, CASE WHEN i % 20 = 0 THEN 50 END, i FROM n")
                   .arg(kSuppliers)
                   .arg(kProducts));
    // Four lines per slip (伝票番号 i / 4, 行番号 i % 4), 80 lines a day.
    db.execute(Series(kQuoteLines - 1) +
               QStringLiteral("INSERT INTO 見積書 (伝票番号, 顧客名, 日付, 伝票区分, 行番号, 商品名) SELECT "
                              "i / 4, '顧客' || (i % %1), datetime('2015-01-01', '+' || (i / 80) || ' days'), 1, i % 4, "
                              "'商品' || (i % %2) FROM n")
                   .arg(kNames - 1)
                   .arg(kProducts));
    // Headers use even slip numbers (i * 2), and every fifth one belongs to 大口.
    db.execute(Series(kCustomerRows / 4) +
               QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 名称, 請求先名) SELECT i * 2, "
                              "datetime('2015-01-01', '+' || (i * 2 / 200) || ' days'), "
                              "CASE WHEN i % 5 = 0 THEN '大口' ELSE '顧客' || (i % %1) END, "
                              "CASE WHEN i % 5 = 0 THEN '大口' ELSE '顧客' || (i % %1) END FROM n")
                   .arg(kNames - 1));
    // One header per quotation slip number i, matching the lines' i / 4, 20 a day.
    db.execute(Series(kQuoteLines / 4) +
               QStringLiteral("INSERT INTO 見積書ヘッダ (伝票番号, 日付, 名称) SELECT i, "
                              "datetime('2015-01-01', '+' || (i / 20) || ' days'), '顧客' || (i % %1) FROM n")
                   .arg(kNames - 1));
    // Each customer is its own bill-to, with names matching the ledger's i % (kNames - 1).
    db.execute(Series(kNames - 2) +
               QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 請求先名) SELECT '顧客' || i, 'こきゃく' || i, '顧客' || i FROM n"));
    // 大口 is added on its own because the ledgers name it but the series does not.
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 請求先名) VALUES ('大口', 'おおぐち', '大口')"));
    db.execute(Series(kSuppliers) +
               QStringLiteral("INSERT INTO 仕入先マスタ (名称, ふりがな) SELECT '仕入先' || i, 'しいれさき' || i FROM n"));
    db.execute(Series(kProducts - 1) +
               QStringLiteral("INSERT INTO 商品マスタ (名称, ふりがな) SELECT '商品' || i, 'しょうひん' || i FROM n"));
    // Customer i % 1999 paired with product i / 1999, so product and customer renames also reach
    // the sales results.
    db.execute(Series(kNames * 20) +
               QStringLiteral("INSERT INTO 商品売上実績 (顧客名, 名称) SELECT '顧客' || (i % %1), '商品' || (i / %1) FROM n")
                   .arg(kNames - 1));
    db.execute(Series(kSuppliers * 20) +
               QStringLiteral("INSERT INTO 商品仕入実績 (仕入先名, 名称) SELECT '仕入先' || (i % %1), '商品' || (i / %1) FROM n")
                   .arg(kSuppliers));
    t.commit();
    // Closed before copying, so the committed data is all in the file that becomes pristine.mdb.
    CloseDatabases();
    if (!QFile::copy(DataEnv.DataFilePath, pristine())) return false;
    done = ReopenDatabases().ok();
    return done;
}

// The data file back to the generated one.
void restoreFile() {
    // The databases are closed while the file is removed and replaced by the pristine copy, then
    // reopened on it.
    CloseDatabases();
    QFile::remove(DataEnv.DataFilePath);
    QFile::copy(pristine(), DataEnv.DataFilePath);
    ReopenDatabases();
}
// The same inside a benchmark's loop, outside the timing.
void restore(benchmark::State& state) {
    // The restore runs between iterations with the clock stopped, so only the action is timed.
    state.PauseTiming();
    restoreFile();
    state.ResumeTiming();
}

// Each pass renames 大口 to 大口商会 or back, so every pass moves the same 100,000 rows without the file
// being restored.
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

// Same toggling as the customer rename, between 仕入先7 and 仕入先新.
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
        // All three switches are on, so sales, purchase and quotation lines are renamed along with
        // the master.
        in.売上伝票品名 = in.仕入伝票品名 = in.見積書品名 = true;
        if (!Chg品名(in).done) return state.SkipWithError("not renamed");
        there = !there;
    }
}
BENCHMARK(BM_RenameProductAllSwitches)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DeleteEverything(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    for (auto _ : state) {
        // すべて empties the data, so each pass starts from a fresh copy. The final restoreFile
        // leaves the pristine data for the benchmarks that follow.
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
    // 400 customer rows a day over 1,000,000 rows gives 2,500 days; half is 1,250, so the split
    // falls 1,250 days after 2015-01-01.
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
        // Collected inside its own transaction, committed on each pass.
        Get残高for期首();
        t.commit();
    }
}
BENCHMARK(BM_BalanceCollection)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlainFileCopy(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    const QString to = folder().filePath(QStringLiteral("plain.mdb"));
    for (auto _ : state) {
        // The target is removed first, so each pass copies the whole file anew.
        QFile::remove(to);
        if (!CopyFileAtomically(DataEnv.DataFilePath, to).isEmpty()) return state.SkipWithError("not copied");
    }
    // Decimal megabytes (1e6 bytes), reported beside the copy-out and read-back timings.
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
    // copy.mdb is made here first, so this benchmark does not depend on BM_CopyOut having run.
    CopyDataFileTo(from);
    for (auto _ : state)
        if (!ReplaceDataFile(from).isEmpty()) return state.SkipWithError("not read back");
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- Balances. Every 残高 is emptied before each repetition, outside the
// timing; the reference is one window-function pass over the same rows.
void emptyBalances(benchmark::State& state) {
    // Both ledgers are emptied whichever side is measured, so every repetition and the reference
    // pass start from the same NULL balances.
    state.PauseTiming();
    DataEnv.DataDB.execute(QStringLiteral("UPDATE 顧客元帳 SET 残高 = NULL"));
    DataEnv.DataDB.execute(QStringLiteral("UPDATE 仕入元帳 SET 残高 = NULL"));
    state.ResumeTiming();
}

// One side's recalculation, or the reference pass, in a transaction of its own.
void recalc(benchmark::State& state, const std::function<void()>& walk) {
    // Shared by both recalculations and the window pass, so all three pay the same emptying and
    // transaction costs.
    if (!prepare()) return state.SkipWithError("no data");
    for (auto _ : state) {
        emptyBalances(state);
        Transaction t(DataEnv.Ws);
        walk();
        t.commit();
    }
}

void BM_Recalc売上残高(benchmark::State& state) { recalc(state, [] { Recalc売上残高(); }); }
BENCHMARK(BM_Recalc売上残高)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowPass売上(benchmark::State& state) {
    // A running sum per 請求先名 in ledger order. 区分 0 adds 金額; 1 adds it unless メモ is set; 5 adds
    // only 外税; 15 adds 外税 or 混在; 7, 21 and 23 subtract 入金額. NULL amounts count as 0. For 大口 on day
    // 0, i = 0 (区分 21, 入金額 50), i = 10 (区分 1, 金額 100) and i = 20 give the balances -50, 50 and 0.
    static const QString sql = QStringLiteral(
        "UPDATE 顧客元帳 SET 残高 = w.b FROM (SELECT rowid AS id, SUM(CASE 伝票区分 "
        "WHEN 0 THEN coalesce(金額, 0) WHEN 1 THEN CASE WHEN メモ THEN 0 ELSE coalesce(金額, 0) END "
        "WHEN 5 THEN CASE WHEN 税区分 = '外税' THEN coalesce(金額, 0) ELSE 0 END "
        "WHEN 15 THEN CASE WHEN 税区分 IN ('外税', '混在') THEN coalesce(金額, 0) ELSE 0 END "
        "WHEN 7 THEN -coalesce(入金額, 0) WHEN 21 THEN -coalesce(入金額, 0) WHEN 23 THEN -coalesce(入金額, 0) ELSE 0 END) "
        "OVER (PARTITION BY 請求先名 ORDER BY 日付, 伝票番号, 伝票区分, 行番号) AS b "
        "FROM 顧客元帳 WHERE 日付 >= '1990-01-01') AS w WHERE 顧客元帳.rowid = w.id");
    recalc(state, [] { DataEnv.DataDB.execute(sql); });
}
BENCHMARK(BM_WindowPass売上)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Recalc仕入残高(benchmark::State& state) { recalc(state, [] { Recalc仕入残高(); }); }
BENCHMARK(BM_Recalc仕入残高)->Unit(benchmark::kMillisecond)->Iterations(3);

// 2,000 opening lines, one per bill-to name.
void BM_OpeningSave2000(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    for (auto _ : state) {
        // w期首 is refilled outside the timing: 顧客0–顧客1998 at 1000 + i, plus 大口 at 5000, which makes
        // 2,000 lines.
        state.PauseTiming();
        DataEnv.WorkDB.execute(QStringLiteral("DELETE FROM w期首"));
        DataEnv.WorkDB.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1998) "
            "INSERT INTO w期首 (名称, 残高) SELECT '顧客' || i, 1000 + i FROM n"));
        DataEnv.WorkDB.execute(QStringLiteral("INSERT INTO w期首 (名称, 残高) VALUES ('大口', 5000)"));
        state.ResumeTiming();
        Transaction t(DataEnv.Ws);
        // The opening date is the day before the earliest generated row, 2015-01-01.
        Entry期首(false, QDate(2014, 12, 31));
        t.commit();
    }
}
BENCHMARK(BM_OpeningSave2000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadOpeningRows(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    for (auto _ : state) {
        Transaction t(DataEnv.Ws);
        Read期首(false);
        t.commit();
    }
}
BENCHMARK(BM_ReadOpeningRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// 12 period-tax rows of 大口 (100,000 rows) ticked and deleted: one walk.
void BM_DeletePeriodTax12(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    締日消費税Query q;
    q.name = QStringLiteral("大口");
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass restores the file, adds twelve monthly 区分 15 消費税 rows of 80 for 大口 and reads
        // them into w締日消費税. Every row is then ticked, so the timed delete removes all twelve.
        restoreFile();
        DataEnv.DataDB.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 11) "
            "INSERT INTO 顧客元帳 (請求先名, 顧客名, 日付, 伝票区分, 行番号, 商品名, 金額, 税区分) "
            "SELECT '大口', '大口', date('2016-01-31', '+' || i || ' months') || ' 23:59:50', 15, 0, '消費税', 80, '外税' FROM n"));
        Read月締消費税(q);
        DataEnv.WorkDB.execute(QStringLiteral("UPDATE w締日消費税 SET チェック = 1"));
        state.ResumeTiming();
        Transaction t(DataEnv.Ws);
        LineDelete締日消費税(q);
        t.commit();
    }
    // Leaves the pristine data without the added tax rows for later benchmarks.
    restoreFile();
}
BENCHMARK(BM_DeletePeriodTax12)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Backup archives: 100 MB of the generated data file packed and
// extracted (targets: under 10 s and under 3 s).
QString hundredMegabytes() {
    const QString path = folder().filePath(QStringLiteral("100MB.mdb"));
    // Made once: the first 100,000,000 bytes of the pristine file, or all of it if it is smaller.
    if (!QFile::exists(path)) {
        QFile in(pristine()), out(path);
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) out.write(in.read(100 * 1000 * 1000));
    }
    return path;
}

void BM_PackLzh100MB(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    const QString source = hundredMegabytes(), archive = folder().filePath(QStringLiteral("vkt2data.lzh"));
    for (auto _ : state)
        if (!WriteLzh(archive, QStringLiteral("vkt2data.mdb"), source).isEmpty()) return state.SkipWithError("not packed");
    // Archive size as a percentage of the source; for example, a 25 MB archive from 100 MB reads
    // 25.
    state.counters["ratio%"] = 100.0 * double(QFileInfo(archive).size()) / double(QFileInfo(source).size());
}
BENCHMARK(BM_PackLzh100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExtractLzh100MB(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("no data");
    const QString archive = folder().filePath(QStringLiteral("vkt2data.lzh"));
    // The archive is built here if the packing benchmark has not run, so extraction can be run
    // alone.
    if (!QFile::exists(archive)) WriteLzh(archive, QStringLiteral("vkt2data.mdb"), hundredMegabytes());
    const QString to = folder().filePath(QStringLiteral("extracted.mdb"));
    for (auto _ : state)
        if (!ExtractLzh(archive, QStringLiteral("vkt2data.mdb"), to).isEmpty()) return state.SkipWithError("not extracted");
}
BENCHMARK(BM_ExtractLzh100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

VKT_BENCHMARK_MAIN();

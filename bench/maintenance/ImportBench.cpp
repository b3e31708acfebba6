// The import on generated data. Targets (median): a 100,000 × 20 text file
// into TextInp under 3 s; a 100,000 × 10 range of an .xlsx into TextInp
// under 5 s; 100,000 rows written in 上書き over a customer master of
// 100,000 under 5 s.
#include "app/base/Messages.h"
#include "app/maintenance/Import.h"
#include "bench/support/BenchApp.h"
#include "bench/support/GeneratedData.h"
#include "tests/support/XlsxPackage.h"

#include <QFile>

namespace {

// Sizes shared by the generators and the checks: the text and sheet benchmarks compare InpRowTotal
// with kRows, and the overwrite benchmark fills both the master and TextInp from a series of kRows
// - 1, so changing a value changes both the data and what counts as success.
constexpr int kRows = 100000, kTextColumns = 20, kSheetColumns = 10;

// A function-local static, so one temporary folder lives for the whole run; the text file and
// range.xlsx written into it are reused by later calls through their QFile::exists checks.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Opens the files once per process: done is set only after OpenFreshFiles succeeds, so a failure
// is tried again by the next benchmark.
bool open() {
    static bool done = false;
    if (done) return true;
    if (!OpenFreshFiles(folder())) return false;
    // Every message box the import raises is answered Ok without being shown, so no run stops for
    // input.
    SetMsgPresenter([](const MsgBoxDesc&) { return MsgAnswer::Ok; });
    done = true;
    return true;
}

// A comma-separated file of kRows rows under a line of names, UTF-8, some
// fields quoted with a comma inside.
QString textFile() {
    const QString path = folder().filePath(QStringLiteral("import.txt"));
    // The file is written at most once per folder; later calls return the same path.
    if (QFile::exists(path)) return path;
    QFile f(path);
    // On failure the path is empty, and the benchmark then hands an empty InpFilePath to the
    // reader.
    if (!f.open(QIODevice::WriteOnly)) return {};
    QByteArray line;
    // Header line 列0,列1,…,列19: a comma goes before every name but the first.
    for (int c = 0; c < kTextColumns; ++c) line += (c ? "," : "") + QByteArray("列") + QByteArray::number(c);
    f.write(line + "\r\n");
    for (int r = 0; r < kRows; ++r) {
        line.clear();
        for (int c = 0; c < kTextColumns; ++c) {
            if (c) line += ',';
            // Columns 4, 9, 14 and 19 carry a quoted field with a comma inside, such as
            // "東京都,千代田区12" on row 12. A reader that ignores quotes would see 24 fields instead of
            // 20.
            if (c % 5 == 4) line += "\"東京都,千代田区" + QByteArray::number(r) + "\"";
            else line += "値" + QByteArray::number(r) + "-" + QByteArray::number(c);
        }
        f.write(line + "\r\n");
    }
    return path;
}

void BM_TextFileIntoTextInp(benchmark::State& state) {
    if (!open()) return state.SkipWithError("files");
    // ImportParams is global and shared by all three benchmarks, so it is reset before the fields
    // this one needs are set.
    ImportParams = {};
    ImportParams.InpFilePath = textFile();
    for (auto _ : state) {
        // A non-empty string is the reader's failure message, which becomes the skip text.
        if (const QString why = ReadTxtIntoTextInp(ImportParams); !why.isEmpty()) return state.SkipWithError(why.toStdString().c_str());
    }
    // Checked once, after the loop, against the last pass; kRows excludes the header line.
    if (ImportParams.InpRowTotal != kRows) state.SkipWithError("rows");
}
BENCHMARK(BM_TextFileIntoTextInp)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExcelRangeIntoTextInp(benchmark::State& state) {
    if (!open()) return state.SkipWithError("files");
    const QString path = folder().filePath(QStringLiteral("range.xlsx"));
    // The .xlsx is generated only when absent, with the shared sheet generator.
    if (!QFile::exists(path) && !WriteZip(path, XlsxMembers(GeneratedSheet(kRows, kSheetColumns)))) return state.SkipWithError("xlsx");
    ImportParams = {};
    ImportParams.InpFilePath = path;
    ImportParams.InpSheet = QStringLiteral("Sheet1");
    // The chained assignment sets both the first row and the first column to 1, so the range is
    // rows 1–kRows by columns 1–kSheetColumns.
    ImportParams.InpStartRow = ImportParams.InpStartCol = 1;
    ImportParams.InpEndRow = kRows;
    ImportParams.InpEndCol = kSheetColumns;
    for (auto _ : state) {
        if (!ReadExcelIntoTextInp(ImportParams).ok) return state.SkipWithError("read");
    }
    if (ImportParams.InpRowTotal != kRows) state.SkipWithError("rows");
}
BENCHMARK(BM_ExcelRangeIntoTextInp)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OverwriteIntoMasterOf100000(benchmark::State& state) {
    if (!open()) return state.SkipWithError("files");
    const QString series = Series(kRows - 1);
    {
        Transaction t(DataEnv.Ws);
        DataEnv.DataDB.execute(QStringLiteral("delete from 顧客マスタ"));
        DataEnv.DataDB.execute(series + QStringLiteral("insert into 顧客マスタ (code, 名称, ふりがな, 締日, 残高) "
                                                       "select i, 'Cust' || i, 'こきゃく', 20, i from n"));
        DataEnv.WorkDB.execute(QStringLiteral("drop table if exists work.TextInp"));
        DataEnv.WorkDB.execute(QStringLiteral("create table TextInp (Field0 TEXT(250), Field1 TEXT(250), Field2 TEXT(250), Field3 TEXT(250))"));
        // Names in another letter case every tenth row, found all the same.
        DataEnv.WorkDB.execute(series + QStringLiteral("insert into work.TextInp select "
                                                       "CASE WHEN i % 10 = 0 THEN 'CUST' ELSE 'Cust' END || i, 'かな' || i, (i % 28) + 1, '東京都千代田区' || i from n"));
        t.commit();
    }
    ImportParams = {};
    ImportParams.InpKind = QStringLiteral("顧客情報");
    ImportParams.InpSourceTable = QStringLiteral("TextInp");
    ImportParams.InpRowTotal = kRows;
    ImportParams.InpOverwrite = true;
    // ReadTableVKT2 gives the mapping table of the kind. Its last row is then given 0–3 against
    // 名称, ふりがな, 締日 and 住所1, the same order as Field0–Field3 of TextInp. The name is quoted because
    // it is spliced into the SQL text.
    const QString map = ReadTableVKT2(ImportParams.InpKind);
    DataEnv.WorkDB.execute(QStringLiteral("update %1 set 名称 = '0', ふりがな = '1', 締日 = '2', 住所1 = '3' "
                                          "where rowid = (select max(rowid) from %1)").arg(quoteIdent(map)));
    for (auto _ : state) {
        // Every TextInp row names a customer already in the master, so each pass overwrites all
        // 100,000. Anything but Written with kRows rows skips with the outcome's text. Progress
        // reports are dropped.
        const ImportOutcome r = ExecInpMaster(kImportKinds[0], ImportParams, [](int, const Value&) {});
        if (r.kind != ImportOutcome::Written || r.rows != kRows) return state.SkipWithError(r.text.toStdString().c_str());
    }
}
BENCHMARK(BM_OverwriteIntoMasterOf100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

VKT_BENCHMARK_MAIN();

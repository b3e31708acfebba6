// The import's readers alone, on generated files. Targets (median): the whole
// import of a 100,000 × 20 text file into TextInp is to take under 3 s, so
// the reader alone well under; a 100,000 × 10 range of an .xlsx under 5 s.
#include "bench/support/BenchApp.h"
#include "platform/text/Cp932.h"
#include "platform/text/CsvReader.h"
#include "platform/xls/Workbook.h"
#include "tests/support/XlsxPackage.h"

#include <QFile>

namespace {

constexpr int kRows = 100000, kTextColumns = 20, kSheetColumns = 10;

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// CP932 (the usual export of Japanese programs), CRLF; a quoted field with
// a comma and a doubled quote in every fifth column.
QString cp932File() {
    const QString path = folder().filePath(QStringLiteral("cp932.csv"));
    if (QFile::exists(path)) return path;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    QStringList names;
    for (int c = 0; c < kTextColumns; ++c) names << QStringLiteral("項目%1").arg(c);
    f.write(ToCp932(names.join(u',')) + "\r\n");
    const QByteArray kanji = ToCp932(QStringLiteral("東京都千代田区ｶﾌﾞｼｷｶﾞｲｼｬ"));
    for (int r = 0; r < kRows; ++r) {
        QByteArray line;
        for (int c = 0; c < kTextColumns; ++c) {
            if (c) line += ',';
            if (c % 5 == 4) line += "\"" + kanji + ",\"\"" + QByteArray::number(r) + "\"\"\"";
            else if (c % 2) line += kanji.left(8) + QByteArray::number(r * 31 + c);
            else line += QByteArray::number(r * 7 + c);
        }
        f.write(line + "\r\n");
    }
    return path;
}

// Shared strings, numbers and dates, as Excel writes them.
QString xlsxFile() {
    const QString path = folder().filePath(QStringLiteral("range.xlsx"));
    if (QFile::exists(path)) return path;
    return WriteZip(path, XlsxMembers(GeneratedSheet(kRows, kSheetColumns))) ? path : QString();
}

void BM_ReadCsvCp932_100000x20(benchmark::State& state) {
    const QString path = cp932File();
    for (auto _ : state) {
        qint64 rows = 0;
        const CsvReadResult r = ReadCsvFile(path, nullptr, [&rows](const QStringList&) { return ++rows, true; });
        if (!r.ok || rows != kRows) return state.SkipWithError("rows");
    }
    state.counters["MB"] = double(QFile(path).size()) / (1 << 20);
}
BENCHMARK(BM_ReadCsvCp932_100000x20)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadXlsxRange_100000x10(benchmark::State& state) {
    const QString path = xlsxFile();
    if (path.isEmpty()) return state.SkipWithError("xlsx");
    for (auto _ : state) {
        qint64 rows = 0;
        const XlsReadResult r = ReadSheetRange(path, QStringLiteral("Sheet1"), {1, kRows, 1, kSheetColumns},
                                               [&rows](const QStringList&) { return ++rows, true; });
        if (!r.ok || rows != kRows) return state.SkipWithError("rows");
    }
    state.counters["MB"] = double(QFile(path).size()) / (1 << 20);
}
BENCHMARK(BM_ReadXlsxRange_100000x10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

VKT_BENCHMARK_MAIN();

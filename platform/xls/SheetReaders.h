#pragma once
// The two readers behind ReadSheetRange; the range has been checked against
// the worksheet limits.

#include "platform/xls/Workbook.h"

XlsReadResult ReadXlsRange(const QString& path, const QString& sheet, const XlsRange& range,
                           const std::function<bool(const QStringList&)>& onRow);
// What a .xlsx may make the reader do. The byte limits count decompressed
// bytes, so a small hostile file (a zip bomb) cannot keep it busy.
struct XlsxLimits {
    qint64 sheetBytes = qint64(1) << 30;      // the sheet read
    qint64 partBytes = qint64(256) << 20;     // every other part
    qint64 cells = 32'000'000;                // cells of the sheet, in the range or not
    qsizetype sharedStrings = 16'000'000;     // entries of the shared-string table
    qsizetype cellFormats = 1'000'000;        // cell formats of the styles
};

XlsReadResult ReadXlsxRange(const QString& path, const QString& sheet, const XlsRange& range,
                            const std::function<bool(const QStringList&)>& onRow,
                            const XlsxLimits& limits = {});

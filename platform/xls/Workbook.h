#pragma once
// Worksheet ranges of Excel workbooks, read without Excel: .xls (BIFF8 of
// Excel 97 and later; BIFF5/7 of Excel 5 and 95, strings in the workbook's
// code page) through our own reader of the compound file and its records,
// .xlsx through libzip and a streaming XML reader. The kind is told from the
// content, not from the file name. Both give each cell the same text
// (CellText): numbers, dates by the cell's number format (the Japanese
// built-in formats among them) in the workbook's date system, texts, a
// formula's cached result, Booleans, errors as "".

#include <QString>
#include <QStringList>

#include <functional>

// Worksheet limits of Excel 2007 and later.
inline constexpr int XlsMaxRows = 1048576;
inline constexpr int XlsMaxColumns = 16384;

struct XlsRange { int firstRow = 1, lastRow = 1, firstCol = 1, lastCol = 1; }; // 1-based, inclusive
struct XlsReadResult {
    bool ok = true;
    QString reason;
    bool noSuchSheet = false;  // refused because the workbook has no sheet of that name
};

// Opens the workbook (its kind from the content: OLE2 is .xls, zip is .xlsx), takes the sheet
// named without regard to case, and calls onRow once per worksheet row firstRow..lastRow with
// lastCol-firstCol+1 texts (CellText rules; "" for empty cells and for cells beyond the used
// area). ok=false when the file is no workbook, is damaged or encrypted, lacks the sheet, or
// breaks a limit; reason says why, in Japanese for the user. onRow returning false stops.
XlsReadResult ReadSheetRange(const QString& path, const QString& sheet, const XlsRange& range,
                             const std::function<bool(const QStringList& cells)>& onRow);

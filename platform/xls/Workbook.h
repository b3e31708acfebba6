#pragma once
// Worksheet ranges of Excel workbooks, read without Excel: .xls (BIFF5 to
// BIFF8, strings in the workbook's code page) through FreeXL, .xlsx through
// libzip and a streaming XML reader. The kind is told from the content, not
// from the file name.
//
// FreeXL (1.0.6) knows a date only by the formats it recognises: a date in
// one of Excel's Japanese built-in formats (era and 年月日 forms) reads as its
// serial number. It also reads a formula cell as "", a Boolean as "1" or "0"
// and an error as "1". The .xlsx reader has none of these limits.

#include <QString>
#include <QStringList>

#include <functional>

// Worksheet limits of Excel 2007 and later.
inline constexpr int XlsMaxRows = 1048576;
inline constexpr int XlsMaxColumns = 16384;

struct XlsRange { int firstRow = 1, lastRow = 1, firstCol = 1, lastCol = 1; }; // 1-based, inclusive
struct XlsReadResult { bool ok = true; QString reason; };

// Opens the workbook (its kind from the content: OLE2 is .xls through FreeXL, BIFF5-8 with its code page;
// zip is .xlsx), takes the sheet named without regard to case, and calls onRow once per worksheet
// row firstRow..lastRow with lastCol-firstCol+1 texts (CellText rules; "" for empty cells and for
// cells beyond the used area). ok=false when the file is no workbook, is encrypted, lacks the sheet,
// or breaks a limit; reason says why (the caller shows "シート名が無効です。"). onRow returning false stops.
XlsReadResult ReadSheetRange(const QString& path, const QString& sheet, const XlsRange& range,
                             const std::function<bool(const QStringList& cells)>& onRow);

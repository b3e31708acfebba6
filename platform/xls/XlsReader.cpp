// .xls through FreeXL.
#include "platform/xls/BiffCheck.h"
#include "platform/xls/CellText.h"
#include "platform/xls/SheetReaders.h"

#include <QFile>

#include <freexl.h>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct CloseWorkbook {
    void operator()(const void* handle) const { freexl_close(handle); }
};

// FreeXL writes a date's text with a calendar of its own, in which every
// year that 4 divides is a leap year (2100 too), counting serial 1 from
// 1900-01-01, or from 1904-01-02 in the 1904 system (serial 0 reads as 1, the
// one day it loses). Its text is turned back into the serial through that
// calendar, and CellText writes the serial in the true one.
qint64 freexlDayNumber(int y, int m, int d) {
    static constexpr int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return qint64(y) * 365 + (y + 3) / 4 + before[m - 1] + d + (y % 4 == 0 && m > 2 ? 1 : 0);
}

// FreeXL's "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
XlsCell dateCell(const char* text, int type, bool date1904) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    bool parsed = false;
    if (type == FREEXL_CELL_TIME) parsed = std::sscanf(text, "%d:%d:%d", &h, &mi, &s) == 3;
    else if (type == FREEXL_CELL_DATE) parsed = std::sscanf(text, "%d-%d-%d", &y, &mo, &d) == 3;
    else parsed = std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) == 6;
    const bool dateOk = type == FREEXL_CELL_TIME || (y >= 1900 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31);
    if (!parsed || !dateOk || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return XlsCell::Text(QString::fromUtf8(text));
    const double time = (h * 3600 + mi * 60 + s) / 86400.0;
    if (type == FREEXL_CELL_TIME) return XlsCell::Date(time, false);
    const qint64 base = date1904 ? freexlDayNumber(1904, 1, 2) : freexlDayNumber(1900, 1, 1);
    return XlsCell::Date(double(freexlDayNumber(y, mo, d) - base + 1) + time, date1904);
}

XlsCell cellOf(const FreeXL_CellValue& v, bool date1904) {
    switch (v.type) {
    case FREEXL_CELL_INT: return XlsCell::Number(double(v.value.int_value));
    case FREEXL_CELL_DOUBLE: return XlsCell::Number(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return XlsCell::Text(QString::fromUtf8(v.value.text_value ? v.value.text_value : ""));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return v.value.text_value ? dateCell(v.value.text_value, v.type, date1904) : XlsCell{};
    default: return {};
    }
}

XlsReadResult failure(const QString& what, int code) {
    return {false, QStringLiteral("%1（FreeXL %2）").arg(what).arg(code)};
}

}  // namespace

XlsReadResult ReadXlsRange(const QString& path, const QString& sheet, const XlsRange& range,
                           const std::function<bool(const QStringList&)>& onRow) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {false, QStringLiteral("ファイルを開けません: %1").arg(path)};
    if (const QString why = CheckXlsStructure(file.readAll()); !why.isEmpty())
        return {false, QStringLiteral("Excel のブックとして読めません（%1）").arg(why)};
    file.close();
    const void* raw = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &raw);
    // FreeXL wants its handle closed even when the open failed.
    const std::unique_ptr<const void, CloseWorkbook> handle(raw);
    if (opened != FREEXL_OK) return failure(QStringLiteral("Excel のブックとして読めません。"), opened);
    // FreeXL reports success and hands back no handle for a workbook it
    // gives up on (one with a password among them, which the check above
    // has already refused).
    if (!raw) return failure(QStringLiteral("Excel のブックとして読めません。"), opened);
    unsigned int dateMode = 0;
    freexl_get_info(raw, FREEXL_BIFF_DATEMODE, &dateMode);
    const bool date1904 = dateMode == FREEXL_BIFF_DATEMODE_1904;
    unsigned int sheets = 0;
    if (const int rc = freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheets); rc != FREEXL_OK)
        return failure(QStringLiteral("シートの一覧を読めません。"), rc);
    int found = -1;
    for (unsigned int i = 0; i < sheets && i <= 0xFFFF && found < 0; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(raw, static_cast<unsigned short>(i), &name) == FREEXL_OK && name &&
            QString::fromUtf8(name).compare(sheet, Qt::CaseInsensitive) == 0)
            found = int(i);
    }
    if (found < 0) return {false, QStringLiteral("シート「%1」がありません。").arg(sheet)};
    if (const int rc = freexl_select_active_worksheet(raw, static_cast<unsigned short>(found)); rc != FREEXL_OK)
        return failure(QStringLiteral("シートを読めません。"), rc);
    // The used area: rows and columns counted from 0, cells past them are empty.
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int rc = freexl_worksheet_dimensions(raw, &rows, &columns); rc != FREEXL_OK)
        return failure(QStringLiteral("シートの大きさを読めません。"), rc);
    const QStringList emptyRow(range.lastCol - range.firstCol + 1, QStringLiteral(""));
    QStringList cells;
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        if (unsigned(r - 1) >= rows) {
            if (!onRow(emptyRow)) break;
            continue;
        }
        cells = emptyRow;
        for (int c = range.firstCol; c <= range.lastCol && unsigned(c - 1) < columns; ++c) {
            FreeXL_CellValue v;
            const int rc = freexl_get_cell_value(raw, unsigned(r - 1), static_cast<unsigned short>(c - 1), &v);
            if (rc != FREEXL_OK) return failure(QStringLiteral("セル（%1 行 %2 列）を読めません。").arg(r).arg(c), rc);
            cells[c - range.firstCol] = CellText(cellOf(v, date1904));
        }
        if (!onRow(cells)) break;
    }
    return {};
}

/*
 * Checks the range against the worksheet limits, then reads the file's first eight bytes to choose
 * a reader: the compound file's signature goes to ReadXlsRange and a zip's local-header mark goes
 * to ReadXlsxRange. The file is closed first, because each reader opens it anew.
 */
#include "platform/xls/Workbook.h"

#include "platform/xls/SheetReaders.h"

#include <QFile>

XlsReadResult ReadSheetRange(const QString& path, const QString& sheet, const XlsRange& range,
                             const std::function<bool(const QStringList& cells)>& onRow) {
    const XlsRange& r = range;
    if (r.firstRow < 1 || r.firstRow > r.lastRow || r.lastRow > XlsMaxRows)
        return {false, QStringLiteral("行の範囲が無効です（1 から %1 まで）。").arg(XlsMaxRows)};
    if (r.firstCol < 1 || r.firstCol > r.lastCol || r.lastCol > XlsMaxColumns)
        return {false, QStringLiteral("列の範囲が無効です（1 から %1 まで）。").arg(XlsMaxColumns)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {false, QStringLiteral("ファイルを開けません: %1").arg(path)};
    const QByteArray magic = file.read(8);
    file.close();
    if (magic == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return ReadXlsRange(path, sheet, range, onRow);
    if (magic.startsWith("PK\x03\x04")) return ReadXlsxRange(path, sheet, range, onRow);
    return {false, QStringLiteral("Excel のブックではありません。")};
}

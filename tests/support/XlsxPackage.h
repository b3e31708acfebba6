#pragma once
// Small .xlsx packages written for the tests and benchmarks of the workbook
// reader: the parts Excel writes, each given as its XML, zipped with libzip.
// Link platform_xls (which brings libzip).

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <utility>

#include <zip.h>

using ZipMembers = QList<std::pair<QString, QByteArray>>;

// Writes the members, deflated, into a new zip file; false on any failure.
inline bool WriteZip(const QString& path, const ZipMembers& members) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return false;
    for (const auto& [name, data] : members) {
        // The buffer is read at zip_close; `members` outlives it.
        zip_source_t* src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        if (!src || zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

struct XlsxParts {
    QString sheetName = QStringLiteral("Sheet1");
    QByteArray sheetData;      // the children of <sheetData>: <row> elements
    QByteArray sharedStrings;  // the children of <sst>: <si> elements; no part when empty
    QByteArray cellXfs;        // the children of <cellXfs>: <xf> elements; no styles part when empty
    QByteArray numFmts;        // the children of <numFmts>
    bool date1904 = false;
};

// The members of a one-sheet workbook.
inline ZipMembers XlsxMembers(const XlsxParts& p) {
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray workbookRels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                              "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    ZipMembers m;
    m.append({QStringLiteral("[Content_Types].xml"),
              "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"});
    m.append({QStringLiteral("_rels/.rels"),
              "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    m.append({QStringLiteral("xl/workbook.xml"),
              "<?xml version=\"1.0\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\">" +
                  (p.date1904 ? QByteArray("<workbookPr date1904=\"1\"/>") : QByteArray()) + "<sheets><sheet name=\"" +
                  p.sheetName.toUtf8() + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"});
    m.append({QStringLiteral("xl/worksheets/sheet1.xml"),
              "<?xml version=\"1.0\"?><worksheet xmlns=\"" + main + "\"><sheetData>" + p.sheetData + "</sheetData></worksheet>"});
    if (!p.sharedStrings.isEmpty()) {
        workbookRels += "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        m.append({QStringLiteral("xl/sharedStrings.xml"),
                  "<?xml version=\"1.0\"?><sst xmlns=\"" + main + "\">" + p.sharedStrings + "</sst>"});
    }
    if (!p.cellXfs.isEmpty()) {
        workbookRels += "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>";
        m.append({QStringLiteral("xl/styles.xml"),
                  "<?xml version=\"1.0\"?><styleSheet xmlns=\"" + main + "\"><numFmts>" + p.numFmts +
                      "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>" + p.cellXfs +
                      "</cellXfs></styleSheet>"});
    }
    m.append({QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels + "</Relationships>"});
    return m;
}

// A sheet of `rows` × `columns` (at most 26) cells as Excel writes one, for
// the benchmarks: by column in turn a shared string (1,000 distinct), a
// number with a fraction and a date (numFmtId 14).
inline XlsxParts GeneratedSheet(int rows, int columns) {
    XlsxParts p;
    p.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>";
    for (int i = 0; i < 1000; ++i) p.sharedStrings += "<si><t>株式会社 得意先" + QByteArray::number(i) + "</t></si>";
    p.sheetData.reserve(qsizetype(rows) * columns * 64);
    for (int r = 1; r <= rows; ++r) {
        const QByteArray row = QByteArray::number(r);
        p.sheetData += "<row r=\"" + row + "\">";
        for (int c = 0; c < columns; ++c) {
            const QByteArray ref = QByteArray(1, char('A' + c)) + row;
            if (c % 3 == 0) p.sheetData += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number((r + c) % 1000) + "</v></c>";
            else if (c % 3 == 1) p.sheetData += "<c r=\"" + ref + "\"><v>" + QByteArray::number(r * 1.25 + c) + "</v></c>";
            else p.sheetData += "<c r=\"" + ref + "\" s=\"1\"><v>" + QByteArray::number(40000 + r % 5000) + "</v></c>";
        }
        p.sheetData += "</row>";
    }
    return p;
}

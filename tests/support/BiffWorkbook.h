#pragma once
// Small .xls workbooks written for the tests of the workbook reader: BIFF8
// records in a compound file holding one stream, "Workbook". The caller
// gives the records of the globals (formats, cell formats, shared strings)
// and of each sheet; the writer adds the BOF and EOF records and the sheet
// list with the sheets' offsets. Layouts as the published BIFF8 and compound
// file documentation gives them; strings too long for one record go on in
// CONTINUE records as Excel writes them.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstring>

inline QByteArray Le16(quint32 v) {
    QByteArray out(2, '\0');
    out[0] = char(v & 0xFF);
    out[1] = char(v >> 8 & 0xFF);
    return out;
}
inline QByteArray Le32(quint32 v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
inline QByteArray LeDouble(double x) {
    quint64 bits;
    std::memcpy(&bits, &x, sizeof bits);
    return Le32(quint32(bits)) + Le32(quint32(bits >> 32));
}

inline QByteArray BiffRecord(quint16 type, const QByteArray& body) { return Le16(type) + Le16(quint16(body.size())) + body; }
// Row, column (from 0) and cell format of a cell record.
inline QByteArray BiffCell(int row, int col, int xf) { return Le16(row) + Le16(col) + Le16(xf); }
// A string as LABEL, STRING and FORMAT hold it: 16-bit count, flags, UTF-16.
inline QByteArray BiffString16(const QString& s) {
    QByteArray out = Le16(quint16(s.size())) + '\x01';
    for (QChar c : s) out += Le16(c.unicode());
    return out;
}
// A cell format (XF) of the given number format.
inline QByteArray BiffXf(int numberFormat) {
    return BiffRecord(0x00E0, Le16(0) + Le16(numberFormat) + QByteArray(16, '\0'));
}
inline QByteArray BiffFormat(int id, const QString& code) { return BiffRecord(0x041E, Le16(id) + BiffString16(code)); }

// One entry of the shared-string table: its text, and formatting runs and
// phonetic data (Japanese readings) that a reader passes over.
struct BiffSstString {
    QString text;
    int runs = 0;
    QByteArray phonetic;
};

// The SST record and its CONTINUE records, bodies at most `limit` bytes.
// A string's header and first character stay together; characters that go
// on in a CONTINUE record start it with a flags byte of their own width, 8
// bits when every character of that piece fits in 8 bits.
inline QByteArray BiffSst(const QList<BiffSstString>& strings, qsizetype limit = 8224) {
    QList<QByteArray> bodies{Le32(quint32(strings.size())) + Le32(quint32(strings.size()))};
    const auto room = [&] { return limit - bodies.last().size(); };
    const auto widthFrom = [&](const QString& s, qsizetype from, qsizetype space) {
        for (qsizetype i = from; i < s.size() && i < from + space; ++i)
            if (s[i].unicode() > 0xFF) return 2;
        return 1;
    };
    const auto putChars = [&](const QString& s, qsizetype from, qsizetype count, int width) {
        for (qsizetype i = from; i < from + count; ++i)
            bodies.last() += width == 1 ? QByteArray(1, char(s[i].unicode())) : Le16(s[i].unicode());
    };
    for (const BiffSstString& e : strings) {
        const qsizetype head = 3 + (e.runs ? 2 : 0) + (e.phonetic.isEmpty() ? 0 : 4);
        if (room() < head + 2) bodies << QByteArray();
        int width = widthFrom(e.text, 0, room() - head);
        bodies.last() += Le16(quint16(e.text.size())) +
                         char((width == 2 ? 0x01 : 0) | (e.runs ? 0x08 : 0) | (e.phonetic.isEmpty() ? 0 : 0x04));
        if (e.runs) bodies.last() += Le16(e.runs);
        if (!e.phonetic.isEmpty()) bodies.last() += Le32(quint32(e.phonetic.size()));
        for (qsizetype at = 0; at < e.text.size();) {
            if (room() < width) {
                bodies << QByteArray();
                width = widthFrom(e.text, at, room() - 1);
                bodies.last() += char(width == 2 ? 0x01 : 0x00);
            }
            const qsizetype here = std::min(e.text.size() - at, room() / width);
            putChars(e.text, at, here, width);
            at += here;
        }
        // Runs and phonetic data run on over the records' ends without a flags byte.
        for (const char b : QByteArray(4 * e.runs, '\x01') + e.phonetic) {
            if (room() < 1) bodies << QByteArray();
            bodies.last() += b;
        }
    }
    QByteArray out = BiffRecord(0x00FC, bodies.first());
    for (qsizetype i = 1; i < bodies.size(); ++i) out += BiffRecord(0x003C, bodies[i]);
    return out;
}

struct BiffSheet {
    QString name;
    QByteArray records;  // between the sheet's BOF and EOF
};

struct BiffBook {
    QByteArray globals;  // between the workbook's BOF and its sheet list
    QList<BiffSheet> sheets;
};

inline QByteArray BiffBof(quint16 kind) { return BiffRecord(0x0809, Le16(0x0600) + Le16(kind) + QByteArray(12, '\0')); }

// The workbook stream: globals, sheet list, EOF, then each sheet.
inline QByteArray BiffWorkbookStream(const BiffBook& book) {
    const QByteArray eof = BiffRecord(0x000A, {});
    QByteArray globalsHead = BiffBof(0x0005) + book.globals;
    qsizetype listBytes = 0;
    for (const BiffSheet& s : book.sheets) listBytes += 4 + 8 + 2 * s.name.size();
    qsizetype at = globalsHead.size() + listBytes + eof.size();
    QByteArray list, sheets;
    for (const BiffSheet& s : book.sheets) {
        QByteArray name = QByteArray(1, char(s.name.size())) + '\x01';
        for (QChar c : s.name) name += Le16(c.unicode());
        list += BiffRecord(0x0085, Le32(quint32(at + sheets.size())) + Le16(0) + name);
        sheets += BiffBof(0x0010) + s.records + eof;
    }
    return globalsHead + list + eof + sheets;
}

// A compound file (512-byte sectors) holding the stream as "Workbook": the
// FAT's sectors first, then the directory's one sector, then the stream's.
inline QByteArray CompoundFileOf(QByteArray stream) {
    // A stream under 4,096 bytes would belong in the mini stream; zeros after
    // the last EOF are never read.
    if (stream.size() < 4096) stream += QByteArray(4096 - stream.size(), '\0');
    const quint32 streamSectors = quint32((stream.size() + 511) / 512);
    quint32 fatSectors = 1;
    while (fatSectors * 128 < fatSectors + 1 + streamSectors) ++fatSectors;
    const quint32 dirSector = fatSectors, first = fatSectors + 1;
    QByteArray fat;
    for (quint32 i = 0; i < fatSectors; ++i) fat += Le32(0xFFFFFFFD);
    fat += Le32(0xFFFFFFFE);
    for (quint32 i = 0; i < streamSectors; ++i) fat += Le32(i + 1 < streamSectors ? first + i + 1 : 0xFFFFFFFE);
    fat += QByteArray(fatSectors * 512 - fat.size(), '\xFF');

    QByteArray header = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(16, '\0') + Le16(0x003E) + Le16(3) +
                        Le16(0xFFFE) + Le16(9) + Le16(6) + QByteArray(6, '\0') + Le32(0) + Le32(fatSectors) +
                        Le32(dirSector) + Le32(0) + Le32(4096) + Le32(0xFFFFFFFE) + Le32(0) + Le32(0xFFFFFFFE) + Le32(0);
    for (quint32 i = 0; i < 109; ++i) header += Le32(i < fatSectors ? i : 0xFFFFFFFF);

    const auto entry = [](const QString& name, char type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        for (QChar c : name) e += Le16(c.unicode());
        e += QByteArray(64 - e.size(), '\0');
        e += Le16(quint16(2 * name.size() + 2)) + type + '\x01' + Le32(0xFFFFFFFF) + Le32(0xFFFFFFFF) + Le32(child);
        e += QByteArray(36, '\0') + Le32(start) + Le32(size) + Le32(0);
        return e;
    };
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0) +
                           entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, first, quint32(stream.size()));
    directory += QByteArray(512 - directory.size(), '\0');
    stream += QByteArray(qsizetype(streamSectors) * 512 - stream.size(), '\0');
    return header + fat + directory + stream;
}

inline QByteArray BiffWorkbookFile(const BiffBook& book) { return CompoundFileOf(BiffWorkbookStream(book)); }

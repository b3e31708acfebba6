#pragma once
// The workbook stream of an .xls: the compound file (OLE2) around it read
// with every sector number, chain and length checked against the file.

#include <QByteArray>
#include <QString>

#include <QtGlobal>

// Little-endian fields of the file, read at a position already checked to lie
// inside it.
inline quint16 LeU16(const char* p) { return quint16(quint8(p[0]) | quint8(p[1]) << 8); }
inline quint32 LeU32(const char* p) { return quint32(LeU16(p)) | quint32(LeU16(p + 2)) << 16; }

// Why a file was refused, in Japanese for the user.
struct XlsRefused {
    QString reason;
};

// The stream "Workbook" (BIFF8), or "Book" (BIFF5 and 7) when there is none.
// Throws XlsRefused when the file is no compound file, is damaged or holds
// neither stream.
QByteArray WorkbookStream(const QByteArray& file);

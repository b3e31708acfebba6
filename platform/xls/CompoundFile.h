#pragma once
// The workbook stream of an .xls: the compound file (OLE2) around it read
// with every sector number, chain and length checked against the file.

#include <QByteArray>
#include <QString>

// Why a file was refused, in Japanese for the user.
struct XlsRefused {
    QString reason;
};

// The stream "Workbook" (BIFF8), or "Book" (BIFF5 and 7) when there is none.
// Throws XlsRefused when the file is no compound file, is damaged or holds
// neither stream.
QByteArray WorkbookStream(const QByteArray& file);

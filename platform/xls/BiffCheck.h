#pragma once
// A check of an .xls before FreeXL reads it. FreeXL (1.0.6) trusts the
// lengths inside the file: a string whose stated length runs past its record
// makes it read past its own buffers. The compound file's sectors and
// chains, the workbook stream's records and the strings FreeXL decodes are
// checked here, and a workbook with a password is refused.

#include <QByteArray>
#include <QString>

// An empty text, or why the file is refused.
QString CheckXlsStructure(const QByteArray& file);

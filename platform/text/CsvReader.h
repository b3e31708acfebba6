#pragma once
// Reader of comma-separated text files, laid out as the old text driver read
// them with no layout file of their own: fields split at commas, records at
// CRLF or LF; a field that starts with a double quote runs to its closing
// quote, "" inside standing for one quote, commas and line breaks inside kept
// as they are. The first record holds the column names. Values are handed on
// verbatim: no trimming, no type guessing.
//
// The character set is chosen once for the whole file: a UTF-8 byte-order
// mark, or bytes that are valid UTF-8 throughout and hold at least one
// character of three or four bytes, read as UTF-8; anything else as CP932
// (so a file whose only non-ASCII text is half-width katakana is CP932, and a
// UTF-8 file without a mark whose only non-ASCII characters are U+0080-U+07FF
// is read as CP932 too). A record made only of a line break (a blank line) is no record.
//
// Refused, with the line named: an unterminated quote, a NUL byte, bytes that
// are neither UTF-8 nor CP932, a record over CsvMaxRecordBytes bytes or over
// CsvMaxFields fields. A refusal may come after rows were handed on; the
// caller undoes what it made of them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Bytes of one record, quotes and separators included.
inline constexpr qsizetype CsvMaxRecordBytes = 1024 * 1024;
// Fields of one record.
inline constexpr int CsvMaxFields = 2000;

struct CsvReadResult {
    bool ok = true;
    QString reason;   // Japanese text for the user when !ok, naming the line
    qint64 line = 0;  // 1-based line where reading stopped when !ok
};

// The first line holds the column names (not a data row); n is its field
// count. onHeader(n) is called once (never for an empty file); onRow gets
// exactly n fields per data row: a missing field is a null QString, an empty
// one "" (non-null); extra fields are ignored. onRow returning false stops
// reading (ok stays true).
CsvReadResult ReadCsvFile(const QString& path, const std::function<void(int n)>& onHeader,
                          const std::function<bool(const QStringList& fields)>& onRow);
CsvReadResult ReadCsvBytes(const QByteArray& bytes, const std::function<void(int n)>& onHeader,
                           const std::function<bool(const QStringList& fields)>& onRow);

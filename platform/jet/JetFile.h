#pragma once
// Read-only access to the Jet 3 and Jet 4 database files of the earlier
// products, through libmdb. No business rules: tables, their columns and
// their rows as Values, in the order the file stores them.
//
// Values:
//   Null stays Null, apart from "" and 0. Yes/No -> Bool (never Null).
//   Byte, Integer, Long -> Int; Single, Double -> Double.
//   Numeric (exact) -> Int when its scale is 0, Money up to 4 decimals,
//   else Double. Currency -> Money (the stored count of ten-thousandths).
//   Date/Time -> Date to the nearest second (JetDateFromDays); a day count
//   outside years 1-9999 reads as Null.
//   Text and Memo -> Text (memos whole). Binary, OLE, replication ids and
//   attachments are not read: Null.

#include "platform/db/Value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// A file that cannot be read as a Jet database; reason() is one Japanese
// phrase fit to stand inside a message ("Jet データベースではありません").
class JetError : public std::runtime_error {
public:
    explicit JetError(const QString& reason);
    const QString& reason() const { return reason_; }
private:
    QString reason_;
};

enum class JetKind { Bool, Byte, Integer, Long, Currency, Single, Double, DateTime,
                     Binary, Text, Ole, Memo, ReplicationId, Numeric, Complex, Unknown };

struct JetColumn {
    QString name;
    JetKind kind = JetKind::Unknown;
    int size = 0;   // bytes as the file declares it (text: bytes, not characters)
};

class JetFile {
public:
    // Opens the file read-only; JetError when it is unreadable, not a Jet
    // database, of a version other than Jet 3 or Jet 4, or damaged.
    explicit JetFile(const QString& path);
    // The same over bytes in memory (the fuzz target); the bytes are copied.
    static std::unique_ptr<JetFile> fromBytes(const QByteArray& bytes);
    ~JetFile();
    JetFile(const JetFile&) = delete;
    JetFile& operator=(const JetFile&) = delete;

    int jetVersion() const { return version_; }   // 3 or 4
    int codePage() const { return codePage_; }     // of a Jet 3 file's texts; 0 for Jet 4

    // User tables in catalogue order: no system table, no saved query.
    QStringList tables() const;
    bool hasTable(const QString& table) const;
    // JetError when there is no such table or its definition cannot be read.
    std::vector<JetColumn> columns(const QString& table) const;
    // Every row of a table in stored order, each value in column order.
    void readRows(const QString& table, const std::function<void(std::vector<Value>&&)>& row) const;
    std::vector<std::vector<Value>> rows(const QString& table) const;

private:
    JetFile() = default;
    void openHandle(const QByteArray* bytes, const QString& path);
    struct Impl;
    std::unique_ptr<Impl> d_;
    QByteArray buffer_;   // what fromBytes reads from; kept while open
    int version_ = 0;
    int codePage_ = 0;
};

// The character set a Jet 3 file's texts are decoded from, by the code page
// its header names: 932 is CP932 (Microsoft's Shift_JIS, which holds ㈱ ① Ⅱ
// 髙 and maps 0x8160 to ～), any other n is CPn, none is CP1252.
QByteArray JetCharsetOf(int codePage);
// Decodes bytes as the reader decodes a Jet 3 text of that code page; bytes
// that do not convert become U+FFFD.
QString DecodeJetText(const QByteArray& bytes, int codePage);
// A stored Jet date: the whole part counts days from 1899-12-30, the absolute
// value of the fraction is the time of day (-1.25 is 1899-12-29 06:00:00);
// rounded to the nearest second. Invalid outside years 1-9999.
Date JetDateFromDays(double days);

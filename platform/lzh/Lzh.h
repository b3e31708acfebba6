#pragma once
// LHA archives of our own: a writer of one member (header level 2, method
// -lh5-: LZSS over an 8 KiB window with static Huffman blocks; a member that
// does not shrink is stored as -lh0-) and a reader of header levels 0 to 2
// and the methods -lh0-, -lh5-, -lh6- and -lh7- (-lhd- directory entries are
// listed, never extracted). Sizes and CRCs (CRC-16, reflected 0xA001,
// initial 0) are checked; anything else is refused with a reason. Data
// streams through: no member is held whole in memory.
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

struct LzhEntry {
    QString name;       // the member's file name, without any folder
    QString folder;     // its folder as stored (never used to extract)
    QString method;     // "-lh5-" ...
    qint64 packedSize = 0;
    qint64 originalSize = 0;
    quint16 crc = 0;
    int level = 0;
    QDateTime time;
    qint64 dataOffset = 0;  // where the packed data starts in the archive
    bool directory() const { return method == u"-lhd-"; }
};

// CRC-16 of LHA over `data`, continuing from `crc`.
quint16 LzhCrc16(const char* data, qint64 size, quint16 crc = 0);

// Writes `archive` holding the file `source` as the member `memberName`;
// `progress` hears the percentage read. An empty text, or why not; a failed
// archive is removed.
QString WriteLzh(const QString& archive, const QString& memberName, const QString& source,
                 const std::function<void(int)>& progress = {});

// The members of `archive`; `error` says why the listing stopped.
std::vector<LzhEntry> ListLzh(const QString& archive, QString* error);

// Extracts the member whose file name is `memberName` (without regard to
// case) into the file `target`, which holds the whole checked member or is
// left as it was. An empty text, or why not (the target is the caller's to
// name).
QString ExtractLzh(const QString& archive, const QString& memberName, const QString& target);

// One line for the archiver's boxes: name, sizes, ratio, method, CRC.
QString LzhReport(const LzhEntry& e);

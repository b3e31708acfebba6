#include "platform/xls/BiffCheck.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr qsizetype MaxRecordBody = 8224;
// Cells FreeXL may make room for, all sheets together (16 bytes each): half
// of a full BIFF8 sheet, far beyond any list of customers or products.
constexpr qint64 MaxCells = qint64(65536) * 128;

struct Bad {
    QString why;
};
[[noreturn]] void bad(const char* why) { throw Bad{QString::fromUtf8(why)}; }

quint16 u16(const char* p) { return quint16(quint8(p[0]) | quint8(p[1]) << 8); }
quint32 u32(const char* p) { return quint32(u16(p)) | quint32(u16(p + 2)) << 16; }

// The streams of a compound file (the OLE2 container of an .xls), read
// with every sector number and chain checked.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& file) : f_(file) {
        if (f_.size() < 512) bad("ファイルが短すぎます。");
        const quint16 shift = u16(f_.constData() + 0x1E);
        if (shift != 9 && shift != 12) bad("セクタの大きさが正しくありません。");
        if (u16(f_.constData() + 0x20) != 6) bad("ミニセクタの大きさが正しくありません。");
        sector_ = qsizetype(1) << shift;
        cutoff_ = u32(f_.constData() + 0x38);
        // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
        const quint32 fatSectors = u32(f_.constData() + 0x2C);
        std::vector<quint32> fatList;
        for (quint32 i = 0; i < fatSectors && i < 109; ++i) fatList.push_back(u32(f_.constData() + 0x4C + 4 * i));
        quint32 difat = u32(f_.constData() + 0x44);
        const qsizetype perSector = sector_ / 4;
        for (qsizetype guard = 0; fatList.size() < fatSectors && difat < EndOfChain; ++guard) {
            if (guard > sectorCount()) bad("DIFAT が循環しています。");
            const char* s = sectorData(difat);
            for (qsizetype i = 0; i + 1 < perSector && fatList.size() < fatSectors; ++i) fatList.push_back(u32(s + 4 * i));
            difat = u32(s + 4 * (perSector - 1));
        }
        if (fatList.size() < fatSectors) bad("FAT が欠けています。");
        for (quint32 s : fatList) {
            const char* d = sectorData(s);
            for (qsizetype i = 0; i < perSector; ++i) fat_.push_back(u32(d + 4 * i));
        }
        directory_ = chain(fat_, u32(f_.constData() + 0x30), sector_, [this](quint32 s) { return sectorData(s); });
        if (directory_.size() < 128 || quint8(directory_[66]) != 5) bad("ルートエントリがありません。");
        // FreeXL converts every entry's name by its stated length, past the entry if it says so.
        for (qsizetype at = 0; at + 128 <= directory_.size(); at += 128)
            if (u16(directory_.constData() + at + 64) > 64) bad("ディレクトリの名前が長すぎます。");
    }

    // Every stream named Workbook or Book (the names FreeXL looks for).
    std::vector<QByteArray> workbookStreams() {
        std::vector<QByteArray> out;
        for (qsizetype at = 0; at + 128 <= directory_.size(); at += 128) {
            const char* e = directory_.constData() + at;
            const quint16 nameBytes = u16(e + 64);
            if (quint8(e[66]) != 2 || nameBytes < 2 || nameBytes > 64) continue;
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(e), nameBytes / 2 - 1);
            if (name.compare(u"Workbook", Qt::CaseInsensitive) != 0 && name.compare(u"Book", Qt::CaseInsensitive) != 0)
                continue;
            out.push_back(stream(u32(e + 116), u32(e + 120)));
        }
        if (out.empty()) bad("ブックのストリームがありません。");
        return out;
    }

private:
    qsizetype sectorCount() const { return f_.size() / sector_; }

    const char* sectorData(quint32 s) const {
        const qsizetype at = (qsizetype(s) + 1) * sector_;
        if (s >= EndOfChain - 5 || at + sector_ > f_.size()) bad("セクタ番号が正しくありません。");
        return f_.constData() + at;
    }

    template <typename Data>
    QByteArray chain(const std::vector<quint32>& table, quint32 start, qsizetype unit, Data data,
                     qsizetype wanted = -1) const {
        QByteArray out;
        quint32 s = start;
        for (qsizetype steps = 0; s != EndOfChain && (wanted < 0 || out.size() < wanted); ++steps) {
            if (s >= table.size() || steps >= qsizetype(table.size())) bad("セクタの連鎖が正しくありません。");
            out.append(data(s), unit);
            s = table[s];
        }
        if (wanted >= 0 && out.size() < wanted) bad("ストリームが途中で切れています。");
        return out;
    }

    QByteArray stream(quint32 start, quint32 size) {
        if (size >= cutoff_) return chain(fat_, start, sector_, [this](quint32 s) { return sectorData(s); }, size).left(size);
        // A small stream lives in 64-byte pieces of the root's stream.
        if (miniStream_.isNull()) {
            miniStream_ = chain(fat_, u32(directory_.constData() + 116), sector_, [this](quint32 s) { return sectorData(s); });
            const QByteArray table = chain(fat_, u32(f_.constData() + 0x3C), sector_, [this](quint32 s) { return sectorData(s); });
            for (qsizetype i = 0; i + 4 <= table.size(); i += 4) miniFat_.push_back(u32(table.constData() + i));
        }
        return chain(miniFat_, start, 64, [this](quint32 s) {
                   if ((qsizetype(s) + 1) * 64 > miniStream_.size()) bad("ミニセクタ番号が正しくありません。");
                   return miniStream_.constData() + qsizetype(s) * 64;
               }, size).left(size);
    }

    const QByteArray& f_;
    qsizetype sector_ = 512;
    quint32 cutoff_ = 4096;
    std::vector<quint32> fat_;
    std::vector<quint32> miniFat_;
    QByteArray directory_;
    QByteArray miniStream_;
};

// The strings of a BIFF8 shared-string table, which run on through the
// CONTINUE records that follow it; at each record's start a string that
// goes on starts with a fresh flags byte.
class SstWalk {
public:
    explicit SstWalk(std::vector<QByteArray> parts) : parts_(std::move(parts)) {}

    void walk() {
        quint32 count = u32(take(8).constData() + 4);
        for (quint32 i = 0; i < count; ++i) {
            const quint16 chars = u16(take(2).constData());
            quint8 flags = quint8(take(1)[0]);
            const quint16 runs = flags & 0x08 ? u16(take(2).constData()) : 0;
            const quint32 ext = flags & 0x04 ? u32(take(4).constData()) : 0;
            for (qsizetype left = chars; left > 0;) {
                if (at_ == part().size()) {
                    next();
                    flags = quint8(take(1)[0]);
                }
                const qsizetype width = flags & 0x01 ? 2 : 1;
                const qsizetype here = std::min<qsizetype>(left, (part().size() - at_) / width);
                if (here == 0) bad("共有文字列が正しくありません。");
                at_ += here * width;
                left -= here;
            }
            skip(qsizetype(runs) * 4 + ext);
        }
    }

private:
    const QByteArray& part() const { return parts_[index_]; }
    void next() {
        if (++index_ >= parts_.size()) bad("共有文字列が途中で切れています。");
        at_ = 0;
    }
    QByteArray take(qsizetype n) {
        if (at_ == part().size()) next();
        if (at_ + n > part().size()) bad("共有文字列が正しくありません。");
        const QByteArray out = part().mid(at_, n);
        at_ += n;
        return out;
    }
    void skip(qsizetype n) {
        while (n > 0) {
            if (at_ == part().size()) next();
            const qsizetype here = std::min(n, part().size() - at_);
            at_ += here;
            n -= here;
        }
    }

    std::vector<QByteArray> parts_;
    std::size_t index_ = 0;
    qsizetype at_ = 0;
};

// The records of a workbook stream: each within the stream and within the
// longest record, and every string FreeXL decodes within its record.
void checkRecords(const QByteArray& s) {
    // The version is the workbook's, from its first BOF: the sheets' own BOFs
    // may say otherwise (as FreeXL reads them too).
    int version = 0;
    qsizetype pos = 0;
    std::vector<qsizetype> sheetStarts;  // where the sheet list says each sheet's BOF is
    std::vector<qsizetype> bofs;
    bool sheetHasSize = false;  // a DIMENSIONS record seen since the last BOF
    qint64 cells = 0;           // cells the sheets' sizes add up to
    qsizetype formats = 0;      // XF records: a cell's format is an index into them
    while (pos + 4 <= s.size()) {
        const quint16 type = u16(s.constData() + pos);
        const qsizetype len = u16(s.constData() + pos + 2);
        if (len > MaxRecordBody || pos + 4 + len > s.size()) bad("レコードがストリームをはみ出しています。");
        const char* b = s.constData() + pos + 4;
        const bool biff8 = version == 0x0600;
        // Bytes a string of `chars` characters takes after a BIFF8 flags byte at `flagsAt`.
        const auto fits8 = [&](qsizetype flagsAt, qsizetype chars) {
            if (flagsAt >= len) return chars == 0;
            return flagsAt + 1 + chars * (quint8(b[flagsAt]) & 0x01 ? 2 : 1) <= len;
        };
        // FreeXL looks a cell's format up without checking its index.
        const auto formatOk = [&](qsizetype at) { return at + 2 <= len && u16(b + at) < formats; };
        bool ok = true;
        switch (type) {
        case 0x00E0:  // XF
            ++formats;
            break;
        case 0x0006:  // FORMULA
        case 0x00FD:  // LABELSST
        case 0x0201:  // BLANK
        case 0x0203:  // NUMBER
        case 0x0205:  // BOOLERR
        case 0x027E:  // RK
            ok = formatOk(4);
            break;
        case 0x00BD:  // MULRK: (format, value) pairs of 6 bytes
            for (qsizetype at = 4; ok && at + 6 <= len - 2; at += 6) ok = formatOk(at);
            break;
        case 0x00BE:  // MULBLANK: formats of 2 bytes
            for (qsizetype at = 4; ok && at + 2 <= len - 2; at += 2) ok = formatOk(at);
            break;
        case 0x0809:  // BOF
            if (version == 0) version = len >= 2 ? u16(b) : -1;
            bofs.push_back(pos);
            sheetHasSize = false;
            break;
        case 0x0200: {  // DIMENSIONS: FreeXL makes room for the sheet's cells from it
            if (sheetHasSize || len < (biff8 ? 14 : 10)) bad("シートの大きさが正しくありません。");
            sheetHasSize = true;
            const qint64 firstRow = biff8 ? u32(b) : u16(b);
            const qint64 endRow = biff8 ? u32(b + 4) : u16(b + 2);
            const int at = biff8 ? 8 : 4;
            const qint64 firstCol = u16(b + at), endCol = u16(b + at + 2);
            if (firstRow > endRow || endRow > 65536 || firstCol > endCol || endCol > 256)
                bad("シートの大きさが正しくありません。");
            cells += endRow * endCol;
            if (cells > MaxCells) bad("シートが大きすぎます。");
            break;
        }
        case 0x002F:  // FILEPASS: the records after it are encrypted
            bad("ブックが暗号化されています。");
        case 0x0085:  // BOUNDSHEET: where the sheet starts, its name
            if (len >= 4) sheetStarts.push_back(qsizetype(u32(b)));
            ok = len >= 7 && (biff8 ? fits8(7, quint8(b[6])) : 7 + quint8(b[6]) <= len);
            break;
        case 0x0204:  // LABEL
            ok = formatOk(4) && len >= 8 && (biff8 ? fits8(8, u16(b + 6)) : 8 + u16(b + 6) <= len);
            break;
        case 0x00D6:  // RSTRING
            ok = formatOk(4) && len >= 8 && 8 + u16(b + 6) <= len;
            break;
        case 0x0207:  // STRING: a formula's text
            ok = len >= 2 && (biff8 ? fits8(2, u16(b)) : 2 + u16(b) <= len);
            break;
        case 0x041E:  // FORMAT
            ok = biff8 ? len >= 4 && fits8(4, u16(b + 2)) : len >= 3 && 3 + quint8(b[2]) <= len;
            break;
        case 0x00FC: {  // SST, with its CONTINUE records
            std::vector<QByteArray> parts{QByteArray(b, len)};
            for (qsizetype next = pos + 4 + len; next + 4 <= s.size() && u16(s.constData() + next) == 0x003C;) {
                const qsizetype l = u16(s.constData() + next + 2);
                if (next + 4 + l > s.size()) bad("レコードがストリームをはみ出しています。");
                parts.emplace_back(s.constData() + next + 4, l);
                next += 4 + l;
            }
            if (len < 8) bad("共有文字列が正しくありません。");
            SstWalk(std::move(parts)).walk();
            break;
        }
        default: break;
        }
        if (!ok) bad("セルまたは文字列がレコードと合いません。");
        pos += 4 + len;
    }
    // FreeXL gives up, and leaks, on a sheet that does not start where the list says.
    for (qsizetype start : sheetStarts)
        if (std::find(bofs.begin(), bofs.end(), start) == bofs.end()) bad("シートの位置が正しくありません。");
}

}  // namespace

QString CheckXlsStructure(const QByteArray& file) {
    try {
        CompoundFile cf(file);
        for (const QByteArray& s : cf.workbookStreams()) checkRecords(s);
        return {};
    } catch (const Bad& b) {
        return b.why;
    }
}

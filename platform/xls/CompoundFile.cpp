/*
 * Reads a whole .xls file held in memory as a compound file. The constructor checks the header,
 * gathers the FAT from the header's 109 slots and the DIFAT chain, and reads the directory along
 * its FAT chain. workbookStream then finds the workbook entry and follows its chain, either in the
 * FAT or, for streams below the cutoff, in the mini FAT over the root's mini stream. Any damage
 * throws XlsRefused through bad. CompoundFile keeps a reference to the caller's bytes, so those
 * bytes must outlive it, as they do in WorkbookStream.
 */
#include "platform/xls/CompoundFile.h"

#include <vector>

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
[[noreturn]] void bad(const char* why) {
    throw XlsRefused{QStringLiteral("Excel のブックとして読めません（%1）").arg(QString::fromUtf8(why))};
}


// The streams of a compound file (the OLE2 container of an .xls), read
// with every sector number and chain checked.
class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& file) : f_(file) {
        // The header fills the first 512 bytes, so every fixed-offset header read below lies
        // inside the file.
        if (f_.size() < 512) bad("ファイルが短すぎます。");
        const quint16 shift = LeU16(f_.constData() + 0x1E);
        // A shift of 9 gives 512-byte sectors and a shift of 12 gives 4096-byte sectors; no other
        // size is accepted.
        if (shift != 9 && shift != 12) bad("セクタの大きさが正しくありません。");
        if (LeU16(f_.constData() + 0x20) != 6) bad("ミニセクタの大きさが正しくありません。");
        sector_ = qsizetype(1) << shift;
        cutoff_ = LeU32(f_.constData() + 0x38);
        // The FAT's sectors: 109 in the header, the rest in the DIFAT chain.
        const quint32 fatSectors = LeU32(f_.constData() + 0x2C);
        std::vector<quint32> fatList;
        for (quint32 i = 0; i < fatSectors && i < 109; ++i) fatList.push_back(LeU32(f_.constData() + 0x4C + 4 * i));
        quint32 difat = LeU32(f_.constData() + 0x44);
        const qsizetype perSector = sector_ / 4;
        // Each DIFAT sector holds perSector - 1 FAT sector numbers, and its last dword names the
        // next DIFAT sector. guard refuses a chain longer than the file has sectors, so a loop in
        // the chain ends.
        for (qsizetype guard = 0; fatList.size() < fatSectors && difat < EndOfChain; ++guard) {
            if (guard > sectorCount()) bad("DIFAT が循環しています。");
            const char* s = sectorData(difat);
            for (qsizetype i = 0; i + 1 < perSector && fatList.size() < fatSectors; ++i) fatList.push_back(LeU32(s + 4 * i));
            difat = LeU32(s + 4 * (perSector - 1));
        }
        if (fatList.size() < fatSectors) bad("FAT が欠けています。");
        for (quint32 s : fatList) {
            const char* d = sectorData(s);
            for (qsizetype i = 0; i < perSector; ++i) fat_.push_back(LeU32(d + 4 * i));
        }
        directory_ = fatChain(LeU32(f_.constData() + 0x30));
        if (directory_.size() < 128 || quint8(directory_[66]) != 5) bad("ルートエントリがありません。");
    }

    QByteArray workbookStream() {
        // Every entry is searched for "Workbook" before any is searched for "Book", so a file
        // holding both gives Workbook.
        for (const char16_t* wanted : {u"Workbook", u"Book"}) {
            for (qsizetype at = 0; at + 128 <= directory_.size(); at += 128) {
                const char* e = directory_.constData() + at;
                const quint16 nameBytes = LeU16(e + 64);
                // An entry's name: UTF-16 with its closing 0, in the entry's first 64 bytes.
                if (quint8(e[66]) != 2 || nameBytes < 2 || nameBytes > 64) continue;
                const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(e), nameBytes / 2 - 1);
                if (name.compare(QStringView(wanted), Qt::CaseInsensitive) == 0) return stream(LeU32(e + 116), LeU32(e + 120));
            }
        }
        bad("ブックのストリームがありません。");
    }

private:
    qsizetype sectorCount() const { return f_.size() / sector_; }

    const char* sectorData(quint32 s) const {
        // Sector s starts after the header sector: with 512-byte sectors, sector 0 is at byte 512
        // and sector 3 is at 2048. Values from EndOfChain - 5 up are refused as sector numbers.
        const qsizetype at = (qsizetype(s) + 1) * sector_;
        if (s >= EndOfChain - 5 || at + sector_ > f_.size()) bad("セクタ番号が正しくありません。");
        return f_.constData() + at;
    }

    // A chain of `unit`-byte pieces; no chain is longer than the pieces
    // there are (`units`), so a chain that loops ends within the file's size.
    template <typename Data>
    QByteArray chain(const std::vector<quint32>& table, quint32 start, qsizetype unit, qsizetype units, Data data,
                     qsizetype wanted = -1) const {
        QByteArray out;
        quint32 s = start;
        // A non-negative wanted stops the chain once enough bytes are read, even if the chain goes
        // on.
        for (qsizetype steps = 0; s != EndOfChain && (wanted < 0 || out.size() < wanted); ++steps) {
            if (s >= table.size() || steps >= units) bad("セクタの連鎖が正しくありません。");
            out.append(data(s), unit);
            s = table[s];
        }
        if (wanted >= 0 && out.size() < wanted) bad("ストリームが途中で切れています。");
        return out;
    }

    QByteArray fatChain(quint32 start, qsizetype wanted = -1) const {
        return chain(fat_, start, sector_, sectorCount(), [this](quint32 s) { return sectorData(s); }, wanted);
    }

    QByteArray stream(quint32 start, quint32 size) {
        // Example: a 1000-byte stream in 512-byte sectors reads two sectors, 1024 bytes, which are
        // cut to 1000.
        if (size >= cutoff_) return fatChain(start, size).left(size);
        // A small stream lives in 64-byte pieces of the root's stream.
        if (miniStream_.isNull()) {
            // The mini stream and the mini FAT are read only once, on the first small stream. The
            // mini stream's start is the root entry's, at offset 0 of the directory.
            miniStream_ = fatChain(LeU32(directory_.constData() + 116));
            const QByteArray table = fatChain(LeU32(f_.constData() + 0x3C));
            for (qsizetype i = 0; i + 4 <= table.size(); i += 4) miniFat_.push_back(LeU32(table.constData() + i));
        }
        return chain(miniFat_, start, 64, miniStream_.size() / 64, [this](quint32 s) {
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

}  // namespace

QByteArray WorkbookStream(const QByteArray& file) {
    CompoundFile cf(file);
    return cf.workbookStream();
}

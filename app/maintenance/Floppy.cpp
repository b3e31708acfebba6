/*
 * Builds and reads the backup set on removable media. PackDataFile takes a snapshot of the data
 * file in use and packs it into the LZH archive. FddDiskCount and CutFddPieces split that archive
 * into fixed-size pieces beside it, and FddControlText writes the count that ReadFddControl later
 * checks. FddRemovableFolders, FddDiskReady and FddWritable decide which folders can serve as
 * disks, and ClearFddSet removes stale set files while sparing the ones just written.
 * UnpackIntoDataFile works the other way: it extracts the member from a joined archive and passes
 * it to the checked replace, with errors returned as text and an empty text meaning success.
 */
#include "app/maintenance/Floppy.h"

#include "app/base/Compaction.h"
#include "app/base/DataEnv.h"
#include "platform/db/Database.h"
#include "platform/lzh/Lzh.h"
#include "platform/os/NewFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

// Rounds up by integer division. 1,440,001 bytes gives (1,440,001 + 1,439,999) / 1,440,000 = 2
// disks, and 0 bytes gives 0, which the max lifts to 1.
int FddDiskCount(qint64 archiveBytes) { return int(std::max<qint64>(1, (archiveBytes + kFddPieceBytes - 1) / kFddPieceBytes)); }

// Pads to three digits with zeros, so 7 gives "vkt_d007". A number of four or more digits is
// written in full, not cut.
QString FddPieceName(int k) { return u"vkt_d%1"_s.arg(k, 3, 10, QChar(u'0')); }

QByteArray FddControlText(int disks) {
    QByteArray text = "VktFddNum = " + QByteArray::number(disks);
    // With truncate set, leftJustified pads with blanks and also cuts a longer text, so the result
    // is always exactly 100 bytes.
    return text.leftJustified(100, ' ', true);
}

std::optional<int> ReadFddControl(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // Reads only the 100 bytes FddControlText writes. Any file that does not start with the prefix
    // is treated as no control file.
    const QByteArray text = f.read(100);
    if (!text.startsWith("VktFddNum = ")) return std::nullopt;
    bool ok = false;
    // Skips the 12-byte prefix. trimmed drops the padding blanks, so "VktFddNum = 3" followed by
    // blanks reads 3.
    const int n = text.mid(12).trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 999) return std::nullopt;
    return n;
}

QStringList FddRemovableFolders() {
    QStringList out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        // A volume counts only when it is valid, ready, and its root lies under one of these three
        // mount prefixes.
        if (v.isValid() && v.isReady() &&
            (root.startsWith(u"/media/"_s) || root.startsWith(u"/run/media/"_s) || root.startsWith(u"/mnt/"_s)))
            out << root;
    }
    // Sorted, so the list keeps one order whatever order mountedVolumes reports.
    out.sort();
    return out;
}

bool FddDiskReady(const QString& folder) {
    // An empty or missing folder is never a disk, whatever volume its path would fall on.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
    const QStorageInfo v(folder);
    return v.isValid() && v.isReady();
}

bool FddWritable(const QString& folder) {
    const QString probe = QDir(folder).filePath(u".vkt2probe"_s);
    QFile f(probe);
    // Both the open and the one-byte write must succeed. The answer also depends on removing the
    // probe, so a disk that cannot delete files counts as not writable.
    if (!f.open(QIODevice::WriteOnly) || f.write("x", 1) != 1) return false;
    f.close();
    return QFile::remove(probe);
}

void ClearFddSet(const QString& folder, const QList<FddWritten>& ours) {
    // Built once for all calls. It matches exactly three digits, in any case, as a whole file
    // name.
    static const QRegularExpression piece(u"^vkt_d\\d{3}$"_s, QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files)) {
        const QString name = fi.fileName();
        const bool ofSet = name.compare(QString::fromUtf16(kFddControl), Qt::CaseInsensitive) == 0 ||
                           name.compare(QString::fromUtf16(kFddArchive), Qt::CaseInsensitive) == 0 || piece.match(name).hasMatch();
        // vkt_d000 fits the pattern but is not a piece name, since pieces count from 1, so it is
        // left in place.
        if (!ofSet || name == u"vkt_d000"_s) continue;
        bool written = false;
        for (const FddWritten& w : ours)
            written = written || (QFileInfo(w.path) == fi && w.size == fi.size() && w.modified == fi.lastModified());
        if (!written) QFile::remove(fi.absoluteFilePath());
    }
}

QString PackDataFile(const QString& archive, QString* report) {
    const QString snapshot = DataEnv.DataFolder + u"vkt2data.snapshot"_s;
    // A leftover snapshot from an earlier run is removed before the new one is written.
    QFile::remove(snapshot);
    try {
        backupDatabase(DataEnv.DataFilePath, snapshot);
    } catch (const DbError& e) {
        // On a snapshot failure the old archive has not been touched yet, because it is removed
        // only after this point.
        return e.message();
    }
    QFile::remove(archive);
    const QString why = WriteLzh(archive, QString::fromUtf16(kFddMember), snapshot);
    // The snapshot is removed whether or not packing succeeded.
    QFile::remove(snapshot);
    if (!why.isEmpty()) return why;
    if (report) {
        // Listing errors are not collected here. An unreadable or empty listing only leaves the
        // report empty, because the archive is already written.
        const auto entries = ListLzh(archive, nullptr);
        *report = entries.empty() ? QString() : LzhReport(entries.front());
    }
    return {};
}

QString CutFddPieces(const QString& archive, int disks) {
    QFile in(archive);
    if (!in.open(QIODevice::ReadOnly)) return u"「%1」を読めません: %2"_s.arg(QDir::toNativeSeparators(archive), in.errorString());
    const QString folder = QFileInfo(archive).absolutePath();
    // Reads in sequence, so piece k holds the bytes from (k−1)×1,440,000. For example, 3,000,000
    // bytes on 3 disks gives 1,440,000, 1,440,000 and 120,000. Once the input is exhausted,
    // further reads return nothing.
    for (int k = 1; k <= disks; ++k) {
        const QString piece = QDir(folder).filePath(FddPieceName(k));
        NewFile out(piece);
        const QByteArray data = in.read(kFddPieceBytes);
        QString why = out.open();
        // Each step runs only if the previous step left no error text. The first error ends the
        // loop, and pieces already made stay in the folder.
        if (why.isEmpty() && out.write(data) != data.size()) why = out.errorString();
        if (why.isEmpty()) why = out.commit();
        if (!why.isEmpty()) return u"「%1」を作成できません: %2"_s.arg(QDir::toNativeSeparators(piece), why);
    }
    return {};
}

QString UnpackIntoDataFile(const QString& archive, QString* report) {
    const QString extracted = DataEnv.DataFolder + u"vkt2data.extracted"_s;
    // The user knows the archive and its member; the file they are taken
    // out to is this routine's own.
    const QString member = u"書庫「%1」の「%2」"_s.arg(QDir::toNativeSeparators(archive), QString::fromUtf16(kFddMember));
    // Clears a leftover extraction so the replace cannot pick up an older file.
    QFile::remove(extracted);
    QString why;
    const auto entries = ListLzh(archive, &why);
    // A listing failure stops the routine before anything is extracted.
    if (!why.isEmpty()) return u"%1を読めません: %2"_s.arg(member, why);
    why = ExtractLzh(archive, QString::fromUtf16(kFddMember), extracted);
    if (!why.isEmpty()) {
        why = u"%1を取り出せません: %2"_s.arg(member, why);
    } else {
        for (const LzhEntry& e : entries)
            if (report && e.name.compare(QString::fromUtf16(kFddMember), Qt::CaseInsensitive) == 0) *report = LzhReport(e);
        // The replace gets the user-facing description of the archive member for its messages, not
        // the temporary file name.
        why = ReplaceDataFile(extracted, member);
    }
    // Runs after both a successful and a failed extraction or replace.
    QFile::remove(extracted);
    return why;
}

#pragma once
// The backup set on removable media: the data file in use packed into the
// LHA archive "vkt2data.lzh" (member "vkt2data.mdb"), cut into pieces of
// 1,440,000 bytes ("vkt_d001"...) when it does not fit one disk, and the
// control file "vkt2ctl" on the first disk. A "disk" is a folder: a
// mounted removable volume, or a folder the user picked.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

inline constexpr qint64 kFddPieceBytes = 1440000;
inline constexpr char16_t kFddArchive[] = u"vkt2data.lzh";
inline constexpr char16_t kFddMember[] = u"vkt2data.mdb";
inline constexpr char16_t kFddControl[] = u"vkt2ctl";

// The disks an archive of that size needs: its size over 1,440,000,
// rounded up (one for an empty archive).
int FddDiskCount(qint64 archiveBytes);
// "vkt_d" and the piece number in three digits.
QString FddPieceName(int k);
// The control file: "VktFddNum = ", the count, blanks up to 100 bytes.
QByteArray FddControlText(int disks);
// The count of a control file, or nothing when it is none (a count outside
// 1 to 999 included): a wrong disk.
std::optional<int> ReadFddControl(const QString& path);

// The folders that stand for drives: the mount points of mounted removable
// volumes (under /media, /run/media or /mnt), in order.
QStringList FddRemovableFolders();
// A disk is set: the folder exists on a mounted, ready volume.
bool FddDiskReady(const QString& folder);
// The disk can be written: a probe file can be made and removed there.
bool FddWritable(const QString& folder);

// A file this backup wrote to a disk, known by name, size and time.
struct FddWritten {
    QString path;
    qint64 size = 0;
    QDateTime modified;
};
// Removes from `folder` the files of a set (vkt2ctl, vkt2data.lzh,
// vkt_d001 to vkt_d999), except those this backup wrote there.
void ClearFddSet(const QString& folder, const QList<FddWritten>& ours);

// Packs a consistent snapshot of the data file in use into `archive`;
// `report` receives the archiver's line. An empty text, or why not.
QString PackDataFile(const QString& archive, QString* report);
// Cuts the archive into its pieces beside it; an empty text or why not.
QString CutFddPieces(const QString& archive, int disks);
// Extracts vkt2data.mdb from the joined archive (its CRC checked) and puts
// it in place of the data file through the checked replace, the settings
// read again; the data file and DataDB stay as they were on a failure.
// `report` receives the archiver's line. An empty text, or why not.
QString UnpackIntoDataFile(const QString& archive, QString* report);

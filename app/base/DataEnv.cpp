/*
 * Opens, checks and swaps the data file behind DataEnv. OpenDatabases opens both files on the one
 * workspace and takes both handles from it again. CheckDataFile judges a candidate file on a
 * workspace of its own, so the shared handles are never touched. OpenDataFileAs puts DataDB on a
 * checked, upgraded file and goes back to the file held before if that fails. ReplaceDataFile
 * upgrades a copy of the source, then, under a lock, backs up the data file and renames the copy
 * over it, and always reopens and reloads the settings.
 */
#include "app/base/DataEnv.h"

OpenResult OpenDatabases(const QString& dataFile, const QString& workFile) {
    const OpenResult r = DataEnv.Ws.open(dataFile, workFile);
    // The handles are taken from Ws again after every open, whatever the result, because both come
    // from that one connection.
    DataEnv.DataDB = DataEnv.Ws.data();
    DataEnv.WorkDB = DataEnv.Ws.work();
    return r;
}

OpenResult ReopenDatabases() { return OpenDatabases(DataEnv.DataFilePath, DataEnv.WorkFilePath); }

void CloseDatabases() {
    DataEnv.Ws.close();
    DataEnv.DataDB = Database();
    DataEnv.WorkDB = Database();
}

#include "app/base/DbFailure.h"
#include "app/base/SchemaUpgrade.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Whether the file starts as a Jet or ACE database (an earlier product's
// .mdb), which only the conversion tab reads.
bool isJetFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(19);
    // Exactly 19 bytes must be read: the 4-byte prefix plus one of the two 15-character signatures
    // (4 + 15 = 19); a shorter file is not taken as Jet.
    return head.size() == 19 && head.startsWith(QByteArray("\0\x01\0\0", 4)) &&
           (head.mid(4) == "Standard Jet DB" || head.mid(4) == "Standard ACE DB");
}

}  // namespace

QString CheckDataFile(const QString& path, const QString& shownAs) {
    const QString label = shownAs.isEmpty() ? FileLabel(path) : shownAs;
    // The checks run from cheapest to dearest, and the first failure decides the message:
    // existence, the old Access format, the 自社情報 table, opening, the quick check, then the
    // version.
    if (!QFileInfo(path).isFile()) return QStringLiteral("%1がありません。").arg(label);
    if (isJetFile(path))
        return QStringLiteral("%1は旧製品（Access 形式）のデータファイルです。「データコンバータ」のタブで変換してください。")
            .arg(label);
    if (const QString why = checkDatabaseFile(path, QStringLiteral("自社情報")); !why.isEmpty())
        return QStringLiteral("%1はこのプログラムのデータファイルではありません: %2").arg(label, why);
    try {
        // A local workspace holds the file only inside this block, so DataEnv's databases stay as
        // they were.
        Workspace ws;
        if (const OpenResult r = ws.open(path, QString(), true); !r.dataError.isEmpty())
            return QStringLiteral("%1を開けません: %2").arg(label, r.dataError);
        const QString check = ws.data().scalar(QStringLiteral("pragma quick_check")).toString();
        if (check != u"ok") return QStringLiteral("%1は壊れています: %2").arg(label, check);
        const QString version = ws.data().scalar(QStringLiteral("select Version from 自社情報")).toString();
        // Only a newer Version is refused; an older file passes and is brought up to date later by
        // the schema upgrade.
        if (VersionNumber(version) > VersionNumber(AppVersion))
            return QStringLiteral("%1はこのプログラムより新しい版（%2）で作られています。").arg(label, version);
    } catch (const DbError& e) {
        return QStringLiteral("%1を読めません: %2").arg(label, e.message());
    }
    return {};
}

namespace {

// DataDB on `path`, WorkDB as it was; an empty text or why not, naming the
// file as `label`.
QString openData(const QString& path, const QString& label) {
    const OpenResult r = OpenDatabases(path, DataEnv.WorkFilePath);
    return r.dataError.isEmpty() ? QString() : QStringLiteral("%1を開けません: %2").arg(label, r.dataError);
}

}  // namespace

QString OpenDataFileAs(const QString& path, const QString& shownAs) {
    const QString label = shownAs.isEmpty() ? FileLabel(path) : shownAs;
    if (const QString why = CheckDataFile(path, label); !why.isEmpty()) return why;
    // Remembered before openData moves DataDB, so that a failure can put DataDB back on this file.
    const QString held = OpenDataFilePath();
    QString why = openData(path, label);
    if (why.isEmpty()) {
        try {
            CreateNewTable();
            return {};
        } catch (const DbError& e) {
            why = QStringLiteral("%1を更新できません: %2").arg(label, e.message());
        }
    }
    // Reached on a failed open or a failed upgrade; when no file was open before, nothing is
    // reopened, and the returned text still names the new file.
    if (!held.isEmpty()) openData(held, FileLabel(held));
    return why;
}

QString ReopenDataFile() { return openData(DataEnv.DataFilePath, FileLabel(DataEnv.DataFilePath)); }

QString OpenDataFilePath() { return DataEnv.DataDB.isOpen() ? DataEnv.DataDB.filePath() : QString(); }

#include "app/base/Compaction.h"
#include "app/base/CompanySettings.h"
#include "platform/os/NewFile.h"

#include <QFile>
#include <filesystem>
#include <system_error>

QString ReplaceDataFile(const QString& source, const QString& shownAs) {
    const QString label = shownAs.isEmpty() ? FileLabel(source) : shownAs;
    const QString data = DataEnv.DataFilePath;
    const QString incoming = data + QStringLiteral(".incoming");
    const QString back = DataEnv.DataFolder + QStringLiteral("Vkt2DataBack.mdb");
    // A leftover copy from an earlier run is removed first, so the copy below starts from the
    // source.
    QFile::remove(incoming);
    if (const QString why = CheckDataFile(source, label); !why.isEmpty()) return why;
    if (const QString why = CopyFileAtomically(source, incoming); !why.isEmpty()) return why;
    // The copy alone is checked and upgraded; the source is never opened for
    // writing. What is found in the copy is told of the source.
    QString why = OpenDataFileAs(incoming, label);
    // Both databases are closed before the lock, the backup and the rename, and they stay closed
    // until the reopen below.
    CloseDatabases();
    if (why.isEmpty()) {
        try {
            ExclusiveFile lock(data);
            if (lock.busy()) {
                why = QStringLiteral("%1は他のプログラムが使用中のため、読み込めませんでした。").arg(FileLabel(data));
            } else if (why = CopyFileAtomically(data, back); why.isEmpty()) {
                // Permission bits, owner and group of the data file go to both the backup and the
                // copy that will take its place.
                copyFileAccess(data, back);
                copyFileAccess(data, incoming);
                std::error_code ec;
                std::filesystem::rename(QFile::encodeName(incoming).toStdString(), QFile::encodeName(data).toStdString(), ec);
                if (ec) why = QStringLiteral("%1を置き換えられません: %2").arg(FileLabel(data), QString::fromLocal8Bit(ec.message()));
            } else {
                why = QStringLiteral("バックアップを作成できません: ") + why;
            }
        } catch (const DbError& e) {
            // A DbError inside the locked step becomes the returned text, and the steps below
            // still run.
            why = e.message();
        }
    }
    // Runs on every path; after a successful rename nothing is left under this name.
    QFile::remove(incoming);
    // Reopened whether or not the replace worked; an open error is returned only when nothing
    // failed before it.
    const OpenResult r = ReopenDatabases();
    if (why.isEmpty() && !r.dataError.isEmpty()) why = QStringLiteral("%1を開けません: %2").arg(FileLabel(data), r.dataError);
    Load自社情報();
    Read用紙設定();
    return why;
}

/*
 * Carries out operations on the data file as a whole: it compacts it with a reason on failure and
 * compares paths. It also refuses to copy the data file onto the program's own files or to read
 * back the file in use.
 */
#include "app/maintenance/DataFiles.h"

#include "app/base/Compaction.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"

#include <QFileInfo>

bool ExecDataFile最適化(const QString& path, QString* why) {
    const CompactionOutcome done = CompactDataFileAt(path);
    if (why)
        *why = done.busy ? QStringLiteral("%1は他のプログラムが使用中です。").arg(FileLabel(path)) : done.failure;
    return done.ok();
}

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo x(a), y(b);
    if (x.exists() && y.exists()) return x.canonicalFilePath() == y.canonicalFilePath();
    // When either file is missing, their absolute paths are compared ignoring case, so
    // "C:/Data/a.mdb" and "c:/data/A.MDB" count as one file.
    return x.absoluteFilePath().compare(y.absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

QString CopyOutRefusal(const QString& to) {
    for (const QString& own : {DataEnv.DataFilePath, DataEnv.WorkFilePath, DataEnv.YubinFilePath})
        if (SameFile(to, own))
            return QStringLiteral("%1にはコピーできません。別のファイル名を指定してください。").arg(FileLabel(own));
    return {};
}

void CopyDataFileTo(const QString& to, const std::function<void(int)>& progress) {
    backupDatabase(DataEnv.DataFilePath, to, progress);
}

QString ReadBackRefusal(const QString& source) {
    if (SameFile(source, DataEnv.DataFilePath))
        return QStringLiteral("%1は使用中のデータファイルです。読み込むファイルを指定してください。").arg(FileLabel(source));
    // After the identity check comes CheckDataFile, whose empty text means the file may be read
    // back.
    return CheckDataFile(source);
}

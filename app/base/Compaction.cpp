#include "app/base/Compaction.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/SharedState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::function<void(const QString&)>& panelHook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

// A failure of this start's compactions stays on the panel after the other
// compaction has finished, so that the user sees it on the menu.
QString& pendingFailure() {
    static QString text;
    return text;
}

void panel(const QString& text) {
    if (panelHook()) panelHook()(text);
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// Whether the schedule and the day of the last compaction let one run today.
bool scheduledNow() {
    const QString schedule = 自社情報Settings.最適化;
    if (schedule == u"最適化しない") return false;
    const QDate today = Today();
    if (schedule == u"月１回" && today.day() != 1) return false;
    if (schedule == u"１０日ごと" && today.day() % 10 != 1) return false;
    // Without the work file the day cannot be read nor recorded: no compaction,
    // rather than one at every start.
    if (!DataEnv.WorkDB.isOpen()) return false;
    Recordset rs = DataEnv.WorkDB.openRecordset(QStringLiteral("select * from 管理ワーク order by rowid"));
    if (rs.eof()) return true;
    const Date last = rs.value(QStringLiteral("最適化日付")).toDate();
    return !(last.isValid() && last.date() == today);
}

void recordToday() {
    Recordset rs = DataEnv.WorkDB.openRecordset(QStringLiteral("select * from 管理ワーク order by rowid"));
    if (rs.eof()) return;  // the row is shipped with the work file; without it no day is kept
    rs.moveFirst();
    rs.edit();
    rs.set(QStringLiteral("最適化日付"), Date(Today()));
    rs.update();
}

// Copies a file so that the target holds either its old content or the whole
// new one: written beside it under a temporary name, then renamed over it.
QString copyAtomically(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("「%1」を読めません: %2").arg(native(from), in.errorString());
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return QStringLiteral("「%1」を作成できません: %2").arg(native(to), out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return QStringLiteral("「%1」を読めません: %2").arg(native(from), in.errorString());
        if (out.write(chunk) != chunk.size()) {
            const QString why = out.errorString();
            out.cancelWriting();
            return QStringLiteral("「%1」に書き込めません: %2").arg(native(to), why);
        }
    }
    if (!out.commit()) return QStringLiteral("「%1」に書き込めません: %2").arg(native(to), out.errorString());
    return {};
}

// Puts the checked compacted file in the live file's place. A rename is atomic;
// when the live file is on another file system, the copy is made atomic instead.
QString replaceLive(const QString& compacted, const QString& live) {
    if (std::rename(QFile::encodeName(compacted).constData(), QFile::encodeName(live).constData()) == 0) return {};
    const int err = errno;
    if (err != EXDEV)
        return QStringLiteral("「%1」を置き換えられません: %2").arg(native(live), QString::fromLocal8Bit(std::strerror(err)));
    const QString why = copyAtomically(compacted, live);
    QFile::remove(compacted);
    return why;
}

// Puts a written file on the disk before it is renamed over the live one, so
// that a power cut cannot leave the live name on a file that was never written.
bool syncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The compacted copy must be a sound database holding every table of the live
// file with as many rows.
QString checkCompacted(const QString& compacted, const QString& live) {
    Workspace ws;
    const OpenResult r = ws.open(compacted, live);
    if (!r.ok()) return QStringLiteral("最適化したファイルを開けません: %1").arg(r.dataError.isEmpty() ? r.workError : r.dataError);
    const QString integrity = ws.data().scalar(QStringLiteral("pragma integrity_check")).toString();
    if (integrity != u"ok") return QStringLiteral("最適化したファイルが壊れています: %1").arg(integrity);
    const QStringList tables = ws.work().tableNames();
    if (ws.data().tableNames() != tables) return QStringLiteral("最適化したファイルのテーブルが元のファイルと合いません");
    for (const auto& t : tables) {
        const QString count = QStringLiteral("select count(*) from %1.%2");
        if (ws.data().scalar(count.arg(QStringLiteral("main"), quoteIdent(t))).toInt()
            != ws.work().scalar(count.arg(QStringLiteral("work"), quoteIdent(t))).toInt())
            return QStringLiteral("最適化したファイルのテーブル「%1」の行数が元のファイルと合いません").arg(t);
    }
    return {};
}

// Compacts `live` through `compacted` (a name in the data folder). Both
// databases must be closed. Returns the reason of a failure; the live file is
// then as it was.
QString compactFile(const QString& live, const QString& compacted) {
    // A journal left beside the live file belongs to it: renaming another file
    // into its place would have the engine replay that journal into the new one.
    for (const char* suffix : {"-journal", "-wal"})
        if (QFileInfo::exists(live + QLatin1String(suffix)))
            return QStringLiteral("「%1」の作業中のジャーナルが残っています").arg(native(live));
    // A leftover of an interrupted run is removed; one that cannot be removed
    // stops the compaction, so it can never end up over the live file.
    if (QFileInfo::exists(compacted) && !QFile::remove(compacted))
        return QStringLiteral("前回の一時ファイル「%1」を削除できません").arg(native(compacted));
    try {
        compactDatabase(live, compacted);
    } catch (const DbError& e) {
        QFile::remove(compacted);
        return e.message();
    }
    QString why = checkCompacted(compacted, live);
    if (why.isEmpty() && !syncToDisk(compacted))
        why = QStringLiteral("「%1」の書き込みを確定できません").arg(native(compacted));
    if (why.isEmpty()) why = replaceLive(compacted, live);
    QFile::remove(compacted);
    return why;
}

void finish(const QString& failure, const QString& what) {
    if (!failure.isEmpty()) {
        pendingFailure() = QStringLiteral("%1の最適化に失敗しました。ファイルは元のままです。\n%2").arg(what, failure);
        panel(pendingFailure());
        return;
    }
    panel(pendingFailure());  // empty hides the panel
}

QString reopen() {
    const OpenResult r = ReopenDatabases();
    if (r.ok()) return {};
    QStringList why;
    if (!r.dataError.isEmpty()) why << QStringLiteral("「%1」を開けません: %2").arg(native(DataEnv.DataFilePath), r.dataError);
    if (!r.workError.isEmpty()) why << QStringLiteral("「%1」を開けません: %2").arg(native(DataEnv.WorkFilePath), r.workError);
    return why.join(u'\n');
}

}  // namespace

void SetCompactionPanelHook(std::function<void(const QString&)> hook) { panelHook() = std::move(hook); }

void WorkFile最適化() {
    pendingFailure().clear();
    if (!DataEnv.WorkDB.isOpen() || !scheduledNow()) return;
    panel(QStringLiteral("作業ファイルを最適化しています･･･"));
    CloseDatabases();
    QString failure = compactFile(DataEnv.WorkFilePath, DataEnv.DataFolder + QStringLiteral("Vkt2WorkCompct.mdb"));
    const QString reopened = reopen();
    if (!reopened.isEmpty()) failure += (failure.isEmpty() ? QString() : QStringLiteral("\n")) + reopened;
    // No day is recorded here: the data file's compaction records it.
    finish(failure, QStringLiteral("作業ファイル"));
}

void DataFile最適化() {
    if (!DataEnv.DataDB.isOpen() || !scheduledNow()) return;
    panel(QStringLiteral("データファイルを最適化しています･･･"));
    CloseDatabases();
    // Without a backup copy there is no compaction.
    QString failure = copyAtomically(DataEnv.DataFilePath, DataEnv.DataFolder + QStringLiteral("Vkt2DataBack.mdb"));
    if (!failure.isEmpty()) failure = QStringLiteral("バックアップを作成できません: ") + failure;
    else failure = compactFile(DataEnv.DataFilePath, DataEnv.DataFolder + QStringLiteral("Vkt2DataCompct.mdb"));
    const QString reopened = reopen();
    if (!reopened.isEmpty()) failure += (failure.isEmpty() ? QString() : QStringLiteral("\n")) + reopened;
    if (failure.isEmpty()) {
        // The day is recorded only for a compaction that succeeded.
        try {
            recordToday();
        } catch (const DbError& e) {
            failure = e.message();
        }
    }
    finish(failure, QStringLiteral("データファイル"));
}

namespace {
const SharedStateReset compactionReset([] {
    panelHook() = nullptr;
    pendingFailure().clear();
});
}  // namespace

#include "app/base/Compaction.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/SharedState.h"
#include "platform/os/NewFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

}  // namespace

namespace {

using Outcome = CompactionOutcome;

// Compacts `live` through `compacted` (a name in the data folder) under an
// exclusive lock on the live file, so that a file on a shared folder is never
// compacted from under another user; `underLock` runs first, under the same
// lock, and a failure of it stops the compaction. Both databases must be
// closed. The compacted copy is checked, then written back into the live file
// in one transaction: the live file keeps its permission bits, owner and group.
Outcome compactFile(const QString& live, const QString& compacted, const std::function<QString()>& underLock = {}) {
    // A leftover of an interrupted run is removed (a link standing there too,
    // dangling or not); one that cannot be removed stops the compaction, so
    // it can never end up in the live file.
    const QFileInfo leftover(compacted);
    if ((leftover.exists() || leftover.isSymLink()) && !QFile::remove(compacted))
        return {false, QStringLiteral("前回の一時ファイル「%1」を削除できません").arg(native(compacted))};
    try {
        ExclusiveFile file(live);
        if (file.busy()) return {true, {}};
        if (underLock)
            if (const QString why = underLock(); !why.isEmpty()) return {false, why};
        file.compactInto(compacted);
        const QString why = file.differencesFrom(compacted);
        if (why.isEmpty()) file.replaceWith(compacted);
        QFile::remove(compacted);
        return {false, why};
    } catch (const DbError& e) {
        QFile::remove(compacted);
        return {false, e.message()};
    }
}

// What the panel shows while `live` is compacted: the operation's own text
// and the file.
QString progressText(const QString& text, const QString& live) {
    return QStringLiteral("%1\n「%2」").arg(text, native(live));
}

// Tells how the compaction of `live` ended: skipped (another program uses the
// file: tried again at the next start), failed at the step `done.failure`
// names (the live file then as it was), or done; `reopenFailure`: a file that
// could not be opened again afterwards. What went wrong stays on the panel
// after the other compaction has run, so that the user sees it on the menu;
// a success hides the panel.
void finish(const QString& live, const Outcome& done, const QString& reopenFailure) {
    QStringList said;
    if (done.busy)
        said << QStringLiteral("%1は他のプログラムが使用中のため、今回は最適化しませんでした。次回の起動時に最適化します。")
                    .arg(FileLabel(live));
    else if (!done.failure.isEmpty())
        said << QStringLiteral("%1の最適化に失敗しました。ファイルは元のままです。\n%2").arg(FileLabel(live), done.failure);
    else if (!reopenFailure.isEmpty())
        said << QStringLiteral("%1は最適化しました。").arg(FileLabel(live));
    if (!reopenFailure.isEmpty()) said << reopenFailure;
    if (!said.isEmpty()) {
        QString& pending = pendingFailure();
        pending += (pending.isEmpty() ? QString() : QStringLiteral("\n")) + said.join(u'\n');
    }
    panel(pendingFailure());  // empty hides the panel
}

// Opens both files again; returns, for each file that was open before, why it
// could not be opened again. A file that was not open before (a wrong
// location, say) is not news here: the start-up has told it.
QString reopen(bool dataWasOpen, bool workWasOpen) {
    const OpenResult r = ReopenDatabases();
    QStringList why;
    if (dataWasOpen && !r.dataError.isEmpty())
        why << QStringLiteral("%1を開き直せません: %2").arg(FileLabel(DataEnv.DataFilePath), r.dataError);
    if (workWasOpen && !r.workError.isEmpty())
        why << QStringLiteral("%1を開き直せません: %2").arg(FileLabel(DataEnv.WorkFilePath), r.workError);
    return why.join(u'\n');
}

}  // namespace

CompactionOutcome CompactDataFileAt(const QString& path) {
    return compactFile(path, DataEnv.DataFolder + QStringLiteral("Vkt2DataCompct.mdb"), [&path] {
        // Without a backup copy there is no compaction. The copy is taken
        // under the lock, so it is the file as compacted, and is readable by
        // no one who cannot read the file itself.
        const QString back = DataEnv.DataFolder + QStringLiteral("Vkt2DataBack.mdb");
        const QString why = CopyFileAtomically(path, back);
        if (!why.isEmpty()) return QStringLiteral("バックアップを作成できません: ") + why;
        copyFileAccess(path, back);
        return QString();
    });
}

void SetCompactionPanelHook(std::function<void(const QString&)> hook) { panelHook() = std::move(hook); }

void WorkFile最適化() {
    pendingFailure().clear();
    if (!DataEnv.WorkDB.isOpen() || !scheduledNow()) return;
    panel(progressText(QStringLiteral("作業ファイルを最適化しています･･･"), DataEnv.WorkFilePath));
    const bool dataWasOpen = DataEnv.DataDB.isOpen();
    CloseDatabases();
    const Outcome done = compactFile(DataEnv.WorkFilePath, DataEnv.DataFolder + QStringLiteral("Vkt2WorkCompct.mdb"));
    // No day is recorded here: the data file's compaction records it.
    finish(DataEnv.WorkFilePath, done, reopen(dataWasOpen, true));
}

void DataFile最適化() {
    if (!DataEnv.DataDB.isOpen() || !scheduledNow()) return;
    panel(progressText(QStringLiteral("データファイルを最適化しています･･･"), DataEnv.DataFilePath));
    const bool workWasOpen = DataEnv.WorkDB.isOpen();
    CloseDatabases();
    const Outcome done = CompactDataFileAt(DataEnv.DataFilePath);
    QString reopenFailure = reopen(true, workWasOpen);
    // The day is recorded only for a compaction that succeeded; a skipped
    // one leaves it unrecorded.
    if (!done.busy && done.failure.isEmpty() && reopenFailure.isEmpty()) {
        try {
            recordToday();
        } catch (const DbError& e) {
            reopenFailure = QStringLiteral("最適化した日を記録できません: %1").arg(e.message());
        }
    }
    finish(DataEnv.DataFilePath, done, reopenFailure);
}

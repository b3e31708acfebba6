/*
 * Words database failures for the user. FileLabel names a file by its role, DbFailureText builds
 * the message, and ReportDbFailure either shows it or, for a NotOpen failure, hands it to the
 * innermost living NotOpenFailures. Those objects form a chain through a static pointer: each one
 * makes itself current and restores the outer one when destroyed. Text merges what was kept into
 * one report.
 */
#include "app/base/DbFailure.h"

#include "app/base/DataEnv.h"
#include "app/base/Messages.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    // Paths are compared as text after separators and "." or ".." parts are normalised; an empty
    // path never matches.
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

// What a file is to the program: "データファイル", "作業ファイル", ….
QString fileRole(const QString& path) {
    // Data, work and dictionary paths are tried in this order, and the first match gives the role.
    if (sameFile(path, DataEnv.DataFilePath)) return QStringLiteral("データファイル");
    if (sameFile(path, DataEnv.WorkFilePath)) return QStringLiteral("作業ファイル");
    if (sameFile(path, DataEnv.YubinFilePath)) return QStringLiteral("郵便番号辞書");
    return QStringLiteral("ファイル");
}

NotOpenFailures*& keeping() {
    // A function-local static, so the chain is empty (null) before any NotOpenFailures exists.
    static NotOpenFailures* current = nullptr;
    return current;
}

}  // namespace

QString FileLabel(const QString& path) {
    return QStringLiteral("%1「%2」").arg(fileRole(path), QDir::toNativeSeparators(path));
}

QString DbFailureText(const DbError& error, const QString& what, const QString& advice) {
    QString text = QStringLiteral("%1ができませんでした。").arg(what);
    // Code 0 with no file is a failure of the program's own layer, whose reason is already a full
    // sentence for the user.
    if (error.code() == 0 && error.file().isEmpty()) {
        text += u'\n' + error.reason();
    } else {
        const QString label = error.file().isEmpty() ? QStringLiteral("データベース") : FileLabel(error.file());
        text += u'\n' + error.sentence(label) + u'。';
        // SQLite's own reason; a failure of our own layer already said it.
        if (error.code() != 0 && error.code() != DbError::NotOpen) text += QStringLiteral("\n詳細: ") + error.reason();
    }
    if (!advice.isEmpty()) text += u'\n' + advice;
    return text;
}

void ReportDbFailure(const DbError& error, const QString& what, const QString& advice) {
    // Only NotOpen failures are kept; any other failure is shown at once, even while a keeper
    // lives.
    if (NotOpenFailures* k = keeping(); k && error.code() == DbError::NotOpen) {
        k->kept_.push_back({error, what, advice});
        return;
    }
    MsgBoxDesc box;
    box.text = DbFailureText(error, what, advice);
    box.title = what;
    box.icon = MsgBoxDesc::Icon::Exclamation;
    PresentMsg(box);
}

// The constructor links in and the destructor unlinks, so instances must end in reverse order of
// creation (nested scopes).
NotOpenFailures::NotOpenFailures() : outer_(keeping()) { keeping() = this; }

NotOpenFailures::~NotOpenFailures() { keeping() = outer_; }

QString NotOpenFailures::Text(const QString& screen) const {
    if (kept_.empty()) return {};
    // A report that says what can still be done is told as it stands.
    if (kept_.size() == 1 && !kept_[0].advice.isEmpty())
        return DbFailureText(kept_[0].error, kept_[0].what, kept_[0].advice);
    // Each list keeps first-seen order without duplicates: two failures on the data file with
    // different actions give one role, one file sentence and two actions joined by 、.
    QStringList whats, files, roles;
    for (const Kept& k : kept_) {
        if (!whats.contains(k.what)) whats << k.what;
        const bool named = !k.error.file().isEmpty();
        const QString file = k.error.sentence(named ? FileLabel(k.error.file()) : QStringLiteral("データベース")) + u'。';
        if (!files.contains(file)) files << file;
        const QString role = named ? fileRole(k.error.file()) : QStringLiteral("データベース");
        if (!roles.contains(role)) roles << role;
    }
    return QStringLiteral("「%1」の画面では、%2を使う操作はできません。\n%3\n開くときにできなかったこと: %4。")
        .arg(screen, roles.join(u'と'), files.join(u'\n'), whats.join(u'、'));
}

void NotOpenFailures::Tell(const QString& screen) {
    if (kept_.empty()) return;
    MsgBoxDesc box;
    box.text = Text(screen);
    // A single failure with advice keeps its own title, as ReportDbFailure would give it;
    // otherwise the screen's name is the title.
    box.title = kept_.size() == 1 && !kept_[0].advice.isEmpty() ? kept_[0].what : screen;
    box.icon = MsgBoxDesc::Icon::Exclamation;
    // Cleared before the box is shown, so a second Tell shows nothing.
    kept_.clear();
    PresentMsg(box);
}

#include "app/base/DbFailure.h"

#include "app/base/DataEnv.h"
#include "app/base/Messages.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

}  // namespace

QString FileLabel(const QString& path) {
    QString role = QStringLiteral("ファイル");
    if (sameFile(path, DataEnv.DataFilePath)) role = QStringLiteral("データファイル");
    else if (sameFile(path, DataEnv.WorkFilePath)) role = QStringLiteral("作業ファイル");
    else if (sameFile(path, DataEnv.YubinFilePath)) role = QStringLiteral("郵便番号辞書");
    return QStringLiteral("%1「%2」").arg(role, QDir::toNativeSeparators(path));
}

QString DbFailureText(const DbError& error, const QString& what, const QString& advice) {
    QString text = QStringLiteral("%1ができませんでした。").arg(what);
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
    MsgBoxDesc box;
    box.text = DbFailureText(error, what, advice);
    box.title = what;
    box.icon = MsgBoxDesc::Icon::Exclamation;
    PresentMsg(box);
}

/*
 * Reads and rewrites the registry file. read hands the file's bytes to parse, which turns each
 * tab-separated line into an entry. update takes a lock file beside the registry, reads the
 * current entries, lets the caller edit them, and writes the whole file back through QSaveFile.
 * libraryPath resolves an entry's library against the registry's folder. Failures return
 * RegistryFailed with a message naming the file.
 */
#include "platform/com/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {

// Written at the top on every save; it starts with '#' so parse skips it.
const QString Header = QStringLiteral(
    "# PrjVkt2 component registry: class id, library (relative to this file), interface id, ProgID, type library");

// Used only inside messages: an absolute path with the platform's separators.
QString fileText(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

ComStatus fail(QString* message, const QString& text) {
    if (message) *message = text;
    return ComStatus::RegistryFailed;
}

// Parses the file's text; a bad line fails the whole file, as entries after
// it could not be trusted either.
ComStatus parse(const QString& path, const QByteArray& bytes, std::vector<ComRegEntry>& out, QString* message) {
    out.clear();
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Accepts files saved with CRLF line ends.
        if (line.endsWith(u'\r')) line.chop(1);
        // A comment needs '#' in the first column. An indented "#" line is parsed as data and
        // fails.
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        // Exactly five fields are required, so a library path can't contain a tab.
        const QStringList f = line.split(u'\t');
        ComRegEntry e;
        if (f.size() == 5) {
            e.clsid = QUuid::fromString(f[0]);
            e.library = f[1];
            e.iid = QUuid::fromString(f[2]);
            e.progId = f[3];
            e.typeLib = QUuid::fromString(f[4]);
        }
        // Only the class id, interface id and library are required. An empty ProgID or an
        // unparsable type library id still passes.
        if (f.size() != 5 || e.clsid.isNull() || e.iid.isNull() || e.library.isEmpty())
            return fail(message, QStringLiteral("コンポーネント登録ファイル「%1」の %2 行目が壊れています")
                                     .arg(fileText(path)).arg(i + 1));
        out.push_back(e);
    }
    return ComStatus::Ok;
}

}  // namespace

namespace ComRegistry {

ComStatus read(const QString& path, std::vector<ComRegEntry>& out, QString* message) {
    out.clear();
    if (path.isEmpty()) return fail(message, QStringLiteral("コンポーネント登録ファイルが指定されていません"));
    QFile f(path);
    // A folder at this path fails here as "not found".
    if (!QFileInfo(path).isFile())
        return fail(message, QStringLiteral("コンポーネント登録ファイル「%1」が見つかりません").arg(fileText(path)));
    if (!f.open(QIODevice::ReadOnly))
        return fail(message, QStringLiteral("コンポーネント登録ファイル「%1」を読めません: %2").arg(fileText(path), f.errorString()));
    return parse(path, f.readAll(), out, message);
}

ComStatus update(const QString& path, const std::function<void(std::vector<ComRegEntry>&)>& change, QString* message) {
    if (path.isEmpty()) return fail(message, QStringLiteral("コンポーネント登録ファイルが指定されていません"));
    const QFileInfo info(path);
    // update never creates the folder itself, only the file.
    if (!info.absoluteDir().exists())
        return fail(message, QStringLiteral("コンポーネント登録ファイルのフォルダ「%1」がありません")
                                 .arg(QDir::toNativeSeparators(info.absolutePath())));
    // A read-only registry stays as it is: replacing it by rename would
    // silently defeat the protection.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return fail(message, QStringLiteral("コンポーネント登録ファイル「%1」に書き込めません (読み取り専用)").arg(fileText(path)));

    // The lock file sits beside the registry. QLockFile releases it on every return from this
    // function.
    QLockFile lock(info.absoluteFilePath() + QStringLiteral(".lock"));
    // A lock older than 30 s counts as stale and is taken over; otherwise this waits up to 30 s.
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(30000))
        return fail(message, QStringLiteral("コンポーネント登録ファイル「%1」をロックできません").arg(fileText(path)));

    std::vector<ComRegEntry> entries;
    // A missing file starts as an empty list, so the first registration creates the file.
    if (info.exists()) {
        const ComStatus s = read(path, entries, message);
        if (s != ComStatus::Ok) return s;
    }
    // change cannot report a failure; whatever it leaves in entries is written.
    change(entries);

    // The whole file is regenerated: comments and blank lines added by hand are lost, and lines
    // follow the order of the vector.
    QByteArray text = Header.toUtf8() + '\n';
    for (const ComRegEntry& e : entries) {
        text += QStringList{e.clsid.toString(QUuid::WithBraces).toUpper(), e.library,
                            e.iid.toString(QUuid::WithBraces).toUpper(), e.progId,
                            e.typeLib.toString(QUuid::WithBraces).toUpper()}
                    .join(u'\t')
                    .toUtf8();
        text += '\n';
    }
    QSaveFile out(path);
    // QSaveFile replaces the file only on commit, so a failed write leaves the old registry in
    // place.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        return fail(message, QStringLiteral("コンポーネント登録ファイル「%1」に書き込めません: %2").arg(fileText(path), out.errorString()));
    return ComStatus::Ok;
}

QString libraryPath(const QString& registryPath, const ComRegEntry& e) {
    // For example, "../lib/a.so" with registry /opt/app/components.reg gives /opt/lib/a.so.
    if (QDir::isAbsolutePath(e.library)) return QDir::cleanPath(e.library);
    return QDir::cleanPath(QFileInfo(registryPath).absoluteDir().filePath(e.library));
}

}  // namespace ComRegistry

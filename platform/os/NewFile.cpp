/*
 * Writes a file under a temporary name and then renames it into place. open() creates a uniquely
 * named ".part" file beside the target, and callers write through the QFile. commit() flushes,
 * fsyncs, renames over the target and syncs the folder. cancel() and the destructor unlink any
 * temporary not yet renamed. Calls go open, writes, then commit or cancel; CopyFileAtomically
 * streams a source through this sequence in 1 MiB chunks.
 */
#include "platform/os/NewFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads errno, so it must run before any other call that could change it.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Syncs a folder, so that a rename in it survives a crash. A file system
// that cannot sync a folder (EINVAL) has nothing more to do.
QString syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return systemError();
    // errno is read before close(), which could overwrite it.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const QString why = synced ? QString() : systemError();
    ::close(fd);
    return why;
}

}  // namespace

NewFile::NewFile(QString path, int mode) : path_(std::move(path)), mode_(mode) {}

NewFile::~NewFile() { cancel(); }

QString NewFile::open() {
    // A second open() first removes the temporary of the first.
    cancel();
    const QFileInfo target(path_);
    // A random part, so that a name planted in advance is unlikely to be
    // met; one that is met is refused by O_EXCL, and another is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // 24 random bits as six hex digits, e.g. "data.mdb.0a3f9c.part"; after 100 names already
        // taken, open() gives up.
        const QString name = QStringLiteral("%1.%2.part")
                                 .arg(target.fileName())
                                 .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QChar(u'0'));
        const QString temp = target.dir().filePath(name);
        const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_);
        if (fd < 0) {
            // ELOOP means the name is a symbolic link, refused by O_NOFOLLOW; like an existing
            // name, it only moves on to another try.
            if (errno == EEXIST || errno == ELOOP) continue;
            return systemError();
        }
        temp_ = temp;
        file_.setFileName(temp);
        // On success QFile owns the descriptor; on failure it does not, so the descriptor is
        // closed here.
        if (!file_.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            const QString why = file_.errorString();
            cancel();
            return why;
        }
        return {};
    }
    return QStringLiteral("一時ファイルを作成できません");
}

QString NewFile::commit() {
    // Also returned after a completed commit, since temp_ is then cleared.
    if (temp_.isEmpty()) return QStringLiteral("ファイルが開かれていません");
    QString why;
    if (!file_.flush()) why = file_.errorString();
    else if (::fsync(file_.handle()) != 0) why = systemError();
    file_.close();
    // The rename happens only once the data is flushed and synced, so a crash cannot leave a
    // partly written file at path_.
    if (why.isEmpty() && ::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(path_).constData()) != 0)
        why = systemError();
    if (!why.isEmpty()) {
        cancel();
        return why;
    }
    // Cleared before the folder sync, so a failed folder sync reports an error without unlinking
    // the file now at path_.
    temp_.clear();
    return syncFolder(QFileInfo(path_).absolutePath());
}

void NewFile::cancel() {
    if (file_.isOpen()) file_.close();
    if (!temp_.isEmpty()) ::unlink(QFile::encodeName(temp_).constData());
    temp_.clear();
}

QString CopyFileAtomically(const QString& from, const QString& to) {
    auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("「%1」を読めません: %2").arg(native(from), in.errorString());
    struct stat st {};
    // Only the nine permission bits are copied; 0600 is used when fstat fails.
    const int mode = ::fstat(in.handle(), &st) == 0 ? int(st.st_mode & 0777) : 0600;
    NewFile out(to, mode);
    if (const QString why = out.open(); !why.isEmpty()) return QStringLiteral("「%1」を作成できません: %2").arg(native(to), why);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        // An empty chunk without an error does not end the loop; atEnd() does.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return QStringLiteral("「%1」を読めません: %2").arg(native(from), in.errorString());
        // Returning here lets out's destructor remove the temporary, so `to` is untouched.
        if (out.write(chunk) != chunk.size()) return QStringLiteral("「%1」に書き込めません: %2").arg(native(to), out.errorString());
    }
    if (const QString why = out.commit(); !why.isEmpty()) return QStringLiteral("「%1」に書き込めません: %2").arg(native(to), why);
    return {};
}

#pragma once
// Files written whole under a fixed name, as the data folder's copies,
// archives and control files are.
#include <QFile>
#include <QString>

// A file written under a new name beside `path`, then put in its place:
// nothing at `path` is opened, so that whatever stands there (a symbolic
// link to a file elsewhere included) is replaced by the rename and never
// written through. The new file is created exclusively without following a
// link (O_CREAT | O_EXCL | O_NOFOLLOW), written through `file()` (seek and
// resize allowed), synced, and renamed over `path` by `commit()`, which then
// syncs the folder, so that `path` holds its old content or the whole new
// one. A file neither committed nor already renamed is removed.
class NewFile {
public:
    // `mode`: the permission bits the new file is created with (the process's
    // umask applies).
    explicit NewFile(QString path, int mode = 0666);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // An empty text, or why the new file cannot be created.
    QString open();
    QFile& file() { return file_; }
    qint64 write(const QByteArray& data) { return file_.write(data); }
    QString errorString() const { return file_.errorString(); }
    // An empty text, or why the file could not be synced or renamed (the
    // new file is then removed and `path` is as it was).
    QString commit();
    // Removes the new file; `path` stays as it was.
    void cancel();

private:
    QString path_;
    QString temp_;
    int mode_;
    QFile file_;
};

// Copies `from` to `to` through a NewFile created with the permission bits of
// `from` (no one may read the copy who may not read the original); an empty
// text, or why not, naming the file.
QString CopyFileAtomically(const QString& from, const QString& to);

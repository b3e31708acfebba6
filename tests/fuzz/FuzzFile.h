#pragma once
// The readers of workbooks and archives take a file: each input is written
// to one file of a folder kept for the run.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

inline QString FuzzFolder() {
    static QTemporaryDir dir;
    return dir.path();
}

inline QString FuzzFile(const char* name, const std::uint8_t* data, std::size_t size) {
    const QString path = FuzzFolder() + u'/' + QString::fromLatin1(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

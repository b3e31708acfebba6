#pragma once
// The component registry: a small UTF-8 text file in the program's folder.
// One line per class:
//   {class id} <tab> library <tab> {interface id} <tab> ProgID <tab> {type library id}
// The library path is relative to the registry's own folder, so the file
// stays right when the folder is copied or installed elsewhere. Lines that
// begin with '#' and blank lines are ignored.

#include "platform/com/ComTypes.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <vector>

struct ComRegEntry {
    QUuid clsid;
    QString library;  // as written: relative to the registry's folder
    QUuid iid;
    QString progId;
    QUuid typeLib;
};

namespace ComRegistry {
// Reads every entry. A missing, unreadable or malformed file gives
// RegistryFailed and a message naming the file and the reason.
ComStatus read(const QString& path, std::vector<ComRegEntry>& out, QString* message);
// Reads (a missing file counts as empty), lets `change` edit the entries,
// and writes the result atomically under a lock, so that several programs
// registering at once neither interleave nor lose each other's lines.
ComStatus update(const QString& path, const std::function<void(std::vector<ComRegEntry>&)>& change,
                 QString* message);
// The absolute path of an entry's library.
QString libraryPath(const QString& registryPath, const ComRegEntry& e);
}  // namespace ComRegistry

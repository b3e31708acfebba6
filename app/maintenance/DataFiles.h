#pragma once
// The data file as a whole: its compaction at any path, and its copies to
// and from a file the user names.
#include <QString>
#include <functional>

// Compacts the closed database file at `path` in place; Vkt2DataBack.mdb in
// the data folder then holds the file as it was on entry. True when the file
// was compacted; otherwise it is as it was and `why` (when given) says why.
bool ExecDataFile最適化(const QString& path, QString* why = nullptr);

// Whether two paths name one file: the same file when both exist, else the
// same absolute path without regard to letter case.
bool SameFile(const QString& a, const QString& b);

// Why a copy of the data file may not be written to `to`: it is the data
// file, the work file or the postal dictionary. Empty when it may.
QString CopyOutRefusal(const QString& to);
// Copies the data file in use (DataFilePath), open or not, to `to` as one
// consistent snapshot: `to` holds its old content or the whole copy.
// `progress` hears the percentage copied. Throws DbError naming the file.
void CopyDataFileTo(const QString& to, const std::function<void(int percent)>& progress = {});

// Why the file at `source` cannot be read back over the data file: the data
// file itself, or a file that fails the data file's checks. Empty when it can.
QString ReadBackRefusal(const QString& source);

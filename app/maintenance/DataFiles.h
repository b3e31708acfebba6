#pragma once
// The data file as a whole: its compaction at any path.
#include <QString>

// Compacts the closed database file at `path` in place; Vkt2DataBack.mdb in
// the data folder then holds the file as it was on entry. True when the file
// was compacted; otherwise it is as it was and `why` (when given) says why.
bool ExecDataFile最適化(const QString& path, QString* why = nullptr);

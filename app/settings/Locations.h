#pragma once
// The locations of the data file and of the postal dictionary kept in the
// work file's 管理. They are read at start-up only: a stored change takes
// effect at the next start.

#include <QString>

struct EnvPaths {
    QString DataPath;   // empty: the data folder's Vkt2Data.mdb
    QString YubinPath;  // empty: the data folder's yubin2000.mdb
};

// The first row of 管理, Null read as ""; both empty when there is no row.
EnvPaths ReadEnvPaths();

// Replaces the rows of 管理 by one row, Null for an empty path. Runs inside
// the caller's transaction when there is one.
void WriteEnvPaths(const EnvPaths& p);

// The first path that does not name a usable file, or an empty text when
// both are usable. A data path must be an SQLite file holding 自社情報
// (opened read-only to look), a dictionary path an SQLite file; an empty
// path always passes (it means the default location).
QString BadLocation(const EnvPaths& p);

#pragma once
// The shared environment of the whole run: the open databases and the folder
// and file paths, formed once at start-up.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

inline const QString AppVersion = QStringLiteral("3.42");
inline const QString CrLf = QStringLiteral("\r\n");

struct DataEnvRec {
    Workspace Ws;        // the one connection behind both handles
    Database DataDB;     // main data file
    Database WorkDB;     // work file
    QString ProgramFolder;
    QString DataFolder;       // program folder + "/data/"
    QString DataFilePath;     // DataPath, else DataFolder + "Vkt2Data.mdb"
    QString WorkFilePath;     // DataFolder + "Vkt2Work.mdb"; never moved
    QString YubinFolder;      // equal to DataFolder; never moved
    QString YubinFilePath;    // YubinPath, else DataFolder + "yubin2000.mdb"
    QString DenpyoImgFolder;  // program folder + "/DenpyoImg/"
    Value DataPath;           // 管理.DataPath of the first row, or Null
    Value YubinPath;          // 管理.YubinPath of the first row, or Null
};
inline DataEnvRec DataEnv;

// (Re)opens DataDB and WorkDB of DataEnv on these files; the paths of DataEnv
// are left as they are. Returns the errors, each naming its file.
OpenResult OpenDatabases(const QString& dataFile, const QString& workFile);
// Reopens both on DataEnv's own paths (after a compaction and the like).
OpenResult ReopenDatabases();
// Closes both databases.
void CloseDatabases();

// Why the file at `path` cannot serve as the data file, or an empty text: it
// must be an SQLite file holding 自社情報 that passes the quick check, made
// by a program no newer than this one. The file is only read. Messages name
// it as `shownAs` when given (a file taken out of an archive is named as the
// archive's member, not as the temporary file it was written to).
QString CheckDataFile(const QString& path, const QString& shownAs = QString());
// Opens the file at `path` as DataDB in place of the one held now, WorkDB
// and DataFilePath unchanged; the file is checked first and brought up to
// date by the schema upgrade. Returns an empty text, or why not: DataDB then
// stays on the file it held. Messages name the file as CheckDataFile's do.
QString OpenDataFileAs(const QString& path, const QString& shownAs = QString());
// DataDB on DataFilePath again (after another file was opened in its place).
QString ReopenDataFile();
// The file DataDB holds now; empty when none is open.
QString OpenDataFilePath();
// Replaces the data file by a copy of the file at `source`, which is only
// read: the copy is made beside the data file under a temporary name, and
// only the copy is checked and brought up to date. Then, under an exclusive
// lock on the data file (refused while another program uses it), the data
// file as it was goes to Vkt2DataBack.mdb in the data folder and the copy is
// renamed over it, keeping its permission bits, owner and group; both
// databases are opened again and the company settings reloaded. Returns an
// empty text, or why not: the data file is then as it was and open again.
// Messages on the source and its copy name it as `shownAs` when given, else
// as the source itself.
QString ReplaceDataFile(const QString& source, const QString& shownAs = QString());

#pragma once
// Brings the data file's schema up to date from the work file's catalogue.
//
// The catalogue (テーブル更新情報: table, column, DAO type word, size) is the
// program's own: it is generated from schema/data.sql when the program is
// built and compiled in. Refreshテーブル更新情報 copies it into the work file
// whenever the work file does not carry this program's stamp, so a work file
// made by an earlier build carries the catalogue of the program that runs now;
// CreateNewTable then adds to the data file every catalogued table and column
// that it lacks.
#include "app/base/Schema.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct CatalogueColumn {
    QString name;
    QString word;  // DAO type word: "dbText", "dbLong", ...
    int size = 0;  // characters, for dbText
};
struct CatalogueIndex {
    QString name;
    QString sql;  // its CREATE INDEX statement, as declared
};
struct CatalogueTable {
    QString name;
    QStringList create;  // CREATE TABLE and its CREATE INDEX statements, as declared
    std::vector<CatalogueIndex> indexes;
    std::vector<CatalogueColumn> columns;
};
// Every table of the data file (or the work file) as this program declares
// it, in declaration order.
const std::vector<CatalogueTable>& ProgramCatalogue(SchemaFile which = SchemaFile::Data);

// Adds to the work file the tables and columns of the program's declaration
// that it lacks (a work file made by an earlier build), in one transaction.
// Throws DbError naming what could not be added; the work file is then as it was.
void UpgradeWorkFile();
// Fills the stationery catalogue 専用伝票 of a work file made before it had
// rows, from the statements that fill a fresh work file; a table holding any
// row is left as it is. Throws DbError; nothing is written then.
void Fill専用伝票();

// Makes the work file's テーブル更新情報 hold exactly the program's catalogue.
// Leaves the work file untouched when it already does. Returns whether it
// rewrote the catalogue.
bool Refreshテーブル更新情報();

// A stamp of what this program declares for both files (the catalogues, the
// work file's statements, the indexes it drops and the version) and of the
// file's shape when it was stamped, kept in a file's `pragma user_version`
// once the upgrade has brought it up to date. The shape is the file's
// `pragma schema_version`, which every create, drop or alter of any program
// changes (a compaction too): a file whose schema changed since it was
// stamped is checked again at the next start. A later build that declares
// anything more, even under the same version text, has another stamp.
struct StampInputs {
    QString version;             // the program's version text
    QByteArray declaration;      // the build's digests of its declarations
    QStringList retiredIndexes;  // the indexes that the upgrade drops
    qint64 schemaVersion = 0;    // the file's pragma schema_version
};
// Never 0, which is what a file that was never stamped holds.
qint32 StampOf(const StampInputs& inputs);
// This build's inputs, for a file at that schema version.
StampInputs ProgramStampInputs(qint64 schemaVersion);
qint32 CatalogueStamp(qint64 schemaVersion);
// The indexes that earlier builds made and this one drops.
QStringList RetiredIndexes();
// Whether the file (DataDB or WorkDB) carries this program's stamp for its
// schema as it is now; false when it is not open or cannot be read.
bool CarriesCatalogueStamp(const Database& db);
// Writes this program's stamp for the file's schema as it is now: the last
// step of a transaction that changes its schema. Throws DbError.
void StampCatalogue(const Database& db);

// Adds what the work file lacks (UpgradeWorkFile, Fill専用伝票) and makes its
// catalogue rows the program's (Refreshテーブル更新情報) unless it carries the
// stamp, then stamps it. Another build run on the same work file rewrites the
// rows and writes its own stamp, so the next start of this one refreshes them
// again. Throws DbError; the stamp is then not written, so the next start
// checks again.
void BringWorkFileUpToDate();

// Runs the whole upgrade: the print-layout table for files older than "2.05",
// the catalogue pass (missing tables from the program's declaration, missing
// columns from the catalogue), the rebuild of every table with a column whose
// declared type the program has changed (rows and their order kept), the
// indexes that the program declares and the file lacks, the version stamp and
// the ledger backfills (nothing of it when the file carries the catalogue
// stamp, which a complete upgrade writes, and its Version is the program's),
// all in one transaction so that an interrupted upgrade
// is redone at the next start. A file stamped by a newer program is left as it
// is and the user is told. Catalogue rows, rebuilds and indexes that cannot be
// applied (a unique index that the rows already there would violate) are
// skipped and reported in one message, by table; the rest goes on. Throws
// DbError when the upgrade had to be rolled back.
void CreateNewTable();
// Creates 印刷フォーム with its key column only, when the data file lacks it.
void Create印刷フォームテーブル();
// Fill 顧客元帳.入金日付 / 仕入元帳.出金日付 for the rows that already exist.
void Change入金日付_顧客元帳();
void Change出金日付_仕入元帳();

// A version text as a number ("10.00" is newer than "2.05"); a text that is
// not a number counts as older than every version.
double VersionNumber(const QString& version);

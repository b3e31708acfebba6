#include "app/base/StartUp.h"

#include "app/base/CompanySettings.h"
#include "app/base/Compaction.h"
#include "app/base/DataEnv.h"
#include "app/base/Schema.h"
#include "app/base/SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A file of the data folder that is missing is made from the schema; an
// existing file is never touched.
void ensureFile(const QString& path, SchemaFile which, QStringList& errors) {
    if (QFileInfo::exists(path)) return;
    try {
        createDatabaseFile(path, SchemaSql(which));
    } catch (const DbError& e) {
        errors << e.message();
    }
}

// The postal dictionary shipped beside the program is copied into the data
// folder on the first start; without one an empty dictionary is made.
void ensureDictionary(const QString& path, const QString& shipped, QStringList& errors) {
    if (QFileInfo::exists(path)) return;
    if (QFileInfo(shipped).isFile()) {
        const QString part = path + QStringLiteral(".part");
        QFile::remove(part);
        if (QFile::copy(shipped, part) && QFile::rename(part, path)) return;
        QFile::remove(part);
        errors << QStringLiteral("郵便番号辞書「%1」をコピーできません").arg(QDir::toNativeSeparators(shipped));
        return;
    }
    ensureFile(path, SchemaFile::Yubin, errors);
}

QString describe(const QString& what, const QString& path, const QString& why) {
    return QStringLiteral("%1「%2」を開けません: %3").arg(what, QDir::toNativeSeparators(path), why);
}

// The path to open, or empty when the file is empty: the engine would take an
// empty file for a new database and the upgrade would fill it with empty
// tables, hiding that the data was lost (a copy cut short, say).
QString openable(const QString& what, const QString& path, QStringList& errors) {
    const QFileInfo fi(path);
    if (fi.isFile() && fi.size() == 0) {
        errors << describe(what, path, QStringLiteral("空のファイルです（データベースではありません）"));
        return {};
    }
    return path;
}

}  // namespace

void ReadDataEnv() {
    DataEnv.DataPath = Value();
    DataEnv.YubinPath = Value();
    Recordset rs = DataEnv.WorkDB.openRecordset(QStringLiteral("select * from 管理 order by rowid"));
    if (rs.eof()) return;
    rs.moveFirst();
    if (!rs.value(QStringLiteral("DataPath")).isNull()) DataEnv.DataPath = rs.value(QStringLiteral("DataPath"));
    if (!rs.value(QStringLiteral("YubinPath")).isNull()) DataEnv.YubinPath = rs.value(QStringLiteral("YubinPath"));
}

QStringList RunStartUp(const QString& programFolder) {
    QStringList errors;
    const QString sep = QDir::separator();
    QString folder = QDir::cleanPath(programFolder);
    if (folder.endsWith(u'/')) folder.chop(1);
    folder = QDir::toNativeSeparators(folder);

    DataEnv.ProgramFolder = folder;
    DataEnv.DataFolder = folder + sep + QStringLiteral("data") + sep;
    DataEnv.DenpyoImgFolder = folder + sep + QStringLiteral("DenpyoImg") + sep;
    DataEnv.YubinFolder = DataEnv.DataFolder;
    DataEnv.YubinFilePath = DataEnv.DataFolder + QStringLiteral("yubin2000.mdb");
    DataEnv.DataFilePath = DataEnv.DataFolder + QStringLiteral("Vkt2Data.mdb");
    DataEnv.WorkFilePath = DataEnv.DataFolder + QStringLiteral("Vkt2Work.mdb");

    if (!QDir().mkpath(DataEnv.DataFolder))
        errors << QStringLiteral("データフォルダ「%1」を作成できません").arg(DataEnv.DataFolder);
    QDir().mkpath(DataEnv.DenpyoImgFolder);
    ensureFile(DataEnv.WorkFilePath, SchemaFile::Work, errors);

    // The work file first, for the locations kept in 管理.
    const QString workFile = openable(QStringLiteral("作業ファイル"), DataEnv.WorkFilePath, errors);
    OpenResult r = OpenDatabases(QString(), workFile);
    if (!workFile.isEmpty() && !r.workError.isEmpty())
        errors << describe(QStringLiteral("作業ファイル"), DataEnv.WorkFilePath, r.workError);
    try {
        // Work tables declared since the work file was made are added before any is read.
        UpgradeWorkFile();
    } catch (const DbError& e) {
        errors << e.message();
    }
    try {
        if (DataEnv.WorkDB.isOpen()) ReadDataEnv();
    } catch (const DbError& e) {
        errors << e.message();
    }

    if (!DataEnv.DataPath.isNull()) {
        DataEnv.DataFilePath = DataEnv.DataPath.toString();
    } else {
        DataEnv.DataFilePath = DataEnv.DataFolder + QStringLiteral("Vkt2Data.mdb");
        ensureFile(DataEnv.DataFilePath, SchemaFile::Data, errors);
    }
    if (!DataEnv.YubinPath.isNull()) DataEnv.YubinFilePath = DataEnv.YubinPath.toString();
    else ensureDictionary(DataEnv.YubinFilePath, folder + sep + QStringLiteral("yubin2000.mdb"), errors);

    const QString dataFile = openable(QStringLiteral("データファイル"), DataEnv.DataFilePath, errors);
    r = OpenDatabases(dataFile, workFile);
    if (!dataFile.isEmpty() && !r.dataError.isEmpty())
        errors << describe(QStringLiteral("データファイル"), DataEnv.DataFilePath, r.dataError);

    // Each later step runs even when an earlier one failed.
    auto step = [&](auto&& fn) {
        try {
            fn();
        } catch (const DbError& e) {
            errors << e.message();
        }
    };
    step(Refreshテーブル更新情報);
    step(CreateNewTable);
    step(Load自社情報);
    step(WorkFile最適化);
    step(DataFile最適化);
    step(Read用紙設定);
    return errors;
}

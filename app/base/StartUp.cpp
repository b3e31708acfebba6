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

// A new data file starts with the consumption tax in force since 2019/10/01
// (8 % before that day, 10 % from it) beside the program's version: empty
// rates would tax every slip at the 5 % they fall back to, with nothing shown.
std::vector<SeedStatement> seedRows(SchemaFile which) {
    if (which != SchemaFile::Data) return {};
    return {{QStringLiteral("insert into 自社情報 (税率, 税実施, 税率2, Version) values (?, ?, ?, ?)"),
             {Value(8.0), Value(Date(QDate(2019, 10, 1))), Value(10.0), Value(AppVersion)}}};
}

// A file of the data folder that is missing is made from the schema; an
// existing file is never touched.
void ensureFile(const QString& path, SchemaFile which, QStringList& errors) {
    if (QFileInfo::exists(path)) return;
    try {
        createDatabaseFile(path, SchemaSql(which), seedRows(which));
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

// What the program can do without its work file: the slips, lists and
// masters keep their lines in its tables, the hints and locations are rows
// of it; the company, the settings and the stationery layouts are rows of
// the data file.
const QString kWithoutWorkFile = QStringLiteral(
    "作業ファイルがないと、伝票（売上・入金・仕入・出金・見積）、一覧と集計表、顧客・商品・仕入先の情報とコード表、"
    "保守の多くの機能、使用可能伝票の一覧、ヒント、ファイルの場所の変更、最適化は使えません。"
    "使えるのは、自社情報、設定（ファイルの場所を除く）、伝票設定の書式と情報の画面です。"
    "作業ファイルを直して（書き込みできるようにするなど）から、プログラムを起動し直してください。");

QString describe(const QString& what, const QString& path, const QString& why) {
    return QStringLiteral("%1「%2」を開けません: %3").arg(what, QDir::toNativeSeparators(path), why);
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

    // The work file first, for the locations kept in 管理. 管理 seldom moves
    // the data file: the one at its default place is opened beside the work
    // file at once, so that the work file is opened only once; it is opened
    // again only beside a data file that 管理 names or that was made now.
    // A file that cannot be opened (an empty one among them: the engine would
    // take it for a new database) leaves its handle unopened and is told.
    const QString workFile = DataEnv.WorkFilePath;
    const QString defaultData = DataEnv.DataFilePath;
    OpenResult r = OpenDatabases(QFileInfo::exists(defaultData) ? defaultData : QString(), workFile);
    if (!r.workError.isEmpty())
        errors << describe(QStringLiteral("作業ファイル"), DataEnv.WorkFilePath, r.workError) + u'\n' + kWithoutWorkFile;
    try {
        // Work tables declared since the work file was made are added before
        // any is read; a work file stamped by this program is current.
        BringWorkFileUpToDate();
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
        DataEnv.DataFilePath = defaultData;
        ensureFile(DataEnv.DataFilePath, SchemaFile::Data, errors);
    }
    if (!DataEnv.YubinPath.isNull()) DataEnv.YubinFilePath = DataEnv.YubinPath.toString();
    else ensureDictionary(DataEnv.YubinFilePath, folder + sep + QStringLiteral("yubin2000.mdb"), errors);

    if (!DataEnv.DataDB.isOpen() || DataEnv.DataFilePath != defaultData) r = OpenDatabases(DataEnv.DataFilePath, workFile);
    if (!r.dataError.isEmpty())
        errors << describe(QStringLiteral("データファイル"), DataEnv.DataFilePath, r.dataError) +
                      QStringLiteral("\nデータファイルの場所は「設定」の「データパス」で直せます（次回の起動から使われます）。");

    // Each later step runs even when an earlier one failed.
    auto step = [&](auto&& fn) {
        try {
            fn();
        } catch (const DbError& e) {
            errors << e.message();
        }
    };
    step(CreateNewTable);
    step([] { Load自社情報(); });
    step(WorkFile最適化);
    step(DataFile最適化);
    step([] { Read用紙設定(); });
    // With both files open, any hot journal has been rolled back: what a save
    // cut off in its commit left beside the data file can go.
    DataEnv.Ws.removeStaleSuperJournals();
    return errors;
}

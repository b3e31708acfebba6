// Start-up: where the files are taken from, what is reported, what is never
// overwritten.
#include "ShellTestSupport.h"

#include "support/PermissionBitsHold.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString native(const QString& p) { return QDir::toNativeSeparators(p); }

class StartUp : public ShellTest {
protected:
    // Rows of 管理 for the next start; a null text is stored as Null.
    void set管理(const std::vector<std::pair<QString, QString>>& rows) {
        Workspace ws;
        ASSERT_TRUE(ws.open(QString(), workFile()).workError.isEmpty());
        ws.work().execute(QStringLiteral("delete from 管理"));
        for (const auto& [data, yubin] : rows)
            ws.work().execute(QStringLiteral("insert into 管理 (DataPath, YubinPath) values (?, ?)"),
                              {data.isNull() ? Value() : Value(data), yubin.isNull() ? Value() : Value(yubin)});
    }
    bool errorsName(const QStringList& errors, const QString& path) {
        return errors.join(u'\n').contains(native(path));
    }
};

TEST_F(StartUp, FreshFolderMakesTheThreeFilesAndOpensThem) {
    const QStringList errors = start();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(DataEnv.DataFilePath, native(dataFile()));
    EXPECT_EQ(DataEnv.WorkFilePath, native(workFile()));
    EXPECT_EQ(DataEnv.YubinFilePath, native(folder.dataFolder() + QStringLiteral("yubin2000.mdb")));
    EXPECT_EQ(DataEnv.YubinFolder, DataEnv.DataFolder);
    EXPECT_TRUE(QFileInfo(DataEnv.DenpyoImgFolder).isDir());
    EXPECT_TRUE(DataEnv.DataDB.isOpen());
    EXPECT_TRUE(DataEnv.WorkDB.isOpen());
    EXPECT_TRUE(QFileInfo::exists(DataEnv.YubinFilePath));
    // No half-made file is left beside them.
    EXPECT_EQ(QDir(folder.dataFolder()).entryList(QDir::Files).size(), 3);
}

// A data file made at start-up holds the rates in force since 2019/10/01; a
// row the user has changed since is read as it stands at the next start.
TEST_F(StartUp, NewDataFileStartsWithTheTaxInForceSince20191001) {
    ASSERT_TRUE(start().isEmpty());
    Recordset rs = DataEnv.DataDB.openRecordset(QStringLiteral("select 税率, 税実施, 税率2, Version from 自社情報"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toDouble(), 8.0);
    EXPECT_EQ(rs.value(1).toDate(), Date(QDate(2019, 10, 1)));
    EXPECT_EQ(rs.value(2).toDouble(), 10.0);
    EXPECT_EQ(rs.value(3), Value(QStringLiteral("3.42")));
    EXPECT_EQ(自社情報Settings.税率, 8.0);
    EXPECT_EQ(自社情報Settings.税実施, Date(QDate(2019, 10, 1)));
    EXPECT_EQ(自社情報Settings.税率2, 10.0);

    DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set 税率 = 5, 税実施 = null, 税率2 = null"));
    stop();
    ASSERT_TRUE(start().isEmpty());
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 自社情報")).toInt(), 1);
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 税率 from 自社情報")).toDouble(), 5.0);
    EXPECT_TRUE(DataEnv.DataDB.scalar(QStringLiteral("select 税率2 from 自社情報")).isNull());
    EXPECT_FALSE(自社情報Settings.税実施.has_value());
}

// A commit cut off before it named its super-journal in the journals leaves
// the super-journal beside the data file; the next start removes it.
TEST_F(StartUp, SuperJournalOfACutCommitIsRemoved) {
    startAndClose();
    const QString super = dataFile() + QStringLiteral("-mj0A1B2C9D3");
    writeBytes(super, QFile::encodeName(dataFile() + QStringLiteral("-journal")) + '\0');
    stop();
    ASSERT_TRUE(start().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(super));
}

// The rows of 管理 decide where the data file and the dictionary are; only the
// first row counts, and a Null column keeps the default.
TEST_F(StartUp, LocationsFromTheFirstRowOf管理) {
    startAndClose();
    const QString moved = folder.file(QStringLiteral("elsewhere.mdb"));
    const QString moved2 = folder.file(QStringLiteral("second.mdb"));
    const QString yubin = folder.file(QStringLiteral("y.mdb"));
    createDatabaseFile(moved, SchemaSql(SchemaFile::Data));
    createDatabaseFile(moved2, SchemaSql(SchemaFile::Data));
    const QString defData = native(dataFile());
    const QString defYubin = native(folder.dataFolder() + QStringLiteral("yubin2000.mdb"));

    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> rows;
        QString data, yubin;
    } const cases[] = {
        {"empty table", {}, defData, defYubin},
        {"both Null", {{QString(), QString()}}, defData, defYubin},
        {"only DataPath", {{moved, QString()}}, moved, defYubin},
        {"only YubinPath", {{QString(), yubin}}, defData, yubin},
        {"several rows", {{moved, yubin}, {moved2, QString()}}, moved, yubin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set管理(c.rows);
        stop();
        start();
        EXPECT_EQ(DataEnv.DataFilePath, c.data);
        EXPECT_EQ(DataEnv.YubinFilePath, c.yubin);
        EXPECT_TRUE(DataEnv.DataDB.isOpen());
        EXPECT_EQ(DataEnv.DataDB.filePath(), c.data);
        // The work file, the dictionary's folder and the pictures never move.
        EXPECT_EQ(DataEnv.WorkFilePath, native(workFile()));
        EXPECT_EQ(DataEnv.YubinFolder, native(folder.dataFolder()));
        EXPECT_EQ(DataEnv.DenpyoImgFolder, native(folder.file(QStringLiteral("DenpyoImg/"))));
        CloseDatabases();
    }
}

TEST_F(StartUp, MissingMovedDataFileIsReportedWithoutFallingBack) {
    startAndClose();
    const QString missing = folder.file(QStringLiteral("gone/Vkt2Data.mdb"));
    set管理({{missing, QString()}});
    stop();
    const QStringList errors = start();
    EXPECT_TRUE(errorsName(errors, missing)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(DataEnv.DataFilePath, missing);
    EXPECT_FALSE(DataEnv.DataDB.isOpen());  // the default file beside the work file is not used
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(DataEnv.WorkDB.isOpen());
}

// A data file that is not a database is reported and left exactly as it was.
TEST_F(StartUp, DataFileThatIsNotADatabaseIsNeverOverwritten) {
    startAndClose();
    const QByteArray real = bytesOf(dataFile());
    ASSERT_GT(real.size(), 8192);
    struct Case { const char* what; QByteArray bytes; } const cases[] = {
        {"text file renamed", QByteArray("顧客,住所\n山田,東京\n")},
        {"cut inside the first page", real.left(1000)},
        {"cut after the first page", real.left(real.size() / 2)},
        {"empty file", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(dataFile(), c.bytes);
        stop();
        const QStringList errors = start();
        EXPECT_TRUE(errorsName(errors, dataFile())) << errors.join(u'\n').toStdString();
        EXPECT_FALSE(DataEnv.DataDB.isOpen());
        CloseDatabases();
        EXPECT_EQ(bytesOf(dataFile()), c.bytes);
    }
}

// A file that cannot be made is named, and no half-made file is left. The
// folder is blocked by a directory where the file's temporary copy would go
// (deterministic also for a test run with every permission).
TEST_F(StartUp, FileThatCannotBeMadeIsNamedAndNotLeftHalfMade) {
    ASSERT_TRUE(QDir().mkpath(folder.dataFolder() + QStringLiteral("Vkt2Data.mdb.part/x")));
    const QStringList errors = start();
    EXPECT_TRUE(errorsName(errors, dataFile())) << errors.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(dataFile()));
    EXPECT_FALSE(DataEnv.DataDB.isOpen());
    // The other files are made all the same.
    EXPECT_TRUE(DataEnv.WorkDB.isOpen());
}

// A file that can only be read, in a folder that can be written: the engine
// would open it for reading without a word, and the first save would fail.
// It is told by name at start-up and not used; the file stays as it was.
TEST_F(StartUp, FileThatCanOnlyBeReadIsToldAndNotUsed) {
    struct Case {
        const char* what;
        QString path, label;
        bool dataOpen, workOpen;
    } const cases[] = {
        {"data file", dataFile(), QStringLiteral("データファイル"), false, true},
        {"work file", workFile(), QStringLiteral("作業ファイル"), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAndClose();
        stop();
        const QByteArray before = bytesOf(c.path);
        ASSERT_TRUE(QFile::setPermissions(c.path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QStringList errors;
        bool dataOpen = false, workOpen = false;
        {
            const PermissionBitsHold hold;
            if (writable(c.path)) {
                QFile::setPermissions(c.path, QFile::ReadOwner | QFile::WriteOwner);
                GTEST_SKIP() << "read-only files can be written here";
            }
            errors = start();
            dataOpen = DataEnv.DataDB.isOpen();
            workOpen = DataEnv.WorkDB.isOpen();
            CloseDatabases();
        }
        QFile::setPermissions(c.path, QFile::ReadOwner | QFile::WriteOwner);
        const QString told = QStringLiteral("%1「%2」を開けません: 書き込みできません").arg(c.label, native(c.path));
        EXPECT_TRUE(errors.join(u'\n').contains(told)) << errors.join(u'\n').toStdString();
        EXPECT_EQ(dataOpen, c.dataOpen);
        EXPECT_EQ(workOpen, c.workOpen);
        EXPECT_EQ(bytesOf(c.path), before);
        stop();
    }
}

TEST_F(StartUp, SecondStartReusesTheFiles) {
    ASSERT_TRUE(start().isEmpty());
    DataEnv.DataDB.execute(QStringLiteral("insert into 顧客マスタ (名称) values (?)"), {QStringLiteral("山田商店")});
    DataEnv.WorkDB.execute(QStringLiteral("insert into ZohHint (FormName, Contents) values (?, ?)"),
                           {QStringLiteral("Uden"), QStringLiteral("ヒント")});
    CloseDatabases();
    stop();
    const QStringList errors = start();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 名称 from 顧客マスタ")).toString(), QStringLiteral("山田商店"));
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select Contents from ZohHint")).toString(), QStringLiteral("ヒント"));
}

}  // namespace

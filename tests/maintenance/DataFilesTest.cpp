// Compaction of a closed data file at any path.
#include "app/base/DataEnv.h"
#include "app/maintenance/DataFiles.h"
#include "platform/db/Database.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>

namespace {

class Compaction : public AppFixture {
protected:
    // A database with a thousand rows, half of them deleted: room to gain.
    QString makeFile(const QString& folder) {
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/old.mdb");
        createDatabaseFile(path, QStringLiteral("CREATE TABLE t (n LONG, s LONGTEXT);"));
        Workspace ws;
        const OpenResult r = ws.open(path, QString());
        EXPECT_TRUE(r.dataError.isEmpty()) << r.dataError.toStdString();
        ws.beginTrans();
        for (int i = 0; i < 1000; ++i)
            ws.data().execute(QStringLiteral("insert into t values (?, ?)"), {Value(i), Value(QString(200, u'x'))});
        ws.data().execute(QStringLiteral("delete from t where n % 2 = 1"));
        ws.commitTrans();
        ws.close();
        return path;
    }
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString temp() const { return folder.dataFolder() + QStringLiteral("Vkt2DataCompct.mdb"); }
    QString back() const { return folder.dataFolder() + QStringLiteral("Vkt2DataBack.mdb"); }
};

TEST_F(Compaction, AFileElsewhereIsCompactedThroughTheDataFolder) {
    const QString path = makeFile(folder.file(QStringLiteral("archive")));
    const QByteArray before = bytes(path);
    QFile stale(temp());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left over");
    stale.close();

    QString why;
    ASSERT_TRUE(ExecDataFile最適化(path, &why)) << why.toStdString();
    EXPECT_LT(bytes(path).size(), before.size());
    EXPECT_EQ(bytes(back()), before);
    EXPECT_FALSE(QFile::exists(temp()));
    EXPECT_EQ(QDir(folder.file(QStringLiteral("archive"))).entryList(QDir::Files), QStringList("old.mdb"));
    Workspace ws;
    ASSERT_TRUE(ws.open(path, QString()).dataError.isEmpty());
    EXPECT_EQ(ws.data().scalar(QStringLiteral("select count(*) || '|' || sum(n) from t")).toString(), "500|249500");
    EXPECT_EQ(ws.data().scalar(QStringLiteral("pragma integrity_check")).toString(), "ok");
}

TEST_F(Compaction, AFailureLeavesTheFileByteForByte) {
    const QString path = makeFile(folder.file(QStringLiteral("archive")));
    const QByteArray before = bytes(path);
    ASSERT_TRUE(QDir().mkpath(temp()));  // a leftover that cannot be removed
    QString why;
    EXPECT_FALSE(ExecDataFile最適化(path, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(bytes(path), before);

    QDir(temp()).removeRecursively();
    EXPECT_FALSE(ExecDataFile最適化(folder.file(QStringLiteral("missing.mdb")), &why));
    EXPECT_FALSE(QFile::exists(temp()));
}

class OtherDataFile : public AppFixture {
protected:
    // A copy of the data file in use, taken while it is closed.
    QString copyOfDataFile(const QString& name) {
        const QString to = folder.file(name);
        CloseDatabases();
        EXPECT_TRUE(QFile::copy(DataEnv.DataFilePath, to));
        EXPECT_TRUE(ReopenDatabases().ok());
        return to;
    }
    static void onFile(const QString& path, const QString& sql) {
        Workspace ws;
        ASSERT_TRUE(ws.open(path, QString()).dataError.isEmpty());
        ws.data().execute(sql);
    }
};

TEST_F(OtherDataFile, OpensInPlaceAndBackAgain) {
    const QString other = copyOfDataFile(QStringLiteral("2003年度.mdb"));
    onFile(other, QStringLiteral("insert into 顧客マスタ (名称) values ('分割前')"));
    onFile(other, QStringLiteral("drop index 見積書_顧客名"));  // an older file: the upgrade adds it
    EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
    ASSERT_EQ(OpenDataFileAs(other), QString());
    EXPECT_EQ(OpenDataFilePath(), other);
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 顧客マスタ where 名称 = '分割前'")).toInt(), 1);
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from sqlite_master where name = '見積書_顧客名'")).toInt(), 1);
    EXPECT_TRUE(DataEnv.WorkDB.isOpen());
    ASSERT_EQ(ReopenDataFile(), QString());
    EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 顧客マスタ where 名称 = '分割前'")).toInt(), 0);
}

TEST_F(OtherDataFile, RefusedFilesLeaveTheDataFileOpen) {
    const QString newer = copyOfDataFile(QStringLiteral("newer.mdb"));
    onFile(newer, QStringLiteral("update 自社情報 set Version = '99.00'"));
    const QString text = folder.file(QStringLiteral("memo.mdb"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("not a database\n");
    t.close();
    const QString cut = copyOfDataFile(QStringLiteral("cut.mdb"));
    QFile c(cut);
    ASSERT_TRUE(c.open(QIODevice::ReadWrite));
    c.resize(c.size() / 2);
    c.close();
    const QString work = DataEnv.WorkFilePath;  // no 自社情報
    for (const QString& path : {newer, text, cut, work, folder.file(QStringLiteral("missing.mdb"))}) {
        const QString why = OpenDataFileAs(path);
        EXPECT_FALSE(why.isEmpty()) << path.toStdString();
        EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
        EXPECT_TRUE(DataEnv.DataDB.hasTable(QStringLiteral("自社情報")));
    }
    EXPECT_TRUE(OpenDataFileAs(newer).contains(QStringLiteral("99.00")));
}

TEST_F(OtherDataFile, ReplaceTakesACheckedCopyAndKeepsTheSourceAndABackup) {
    const QString source = copyOfDataFile(QStringLiteral("読込.mdb"));
    onFile(source, QStringLiteral("insert into 顧客マスタ (名称) values ('読み込んだ')"));
    onFile(source, QStringLiteral("drop index 見積書_顧客名"));
    DataEnv.DataDB.execute(QStringLiteral("insert into 顧客マスタ (名称) values ('元の')"));
    const QByteArray sourceBytes = [&] { QFile f(source); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    ASSERT_EQ(ReplaceDataFile(source), QString());
    EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select group_concat(名称) from 顧客マスタ")).toString(), "読み込んだ");
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from sqlite_master where name = '見積書_顧客名'")).toInt(), 1);
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), sourceBytes);
    Workspace ws;
    ASSERT_TRUE(ws.open(folder.dataFolder() + QStringLiteral("Vkt2DataBack.mdb"), QString()).dataError.isEmpty());
    EXPECT_EQ(ws.data().scalar(QStringLiteral("select group_concat(名称) from 顧客マスタ")).toString(), "元の");
    EXPECT_FALSE(QFile::exists(DataEnv.DataFilePath + QStringLiteral(".incoming")));
}

TEST_F(OtherDataFile, ReplaceRefusesTheWorkFileAndChangesNothing) {
    DataEnv.DataDB.execute(QStringLiteral("insert into 顧客マスタ (名称) values ('元の')"));
    EXPECT_FALSE(ReplaceDataFile(DataEnv.WorkFilePath).isEmpty());
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select group_concat(名称) from 顧客マスタ")).toString(), "元の");
    EXPECT_FALSE(QFile::exists(folder.dataFolder() + QStringLiteral("Vkt2DataBack.mdb")));
}

}  // namespace

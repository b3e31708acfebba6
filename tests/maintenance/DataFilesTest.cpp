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

}  // namespace

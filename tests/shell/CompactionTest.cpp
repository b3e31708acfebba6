// Scheduled compaction: the days it runs, what it keeps, and that a failure
// leaves the live file as it was.
#include "ShellTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString kWorkText = QStringLiteral("作業ファイルを最適化しています･･･");
const QString kDataText = QStringLiteral("データファイルを最適化しています･･･");

class Compaction : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(start().isEmpty());
        panelTexts.clear();
    }
    // Both compactions, as the start-up runs them, on the given day and schedule.
    void compactOn(QDate day, const QString& schedule) {
        setToday(day);
        自社情報Settings.最適化 = schedule;
        panelTexts.clear();
        WorkFile最適化();
        DataFile最適化();
    }
    bool compactedData() const { return !panelTexts.filter(kDataText).isEmpty(); }
    bool compactedWork() const { return !panelTexts.filter(kWorkText).isEmpty(); }
    // The text the panel shows while a file is compacted: which, and where.
    static QString progress(const QString& text, const QString& file) {
        return text + QStringLiteral("\n「%1」").arg(QDir::toNativeSeparators(file));
    }
    Value lastDay() { return DataEnv.WorkDB.scalar(QStringLiteral("select 最適化日付 from 管理ワーク")); }
    void forgetLastDay() { DataEnv.WorkDB.execute(QStringLiteral("update 管理ワーク set 最適化日付 = null")); }

    // Some customers, half of them deleted again, so there is space to reclaim.
    void fillCustomers() {
        Transaction t(DataEnv.Ws);
        for (int i = 0; i < 400; ++i)
            DataEnv.DataDB.execute(QStringLiteral("insert into 顧客マスタ (code, 名称, 住所1) values (?, ?, ?)"),
                                   {i, QStringLiteral("顧客%1").arg(i), QString(200, u'住')});
        DataEnv.DataDB.execute(QStringLiteral("delete from 顧客マスタ where code % 2 = 1"));
        t.commit();
    }
    qint64 customers() { return DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 顧客マスタ")).toInt(); }

    QString back() const { return folder.dataFolder() + QStringLiteral("Vkt2DataBack.mdb"); }
    QString dataCompct() const { return folder.dataFolder() + QStringLiteral("Vkt2DataCompct.mdb"); }
    QString workCompct() const { return folder.dataFolder() + QStringLiteral("Vkt2WorkCompct.mdb"); }

    // After a failure: the panel names the file and says it is as it was, no
    // day is kept, and the program goes on with the live file.
    void expectFailureReported(const QString& what, const QString& file) {
        ASSERT_FALSE(panelTexts.isEmpty());
        EXPECT_TRUE(panelTexts.last().contains(
            QStringLiteral("%1「%2」の最適化に失敗しました。ファイルは元のままです。").arg(what, QDir::toNativeSeparators(file))))
            << panelTexts.last().toStdString();
        EXPECT_TRUE(DataEnv.DataDB.isOpen());
        EXPECT_TRUE(DataEnv.WorkDB.isOpen());
    }
};

TEST_F(Compaction, ScheduleWordsGateTheDays) {
    struct Case { const char16_t* schedule; int day; bool runs; } const cases[] = {
        {u"１０日ごと", 1, true},   {u"１０日ごと", 11, true},  {u"１０日ごと", 21, true},
        {u"１０日ごと", 31, true},  {u"１０日ごと", 10, false}, {u"１０日ごと", 20, false},
        {u"１０日ごと", 30, false}, {u"１０日ごと", 2, false},
        {u"月１回", 1, true},        {u"月１回", 2, false},       {u"月１回", 11, false},
        {u"最適化しない", 1, false}, {u"最適化しない", 11, false},
        {u"毎日", 2, true},          {u"", 17, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 day %2").arg(QString::fromUtf16(c.schedule)).arg(c.day).toStdString());
        forgetLastDay();
        compactOn(QDate(2024, 1, c.day), QString::fromUtf16(c.schedule));
        EXPECT_EQ(compactedWork(), c.runs);
        EXPECT_EQ(compactedData(), c.runs);
        if (c.runs) EXPECT_EQ(panelTexts.last(), QString());  // hidden again
        // Never twice on one day.
        compactOn(QDate(2024, 1, c.day), QString::fromUtf16(c.schedule));
        EXPECT_TRUE(panelTexts.isEmpty());
    }
}

TEST_F(Compaction, OnceOnTheFirstThroughTheStartUp) {
    CloseDatabases();
    stop();
    setToday(QDate(2024, 6, 1));
    ASSERT_TRUE(start().isEmpty());  // the loaded default schedule is "月１回"
    EXPECT_EQ(panelTexts, (QStringList{progress(kWorkText, workFile()), QString(), progress(kDataText, dataFile()), QString()}));
    EXPECT_EQ(lastDay(), Value(Date(2024, 6, 1)));
    CloseDatabases();
    stop();
    panelTexts.clear();
    ASSERT_TRUE(start().isEmpty());
    EXPECT_TRUE(panelTexts.isEmpty());
    CloseDatabases();
    stop();
    setToday(QDate(2024, 6, 2));
    ASSERT_TRUE(start().isEmpty());
    EXPECT_TRUE(panelTexts.isEmpty());
}

TEST_F(Compaction, DataIsAllThereAndTheBackupHoldsTheFileAsItWas) {
    fillCustomers();
    DataEnv.WorkDB.execute(QStringLiteral("insert into ZohHint (FormName, Contents) values ('Uden', 'ヒント')"));
    writeBytes(back(), "an earlier backup");
    CloseDatabases();
    const QByteArray before = bytesOf(dataFile());
    ReopenDatabases();

    compactOn(QDate(2024, 1, 1), QStringLiteral("月１回"));

    EXPECT_EQ(customers(), 200);
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 住所1 from 顧客マスタ where code = 398")).toString(), QString(200, u'住'));
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select Contents from ZohHint")).toString(), QStringLiteral("ヒント"));
    EXPECT_EQ(bytesOf(back()), before);
    EXPECT_LT(QFileInfo(dataFile()).size(), before.size());
    EXPECT_EQ(lastDay(), Value(Date(2024, 1, 1)));
    EXPECT_FALSE(QFileInfo::exists(dataCompct()));
    EXPECT_FALSE(QFileInfo::exists(workCompct()));
    // The databases are open on the compacted files and can be written.
    DataEnv.DataDB.execute(QStringLiteral("insert into 顧客マスタ (名称) values ('後から')"));
    EXPECT_EQ(customers(), 201);
}

// A leftover copy of an interrupted run is removed and never put in the live
// file's place.
TEST_F(Compaction, LeftoverCopyIsNeverCopiedOverTheLiveFile) {
    fillCustomers();
    createDatabaseFile(dataCompct(), SchemaSql(SchemaFile::Data));  // an empty data file
    createDatabaseFile(workCompct(), SchemaSql(SchemaFile::Work));
    compactOn(QDate(2024, 1, 1), QStringLiteral("月１回"));
    EXPECT_EQ(panelTexts.last(), QString());
    EXPECT_EQ(customers(), 200);
    EXPECT_FALSE(QFileInfo::exists(dataCompct()));
}

// Each way the compaction can fail leaves the live file byte for byte as it
// was, records no day and tells the user on the panel.
TEST_F(Compaction, FailureLeavesTheLiveFileAsItWas) {
    fillCustomers();
    struct Case {
        const char* what;
        QString blocked;  // a path turned into a directory that cannot be removed
    } const cases[] = {
        {"leftover copy that cannot be removed", dataCompct()},
        {"backup that cannot be written", back()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forgetLastDay();
        CloseDatabases();
        const QByteArray before = bytesOf(dataFile());
        QFile::remove(c.blocked);
        ASSERT_TRUE(QDir().mkpath(c.blocked + QStringLiteral("/x")));
        ReopenDatabases();

        setToday(QDate(2024, 1, 1));
        自社情報Settings.最適化 = QStringLiteral("月１回");
        panelTexts.clear();
        DataFile最適化();

        EXPECT_EQ(panelTexts.first(), progress(kDataText, dataFile()));
        expectFailureReported(QStringLiteral("データファイル"), dataFile());
        EXPECT_TRUE(lastDay().isNull());
        EXPECT_EQ(customers(), 200);
        CloseDatabases();
        EXPECT_EQ(bytesOf(dataFile()), before);
        QDir(c.blocked).removeRecursively();
        ReopenDatabases();
    }
}

TEST_F(Compaction, WorkFileFailureLeavesItAsItWas) {
    CloseDatabases();
    const QByteArray before = bytesOf(workFile());
    ASSERT_TRUE(QDir().mkpath(workCompct() + QStringLiteral("/x")));
    ReopenDatabases();
    setToday(QDate(2024, 1, 1));
    自社情報Settings.最適化 = QStringLiteral("月１回");
    WorkFile最適化();
    expectFailureReported(QStringLiteral("作業ファイル"), workFile());
    CloseDatabases();
    EXPECT_EQ(bytesOf(workFile()), before);
    ReopenDatabases();
    // The data file's compaction still runs; the work file's failure stays on the panel.
    DataFile最適化();
    EXPECT_TRUE(panelTexts.last().startsWith(QStringLiteral("作業ファイル「%1」の最適化に失敗しました").arg(QDir::toNativeSeparators(workFile()))));
}

// With the data file missing (a wrong location), the work file is compacted
// all the same and the panel says nothing of a failure: the data file was not
// open before, and the start-up tells that on its own.
TEST_F(Compaction, AMissingDataFileIsNoFailureOfTheWorkFile) {
    const QString missing = folder.file(QStringLiteral("無い/Vkt2Data.mdb"));
    DataEnv.WorkDB.execute(QStringLiteral("insert into 管理 (DataPath) values (?)"), {missing});
    CloseDatabases();
    stop();
    setToday(QDate(2024, 6, 1));
    const QStringList errors = start();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(missing));
    EXPECT_EQ(panelTexts, (QStringList{progress(kWorkText, workFile()), QString()}));
    EXPECT_TRUE(DataEnv.WorkDB.isOpen());
    EXPECT_FALSE(DataEnv.DataDB.isOpen());
}

// Another program with the data file open in a transaction (a user of the
// same shared folder): the compaction is skipped and said so, the live file
// and the backup are not touched, and no day is recorded, so the next start
// tries again.
TEST_F(Compaction, FileInUseByAnotherConnectionIsNotCompacted) {
    fillCustomers();
    for (const char* use : {"write", "read"}) {
        SCOPED_TRACE(use);
        forgetLastDay();
        CloseDatabases();
        const QByteArray before = bytesOf(dataFile());
        ReopenDatabases();
        QFile::remove(back());

        Workspace other;
        ASSERT_TRUE(other.open(dataFile(), QString()).dataError.isEmpty());
        other.beginTrans();
        if (QByteArray(use) == "write") other.data().execute(QStringLiteral("insert into 顧客マスタ (名称) values ('他の利用者')"));
        else other.data().scalar(QStringLiteral("select count(*) from 顧客マスタ"));

        compactOn(QDate(2024, 1, 1), QStringLiteral("月１回"));
        ASSERT_FALSE(panelTexts.isEmpty());
        EXPECT_TRUE(panelTexts.last().contains(QStringLiteral("使用中のため、今回は最適化しませんでした"))) << panelTexts.last().toStdString();
        EXPECT_TRUE(panelTexts.last().contains(QDir::toNativeSeparators(dataFile())));
        EXPECT_TRUE(lastDay().isNull());
        EXPECT_FALSE(QFileInfo::exists(back()));
        EXPECT_FALSE(QFileInfo::exists(dataCompct()));
        EXPECT_EQ(bytesOf(dataFile()), before);

        // The other program goes on with the file.
        other.commitTrans();
        other.close();
        EXPECT_EQ(customers(), QByteArray(use) == "write" ? 201 : 200);
        DataEnv.DataDB.execute(QStringLiteral("delete from 顧客マスタ where 名称 = '他の利用者'"));
    }
    // Once the file is free, the next start compacts it.
    compactOn(QDate(2024, 1, 1), QStringLiteral("月１回"));
    EXPECT_EQ(panelTexts.last(), QString());
    EXPECT_EQ(lastDay(), Value(Date(2024, 1, 1)));
}

// A group-shared file stays group-shared: the compacted files keep their
// permission bits, and the backup copy is readable by no one else either.
TEST_F(Compaction, FilesKeepTheirPermissionBits) {
    fillCustomers();
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;  // 0640
    const auto groupWrite = shared | QFileDevice::WriteGroup;                                       // 0660
    CloseDatabases();
    ASSERT_TRUE(QFile::setPermissions(dataFile(), shared));
    ASSERT_TRUE(QFile::setPermissions(workFile(), groupWrite));
    ReopenDatabases();
    const qint64 before = QFileInfo(dataFile()).size();
    compactOn(QDate(2024, 1, 1), QStringLiteral("月１回"));
    EXPECT_EQ(panelTexts.last(), QString());
    EXPECT_LT(QFileInfo(dataFile()).size(), before);  // it was compacted
    auto bits = [](const QString& path) { return QFileInfo(path).permissions() & 0x7077; };  // owner, group, others
    EXPECT_EQ(bits(dataFile()), shared);
    EXPECT_EQ(bits(workFile()), groupWrite);
    EXPECT_EQ(bits(back()), shared);
    EXPECT_EQ(customers(), 200);
}

// A full disk: files cannot grow past a few kilobytes, so the backup copy
// fails part-way. The live file is untouched and the user is told.
TEST_F(Compaction, FullDiskLeavesTheLiveFileUntouched) {
    fillCustomers();
    CloseDatabases();
    const QByteArray before = bytesOf(dataFile());
    ASSERT_GT(before.size(), 16 * 1024);
    ReopenDatabases();
    setToday(QDate(2024, 1, 1));
    自社情報Settings.最適化 = QStringLiteral("月１回");

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    rlimit small = old;
    small.rlim_cur = 8 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    DataFile最適化();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    expectFailureReported(QStringLiteral("データファイル"), dataFile());
    EXPECT_TRUE(lastDay().isNull());
    CloseDatabases();
    EXPECT_EQ(bytesOf(dataFile()), before);
    // Nothing half-written is left in the data folder.
    QStringList files = QDir(folder.dataFolder()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("Vkt2Data.mdb"), QStringLiteral("Vkt2Work.mdb"), QStringLiteral("yubin2000.mdb")}));
}

// With the data file moved by 管理, the backup and the temporary copy still go
// to the program's data folder, and the backup is taken from the moved file.
TEST_F(Compaction, MovedDataFileIsBackedUpIntoTheDataFolder) {
    const QString moved = folder.file(QStringLiteral("other/moved.mdb"));
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("other"))));
    createDatabaseFile(moved, SchemaSql(SchemaFile::Data));
    DataEnv.WorkDB.execute(QStringLiteral("insert into 管理 (DataPath) values (?)"), {moved});
    CloseDatabases();
    stop();
    ASSERT_TRUE(start().isEmpty());
    ASSERT_EQ(DataEnv.DataFilePath, moved);
    fillCustomers();
    CloseDatabases();
    const QByteArray before = bytesOf(moved);
    ReopenDatabases();

    compactOn(QDate(2024, 1, 1), QStringLiteral("月１回"));
    EXPECT_EQ(panelTexts.last(), QString());
    EXPECT_EQ(bytesOf(back()), before);
    EXPECT_EQ(customers(), 200);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("other/Vkt2DataBack.mdb"))));
    EXPECT_EQ(DataEnv.DataDB.filePath(), moved);
}

// A data file in a folder that cannot be written (a read-only share): the
// compacted copy cannot be written back, the user is told, and the live file
// is as it was.
TEST_F(Compaction, DataFileInAReadOnlyFolderIsLeftAsItWas) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    const QString other = folder.file(QStringLiteral("other"));
    const QString moved = other + QStringLiteral("/moved.mdb");
    ASSERT_TRUE(QDir().mkpath(other));
    createDatabaseFile(moved, SchemaSql(SchemaFile::Data));
    DataEnv.WorkDB.execute(QStringLiteral("insert into 管理 (DataPath) values (?)"), {moved});
    stop();
    ASSERT_TRUE(start().isEmpty());
    fillCustomers();
    CloseDatabases();
    const QByteArray before = bytesOf(moved);
    ASSERT_TRUE(QFile::setPermissions(other, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ReopenDatabases();

    compactOn(QDate(2024, 1, 1), QStringLiteral("月１回"));
    expectFailureReported(QStringLiteral("データファイル"), moved);
    EXPECT_TRUE(lastDay().isNull());
    EXPECT_EQ(customers(), 200);
    CloseDatabases();
    EXPECT_EQ(bytesOf(moved), before);
    QFile::setPermissions(other, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

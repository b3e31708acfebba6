// Compaction of a closed data file at any path; another data file opened
// in place of the one in use; copies of the data file to and from a file
// the user names.
#include "app/base/DataEnv.h"
#include "app/maintenance/DataFiles.h"
#include "platform/db/Database.h"
#include "app/maintenance/Hosyu.h"
#include "app/maintenance/HosyuFileTabs.h"
#include "platform/os/Dialogs.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/TabStrip.h"
#include "support/AppFixture.h"
#include "support/FileBytes.h"
#include "support/ScreenFixture.h"

#include <QDir>
#include <QFile>

namespace {

// Fixture for compacting a closed data file; temp and back name the scratch file and the backup
// that compaction keeps in the data folder, wherever the compacted file itself lives.
class Compaction : public AppFixture {
protected:
    // A database with a thousand rows, half of them deleted: room to gain.
    QString makeFile(const QString& folder) {
        // The archive subfolder does not exist yet in a fresh fixture folder.
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/old.mdb");
        createDatabaseFile(path, QStringLiteral("CREATE TABLE t (n LONG, s LONGTEXT);"));
        Workspace ws;
        const OpenResult r = ws.open(path, QString());
        EXPECT_TRUE(r.dataError.isEmpty()) << r.dataError.toStdString();
        ws.beginTrans();
        for (int i = 0; i < 1000; ++i)
            ws.data().execute(QStringLiteral("insert into t values (?, ?)"), {Value(i), Value(QString(200, u'x'))});
        // Deleting odd n leaves 500 rows, n = 0, 2, ..., 998, which sum to 2 × (0 + ... + 499) =
        // 249500, the pair checked after compaction; the freed space is what compaction reclaims.
        ws.data().execute(QStringLiteral("delete from t where n % 2 = 1"));
        ws.commitTrans();
        // Compaction works on a closed file, so this Workspace lets go of it first.
        ws.close();
        return path;
    }
    QString temp() const { return folder.dataFolder() + QStringLiteral("Vkt2DataCompct.mdb"); }
    QString back() const { return folder.dataFolder() + QStringLiteral("Vkt2DataBack.mdb"); }
};

TEST_F(Compaction, AFileElsewhereIsCompactedThroughTheDataFolder) {
    const QString path = makeFile(folder.file(QStringLiteral("archive")));
    const QByteArray before = FileBytes(path);
    // A stale scratch file is planted: compaction must replace it rather than fail on it, and must
    // remove it afterwards.
    QFile stale(temp());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left over");
    stale.close();

    QString why;
    // True on success; on failure the reason is put in why.
    ASSERT_TRUE(ExecDataFile最適化(path, &why)) << why.toStdString();
    EXPECT_LT(FileBytes(path).size(), before.size());
    // The backup is the file exactly as it was before compaction.
    EXPECT_EQ(FileBytes(back()), before);
    EXPECT_FALSE(QFile::exists(temp()));
    // Nothing else is left beside the compacted file, so the scratch work happened in the data
    // folder.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("archive"))).entryList(QDir::Files), QStringList("old.mdb"));
    Workspace ws;
    ASSERT_TRUE(ws.open(path, QString()).dataError.isEmpty());
    EXPECT_EQ(ws.data().scalar(QStringLiteral("select count(*) || '|' || sum(n) from t")).toString(), "500|249500");
    EXPECT_EQ(ws.data().scalar(QStringLiteral("pragma integrity_check")).toString(), "ok");
}

TEST_F(Compaction, AFailureLeavesTheFileByteForByte) {
    const QString path = makeFile(folder.file(QStringLiteral("archive")));
    const QByteArray before = FileBytes(path);
    // A directory at the scratch path cannot be replaced as a file, so compaction must give up
    // before it touches the source.
    ASSERT_TRUE(QDir().mkpath(temp()));  // a leftover that cannot be removed
    QString why;
    EXPECT_FALSE(ExecDataFile最適化(path, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(FileBytes(path), before);

    // The directory goes first so the second case fails for its own reason, a missing source,
    // which must not leave a scratch file either.
    QDir(temp()).removeRecursively();
    EXPECT_FALSE(ExecDataFile最適化(folder.file(QStringLiteral("missing.mdb")), &why));
    EXPECT_FALSE(QFile::exists(temp()));
}

// Fixture for switching the open data file: copies of the live file are edited through separate
// Workspaces, outside DataEnv's databases, then opened or read in.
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
    // A fresh Workspace per statement, apart from DataEnv's databases, so each edit opens the file
    // on its own.
    static void onFile(const QString& path, const QString& sql) {
        Workspace ws;
        ASSERT_TRUE(ws.open(path, QString()).dataError.isEmpty());
        ws.data().execute(sql);
    }
};

TEST_F(OtherDataFile, OpensInPlaceAndBackAgain) {
    const QString other = copyOfDataFile(QStringLiteral("2003年度.mdb"));
    // A row only this copy holds, so a count tells which file DataDB is reading.
    onFile(other, QStringLiteral("insert into 顧客マスタ (名称) values ('分割前')"));
    // An older file: without this build's stamp, and the upgrade adds the index.
    onFile(other, QStringLiteral("drop index 見積書_顧客名"));
    onFile(other, QStringLiteral("pragma user_version = 0"));
    EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
    // An empty string means success; otherwise it is the reason for refusing.
    ASSERT_EQ(OpenDataFileAs(other), QString());
    EXPECT_EQ(OpenDataFilePath(), other);
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 顧客マスタ where 名称 = '分割前'")).toInt(), 1);
    // The dropped index is back: opening the older file ran the upgrade on it.
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from sqlite_master where name = '見積書_顧客名'")).toInt(), 1);
    // Only the data database is swapped; the work database stays open.
    EXPECT_TRUE(DataEnv.WorkDB.isOpen());
    // Back to the configured file, shown by the marker row no longer counting.
    ASSERT_EQ(ReopenDataFile(), QString());
    EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 顧客マスタ where 名称 = '分割前'")).toInt(), 0);
}

TEST_F(OtherDataFile, RefusedFilesLeaveTheDataFileOpen) {
    // Five files to refuse: one stamped by a newer version, a text file named .mdb, a copy cut to
    // half its length, the work file, and a path with no file.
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
    // After each refusal the configured file must still be open and still hold 自社情報, so a refused
    // file is never left half open.
    for (const QString& path : {newer, text, cut, work, folder.file(QStringLiteral("missing.mdb"))}) {
        const QString why = OpenDataFileAs(path);
        EXPECT_FALSE(why.isEmpty()) << path.toStdString();
        EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
        EXPECT_TRUE(DataEnv.DataDB.hasTable(QStringLiteral("自社情報")));
    }
    // The reason given for the newer file quotes the version it carries.
    EXPECT_TRUE(OpenDataFileAs(newer).contains(QStringLiteral("99.00")));
}

TEST_F(OtherDataFile, ReplaceTakesACheckedCopyAndKeepsTheSourceAndABackup) {
    const QString source = copyOfDataFile(QStringLiteral("読込.mdb"));
    onFile(source, QStringLiteral("insert into 顧客マスタ (名称) values ('読み込んだ')"));
    onFile(source, QStringLiteral("drop index 見積書_顧客名"));
    onFile(source, QStringLiteral("pragma user_version = 0"));
    DataEnv.DataDB.execute(QStringLiteral("insert into 顧客マスタ (名称) values ('元の')"));
    // Taken before the replace to prove that neither the checks nor the upgrade wrote to the
    // source.
    const QByteArray sourceBytes = [&] { QFile f(source); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    ASSERT_EQ(ReplaceDataFile(source), QString());
    // The configured path stays: the contents are swapped, not the file in use.
    EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
    // Only the source's row remains, since the copy was taken before 元の went into the live file.
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select group_concat(名称) from 顧客マスタ")).toString(), "読み込んだ");
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from sqlite_master where name = '見積書_顧客名'")).toInt(), 1);
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), sourceBytes);
    Workspace ws;
    // The backup holds the live file as it was just before the replace, with its 元の row.
    ASSERT_TRUE(ws.open(folder.dataFolder() + QStringLiteral("Vkt2DataBack.mdb"), QString()).dataError.isEmpty());
    EXPECT_EQ(ws.data().scalar(QStringLiteral("select group_concat(名称) from 顧客マスタ")).toString(), "元の");
    // The staging copy, named after the data file with .incoming appended, is gone after a
    // successful replace.
    EXPECT_FALSE(QFile::exists(DataEnv.DataFilePath + QStringLiteral(".incoming")));
}

TEST_F(OtherDataFile, ReplaceRefusesTheWorkFileAndChangesNothing) {
    DataEnv.DataDB.execute(QStringLiteral("insert into 顧客マスタ (名称) values ('元の')"));
    EXPECT_FALSE(ReplaceDataFile(DataEnv.WorkFilePath).isEmpty());
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select group_concat(名称) from 顧客マスタ")).toString(), "元の");
    // No backup exists, so the work file was refused before the step that keeps the old file.
    EXPECT_FALSE(QFile::exists(folder.dataFolder() + QStringLiteral("Vkt2DataBack.mdb")));
}

}  // namespace

namespace {

using namespace Qt::StringLiterals;

// The disk half of the tab データコピー, through its buttons.
class CopyTab : public ScreenFixture<Hosyu> {
protected:
    // One known row in the live file before the screen opens identifies every copy the tab makes.
    void SetUp() override {
        ScreenFixture::SetUp();
        DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称) values ('元の')"_s);
        h = open();
        h->SSTab1->SetTab(HosyuTab::データコピー);
    }
    // Names from any file, read through its own Workspace and joined with commas by group_concat.
    static QString names(const QString& path) {
        Workspace ws;
        EXPECT_TRUE(ws.open(path, QString(), true).dataError.isEmpty());
        return ws.data().scalar(u"select group_concat(名称) from 顧客マスタ"_s).toString();
    }
    static QString namesNow() { return DataEnv.DataDB.scalar(u"select group_concat(名称) from 顧客マスタ"_s).toString(); }
    Hosyu* h = nullptr;
};

TEST_F(CopyTab, CopyOutAsksBeforeReplacingAndRefusesTheProgramsFiles) {
    const QString to = folder.file(u"usb/Vkt2data.mdb"_s);
    QDir().mkpath(folder.file(u"usb"_s));
    {
        // A script with no answers cancels the dialog while recording the parameters it was shown.
        FileDialogScript cancel;
        h->tabデータコピー->cmdHD書込->click();
        ASSERT_EQ(cancel.Shown().size(), 1);
        const FileDialogParams& p = cancel.Shown()[0];
        EXPECT_EQ(p.DialogTitle, u"ファイルの保存..."_s);
        EXPECT_EQ(p.DefaultName, u"Vkt2data.mdb"_s);
        EXPECT_EQ(p.Filter, u"MDB ファイル(*.mdb)|*.mdb|"_s);
        EXPECT_EQ(p.InitialDir, folder.dataFolder());
    }
    EXPECT_TRUE(boxes.Shown().isEmpty());
    {
        FileDialogScript files({to});
        h->tabデータコピー->cmdHD書込->click();
    }
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, to + u" にコピーしました。"_s);
    EXPECT_EQ(boxes.Last().title, u"コピー完了"_s);
    EXPECT_EQ(names(to), u"元の"_s);

    // Over an existing file: No keeps it; Yes replaces it. The dialog opens
    // where the last one was left.
    DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称) values ('次の')"_s);
    // Kept to show that answering No leaves the existing file untouched.
    const QByteArray first = FileBytes(to);
    boxes.Clear();
    boxes.Answer(R::No);
    {
        FileDialogScript files({to});
        h->tabデータコピー->cmdHD書込->click();
        // The second dialog opens in the folder of the file chosen last, not in the data folder.
        EXPECT_EQ(files.Shown()[0].InitialDir, folder.file(u"usb"_s));
    }
    EXPECT_EQ(messages(), QStringList(to + u" は存在しています。上書きしてよろしいですか"_s));
    EXPECT_EQ(FileBytes(to), first);
    boxes.Clear();
    boxes.Answer(R::Yes);
    {
        FileDialogScript files({to});
        h->tabデータコピー->cmdHD書込->click();
    }
    EXPECT_EQ(boxes.Last().text, to + u" にコピーしました。"_s);
    // Yes overwrote the copy with the current rows, including 次の added since.
    EXPECT_EQ(names(to), u"元の,次の"_s);

    // The program's own files are never written.
    for (const QString& own : {DataEnv.DataFilePath, DataEnv.WorkFilePath, DataEnv.YubinFilePath}) {
        const QByteArray before = FileBytes(own);
        boxes.Clear();
        FileDialogScript files({own});
        h->tabデータコピー->cmdHD書込->click();
        // Each of the data, work and Yubin files is refused with exactly one message.
        ASSERT_EQ(boxes.Shown().size(), 1) << own.toStdString();
        EXPECT_TRUE(boxes.Last().text.endsWith(u"にはコピーできません。別のファイル名を指定してください。"_s));
        // The data file's bytes are not compared here; its rows are checked once after the loop.
        if (own != DataEnv.DataFilePath) EXPECT_EQ(FileBytes(own), before);
    }
    EXPECT_EQ(namesNow(), u"元の,次の"_s);
}

TEST_F(CopyTab, ReadBackReplacesTheDataFileFromACheckedFile) {
    // A file copied out earlier, with another customer.
    const QString source = folder.file(u"2003年度.mdb"_s);
    // The source starts as a copy of the live file, so it already holds 元の.
    backupDatabase(DataEnv.DataFilePath, source);
    {
        Workspace ws;
        ASSERT_TRUE(ws.open(source, QString()).dataError.isEmpty());
        ws.data().execute(u"insert into 顧客マスタ (名称) values ('読み込んだ')"_s);
    }
    const QByteArray sourceBytes = FileBytes(source);

    // Files refused before any question: the data file itself, a Jet file,
    // a renamed text file, a newer program's file, a truncated one.
    const QString jet = folder.file(u"jet.mdb"_s), text = folder.file(u"memo.mdb"_s), newer = folder.file(u"newer.mdb"_s),
                  cut = folder.file(u"cut.mdb"_s);
    // A header shaped like a Jet file, then 4000 zero bytes.
    WriteFileBytes(jet, QByteArray("\0\x01\0\0Standard Jet DB\0", 20) + QByteArray(4000, '\0'));
    WriteFileBytes(text, "名称,住所\n");
    backupDatabase(DataEnv.DataFilePath, newer);
    {
        Workspace ws;
        ASSERT_TRUE(ws.open(newer, QString()).dataError.isEmpty());
        ws.data().execute(u"update 自社情報 set Version = '99.00'"_s);
    }
    // The first half of the source: a database cut short.
    WriteFileBytes(cut, FileBytes(source).left(int(FileBytes(source).size() / 2)));
    // Each refused path with a fragment its single message must contain; the truncated file's
    // message need only quote something.
    const struct {
        QString path;
        const char* says;
    } refused[] = {{DataEnv.DataFilePath, "使用中のデータファイルです"}, {jet, "「データコンバータ」のタブで変換してください"},
                   {text, "このプログラムのデータファイルではありません"}, {newer, "99.00"}, {cut, "「"}};
    // Each refused file shows exactly one message and no question, and the live rows and path stay
    // as they were.
    for (const auto& r : refused) {
        boxes.Clear();
        FileDialogScript files({r.path});
        h->tabデータコピー->cmdHD読込->click();
        ASSERT_EQ(boxes.Shown().size(), 1) << r.path.toStdString();
        EXPECT_TRUE(boxes.Last().text.contains(QString::fromUtf8(r.says))) << boxes.Last().text.toStdString();
        EXPECT_EQ(namesNow(), u"元の"_s);
        EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
    }

    // The question names the data file; No changes nothing.
    boxes.Clear();
    boxes.Answer(R::No);
    {
        FileDialogScript files({source});
        h->tabデータコピー->cmdHD読込->click();
        EXPECT_EQ(files.Shown()[0].DialogTitle, u"ファイルの読込..."_s);
    }
    // The overwrite question names the live data file, the one about to be replaced.
    EXPECT_EQ(messages(), QStringList(DataEnv.DataFilePath + u" は存在しています。上書きしてよろしいですか"_s));
    EXPECT_EQ(namesNow(), u"元の"_s);

    boxes.Answer(R::Yes);
    {
        FileDialogScript files({source});
        h->tabデータコピー->cmdHD読込->click();
    }
    EXPECT_EQ(boxes.Last().text, DataEnv.DataFilePath + u" に読込みしました。"_s);
    EXPECT_EQ(boxes.Last().title, u"読込完了"_s);
    // The live file now holds the source's rows: the copied 元の and the added 読み込んだ.
    EXPECT_EQ(namesNow(), u"元の,読み込んだ"_s);
    // The source itself is left byte for byte as it was.
    EXPECT_EQ(FileBytes(source), sourceBytes);
}

}  // namespace

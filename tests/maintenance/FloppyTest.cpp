// The backup set on removable media: the set's arithmetic, and the backup
// and the restore through the tab データコピー with folders standing for the
// disks.
#include "MaintenanceFixture.h"

#include "app/base/CompanySettings.h"
#include "app/maintenance/Floppy.h"
#include "app/maintenance/Hosyu.h"
#include "app/maintenance/HosyuFileTabs.h"
#include "platform/lzh/Lzh.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/TabStrip.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Disks hold 1440000 bytes each: 1440001 bytes need 2, and 3000000 need 3, since 2 × 1440000 =
// 2880000 falls short.
TEST(FddSet, DisksPiecesAndTheControlFile) {
    EXPECT_EQ(FddDiskCount(1), 1);
    EXPECT_EQ(FddDiskCount(1440000), 1);
    EXPECT_EQ(FddDiskCount(1440001), 2);
    EXPECT_EQ(FddDiskCount(3000000), 3);
    // Piece names carry the disk number in three digits.
    EXPECT_EQ(FddPieceName(7), u"vkt_d007"_s);
    const QByteArray three = FddControlText(3);
    // The control text is padded to 100 bytes: the 13 characters of VktFddNum = 3 and 87 spaces.
    EXPECT_EQ(three, "VktFddNum = 3" + QByteArray(87, ' '));

    QTemporaryDir dir;
    const QString control = dir.filePath(u"vkt2ctl"_s);
    // value_or(0) folds a refused file and a count of 0 together; 999 is read back, while 1000,
    // garbage and an empty file yield no count.
    for (const auto& [text, count] : std::vector<std::pair<QByteArray, int>>{
             {three, 3}, {"VktFddNum = 999", 999}, {"VktFddNum = 0", 0}, {"VktFddNum = 1000", 0}, {"garbage", 0}, {"", 0}}) {
        QFile f(control);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        EXPECT_EQ(ReadFddControl(control).value_or(0), count) << text.constData();
    }

    // Pieces fill whole disks in order and the last takes the rest: 3000000 − 2 × 1440000 =
    // 120000.
    for (const auto& [size, pieces] : std::vector<std::pair<qint64, std::vector<qint64>>>{
             {1440001, {1440000, 1}}, {3000000, {1440000, 1440000, 120000}}}) {
        const QString archive = dir.filePath(u"vkt2data.lzh"_s);
        QFile f(archive);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray data(size, 'x');
        // A varying pattern rather than the constant x, so a dropped or doubled byte in the join
        // shows.
        for (qint64 i = 0; i < size; ++i) data[i] = char(i * 7);
        f.write(data);
        f.close();
        // The pieces are written beside the archive, in the same folder; an empty string means
        // success.
        ASSERT_EQ(CutFddPieces(archive, FddDiskCount(size)), QString());
        QByteArray joined;
        for (size_t k = 0; k < pieces.size(); ++k) {
            const QByteArray piece = FileBytes(dir.filePath(FddPieceName(int(k + 1))));
            EXPECT_EQ(piece.size(), pieces[k]);
            joined += piece;
        }
        EXPECT_TRUE(joined == data);
    }
}

// Fixture with a data file big enough for three disks and a folder standing for the drive; titled
// turns each box into its title and first line and clears them.
class Floppy : public MaintenanceFixture<Hosyu> {
protected:
    void SetUp() override {
        MaintenanceFixture::SetUp();
        // Random content: the archive stores it, about 3.2 MB, three disks.
        DataEnv.DataDB.execute(u"create table 添付 (b blob)"_s);
        // 8 × 400000 = 3200000 bytes, above 2 × 1440000 = 2880000, hence the third disk.
        DataEnv.DataDB.execute(u"with recursive n(i) as (select 0 union all select i + 1 from n where i < 7) "
                               u"insert into 添付 select randomblob(400000) from n"_s);
        disk = folder.file(u"usb"_s);
        QDir().mkpath(disk);
        h = open();
        h->SSTab1->SetTab(HosyuTab::データコピー);
        h->tabデータコピー->cmbFDD->SetText(disk);
    }
    QStringList titled() {
        QStringList out;
        for (const auto& b : boxes.Shown()) out << b.title + u": "_s + b.text.section(u'\n', 0, 0);
        boxes.Clear();
        return out;
    }
    QString disk;
    Hosyu* h = nullptr;
};

TEST_F(Floppy, ASetWrittenDiskByDiskReadsBackAsItWas) {
    // A file already on the disk that the backup must leave alone.
    QFile memo(disk + u"/memo.txt"_s);
    ASSERT_TRUE(memo.open(QIODevice::WriteOnly));
    memo.write("not ours");
    memo.close();
    // Row count and blob bytes together fingerprint the saved state.
    const QString saved = cell("select count(*) || ' ' || (select sum(length(b)) from 添付) from 顧客マスタ");
    h->tabデータコピー->cmdFD書込->click();
    EXPECT_EQ(titled(), QStringList({u"VKTⅡ販売･仕入･在庫管理: [書庫ファイル ＯＫ]"_s,
                                     u"フロッピーディスクへの保存: 3 枚のフロッピーディスクを準備してださい。"_s,
                                     u"フロッピーディスクへの保存: 1/ 3枚目のフロッピーディスクをセットしてください。"_s,
                                     u"フロッピーディスクへの保存: 2/ 3枚目のフロッピーディスクをセットしてください。"_s,
                                     u"フロッピーディスクへの保存: 3/ 3枚目のフロッピーディスクをセットしてください。"_s,
                                     u"フロッピーディスクへの保存: 保存が終了しました。"_s}));
    // The set is the control file and three pieces; memo.txt stays in place.
    EXPECT_EQ(QDir(disk).entryList(QDir::Files),
              QStringList({u"memo.txt"_s, u"vkt2ctl"_s, u"vkt_d001"_s, u"vkt_d002"_s, u"vkt_d003"_s}));
    EXPECT_EQ(FileBytes(disk + u"/vkt2ctl"_s), "VktFddNum = 3" + QByteArray(87, ' '));
    EXPECT_EQ(FileBytes(disk + u"/vkt_d001"_s).size(), 1440000);
    // The archive built in the data folder is not left there after the backup.
    EXPECT_FALSE(QFile::exists(folder.dataFolder() + u"vkt2data.lzh"_s));

    // Changed since, then read back: the file as saved, settings read again.
    DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称) values ('後から')"_s);
    DataEnv.DataDB.execute(u"update 自社情報 set 自社名 = '保存後'"_s);
    h->tabデータコピー->cmdFD読込->click();
    EXPECT_EQ(titled(), QStringList({u"フロッピーディスクの読込: VKTⅡ販売･仕入･在庫管理をバックアップしたフロッピーディスクの「1」をセットしてださい。"_s,
                                     u"フロッピーディスクのチェック: フロッピーディスクは 3 枚です。よろしいですか。"_s,
                                     u"フロッピーディスクの読込: 1/ 3枚目のフロッピーディスクをセットしてください。"_s,
                                     u"フロッピーディスクの読込: 2/ 3枚目のフロッピーディスクをセットしてください。"_s,
                                     u"フロッピーディスクの読込: 3/ 3枚目のフロッピーディスクをセットしてください。"_s,
                                     u"VKTⅡ販売･仕入･在庫管理: [書庫解凍 ＯＫ]"_s,
                                     u"フロッピーディスクの読込: 読込が終了しました。"_s}));
    EXPECT_EQ(cell("select count(*) || ' ' || (select sum(length(b)) from 添付) from 顧客マスタ"), saved);
    // Settings were read again from the restored file, so the changed 自社名 is gone.
    EXPECT_NE(自社情報Settings.自社名, u"保存後"_s);
    EXPECT_FALSE(QFile::exists(folder.dataFolder() + u"vkt2data.lzh"_s));
}

// What is wrong with a joined archive is told of the archive and its member,
// never of the file the member is taken out to; the data file stays as it was.
TEST_F(Floppy, ReadBackFailuresNameTheArchiveAndItsMember) {
    // Native separators, as the messages spell the archive's path.
    const QString archive = QDir::toNativeSeparators(disk + u"/vkt2data.lzh"_s);
    const QString member = u"書庫「%1」の「vkt2data.mdb」"_s.arg(archive);
    const QString text = folder.file(u"note.txt"_s);
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("顧客,住所\n山田,東京\n").repeated(50));
    }
    const QString before = cell("select count(*) from 顧客マスタ");
    // A text file packed under the expected member name, the same archive with one bit flipped,
    // and one whose only member has another name.
    struct Case { const char* what; QString name; bool damage; QString says; } const cases[] = {
        {"not a data file", u"vkt2data.mdb"_s, false, member + u"はこのプログラムのデータファイルではありません"_s},
        {"data CRC broken", u"vkt2data.mdb"_s, true, member + u"を取り出せません"_s},
        {"no such member", u"other.mdb"_s, false, member + u"を取り出せません: 書庫に「vkt2data.mdb」がありません"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(archive);
        ASSERT_EQ(WriteLzh(archive, c.name, text), QString());
        if (c.damage) {
            const LzhEntry e = ListLzh(archive, nullptr).at(0);
            QFile f(archive);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray all = f.readAll();
            // The bit flipped is two bytes before the end of the packed data, with offsets taken
            // from the archive's own listing.
            all[e.dataOffset + e.packedSize - 2] = char(all[e.dataOffset + e.packedSize - 2] ^ 0x08);
            f.seek(0);
            f.write(all);
        }
        const QString why = UnpackIntoDataFile(archive, nullptr);
        EXPECT_TRUE(why.startsWith(c.says)) << why.toStdString();
        EXPECT_FALSE(why.contains(u"extracted"_s)) << why.toStdString();
        EXPECT_EQ(cell("select count(*) from 顧客マスタ"), before);
    }
}

// Links planted in the data folder under the names the backup and the
// restore write there are replaced, never written through.
TEST_F(Floppy, NamesInTheDataFolderAreNeverWrittenThroughALink) {
    const QString victim = folder.file(u"victim.txt"_s);
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // Links under the names the backup writes in the data folder, all pointing at one file
    // outside.
    for (const QString& name : {u"vkt2ctl"_s, u"vkt_d001"_s, u"vkt_d002"_s, u"vkt2data.lzh"_s})
        ASSERT_TRUE(QFile::link(victim, folder.dataFolder() + name)) << name.toStdString();
    h->tabデータコピー->cmdFD書込->click();
    EXPECT_EQ(titled().last(), u"フロッピーディスクへの保存: 保存が終了しました。"_s);
    // The control file still reaches the disk whole.
    EXPECT_EQ(FileBytes(disk + u"/vkt2ctl"_s), "VktFddNum = 3" + QByteArray(87, ' '));
    EXPECT_EQ(FileBytes(victim), "keep me");

    // Planting succeeds only because the backup left no archive link behind, so one is planted
    // again before the restore.
    ASSERT_TRUE(QFile::link(victim, folder.dataFolder() + u"vkt2data.lzh"_s));
    h->tabデータコピー->cmdFD読込->click();
    EXPECT_EQ(titled().last(), u"フロッピーディスクの読込: 読込が終了しました。"_s);
    EXPECT_EQ(FileBytes(victim), "keep me");
}

TEST_F(Floppy, WrongDisksCancelAndCorruptPiecesChangeNothing) {
    // Cancel answers the question asking for three disks, before any disk is written.
    boxes.Answer(R::Ok);  // the archiver's box
    boxes.Answer(R::Cancel);
    h->tabデータコピー->cmdFD書込->click();
    EXPECT_EQ(titled().last(), u"フロッピーディスクへの保存: 3 枚のフロッピーディスクを準備してださい。"_s);
    EXPECT_TRUE(QDir(disk).entryList(QDir::Files).isEmpty());
    // The second backup writes the set the restore cases below read.
    h->tabデータコピー->cmdFD書込->click();
    boxes.Clear();

    const QString before = cell("select count(*) from 顧客マスタ");
    DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称) values ('後から')"_s);
    // Disk 2 where disk 3 is asked for: told, then Cancel.
    const QByteArray third = FileBytes(disk + u"/vkt_d003"_s);
    QFile::remove(disk + u"/vkt_d003"_s);
    // The queued answers end in Cancel, given once the missing third piece is reported.
    for (auto r : {R::Ok, R::Ok, R::Ok, R::Ok, R::Ok, R::Cancel}) boxes.Answer(r);
    h->tabデータコピー->cmdFD読込->click();
    EXPECT_EQ(titled().last(), u"フロッピーディスクのチェック: これは 3 枚目のフロッピーディスクではありません。確認してください。"_s);
    // The row added after the backup is still there, so cancelling replaced nothing.
    EXPECT_EQ(cell("select count(*) from 顧客マスタ"), QString::number(before.toInt() + 1));

    // A corrupt piece: the archiver's error, the live file as it was.
    QByteArray bad = third;
    // One byte in the middle of the third piece is changed, so the archive's check fails on
    // extraction.
    bad[bad.size() / 2] = char(bad[bad.size() / 2] ^ 0x21);
    QFile f(disk + u"/vkt_d003"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bad);
    f.close();
    h->tabデータコピー->cmdFD読込->click();
    const QStringList shown = titled();
    EXPECT_TRUE(shown.last().startsWith(u"VKTⅡ販売･仕入･在庫管理: [書庫解凍　エラー]"_s)) << shown.join(u'\n').toStdString();
    EXPECT_EQ(cell("select count(*) from 顧客マスタ"), QString::number(before.toInt() + 1));
    // The configured data file is still the one open.
    EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);

    // No disk there.
    h->tabデータコピー->cmbFDD->SetText(folder.file(u"nowhere"_s));
    boxes.Answer(R::Ok);
    boxes.Answer(R::Cancel);
    // The drive path now names a folder that does not exist, standing for an empty drive.
    h->tabデータコピー->cmdFD読込->click();
    EXPECT_EQ(titled().last(), u"フロッピーディスクのチェック: フロッピーディスクがセットされていません。確認してください。"_s);
}

}  // namespace

// Splitting off old data: the day's end, the balances carried, the checks,
// the undo, the archive opened in place of the data file, and failures and
// kills at every step leaving the data file as before or wholly split.
#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/base/SharedState.h"
#include "app/maintenance/Hosyu.h"
#include "app/maintenance/HosyuFileTabs.h"
#include "app/maintenance/Split.h"
#include "platform/os/Dialogs.h"
#include "platform/os/Services.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "support/FileBytes.h"
#include "support/ScreenFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The split day: every row dated on it, up to 23:59:59, counts as old, while a row at 00:00:00 of
// the next day stays in the data file.
const QDate kSplitDay(2024, 4, 10);

// Every row of the six slip tables and the masters, as text: what a split
// must leave alone or change.
QStringList slipRows() {
    // Builds one line per row as "table:cell|cell|...", reading each table in rowid order, so two
    // captures compare equal only when both the cells and the row order match.
    QStringList out;
    for (const char* table : {"顧客元帳ヘッダ", "顧客元帳", "仕入元帳ヘッダ", "仕入元帳", "見積書ヘッダ", "見積書", "顧客マスタ"}) {
        Recordset rs = DataEnv.DataDB.openRecordset(u"select * from %1 order by rowid"_s.arg(QString::fromUtf8(table)));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) cells << rs.value(i).toString();
            out << QString::fromUtf8(table) + u':' + cells.join(u'|');
        }
    }
    return out;
}

// Bill-to A商店 (B商店 billed to it) with two slips at one moment of the
// split day; C商店 settled by a receipt at 23:59:59 after its period tax at
// 23:59:50, with a sale at 00:00:00 the next day; D商店 billing itself with
// an empty 請求先名 in its master; Z商事 without a master; three suppliers
// with balances and one without.
const char* const kRows[] = {
    "insert into 顧客マスタ (名称, ふりがな, 請求先名) values ('A商店', 'あ', 'A商店'), ('B商店', 'い', 'A商店'), "
    "('C商店', 'う', 'C商店'), ('D商店', 'え', ''), ('E商店', 'お', 'E商店')",
    "insert into 顧客元帳 (日付, 伝票番号, 伝票区分, 行番号, 請求先名, 顧客名, 商品名, 金額, 入金額, 残高) values "
    "('2024-04-01 10:00:00', 1, 1, 0, 'A商店', 'B商店', 'x', 1000, null, 1000), "
    "('2024-04-10 10:00:00', 7, 1, 1, 'A商店', 'A商店', 'y', 500, null, 1500), "
    "('2024-04-10 10:00:00', 8, 1, 0, 'a商店', 'B商店', 'z', 300, null, 1800), "
    "('2024-04-11 09:00:00', 9, 1, 0, 'A商店', 'A商店', 'w', 200, null, 2000), "
    "('2024-04-05 10:00:00', 2, 1, 0, 'C商店', 'C商店', 'x', 50, null, 50), "
    "('2024-04-10 23:59:50', null, 15, 0, 'C商店', 'C商店', '消費税', 5, null, 55), "
    "('2024-04-10 23:59:59', 9999999, 21, 0, 'C商店', 'C商店', null, null, 55, 0), "
    "('2024-04-11 00:00:00', 10, 1, 0, 'C商店', 'C商店', 'x', 30, null, 30), "
    "('2024-04-03 10:00:00', 3, 1, 0, 'D商店', 'D商店', 'x', 400, null, 400), "
    "('2024-04-02 10:00:00', 4, 1, 0, 'Z商事', 'Z商事', 'x', 70, null, 70)",
    "insert into 顧客元帳ヘッダ (伝票番号, 日付, 名称) values (1, '2024-04-01 00:00:00', 'B商店'), "
    "(8, '2024-04-10 00:00:00', 'B商店'), (9, '2024-04-11 00:00:00', 'A商店')",
    "insert into 見積書ヘッダ (伝票番号, 日付, 名称) values (1, '2024-04-10 00:00:00', 'A商店'), (2, '2024-04-11 00:00:00', 'A商店')",
    "insert into 見積書 (伝票番号, 日付, 顧客名, 行番号) values (1, '2024-04-10 00:00:00', 'A商店', 0), "
    "(2, '2024-04-11 00:00:00', 'A商店', 0)",
    "insert into 仕入先マスタ (名称, ふりがな) values ('X物産', 'か'), ('Y物産', 'き'), ('W物産', 'く'), ('V物産', 'け')",
    "insert into 仕入元帳 (日付, 伝票番号, 伝票区分, 行番号, 仕入先名, 商品名, 金額, 残高) values "
    "('2024-04-02 10:00:00', 1, 3, 0, 'X物産', 'a', 100, 100), ('2024-04-03 10:00:00', 2, 3, 0, 'W物産', 'a', 300, 300), "
    "('2024-04-02 11:00:00', 3, 3, 0, 'Y物産', 'a', 200, 200), ('2024-04-04 10:00:00', 4, 3, 0, 'V物産', 'a', 0, 0), "
    "('2024-04-12 10:00:00', 5, 3, 0, 'X物産', 'b', 10, 110)",
    "insert into 仕入元帳ヘッダ (伝票番号, 日付, 仕入先名, 名称) values (1, '2024-04-02 00:00:00', 'X物産', 'X物産'), "
    "(5, '2024-04-12 00:00:00', 'X物産', 'X物産')",
    "insert into 商品マスタ (名称) values ('x')",
};

// Each test starts from the same rows: the fixture's own SetUp runs first, then every statement of
// kRows is executed in order against DataEnv.DataDB.
class Split : public ScreenFixture<Hosyu> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        for (const char* sql : kRows) DataEnv.DataDB.execute(QString::fromUtf8(sql));
    }
    // Reads the first value of a query as text from whatever file DataEnv.DataDB has open at the
    // time, which in the old-data test is the archive rather than the data file.
    static QString cell(const QString& sql) { return DataEnv.DataDB.scalar(sql).toString(); }
    // Reads an archive through a separate Workspace instead of DataEnv.DataDB, failing the test if
    // opening it reports a data error.
    static QString archiveCell(const QString& archive, const QString& sql) {
        Workspace ws;
        EXPECT_TRUE(ws.open(archive, QString(), true).dataError.isEmpty());
        return ws.data().scalar(sql).toString();
    }
    QString data(const char* name) const { return folder.dataFolder() + QString::fromUtf8(name); }
    // Formats each row of w分割期首 as "name balance / name balance", customer pair first and supplier
    // pair second; a null prints as empty, so a row without a customer reads "  / Y物産 200".
    static QStringList w分割期首() {
        QStringList out;
        Recordset rs = DataEnv.WorkDB.openRecordset(u"select * from w分割期首 order by rowid"_s);
        for (; !rs.eof(); rs.moveNext())
            out << u"%1 %2 / %3 %4"_s.arg(rs[0].toString(), rs[1].toString(), rs[2].toString(), rs[3].toString());
        return out;
    }
};

TEST_F(Split, OldRowsGoToTheArchiveAndBalancesAreCarried) {
    const QString archive = 分割ファイルPath(u"2024年度"_s);
    const QStringList before = slipRows();
    std::vector<int> meter;
    // The meter callback records each progress value; on failure the collected messages are
    // printed.
    ASSERT_TRUE(Exec分割実行(kSplitDay, archive, [&meter](int p) { meter.push_back(p); })) << messages().join(u'\n').toStdString();
    // The split reports exactly these eight steps in this order; the failure and kill tests arm
    // their faults on the same values.
    EXPECT_EQ(meter, (std::vector<int>{10, 20, 30, 40, 60, 70, 90, 100}));
    EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
    EXPECT_TRUE(messages().isEmpty());

    // The two slips of one moment: the later slip's balance; case variants
    // of a bill-to are one; the self-billing customer and the one without a
    // master are carried, the settled one is not.
    EXPECT_EQ(w分割期首(), QStringList({u"A商店 1800 / X物産 100"_s, u"D商店 400 / Y物産 200"_s, u"Z商事 70 / W物産 300"_s}));
    // Worked numbers: A商店's slips 7 and 8 share one moment and the later one's 1800 is carried,
    // slip 8's bill-to 'a商店' counting as A商店; C商店 drops to 0 at its 23:59:59 receipt, so it gets
    // no opening row and its next-day sale keeps balance 30. Each opening row is dated the split
    // day at 00:00:00 with amount equal to balance, and the trailing 000 is its slip number, kind
    // and line number, each 0.
    EXPECT_EQ(cell(u"select group_concat(日付 || ' ' || 請求先名 || ' ' || 顧客名 || ' ' || 商品名 || ' ' || 金額 || ' ' || 残高 || ' ' || 伝票番号 || 伝票区分 || 行番号, ';') "
                   u"from (select * from 顧客元帳 order by 日付, rowid)"_s),
              u"2024-04-10 00:00:00 A商店 A商店 分割売上期首 1800 1800 000;2024-04-10 00:00:00 D商店 D商店 分割売上期首 400 400 000;"
              u"2024-04-10 00:00:00 Z商事 Z商事 分割売上期首 70 70 000;2024-04-11 00:00:00 C商店 C商店 x 30 30 1010;"
              u"2024-04-11 09:00:00 A商店 A商店 w 200 2000 910"_s);
    // Suppliers carry their last balance on or before the day: X物産 100 (its later slip keeps 110),
    // Y物産 200, W物産 300; V物産 at 0 gets no opening row.
    EXPECT_EQ(cell(u"select group_concat(仕入先名 || ' ' || 商品名 || ' ' || 残高, ';') from (select * from 仕入元帳 order by 日付, rowid)"_s),
              u"X物産 分割仕入期首 100;Y物産 分割仕入期首 200;W物産 分割仕入期首 300;X物産 b 110"_s);
    // Headers follow the same day: only slip 9, dated the next day, stays among the customer
    // headers, only slip 5 among the supplier headers, and only estimate 2 in both estimate
    // tables.
    EXPECT_EQ(cell(u"select group_concat(伝票番号) from 顧客元帳ヘッダ"_s), u"9"_s);
    EXPECT_EQ(cell(u"select group_concat(伝票番号) from 仕入元帳ヘッダ"_s), u"5"_s);
    EXPECT_EQ(cell(u"select group_concat(伝票番号) || '/' || (select group_concat(伝票番号) from 見積書) from 見積書ヘッダ"_s), u"2/2"_s);
    EXPECT_EQ(cell(u"select count(*) from 顧客マスタ"_s), u"5"_s);

    // The archive: everything on or before the day, the masters whole.
    EXPECT_EQ(archiveCell(archive, u"select count(*) || ' ' || max(日付) from 顧客元帳"_s), u"8 2024-04-10 23:59:59"_s);
    EXPECT_EQ(archiveCell(archive, u"select group_concat(伝票番号) from 顧客元帳ヘッダ"_s), u"1,8"_s);
    // X物産, W物産, Y物産 and V物産 each have one old row; X物産's later slip stays in the data file.
    EXPECT_EQ(archiveCell(archive, u"select count(*) from 仕入元帳"_s), u"4"_s);
    EXPECT_EQ(archiveCell(archive, u"select group_concat(伝票番号) || '/' || (select group_concat(伝票番号) from 見積書) from 見積書ヘッダ"_s),
              u"1/1"_s);
    EXPECT_EQ(archiveCell(archive, u"select count(*) from 顧客マスタ"_s), u"5"_s);
    EXPECT_EQ(archiveCell(archive, u"pragma integrity_check"_s), u"ok"_s);

    // The undo copy holds the file as it was; no temporary remains.
    EXPECT_FALSE(QFile::exists(data("Vkt2DataBack.mdb")));
    EXPECT_FALSE(QFile::exists(data("Vkt2DataCompct.mdb")));
    // Opening the undo copy shows the rows exactly as before the split; the data file is then
    // reopened so the test ends with it open.
    ASSERT_EQ(OpenDataFileAs(data("DevBackVkt2Data.mdb")), QString());
    EXPECT_EQ(slipRows(), before);
    ASSERT_EQ(ReopenDataFile(), QString());
}

TEST_F(Split, OneCustomerAndThreeSuppliersShareTheFirstRow) {
    // Get残高for期首 takes no day and reads every row present, so with only A商店's rows left A商店
    // carries 2000 and X物産 110, the balances of slips dated after the split day.
    DataEnv.DataDB.execute(u"delete from 顧客元帳 where 請求先名 <> 'A商店'"_s);
    Get残高for期首();
    // Customers and suppliers are paired by row: the one customer sits beside the first supplier,
    // and later rows hold suppliers only, with the customer stored as null rather than as an empty
    // string.
    EXPECT_EQ(w分割期首(), QStringList({u"A商店 2000 / X物産 110"_s, u"  / Y物産 200"_s, u"  / W物産 300"_s}));
    EXPECT_TRUE(DataEnv.WorkDB.scalar(u"select 請求先名 from w分割期首 where rowid = 2"_s).isNull());
    // Create期首 takes the day as slash-separated text and writes its opening rows at 00:00:00 of
    // it: one customer row and three supplier rows.
    Create期首(u"2024/04/30"_s);
    EXPECT_EQ(cell(u"select count(*) from 顧客元帳 where 商品名 = '分割売上期首' and 日付 = '2024-04-30 00:00:00'"_s), u"1"_s);
    EXPECT_EQ(cell(u"select count(*) from 仕入元帳 where 商品名 = '分割仕入期首' and 日付 = '2024-04-30 00:00:00'"_s), u"3"_s);
}

// The refused names cover blanks, path separators and parent references, a tab, and the base names
// of the application's own files in any letter case; a name padded with blanks is accepted.
TEST_F(Split, ChecksRefuseBeforeAnythingChanges) {
    const Value day{Date(kSplitDay)};
    struct Case {
        Value date;
        QString name;
        const char* notice;  // nothing: the split may go on
        SplitField focus;
    } cases[] = {
        {Value(), u"old"_s, "分割日付を指定してください。", SplitField::Date},
        {day, u""_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u"   "_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u"../old"_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u"a/b"_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u"a\\b"_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u"a\tb"_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u"vkt2data"_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u"Vkt2Work"_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u"YUBIN2000"_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u"DevBackVkt2Data"_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u"Vkt2DataBack"_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u"Vkt2DataCompct"_s, "分割ファイル名を指定してください。", SplitField::Name},
        {day, u" 2003年度 "_s, nullptr, SplitField::None},
    };
    // A case without a notice must pass; otherwise the refusal must carry that notice and name the
    // field to focus.
    for (const Case& c : cases) {
        const auto refused = Check分割(c.date, c.name);
        if (!c.notice) {
            EXPECT_FALSE(refused) << c.name.toStdString();
            continue;
        }
        ASSERT_TRUE(refused) << c.name.toStdString();
        EXPECT_EQ(refused->text, QString::fromUtf8(c.notice)) << c.name.toStdString();
        EXPECT_EQ(refused->focus, c.focus);
    }
    // Free space: four times the data file, counted in 64 bits.
    const qint64 size = GetFileLength(DataEnv.DataFilePath);
    {
        // Free space of exactly four times the data file's length is enough; one byte less refuses
        // with the disk notice.
        DiskFreeScript exact(4 * size);
        EXPECT_FALSE(Check分割(day, u"old"_s));
    }
    {
        DiskFreeScript short_(4 * size - 1);
        ASSERT_TRUE(Check分割(day, u"old"_s));
        // Each call checks the free space again, so the notice is read from a second call under
        // the same script.
        EXPECT_EQ(Check分割(day, u"old"_s)->text, u"ディスクの空き容量が不足のため作業を進めることができません。"_s);
    }
    // The extension is always added to the given name, even one that already ends in .mdb.
    EXPECT_EQ(分割ファイルPath(u"old.mdb"_s), folder.dataFolder() + u"old.mdb.mdb"_s);
}

TEST_F(Split, TheScreenSplitsAndUndoesTheLatestSplit) {
    Hosyu* h = open();
    HosyuSplitTab* t = h->tabデータ分割;
    h->SSTab1->SetTab(HosyuTab::データ分割);
    // Before any split there is no undo copy, so the undo button only reports that.
    t->cmd分割戻す->click();
    EXPECT_EQ(messages().last(), u"元に戻せるファイルはありません。"_s);

    t->dt分割日付->SetValue(Value(Date(2024, 4, 1)));
    t->txt分割ファイル名->setText(u"first"_s);
    // One Yes answers the confirmation; first.mdb does not exist yet, so no overwrite question
    // follows.
    boxes.Answer(R::Yes);
    t->Cmd分割実行->click();
    const QStringList afterFirst = slipRows();
    const QString undo = data("DevBackVkt2Data.mdb");
    EXPECT_TRUE(QFile::exists(folder.dataFolder() + u"first.mdb"_s));
    // After the split the meter frame is hidden again.
    EXPECT_FALSE(t->Conメータ->isVisible());
    EXPECT_EQ(t->txt分割ファイル名->text(), u"first"_s);  // kept

    // The same name again: the question, No keeps everything.
    boxes.Clear();
    // Same name again: Yes to the confirmation, No to overwriting the existing archive.
    t->dt分割日付->SetValue(Value(Date(kSplitDay)));
    boxes.Answer(R::Yes);
    boxes.Answer(R::No);
    t->Cmd分割実行->click();
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[0].text, u"分割を実行します。、よろしいですか"_s);
    EXPECT_EQ(boxes.Shown()[1].text, folder.dataFolder() + u"first.mdb は存在しています。上書きしてよろしいですか"_s);
    EXPECT_EQ(QApplication::focusWidget(), t->txt分割ファイル名);
    EXPECT_EQ(slipRows(), afterFirst);

    // A new name needs only the confirmation; undo later restores the rows as they stood after the
    // first split, so this split leaves that state in the undo copy.
    t->txt分割ファイル名->setText(u"second"_s);
    boxes.Answer(R::Yes);
    t->Cmd分割実行->click();
    EXPECT_NE(slipRows(), afterFirst);
    // The copy's bytes are kept to check below that undoing never alters them; the copy must also
    // open for writing.
    const QByteArray undoBytes = FileBytes(undo);
    ASSERT_TRUE(QFile(undo).open(QIODevice::ReadWrite));
    {
        // The copy's modification time is set so the undo question shows a known time, month and
        // day written without leading zeros.
        QFile f(undo);
        f.open(QIODevice::ReadWrite);
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2004, 1, 5), QTime(9, 5, 30)), QFileDevice::FileModificationTime));
    }
    // Undo twice: the state before the second split both times; the undo
    // copy itself unchanged.
    for (int i = 0; i < 2; ++i) {
        boxes.Clear();
        boxes.Answer(R::Yes);
        t->cmd分割戻す->click();
        // Each undo asks about the copy's time, then reports success; the rows return to the state
        // after the first split, the data file is open again, and the copy stays byte for byte the
        // same, so the second undo has the same source.
        EXPECT_EQ(messages(), QStringList({u"元に戻せるファイルは 2004/1/5  09:05 のものです、よろしいですか"_s, u"元に戻しました。"_s}));
        EXPECT_EQ(slipRows(), afterFirst);
        EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
        EXPECT_EQ(FileBytes(undo), undoBytes);
        boxes.Clear();
    }
    // No changes nothing.
    DataEnv.DataDB.execute(u"delete from 見積書"_s);
    boxes.Answer(R::No);
    t->cmd分割戻す->click();
    EXPECT_EQ(cell(u"select count(*) from 見積書"_s), u"0"_s);
}

TEST_F(Split, AFailureAtAnyStepLeavesTheDataFileAsBefore) {
    const QStringList before = slipRows();
    const QString archive = 分割ファイルPath(u"old"_s);
    // Checks that a failed split left the data file open and unchanged, wrote no archive, and
    // ended with an exclamation box starting with the failure notice; boxes are cleared so the
    // next run is judged on its own.
    auto expectAsBefore = [&](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
        EXPECT_EQ(slipRows(), before);
        EXPECT_FALSE(QFile::exists(archive));
        ASSERT_FALSE(boxes.Shown().isEmpty());
        EXPECT_EQ(boxes.Last().icon, MessageBox::Icon::Exclamation);
        EXPECT_TRUE(boxes.Last().text.startsWith(u"データの分割ができませんでした。"_s)) << boxes.Last().text.toStdString();
        boxes.Clear();
    };
    // The first statement after each step that runs statements fails (the
    // others copy and compact files, below); from the data file's opening
    // to its split, every statement in turn.
    auto failAfter = [&](int at, std::int64_t offset) {
        bool passed = false;
        const bool done = Exec分割実行(kSplitDay, archive, [&](int p) {
            StatementSeam& seam = TestStatementSeam();
            if (seam.failAt && seam.count < seam.failAt) passed = true;  // the next step came first
            seam.failAt = 0;
            if (p == at && !passed) seam.failAt = seam.count + offset;
        });
        // The seam is reset so no armed count carries into the next run.
        TestStatementSeam() = {};
        return !done && !passed;
    };
    // Offset 1 fails the very first statement after each of these steps.
    for (int at : {20, 30, 60}) {
        ASSERT_TRUE(failAfter(at, 1)) << at;
        expectAsBefore("first statement of a step");
    }
    // Offsets 1, 2, 3 and on fail each statement of the split step in turn until one lies past its
    // last statement; every failure must leave the data file as before, and the step must hold
    // more than eight statements.
    int failed = 0;
    while (failAfter(60, failed + 1)) {
        expectAsBefore("statement of the split");
        ++failed;
    }
    EXPECT_GT(failed, 8);
    // The loop's last run armed a statement past the split step, so it was disarmed and the split
    // went through; the undo copy is put back so the file checks start from the original rows.
    ASSERT_EQ(ReplaceDataFile(data("DevBackVkt2Data.mdb")), QString());
    ASSERT_EQ(slipRows(), before);
    boxes.Clear();

    // The files: no undo copy can be written; the archive cannot be
    // compacted; the data file cannot be compacted once split (the undo
    // copy goes back).
    QFile::remove(data("DevBackVkt2Data.mdb"));
    ASSERT_TRUE(QDir().mkpath(data("DevBackVkt2Data.mdb")));
    EXPECT_FALSE(Exec分割実行(kSplitDay, archive));
    expectAsBefore("undo copy");
    QDir(data("DevBackVkt2Data.mdb")).removeRecursively();

    // A directory in place of the compaction file's name makes compacting the archive fail.
    ASSERT_TRUE(QDir().mkpath(data("Vkt2DataCompct.mdb")));
    EXPECT_FALSE(Exec分割実行(kSplitDay, archive));
    expectAsBefore("archive compaction");
    QDir(data("Vkt2DataCompct.mdb")).removeRecursively();

    // The directory appears only at step 90, so the archive is already written and the data file
    // split when its own compaction fails.
    EXPECT_FALSE(Exec分割実行(kSplitDay, archive, [this](int p) {
        if (p == 90) QDir().mkpath(data("Vkt2DataCompct.mdb"));
    }));
    expectAsBefore("data file compaction");
    QDir(data("Vkt2DataCompct.mdb")).removeRecursively();
}

TEST_F(Split, TheOldDataTabOpensAnArchiveInPlaceAndGoesBack) {
    const QString archive = 分割ファイルPath(u"2024年度"_s);
    ASSERT_TRUE(Exec分割実行(kSplitDay, archive));
    Hosyu* h = open();
    HosyuOldDataTab* t = h->tab旧データ;
    h->SSTab1->SetTab(HosyuTab::旧データ);
    // The label names the file currently open, at first the data file.
    EXPECT_EQ(t->LblCurrentFileName->text(), DataEnv.DataFilePath);
    {
        // A dialog script with no files acts as a cancel: one dialog opens with its title and the
        // data folder as start, and the data file stays open.
        FileDialogScript cancel;
        t->cmd旧データ参照->click();
        ASSERT_EQ(cancel.Shown().size(), 1);
        EXPECT_EQ(cancel.Shown()[0].DialogTitle, u"ファイルの読込..."_s);
        EXPECT_EQ(cancel.Shown()[0].InitialDir, folder.dataFolder());
    }
    EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
    {
        // Choosing the archive opens it without any message and the label names it.
        FileDialogScript files({archive});
        t->cmd旧データ参照->click();
    }
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(t->LblCurrentFileName->text(), archive);
    // Reads and writes go to the archive; the data file in use keeps its path.
    EXPECT_EQ(cell(u"select max(日付) from 顧客元帳"_s), u"2024-04-10 23:59:59"_s);
    DataEnv.DataDB.execute(u"insert into 見積書 (伝票番号, 日付) values (77, '2024-04-09 00:00:00')"_s);
    EXPECT_EQ(DataEnv.DataFilePath, folder.dataFolder() + u"Vkt2Data.mdb"_s);

    // A file that is no data file: refused, the archive stays open.
    const QString text = folder.file(u"memo.mdb"_s);
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("memo\n");
    f.close();
    {
        FileDialogScript files({text});
        t->cmd旧データ参照->click();
    }
    EXPECT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(OpenDataFilePath(), archive);
    EXPECT_EQ(t->LblCurrentFileName->text(), archive);

    // The current-data button reopens the data file; estimate 77 exists only in the archive.
    t->cmd現データ->click();
    EXPECT_EQ(OpenDataFilePath(), DataEnv.DataFilePath);
    EXPECT_EQ(t->LblCurrentFileName->text(), DataEnv.DataFilePath);
    EXPECT_EQ(cell(u"select count(*) from 見積書 where 伝票番号 = 77"_s), u"0"_s);
    EXPECT_EQ(archiveCell(archive, u"select count(*) from 見積書 where 伝票番号 = 77"_s), u"1"_s);
}

// The child: a split on the folder it is given, ended at once, without any
// clean-up, when the meter reaches VKT_SPLIT_EXIT_AT; with
// VKT_SPLIT_EXIT_AFTER it ends that many statements later instead, and
// with 87 when the next step comes first. Skipped in a normal run.
TEST(SplitCrashChild, Run) {
    // Without the folder in the environment the test is skipped, so only the kill test's child
    // process runs it.
    const QByteArray dir = qgetenv("VKT_SPLIT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "run by SplitCrash";
    // Every file path points into the copied folder, and the databases are reopened there.
    DataEnv.DataFolder = QString::fromUtf8(dir) + u"/data/"_s;
    DataEnv.DataFilePath = DataEnv.DataFolder + u"Vkt2Data.mdb"_s;
    DataEnv.WorkFilePath = DataEnv.DataFolder + u"Vkt2Work.mdb"_s;
    DataEnv.YubinFilePath = DataEnv.DataFolder + u"yubin2000.mdb"_s;
    ASSERT_TRUE(ReopenDatabases().ok());
    // An unset or zero VKT_SPLIT_EXIT_AFTER ends the process as soon as the meter reaches the
    // chosen step.
    const int exitAt = qgetenv("VKT_SPLIT_EXIT_AT").toInt();
    const std::int64_t after = qgetenv("VKT_SPLIT_EXIT_AFTER").toLongLong();
    bool armed = false;
    // _exit ends the process without destructors or exit handlers, leaving open files as a kill
    // would; 87 means the next step came before the armed statement, 88 that the split finished
    // after arming, 0 that the step was never reached.
    Exec分割実行(kSplitDay, 分割ファイルPath(u"old"_s), [&](int p) {
        if (armed) ::_exit(87);
        if (p != exitAt) return;
        if (!after) ::_exit(86);
        // The seam is given the statement count from the environment, and the callback is armed so
        // any further step ends with 87.
        TestStatementSeam() = {0, 0, after};
        armed = true;
    });
    ::_exit(armed ? 88 : 0);
}

TEST_F(Split, AKillAtAnyStepLeavesTheDataFileAsBeforeOrWhollySplit) {
    const QStringList before = slipRows();
    // A reference split records the split rows; the undo copy then puts the original data file
    // back.
    ASSERT_TRUE(Exec分割実行(kSplitDay, 分割ファイルPath(u"reference"_s)));
    const QStringList split = slipRows();
    ASSERT_EQ(ReplaceDataFile(data("DevBackVkt2Data.mdb")), QString());
    const QString source = folder.dataFolder();
    // The fixture's databases are closed before the files are copied for each child.
    CloseDatabases();
    const QString dir = folder.file(u"crash"_s);
    const QString d = dir + u"/data/"_s;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"VKT_SPLIT_DIR"_s, dir);
    // Each run copies the original data and work files into a fresh folder, starts this same test
    // binary filtered to the child test, waits up to a minute, then opens what the child left: it
    // must pass the integrity check and hold exactly the rows from before or after a split.
    // Returns the child's exit code.
    auto run = [&](int at, std::int64_t after) {
        QDir(dir).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(d));
        for (const char* f : {"Vkt2Data.mdb", "Vkt2Work.mdb"})
            EXPECT_TRUE(QFile::copy(source + QString::fromUtf8(f), d + QString::fromUtf8(f)));
        env.insert(u"VKT_SPLIT_EXIT_AT"_s, QString::number(at));
        env.insert(u"VKT_SPLIT_EXIT_AFTER"_s, QString::number(after));
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=SplitCrashChild.Run"_s});
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_TRUE(OpenDatabases(d + u"Vkt2Data.mdb"_s, d + u"Vkt2Work.mdb"_s).ok());
        EXPECT_EQ(DataEnv.DataDB.scalar(u"pragma main.integrity_check"_s).toString(), u"ok"_s);
        const QStringList now = slipRows();
        EXPECT_TRUE(now == before || now == split) << at << " " << after;
        CloseDatabases();
        return child.exitCode();
    };
    // A kill at each meter step must end with 86.
    for (int at : {10, 20, 30, 40, 60, 70, 90, 100}) EXPECT_EQ(run(at, 0), 86) << at;
    // Every statement from the data file's opening to its split.
    int ended = 0;
    // Kills after 1, 2, 3 and more statements of the split step, until a count outlasts the step
    // and the child ends with 87; every earlier run must end with 86, more than three of them, and
    // 500 bounds the loop.
    for (std::int64_t k = 1; k < 500; ++k) {
        const int code = run(60, k);
        if (code == 87) break;
        ASSERT_EQ(code, 86) << k;
        ++ended;
    }
    EXPECT_GT(ended, 3);
    // The fixture's own databases are reopened, since they were closed above and each run closed
    // the crash folder's.
    ASSERT_TRUE(ReopenDatabases().ok());
}

}  // namespace

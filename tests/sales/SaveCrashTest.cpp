// A process running a save, a save under the same number, another save and
// a delete is ended right after each statement in turn, as a power cut would.
// After every end the files are sound, the slip is there whole (in one of its
// versions) or not at all, every running balance equals a walk from the
// first row and each master holds its bill-to's last balance.
#include "SlipCoreFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

using namespace Qt::StringLiterals;

namespace {

void companySwitches() {
    自社情報Rec& s = 自社情報Settings;
    s.税区分 = u"外税"_s, s.税処理 = u"伝票"_s, s.税端数 = u"切り捨て"_s, s.売上区分 = u"売掛"_s;
    s.在庫管理 = s.売上実績 = s.顧客登録 = s.商品登録 = true;
    s.税率 = 8;
}

// The child: runs the four writes on the files it is given and ends after
// the statement numbered VKT_CRASH_EXIT_AFTER. Skipped in a normal run.
TEST(SaveCrashChild, Run) {
    const QByteArray dir = qgetenv("VKT_CRASH_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "run by SaveCrash";
    ASSERT_TRUE(OpenDatabases(QString::fromUtf8(dir) + u"/d.mdb"_s, QString::fromUtf8(dir) + u"/w.mdb"_s).ok());
    companySwitches();
    TestStatementSeam() = {0, 0, qgetenv("VKT_CRASH_EXIT_AFTER").toLongLong()};
    auto line = [](const QString& name, int qty, int price) {
        売上明細 l;
        l.商品名 = name, l.数量 = qty, l.単価 = price, l.金額 = qty * price;
        return l;
    };
    売上伝票 s;
    s.伝票番号 = u"10"_s, s.日付 = Value(Date(2024, 3, 5)), s.顧客名 = u"甲"_s, s.時刻 = u"10:00:00"_s;
    s.税区分 = u"外税"_s, s.税処理 = u"伝票"_s, s.税端数 = u"切り捨て"_s;
    s.明細 = {line(u"A"_s, 2, 1000), line(u"B"_s, 1, 500)};
    s.税計 = 200, s.税抜計 = 2500, s.入金 = 1000;
    ASSERT_EQ(Entry売上伝票(s).kind, SaveOutcome::Kind::Saved);
    s.請求先名 = u"乙"_s, s.明細 = {line(u"A"_s, 1, 1000)}, s.税抜計 = 1000, s.税計 = 80;
    ASSERT_EQ(Entry売上伝票(s).kind, SaveOutcome::Kind::Saved);
    売上伝票 t = s;
    t.伝票番号 = u"11"_s, t.請求先名.clear(), t.時刻.clear(), t.日付 = Value(Date(2024, 3, 1)), t.入金 = Value();
    t.明細 = {line(u"B"_s, 3, 500)}, t.税抜計 = 1500;
    ASSERT_EQ(Entry売上伝票(t).kind, SaveOutcome::Kind::Saved);
    ASSERT_TRUE(Delete売上伝票(10));
    CloseDatabases();
}

class SaveCrash : public SalesTest {};

TEST_F(SaveCrash, EveryStatementEndedLeavesTheLedgerWholeAndBalanced) {
    row(u"甲"_s, u"2024/02/01 00:00:01"_s, 0, 0, 0, Money::fromInt(10000));
    row(u"甲"_s, u"2024/03/20 23:59:59"_s, 9999999, 21, 0, {}, Money::fromInt(3000));
    row(u"乙"_s, u"2024/03/02 12:00:00"_s, 5, 1, 0, Money::fromInt(700));
    Calc残高(u"甲"_s, u"2024/01/01"_s);
    Calc残高(u"乙"_s, u"2024/01/01"_s);
    exec(u"insert into 商品マスタ (名称, 在庫管理, 在庫数, 在庫単価) values ('A', 1, 50, 400), ('B', 1, 50, 200)"_s);
    const QString data = DataEnv.DataFilePath, work = DataEnv.WorkFilePath;
    CloseDatabases();
    const QString dir = folder.file(u"crash"_s);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString d = dir + u"/d.mdb"_s, w = dir + u"/w.mdb"_s;

    auto check = [&](std::int64_t k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(OpenDatabases(d, w).ok());
        EXPECT_EQ(scalar(u"pragma main.integrity_check"_s).toString(), u"ok"_s);
        EXPECT_EQ(DataEnv.WorkDB.scalar(u"pragma work.integrity_check"_s).toString(), u"ok"_s);
        // Slip 10 and 11: the header and the rows together, the rows summing
        // to the header's total before tax.
        for (int number : {10, 11}) {
            const int headers = count(u"select count(*) from 顧客元帳ヘッダ where 伝票番号 = ?"_s, {number});
            const int rows = count(u"select count(*) from 顧客元帳 where 伝票番号 = ?"_s, {number});
            EXPECT_EQ(headers > 0, rows > 0) << number;
            if (headers)
                EXPECT_EQ(scalar(u"select 税抜計 from 顧客元帳ヘッダ where 伝票番号 = ?"_s, {number}).toInt(),
                          scalar(u"select sum(金額) from 顧客元帳 where 伝票番号 = ? and 伝票区分 = 1"_s, {number}).toInt());
        }
        Recordset names = DataEnv.DataDB.openRecordset(u"select distinct 請求先名 from 顧客元帳"_s);
        for (; !names.eof(); names.moveNext()) {
            const QString name = names.value(0).toString();
            const auto stored = balances(name);
            {
                Transaction t(DataEnv.Ws);
                WalkLedgerBalances(kSales, name, u"1900/01/01"_s, Money(), MasterPolicy::None);
                EXPECT_EQ(balances(name), stored) << name;
            }
            const Value master = master残高(name);
            if (!master.isNull()) EXPECT_EQ(master.toInt(), stored.back()) << name;
        }
        CloseDatabases();
    };

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"VKT_CRASH_DIR"_s, dir);
    int ended = 0;
    for (std::int64_t k = 1; k < 2000; ++k) {
        for (const auto& [from, to] : {std::pair{data, d}, std::pair{work, w}}) {
            QFile::remove(to);
            QFile::remove(to + u"-journal"_s);
            ASSERT_TRUE(QFile::copy(from, to));
        }
        env.insert(u"VKT_CRASH_EXIT_AFTER"_s, QString::number(k));
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=SaveCrashChild.Run"_s});
        ASSERT_TRUE(child.waitForFinished(60000));
        check(k);
        if (child.exitCode() == 0) break;  // the writes ran to their end before statement k
        ASSERT_EQ(child.exitCode(), 86) << child.readAllStandardOutput().toStdString();
        ++ended;
    }
    EXPECT_GT(ended, 50);
}

}  // namespace

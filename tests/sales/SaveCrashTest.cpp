// A process running a save, a save under the same number, another save, a
// delete, two postings of a day's receipts and their delete is ended right
// after each statement in turn, as a power cut would, and then killed
// (SIGKILL) at random moments while it runs those writes over and over.
// After every end the files are sound, the slip is there whole (in one of
// its versions) or not at all, the day's receipts are wholly one posting or
// none, every running balance equals a walk from the first row and each
// master holds its bill-to's last balance.
#include "SlipCoreFixture.h"

#include "app/receipts/ReceiptSlip.h"
#include "support/CrashHarness.h"

#include <csignal>
#include <random>
#include <sys/time.h>

using namespace Qt::StringLiterals;

namespace {

const QDate kReceiptDay(2024, 3, 25);

void companySwitches() {
    自社情報Rec& s = 自社情報Settings;
    s.税区分 = u"外税"_s, s.税処理 = u"伝票"_s, s.税端数 = u"切り捨て"_s, s.売上区分 = u"売掛"_s;
    s.在庫管理 = s.売上実績 = s.顧客登録 = s.商品登録 = true;
    s.税率 = 8;
}

// The writes of the child, in order; false when one did not succeed.
bool writes() {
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
    if (Entry売上伝票(s).kind != SaveOutcome::Kind::Saved) return false;
    s.読込済 = true, s.請求先名 = u"乙"_s, s.明細 = {line(u"A"_s, 1, 1000)}, s.税抜計 = 1000, s.税計 = 80;
    if (Entry売上伝票(s).kind != SaveOutcome::Kind::Saved) return false;
    売上伝票 t = s;
    t.伝票番号 = u"11"_s, t.読込済 = false, t.請求先名.clear(), t.時刻.clear(), t.日付 = Value(Date(2024, 3, 1)), t.入金 = Value();
    t.明細 = {line(u"B"_s, 3, 500)}, t.税抜計 = 1500;
    if (Entry売上伝票(t).kind != SaveOutcome::Kind::Saved) return false;
    if (!Delete売上伝票(10)) return false;
    // The day's receipts: posted, posted again with other lines, deleted.
    using Line = std::tuple<const char16_t*, const char16_t*, int>;
    for (const std::vector<Line>& lines : {std::vector<Line>{{u"甲", u"現金", 1000}, {u"乙", u"振込", 500}},
                                           std::vector<Line>{{u"甲", u"現金", 2000}}}) {
        Clear入金伝票明細(3);
        int n = 0;
        for (const auto& [name, kind, amount] : lines)
            DataEnv.WorkDB.execute(u"update w入金伝票 set 名称 = ?, 金種 = ?, 入金額 = ? where 行番号 = ?"_s,
                                   {QString::fromUtf16(name), QString::fromUtf16(kind), Money::fromInt(amount), ++n});
        if (Entry入金伝票(kReceiptDay).kind != ReceiptOutcome::Kind::Posted) return false;
    }
    Delete入金伝票(kReceiptDay);
    return true;
}

// The child: runs the writes on the files it is given and ends after the
// statement numbered VKT_CRASH_EXIT_AFTER, or runs them over and over until
// it is killed VKT_CRASH_KILL_US microseconds after they began. Skipped in a
// normal run.
TEST(SaveCrashChild, Run) {
    if (!IsCrashChild()) GTEST_SKIP() << "run by SaveCrash";
    ASSERT_TRUE(OpenCrashChildFiles().ok());
    companySwitches();
    const long long killUs = qgetenv("VKT_CRASH_KILL_US").toLongLong();
    if (killUs > 0) {
        std::signal(SIGALRM, [](int) { std::raise(SIGKILL); });
        itimerval at{};
        at.it_value.tv_sec = killUs / 1000000, at.it_value.tv_usec = killUs % 1000000;
        setitimer(ITIMER_REAL, &at, nullptr);
        for (;;) ASSERT_TRUE(writes());
    }
    ArmCrashExit();
    ASSERT_TRUE(writes());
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
    CrashHarness crash(folder.file(u"crash"_s), u"SaveCrashChild.Run"_s);

    auto check = [&](std::int64_t k) {
        SCOPED_TRACE(k);
        const OpenResult opened = OpenDatabases(crash.data(), crash.work());
        ASSERT_TRUE(opened.ok()) << opened.dataError << " / " << opened.workError;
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
        // The day's receipts: none, or one posting whole.
        const QString receipts = DataEnv.DataDB
                                     .scalar(u"select group_concat(n, ',') from (select 請求先名 || ':' || 入金額 n "
                                             u"from 顧客元帳 where 伝票区分 in (21, 23) and 入金日付 = ? order by n)"_s,
                                             {Value(Date(kReceiptDay))})
                                     .toString();
        EXPECT_TRUE(receipts.isEmpty() || receipts == u"乙:500,甲:1000"_s || receipts == u"甲:2000"_s) << receipts;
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

    EXPECT_GT(crash.EndAfterEachStatement(2000, check), 50);

    // Killed at random moments of the running writes: 25 moments in a normal
    // run, VKT_CRASH_RANDOM_RUNS to take more (1000 for a long run).
    const int runs = qEnvironmentVariableIsSet("VKT_CRASH_RANDOM_RUNS") ? qEnvironmentVariableIntValue("VKT_CRASH_RANDOM_RUNS") : 25;
    std::mt19937 random(20240325);
    std::uniform_int_distribution<int> moment(1, 150000);  // microseconds into the writes
    for (int run = 0; run < runs; ++run) crash.KillAfter(moment(random), check);
}

}  // namespace

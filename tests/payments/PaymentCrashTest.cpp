// A process posting a day's payments, posting the day again with other lines
// and deleting it is ended right after each statement in turn, as a power
// cut would. After every end both files are sound, the day's payments are
// those of one of the states between the three operations, whole, and every
// running balance equals a walk from the first row.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"
#include "app/core/ledger.h"
#include "app/payments/PaymentSlip.h"
#include "receipts/LedgerBalanceCheck.h"
#include "support/AppFixture.h"
#include "support/CrashHarness.h"

#include <ostream>
#include <set>

using namespace Qt::StringLiterals;

#include "support/QtPrinters.h"

namespace {

const QDate kDay(2024, 3, 5);

void setLines(const std::vector<std::tuple<QString, int, bool>>& lines) {
    Clear入出金明細(k出金伝票, 5);
    int n = 1;
    for (const auto& [name, amount, discount] : lines)
        DataEnv.WorkDB.execute(u"update w出金伝票 set 名称 = ?, 金種 = '現金', 出金額 = ?, 値引き = ? where 行番号 = ?"_s,
                               {name, Money::fromInt(amount), discount, n++});
}

// The child: the three writes on the files it is given, ended after the
// statement numbered VKT_CRASH_EXIT_AFTER. Skipped in a normal run.
TEST(PaymentCrashChild, Run) {
    if (!IsCrashChild()) GTEST_SKIP() << "run by PaymentCrash";
    ASSERT_TRUE(OpenCrashChildFiles().ok());
    自社情報Settings.仕入先登録 = true;
    ArmCrashExit();
    setLines({{u"甲"_s, 800, false}, {QString(), 50, true}, {u"乙"_s, 300, false}});
    Entry出金伝票(kDay);
    setLines({{u"乙"_s, 70, false}, {u"丙"_s, 20, false}});
    Entry出金伝票(kDay);
    Delete入出金明細(k出金伝票, kDay);
    CloseDatabases();
}

class PaymentCrash : public AppFixture {};

// The day's payments as one text, in line order.
QString dayRows() {
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(
             u"select 仕入先名, 伝票区分, 行番号, 出金額 from 仕入元帳 where 伝票番号 = 9999999 order by 行番号"_s);
         !c.eof(); c.moveNext())
        out << u"%1/%2/%3/%4"_s.arg(c.value(0).toString(), c.value(1).toString(), c.value(2).toString(),
                                    QString::number(c.value(3).toInt()));
    return out.join(u' ');
}

TEST_F(PaymentCrash, EveryStatementEndedLeavesTheDayWholeAndBalanced) {
    auto purchase = [](const QString& name, const QString& when, int amount) {
        DataEnv.DataDB.execute(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 金額) values (?, ?, 1, 3, 0, ?)"_s,
                               {name, Value(Date::parse(when)), Money::fromInt(amount)});
    };
    purchase(u"甲"_s, u"2024/03/01 10:00:00"_s, 5000);
    purchase(u"乙"_s, u"2024/03/02 10:00:00"_s, 3000);
    purchase(u"甲"_s, u"2024/03/20 10:00:00"_s, 100);
    for (const QString& n : {u"甲"_s, u"乙"_s}) Calc残高(kPurchase, n, u"2024/01/01"_s);
    // The states the day may be found in: before, after each write.
    const std::set<QString> states{
        QString(), u"甲/19/0/800 甲/25/1/50 乙/19/2/300"_s, u"乙/19/0/70 丙/19/1/20"_s};
    CrashHarness crash(folder.file(u"crash"_s), u"PaymentCrashChild.Run"_s);

    auto check = [&](std::int64_t k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(OpenDatabases(crash.data(), crash.work()).ok());
        EXPECT_EQ(DataEnv.DataDB.scalar(u"pragma main.integrity_check"_s).toString(), u"ok"_s);
        EXPECT_EQ(DataEnv.WorkDB.scalar(u"pragma work.integrity_check"_s).toString(), u"ok"_s);
        EXPECT_TRUE(states.count(dayRows())) << dayRows();
        ExpectBalancesWalked(kPurchase, {u"甲"_s, u"乙"_s, u"丙"_s});
        CloseDatabases();
    };

    EXPECT_GT(crash.EndAfterEachStatement(2000, check), 30);
}

}  // namespace

// A process running a purchase-slip save, a re-save under another supplier
// and date, and a delete is ended right after each statement in turn, as a
// power cut would. After every end both files are sound, the slip is there
// whole (with its stock, history and counter) or not at all, and every
// running balance and period tax row equals a recomputation.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/base/StartUp.h"
#include "app/core/ledger.h"
#include "app/core/period_tax.h"
#include "app/purchase/PurchaseSlip.h"
#include "support/AppFixture.h"
#include "support/CrashHarness.h"

#include <ostream>

using namespace Qt::StringLiterals;

#include "support/QtPrinters.h"

namespace {

void companySwitches() {
    自社情報Rec& s = 自社情報Settings;
    s.仕入税区分 = u"外税"_s, s.仕入税処理 = u"伝票"_s, s.仕入税端数 = u"切り捨て"_s, s.仕入区分 = u"買掛"_s;
    s.在庫管理 = s.仕入実績 = s.仕入先登録 = s.商品登録 = true;
    // One rate for every date, whatever rates the data file was created with.
    s.税率 = 8, s.税実施.reset(), s.税率2 = 0;
}

仕入明細 line(const QString& name, int qty, int price) {
    仕入明細 l;
    l.商品名 = name, l.数量 = qty, l.単価 = price, l.金額 = qty * price;
    return l;
}

// The child: the three writes on the files it is given, ending after the
// statement numbered VKT_CRASH_EXIT_AFTER. Skipped in a normal run.
TEST(PurchaseCrashChild, Run) {
    if (!IsCrashChild()) GTEST_SKIP() << "run by PurchaseCrash";
    ASSERT_TRUE(OpenCrashChildFiles().ok());
    companySwitches();
    ArmCrashExit();
    仕入伝票 s;
    s.伝票番号 = u"3"_s, s.日付 = Value(Date(2024, 3, 5)), s.仕入先名 = u"甲"_s, s.時刻 = u"10:00:00"_s;
    s.税区分 = u"外税"_s, s.税処理 = u"請求書"_s, s.税端数 = u"切り捨て"_s;
    s.明細 = {line(u"A"_s, 2, 1000), line(u"B"_s, 1, 500)};
    s.税抜計 = 2500, s.出金 = 1000, s.締日 = u"20"_s;
    Entry仕入伝票(s);
    s.読込済 = true, s.仕入先名 = u"乙"_s, s.日付 = Value(Date(2024, 2, 10)), s.税処理 = u"伝票"_s;
    s.明細 = {line(u"A"_s, 1, 1200)}, s.税抜計 = 1200, s.税計 = 96;
    Entry仕入伝票(s);
    Delete仕入伝票(3);
    CloseDatabases();
}

class PurchaseCrash : public AppFixture {
protected:
    static Value scalar(const QString& sql, const Params& params = {}) { return DataEnv.DataDB.scalar(sql, params); }
    static QStringList column(const QString& sql, const Params& params = {}) {
        QStringList out;
        for (Cursor c = DataEnv.DataDB.openCursor(sql, params); !c.eof(); c.moveNext())
            for (int i = 0; i < c.fieldCount(); ++i) out << debugString(c[i]);
        return out;
    }
};

TEST_F(PurchaseCrash, EveryStatementEndedLeavesTheLedgerWholeAndBalanced) {
    DataEnv.DataDB.execute(u"insert into 自社情報 (Version) values ('3.42')"_s);
    DataEnv.DataDB.execute(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額, 残高) values "
                           u"('甲', '2024-01-01 00:00:01', 0, 0, 0, '仕入期首', 10000, 10000), "
                           u"('乙', '2024-01-01 00:00:01', 0, 0, 0, '仕入期首', 700, 700)"_s);
    DataEnv.DataDB.execute(u"insert into 商品マスタ (名称, 在庫管理, 在庫数, 在庫単価) values ('A', 1, 50, 400), ('B', 1, 50, 200)"_s);
    CrashHarness crash(folder.file(u"crash"_s), u"PurchaseCrashChild.Run"_s);

    auto check = [&](std::int64_t k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(OpenDatabases(crash.data(), crash.work()).ok());
        companySwitches();
        EXPECT_EQ(scalar(u"pragma main.integrity_check"_s).toString(), u"ok"_s);
        EXPECT_EQ(DataEnv.WorkDB.scalar(u"pragma work.integrity_check"_s).toString(), u"ok"_s);
        // The slip whole or not at all: header and rows together, the rows
        // summing to the header's total, the stock holding exactly them.
        const int headers = scalar(u"select count(*) from 仕入元帳ヘッダ where 伝票番号 = 3"_s).toInt();
        const int rows = scalar(u"select count(*) from 仕入元帳 where 伝票番号 = 3"_s).toInt();
        EXPECT_EQ(headers > 0, rows > 0);
        if (headers)
            EXPECT_EQ(scalar(u"select 税抜計 from 仕入元帳ヘッダ where 伝票番号 = 3"_s).toInt(),
                      scalar(u"select sum(金額) from 仕入元帳 where 伝票番号 = 3 and 伝票区分 = 3"_s).toInt());
        for (const QString& product : {u"A"_s, u"B"_s})
            EXPECT_DOUBLE_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = ?"_s, {product}).toDouble(),
                             50 + scalar(u"select coalesce(sum(数量), 0) from 仕入元帳 where 商品名 = ? and 伝票区分 = 3"_s,
                                         {product}).toDouble())
                << product;
        if (headers) EXPECT_GE(scalar(u"select 仕入伝票番号MAX from 自社情報"_s).toInt(), 3);
        // Balances and period rows equal a recomputation.
        const QStringList before = column(u"select 仕入先名, 日付, 伝票区分, 金額, 内税額, 残高 from 仕入元帳 "
                                          u"order by 仕入先名, 日付, 伝票番号, 伝票区分, 行番号"_s);
        {
            Transaction t(DataEnv.Ws);
            for (const QString& name : {u"甲"_s, u"乙"_s}) {
                for (const QString& day : {u"2024/02/10"_s, u"2024/03/05"_s})
                    Calc消費税(kPurchase, name, Value(day), u"切り捨て"_s, Value(20));
                WalkLedgerBalances(kPurchase, name, u"1900/01/01"_s, Money(), MasterPolicy::None);
            }
            EXPECT_EQ(column(u"select 仕入先名, 日付, 伝票区分, 金額, 内税額, 残高 from 仕入元帳 "
                             u"order by 仕入先名, 日付, 伝票番号, 伝票区分, 行番号"_s),
                      before);
        }
        CloseDatabases();
    };

    EXPECT_GT(crash.EndAfterEachStatement(3000, check), 50);
}

}  // namespace

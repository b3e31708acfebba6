// Renames on files written by the program's own saves (slips, a quotation,
// a receipt, a payment, and the recovery copies an interrupted save leaves):
// afterwards no text column of either file holds the old name, the slip
// loads and lists under the new one, and deleting the supplier leaves none
// of its rows behind.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/lists/PurchaseList.h"
#include "app/maintenance/Deletes.h"
#include "app/maintenance/Renames.h"
#include "app/payments/PaymentSlip.h"
#include "app/purchase/PurchaseSlip.h"
#include "app/quotes/quote_store.h"
#include "app/receipts/ReceiptSlip.h"
#include "app/sales/SalesSlip.h"
#include "support/AppFixture.h"

#include <ostream>

using namespace Qt::StringLiterals;

#include "support/QtPrinters.h"

namespace {

const QDate kDay(2024, 5, 2);

class RenameEverywhere : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        自社情報Rec& s = 自社情報Settings;
        s.税区分 = s.仕入税区分 = u"外税"_s, s.税処理 = s.仕入税処理 = u"伝票"_s, s.税端数 = s.仕入税端数 = u"切り捨て"_s;
        s.売上区分 = u"売掛"_s, s.仕入区分 = u"買掛"_s;
        s.顧客登録 = s.商品登録 = s.仕入先登録 = s.売上実績 = s.仕入実績 = s.在庫管理 = true;
        s.最大入金数 = s.最大出金数 = 5;
        s.税率 = 10, s.税率2 = 10, s.税実施 = Date(2019, 10, 1);
        DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称, ふりがな, 請求先名) values ('支店', 'してん', '旧商店')"_s);

        // Sales slip 1 of 旧商店, slip 2 of 支店 billed to it, both of りんご.
        for (const auto& [no, customer] : {std::pair{1, u"旧商店"_s}, std::pair{2, u"支店"_s}}) {
            売上伝票 slip = salesSlip(no, customer);
            ASSERT_EQ(Entry売上伝票(slip).kind, SaveOutcome::Kind::Saved);
        }
        // A quotation of 旧商店.
        DataEnv.WorkDB.execute(u"insert into w見積明細 (行番号, 商品名, 数量, 単位, 単価, 金額) values (1, 'りんご', 1, '個', 100, 100)"_s);
        見積書Header q;
        q.伝票番号 = 1, q.日付 = kDay, q.名称 = u"旧商店"_s, q.ふりがな = u"きゅうしょうてん"_s;
        q.税区分 = u"外税"_s, q.税端数 = u"切り捨て"_s, q.売上区分 = u"売掛"_s;
        Entry見積書(q, 自社情報Settings);
        // A receipt from 旧商店.
        Clear入金伝票明細(5);
        DataEnv.WorkDB.execute(u"update w入金伝票 set 名称 = '旧商店', 金種 = '現金', 入金額 = 300 where 行番号 = 1"_s);
        ASSERT_EQ(Entry入金伝票(kDay).kind, ReceiptOutcome::Kind::Posted);

        // Purchase slip 1 of 旧物産 with a payment on it, and a payment out.
        仕入伝票 p;
        p.伝票番号 = u"1"_s, p.日付 = Value(Date(kDay)), p.仕入先名 = u"旧物産"_s, p.ふりがな = u"きゅうぶっさん"_s;
        p.税区分 = u"外税"_s, p.税処理 = u"伝票"_s, p.税端数 = u"切り捨て"_s, p.仕入区分 = u"買掛"_s;
        p.出金 = Value(Money::fromInt(50)), p.出金日付 = Value(Date(kDay)), p.税計 = Value(Money::fromInt(14));
        仕入明細 l;
        l.商品名 = u"りんご"_s, l.数量 = 2, l.単位 = u"個"_s, l.単価 = Value(Money::fromInt(70)), l.金額 = Value(Money::fromInt(140));
        p.明細 = {l};
        Entry仕入伝票(p);
        Clear入出金明細(k出金伝票, 5);
        DataEnv.WorkDB.execute(u"update w出金伝票 set 名称 = '旧物産', 金種 = '現金', 出金額 = 80 where 行番号 = 1"_s);
        Entry出金伝票(kDay);

        // Saves that did not finish leave their recovery copies behind.
        BackUp売上伝票(salesSlip(3, u"旧商店"_s));
        DataEnv.WorkDB.execute(u"update w入金伝票 set 名称 = '旧商店' where 行番号 = 1"_s);
        BackUp入金伝票明細();
    }

    static 売上伝票 salesSlip(int no, const QString& customer) {
        売上伝票 s;
        s.伝票番号 = QString::number(no), s.日付 = Value(Date(kDay)), s.顧客名 = customer, s.請求先名 = u"旧商店"_s;
        s.ふりがな = customer == u"旧商店" ? u"きゅうしょうてん"_s : u"してん"_s;
        s.税区分 = u"外税"_s, s.税処理 = u"伝票"_s, s.税端数 = u"切り捨て"_s, s.売上区分 = u"売掛"_s;
        s.税計 = Value(Money::fromInt(20)), s.税抜計 = Value(Money::fromInt(200)), s.合計 = Value(Money::fromInt(220));
        売上明細 l;
        l.商品名 = u"りんご"_s, l.数量 = 2, l.単位 = u"個"_s, l.単価 = Value(Money::fromInt(100)), l.金額 = Value(Money::fromInt(200));
        l.仕入単価 = Value(Money::fromInt(70)), l.粗利 = Value(Money::fromInt(60));
        s.明細 = {l};
        return s;
    }

    // Every text column that holds `name` (letter case aside), as
    // "table.column": of every table of the data file, and of the recovery
    // copies in the work file, which are saved again as they stand. The work
    // file's other tables hold what a screen shows and are refilled when it
    // reads.
    static QStringList holding(const QString& name) {
        QStringList out;
        auto scan = [&](const Database& db, const QStringList& tables) {
            for (const QString& table : tables)
                for (const ColumnInfo& col : db.columns(table)) {
                    if (!col.declared.contains(u"TEXT"_s, Qt::CaseInsensitive) && col.declared != u"MEMO") continue;
                    const QString sql = u"select count(*) from %1 where %2 = ? collate nocase"_s.arg(quoteIdent(table), quoteIdent(col.name));
                    if (db.scalar(sql, {name}).toInt() > 0) out << table + u'.' + col.name;
                }
        };
        QStringList data;
        for (Cursor t = DataEnv.DataDB.openCursor(u"select name from main.sqlite_master where type = 'table' and name not like 'sqlite%'"_s);
             !t.eof(); t.moveNext())
            data << t.value(0).toString();
        scan(DataEnv.DataDB, data);
        scan(DataEnv.WorkDB, {u"w顧客元帳ヘッダバック"_s, u"w売伝明細バック"_s, u"w入金伝票バック"_s});
        return out;
    }
};

TEST_F(RenameEverywhere, ARenamedSupplierIsFoundUnderItsNewNameOnlyAndGoesWholeWhenDeleted) {
    ASSERT_TRUE(holding(u"旧物産"_s).contains(u"仕入元帳ヘッダ.仕入先名"_s));
    ASSERT_TRUE(Chg仕入先名({u"旧物産"_s, u"新物産"_s, u"しんぶっさん"_s, {}}).done);
    EXPECT_EQ(holding(u"旧物産"_s), QStringList());

    const std::optional<仕入伝票> slip = Read仕入伝票(1);
    ASSERT_TRUE(slip);
    EXPECT_EQ(slip->仕入先名, u"新物産"_s);
    const 仕入一覧Query year{.仕入先名 = u"新物産"_s, .開始 = QDate(2024, 1, 1), .終了 = QDate(2024, 12, 31)};
    // The line, its tax, the payment on the slip and the payment out.
    EXPECT_EQ(Read仕入一覧(year), 4);

    boxes.Answer(R::Yes);
    ASSERT_TRUE(DelSiteiSiireaki(u"新物産"_s));
    EXPECT_FALSE(Read仕入伝票(1));
    EXPECT_EQ(Read仕入一覧(year), 0);
    EXPECT_EQ(holding(u"新物産"_s), QStringList());
}

TEST_F(RenameEverywhere, ARenamedCustomerTakesTheCustomersBilledToItAlong) {
    ASSERT_TRUE(Chg顧客名({u"旧商店"_s, u"新商店"_s, u"しんしょうてん"_s, {}, {}, {}}).done);
    EXPECT_EQ(holding(u"旧商店"_s), QStringList());
    EXPECT_EQ(Read売上伝票(2)->請求先名, u"新商店"_s);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 請求先名 from 顧客マスタ where 名称 = '支店'"_s).toString(), u"新商店"_s);
    EXPECT_EQ(Read売上伝票バック().header->顧客名, u"新商店"_s);
}

TEST_F(RenameEverywhere, ARenamedProductWithEverySwitchOnLeavesNoRowOfItsOldName) {
    ASSERT_TRUE(Chg品名({u"りんご"_s, u"林檎"_s, u"はやしご"_s, {}, true, true, true}).done);
    EXPECT_EQ(holding(u"りんご"_s), QStringList());
}

}  // namespace

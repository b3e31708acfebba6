// Reading, posting, deleting and restoring a day's receipts on real files.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/core/ledger.h"
#include "app/receipts/ReceiptSlip.h"
#include "receipts/LedgerBalanceCheck.h"
#include "support/AppFixture.h"

#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

#include "support/QtPrinters.h"

namespace {

// Fixture over the real data and work files. Its helpers insert ledger sales and receipts, fill
// the slip's work lines the way the grid would, and read the stored receipt rows back as text for
// comparison.
class Receipts : public AppFixture {
protected:
    // The posting day for most tests. Rows on other days must stay untouched by its reads, posts
    // and deletes.
    static inline const QDate kDay{2024, 5, 10};
    static void exec(const QString& sql, const Params& p = {}) { DataEnv.DataDB.execute(sql, p); }
    static Value scalar(const QString& sql, const Params& p = {}) { return DataEnv.DataDB.scalar(sql, p); }
    static int count(const QString& sql, const Params& p = {}) { return int(scalar(sql, p).toInt()); }
    static void sale(const QString& name, const QString& when, int amount) {
        exec(u"insert into 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 金額) values (?, ?, ?, 1, 1, 0, ?)"_s,
             {name, name, Value(Date::parse(when)), Money::fromInt(amount)});
    }
    // Inserts a receipt row under slip number 9999999, with the money name in 商品名. The expected
    // rows show that 日付 becomes the day at 23:59:59, while 入金日付 keeps the bare day.
    static void receipt(const QString& name, QDate day, int line, int kind, int amount, const QString& money = u"現金"_s) {
        exec(u"insert into 顧客元帳 (請求先名, 顧客名, 日付, 入金日付, 伝票番号, 伝票区分, 行番号, 商品名, 入金額) "
             u"values (?, ?, ?, ?, 9999999, ?, ?, ?, ?)"_s,
             {name, name, Value(入出金日時(day)), Value(Date(day)), kind, line, money, Money::fromInt(amount)});
    }
    // Lines as the grid leaves them: blank lines, then these values by position.
    struct L {
        // An empty name takes the customer of the line above.
        Value 名称, 金種, 入金額;
        // A discount line, posted as 伝票区分 23 instead of 21.
        bool 値引き = false;
        // Empty means the posting's day; a date posts the line on that day instead.
        Value 日付 = {};
    };
    static void lines(const std::vector<L>& ls) {
        // Makes five blank lines. Entry i of the list fills 行番号 i+1, and the remaining lines stay
        // blank.
        Clear入金伝票明細(5);
        for (std::size_t i = 0; i < ls.size(); ++i)
            DataEnv.WorkDB.execute(u"update w入金伝票 set 名称 = ?, 金種 = ?, 入金額 = ?, 値引き = ?, 日付 = ? where 行番号 = ?"_s,
                                   {ls[i].名称, ls[i].金種, ls[i].入金額, ls[i].値引き, ls[i].日付, int(i + 1)});
    }
    static Value yen(int v) { return Value(Money::fromInt(v)); }
    // A value as text; dates with their time of day.
    static QString text(const Value& v) {
        // Null prints as "-", so an empty field stays visible in a joined row.
        if (v.isNull()) return u"-"_s;
        return v.kind() == Value::Kind::Date ? v.toDate().toStorage() : v.toString();
    }
    // Creates five empty 入金金種 codes, 01 to 05. A posting with the 入金金種 setting on fills them with
    // the money names it meets.
    static void kindSlots() {
        for (int i = 1; i <= 5; ++i)
            exec(u"insert into コードマスタ (kcode, code, sname) values ('入金金種', ?, '')"_s, {u"%1"_s.arg(i, 2, 10, QChar(u'0'))});
    }
    // The day's rows as "行番号 kind 顧客名/請求先名 商品名 入金額 日付".
    static QStringList rows() {
        QStringList out;
        // Takes only kinds 21 and 23 (the discount), across all days, ordered by date and then
        // line. A line posted on an earlier day therefore comes first.
        Recordset r = DataEnv.DataDB.openRecordset(
            u"select 行番号, 伝票区分, 顧客名, 請求先名, 商品名, 入金額, 日付, 入金日付, 伝票番号 from 顧客元帳 "
            u"where 伝票区分 in (21, 23) order by 日付, 行番号"_s);
        for (; !r.eof(); r.moveNext())
            out << u"%1 %2 %3/%4 %5 %6 %7 %8 %9"_s.arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                                      r.value(3).toString(), r.value(4).toString(),
                                                      QString::number(r.value(5).toInt()), text(r.value(6)),
                                                      text(r.value(7)), r.value(8).toString());
        return out;
    }
};

TEST_F(Receipts, ReadFillsLinesByPositionAndKeepsACopy) {
    // The limit is two lines, yet the day has three rows; the read adds lines so that all of them
    // fit.
    自社情報Settings.最大入金数 = 2;
    receipt(u"乙"_s, kDay, 1, 23, 50, u"値引"_s);
    receipt(u"甲"_s, kDay, 0, 21, 1000);
    receipt(u"丙"_s, kDay, 2, 21, 0);
    receipt(u"丁"_s, kDay.addDays(1), 0, 21, 7);
    // Reads kDay's rows only, so 丁 on the next day is left out. Lines follow the stored 行番号, so 甲
    // at 0 comes first.
    Read入金伝票(kDay);
    // A day of more rows than lines gets more lines.
    std::vector<QString> got;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 行番号, 名称, 金種, 入金額, 値引き, 日付, 読込日付, 読込行番号 "
                                              u"from w入金伝票 order by rowid"_s);
         !c.eof(); c.moveNext()) {
        QStringList f;
        for (int i = 0; i < 8; ++i) f << text(c.value(i));
        got.push_back(f.join(u'|'));
    }
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].startsWith(u"1|甲|現金|1000|"_s)) << got[0];
    EXPECT_TRUE(got[0].endsWith(u"|-|2024-05-10 23:59:59|0"_s)) << got[0];
    // The kind-23 row comes back as a discount line, with its 商品名 as the money name.
    EXPECT_TRUE(got[1].startsWith(u"2|乙|値引|50|"_s)) << got[1];
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select 値引き from w入金伝票 where 行番号 = 2"_s).toBool(), true);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select 値引き from w入金伝票 where 行番号 = 1"_s).toBool(), false);
    // The copy in w入金伝票控 holds exactly the same three rows.
    EXPECT_EQ(count(u"select count(*) from (select * from w入金伝票 except select * from w入金伝票控)"_s), 0);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w入金伝票控"_s).toInt(), 3);
    入金伝票計 sum = Calc入金伝票();
    // 1000 + 50 + 0 = 1050, and the zero-amount line still counts among the 3.
    EXPECT_EQ(sum.合計.toInt(), 1050);
    EXPECT_EQ(sum.件数, 3);

    // A day without receipts: blank lines, no total, a count of 0.
    自社情報Settings.最大入金数 = 0;
    Read入金伝票(kDay.addDays(5));
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w入金伝票"_s).toInt(), 100);
    sum = Calc入金伝票();
    EXPECT_TRUE(sum.合計.isNull());
    EXPECT_EQ(sum.件数, 0);
}

TEST_F(Receipts, PostingWritesOneRowPerLineWithTheCarriedCustomer) {
    自社情報Settings.入金金種 = true;
    kindSlots();
    sale(u"甲"_s, u"2024/05/01 10:00:00"_s, 5000);
    sale(u"甲"_s, u"2024/05/20 10:00:00"_s, 300);
    Calc残高(u"甲"_s, u"2024/05/01"_s);
    receipt(u"戊"_s, kDay, 0, 21, 400);  // removed by the posting: its balances follow
    // A name with a quote, a percent sign, an underscore and a character outside the basic plane;
    // it must be stored and matched as it stands.
    const QString odd = u"O'Brien 100%_😀"_s;
    lines({{u"甲"_s, u"現金"_s, yen(1000)},
           {{}, u"振込"_s, yen(200), true},           // carried: 甲, a discount
           {u"乙"_s, u"手形"_s, {}},                   // no amount: no row, the carried name emptied
           {odd, u"小切手's"_s, yen(0)},               // amount 0 is a row
           {u"丙"_s, {}, yen(30), false, Value(Date(2024, 5, 3))}});
    EXPECT_FALSE(名称なし入金行());
    const ReceiptOutcome o = Entry入金伝票(kDay);
    ASSERT_EQ(o.kind, ReceiptOutcome::Kind::Posted) << (o.error ? o.error->message() : QString());
    // 丙 on 5/3 sorts first. Line numbers count posted lines only, so the amountless 乙 line leaves
    // no gap, and 丙's empty money name leaves 商品名 empty.
    EXPECT_EQ(rows(), (QStringList{
                          u"3 21 丙/丙  30 2024-05-03 23:59:59 2024-05-03 00:00:00 9999999"_s,
                          u"0 21 甲/甲 現金 1000 2024-05-10 23:59:59 2024-05-10 00:00:00 9999999"_s,
                          u"1 23 甲/甲 振込 200 2024-05-10 23:59:59 2024-05-10 00:00:00 9999999"_s,
                          u"2 21 %1/%1 小切手's 0 2024-05-10 23:59:59 2024-05-10 00:00:00 9999999"_s.arg(odd),
                      }));
    // Sales of 5000 and 300 against receipts of 1000 and 200 leave the last row at 5000 − 1200 +
    // 300 = 4100.
    EXPECT_EQ(scalar(u"select 残高 from 顧客元帳 where 請求先名 = '甲' order by 日付 desc limit 1"_s).toInt(), 5000 - 1200 + 300);
    // A zero amount with no sales leaves the odd customer at 0, and 戊's removed receipt leaves 戊
    // at 0 as well.
    EXPECT_EQ(scalar(u"select 残高 from 顧客マスタ where 名称 = ?"_s, {odd}).toInt(), 0);
    EXPECT_EQ(scalar(u"select 残高 from 顧客マスタ where 名称 = '戊'"_s).toInt(), 0);
    // New money names take slots, including 手形 from a line that has no amount.
    EXPECT_EQ(count(u"select count(*) from コードマスタ where kcode = '入金金種' and sname in ('振込', '手形', '小切手''s')"_s), 3);
    // A successful posting leaves the backup of lines empty.
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w入金伝票バック"_s).toInt(), 0);
    EXPECT_TRUE(WatchCenterInfo.登録完了);
    EXPECT_EQ(WatchCenterInfo.処理区分, u"入金伝票"_s);
    EXPECT_EQ(WatchCenterInfo.完了ステップ数, 3);
    EXPECT_EQ(WatchCenterInfo.日付.value_or(QString()), u"2024/05/10"_s);
    ExpectBalancesWalked(kSales);

    // Posting the day again with no amount removes the day's rows only.
    lines({{u"甲"_s, u"現金"_s, {}}});
    // A slip whose only line has no amount deletes kDay's rows and writes none.
    ASSERT_EQ(Entry入金伝票(kDay).kind, ReceiptOutcome::Kind::Posted);
    EXPECT_EQ(rows(), QStringList{u"3 21 丙/丙  30 2024-05-03 23:59:59 2024-05-03 00:00:00 9999999"_s});
    // Only 甲's two sales remain: 5000 + 300.
    EXPECT_EQ(scalar(u"select 残高 from 顧客マスタ where 名称 = '甲'"_s).toInt(), 5300);
    ExpectBalancesWalked(kSales);
}

// A customer's line of an earlier day below one of the posting's own day:
// the walk starts at the earliest of them, so the sale between them counts
// the earlier receipt.
TEST_F(Receipts, ACustomersWalkStartsAtItsEarliestLine) {
    sale(u"甲"_s, u"2024/05/01 10:00:00"_s, 5000);
    sale(u"甲"_s, u"2024/05/05 10:00:00"_s, 300);
    Calc残高(u"甲"_s, u"2024/05/01"_s);
    lines({{u"甲"_s, u"現金"_s, yen(1000)}, {u"甲"_s, u"現金"_s, yen(200), false, Value(Date(2024, 5, 3))}});
    ASSERT_EQ(Entry入金伝票(kDay).kind, ReceiptOutcome::Kind::Posted);
    // Balances in date order: the 5000 sale, the 5/3 receipt to 4800, the 5/5 sale to 5100, then
    // the 5/10 receipt to 4100.
    EXPECT_EQ(StoredBalances(kSales, u"甲"_s), (QStringList{u"5000"_s, u"4800"_s, u"5100"_s, u"4100"_s}));
    ExpectBalancesWalked(kSales);
}

TEST_F(Receipts, ALineWithAnAmountAndNoCustomerIsFound) {
    lines({{u"甲"_s, {}, yen(1)}, {{}, {}, yen(2)}, {u"乙"_s, {}, {}}, {u" "_s, {}, yen(3)}});
    EXPECT_EQ(名称なし入金行(), 3);
    // The first line having an amount and no name gives position 0, which still differs from no
    // result.
    lines({{{}, {}, yen(1)}});
    EXPECT_EQ(名称なし入金行(), 0);
}

TEST_F(Receipts, MoneyKindsAreRegisteredOnlyWhenTheSettingIsOn) {
    // With the setting off, the kind slots stay empty even for an unknown money name.
    自社情報Settings.入金金種 = false;
    kindSlots();
    lines({{u"甲"_s, u"新しい金種"_s, yen(1)}});
    ASSERT_EQ(Entry入金伝票(kDay).kind, ReceiptOutcome::Kind::Posted);
    EXPECT_EQ(count(u"select count(*) from コードマスタ where sname = '新しい金種'"_s), 0);
}

TEST_F(Receipts, AFailedStageRollsEverythingBackAndKeepsTheBackup) {
    自社情報Settings.入金金種 = true;
    kindSlots();
    sale(u"甲"_s, u"2024/05/01 10:00:00"_s, 5000);
    receipt(u"甲"_s, kDay, 0, 21, 400);
    Calc残高(u"甲"_s, u"2024/05/01"_s);
    // Inserting a ledger row with 入金額 666 aborts, so the second stage fails after the first has
    // already run.
    exec(u"create trigger fail before insert on 顧客元帳 when new.入金額 = 666 begin select raise(abort, 'disk'); end"_s);
    lines({{u"甲"_s, u"新金種"_s, yen(100)}, {u"乙"_s, u"現金"_s, yen(666)}});
    const QStringList before = rows();
    const ReceiptOutcome o = Entry入金伝票(kDay);
    ASSERT_EQ(o.kind, ReceiptOutcome::Kind::RolledBack);
    EXPECT_EQ(o.stage, 2);
    EXPECT_EQ(o.what(), u"入金伝票の登録（入金の書き込み）"_s);
    // Rows, the new money kind and the balances are all back as they were before the posting.
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(count(u"select count(*) from コードマスタ where sname = '新金種'"_s), 0);
    EXPECT_FALSE(WatchCenterInfo.登録完了);
    // Only the first stage counts as completed.
    EXPECT_EQ(WatchCenterInfo.完了ステップ数, 1);
    // The backup keeps all five lines of the failed slip, blank ones included.
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w入金伝票バック"_s).toInt(), 5);
    ExpectBalancesWalked(kSales);

    // The restore brings the lines back with the posting's day.
    Clear入金伝票明細(100);
    WatchCenterInfo.入金伝票再表示 = true;
    // Restoring returns the failed posting's day and clears the re-show flag.
    EXPECT_EQ(Restore入金伝票(), kDay);
    EXPECT_FALSE(WatchCenterInfo.入金伝票再表示);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w入金伝票"_s).toInt(), 5);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select 名称 from w入金伝票 where 入金額 = 666"_s).toString(), u"乙"_s);

    // An empty backup restores no lines at all.
    DataEnv.WorkDB.execute(u"delete from w入金伝票バック"_s);
    // An empty backup leaves w入金伝票 with no lines at all, not even blank ones.
    Restore入金伝票();
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w入金伝票"_s).toInt(), 0);
}

TEST_F(Receipts, DeleteRemovesTheDaysRowsAndWalksTheirCustomers) {
    sale(u"甲"_s, u"2024/05/01 10:00:00"_s, 5000);
    sale(u"甲"_s, u"2024/05/20 10:00:00"_s, 100);
    receipt(u"甲"_s, kDay, 0, 21, 400);
    receipt(u"乙"_s, kDay, 1, 23, 50);
    receipt(u"甲"_s, kDay.addDays(1), 0, 21, 7);
    Calc残高(u"甲"_s, u"2024/05/01"_s);
    Calc残高(u"乙"_s, u"2024/05/01"_s);
    // Has入金 sees kDay's two rows; after Delete入金伝票 none remain.
    EXPECT_TRUE(Has入金(kDay));
    Delete入金伝票(kDay);
    EXPECT_FALSE(Has入金(kDay));
    // Only 甲's receipt on the next day is left.
    EXPECT_EQ(rows().size(), 1);
    // 5000 + 100 − 7 = 5093: the deleted 400 no longer counts against 甲, while the next day's 7
    // stays. 乙 had only its deleted 50.
    EXPECT_EQ(scalar(u"select 残高 from 顧客マスタ where 名称 = '甲'"_s).toInt(), 5093);
    EXPECT_EQ(scalar(u"select 残高 from 顧客マスタ where 名称 = '乙'"_s).toInt(), 0);
    ExpectBalancesWalked(kSales);
}

}  // namespace

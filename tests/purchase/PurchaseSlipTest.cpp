// The purchase slip's save, delete, load, stock, registration and history on
// a real data file: rows, tax and payment rows, header, the stock figures,
// the masters, the history and the balances, and a failure at every
// statement of a save or delete leaving both files as they were.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/core/ledger.h"
#include "app/purchase/PurchaseSlip.h"
#include "support/AppFixture.h"
#include "support/WriteLockProbe.h"

#include <ostream>

using namespace Qt::StringLiterals;

#include "support/QtPrinters.h"

namespace {

// Fixture for saves, loads and deletes on the data file. Settings are set directly on 自社情報Settings
// rather than read from the company row, so a test can change one of them in place.
class PurchaseSlip : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        自社情報Rec& s = 自社情報Settings;
        s.仕入税区分 = u"外税"_s, s.仕入税処理 = u"伝票"_s, s.仕入税端数 = u"切り捨て"_s, s.仕入区分 = u"買掛"_s;
        s.仕入内税消費税表示 = u"(消費税相当額)"_s;
        s.在庫管理 = s.仕入実績 = s.仕入先登録 = s.商品登録 = true;
        // The rate is 5 before 税実施 and 8 from it. Every slip here is dated after 2014-04-01, so a
        // computed tax uses 8 %: the period row's 800 is 8 % of 10000.
        s.税率 = 5, s.税率2 = 8, s.税実施 = Date(2014, 4, 1);
        // Ensures a company row exists, since it holds the 仕入伝票番号MAX that the save updates and a
        // test reads.
        if (scalar(u"select count(*) from 自社情報"_s).toInt() == 0) exec(u"insert into 自社情報 (Version) values ('3.42')"_s);
        ClearLines();
    }
    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    static Value scalar(const QString& sql, const Params& params = {}) { return DataEnv.DataDB.scalar(sql, params); }
    // Empties both work tables that a load fills.
    static void ClearLines() {
        DataEnv.WorkDB.execute(u"delete from w仕伝明細"_s);
        DataEnv.WorkDB.execute(u"delete from w仕入伝票商品修正"_s);
    }
    // A line in unit 個 whose amount is quantity × price; if either is missing, the amount stays
    // null.
    static 仕入明細 line(const QString& name, Value qty, Value price, Value sell = {}) {
        仕入明細 l;
        l.商品名 = name, l.数量 = qty, l.単価 = price, l.売単価 = sell, l.単位 = u"個"_s;
        if (!qty.isNull() && !price.isNull()) l.金額 = Value(Money::fromDouble(qty.toDouble() * price.toDouble()));
        return l;
    }
    // A slip carrying the same tax words and purchase kind as the fixture's company settings.
    static 仕入伝票 slip(const QString& number, QDate day, const QString& supplier) {
        仕入伝票 s;
        s.伝票番号 = number, s.日付 = Value(Date(day)), s.仕入先名 = supplier;
        s.税区分 = u"外税"_s, s.税処理 = u"伝票"_s, s.税端数 = u"切り捨て"_s, s.仕入区分 = u"買掛"_s;
        return s;
    }
    // A product with a stock amount of qty × cost and a reading of the name plus よみ; kept turns
    // stock keeping on or off for it.
    static void product(const QString& name, double qty, double cost, bool kept = true) {
        exec(u"insert into 商品マスタ (名称, 在庫管理, 在庫数, 在庫単価, 在庫金額, ふりがな) values (?, ?, ?, ?, ?, ?)"_s,
             {name, kept, qty, cost, qty * cost, name + u"よみ"_s});
    }
    static QString stock(const QString& name) {
        Recordset r = DataEnv.DataDB.openRecordset(u"select 在庫数, 在庫単価, 在庫金額 from 商品マスタ where 名称 = ?"_s, {name});
        // An absent product reads as '-', so a check can tell it from any stock figures.
        if (r.eof()) return u"-"_s;
        return u"%1 %2 %3"_s.arg(r.value(0).toDouble()).arg(r.value(1).toDouble()).arg(r.value(2).toDouble());
    }
    // The slip's ledger rows: kind, line, name, amount, paid.
    static QStringList rows(std::int64_t number) {
        QStringList out;
        // A null field shows as empty text, hence the trailing space in '3/0 A 1000 ' for a row
        // with no payment.
        for (Cursor c = DataEnv.DataDB.openCursor(u"select 伝票区分, 行番号, 商品名, 金額, 出金額 from 仕入元帳 where 伝票番号 = ? "
                                                  u"order by 伝票区分, 行番号"_s,
                                                  {number});
             !c.eof(); c.moveNext())
            out << u"%1/%2 %3 %4 %5"_s.arg(c[0].toInt()).arg(c[1].toInt()).arg(c[2].toString(), c[3].toString(),
                                                                               c[4].toString());
        return out;
    }
    // 残高 of the supplier's rows in ledger order.
    static QStringList balances(const QString& name) {
        QStringList out;
        // This is the order of the balance walk, so each value read here is the running balance at
        // that row.
        for (Cursor c = DataEnv.DataDB.openCursor(u"select 残高 from 仕入元帳 where 仕入先名 = ? order by 日付, 伝票番号, 伝票区分, 行番号"_s,
                                                  {name});
             !c.eof(); c.moveNext())
            out << c[0].toString();
        return out;
    }
    // Every supplier's balances equal a walk from its first row.
    static void expectBalanced() {
        QStringList names;
        for (Cursor c = DataEnv.DataDB.openCursor(u"select distinct 仕入先名 from 仕入元帳"_s, {}); !c.eof(); c.moveNext())
            names << c[0].toString();
        for (const QString& n : names) {
            const QStringList before = balances(n);
            // Recomputes the supplier's balances from a date before any row. If the stored
            // balances were off, the rewritten list would differ from the one read before.
            Calc残高(kPurchase, n, Value(u"1900/01/01"_s));
            EXPECT_EQ(balances(n), before) << n;
        }
    }
    // Every row of every table of both files.
    static QStringList everything() {
        QStringList out;
        for (const Database& db : {DataEnv.DataDB, DataEnv.WorkDB}) {
            Recordset tables = db.openRecordset(
                u"select name from main.sqlite_master where type = 'table' and name not like 'sqlite%' order by name"_s);
            for (; !tables.eof(); tables.moveNext()) {
                const QString table = tables.value(0).toString();
                Recordset rs = db.openRecordset(u"select * from main.%1 order by rowid"_s.arg(quoteIdent(table)));
                for (; !rs.eof(); rs.moveNext())
                    for (int i = 0; i < rs.fieldCount(); ++i) out << table + u'.' + rs.fieldName(i) + u'=' + debugString(rs.value(i));
            }
        }
        return out;
    }
};

TEST_F(PurchaseSlip, TheSaveWritesLinesTaxPaymentAndHeader) {
    struct Case {
        QString kind, timing;
        Value tax, paid;
        QStringList rows;
        QString paidHeader;
    };
    const Case cases[] = {
        {u"外税"_s, u"伝票"_s, Value(Money::fromInt(50)), Value(Money::fromInt(300)),
         {u"3/0 A 1000 "_s, u"3/1 B 0 "_s, u"5/1 　消費税 50 "_s, u"9/1  伝票出金  300"_s}, u"300"_s},
        {u"内税"_s, u"伝票"_s, Value(Money::fromInt(47)), Value(Money()),
         {u"3/0 A 1000 "_s, u"3/1 B 0 "_s, u"6/1 　(消費税相当額) 47 "_s}, u"0"_s},
        {u"非課税"_s, u"伝票"_s, Value(Money()), Value(), {u"3/0 A 1000 "_s, u"3/1 B 0 "_s, u"5/1 　消費税 0 "_s}, u"-"_s},
        {u"外税"_s, u"請求書"_s, Value(Money::fromInt(50)), Value(), {u"3/0 A 1000 "_s, u"3/1 B 0 "_s}, u"-"_s},
    };
    // Each case is saved under its own number, 1 to 4, so no case overwrites another.
    int n = 1;
    for (const Case& c : cases) {
        仕入伝票 s = slip(QString::number(n), QDate(2024, 5, 2), u"甲"_s);
        s.税区分 = c.kind, s.税処理 = c.timing, s.税計 = c.tax, s.出金 = c.paid, s.出金日付 = Value(Date(2024, 5, 3));
        仕入明細 empty;
        s.明細 = {line(u"  A  "_s, 10, 100), empty, line(u"B"_s, Value(), 0), empty};
        // B's amount is an empty money value, stored and shown as 0.
        s.明細[2].金額 = Value(Money());
        Entry仕入伝票(s);
        EXPECT_EQ(rows(n), c.rows) << c.kind << c.timing;
        const Value paid = scalar(u"select 出金額 from 仕入元帳ヘッダ where 伝票番号 = ?"_s, {n});
        EXPECT_EQ(paid.isNull() ? u"-"_s : paid.toString(), c.paidHeader) << c.kind;
        ++n;
    }
    // The time of the first save stays with a re-save (of the slip as loaded).
    仕入伝票 s = slip(u"1"_s, QDate(2024, 5, 2), u"甲"_s);
    // Flagged as loaded, the save replaces slip 1; with no lines, only the header remains.
    s.読込済 = true;
    s.時刻 = u"08:15:00"_s;
    Entry仕入伝票(s);
    EXPECT_EQ(scalar(u"select 日付 from 仕入元帳ヘッダ where 伝票番号 = 1"_s).toDate(), Date(2024, 5, 2));
    EXPECT_TRUE(rows(1).isEmpty()) << "a header alone";
    s.明細 = {line(u"C"_s, 1, 5)};
    Entry仕入伝票(s);
    // Ledger rows carry the slip's date joined with its time, here 2024-05-02 08:15.
    EXPECT_EQ(scalar(u"select 日付 from 仕入元帳 where 伝票番号 = 1"_s).toDate(), Date(QDate(2024, 5, 2), QTime(8, 15)));
    // The highest number saved is 4, although slip 1 was saved last.
    EXPECT_EQ(scalar(u"select 仕入伝票番号MAX from 自社情報"_s).toInt(), 4);
    expectBalanced();

    // Refused numbers change nothing.
    const QStringList before = everything();
    // Empty, zero, too large, fractional and non-numeric numbers each throw DbError; the dump then
    // shows that no row in either file changed.
    for (const QString& number : {u""_s, u"0"_s, u"9999999"_s, u"1.5"_s, u"abc"_s}) {
        仕入伝票 bad = slip(number, QDate(2024, 5, 2), u"甲"_s);
        EXPECT_THROW(Entry仕入伝票(bad), DbError) << number;
    }
    EXPECT_EQ(everything(), before);
}

// A new slip's number is only shown: when another save stored a slip under
// it meanwhile, the new slip takes the counter's next number that nothing
// holds, under the write lock of its transaction; the stored slip keeps its
// rows, stock and balances.
TEST_F(PurchaseSlip, NewSlipNeverReplacesAStoredOne) {
    // A starts with 10 units at 50, an amount of 500.
    product(u"A"_s, 10, 50);
    仕入伝票 first = slip(u"1"_s, QDate(2024, 4, 1), u"甲"_s);
    first.明細 = {line(u"A"_s, 1, 1000)};
    Entry仕入伝票(first);
    // Number 2 is taken by a header written straight into the file.
    exec(u"insert into 仕入元帳ヘッダ (伝票番号, 名称) values (2, '他')"_s);
    仕入伝票 second = slip(u"1"_s, QDate(2024, 4, 1), u"乙"_s);
    second.明細 = {line(u"A"_s, 2, 300)};
    // second still shows 1, which slip 1 holds. The save must move it past 1 and 2 to 3 and write
    // that number back into the slip, with another writer kept out meanwhile.
    EXPECT_TRUE(OtherWriterLockedOutDuring([&] { Entry仕入伝票(second); }));
    EXPECT_EQ(second.伝票番号, u"3"_s);
    EXPECT_EQ(rows(1), QStringList{u"3/0 A 1000 "_s});
    EXPECT_EQ(rows(3), QStringList{u"3/0 A 600 "_s});
    EXPECT_EQ(scalar(u"select 名称 from 仕入元帳ヘッダ where 伝票番号 = 1"_s).toString(), u"甲"_s);
    EXPECT_EQ(balances(u"甲"_s), QStringList{u"1000"_s});
    // Worked: stock is 10 + 1 + 2 = 13 units with an amount of 500 + 1000 + 600 = 2100, so the
    // average cost is 2100 / 13.
    EXPECT_EQ(stock(u"A"_s), u"13 %1 %2"_s.arg((500 + 1000 + 600) / 13.0).arg(500 + 1000 + 600.0));
    // Saved again as loaded, it replaces itself.
    second.読込済 = true;
    second.明細 = {line(u"A"_s, 1, 300)};
    Entry仕入伝票(second);
    EXPECT_EQ(second.伝票番号, u"3"_s);
    EXPECT_EQ(rows(3), QStringList{u"3/0 A 300 "_s});
}

TEST_F(PurchaseSlip, AChangedSupplierOrDateRecomputesTheStoredOnes) {
    // Opening rows of 1000 for 甲 and 500 for 乙 start each supplier's balance.
    exec(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額, 残高) values "
         u"('甲', '2024-04-01 00:00:01', 0, 0, 0, '仕入期首', 1000, 1000), "
         u"('乙', '2024-04-01 00:00:01', 0, 0, 0, '仕入期首', 500, 500)"_s);
    仕入伝票 s = slip(u"7"_s, QDate(2024, 5, 2), u"甲"_s);
    s.明細 = {line(u"A"_s, 2, 100)};
    Entry仕入伝票(s);
    EXPECT_EQ(balances(u"甲"_s), QStringList({u"1000"_s, u"1200"_s}));
    s.読込済 = true;
    s.仕入先名 = u"乙"_s;
    s.日付 = Value(Date(2024, 4, 20));
    // Moved to 乙 on 2024-04-20, the slip leaves 甲 with only its opening row and adds its 200 to 乙.
    Entry仕入伝票(s);
    EXPECT_EQ(balances(u"甲"_s), QStringList{u"1000"_s}) << "the stored supplier walked again";
    EXPECT_EQ(balances(u"乙"_s), QStringList({u"500"_s, u"700"_s}));
    // A case variant of a name is the same supplier.
    s.仕入先名 = u"ＡＢＣ商事"_s;
    s.伝票番号 = u"8"_s, s.読込済 = false;
    Entry仕入伝票(s);
    s.仕入先名 = u"abc"_s;
    s.伝票番号 = u"9"_s;
    Entry仕入伝票(s);
    s.伝票番号 = u"10"_s;
    s.仕入先名 = u"ABC"_s;
    Entry仕入伝票(s);
    // Slips 9 and 10, under abc and ABC, walk as one supplier: 200, then 400. The ＡＢＣ商事 of slip 8
    // is another name and stays out.
    EXPECT_EQ(balances(u"abc"_s), QStringList({u"200"_s, u"400"_s}));
    // The delete uses the stored supplier and date.
    Delete仕入伝票(7);
    EXPECT_EQ(balances(u"乙"_s), QStringList{u"500"_s});
    EXPECT_TRUE(scalar(u"select count(*) from 仕入元帳ヘッダ where 伝票番号 = 7"_s).toInt() == 0);
    Delete仕入伝票(77);  // never saved: nothing changes
    expectBalanced();
}

// A slip moved to a later or an earlier day is walked from the earlier of its
// two days; one given another supplier leaves no tax in the former one's
// period row.
TEST_F(PurchaseSlip, AMovedSlipIsWalkedFromTheEarlierDayAndTheFormerSuppliersTaxGoes) {
    // Stock keeping is off, so only the ledger moves.
    自社情報Settings.在庫管理 = false;
    exec(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額, 残高) values "
         u"('甲', '2024-03-01 00:00:01', 0, 0, 0, '仕入期首', 10000, 10000)"_s);
    仕入伝票 other = slip(u"11"_s, QDate(2024, 3, 15), u"甲"_s);
    other.明細 = {line(u"Y"_s, 1, 500)};
    Entry仕入伝票(other);
    仕入伝票 s = slip(u"10"_s, QDate(2024, 3, 10), u"甲"_s);
    s.明細 = {line(u"X"_s, 1, 1000)};
    Entry仕入伝票(s);
    // Worked: opening 10000, then slip 10 on 3/10 adds 1000 and slip 11 on 3/15 adds 500.
    EXPECT_EQ(balances(u"甲"_s), QStringList({u"10000"_s, u"11000"_s, u"11500"_s}));
    s.読込済 = true;
    const struct {
        QDate day;
        QStringList balances;
    } moves[] = {
        {QDate(2024, 3, 20), {u"10000"_s, u"10500"_s, u"11500"_s}},
        {QDate(2024, 3, 5), {u"10000"_s, u"11000"_s, u"11500"_s}},
    };
    // Moved to 3/20, slip 10 follows slip 11 (10000, 10500, 11500); moved back to 3/5, it comes
    // first again. Unless the walk starts at the earlier of the old and new day, the middle
    // balance would be left stale.
    for (const auto& m : moves) {
        s.日付 = Value(Date(m.day));
        Entry仕入伝票(s);
        EXPECT_EQ(balances(u"甲"_s), m.balances) << m.day.toString(Qt::ISODate);
    }

    // Kind 15 is the period tax row at 23:59:50 on the closing day: 2024-03-20 for a closing day
    // of 20 and a slip dated 3/5.
    const QString periodRow = u"select 金額 from 仕入元帳 where 仕入先名 = ? and 伝票区分 = 15 and 日付 = '2024-03-20 23:59:50'"_s;
    s.税処理 = u"請求書"_s, s.締日 = u"20"_s;
    s.明細 = {line(u"X"_s, 1, 10000)};
    Entry仕入伝票(s);
    // Worked: 10000 at the 8 % rate in force gives 800.
    EXPECT_EQ(scalar(periodRow, {u"甲"_s}).toInt(), 800);
    s.仕入先名 = u"乙"_s;
    // With the supplier changed, the former supplier's period row goes and the new one's row
    // carries the 800.
    Entry仕入伝票(s);
    EXPECT_TRUE(scalar(periodRow, {u"甲"_s}).isNull());
    EXPECT_EQ(scalar(periodRow, {u"乙"_s}).toInt(), 800);
    expectBalanced();
}

TEST_F(PurchaseSlip, StockByAverageAndLastCost) {
    // P holds 10 at 100, N holds −5 at 40, and OFF is not stock-kept.
    product(u"P"_s, 10, 100);
    product(u"N"_s, -5, 40);
    product(u"OFF"_s, 3, 10, false);
    仕入伝票 s = slip(u"1"_s, QDate(2024, 5, 2), u"甲"_s);
    s.明細 = {line(u"P"_s, 10, 130), line(u"N"_s, 5, 60), line(u"OFF"_s, 1, 99)};
    Entry仕入伝票(s);
    // Worked: P becomes 1000 + 10 × 130 = 2300 over 20 units, a cost of 115. N goes −5 + 5 = 0
    // with an amount of 0. OFF is unchanged.
    EXPECT_EQ(stock(u"P"_s), u"20 115 2300"_s);
    EXPECT_EQ(stock(u"N"_s), u"0 40 0"_s) << "a quantity brought to 0 keeps its cost";
    EXPECT_EQ(stock(u"OFF"_s), u"3 10 30"_s);
    // Saved again as loaded, unchanged: taken back and added again.
    s.読込済 = true;
    Entry仕入伝票(s);
    EXPECT_EQ(stock(u"P"_s), u"20 115 2300"_s);
    // What is taken back is the stored lines, whatever the work table holds.
    ClearLines();
    s.明細 = {line(u"P"_s, 5, 100), line(u"P"_s, 5, 160)};
    Entry仕入伝票(s);
    EXPECT_EQ(stock(u"P"_s), u"20 115 2300"_s) << "10 at 100, then 5 at 100 and 5 at 160";
    // The delete takes back the stored 5 at 100 and 5 at 160: 2300 − 1300 = 1000 over 10 units, a
    // cost of 100.
    Delete仕入伝票(1);
    EXPECT_EQ(stock(u"P"_s), u"10 100 1000"_s);

    // With last cost, P takes the cost 130 and the amount 20 × 130 = 2600.
    自社情報Settings.在庫単価計算 = u"最終仕入単価"_s;
    s.伝票番号 = u"2"_s, s.読込済 = false;
    s.明細 = {line(u"P"_s, 10, 130)};
    Entry仕入伝票(s);
    EXPECT_EQ(stock(u"P"_s), u"20 130 2600"_s);
    Delete仕入伝票(2);
    EXPECT_EQ(stock(u"P"_s), u"10 130 1300"_s) << "taking back keeps the current cost";

    // With stock keeping off, neither the save nor the delete touches P.
    自社情報Settings.在庫管理 = false;
    s.伝票番号 = u"3"_s;
    Entry仕入伝票(s);
    Delete仕入伝票(3);
    EXPECT_EQ(stock(u"P"_s), u"10 130 1300"_s);
}

TEST_F(PurchaseSlip, SuppliersProductsAndHistoryAreRegistered) {
    // OLD has prices 500/300, unit 箱, class 古区分 and stock keeping off. 甲 has a 登録日, a 締日 of 20 and
    // a 敬称 of 様.
    exec(u"insert into 商品マスタ (名称, 単価, 仕入単価, 単位, 商品区分, ふりがな, 在庫管理) values "
         u"('OLD', 500, 300, '箱', '古区分', 'おーるど', 0)"_s);
    exec(u"insert into 仕入先マスタ (名称, 登録日, 締日, 敬称) values ('甲', '2020-01-02 00:00:00', 20, '様')"_s);
    // Both price locks are on, so OLD's stored prices must not change.
    自社情報Settings.仕入商品単価固定 = true;
    自社情報Settings.売上商品単価固定 = true;
    仕入伝票 s = slip(u"1"_s, QDate(2024, 5, 2), u"甲"_s);
    s.電話番号 = u""_s, s.住所1 = u"東京"_s, s.登録日 = Value(Date(2020, 1, 2));
    仕入明細 history = line(u"HIST"_s, 1, 10);
    history.実績取得 = true;
    仕入明細 blanks = line(u"   "_s, 1, 10);
    仕入明細 empty;
    // The lines are OLD, NEW padded with spaces, a line taken from the history, a name of spaces,
    // an empty line, and AFTER after them.
    s.明細 = {line(u"OLD"_s, 2, 80, 120), line(u" NEW "_s, 1, 80, 120), history, blanks, empty, line(u"AFTER"_s, 1, 1)};
    s.明細[1].商品区分 = u"新区分"_s;
    s.明細[0].商品区分 = u""_s;
    Entry仕入伝票(s);
    // The supplier row takes the slip's address and its empty 敬称 and 締日, while 登録日 stays
    // 2020-01-02.
    EXPECT_EQ(scalar(u"select 住所1 || '/' || coalesce(敬称, 'null') || '/' || coalesce(締日, 'null') from 仕入先マスタ "
                     u"where 名称 = '甲'"_s)
                  .toString(),
              u"東京/null/null"_s);
    EXPECT_EQ(scalar(u"select 登録日 from 仕入先マスタ where 名称 = '甲'"_s).toDate(), Date(2020, 1, 2));
    // OLD keeps its prices and class but takes the line's unit, 個.
    EXPECT_EQ(scalar(u"select 仕入単価 || '/' || 単価 || '/' || 商品区分 || '/' || 単位 from 商品マスタ where 名称 = 'OLD'"_s)
                  .toString(),
              u"300/500/古区分/個"_s)
        << "locked prices, an empty class keeps the stored one";
    // NEW is stored trimmed, with the line's prices, stock keeping on and the line's class.
    EXPECT_EQ(scalar(u"select 仕入単価 || '/' || 単価 || '/' || 在庫管理 || '/' || 商品区分 from 商品マスタ where 名称 = 'NEW'"_s)
                  .toString(),
              u"80/120/1/新区分"_s);
    // A line taken from the history adds no master row, and neither does a blank name.
    EXPECT_TRUE(scalar(u"select 名称 from 商品マスタ where 名称 = 'HIST'"_s).isNull());
    EXPECT_EQ(scalar(u"select count(*) from 商品マスタ where trim(名称) = ''"_s).toInt(), 0);
    EXPECT_FALSE(scalar(u"select 名称 from 商品マスタ where 名称 = 'AFTER'"_s).isNull()) << "every row is registered";
    EXPECT_TRUE(rows(1).filter(u"AFTER"_s).isEmpty() == false) << "a blank row is passed over, not an end";

    // History: counted per line, the master's reading, a Null count stays Null.
    EXPECT_EQ(scalar(u"select 回数 || '/' || ふりがな from 商品仕入実績 where 仕入先名 = '甲' and 名称 = 'OLD'"_s).toString(),
              u"1/おーるど"_s);
    EXPECT_TRUE(scalar(u"select ふりがな from 商品仕入実績 where 名称 = ' NEW '"_s).isNull()) << "the name as the line holds it";
    exec(u"update 商品仕入実績 set 回数 = null where 名称 = 'AFTER'"_s);
    s.読込済 = true;
    // Re-saved as loaded with OLD at 90 and at 95, the count goes from 1 to 3, one per line on top
    // of the stored count. The price becomes the last line's 95, and AFTER's null count stays
    // null.
    s.明細 = {line(u"OLD"_s, 1, 90), line(u"OLD"_s, 1, 95), line(u"AFTER"_s, 1, 1)};
    Entry仕入伝票(s);
    EXPECT_EQ(scalar(u"select 回数 || '/' || 単価 from 商品仕入実績 where 名称 = 'OLD'"_s).toString(), u"3/95"_s);
    EXPECT_TRUE(scalar(u"select 回数 from 商品仕入実績 where 名称 = 'AFTER'"_s).isNull());

    // With all three registrations off, the new supplier, product and history row are all left
    // unwritten.
    自社情報Settings.仕入先登録 = 自社情報Settings.商品登録 = 自社情報Settings.仕入実績 = false;
    仕入伝票 t = slip(u"2"_s, QDate(2024, 5, 2), u"新しい仕入先"_s);
    t.明細 = {line(u"OTHER"_s, 1, 1)};
    Entry仕入伝票(t);
    EXPECT_TRUE(scalar(u"select 名称 from 仕入先マスタ where 名称 = '新しい仕入先'"_s).isNull());
    EXPECT_TRUE(scalar(u"select 名称 from 商品マスタ where 名称 = 'OTHER'"_s).isNull());
    EXPECT_TRUE(scalar(u"select 名称 from 商品仕入実績 where 名称 = 'OTHER'"_s).isNull());
}

TEST_F(PurchaseSlip, ALoadTakesHeaderRowsAndEveryLine) {
    自社情報Settings.仕入税区分 = u"内税"_s;
    // The supplier name holds a quote and a percent sign.
    仕入伝票 s = slip(u"5"_s, QDate(2024, 5, 2), u"O'Brien 50%"_s);
    s.時刻 = u"10:11:12"_s, s.税計 = Value(Money::fromInt(30)), s.出金 = Value(Money::fromInt(100));
    s.出金日付 = Value(Date(2024, 5, 9)), s.締日 = u"20"_s, s.メモ = u"memo"_s;
    // Writes 120 lines, L0 to L119, each priced at its index, so the lines exceed the 100 the work
    // table holds before it grows.
    for (int i = 0; i < 120; ++i) s.明細.push_back(line(u"L%1"_s.arg(i), 1, i));
    Entry仕入伝票(s);
    // An empty 税区分 in the header makes the load fall back to the company's 内税.
    exec(u"update 仕入元帳ヘッダ set 税区分 = '' where 伝票番号 = 5"_s);
    exec(u"delete from 仕入元帳 where 伝票番号 = 5 and 行番号 = 2 and 伝票区分 = 3"_s);  // lines 0, 1, 3 ...
    ClearLines();
    const auto r = Read仕入伝票(5);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->仕入先名, u"O'Brien 50%"_s);
    EXPECT_EQ(r->時刻, u"10:11:12"_s);
    EXPECT_EQ(r->日付.toDate(), Date(2024, 5, 2));
    EXPECT_EQ(r->税区分, u"内税"_s) << "the company's word for an empty one";
    EXPECT_EQ(r->税計.toMoney(), Money::fromInt(30));
    EXPECT_EQ(r->出金.toMoney(), Money::fromInt(100));
    EXPECT_EQ(r->締日, u"20"_s);
    EXPECT_EQ(r->メモ, u"memo"_s);
    ASSERT_EQ(r->明細.size(), 119u);
    EXPECT_EQ(r->明細[2].商品名.toString(), u"L3"_s);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w仕伝明細"_s).toInt(), 119) << "over 100 lines the table grows";
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select 商品名 from w仕伝明細 where 行番号 = 3"_s).toString(), u"L3"_s);
    // The correction table is filled line for line as well.
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w仕入伝票商品修正"_s).toInt(), 119);
    // Saved again whole.
    仕入伝票 again = *r;
    // Saved again with the lines read back from the work table, the slip keeps 119 lines and its
    // stored time.
    again.明細 = Read仕伝明細();
    Entry仕入伝票(again);
    EXPECT_EQ(scalar(u"select count(*) from 仕入元帳 where 伝票番号 = 5 and 伝票区分 = 3"_s).toInt(), 119);
    EXPECT_EQ(scalar(u"select 日付 from 仕入元帳 where 伝票番号 = 5 limit 1"_s).toDate(), Date(QDate(2024, 5, 2), QTime(10, 11, 12)));
    // A number never saved yields no slip.
    EXPECT_FALSE(Read仕入伝票(6));
}

TEST_F(PurchaseSlip, PrintLinesWithAndWithoutBlankRows) {
    // The work rows are A, B, a blank, D and a blank.
    DataEnv.WorkDB.execute(u"insert into w仕伝明細 (行番号, 商品名) values (1, 'A'), (2, 'B'), (3, null), (4, 'D'), (5, null)"_s);
    自社情報Settings.仕入伝票空白行印刷 = false;
    // Without blank rows, only A, B and D are copied and 3 is returned.
    EXPECT_EQ(Fill仕入伝票明細印刷A4(), 3);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select group_concat(商品名, ',') from w仕入伝票明細印刷A4"_s).toString(), u"A,B,D"_s);
    自社情報Settings.仕入伝票空白行印刷 = true;
    // With blank rows kept, 4 is returned while the print table holds all 5 rows.
    EXPECT_EQ(Fill仕入伝票明細印刷A4(), 4);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w仕入伝票明細印刷A4"_s).toInt(), 5);
}

// A database error at any statement of a save, a re-save or a delete rolls
// both files back.
TEST_F(PurchaseSlip, AFailureAtEveryStatementChangesNothing) {
    // The starting state is P at 10 × 100 and an opening balance of 1000 for 甲.
    product(u"P"_s, 10, 100);
    exec(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額, 残高) values "
         u"('甲', '2024-04-01 00:00:01', 0, 0, 0, '仕入期首', 1000, 1000)"_s);
    仕入伝票 first = slip(u"3"_s, QDate(2024, 5, 2), u"甲"_s);
    first.明細 = {line(u"P"_s, 2, 120), line(u"Q"_s, 1, 50)};
    first.税計 = Value(Money::fromInt(14)), first.出金 = Value(Money::fromInt(100)), first.時刻 = u"09:00:00"_s;
    仕入伝票 second = first;
    // second re-saves slip 3 as loaded, under 乙, dated earlier and taxed on the invoice. It takes
    // back stock and walks two suppliers.
    second.読込済 = true, second.仕入先名 = u"乙"_s, second.日付 = Value(Date(2024, 4, 20)), second.税処理 = u"請求書"_s;
    // The actions run in this order, and each starts from the state the previous action's
    // successful run left.
    const std::function<void()> actions[] = {
        [&] { 仕入伝票 s = first; Entry仕入伝票(s); },
        [&] { 仕入伝票 s = second; Entry仕入伝票(s); },
        [&] { Delete仕入伝票(3); },
    };
    for (const auto& action : actions) {
        // Count the statements of a run that succeeds, on a copy of the state.
        const QStringList before = everything();
        StatementSeam& seam = TestStatementSeam();
        // The seam is armed with an ever larger k. Each run that throws must leave the dump of
        // both files equal to the one taken before.
        for (std::int64_t k = 1;; ++k) {
            seam = {0, k, 0};
            bool failed = false;
            try {
                action();
            } catch (const DbError&) {
                failed = true;
            }
            // Disarmed before the dump, so the dump's own queries run with no seam armed.
            seam = {};
            if (!failed) break;  // past the last statement: the action stands
            ASSERT_EQ(everything(), before) << "statement " << k;
        }
        // The run that got through must also leave every supplier's balances matching a fresh
        // walk.
        expectBalanced();
    }
}

}  // namespace

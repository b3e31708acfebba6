// Saving, loading and deleting a sales slip on a real data file.
#include "SlipCoreFixture.h"

#include "app/core/counters.h"
#include "support/WriteLockProbe.h"

using namespace Qt::StringLiterals;

namespace {

class Slip : public SalesTest {
protected:
    static void product(const QString& name, double stock, Value unit, Value uses = {}, bool kept = true) {
        exec(u"insert into 商品マスタ (名称, 在庫管理, 在庫数, 在庫単価, 仕入単価, 売上回数) values (?, ?, ?, ?, 60, ?)"_s,
             {name, kept, stock, unit, uses});
    }
    static double stock(const QString& name) {
        return scalar(u"select 在庫数 from 商品マスタ where 名称 = ?"_s, {name}).toDouble();
    }
    static Value uses(const QString& name) { return scalar(u"select 売上回数 from 商品マスタ where 名称 = ?"_s, {name}); }
    static QStringList ledgerRows(std::int64_t number) {
        QStringList out;
        Recordset r = DataEnv.DataDB.openRecordset(
            u"select 伝票区分, 行番号, 商品名, 金額, 入金額, 請求先名, 日付 from 顧客元帳 where 伝票番号 = ? "
            u"order by 伝票区分, 行番号"_s, {number});
        for (; !r.eof(); r.moveNext()) {
            QStringList f;
            for (int i = 0; i < 7; ++i) f << (r.value(i).isNull() ? u"-"_s : r.value(i).toString());
            out << f.join(u'|');
        }
        return out;
    }
};

TEST_F(Slip, NewSlipWritesRowsHeaderMastersAndCounter) {
    setToday(QDate(2024, 5, 2));
    const QString name = u"O'Hara 100%_\\ 😀"_s;
    product(u"商品A"_s, 10, Money::fromInt(50));
    売上伝票 s = slip(u"120"_s, QDate(2024, 5, 2), name);
    s.担当者 = u"山田"_s;
    s.明細 = {line(u" 商品A "_s, 2, Money::fromInt(100)), 売上明細{}, memo(u"  手書き"_s),
              line(u"新商品"_s, 1.5, Money::fromInt(30), Money::fromInt(45))};
    s.税計 = Money::fromInt(24), s.入金 = Money::fromInt(0), s.但書 = u"品代"_s;
    s.締日 = 20;
    save(s);
    EXPECT_EQ(s.請求先名, name);
    EXPECT_EQ(s.時刻, u"09:30:00"_s);
    EXPECT_EQ(ledgerRows(120), (QStringList{
        u"1|0|商品A|200|-|%1|2024/05/02 09:30:00"_s.arg(name), u"1|1|手書き|-|-|%1|2024/05/02 09:30:00"_s.arg(name),
        u"1|2|新商品|45|-|%1|2024/05/02 09:30:00"_s.arg(name), u"5|1|　消費税|24|-|%1|2024/05/02 09:30:00"_s.arg(name)}));
    // Payment 0: no payment row, the header keeps 0; header 締日 as text.
    EXPECT_EQ(scalar(u"select 入金額 from 顧客元帳ヘッダ where 伝票番号 = 120"_s).toDouble(), 0.0);
    EXPECT_EQ(scalar(u"select 締日 from 顧客元帳ヘッダ where 伝票番号 = 120"_s).toString(), u"20"_s);
    EXPECT_EQ(scalar(u"select 日付 from 顧客元帳ヘッダ where 伝票番号 = 120"_s).toString(), u"2024/05/02"_s);
    // Masters: the customer registered today, the new product added with one use.
    EXPECT_EQ(scalar(u"select 登録日 from 顧客マスタ where 名称 = ?"_s, {name}).toDate().date(), QDate(2024, 5, 2));
    EXPECT_EQ(master残高(name).toInt(), 269);
    EXPECT_EQ(uses(u"新商品"_s).toInt(), 1);
    EXPECT_EQ(uses(u"商品A"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(stock(u"商品A"_s), 8);
    EXPECT_EQ(count(u"select 回数 from 商品売上実績 where 顧客名 = ? and 名称 = '商品A'"_s, {name}), 1);
    EXPECT_EQ(count(u"select count(*) from 商品売上実績 where 名称 = '手書き'"_s), 0);
    EXPECT_EQ(*Get伝票番号(u"売伝番号"_s, u"Get"_s, Value()), 121);
    // The watch: six stages, committed, backups emptied.
    EXPECT_TRUE(WatchCenterInfo.登録完了);
    EXPECT_EQ(WatchCenterInfo.完了ステップ数, 6);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w売伝明細バック"_s).toInt(), 0);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w顧客元帳ヘッダバック"_s).toInt(), 0);
}

TEST_F(Slip, SavedAgainKeepsItsTimeAndNetsStockAndUses) {
    product(u"A"_s, 10, Money::fromInt(50), 5);
    product(u"B"_s, 10, Value(), 5);
    売上伝票 s = slip(u"7"_s, QDate(2024, 4, 1), u"甲"_s);
    s.時刻 = u"10:15:30"_s;
    s.明細 = {line(u"A"_s, 3, Money::fromInt(100))};
    save(s);
    EXPECT_DOUBLE_EQ(stock(u"A"_s), 7);
    // Unchanged re-save of the slip as loaded: nothing moves.
    s.読込済 = true;
    save(s);
    EXPECT_DOUBLE_EQ(stock(u"A"_s), 7);
    EXPECT_EQ(uses(u"A"_s).toInt(), 6);
    // A changed to B: A gets its 3 back, B gives 4 at its purchase price.
    s.明細 = {line(u"B"_s, 4, Money::fromInt(100))};
    s.明細[0].仕入単価 = Money::fromInt(90);  // registration writes it; B has no stock unit cost yet
    save(s);
    EXPECT_DOUBLE_EQ(stock(u"A"_s), 10);
    EXPECT_EQ(uses(u"A"_s).toInt(), 5);
    EXPECT_DOUBLE_EQ(stock(u"B"_s), 6);
    EXPECT_EQ(scalar(u"select 在庫金額 from 商品マスタ where 名称 = 'B'"_s).toDouble(), 540.0);
    EXPECT_EQ(count(u"select count(*) from 顧客元帳 where 伝票番号 = 7 and 日付 = '2024-04-01 10:15:30'"_s), 1);
    EXPECT_EQ(count(u"select 回数 from 商品売上実績 where 名称 = 'A'"_s), 2);
}

// Registration: a typed customer is added with today's date and then
// refreshed from later slips, keeping a reading and print name the slip
// leaves empty; a fixed price keeps an existing product's price only.
TEST_F(Slip, CustomersAndProductsAreRegisteredFromTheSlip) {
    setToday(QDate(2024, 6, 3));
    自社情報Settings.売上商品単価固定 = true;
    product(u"既存"_s, 0, Value(), 2, false);
    exec(u"update 商品マスタ set 単価 = 999 where 名称 = '既存'"_s);
    売上伝票 s = slip(u"90"_s, QDate(2024, 6, 3), u"新顧客"_s);
    s.ふりがな = u"しんこきゃく"_s, s.印刷名 = u"新顧客様"_s, s.締日 = 20, s.支払月 = u"翌月"_s, s.クイック = true;
    売上明細 fresh = line(u"新品"_s, 1, Money::fromInt(300));
    fresh.仕入単価 = Money::fromInt(200);
    s.明細 = {line(u"既存"_s, 1, Money::fromInt(100)), fresh, line(u"新品"_s, 1, Money::fromInt(400)),
              line(u"価格なし"_s, Value(), Value()), memo(u"メモ行"_s)};
    s.明細.push_back(line(u"実績"_s, 1, Money::fromInt(5)));
    s.明細.back().実績取得 = true;
    save(s);
    auto customer = [](const QString& col) { return scalar(u"select %1 from 顧客マスタ where 名称 = '新顧客'"_s.arg(col)); };
    EXPECT_EQ(customer(u"登録日"_s).toDate().date(), QDate(2024, 6, 3));
    EXPECT_EQ(customer(u"締日"_s).toInt(), 20);
    EXPECT_TRUE(customer(u"クイック"_s).toBool());
    EXPECT_EQ(customer(u"請求先名"_s).toString(), u"新顧客"_s);
    auto price = [](const QString& name) { return scalar(u"select 単価 from 商品マスタ where 名称 = ?"_s, {name}).toInt(); };
    EXPECT_EQ(price(u"既存"_s), 999);
    EXPECT_EQ(price(u"新品"_s), 300);  // the second line found it existing
    EXPECT_EQ(uses(u"新品"_s).toInt(), 2);
    EXPECT_EQ(uses(u"既存"_s).toInt(), 3);
    EXPECT_EQ(count(u"select count(*) from 商品マスタ where 名称 in ('価格なし', 'メモ行', '実績')"_s), 0);
    EXPECT_TRUE(scalar(u"select 在庫管理 from 商品マスタ where 名称 = '新品'"_s).toBool());
    // Saved again with empty reading, print name, closing day and month.
    setToday(QDate(2024, 7, 1));
    s.読込済 = true;
    s.ふりがな.clear(), s.印刷名.clear(), s.締日 = Value(), s.支払月.clear(), s.電話番号.clear();
    save(s);
    EXPECT_EQ(customer(u"ふりがな"_s).toString(), u"しんこきゃく"_s);
    EXPECT_EQ(customer(u"印刷名"_s).toString(), u"新顧客様"_s);
    EXPECT_TRUE(customer(u"締日"_s).isNull());
    EXPECT_TRUE(customer(u"支払月"_s).isNull());
    EXPECT_EQ(customer(u"電話番号"_s).kind(), Value::Kind::Text);
    EXPECT_EQ(customer(u"登録日"_s).toDate().date(), QDate(2024, 6, 3));
}

TEST_F(Slip, SwitchesOff) {
    自社情報Rec& set = 自社情報Settings;
    set.在庫管理 = false, set.売上実績 = false, set.顧客登録 = false, set.商品登録 = false;
    product(u"A"_s, 10, Money::fromInt(50), 5);
    売上伝票 s = slip(u"8"_s, QDate(2024, 4, 1), u"甲"_s);
    s.明細 = {line(u"A"_s, 3, Money::fromInt(100))};
    s.税処理 = u"請求書"_s, s.税計 = Money::fromInt(8);
    save(s);
    EXPECT_DOUBLE_EQ(stock(u"A"_s), 10);
    EXPECT_EQ(uses(u"A"_s).toInt(), 5);
    EXPECT_EQ(count(u"select count(*) from 商品売上実績"_s), 0);
    // No per-slip tax row under "請求書"; the period row carries 5 % of 300... at 8 %: 24.
    EXPECT_EQ(count(u"select count(*) from 顧客元帳 where 伝票番号 = 8 and 伝票区分 in (5, 6)"_s), 0);
    EXPECT_EQ(count(u"select 金額 from 顧客元帳 where 伝票区分 = 15"_s), 24);
    // The balance walk still makes the bill-to's master row.
    EXPECT_EQ(master残高(u"甲"_s).toInt(), 324);
    EXPECT_TRUE(scalar(u"select 登録日 from 顧客マスタ where 名称 = '甲'"_s).isNull());
}

// A loaded slip given another customer and bill-to replaces its stored self;
// the stored bill-to's balances no longer count it.
TEST_F(Slip, LoadedSlipWithAnotherBillToReplacesItselfAndRecomputesTheOld) {
    売上伝票 a = slip(u"30"_s, QDate(2024, 4, 1), u"甲"_s);
    a.明細 = {line(u"X"_s, 1, Money::fromInt(1000))};
    save(a);
    EXPECT_EQ(master残高(u"甲"_s).toInt(), 1000);
    売上伝票 b = slip(u"30"_s, QDate(2024, 4, 2), u"乙"_s);
    b.読込済 = true;
    b.請求先名 = u"丙"_s;
    b.明細 = {line(u"Y"_s, 1, Money::fromInt(500))};
    save(b);
    EXPECT_EQ(master残高(u"甲"_s).toInt(), 0);
    EXPECT_EQ(master残高(u"丙"_s).toInt(), 500);
    EXPECT_EQ(count(u"select count(*) from 顧客元帳 where 伝票番号 = 30"_s), 1);
    EXPECT_EQ(count(u"select count(*) from 顧客元帳ヘッダ where 伝票番号 = 30"_s), 1);
    // Opening and receipt rows never go with a slip's number.
    row(u"甲"_s, u"2024/01/01 00:00:01"_s, 0, 0, 0, Money::fromInt(5));
    EXPECT_FALSE(伝票番号Of(u"0"_s));
    EXPECT_FALSE(伝票番号Of(u"9999999"_s));
    EXPECT_FALSE(伝票番号Of(u"abc"_s));
}

// A slip moved to a later or an earlier day: the balances are walked again
// from the earlier of its two days, so that the rows between them no longer
// (or now) count it.
TEST_F(Slip, AMovedSlipIsWalkedFromTheEarlierOfItsDays) {
    自社情報Settings.在庫管理 = false;
    row(u"甲"_s, u"2024/03/01 00:00:01"_s, 0, 0, 0, Money::fromInt(10000));
    Calc残高(u"甲"_s, u"2024/03/01"_s);
    売上伝票 other = slip(u"11"_s, QDate(2024, 3, 15), u"甲"_s);
    other.明細 = {line(u"Y"_s, 1, Money::fromInt(500))};
    save(other);
    売上伝票 s = slip(u"10"_s, QDate(2024, 3, 10), u"甲"_s);
    s.明細 = {line(u"X"_s, 1, Money::fromInt(1000))};
    save(s);
    EXPECT_EQ(balances(u"甲"_s), (std::vector<std::int64_t>{10000, 11000, 11500}));
    const struct {
        QDate day;
        std::vector<std::int64_t> balances;
    } moves[] = {
        {QDate(2024, 3, 20), {10000, 10500, 11500}},  // later: the slip of the 15th no longer follows it
        {QDate(2024, 3, 5), {10000, 11000, 11500}},   // earlier: the new day's rows are walked too
    };
    s.読込済 = true;
    for (const auto& m : moves) {
        s.日付 = Value(Date(m.day));
        save(s);
        EXPECT_EQ(balances(u"甲"_s), m.balances) << m.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(master残高(u"甲"_s).toInt(), 11500);
    }
}

// A slip taxed per invoice given another bill-to: the period row of the
// bill-to it left no longer holds its tax.
TEST_F(Slip, AnotherBillToRecomputesThePeriodTaxOfTheFormerOne) {
    売上伝票 s = slip(u"20"_s, QDate(2024, 3, 10), u"甲"_s);
    s.税処理 = u"請求書"_s, s.締日 = 20;
    s.明細 = {line(u"X"_s, 1, Money::fromInt(10000))};
    save(s);
    const QString periodRow = u"select 金額 from 顧客元帳 where 請求先名 = ? and 伝票区分 = 15 and 日付 = '2024-03-20 23:59:50'"_s;
    EXPECT_EQ(scalar(periodRow, {u"甲"_s}).toInt(), 800);
    s.請求先名 = u"乙"_s;
    s.読込済 = true;
    save(s);
    EXPECT_TRUE(scalar(periodRow, {u"甲"_s}).isNull());
    EXPECT_EQ(scalar(periodRow, {u"乙"_s}).toInt(), 800);
    EXPECT_EQ(balances(u"乙"_s), (std::vector<std::int64_t>{10000, 10800}));
    EXPECT_EQ(master残高(u"甲"_s).toInt(), 0);
}

// A new slip's number is only shown: when another save stored a slip under
// it meanwhile, the new slip takes the counter's next number that nothing
// holds, and the stored slip keeps its rows, stock and balance.
TEST_F(Slip, NewSlipNeverReplacesAStoredOne) {
    product(u"A"_s, 10, Money::fromInt(50));
    const QString shown = QString::number(*Get伝票番号(u"売伝番号"_s, u"Get"_s, Value()));
    売上伝票 first = slip(shown, QDate(2024, 4, 1), u"甲"_s);
    first.明細 = {line(u"A"_s, 1, Money::fromInt(1000))};
    save(first);
    ASSERT_EQ(first.伝票番号, u"1"_s);
    // A header of 2 written without the counter (as converted data may be).
    exec(u"insert into 顧客元帳ヘッダ (伝票番号, 名称) values (2, '他')"_s);
    売上伝票 second = slip(shown, QDate(2024, 4, 1), u"乙"_s);
    second.明細 = {line(u"A"_s, 2, Money::fromInt(300))};
    save(second);
    EXPECT_EQ(second.伝票番号, u"3"_s);
    EXPECT_EQ(ledgerRows(1), QStringList({u"1|0|A|1000|-|甲|2024/04/01 "_s + first.時刻}));
    EXPECT_EQ(count(u"select count(*) from 顧客元帳 where 伝票番号 = 3 and 顧客名 = '乙'"_s), 1);
    EXPECT_EQ(scalar(u"select 名称 from 顧客元帳ヘッダ where 伝票番号 = 1"_s).toString(), u"甲"_s);
    EXPECT_EQ(master残高(u"甲"_s).toInt(), 1000);
    EXPECT_EQ(master残高(u"乙"_s).toInt(), 600);
    EXPECT_DOUBLE_EQ(stock(u"A"_s), 7);
    EXPECT_EQ(*Get伝票番号(u"売伝番号"_s, u"Get"_s, Value()), 4);
    // A new slip under a free number keeps it.
    売上伝票 free = slip(u"10"_s, QDate(2024, 4, 1), u"甲"_s);
    save(free);
    EXPECT_EQ(free.伝票番号, u"10"_s);
}

// The number is decided under the write lock that the save takes with its
// transaction: meanwhile another program on the file cannot write.
TEST_F(Slip, SaveHoldsTheWriteLockFromItsBegin) {
    売上伝票 s = slip(u"1"_s, QDate(2024, 4, 1), u"甲"_s);
    EXPECT_TRUE(OtherWriterLockedOutDuring([&] { save(s); }));
    EXPECT_EQ(count(u"select count(*) from 顧客元帳ヘッダ"_s), 1);
}

// An amount beyond what money holds fails the save, named, and nothing is
// written (once it became -922337203685477.5808 in the watch record).
TEST_F(Slip, AnAmountMoneyCannotHoldFailsTheSaveNamingIt) {
    売上伝票 s = slip(u"5"_s, QDate(2024, 4, 1), u"甲"_s);
    s.税計 = 1e16;
    const SaveOutcome o = Entry売上伝票(s);
    ASSERT_EQ(o.kind, SaveOutcome::Kind::RolledBack);
    EXPECT_TRUE(o.error->message().contains(u"10000000000000000"_s)) << o.error->message().toStdString();
    EXPECT_EQ(count(u"select count(*) from 顧客元帳ヘッダ"_s), 0);
}

TEST_F(Slip, LoadShowsStoredLinesInOrderWithIndents) {
    自社情報Settings.メモインデント数 = 2, 自社情報Settings.商品インデント数 = 1;
    exec(u"insert into 顧客元帳ヘッダ (伝票番号, 名称, 税区分, 敬称, 売上区分, 締日, 入金額) values (55, '甲', '', '', null, '20', 500)"_s);
    const QString t = u"2024/04/01 10:15:30"_s;
    exec(u"insert into 顧客元帳 (伝票番号, 顧客名, 請求先名, 日付, 伝票区分, 行番号, 商品名, 数量, 金額, メモ) values "
         u"(55, '甲', '甲', ?, 1, 7, 'C', 1, 30, 0), (55, '甲', '甲', ?, 1, 1, 'A', 1, 10, 0), "
         u"(55, '甲', '甲', ?, 1, 3, 'メモ', null, null, 1), (55, '甲', '甲', ?, 7, 1, ' 伝票入金', null, null, 0), "
         u"(55, '甲', '甲', ?, 5, 1, '　消費税', null, 3, 0)"_s,
         {Value(Date::parse(t)), Value(Date::parse(t)), Value(Date::parse(t)), Value(Date::parse(t)), Value(Date::parse(t))});
    exec(u"update 顧客元帳 set 入金額 = 500 where 伝票区分 = 7"_s);
    std::vector<int> steps;
    const auto s = Read売上伝票(55, [&](int v) { steps.push_back(v); });
    ASSERT_TRUE(s);
    ASSERT_EQ(s->明細.size(), 3u);
    EXPECT_EQ(s->明細[0].商品名.toString(), u" A"_s);
    EXPECT_EQ(s->明細[1].商品名.toString(), u"  メモ"_s);
    EXPECT_EQ(s->明細[2].商品名.toString(), u" C"_s);
    EXPECT_EQ(s->時刻, u"10:15:30"_s);
    EXPECT_EQ(s->日付.toDate().date(), QDate(2024, 4, 1));
    EXPECT_EQ(s->入金日付.toDate().date(), QDate(2024, 4, 1));  // the header had none
    EXPECT_EQ(s->税区分, u"外税"_s);   // empty: the company default
    EXPECT_EQ(s->売上区分, u"売掛"_s);
    EXPECT_EQ(s->敬称, QString());
    EXPECT_EQ(s->締日.toInt(), 20);
    EXPECT_EQ(s->税計.toInt(), 3);
    EXPECT_EQ(steps.front(), 10);
    EXPECT_EQ(steps.back(), 100);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select group_concat(商品名, ',') from w売上伝票商品修正"_s).toString(), u"A,メモ,C"_s);
    EXPECT_FALSE(Read売上伝票(56));
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w売上伝票商品修正"_s).toInt(), 0);

    // Loaded and saved again: names stored without the indent, time kept.
    売上伝票 again = *s;
    save(again);
    EXPECT_EQ(ledgerRows(55).join(u';'),
              u"1|0|A|10|-|甲|2024/04/01 10:15:30;1|1|メモ|-|-|甲|2024/04/01 10:15:30;1|2|C|30|-|甲|2024/04/01 10:15:30;"
              u"5|1|　消費税|3|-|甲|2024/04/01 10:15:30;7|1| 伝票入金|-|500|甲|2024/04/01 10:15:30"_s);
}

TEST_F(Slip, DeleteUsesTheStoredSlip) {
    product(u"A"_s, 10, Money::fromInt(50), 5);
    売上伝票 s = slip(u"40"_s, QDate(2024, 3, 5), u"甲"_s);
    s.請求先名 = u"本社"_s, s.税処理 = u"請求書"_s, s.締日 = 20;
    s.明細 = {line(u"A"_s, 2, Money::fromInt(1000))};
    save(s);
    売上伝票 other = slip(u"41"_s, QDate(2024, 3, 6), u"乙"_s);
    other.請求先名 = u"本社"_s, other.締日 = 20, other.明細 = {line(u"Z"_s, 1, Money::fromInt(100))};
    save(other);
    EXPECT_EQ(count(u"select 金額 from 顧客元帳 where 伝票区分 = 15"_s), 160);
    EXPECT_EQ(master残高(u"本社"_s).toInt(), 2260);
    EXPECT_DOUBLE_EQ(stock(u"A"_s), 8);
    DataEnv.WorkDB.execute(u"delete from w売上伝票商品修正"_s);  // the screen never loaded it
    EXPECT_TRUE(Delete売上伝票(40));
    EXPECT_DOUBLE_EQ(stock(u"A"_s), 10);
    EXPECT_EQ(count(u"select count(*) from 顧客元帳 where 伝票番号 = 40"_s), 0);
    EXPECT_EQ(count(u"select count(*) from 顧客元帳ヘッダ where 伝票番号 = 40"_s), 0);
    EXPECT_EQ(count(u"select count(*) from 顧客元帳 where 伝票区分 = 15"_s), 0);
    EXPECT_EQ(master残高(u"本社"_s).toInt(), 100);
    EXPECT_EQ(*Get伝票番号(u"売伝番号"_s, u"Get"_s, Value()), 42);
    EXPECT_FALSE(Delete売上伝票(40));
}

// A database error in any stage leaves both files as they were, keeps the
// backups and names the stage.
TEST_F(Slip, FailureInEachStageRollsBothFilesBack) {
    product(u"A"_s, 10, Money::fromInt(50), 5);
    売上伝票 base = slip(u"60"_s, QDate(2024, 4, 1), u"甲"_s);
    base.明細 = {line(u"A"_s, 1, Money::fromInt(100))};
    save(base);
    struct Case { int stage; const char16_t* trigger; };
    const Case cases[] = {
        {1, u"before delete on 顧客元帳ヘッダ"}, {2, u"before update on 商品マスタ"}, {3, u"before insert on 顧客元帳 when new.伝票区分 = 1"},
        {4, u"before insert on 顧客元帳ヘッダ"}, {5, u"before insert on 顧客元帳 when new.伝票区分 = 15"},
        {6, u"before update of 残高 on 顧客マスタ"},
    };
    const QString snapshot = u"select (select group_concat(伝票番号 || 商品名 || coalesce(残高, ''), ',') from 顧客元帳) || "
                             u"(select group_concat(名称 || 在庫数 || 売上回数, ',') from 商品マスタ) || "
                             u"(select count(*) from 顧客元帳ヘッダ)"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const QString before = scalar(snapshot).toString();
        DataEnv.WorkDB.execute(u"insert into w売上伝票商品修正 (商品名) values ('作業')"_s);
        exec(u"create trigger 失敗 %1 begin select raise(abort, 'disk I/O'); end"_s.arg(QString::fromUtf16(c.trigger)));
        売上伝票 s = base;
        s.読込済 = true;
        s.税処理 = u"請求書"_s;
        s.明細 = {line(u"A"_s, 5, Money::fromInt(100))};
        const SaveOutcome o = Entry売上伝票(s);
        exec(u"drop trigger 失敗"_s);
        EXPECT_EQ(o.kind, SaveOutcome::Kind::RolledBack);
        EXPECT_EQ(o.stage, c.stage);
        EXPECT_TRUE(o.what().contains(kSalesSaveStages[c.stage - 1]));
        EXPECT_EQ(scalar(snapshot).toString(), before);
        EXPECT_FALSE(WatchCenterInfo.登録完了);
        EXPECT_EQ(WatchCenterInfo.完了ステップ数, c.stage - 1);
        EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w売上伝票商品修正 where 商品名 = '作業'"_s).toInt(), 1);
        DataEnv.WorkDB.execute(u"delete from w売上伝票商品修正"_s);
        const 売上伝票バック back = Read売上伝票バック();
        ASSERT_TRUE(back.header);
        EXPECT_EQ(back.header->伝票番号, u"60"_s);
        ASSERT_EQ(back.lines.size(), 1u);
        EXPECT_EQ(back.lines[0].数量.toDouble(), 5.0);
    }
}

}  // namespace

namespace {

// Every statement a save and a re-save run that reaches the product master
// or the sales history finds its rows through the NOCASE name index (the
// history through its key) or by rowid, never by a scan; the period tax sums
// the bill-to's invoice-taxed lines alone, through their own index.
TEST_F(Slip, LookupsOfTheSaveUseTheirIndexes) {
    product(u"A"_s, 10, Money::fromInt(50), 5);
    売上伝票 s = slip(u"70"_s, QDate(2024, 4, 1), u"甲"_s);
    s.明細 = {line(u"A"_s, 1, Money::fromInt(100)), line(u"b"_s, 2, Money::fromInt(100))};
    QStringList statements;
    TestStatementSeam().seen = [&](const QString& sql) { statements << sql; };
    save(s);
    s.明細[0].数量 = 3;
    s.読込済 = true;
    save(s);
    TestStatementSeam() = {};
    int checked = 0, periodSums = 0;
    for (const QString& sql : std::as_const(statements)) {
        QStringList plan;
        const Params unbound(size_t(sql.count(u'?')));
        for (Cursor c = DataEnv.DataDB.openCursor(u"explain query plan "_s + sql, unbound); !c.eof(); c.moveNext())
            plan << c.value(u"detail"_s).toString();
        const QString p = plan.join(u"; "_s);
        if (sql.contains(u"税処理 = '請求書'"_s)) {
            ++periodSums;
            EXPECT_TRUE(p.contains(u"INDEX 顧客元帳_請求書税"_s)) << sql.toStdString() << "\n" << p.toStdString();
        }
        for (const auto& [table, index] : {std::pair{u"商品マスタ"_s, u"商品マスタ_名称"_s},
                                           std::pair{u"商品売上実績"_s, u"商品売上実績_キー"_s}}) {
            if (!p.contains(table + u' ')) continue;
            ++checked;
            // A row found once by name is then written by its rowid.
            EXPECT_TRUE(p.contains(u"INDEX "_s + index) || p.contains(u"INTEGER PRIMARY KEY"_s))
                << sql.toStdString() << "\n" << p.toStdString();
            EXPECT_FALSE(p.contains(u"SCAN "_s + table)) << sql.toStdString() << "\n" << p.toStdString();
        }
    }
    EXPECT_GE(checked, 8);
    EXPECT_GE(periodSums, 1);
}

// The backup keeps the slip's day with its whole year, and reads back the
// day of a backup that holds the date box's text (an earlier version's).
TEST_F(Slip, TheBackupKeepsTheDayWithItsYear) {
    BackUp売上伝票(slip(u"81"_s, QDate(2026, 12, 1), u"甲"_s));
    ASSERT_TRUE(Read売上伝票バック().header);
    EXPECT_EQ(Read売上伝票バック().header->日付, Value(Date(2026, 12, 1)));
    const std::pair<const char16_t*, QDate> shown[] = {
        {u"26/12/01", QDate(2026, 12, 1)}, {u"R08/12/01", QDate(2026, 12, 1)}, {u"2026/12/01", QDate(2026, 12, 1)}};
    for (const auto& [text, day] : shown) {
        exec(u"update work.w顧客元帳ヘッダバック set 日付 = ?"_s, {Value(QString::fromUtf16(text))});
        EXPECT_EQ(Read売上伝票バック().header->日付, Value(Date(day))) << QString::fromUtf16(text).toStdString();
    }
}

// A data file that cannot grow (a full disk) fails the save in its
// transaction: both files as before and sound, the backup kept for the
// recovery window. Files that refuse every write (read-only) fail the
// backup: nothing begins and nothing is written.
TEST_F(Slip, FullOrReadOnlyFilesLeaveNothingHalfWritten) {
    product(u"A"_s, 10, Money::fromInt(50), 5);
    const QString snapshot = u"select (select count(*) from 顧客元帳) || '/' || (select count(*) from 顧客元帳ヘッダ) || '/' || "
                             u"(select group_concat(名称 || 在庫数 || coalesce(売上回数, ''), ',') from 商品マスタ) || '/' || "
                             u"(select count(*) from 顧客マスタ)"_s;
    売上伝票 s = slip(u"80"_s, QDate(2024, 4, 1), u"甲"_s);
    for (int i = 0; i < 60; ++i) s.明細.push_back(line(u"A"_s, 1, Money::fromInt(100 + i)));
    s.明細.back().商品名 = QString(90, u'長');
    const QString before = scalar(snapshot).toString();
    const std::int64_t pages = scalar(u"pragma main.page_count"_s).toInt();
    exec(u"pragma main.max_page_count = %1"_s.arg(pages));
    SaveOutcome o = Entry売上伝票(s);
    exec(u"pragma main.max_page_count = 1073741823"_s);
    ASSERT_EQ(o.kind, SaveOutcome::Kind::RolledBack);
    EXPECT_EQ(o.error->code() & 0xff, 13);  // SQLITE_FULL
    EXPECT_FALSE(WatchCenterInfo.登録完了);
    EXPECT_EQ(scalar(snapshot).toString(), before);
    EXPECT_EQ(scalar(u"pragma main.integrity_check"_s).toString(), u"ok"_s);
    EXPECT_EQ(Read売上伝票バック().lines.size(), 60u);

    Clear売上伝票バック();
    exec(u"pragma query_only = 1"_s);
    o = Entry売上伝票(s);
    exec(u"pragma query_only = 0"_s);
    ASSERT_EQ(o.kind, SaveOutcome::Kind::BackupFailed);
    EXPECT_EQ(scalar(snapshot).toString(), before);
    EXPECT_FALSE(Read売上伝票バック().header);
    EXPECT_TRUE(Read売上伝票バック().lines.empty());
}

}  // namespace

// Batch invoicing without widgets: the closing day, its period, the
// customers listed and each customer's invoice data.
#include "SalesFixture.h"

#include "app/core/dates.h"
#include "app/lists/InvoiceList.h"
#include "app/printing/BatchInvoiceData.h"
#include "app/printing/PrintHandOver.h"

using namespace Qt::StringLiterals;

namespace {

// Checks closing-day text first, then the billing period it leads to. Empty text counts as empty
// yet valid. Out-of-range or non-numeric text is invalid. "0" is valid with day 0, and "20.7"
// keeps day 20.
TEST_F(SalesListTest, ClosingDayEntriesAndTheirPeriods) {
    struct Entry {
        const char* text;
        bool empty, valid;
        int day;
    };
    const Entry entries[] = {{"", true, true, 0},     {"32", false, false, 0}, {"-1", false, false, 0},
                             {"abc", false, false, 0}, {"5a", false, false, 0}, {"0", false, true, 0},
                             {"31", false, true, 31},  {"20.7", false, true, 20}};
    for (const Entry& e : entries) {
        const ClosingDayEntry c = ParseClosingDay(QString::fromLatin1(e.text));
        EXPECT_EQ(c.empty, e.empty) << e.text;
        EXPECT_EQ(c.valid, e.valid) << e.text;
        // The day is compared only for valid entries, since the table pins no day for an invalid
        // one.
        if (c.valid) EXPECT_EQ(c.day, e.day) << e.text;
    }
    struct Period {
        int closing;
        QDate today;
        const char* expected;
    };
    // With closing 20, today 03/10 gives the period ending 02/20, and today 03/25 gives the one
    // ending 03/20. Closings 31 and 0 both give all of February, ending 02/29 in this leap year.
    const Period periods[] = {
        {20, QDate(2024, 3, 10), "2024/01/21-2024/02/20"}, {20, QDate(2024, 3, 25), "2024/02/21-2024/03/20"},
        {31, QDate(2024, 3, 10), "2024/02/01-2024/02/29"}, {0, QDate(2024, 3, 10), "2024/02/01-2024/02/29"},
        // Closing 30: 01/31 is billed in February's period, not in none.
        {30, QDate(2024, 3, 10), "2024/01/31-2024/02/29"},
    };
    for (const Period& p : periods) {
        const auto got = PreviousBillingPeriod(p.closing, p.today);
        // The period is optional, so it is asserted before it is dereferenced below.
        ASSERT_TRUE(got);
        EXPECT_EQ(got->開始日 + u"-"_s + got->終了日, QString::fromLatin1(p.expected)) << p.closing;
    }
}

// Only customers of closing day 20 with a nonzero ledger balance at 02/20 are listed. 甲's 23:59:59
// row counts and its 02/21 row does not. 乙, with no rows, and 丙, at 0, drop out; 丁 is listed at
// -300. 戊 shows 1000 although paid on 02/25 and its master balance set to 0. Of 己's two rows
// sharing one date and time, the 700 of slip 55 is listed.
TEST_F(SalesListTest, CustomersListedByTheirBalanceAtThePeriodsEnd) {
    customer(u"甲"_s, 20, u"あ"_s);
    customer(u"乙"_s, 20, u"い"_s);   // no rows
    customer(u"丙"_s, 20, u"う"_s);   // balance 0
    customer(u"丁"_s, 20, u"え"_s);   // negative
    customer(u"戊"_s, 20, u"お"_s);   // owed at the end, paid since
    customer(u"己"_s, 20, u"か"_s);   // two slips of one date and time
    customer(u"庚"_s, 5, u"き"_s);    // another closing day
    customer(u"辛"_s, Value(), u"く"_s);  // no closing day
    ledger({"2024-02-20 23:59:59", 入出金伝票番号, 21, 1, u"甲"_s, {}, {}, {}, {}, 100, {}, {}, {}, {}, 5000});
    ledger({"2024-02-21 00:00:00", 50, 1, 1, u"甲"_s, {}, 1, 1, 1, {}, {}, {}, {}, u"外税"_s, 9999});
    ledger({"2024-02-10 10:00:00", 51, 1, 1, u"丙"_s, {}, 1, 1, 1, {}, {}, {}, {}, u"外税"_s, 0});
    ledger({"2024-02-10 10:00:00", 52, 1, 1, u"丁"_s, {}, 1, 1, 1, {}, {}, {}, {}, u"外税"_s, -300});
    ledger({"2024-02-10 10:00:00", 53, 1, 1, u"戊"_s, {}, 1, 1, 1, {}, {}, {}, {}, u"外税"_s, 1000});
    ledger({"2024-02-25 23:59:59", 入出金伝票番号, 21, 1, u"戊"_s, {}, {}, {}, {}, 1000, {}, {}, {}, {}, 0});
    exec(u"update 顧客マスタ set 残高 = 0 where 名称 = '戊'"_s);
    ledger({"2024-02-10 10:00:00", 55, 1, 1, u"己"_s, {}, 1, 1, 1, {}, {}, {}, {}, u"外税"_s, 700});
    ledger({"2024-02-10 10:00:00", 54, 1, 1, u"己"_s, {}, 1, 1, 1, {}, {}, {}, {}, u"外税"_s, 600});
    ledger({"2024-02-10 10:00:00", 56, 1, 1, u"庚"_s, {}, 1, 1, 1, {}, {}, {}, {}, u"外税"_s, 800});
    ledger({"2024-02-10 10:00:00", 57, 1, 1, u"辛"_s, {}, 1, 1, 1, {}, {}, {}, {}, u"外税"_s, 900});

    // The returned total is the sum of the listed balances: 5000 - 300 + 1000 + 700 = 6400.
    const auto total = Calc請求一覧(20, QDate(2024, 2, 20));
    EXPECT_EQ(column(u"w請求一覧"_s, u"名称"_s), (QStringList{u"甲"_s, u"丁"_s, u"戊"_s, u"己"_s}));
    EXPECT_EQ(column(u"w請求一覧"_s, u"金額"_s), (QStringList{u"5000"_s, u"-300"_s, u"1000"_s, u"700"_s}));
    // Every listed row starts unticked, and Set請求一覧Ticks(true) ticks all four.
    EXPECT_EQ(wscalar(u"select count(*) from w請求一覧 where prn = 0"_s).toInt(), 4);
    Set請求一覧Ticks(true);
    EXPECT_EQ(wscalar(u"select count(*) from w請求一覧 where prn = 1"_s).toInt(), 4);
    ASSERT_TRUE(total);
    EXPECT_EQ(*total, Money::fromInt(6400));
    EXPECT_EQ(column(u"w請求一覧"_s, u"code"_s).size(), 4);

    // With closing 31, only 辛, whose closing day is empty, is listed; 庚's closing day 5 keeps it
    // out.
    Calc請求一覧(31, QDate(2024, 2, 20));
    EXPECT_EQ(column(u"w請求一覧"_s, u"名称"_s), QStringList{u"辛"_s});
    // With no closing day given, every customer owing at 02/20 is listed whatever its closing day:
    // 甲, 丁, 戊, 己, 庚 and 辛.
    Calc請求一覧(std::nullopt, QDate(2024, 2, 20));
    EXPECT_EQ(column(u"w請求一覧"_s, u"名称"_s).size(), 6);
    // An end date before any ledger row leaves the total without a value.
    EXPECT_FALSE(Calc請求一覧(20, QDate(2020, 1, 31)));
}

// One customer, 甲, with closing 20 and a ledger running from 50000 to 124000 by 02/20. There are
// sales, a receipt on a sales slip, a tax row, and a cash and a discount row on the money slip.
// One more row of 777 falls on 02/21, outside the period.
class BatchFigures : public SalesListTest {
protected:
    void SetUp() override {
        SalesListTest::SetUp();
        customer(u"甲"_s, 20);
        ledger({"2024-01-31 10:00:00", 10, 1, 1, u"甲"_s, u"前"_s, 1, 1, 1, {}, {}, {}, {}, u"外税"_s, 50000});
        ledger({"2024-02-05 10:00:00", 11, 1, 1, u"甲"_s, u"商品"_s, 1.5, 0, 100000, {}, {}, {}, {}, u"外税"_s, 150000});
        ledger({"2024-02-05 10:00:00", 11, 7, 2, u"甲"_s, u"入金"_s, {}, {}, {}, 10000, {}, {}, {}, {}, 140000});
        ledger({"2024-02-20 23:59:50", {}, 15, 1, u"甲"_s, u"消費税"_s, {}, {}, 5000, {}, {}, {}, {}, u"外税"_s, 145000});
        ledger({"2024-02-20 23:59:59", 入出金伝票番号, 21, 1, u"甲"_s, u"現金"_s, {}, {}, {}, 20000, {}, {}, {}, {}, 125000});
        ledger({"2024-02-20 23:59:59", 入出金伝票番号, 23, 2, u"甲"_s, u"値引"_s, {}, {}, {}, 1000, {}, {}, {}, {}, 124000});
        ledger({"2024-02-21 00:00:00", 12, 1, 1, u"甲"_s, u"翌期"_s, 1, 1, 777, {}, {}, {}, {}, u"外税"_s, 124777});
    }
    // The period for closing 20 before 03/10: the 01/31 row lies inside it and the 02/21 row
    // outside.
    const QDate s{2024, 1, 21}, e{2024, 2, 20};
};

// All six in-period rows become lines. Receipts and discounts are written negative. The tax row
// and the money-slip rows show "-" as slip number, while the receipt on slip 11 keeps 11.
TEST_F(BatchFigures, DedicatedStationeryAmountsLinesAndDecimals) {
    自社情報Settings.売上小数 = u"単価"_s;
    EXPECT_EQ(Fill請求明細一括(u"甲"_s, s, e), 6);
    EXPECT_EQ(column(u"w請求明細"_s, u"金額"_s),
              (QStringList{u"1"_s, u"100000"_s, u"-10000"_s, u"5000"_s, u"-20000"_s, u"-1000"_s}));
    EXPECT_EQ(column(u"w請求明細"_s, u"伝票番号"_s), (QStringList{u"10"_s, u"11"_s, u"11"_s, u"-"_s, u"-"_s, u"-"_s}));
    EXPECT_EQ(column(u"w請求明細"_s, u"単価"_s)[1], u"-"_s);  // a zero price blank
    SetPrnData請求書専用伝票_一括請求(u"甲"_s, s, e, QDate(2024, 2, 25));
    const auto& r = 請求書印刷データ;
    EXPECT_EQ(r.繰越, Money::fromInt(0) + Money::fromInt(0));  // nothing before 01/21
    // The sales total is 1 from the 01/31 row plus 100000 from the 02/05 row.
    EXPECT_EQ(r.売上計, Money::fromInt(100001));
    EXPECT_EQ(r.税計, Money::fromInt(5000));
    // Receipts are 10000 from slip 11 plus 20000 in cash; the 1000 discount is kept apart.
    EXPECT_EQ(r.入金額, Money::fromInt(30000));
    EXPECT_EQ(r.入金値引, Money::fromInt(1000));
    // 0 + 100001 + 5000 - 30000 - 1000 = 74001.
    EXPECT_EQ(r.残高, Money::fromInt(124001 - 50000));
    // Quantities are 1 on the 01/31 row and 1.5 on the 02/05 row.
    EXPECT_DOUBLE_EQ(r.数量計, 2.5);
    EXPECT_EQ(r.請求書印刷日, Date(2024, 2, 25));
    EXPECT_EQ(r.開始日付, u"2024/01/21"_s);
    // 売上小数 "単価": only the price's decimals are written.
    EXPECT_EQ(column(u"w請求明細印刷"_s, u"数量小数部"_s), QStringList(6, u"-"_s));
    // An integer price prints its decimal part as two spaces.
    EXPECT_EQ(column(u"w請求明細印刷"_s, u"単価小数部"_s)[0], u"  "_s);
    EXPECT_EQ(column(u"w請求明細印刷"_s, u"メモ"_s), QStringList(6, u"-"_s));
}

// The period now starts 02/01, so the 01/31 row lies before it.
TEST_F(BatchFigures, TheIssuesExampleAndIncludedTaxByRounding) {
    // 繰越 50,000 from the row before the period.
    const QDate from(2024, 2, 1);
    // Slip 10's amount and quantity are zeroed, but its balance of 50000 is left as it was.
    exec(u"update 顧客元帳 set 金額 = 0, 数量 = 0 where 伝票番号 = 10"_s);
    SetPrnData請求書専用伝票_一括請求(u"甲"_s, from, e, std::nullopt);
    const auto& r = 請求書印刷データ;
    EXPECT_EQ(r.繰越, Money::fromInt(50000));
    EXPECT_EQ(r.売上計, Money::fromInt(100000));
    EXPECT_EQ(r.税計, Money::fromInt(5000));
    EXPECT_EQ(r.入金額, Money::fromInt(30000));
    EXPECT_EQ(r.入金値引, Money::fromInt(1000));
    // 50000 + 100000 + 5000 - 30000 - 1000 = 124000.
    EXPECT_EQ(r.残高, Money::fromInt(124000));

    // Tax-included lines of a customer taxed per invoice, 10,000 at the 10 % a new
    // data file starts with: 909.09 of tax inside.
    ledger({"2024-02-06 10:00:00", 13, 1, 1, u"甲"_s, u"内"_s, 1, 10000, 10000, {}, {}, {}, {}, u"内税"_s});
    // Slip 13 is taxed per invoice. Truncating or rounding the 909.09 inside gives 909, so the tax
    // is 5000 + 909 = 5909. Rounding up gives 910. With display "しない" the inside tax is not added,
    // leaving 5000.
    exec(u"update 顧客元帳 set 税処理 = '請求書' where 伝票番号 = 13"_s);
    struct Case {
        const char* rule;
        const char* display;
        int tax;
    };
    const Case cases[] = {{"切り捨て", "", 5909}, {"四捨五入", "", 5909}, {"切り上げ", "", 5910}, {"切り捨て", "しない", 5000}};
    for (const Case& c : cases) {
        exec(u"update 顧客マスタ set 税端数 = ?"_s, {QString::fromUtf8(c.rule)});
        自社情報Settings.売上内税消費税表示 = QString::fromUtf8(c.display);
        SetPrnData請求書専用伝票_一括請求(u"甲"_s, from, e, std::nullopt);
        EXPECT_EQ(r.税計, Money::fromInt(c.tax)) << c.rule << c.display;
        // The balance is 124000 + 10000 whichever rounding applies; only the tax figure moves.
        EXPECT_EQ(r.残高, Money::fromInt(134000)) << c.rule << c.display;
    }
    // An opening row inside the period adds to the balance brought forward.
    ledger({"2024-02-01 00:00:01", 0, 0, 1, u"甲"_s, u"期首"_s, {}, {}, 300});
    SetPrnData請求書専用伝票_一括請求(u"甲"_s, from, e, std::nullopt);
    // 50000 + 300 from the in-period opening row.
    EXPECT_EQ(r.繰越, Money::fromInt(50300));
}

TEST_F(BatchFigures, A4AndSummaryFigures) {
    const QDate from(2024, 2, 1);
    SetPrnData請求書A4_一括請求(u"甲"_s, from, e);
    const auto& r = 請求書印刷データ;
    EXPECT_EQ(r.繰越, Money::fromInt(50000));
    EXPECT_EQ(r.税計, Money::fromInt(5000));
    EXPECT_EQ(r.入金額, Money::fromInt(31000));  // the discount with the receipts
    // On A4 the discount field stays empty, since its 1000 is already in the receipts.
    EXPECT_EQ(r.入金値引, Money());
    EXPECT_EQ(r.残高, Money::fromInt(124000));
    EXPECT_EQ(r.顧客名, u"甲"_s);

    // The carried amount is previous invoice minus receipts: 50000 - 31000 = 19000.
    SummaryInvoice inv = Calc合計請求書一括(u"甲"_s, from, e, std::nullopt);
    EXPECT_EQ(inv.前回請求額, Value(Money::fromInt(50000)));
    EXPECT_EQ(inv.入金額, Value(Money::fromInt(31000)));
    EXPECT_EQ(inv.繰越額, Value(Money::fromInt(19000)));
    EXPECT_EQ(inv.合計金額, Value(Money::fromInt(124000)));
    // Two copies write two rows, and the master customer prints with 御中.
    Add合計請求書(inv, 2);
    EXPECT_EQ(column(u"w合計請求書印刷"_s, u"顧客名"_s), QStringList(2, u"甲 御中"_s));
    // No master row: no name line, no customer block; the amounts all the same.
    SummaryInvoice unknown = Calc合計請求書一括(u"謎"_s, from, e, QDate(2024, 2, 25));
    Add合計請求書(unknown, 1);
    EXPECT_EQ(column(u"w合計請求書印刷"_s, u"顧客名"_s), QStringList{u"-"_s});
    EXPECT_EQ(column(u"w合計請求書印刷"_s, u"印刷日"_s), QStringList{u"2024/02/25"_s});
    // A name with no ledger rows totals 0, while the print date still comes from the argument.
    EXPECT_EQ(column(u"w合計請求書印刷"_s, u"合計金額"_s), QStringList{u"0"_s});
}

}  // namespace

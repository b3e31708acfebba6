// Period tax of customers taxed per invoice: closing dates, period bounds,
// the taxes and the period row's kinds.
#include "SlipCoreFixture.h"

#include "app/core/period_tax.h"

using namespace Qt::StringLiterals;

namespace {

using PeriodTax = SalesTest;

// A date past the closing day moves to next month; a closing day beyond the month's length falls
// to its last day (30 in February 2024 gives 02/29, 29 in 2023 gives 02/28), and a null, zero,
// negative or non-numeric one acts as month end.
TEST_F(PeriodTax, ClosingDates) {
    struct Case { const char16_t* date; Value closing; const char16_t* expected; };
    const Case cases[] = {
        {u"2024/03/05", 20, u"2024/03/20"}, {u"2024/03/25", 20, u"2024/04/20"}, {u"2024/12/25", 20, u"2025/01/20"},
        {u"2024/03/20", 20, u"2024/03/20"}, {u"2024/02/10", Value(), u"2024/02/29"}, {u"2024/04/10", 31, u"2024/04/30"},
        {u"2024/01/31", 30, u"2024/02/29"}, {u"2024/02/10", 30, u"2024/02/29"}, {u"2024/04/30", 30, u"2024/04/30"},
        {u"2024/03/15", 30, u"2024/03/30"}, {u"2024/03/31", 30, u"2024/04/30"},
        {u"2024/02/10", 0, u"2024/02/29"},  {u"2024/02/10", -3, u"2024/02/29"}, {u"2024/02/10", u"x"_s, u"2024/02/29"},
        {u"2023/02/10", 29, u"2023/02/28"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get次回締日(QString::fromUtf16(c.date), c.closing), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.date) << " " << c.closing.toString();
    EXPECT_FALSE(Get次回締日(Value(), 20));
}

TEST_F(PeriodTax, PeriodBounds) {
    auto bounds = [](const QString& name, const QString& day, Value closing) {
        // The period runs from 00:00:00 the day after the previous closing to 23:59:50 on the
        // closing day; closing 20 on 03/05 gives 02/21 to 03/20.
        const auto p = Get消費税期間(kSales, name, day, closing);
        return p ? p->開始.toText(true) + u" - "_s + p->終了.toText(true) : QString();
    };
    EXPECT_EQ(bounds(u"甲"_s, u"2024/03/05"_s, 20), u"2024/02/21 00:00:00 - 2024/03/20 23:59:50"_s);
    EXPECT_EQ(bounds(u"甲"_s, u"2024/04/10"_s, 31), u"2024/04/01 00:00:00 - 2024/04/30 23:59:50"_s);
    // Closing day 30: March closes on the 30th, so April's period starts on 03/31.
    EXPECT_EQ(bounds(u"甲"_s, u"2024/04/10"_s, 30), u"2024/03/31 00:00:00 - 2024/04/30 23:59:50"_s);
    // Jan 31 is past the 30th, so the next closing is 02/29 and the start is the day after Jan 30.
    EXPECT_EQ(bounds(u"甲"_s, u"2024/01/31"_s, 30), u"2024/01/31 00:00:00 - 2024/02/29 23:59:50"_s);
    EXPECT_EQ(bounds(u"甲"_s, u"2024/04/10"_s, Value()), u"2024/04/01 00:00:00 - 2024/04/30 23:59:50"_s);
    // An earlier period row decides the start, also of kind 16; that day's own row does not.
    row(u"乙"_s, u"2024/02/20 23:59:50"_s, {}, 16, 1, {}, {}, u"内税"_s);
    // Closing 31 alone would start on 03/01; the kind-16 row dated 02/20 moves it to 02/21.
    EXPECT_EQ(bounds(u"乙"_s, u"2024/03/05"_s, 31), u"2024/02/21 00:00:00 - 2024/03/31 23:59:50"_s);
    // Asked for 02/20 itself, that day's row is skipped and closing 20 gives 01/21.
    EXPECT_EQ(bounds(u"乙"_s, u"2024/02/20"_s, 20), u"2024/01/21 00:00:00 - 2024/02/20 23:59:50"_s);
}

TEST_F(PeriodTax, TaxesAndTheRowsKinds) {
    auto line = [](const QString& when, std::int64_t amount, const QString& tax, const QString& mode = u"請求書"_s,
                   bool exempt = false) {
        exec(u"insert into 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 税区分, 税処理, 売上非課税) "
             u"values ('甲', '甲', ?, 1, 1, 0, ?, ?, ?, ?)"_s,
             {Value(Date::parse(when)), Money::fromInt(amount), tax, mode, exempt});
    };
    auto period = [] {
        // Fails if a second kind-15 or kind-16 row exists.
        Recordset r = DataEnv.DataDB.openRecordset(
            u"select 伝票区分, 税区分, 金額, 内税額, 商品名, 日付, 顧客名, 税処理 from 顧客元帳 where 伝票区分 in (15, 16)"_s);
        if (r.eof()) return QString();
        QStringList parts;
        for (int i = 0; i < 8; ++i) parts << (r.value(i).isNull() ? u"-"_s : r.value(i).toString());
        r.moveNext();
        EXPECT_TRUE(r.eof());
        return parts.join(u'|');
    };
    // Added tax 10,000 at 8 %; lines outside the sum are not counted.
    line(u"2024/03/05 10:00:00"_s, 10000, u"外税"_s);
    line(u"2024/02/21 00:00:00"_s, 0, u"外税"_s);
    line(u"2024/03/20 23:59:55"_s, 5000, u"外税"_s);               // after the period's end
    line(u"2024/03/06 10:00:00"_s, 7000, u"外税"_s, u"伝票"_s);    // taxed per slip
    line(u"2024/03/06 10:00:00"_s, 7000, u"外税"_s, u"請求書"_s, true);  // exempt
    line(u"2024/03/06 10:00:00"_s, 7000, u"非課税"_s);
    // Only the 10,000 line counts: 8 % gives 800, cut down, stored as kind 15 at the period end
    // with 内税額 null.
    Calc消費税(u"甲"_s, u"2024/03/05 10:00:00"_s, u"切り捨て"_s, 20);
    EXPECT_EQ(period(), u"15|外税|800|-|消費税|2024/03/20 23:59:50|甲|請求書"_s);
    // Both: one row "混在".
    line(u"2024/03/07 10:00:00"_s, 10800, u"内税"_s);
    // The included 10,800 carries 10,800 × 0.08 / 1.08 = 800, so the one row holds both amounts.
    Calc消費税(u"甲"_s, u"2024/03/05"_s, u"切り捨て"_s, 20);
    EXPECT_EQ(period(), u"15|混在|800|800|消費税|2024/03/20 23:59:50|甲|請求書"_s);
    // Included only: kind 16 with the setting's caption; the added amount becomes Null.
    exec(u"delete from 顧客元帳 where 伝票区分 = 1 and 税区分 = '外税' and 税処理 = '請求書'"_s);
    自社情報Settings.売上内税消費税表示 = u"(消費税)"_s;
    Calc消費税(u"甲"_s, u"2024/03/05"_s, u"切り捨て"_s, 20);
    EXPECT_EQ(period(), u"16|内税|-|800|(消費税)|2024/03/20 23:59:50|甲|請求書"_s);
    自社情報Settings.売上内税消費税表示 = u"しない"_s;
    Calc消費税(u"甲"_s, u"2024/03/05"_s, u"切り捨て"_s, 20);
    // With 'しない' the caption is 消費税 behind a full-width blank.
    EXPECT_EQ(period(), u"16|内税|-|800|　消費税|2024/03/20 23:59:50|甲|請求書"_s);
    // 19 at 5 % rounds to 0: the period's rows go.
    exec(u"delete from 顧客元帳 where 伝票区分 = 1"_s);
    line(u"2013/03/05 10:00:00"_s, 19, u"外税"_s);
    row(u"甲"_s, u"2013/03/20 23:59:50"_s, {}, 15, 1, Money::fromInt(5), {}, u"外税"_s);
    // 19 × 0.05 = 0.95 cuts to 0, so the existing row holding 5 is deleted, not rewritten.
    Calc消費税(u"甲"_s, u"2013/03/05"_s, u"切り捨て"_s, 20);
    EXPECT_EQ(count(u"select count(*) from 顧客元帳 where 日付 = '2013-03-20 23:59:50'"_s), 0);
}

TEST_F(PeriodTax, RateSwitchDate) {
    EXPECT_DOUBLE_EQ(GetZeiPer(u"2014/03/31"_s), 0.05);
    EXPECT_DOUBLE_EQ(GetZeiPer(u"2014/04/01 00:00:00"_s), 0.08);
    EXPECT_DOUBLE_EQ(GetZeiPer(u"2014/04/01 18:30:00"_s), 0.08);
    自社情報Settings.税率2 = 0;
    // With 税率2 at 0 the later date gives 0.05.
    EXPECT_DOUBLE_EQ(GetZeiPer(u"2014/04/01"_s), 0.05);
}

}  // namespace

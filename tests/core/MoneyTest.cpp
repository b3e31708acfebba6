/*
 * Tests Get消費税率, which picks the tax rate for a date from the company settings as a fraction, and
 * Calc端数, which rounds an amount to whole yen in one of three modes.
 */
#include "CoreFixture.h"

#include "app/core/money.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using MoneyRules = CoreTest;

TEST_F(MoneyRules, TaxRateByDate) {
    struct Case { double rate; std::optional<Date> from; double rate2; Value date; double expected; };
    const Date oct2019(2019, 10, 1), apr2014(2014, 4, 1);
    // 税率 applies before 税実施 and 税率2 from that day on, with a time of day still counting as that
    // day. A rate of zero falls back to 5 %. Without 税実施, 税率 holds whatever 税率2 is. An empty or
    // impossible date also gives 5 %.
    const Case cases[] = {
        {8, oct2019, 10, u"2019/09/30", 0.08},
        {8, oct2019, 10, u"2019/10/01", 0.1},
        {8, oct2019, 10, u"2027/01/01 23:59:50", 0.1},
        {8, oct2019, 10, Date(2019, 9, 30, 23, 59, 59), 0.08},
        {5, apr2014, 0, u"2014/03/31", 0.05},
        {5, apr2014, 0, u"2014/04/01", 0.05},  // an unset rate falls back to 5 %
        {0, apr2014, 8, u"2014/03/31", 0.05},
        {0, apr2014, 8, u"2014/04/01", 0.08},
        {8, std::nullopt, 0, u"2027/01/01", 0.08},   // no date of change: the set rate holds
        {8, std::nullopt, 10, u"2027/01/01", 0.08},
        {0, std::nullopt, 0, u"2027/01/01", 0.05},
        {0, apr2014, 0, u"2027/01/01", 0.05},
        {8, oct2019, 10, u"", 0.05},              // no date to compare
        {8, oct2019, 10, u"2019/02/30", 0.05},
    };
    for (const Case& c : cases) {
        自社情報Settings.税率 = c.rate;
        自社情報Settings.税実施 = c.from;
        自社情報Settings.税率2 = c.rate2;
        EXPECT_DOUBLE_EQ(Get消費税率(c.date), c.expected)
            << c.rate << " " << (c.from ? c.from->toText() : u"-"_s) << " " << c.rate2 << " " << debugString(c.date);
    }
}

TEST_F(MoneyRules, Rounding) {
    struct Case { double amount; QString mode; std::int64_t expected; };
    // 切り上げ and 四捨五入 go away from zero, so -2.1 goes to -3. 28.999999999999996 is taken as 29
    // before it is floored. An empty or unknown mode rounds up. ±9,999,999,999.99 still rounds to
    // ±10,000,000,000, but larger inputs, NaN and infinities give 0.
    const Case cases[] = {
        {123.9, u"切り捨て"_s, 123}, {-123.9, u"切り捨て"_s, -123}, {28.999999999999996, u"切り捨て"_s, 29},
        {0.0, u"切り捨て"_s, 0},
        {2.5, u"四捨五入"_s, 3}, {2.4999, u"四捨五入"_s, 2}, {-2.5, u"四捨五入"_s, -3}, {-2.4, u"四捨五入"_s, -2},
        {0.0, u"四捨五入"_s, 0}, {1234.5, u"四捨五入"_s, 1235},
        {2.1, u"切り上げ"_s, 3}, {-2.1, u"切り上げ"_s, -3}, {2.000001, u"切り上げ"_s, 2}, {2.0, u"切り上げ"_s, 2},
        {2.1, u""_s, 3}, {-2.1, u""_s, -3}, {2.1, u"unknown"_s, 3},
        {9999999999.99, u"四捨五入"_s, 10000000000}, {-9999999999.99, u"四捨五入"_s, -10000000000},
        {9999999999.99, u"切り捨て"_s, 9999999999}, {-9999999999.99, u"切り上げ"_s, -10000000000},
        {10000000000.0, u"切り捨て"_s, 0}, {-10000000000.0, u"切り上げ"_s, 0},
        {std::nan(""), u"四捨五入"_s, 0},
        {std::numeric_limits<double>::infinity(), u"切り捨て"_s, 0},
        {-std::numeric_limits<double>::infinity(), u"切り上げ"_s, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calc端数(c.amount, c.mode), Money::fromInt(c.expected)) << c.amount << " " << c.mode;
}

}  // namespace

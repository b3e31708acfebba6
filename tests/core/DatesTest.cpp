/*
 * Checks the calendar routines that work on "yyyy/mm/dd" text: a partner's closing date, the due
 * dates of both ledgers, the billing period, month lengths, date steps and the first and last day
 * of the clock's month. A date that cannot be read, or a result outside the years 1 to 9999, gives
 * no value instead of text. A closing day of 0, Null, empty or above 31 counts as 31, and a day
 * larger than a month is brought down to its last day. The only message box comes from a
 * same-month payment term that cannot follow the closing date.
 */
#include "CoreFixture.h"

#include "app/core/dates.h"

using namespace Qt::StringLiterals;

namespace {

using Dates = CoreTest;

// Wraps expected text in the optional the routines return, so a case can hold either text(...) or
// std::nullopt.
std::optional<QString> text(const char16_t* s) { return QString::fromUtf16(s); }

TEST_F(Dates, ClosingDate) {
    struct Case { Value date; Value closing; std::optional<QString> expected; };
    // Example of the bring-down: 2027/01/31 with 30 is after January's 30th, so it closes in
    // February, whose 28 days cap 30 to 2027/02/28. A date with a time, 2027/05/21 09:30, is past
    // the 20th and closes on 06/20.
    const Case cases[] = {
        {u"2027/01/20", 20, text(u"2027/01/20")},  // on the closing day: that very day
        {u"2027/01/21", 20, text(u"2027/02/20")},
        {u"2027/12/25", 20, text(u"2028/01/20")},  // over the year end
        {u"2027/03/15", 30, text(u"2027/03/30")},  // 30 is the 30th of a 31-day month
        {u"2027/03/31", 30, text(u"2027/04/30")},  // after it: the next month's
        {u"2027/01/31", 30, text(u"2027/02/28")},
        {u"2028/02/29", 30, text(u"2028/02/29")},  // brought down to February
        {u"2027/04/15", 31, text(u"2027/04/30")},
        {u"2027/02/10", 29, text(u"2027/02/28")},  // brought down to February
        {u"2028/02/10", 29, text(u"2028/02/29")},
        {u"2027/3/5", 0, text(u"2027/03/31")},     // 0, empty or out of range: 31
        {u"2027/03/05", Value(), text(u"2027/03/31")},
        {u"2027/03/05", u"", text(u"2027/03/31")},
        {u"2027/03/05", 45, text(u"2027/03/31")},
        {Date(2027, 5, 21, 9, 30), 20, text(u"2027/06/20")},
        {u"", 20, std::nullopt},
        {Value(), 20, std::nullopt},
        {u"2027/02/30", 20, std::nullopt},
        {u"abc", 20, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get締日(c.date, c.closing), c.expected) << debugString(c.date) << " / " << debugString(c.closing);
}

TEST_F(Dates, DueDatesOnBothSides) {
    struct Case { Value date; Value closing; Value payment; QString word; std::optional<QString> expected; };
    // Each due date starts from the closing date and moves by the word: 翌月 one month, 同月 and 当月
    // none, 翌々月 two, ３カ月 or ３ヶ月 three, ６カ月 six, any other nonempty word one. The payment day is
    // then capped to that month. Example: 2027/10/25 with 20 closes on 11/20; three months on is
    // 2028/02, day 10. An empty word or a payment day of 0 or Null gives nothing.
    const Case cases[] = {
        {u"2027/01/25", 20, 10, u"翌月"_s, text(u"2027/03/10 23:59:50")},
        {u"2027/01/15", Value(), 31, u"翌月"_s, text(u"2027/02/28 23:59:50")},
        {u"2027/01/15", u"", 31, u"翌月"_s, text(u"2027/02/28 23:59:50")},
        {u"2028/01/15", Value(), 31, u"翌月"_s, text(u"2028/02/29 23:59:50")},
        {u"2027/02/21", 20, 25, u"同月"_s, text(u"2027/03/25 23:59:50")},
        {u"2027/02/21", 20, 25, u"当月"_s, text(u"2027/03/25 23:59:50")},
        {u"2027/01/10", 20, 29, u"翌月"_s, text(u"2027/02/28 23:59:50")},
        {u"2028/01/10", 20, 29, u"翌月"_s, text(u"2028/02/29 23:59:50")},
        {u"2028/01/10", 20, 28, u"翌月"_s, text(u"2028/02/28 23:59:50")},
        {u"2027/01/10", 20, 30, u"翌月"_s, text(u"2027/02/28 23:59:50")},
        {u"2027/03/10", 20, 31, u"翌月"_s, text(u"2027/04/30 23:59:50")},
        {u"2027/01/25", 20, 10, u"翌々月"_s, text(u"2027/04/10 23:59:50")},
        {u"2027/01/25", 20, 10, u"３カ月"_s, text(u"2027/05/10 23:59:50")},
        {u"2027/01/25", 20, 10, u"３ヶ月"_s, text(u"2027/05/10 23:59:50")},
        {u"2027/01/25", 20, 10, u"６カ月"_s, text(u"2027/08/10 23:59:50")},
        {u"2027/01/25", 20, 10, u"来月"_s, text(u"2027/03/10 23:59:50")},  // any other word: one month
        {u"2027/10/25", 20, 10, u"３カ月"_s, text(u"2028/02/10 23:59:50")},
        {u"2027/01/25", 20, 10, u""_s, std::nullopt},
        {u"2027/01/25", 20, 0, u"翌月"_s, std::nullopt},
        {u"2027/01/25", 20, Value(), u"翌月"_s, std::nullopt},
        {u"", 20, 10, u"翌月"_s, std::nullopt},
        {u"2027/02/30", 20, 10, u"翌月"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Calc入金予定日(c.date, c.closing, c.payment, c.word), c.expected)
            << debugString(c.date) << " " << debugString(c.closing) << " " << debugString(c.payment) << " " << c.word;
        EXPECT_EQ(Calc出金予定日(c.date, c.closing, c.payment, c.word), c.expected)
            << debugString(c.date) << " " << debugString(c.closing) << " " << debugString(c.payment) << " " << c.word;
    }
    // None of these cases shows a message; only the contradiction in the next test does.
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(Dates, SameMonthTermThatCannotFollowTheClosing) {
    struct Case { Value closing; Value payment; QString word; };
    // Each pairs a same-month word with a payment day not later than the closing day, so the due
    // date would fall on or before the closing itself.
    const Case cases[] = {
        {20, 20, u"同月"_s}, {20, 20, u"当月"_s}, {25, 10, u"当月"_s},
        {Value(), 25, u"当月"_s}, {0, 31, u"同月"_s},  // empty closing counts as 31
    };
    for (const Case& c : cases) {
        for (auto calc : {&Calc入金予定日, &Calc出金予定日}) {
            // Cleared before each call, so the size check counts exactly the one message of that
            // call.
            boxes.Clear();
            EXPECT_EQ(calc(u"2027/02/10", c.closing, c.payment, c.word), std::nullopt);
            ASSERT_EQ(boxes.Shown().size(), 1) << debugString(c.closing) << " " << debugString(c.payment);
            EXPECT_EQ(boxes.Shown()[0].text, u"締日、支払日、支払月の設定が矛盾してます。確認してください"_s);
        }
    }
}

TEST_F(Dates, BillingPeriod) {
    struct Case { Value date; Value closing; std::optional<締め期間> expected; };
    auto period = [](const char16_t* a, const char16_t* b) {
        return std::optional<締め期間>(締め期間{QString::fromUtf16(a), QString::fromUtf16(b)});
    };
    // The period ends on the closing date and starts the day after the previous month's closing
    // date. Example: 2027/02/10 with 29 ends on 02/28 and starts after 01/29, on 01/30; 2027/03/31
    // with 30 ends on 04/30 and starts after 03/30.
    const Case cases[] = {
        {u"2027/03/15", 20, period(u"2027/02/21", u"2027/03/20")},
        {u"2027/03/25", 20, period(u"2027/03/21", u"2027/04/20")},
        {u"2027/03/15", 0, period(u"2027/03/01", u"2027/03/31")},
        {u"2027/03/15", 31, period(u"2027/03/01", u"2027/03/31")},
        {u"2027/03/15", Value(), period(u"2027/03/01", u"2027/03/31")},
        {u"2028/02/15", 40, period(u"2028/02/01", u"2028/02/29")},
        {u"2027/03/15", 30, period(u"2027/03/01", u"2027/03/30")},  // 30 is the 30th here
        {u"2027/03/31", 30, period(u"2027/03/31", u"2027/04/30")},
        {u"2027/02/10", 29, period(u"2027/01/30", u"2027/02/28")},
        {u"2027/01/30", 29, period(u"2027/01/30", u"2027/02/28")},
        {u"2027/12/25", 20, period(u"2027/12/21", u"2028/01/20")},
        {u"2027/01/05", 20, period(u"2026/12/21", u"2027/01/20")},
        {u"0001/01/05", 31, period(u"0001/01/01", u"0001/01/31")},
        {u"", 20, std::nullopt},
        {u"2027/13/01", 20, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = Get締め期間(c.date, c.closing);
        // ASSERT stops a case before the dereferences below can touch an empty expected value.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << debugString(c.date);
        if (got) {
            EXPECT_EQ(got->開始日, c.expected->開始日) << debugString(c.date) << " " << debugString(c.closing);
            EXPECT_EQ(got->終了日, c.expected->終了日) << debugString(c.date) << " " << debugString(c.closing);
        }
    }
}

TEST_F(Dates, MonthLengthAndSteps) {
    struct Case { Value date; int days; };
    // Empty text and Null give 0; only the year and month are read, so 2027/02/31 and 2100/02/29
    // still count February, and month 13 gives 30 like text with no month.
    const Case cases[] = {
        {u"2028/02/10", 29}, {u"2100/02/01", 28}, {u"2000/02/01", 29}, {u"2027/04/01", 30},
        {u"2027/12/31", 31}, {u"", 0}, {Value(), 0},
        {u"28/02/30", 29},   // positional: two-digit year 28 is 2028, a leap year
        {u"99/02/31", 28},   // 1999
        {u"abcdefgh", 30},   // no month at characters 4-5
        {u"2027/02/31", 28}, // ten characters: "yyyy/mm/dd" by position, not the two-digit year "20"
        {u"2028/02/30", 29},
        {u"2100/02/29", 28},
        {u"2027/13/01", 30},
    };
    for (const Case& c : cases) EXPECT_EQ(Get月日数(c.date), c.days) << debugString(c.date);

    // A month step caps the day at the new month's end: 2027/01/31 plus one month is 02/28, and
    // 2028/03/31 minus one is the leap 02/29. Empty text comes back empty, while Null, an invalid
    // date or an unknown interval such as "yyyy" gives nothing.
    EXPECT_EQ(AddDate(u"2027/01/31", u"m"_s, 1), text(u"2027/02/28"));
    EXPECT_EQ(AddDate(u"2028/03/31", u"m"_s, -1), text(u"2028/02/29"));
    EXPECT_EQ(AddDate(u"2027/12/31", u"d"_s, 1), text(u"2028/01/01"));
    EXPECT_EQ(AddDate(u"2027/03/01", u"d"_s, -1), text(u"2027/02/28"));
    EXPECT_EQ(AddDate(u"", u"m"_s, 1), text(u""));
    EXPECT_EQ(AddDate(Value(), u"m"_s, 1), std::nullopt);
    EXPECT_EQ(AddDate(u"2027/02/30", u"m"_s, 1), std::nullopt);
    EXPECT_EQ(AddDate(u"abc", u"d"_s, 1), std::nullopt);
    EXPECT_EQ(AddDate(u"2027/01/31", u"yyyy"_s, 1), std::nullopt);
}

// Near the ends of the calendar every routine gives a date of the years 1 to
// 9999 or no value, never a five-digit or negative year.
TEST_F(Dates, YearsStayWithinOneToNineThousandNineHundredNinetyNine) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Add { Value date; const char16_t* interval; int count; std::optional<QString> expected; };
    // The last case adds 95675 months to January 2027: 7972 years reach 9999 and 11 more months
    // reach December, whose 31 days keep the 31st.
    const Add adds[] = {
        {u"2027/01/01", u"d", 4000000, std::nullopt},
        {u"2027/01/01", u"m", kMax, std::nullopt},
        {u"2027/01/01", u"m", kMin, std::nullopt},
        {u"2027/01/01", u"d", kMin, std::nullopt},
        {u"9999/12/31", u"d", 1, std::nullopt},
        {u"9999/12/31", u"m", 1, std::nullopt},
        {u"0001/01/01", u"d", -1, std::nullopt},
        {u"0001/01/31", u"m", -1, std::nullopt},
        {u"9999/11/30", u"m", 1, text(u"9999/12/30")},
        {u"9999/12/30", u"d", 1, text(u"9999/12/31")},
        {u"0001/02/28", u"m", -1, text(u"0001/01/28")},
        {u"0001/01/02", u"d", -1, text(u"0001/01/01")},
        {u"2027/01/31", u"m", 12 * 7972 + 11, text(u"9999/12/31")},
    };
    for (const Add& a : adds)
        EXPECT_EQ(AddDate(a.date, QString::fromUtf16(a.interval), a.count), a.expected)
            << debugString(a.date) << " " << a.count;

    // 9999/12/25 is past the 20th, so it would close in January 10000 and gives nothing.
    EXPECT_EQ(Get締日(u"9999/12/25", 20), std::nullopt);
    EXPECT_EQ(Get締日(u"9999/12/15", 20), text(u"9999/12/20"));
    EXPECT_EQ(Get締日(u"9999/12/31", 31), text(u"9999/12/31"));
    for (auto calc : {&Calc入金予定日, &Calc出金予定日}) {
        // 9999/11/10 closes on 11/20 and one month on is 12/10; from 9999/12/10 the due month
        // would be January 10000, as it would be for the same-month and six-month cases.
        EXPECT_EQ(calc(u"9999/11/10", 20, 10, u"翌月"_s), text(u"9999/12/10 23:59:50"));
        EXPECT_EQ(calc(u"9999/12/10", 20, 10, u"翌月"_s), std::nullopt);
        EXPECT_EQ(calc(u"9999/12/25", 20, 25, u"同月"_s), std::nullopt);
        EXPECT_EQ(calc(u"9999/07/10", 20, 10, u"６カ月"_s), std::nullopt);
    }
    // The first would end in January 10000; the second starts after December 20 of year 0; with
    // closing 0 the whole period stays within December 9999.
    EXPECT_EQ(Get締め期間(u"9999/12/25", 20), std::nullopt);
    EXPECT_EQ(Get締め期間(u"0001/01/05", 20), std::nullopt);
    EXPECT_EQ(Get締め期間(u"9999/12/25", 0), (締め期間{u"9999/12/01"_s, u"9999/12/31"_s}));
    EXPECT_TRUE(boxes.Shown().isEmpty());

    // The clock's month must also be within year 9999: in January 10000 both routines give
    // nothing.
    SetClockForTests(QDateTime(QDate(9999, 12, 5), QTime(9, 0)));
    EXPECT_EQ(Get月末日(), text(u"9999/12/31"));
    SetClockForTests(QDateTime(QDate(10000, 1, 5), QTime(9, 0)));
    EXPECT_EQ(Get月末日(), std::nullopt);
    EXPECT_EQ(Get月初日(), std::nullopt);
}

TEST_F(Dates, FirstAndLastDayOfTheClockMonth) {
    // February 2028 is a leap month, so its last day is the 29th; a clock late on December 31
    // still gives that month.
    SetClockForTests(QDateTime(QDate(2028, 2, 10), QTime(9, 0)));
    EXPECT_EQ(Get月初日(), u"2028/02/01"_s);
    EXPECT_EQ(Get月末日(), u"2028/02/29"_s);
    SetClockForTests(QDateTime(QDate(2027, 12, 31), QTime(23, 59)));
    EXPECT_EQ(Get月初日(), u"2027/12/01"_s);
    EXPECT_EQ(Get月末日(), u"2027/12/31"_s);
}

}  // namespace

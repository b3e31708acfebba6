/*
 * Runs Format, which turns a Value and a pattern into text, against three tables of cases:
 * numbers, dates and text. All three tables share one parameterized test body, and each table is
 * registered as its own suite. The tables mix kinds of value (numbers, Money, booleans, strings,
 * dates, Null and empty) with custom, sectioned and named patterns. Two further tests check the
 * Japanese era table and its lookup and conversion functions.
 */
#include "platform/text/Format.h"

#include <gtest/gtest.h>

namespace {

// One row of a table. The pattern and the expected text are narrow literals that the test body
// reads as UTF-8, so Japanese text in them comes through intact.
struct Case {
    Value value;
    const char* pattern;
    const char* expected;
};

// gtest finds this by argument-dependent lookup, since it shares the anonymous namespace with
// Case. A failing row is then reported by its value and pattern instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << debugString(c.value).toStdString() << " with \"" << c.pattern << '"';
}

// The fixture holds no state; it only carries Case as the test parameter.
class FormatCases : public ::testing::TestWithParam<Case> {};

// The one body run for every row of all three tables.
TEST_P(FormatCases, GivesTheExpectedText) {
    const Case& c = GetParam();
    EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected));
}

// Worked rows: "#,##0," divides by a thousand, so 1234567 becomes 1234.567 and prints as 1,235.
// "0.0%" multiplies by a hundred, so 0.125 prints as 12.5%. Money::fromRaw counts ten-thousandths:
// raw 26750 is 2.675, which prints as 2.68. Date(2019, 5, 1) prints as serial day 43586, and noon
// adds .5. Strings that read as numbers are formatted as numbers, while "abc" is printed
// unchanged.
const Case NumberCases[] = {
    // Grouped whole numbers: "#,##0" prints zero, "#,###" leaves it blank.
    {0, "#,##0", "0"},
    {-1234.5, "#,##0", "-1,235"},
    {1234.5, "#,##0", "1,235"},
    {-1, "#,##0", "-1"},
    {1234567, "#,##0", "1,234,567"},
    {0, "#,###", ""},
    {-1234.5, "#,###", "-1,235"},
    {1234.5, "#,###", "1,235"},
    {0.4, "#,###", ""},
    {999.5, "#,###", "1,000"},
    {-0.4, "#,##0", "0"},  // no minus on a value that rounds to zero
    {0, "#,##", ""},
    {1234567, "#,##", "1,234,567"},
    {1234567, "###,###,###,###", "1,234,567"},
    {0, "###,###,###,###", ""},
    {1234567890123LL, "##,###,###,##0", "1,234,567,890,123"},
    {9007199254740993LL, "#,##0", "9,007,199,254,740,993"},
    // Half away from zero, on the value as written.
    {0.5, "0", "1"},
    {-0.5, "0", "-1"},
    {2.5, "#,##0", "3"},
    {2.675, "0.00", "2.68"},
    {1.005, "#,##0.00", "1.01"},
    {-0.005, "#,##0.00", "-0.01"},
    // Decimals.
    {1234.5, "#,##0.00", "1,234.50"},
    {0, "#,##0.00", "0.00"},
    {3, "0.00", "3.00"},
    {1234567.891, "##,###,##0.00", "1,234,567.89"},
    {1.5, "#,###.##", "1.5"},
    {1, "#,###.##", "1"},
    {1234.567, "#,###.##", "1,234.57"},
    {0, "#,###.##", ""},
    {12, "#,###.00", "12.00"},
    {0.5, "#,###.00", ".50"},
    {0, "#,###.00", ""},
    {12.5, ".00", "12.50"},
    {1234.5, "##,###,###.##", "1,234.5"},
    // Fixed widths and literal text among the digits.
    {5, "00", "05"},
    {123, "00", "123"},
    {7, "000", "007"},
    {0, "####0", "0"},
    {12345678, "####0", "12345678"},
    {1234567, "000-0000", "123-4567"},
    {1234, "\"¥\"#,##0", "¥1,234"},
    {-1234, "\"¥\"#,##0", "-¥1,234"},
    {1234, "\\#0", "#1234"},
    {1234, "#,##0円", "1,234円"},
    {0.125, "0.0%", "12.5%"},
    {1234567, "#,##0,", "1,235"},
    // Sections: positive; negative (no minus of its own); zero; Null.
    {-1234, "#,##0;(#,##0)", "(1,234)"},
    {1234, "#,##0;(#,##0)", "1,234"},
    {-5, "#,##0;▲#,##0;\"-\"", "▲5"},
    {0, "#,##0;▲#,##0;\"-\"", "-"},
    {-5, "#,##0;;\"-\"", "-5"},
    {Value(), "#,##0;▲#,##0;0;\"なし\"", "なし"},
    // Named formats.
    {1234.5, "standard", "1,234.50"},
    {1234.5, "Standard", "1,234.50"},
    {0, "standard", "0.00"},
    {-1234.567, "standard", "-1,234.57"},
    {1234.5, "Fixed", "1234.50"},
    {0.125, "Percent", "12.50%"},
    {1234.5, "Currency", "¥1,235"},
    {1234.5, "General Number", "1234.5"},
    {0, "Yes/No", "No"},
    {3, "True/False", "True"},
    {1234.5, "Scientific", "1.23E+03"},
    // Other kinds of value.
    {Money::fromRaw(-12345), "0.00", "-1.23"},
    {Money::fromRaw(26750), "0.00", "2.68"},
    {Money::fromRaw(12345000), "#,##0", "1,235"},
    {true, "0", "-1"},
    {false, "#,###", ""},
    {"1234.5", "#,##0", "1,235"},
    {" -1,234 ", "#,##0.00", "-1,234.00"},
    {"abc", "#,##0", "abc"},
    {"", "#,##0", ""},
    {Value(), "#,##0", ""},
    {Value::empty(), "#,##0", ""},
    {Date(2019, 5, 1), "0", "43586"},
    {Date(2019, 5, 1, 12), "0.0", "43586.5"},
    // No pattern: the value's own text.
    {1234.5, "", "1234.5"},
    {0.1 + 0.2, "", "0.3"},
    {-7, "", "-7"},
    {true, "", "True"},
    {"abc", "", "abc"},
};
// gtest names each case by its index in the table, so a failing index leads back to a row here.
INSTANTIATE_TEST_SUITE_P(Numbers, FormatCases, ::testing::ValuesIn(NumberCases));

// In these patterns "mm" means the month unless it follows an hour, and "n" always means the
// minute. In the era rows, an era's first day prints as year 01, and the day before it prints as
// the previous era's last year. "y" gives the day of the year: 2005-02-01 is 31 + 1 = 32. "w"
// gives 5 for a Thursday, counting Sunday as 1. Strings and serial numbers that read as dates are
// formatted as dates.
const Case DateCases[] = {
    {Date(2005, 3, 31), "yyyy/mm/dd", "2005/03/31"},
    {Date(2005, 3, 31), "yy/mm/dd", "05/03/31"},
    {Date(2005, 3, 31), "yyyy/mm", "2005/03"},
    {Date(2005, 3, 31), "yy/mm", "05/03"},
    {Date(2005, 3, 31), "mm/dd", "03/31"},
    {Date(2005, 3, 1), "m/d", "3/1"},
    {Date(2005, 3, 31), "yyyymmdd", "20050331"},
    {Date(2005, 3, 31), "yyyy年mm月dd日", "2005年03月31日"},
    {Date(2005, 3, 31), "yyyy年 mm月", "2005年 03月"},
    {Date(2005, 3, 31), "YYYY/MM/DD", "2005/03/31"},
    {Date(2005, 2, 1), "y", "32"},
    // Era boundaries, on the Windows table.
    {Date(1989, 1, 7), "gee/mm/dd", "S64/01/07"},
    {Date(1989, 1, 8), "gee/mm/dd", "H01/01/08"},
    {Date(2019, 4, 30), "gee/mm/dd", "H31/04/30"},
    {Date(2019, 5, 1), "gee/mm/dd", "R01/05/01"},
    {Date(1926, 12, 24), "gee/mm/dd", "T15/12/24"},
    {Date(1926, 12, 25), "gee/mm/dd", "S01/12/25"},
    {Date(1912, 7, 29), "gee/mm/dd", "M45/07/29"},
    {Date(1912, 7, 30), "gee/mm/dd", "T01/07/30"},
    {Date(1868, 9, 8), "gee/mm/dd", "M01/09/08"},
    {Date(1868, 9, 7), "gee/mm/dd", "1868/09/07"},  // before the first era: no era, Gregorian year
    {Date(2005, 3, 31), "gee/mm/dd", "H17/03/31"},
    {Date(2005, 3, 31), "ee/mm/dd", "17/03/31"},
    {Date(2005, 3, 31), "g ee/mm/dd", "H 17/03/31"},
    {Date(2005, 3, 31), "gee/mm", "H17/03"},
    {Date(2005, 3, 31), "gggee/mm", "平成17/03"},
    {Date(2019, 5, 1), "ggg ee年mm月dd日", "令和 01年05月01日"},
    {Date(2005, 3, 31), "gggee年mm月dd日", "平成17年03月31日"},
    {Date(2005, 3, 31), "ggg ee年 mm月", "平成 17年 03月"},
    {Date(2005, 3, 31), "gggee年mm月", "平成17年03月"},
    {Date(2005, 3, 31), "ggg", "平成"},
    {Date(2005, 3, 31), "gg", "平"},
    {Date(2005, 3, 31), "ge", "H17"},
    {Date(2005, 3, 31), "e", "17"},
    {Date(2020, 3, 31), "ee", "02"},
    // Times; "mm" after the hour is the minute.
    {Date(2005, 3, 31, 9, 5, 7), "yyyy/mm/dd hh:mm:ss", "2005/03/31 09:05:07"},
    {Date(2005, 3, 31, 9, 5, 7), "hh:mm:ss", "09:05:07"},
    {Date(2005, 3, 31, 9, 5, 7), "h:n:s", "9:5:7"},
    {Date(2005, 3, 31, 9, 5, 7), "hh時mm分", "09時05分"},
    {Date(2005, 3, 31, 13, 5, 7), "hh:nn AM/PM", "01:05 PM"},
    {Date(2005, 3, 31, 0, 5, 7), "h:nn am/pm", "12:05 am"},
    {Date(2005, 3, 31, 13, 5, 7), "AMPM h時", "午後 1時"},
    // Week days in Japanese; 2005-03-31 is a Thursday.
    {Date(2005, 3, 31), "aaa", "木"},
    {Date(2005, 3, 31), "mm/dd(aaa)", "03/31(木)"},
    {Date(2005, 3, 31), "dddd", "木曜日"},
    {Date(2005, 3, 31), "w", "5"},
    {Date(2005, 3, 31), "q", "1"},
    {Date(2005, 3, 31), "\"日付:\"yyyy", "日付:2005"},
    // Named formats and no pattern.
    {Date(2005, 3, 31), "Short Date", "2005/03/31"},
    {Date(2005, 3, 31), "Long Date", "2005年3月31日"},
    {Date(2005, 3, 31, 9, 5, 7), "Long Time", "9:05:07"},
    {Date(2005, 3, 31, 9, 5, 7), "Short Time", "09:05"},
    {Date(2005, 3, 31, 9, 5, 7), "", "2005/03/31 9:05:07"},
    {Date(2005, 3, 31), "", "2005/03/31"},
    {Date(2005, 3, 31), "General Date", "2005/03/31"},
    // Dates held as text or as serial day numbers.
    {"2019/05/01", "gee/mm/dd", "R01/05/01"},
    {"2019-04-30 10:20:30", "yyyy/mm/dd hh:mm", "2019/04/30 10:20"},
    {"2019/5/1", "yyyy/mm/dd", "2019/05/01"},
    {"not a date", "yyyy/mm/dd", "not a date"},
    {43586, "yyyy/mm/dd", "2019/05/01"},
    {43586.5, "yyyy/mm/dd hh:nn", "2019/05/01 12:00"},
    {Value(), "gee/mm/dd", ""},
};
// Registers the date table as its own suite.
INSTANTIATE_TEST_SUITE_P(Dates, FormatCases, ::testing::ValuesIn(DateCases));

// "@" placeholders fill from the right and are padded on the left with spaces; a leading "!" moves
// the padding to the right. Text longer than the placeholders is kept whole, and "&" adds no
// padding. ">" and "<" change the case. In "@@@-@@@@" the literal "-" splits seven characters into
// three and four.
const Case TextCases[] = {
    {"ab", "@@@@@", "   ab"},
    {"ab", "!@@@@@", "ab   "},
    {"abcdef", "@@@", "abcdef"},
    {"ab", "&&&&", "ab"},
    {"abc", ">", "ABC"},
    {"ABC", "<", "abc"},
    {"1234567", "@@@-@@@@", "123-4567"},
};
// Registers the text table as its own suite.
INSTANTIATE_TEST_SUITE_P(Texts, FormatCases, ::testing::ValuesIn(TextCases));

// The table must hold exactly five eras, with these names and letters in this order and with
// strictly increasing start dates.
TEST(Eras, TableIsCompleteAndOrdered) {
    const auto& eras = JapaneseEras();
    ASSERT_EQ(eras.size(), 5u);
    const char* names[] = {"明治", "大正", "昭和", "平成", "令和"};
    const char* letters[] = {"M", "T", "S", "H", "R"};
    for (size_t i = 0; i < eras.size(); ++i) {
        EXPECT_EQ(eras[i].name, QString::fromUtf8(names[i]));
        EXPECT_EQ(eras[i].letter, QString::fromUtf8(letters[i]));
        if (i) EXPECT_LT(eras[i - 1].start, eras[i].start);
    }
}

// FindEra accepts the full name, its first character, or the letter in either case, with
// surrounding spaces trimmed. An unknown or null key gives nullptr.
TEST(Eras, LookupAndConversion) {
    for (const char* key : {"平成", "平", "H", "h", " H "}) {
        const Era* e = FindEra(QString::fromUtf8(key));
        ASSERT_NE(e, nullptr) << key;
        EXPECT_EQ(e->name, QStringLiteral("平成"));
    }
    EXPECT_EQ(FindEra(QStringLiteral("X")), nullptr);
    EXPECT_EQ(FindEra(QString()), nullptr);

    // 1868-09-07 falls before the first era, so it has no era, and EraYear reports 0.
    EXPECT_EQ(EraOf(QDate(1868, 9, 7)), nullptr);
    EXPECT_EQ(EraYear(QDate(1868, 9, 7)), 0);
    EXPECT_EQ(EraYear(QDate(2019, 4, 30)), 31);
    EXPECT_EQ(EraYear(QDate(2019, 5, 1)), 1);
    EXPECT_EQ(EraOf(QDate(2019, 5, 1))->letter, QStringLiteral("R"));

    // The loop above has already asserted that "H" is found.
    const Era& heisei = *FindEra(QStringLiteral("H"));
    EXPECT_EQ(EraToDate(heisei, 17, 3, 31), QDate(2005, 3, 31));
    // Heisei 31/05/01 is accepted and gives 2019-05-01, even though Reiwa had begun on that day.
    EXPECT_EQ(EraToDate(heisei, 31, 5, 1), QDate(2019, 5, 1));
    // Year 0 of an era gives an invalid date, as does a day that does not exist in the month, such
    // as February 30.
    EXPECT_FALSE(EraToDate(heisei, 0, 1, 1).isValid());
    EXPECT_FALSE(EraToDate(*FindEra(QStringLiteral("R")), 2, 2, 30).isValid());
}

}  // namespace

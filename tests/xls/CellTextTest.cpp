// A cell as text: numbers to 15 significant digits without an exponent,
// Excel's two date systems (with the 29 February 1900 that never was),
// times alone, Booleans, errors.
#include "platform/xls/CellText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Numbers are rounded to 15 significant digits and then written in full, with no exponent. 1/3
// gives fifteen 3s, 999999999999999.9 rounds up to 1000000000000000, and the digits past the
// fifteenth of 1234567890123456789 become zeros. Negative zero loses its sign.
TEST(CellText, Numbers) {
    struct Case { double x; const char* text; };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12345, "12345"},
        {-7, "-7"},
        {123456789012, "123456789012"},
        {1.29, "1.29"},
        {1234567.89012345, "1234567.89012345"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {-2.0 / 3, "-0.666666666666667"},
        {0.000012345, "0.000012345"},
        {999999999999999.9, "1000000000000000"},
        {1e20, "100000000000000000000"},
        {1234567890123456789.0, "1234567890123460000"},
    };
    for (const Case& c : cases) EXPECT_EQ(CellText(XlsCell::Number(c.x)), QString::fromLatin1(c.text)) << c.text;
}

// Serial 60 is the 1900/02/29 that never was. 0.99999999 rounds to the next midnight, serial 1. A
// time alone drops the date and writes hours without a leading zero. Serials past 9999/12/31, or
// below zero, come out as plain numbers. In the 1904 system serial 0 is a date, 1904/01/01, not a
// time.
TEST(CellText, DatesAndTimes) {
    struct Case { double serial; bool date1904; const char* text; };
    const Case cases[] = {
        {23459, false, "1964/03/23"},
        {1, false, "1900/01/01"},
        {59, false, "1900/02/28"},
        {60, false, "1900/02/29"},
        {61, false, "1900/03/01"},
        {41287.75, false, "2013/01/13 18:00:00"},
        {41287 + 3723.0 / 86400, false, "2013/01/13 1:02:03"},
        {0.5, false, "12:00:00"},
        {0, false, "0:00:00"},
        {0.99999999, false, "1900/01/01"},   // rounds to the next midnight
        {2958465, false, "9999/12/31"},
        {2958466, false, "2958466"},         // past Excel's last date
        {-1, false, "-1"},
        {0, true, "1904/01/01"},
        {1.5, true, "1904/01/02 12:00:00"},
        {2957003, true, "9999/12/31"},
        {2957004, true, "2957004"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellText(XlsCell::Date(c.serial, c.date1904)), QString::fromLatin1(c.text)) << c.serial;
}

TEST(CellText, OtherKinds) {
    EXPECT_EQ(CellText(XlsCell::Text(u"１２３４５"_s)), u"１２３４５"_s);
    EXPECT_EQ(CellText(XlsCell::Boolean(1)), u"True"_s);
    EXPECT_EQ(CellText(XlsCell::Boolean(0)), u"False"_s);
    // An error cell and a default cell both give an empty string that is not null.
    for (const XlsCell& c : {XlsCell::Error(), XlsCell{}}) {
        EXPECT_TRUE(CellText(c).isEmpty());
        EXPECT_FALSE(CellText(c).isNull());
    }
}

}  // namespace

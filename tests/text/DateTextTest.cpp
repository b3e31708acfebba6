// The time of day after a date; the date forms themselves are tested with the
// date box, which reads them the same way.
#include "platform/text/DateText.h"
#include "platform/text/Format.h"

#include <gtest/gtest.h>

namespace {

TEST(DateText, TimeOfDayAfterTheDate) {
    struct Case { const char16_t* text; QDate date; QTime time; };
    const Case cases[] = {
        {u"2027/03/05", QDate(2027, 3, 5), QTime(0, 0)},
        {u" 2027/12/31 23:59:50 ", QDate(2027, 12, 31), QTime(23, 59, 50)},
        {u"2027/01/02 9:05", QDate(2027, 1, 2), QTime(9, 5)},
        {u"平成 01年01月08日 10:00:00", QDate(1989, 1, 8), QTime(10, 0)},
        {u"H 17/03/31 12:00", QDate(2005, 3, 31), QTime(12, 0)},
    };
    for (const Case& c : cases) {
        const auto dt = ReadDateTimeText(QString::fromUtf16(c.text));
        ASSERT_TRUE(dt.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(dt->date(), c.date) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(dt->time(), c.time) << QString::fromUtf16(c.text).toStdString();
    }
    for (const char16_t* t : {u"", u"2027/03/05 25:00", u"2027/03/05 12", u"2027/03/05 12:00:61"})
        EXPECT_FALSE(ReadDateTimeText(QString::fromUtf16(t)).has_value()) << QString::fromUtf16(t).toStdString();
}

// A month written as the monthly totals store it ("yyyy/mm", or "gee/mm" in
// the era calendar) reads back as that month's first day, across the era
// changes; text that is no month reads as none.
TEST(DateText, MonthsWrittenByFormatReadBack) {
    for (const QDate month : {QDate(2003, 4, 1), QDate(1989, 1, 1), QDate(1989, 2, 1), QDate(2019, 4, 1),
                              QDate(2019, 5, 1), QDate(2019, 6, 1), QDate(2029, 12, 1), QDate(1930, 1, 1)}) {
        for (const char* pattern : {"yyyy/mm", "gee/mm"}) {
            const QString text = Format(Value(month), pattern);
            // The first days of an era's first month: 1989/01 is S64/01, 2019/05 is R01/05.
            EXPECT_EQ(ReadMonthText(text).value_or(QDate()), month) << text.toStdString();
        }
    }
    for (const char16_t* t : {u"", u"合計", u"2003/13", u"H15/00", u"2003-04", u"X15/04"})
        EXPECT_FALSE(ReadMonthText(QString::fromUtf16(t)).has_value()) << QString::fromUtf16(t).toStdString();
}

}  // namespace

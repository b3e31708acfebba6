#include "platform/text/DateText.h"

#include <gtest/gtest.h>

namespace {

TEST(DateText, AcceptedForms) {
    struct Case { const char16_t* text; QDate date; QTime time; };
    const Case cases[] = {
        {u"2027/03/05", QDate(2027, 3, 5), QTime(0, 0)},
        {u"2027/3/5", QDate(2027, 3, 5), QTime(0, 0)},
        {u" 2027/12/31 23:59:50 ", QDate(2027, 12, 31), QTime(23, 59, 50)},
        {u"2027/01/02 9:05", QDate(2027, 1, 2), QTime(9, 5)},
        {u"00/01/01", QDate(2000, 1, 1), QTime(0, 0)},
        {u"29/12/31", QDate(2029, 12, 31), QTime(0, 0)},
        {u"30/01/01", QDate(1930, 1, 1), QTime(0, 0)},
        {u"99/02/28", QDate(1999, 2, 28), QTime(0, 0)},
        {u"R09/02/10", QDate(2027, 2, 10), QTime(0, 0)},
        {u"h31/04/30", QDate(2019, 4, 30), QTime(0, 0)},
        {u"S64/01/07", QDate(1989, 1, 7), QTime(0, 0)},
        {u"令和 09年02月10日", QDate(2027, 2, 10), QTime(0, 0)},
        {u"令和9年2月10日", QDate(2027, 2, 10), QTime(0, 0)},
        {u"令和元年5月1日", QDate(2019, 5, 1), QTime(0, 0)},
        {u"平成 01年01月08日 10:00:00", QDate(1989, 1, 8), QTime(10, 0)},
        {u"明治45年7月29日", QDate(1912, 7, 29), QTime(0, 0)},
    };
    for (const Case& c : cases) {
        const auto dt = ReadDateTimeText(QString::fromUtf16(c.text));
        ASSERT_TRUE(dt.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(dt->date(), c.date) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(dt->time(), c.time) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(DateText, EverythingElseIsNoDate) {
    for (const char16_t* t : {u"", u"   ", u"abc", u"2027/02/30", u"2027/13/01", u"2027-03-05", u"2027/03",
                              u"27/2/30", u"202/03/05", u"2027/03/05 25:00", u"2027/03/05 12", u"X01/01/01",
                              u"R00/01/01", u"令和0年1月1日", u"天平01年01月01日", u"2027/03/05x", u"2027.03.05"}) {
        EXPECT_FALSE(ReadDateTimeText(QString::fromUtf16(t)).has_value()) << QString::fromUtf16(t).toStdString();
        EXPECT_FALSE(ReadDateText(QString::fromUtf16(t)).has_value());
    }
}

}  // namespace

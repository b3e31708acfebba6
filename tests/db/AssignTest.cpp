// Values assigned to columns as Jet converts them, checked.
#include "platform/db/Assign.h"

#include <gtest/gtest.h>

namespace {

// Each case names its column only by the declared text; the column type comes from columnTypeOf of
// that same text.
ColumnInfo column(const char* declared) {
    ColumnInfo c;
    c.name = QStringLiteral("c");
    c.declared = QString::fromLatin1(declared);
    c.type = columnTypeOf(c.declared);
    return c;
}

TEST(AssignChecked, ConvertsAsJetOrRefuses) {
    // An empty out means the assignment must be refused. Halves go to the even whole number: 2.5
    // gives 2, 3.5 gives 4 and -2.5 gives -2. TEXT(3) takes three emoji, six UTF-16 units, so the
    // length counts characters. Null is accepted by TEXT but refused by BIT.
    const struct { const char* declared; Value in; std::optional<Value> out; } cases[] = {
        {"TEXT(2)", Value("01"), Value("01")},
        {"TEXT(2)", Value("012"), std::nullopt},
        {"TEXT(2)", Value(12), Value("12")},
        {"TEXT(3)", Value("😀😀😀"), Value("😀😀😀")},
        {"TEXT(10)", Value(), Value()},
        {"TEXT(10)", Value(""), Value("")},
        {"TEXT(10)", Value(Date(2024, 5, 2)), Value("2024/05/02")},
        {"LONGTEXT", Value(QString(70000, u'x')), Value(QString(70000, u'x'))},
        {"SHORT", Value(2.5), Value(2)},
        {"SHORT", Value(3.5), Value(4)},
        {"SHORT", Value(-2.5), Value(-2)},
        {"SHORT", Value("31"), Value(31)},
        {"SHORT", Value(" 1,234 "), Value(1234)},
        {"SHORT", Value(32768), std::nullopt},
        {"SHORT", Value("すえ"), std::nullopt},
        {"SHORT", Value(true), Value(-1)},
        {"SHORT", Value(Date(2024, 1, 1)), std::nullopt},
        {"LONG", Value(4294967296LL), std::nullopt},
        {"LONG", Value(-2147483648LL), Value(-2147483648LL)},
        {"DOUBLE", Value("12.5"), Value(12.5)},
        {"DOUBLE", Value("12.5kg"), std::nullopt},
        {"CURRENCY", Value(1187.5), Value(Money::fromDouble(1187.5))},
        {"CURRENCY", Value(1e16), std::nullopt},
        {"CURRENCY", Value("84"), Value(Money::fromInt(84))},
        {"DATETIME", Value("2001/04/01"), Value(Date(2001, 4, 1))},
        {"DATETIME", Value("1898-01-01 10:30:00"), Value(Date(1898, 1, 1, 10, 30, 0))},
        {"DATETIME", Value(Date(9999, 12, 31)), Value(Date(9999, 12, 31))},
        {"DATETIME", Value("昨日"), std::nullopt},
        {"DATETIME", Value(45000), std::nullopt},
        {"BIT", Value(-1), Value(true)},
        {"BIT", Value(0), Value(false)},
        {"BIT", Value("yes"), Value(true)},
        {"BIT", Value("False"), Value(false)},
        {"BIT", Value("する"), std::nullopt},
        {"BIT", Value(), std::nullopt},
    };
    for (const auto& c : cases) {
        const Assignment a = AssignChecked(column(c.declared), c.in);
        // The input is cut to 40 characters, so the 70000-character LONGTEXT case stays readable
        // in a failure message.
        const std::string what = std::string(c.declared) + " <- " + debugString(c.in).left(40).toStdString();
        // ASSERT ends the test on a wrong verdict, so the value is never read from an assignment
        // that has none.
        ASSERT_EQ(a.accepted(), c.out.has_value()) << what << " " << a.refusal.toStdString();
        if (c.out) {
            EXPECT_EQ(*a.value, *c.out) << what << " -> " << debugString(*a.value).toStdString();
            // The kind is checked apart from equality, so the result must also be of the expected
            // kind, such as an integer for SHORT 2.5.
            EXPECT_EQ(a.value->kind(), c.out->kind()) << what;
        } else {
            // Every refusal must carry the text that explains it.
            EXPECT_FALSE(a.refusal.isEmpty()) << what;
        }
    }
}

}  // namespace

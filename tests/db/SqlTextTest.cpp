// A statement's text put together from named fragments.
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each case runs over the same six named parts, so one table covers repeated names, part values
// that hold braces, braces that name no part, doubled braces and text with no brace; `what` labels
// the case that fails.
TEST(SqlText, NamedPartsGoInOnceAndAsTheyAre) {
    const struct {
        const char* what;
        QString text;
        QString out;
    } cases[] = {
        {"each name, however often and in any order",
         u"select {col} from {table} where {col} in ({kind}, {other})"_s,
         u"select 金額 from 顧客元帳 where 金額 in (21, -7)"_s},
        {"a part's text holding a name or %1 is not read again", u"{a} {b}"_s, u"{b} %1 100%"_s},
        {"braces naming no part stay", u"'{x}' {} {a"_s, u"'{x}' {} {a"_s},
        {"a brace before a name", u"{{kind}}"_s, u"{21}"_s},
        {"no brace", u"select 1"_s, u"select 1"_s},
    };
    // In the {a} case the text is read in one pass: a's value "{b}" lands as it is, and b's "%1
    // 100%" is not read as an argument marker.
    for (const auto& c : cases)
        EXPECT_EQ(SqlText(c.text, {{u"col", u"金額"}, {u"table", u"顧客元帳"_s}, {u"kind", 21}, {u"other", -7},
                                   {u"a", u"{b}"}, {u"b", u"%1 100%"}}),
                  c.out)
            << c.what;
}

}  // namespace

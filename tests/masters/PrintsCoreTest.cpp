/*
 * Tests the preparation of master prints. TackPostal and TackName format label fields.
 * FillTackSheet copies the marked customers into wタックシール印刷 after a chosen number of empty cells.
 * The Fill…印刷 functions copy the marked list rows, optionally filtered by category, into their
 * print work tables.
 */
#include "MastersFixture.h"

#include "app/masters/MasterPrints.h"
#include "app/masters/PartyMaster.h"

using namespace Qt::StringLiterals;

namespace {

class PrintsCore : public MastersTest {};

TEST_F(PrintsCore, LabelPostalCodesAndNames) {
    struct Case { Value in, out; };
    // A hyphen is added after the third character only when the value has seven characters and no
    // hyphen. The letters show that no digit check is made. Shorter, empty and Null values pass
    // through unchanged.
    for (const Case& c : std::vector<Case>{{u"1234567"_s, u"123-4567"_s}, {u"123-4567"_s, u"123-4567"_s},
                                           {u"12345"_s, u"12345"_s}, {u""_s, u""_s}, {u"abcdefg"_s, u"abc-defg"_s},
                                           {Value(), Value()}})
        EXPECT_EQ(TackPostal(c.in), c.out) << debugString(c.in);
    // The 敬称 is trimmed and joined to the name with U+3000. A Null 敬称 still leaves that space.
    EXPECT_EQ(TackName(u"山田"_s, u" 様 "_s), u"山田\u3000様"_s);
    EXPECT_EQ(TackName(u"山田"_s, Value()), u"山田\u3000"_s);
}

TEST_F(PrintsCore, LabelsStartAtTheChosenCell) {
    for (const char16_t* n : {u"A", u"B", u"C", u"D"}) addCustomer(QString::fromUtf16(n));
    ReadPartyList(k顧客, {}, {});
    work(u"update w顧客一覧 set チェック = 1 where 名称 <> 'B'"_s);
    // For each start, that many rows with a Null 名称 come before the three marked customers, who
    // appear in list order without B.
    for (int start : {5, 11, 0}) {
        FillTackSheet(start);
        QStringList expected(start, u"<null>"_s);
        expected << u"A\u3000様"_s << u"C\u3000様"_s << u"D\u3000様"_s;
        EXPECT_EQ(column(DataEnv.WorkDB, u"select 名称 from wタックシール印刷 order by rowid"_s), expected);
    }
    // After the last pass, with start 0, the first row is A, whose postal code has been formatted
    // as a label.
    EXPECT_EQ(wscalar(u"select 郵便番号 from wタックシール印刷 order by rowid"_s).toString(), u"123-4567"_s);

    // Thirteen customers from cell 0: the thirteenth is cell 0 of sheet two.
    for (int i = 0; i < 9; ++i) addCustomer(u"Z"_s + QString::number(i));
    ReadPartyList(k顧客, {}, {});
    OnOffPartyList(k顧客, true);
    FillTackSheet(0);
    // All thirteen marked customers are written, and no empty cells pad the second sheet.
    EXPECT_EQ(wscalar(u"select count(*) from wタックシール印刷"_s).toInt(), 13);
}

TEST_F(PrintsCore, ListAndDetailFillsFollowTheMarksAndTheCategory) {
    addCustomer(u"A"_s, Value(), u"卸"_s);
    addCustomer(u"B'B"_s, Value(), u"小売"_s);
    addCustomer(u"C"_s, Value(), u"卸"_s);
    ReadPartyList(k顧客, {}, {});
    work(u"update w顧客一覧 set チェック = 1 where 名称 <> 'C'"_s);
    Fill顧客一覧印刷();
    // C is unmarked and left out, and the quote in B'B survives the copy.
    EXPECT_EQ(column(DataEnv.WorkDB, u"select 名称 from w顧客一覧印刷 order by rowid"_s), (QStringList{u"A"_s, u"B'B"_s}));
    Fill顧客マスタ印刷({});
    EXPECT_EQ(column(DataEnv.WorkDB, u"select 名称 from w顧客マスタ order by rowid"_s), (QStringList{u"A"_s, u"B'B"_s}));
    // The category filter applies on top of the marks: C is 卸 but unmarked, so only A remains.
    Fill顧客マスタ印刷(u"卸"_s);
    EXPECT_EQ(column(DataEnv.WorkDB, u"select 名称 from w顧客マスタ order by rowid"_s), QStringList{u"A"_s});

    exec(u"insert into 仕入先マスタ (名称, 締日, 敬称) values ('S1', 20, '御中'), ('S2', 10, NULL)"_s);
    ReadPartyList(k仕入先, {}, {});
    work(u"update w仕入先一覧 set チェック = 1 where 名称 = 'S1'"_s);
    exec(u"delete from 仕入先マスタ where 名称 = 'S2'"_s);
    OnOffPartyList(k仕入先, true);  // S2 is gone from the master: it adds nothing
    Fill仕入先マスタ印刷();
    // The row joins 名称, 敬称 and 締日, giving S1御中20.
    EXPECT_EQ(column(DataEnv.WorkDB, u"select 名称 || 敬称 || 締日 from w仕入先マスタ"_s), QStringList{u"S1御中20"_s});
}

}  // namespace

/*
 * Tests the PartyMaster functions on both sides, k顧客 and k仕入先. ReadPartyList rebuilds a side's
 * list table in WorkDB and returns its row count. OnOffPartyList and ChkMarkLine set and test that
 * list's チェック marks. DeleteMarkedParties removes the marked names from the master table.
 * LoadPartyDetail and EntryPartyDetail read and save a single party by name.
 */
#include "MastersFixture.h"

#include "app/masters/PartyMaster.h"

using namespace Qt::StringLiterals;

namespace {

class PartyCore : public MastersTest {
protected:
    // The list table's name comes from the MasterSide, and rowid order is the order in which
    // ReadPartyList wrote the rows.
    static QStringList listed(const MasterSide& side) {
        return column(DataEnv.WorkDB, u"select 名称 from "_s + QString::fromUtf16(side.list) + u" order by rowid"_s);
    }
};

TEST_F(PartyCore, CustomerOrdersKindFilterAndNullDates) {
    // N has a Null date and sorts first in 登録順 and last in 新規登録順. A and A2 share a date, and B and
    // A2 share the kana か.
    addCustomer(u"B"_s, QDate(2024, 2, 1), u"卸"_s, u"か"_s);
    addCustomer(u"N"_s, Value(), {}, u"あ"_s);
    addCustomer(u"A"_s, QDate(2024, 1, 1), u"卸"_s, u"さ"_s);
    addCustomer(u"A2"_s, QDate(2024, 1, 1), {}, u"か"_s);  // ties fall in row order
    struct Case { QString kind, order; QStringList expected; };
    const std::vector<Case> cases = {
        {{}, {}, {u"N"_s, u"A"_s, u"A2"_s, u"B"_s}},
        {{}, u"登録順"_s, {u"N"_s, u"A"_s, u"A2"_s, u"B"_s}},
        {{}, u"新規登録順"_s, {u"B"_s, u"A"_s, u"A2"_s, u"N"_s}},
        {{}, u"ふりがな"_s, {u"N"_s, u"B"_s, u"A2"_s, u"A"_s}},
        {u"卸"_s, u"登録順"_s, {u"A"_s, u"B"_s}},
        {u"小売"_s, {}, {}},
    };
    for (const Case& c : cases) {
        // ReadPartyList returns the number of rows it listed, for example 2 for 卸 and 0 for 小売.
        EXPECT_EQ(ReadPartyList(k顧客, c.kind, c.order), c.expected.size());
        EXPECT_EQ(listed(k顧客), c.expected) << c.kind << " / " << c.order;
    }
    // The supplier side has no newest-first order: anything but 登録順 is ふりがな.
    exec(u"insert into 仕入先マスタ (名称, ふりがな, 登録日) values ('X', 'b', '2024-01-01 00:00:00'), ('Y', 'a', NULL)"_s);
    // The two rows are listed as ふりがな order gives them: Y (a) before X (b).
    ReadPartyList(k仕入先, {}, u"新規登録順"_s);
    EXPECT_EQ(listed(k仕入先), (QStringList{u"Y"_s, u"X"_s}));
}

TEST_F(PartyCore, MarksAndDeleteOfThreeWithOneRefusal) {
    // B'C carries a quote, so the delete has to handle the quote in the name.
    for (const char16_t* n : {u"A", u"B'C", u"D", u"E"}) addCustomer(QString::fromUtf16(n));
    // D has a ledger row; E is only someone's bill-to, which does not guard it.
    exec(u"insert into 顧客元帳 (顧客名, 請求先名) values ('d', 'E')"_s);
    ReadPartyList(k顧客, {}, {});
    // A fresh read leaves no row marked.
    EXPECT_FALSE(ChkMarkLine(k顧客));
    OnOffPartyList(k顧客, true);
    EXPECT_TRUE(ChkMarkLine(k顧客));
    OnOffPartyList(k顧客, false);
    work(u"update w顧客一覧 set チェック = 1 where 名称 in ('B''C', 'D', 'E')"_s);
    // Of the three marked rows, B'C and E are deleted, and D is returned in refused with its
    // original spelling.
    const PartyDeleteResult r = DeleteMarkedParties(k顧客);
    EXPECT_EQ(r.deleted, 2);
    EXPECT_EQ(r.refused, QStringList{u"D"_s});
    EXPECT_EQ(column(DataEnv.DataDB, u"select 名称 from 顧客マスタ order by rowid"_s), (QStringList{u"A"_s, u"D"_s}));

    // Suppliers are not guarded.
    exec(u"insert into 仕入先マスタ (名称) values ('S')"_s);
    ReadPartyList(k仕入先, {}, {});
    OnOffPartyList(k仕入先, true);
    EXPECT_EQ(DeleteMarkedParties(k仕入先).deleted, 1);
}

TEST_F(PartyCore, CustomerSaveKeepsBalanceAndCodeAndTheDayRules) {
    自社情報Settings.売上区分 = u"売掛"_s;
    // The existing row already has code 7, 残高 1500 and the day values. Saving a detail under the
    // same name updates this row rather than adding another.
    exec(u"insert into 顧客マスタ (code, 名称, 残高, 締日, 支払日) values (7, 'K''s', 1500, 20, 10)"_s);
    PartyDetail p;
    p.名称 = u"K's"_s;
    p.住所1 = u"東京都"_s;
    // The detail leaves 登録日 empty, so it is stored as today. 売上区分 is taken from 自社情報Settings.
    ASSERT_TRUE(EntryPartyDetail(k顧客, p));
    EXPECT_EQ(scalar(u"select count(*) from 顧客マスタ"_s).toInt(), 1);
    EXPECT_EQ(scalar(u"select 残高 from 顧客マスタ"_s).toInt(), 1500);
    EXPECT_EQ(scalar(u"select code from 顧客マスタ"_s).toInt(), 7);
    EXPECT_EQ(scalar(u"select 締日 from 顧客マスタ"_s).toInt(), 20);  // empty box keeps the day
    EXPECT_EQ(scalar(u"select 登録日 from 顧客マスタ"_s).toDate().date(), today());
    EXPECT_EQ(scalar(u"select 売上区分 from 顧客マスタ"_s).toString(), u"売掛"_s);

    p.締日 = u"25"_s;
    p.登録日 = QDate(2020, 3, 4);
    p.取引区分 = u"現金"_s;
    EntryPartyDetail(k顧客, p);
    // The lower-case name with a quote still finds K's. The stored name and the untouched 支払日 10
    // come back as text.
    const auto loaded = LoadPartyDetail(k顧客, u"k's"_s, PartyDetail{});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->名称, u"K's"_s);
    EXPECT_EQ(loaded->締日, u"25"_s);
    EXPECT_EQ(loaded->支払日, u"10"_s);
    EXPECT_EQ(loaded->登録日, QDate(2020, 3, 4));
    EXPECT_EQ(loaded->取引区分, u"現金"_s);
    // No row is named K, so nothing is loaded. A detail with no name is not saved.
    EXPECT_FALSE(LoadPartyDetail(k顧客, u"K"_s, PartyDetail{}));
    EXPECT_FALSE(EntryPartyDetail(k顧客, PartyDetail{}));
}

TEST_F(PartyCore, SupplierClosingDayDefaultsToTheMonthEnd) {
    // A Null 締日 and a 0 締日 both load as 31. T's 20 is kept.
    exec(u"insert into 仕入先マスタ (名称, 締日, 支払日) values ('N', NULL, NULL), ('Z', 0, 5), ('T', 20, NULL)"_s);
    PartyDetail blank;
    blank.税区分 = u"外税"_s;
    for (const auto& [name, day] : {std::pair{u"N", u"31"}, std::pair{u"Z", u"31"}, std::pair{u"T", u"20"}}) {
        const auto p = LoadPartyDetail(k仕入先, QString::fromUtf16(name), blank);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->締日, QString::fromUtf16(day)) << QString::fromUtf16(name);
        EXPECT_EQ(p->税区分, u"外税"_s);  // Null keeps the cleared panel's value
    }
    PartyDetail p;
    p.名称 = u"New"_s;
    p.締日 = u"31"_s;
    // A 締日 of 31 is stored as the number 31. The empty 支払日 becomes Null.
    EntryPartyDetail(k仕入先, p);
    EXPECT_EQ(scalar(u"select 締日 from 仕入先マスタ where 名称 = 'New'"_s).toInt(), 31);
    EXPECT_TRUE(scalar(u"select 支払日 from 仕入先マスタ where 名称 = 'New'"_s).isNull());
    // Only the ASCII digits are kept, so the full-width ４ and the letters are dropped.
    EXPECT_EQ(DigitsOnly(u"12a-3４"_s), u"123"_s);
}

}  // namespace

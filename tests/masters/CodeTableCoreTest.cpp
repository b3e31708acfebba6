/*
 * Checks the code-table routines for one kind, 単位, through the work table wコードマスタ: reading fills
 * it with 99 slots, saving writes the kind back as exactly 99 rows, and deleting drops the marked
 * names and closes up the rest. Each test seeds コードマスタ directly, then compares the named rows in
 * code order and the count of the kind's rows.
 */
#include "MastersFixture.h"

#include "app/masters/CodeTable.h"

using namespace Qt::StringLiterals;

namespace {

class CodeTableCore : public MastersTest {
protected:
    // Codes are written as two digits with a leading zero, so 3 becomes '03', matching the slot
    // codes.
    static void entries(const std::vector<std::pair<int, QString>>& given) {
        for (const auto& [n, name] : given)
            exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', ?, ?)"_s,
                 {QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), name});
    }
    static QStringList stored() {
        return column(DataEnv.DataDB, u"select code || '=' || ifnull(sname, '') from コードマスタ "
                                      u"where kcode = '単位' and sname is not null order by code"_s);
    }
    static int slotsOfKind() { return int(scalar(u"select count(*) from コードマスタ where kcode = '単位'"_s).toInt()); }
};

TEST_F(CodeTableCore, ReadSaveAndDeleteKeepNinetyNineSlots) {
    entries({{3, u"C"_s}, {7, u"G"_s}});
    exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', '100', 'X'), ('敬称', '01', '様')"_s);
    // The count is 3 because the kind's '100' row is read too; after the save that row is gone,
    // only the 99 slots remain, and the 敬称 row is untouched.
    EXPECT_EQ(Readコードマスタ(u"単位"_s), 3);
    EXPECT_EQ(wscalar(u"select count(*) from wコードマスタ"_s).toInt(), 99);
    EXPECT_EQ(wscalar(u"select sname from wコードマスタ where code = '07'"_s).toString(), u"G"_s);
    Entryコードマスタ(u"単位"_s);
    EXPECT_EQ(stored(), (QStringList{u"03=C"_s, u"07=G"_s}));
    EXPECT_EQ(slotsOfKind(), 99);
    Deleteコードマスタ(u"単位"_s);  // nothing marked: closes up
    EXPECT_EQ(stored(), (QStringList{u"03=C"_s, u"07=G"_s}));
    EXPECT_EQ(scalar(u"select count(*) from コードマスタ where kcode = '敬称'"_s).toInt(), 1);
}

TEST_F(CodeTableCore, DeleteClosesUpAndRenumbers) {
    entries({{1, u"A"_s}, {2, u"B"_s}, {3, u"C"_s}, {4, u"D"_s}, {5, u"E"_s}});
    Readコードマスタ(u"単位"_s);
    work(u"update wコードマスタ set チェック = 1 where code in ('02', '05')"_s);
    Deleteコードマスタ(u"単位"_s);
    // Marking 02 and 05 of A to E leaves A, C, D renumbered 01 to 03 with no gap, and clears the
    // marks.
    EXPECT_EQ(stored(), (QStringList{u"01=A"_s, u"02=C"_s, u"03=D"_s}));
    EXPECT_EQ(slotsOfKind(), 99);
    EXPECT_EQ(wscalar(u"select count(*) from wコードマスタ where チェック <> 0"_s).toInt(), 0);
    EXPECT_EQ(wscalar(u"select sname from wコードマスタ where code = '02'"_s).toString(), u"C"_s);

    // Marking every entry empties the kind of entries, never of slots.
    work(u"update wコードマスタ set チェック = 1 where sname is not null"_s);
    Deleteコードマスタ(u"単位"_s);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(slotsOfKind(), 99);
    EXPECT_EQ(scalar(u"select count(*) from コードマスタ where sname is not null"_s).toInt(), 0);
}

TEST_F(CodeTableCore, AnEmptyKindSavesNinetyNineFreeSlots) {
    EXPECT_EQ(Readコードマスタ(u"単位"_s), 0);
    work(u"update wコードマスタ set sname = 'Z' where code = '99'"_s);
    Entryコードマスタ(u"単位"_s);
    EXPECT_EQ(stored(), QStringList{u"99=Z"_s});
    EXPECT_EQ(slotsOfKind(), 99);
}

}  // namespace

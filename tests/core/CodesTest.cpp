#include "CoreFixture.h"

#include "app/core/codes.h"

using namespace Qt::StringLiterals;

namespace {

class Codes : public CoreTest {
protected:
    // Slots "01".. of a kind with the given words (Null where nullopt).
    static void addSlots(const QString& kind, const std::vector<std::optional<QString>>& words) {
        int n = 1;
        for (const auto& w : words)
            exec(u"insert into コードマスタ (kcode, code, sname) values (?, ?, ?)"_s,
                 {kind, QString::asprintf("%02d", n++), w ? Value(*w) : Value()});
    }
    static std::vector<Value> slotsOf(const QString& kind) {
        std::vector<Value> out;
        Recordset rs = DataEnv.DataDB.openRecordset(u"select sname from コードマスタ where kcode = ? order by code"_s, {kind});
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs[0]);
        return out;
    }
    static int rowCount() { return int(scalar(u"select count(*) from コードマスタ"_s).toInt()); }
};

TEST_F(Codes, KindsInTheOrderOfTheCodeTableScreen) {
    EXPECT_EQ(コードKind.front(), u"単位"_s);
    EXPECT_EQ(コードKind[7], u"商品区分"_s);
    EXPECT_EQ(コードKind[10], u"入金金種"_s);
    EXPECT_EQ(コードKind.back(), u"仕入伝票印刷タイトル"_s);
}

TEST_F(Codes, WordGoesIntoTheFirstFreeSlotInCodeOrder) {
    自社情報Settings.単位登録 = true;
    // Inserted out of order: the walk is in code order, not row order.
    exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', '04', NULL), ('単位', '01', '個'), "
         u"('単位', '03', ''), ('単位', '02', '箱'), ('単位', '05', NULL)"_s);
    EXPECT_EQ(AddCmdコード(u"単位"_s, u"本"_s), std::optional<bool>(true));
    EXPECT_EQ(AddCmdコード(u"単位"_s, u"O'Ring"_s), std::optional<bool>(true));
    auto s = slotsOf(u"単位"_s);
    EXPECT_EQ(s[2], Value(u"本"_s));
    EXPECT_EQ(s[3], Value(u"O'Ring"_s));
    EXPECT_TRUE(s[4].isNull());

    // Present: exact and case-sensitive, no trimming.
    EXPECT_EQ(AddCmdコード(u"単位"_s, u"個"_s), std::optional<bool>(false));
    EXPECT_EQ(AddCmdコード(u"単位"_s, u"o'ring"_s), std::optional<bool>(true));
    EXPECT_EQ(slotsOf(u"単位"_s)[4], Value(u"o'ring"_s));

    // Full: False, and no row is ever added.
    EXPECT_EQ(AddCmdコード(u"単位"_s, u"枚"_s), std::optional<bool>(false));
    EXPECT_EQ(rowCount(), 5);
}

TEST_F(Codes, KindWithoutRowsTakesNothing) {
    EXPECT_EQ(AddCmdコード(u"見積担当"_s, u"山田"_s), std::optional<bool>(false));
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(Codes, OnlyThreeKindsAreSwitchedHere) {
    for (const QString& kind : {u"単位"_s, u"敬称"_s, u"商品区分"_s, u"売上担当"_s, u"見積担当"_s})
        addSlots(kind, {std::nullopt});
    // Every switch off: the three switched kinds give no value and write nothing.
    for (const QString& kind : {u"単位"_s, u"敬称"_s, u"商品区分"_s}) {
        EXPECT_EQ(AddCmdコード(kind, u"語"_s), std::nullopt) << kind;
        EXPECT_TRUE(slotsOf(kind)[0].isNull());
    }
    // Staff kinds are gated by their callers only.
    EXPECT_EQ(AddCmdコード(u"売上担当"_s, u"佐藤"_s), std::optional<bool>(true));
    EXPECT_EQ(AddCmdコード(u"見積担当"_s, u"鈴木"_s), std::optional<bool>(true));

    自社情報Settings.単位登録 = true;
    自社情報Settings.敬称登録 = true;
    自社情報Settings.商品区分 = true;
    for (const QString& kind : {u"単位"_s, u"敬称"_s, u"商品区分"_s})
        EXPECT_EQ(AddCmdコード(kind, u"語"_s), std::optional<bool>(true)) << kind;
}

// The code-table screen saves empty slots as "": money kinds must still
// find them, or registration would stop for good after the first save.
TEST_F(Codes, MoneyKindsTakeEmptyAndNullSlots) {
    addSlots(u"入金金種"_s, {u"現金"_s, u""_s, std::nullopt});
    addSlots(u"出金金種"_s, {std::nullopt, u"振込"_s});
    AddCmd入金金種(u"振込"_s);
    AddCmd入金金種(u"手形"_s);
    AddCmd入金金種(u"現金"_s);
    AddCmd入金金種(u"小切手"_s);  // full: dropped
    const auto in = slotsOf(u"入金金種"_s);
    EXPECT_EQ(in[1], Value(u"振込"_s));
    EXPECT_EQ(in[2], Value(u"手形"_s));
    AddCmd出金金種(u"振込"_s);
    EXPECT_TRUE(slotsOf(u"出金金種"_s)[0].isNull());
    AddCmd出金金種(u"相殺"_s);
    EXPECT_EQ(slotsOf(u"出金金種"_s)[0], Value(u"相殺"_s));
    EXPECT_EQ(rowCount(), 5);
}

TEST_F(Codes, RegistrationBelongsToTheCallersTransaction) {
    addSlots(u"但書"_s, {std::nullopt, std::nullopt});
    {
        Transaction t(DataEnv.Ws);
        EXPECT_EQ(AddCmdコード(u"但書"_s, u"品代として"_s), std::optional<bool>(true));
    }
    EXPECT_TRUE(slotsOf(u"但書"_s)[0].isNull());
    {
        Transaction t(DataEnv.Ws);
        EXPECT_EQ(AddCmdコード(u"但書"_s, u"品代として"_s), std::optional<bool>(true));
        t.commit();
    }
    EXPECT_EQ(slotsOf(u"但書"_s)[0], Value(u"品代として"_s));
}

TEST_F(Codes, WriteFailureIsRaisedAndWritesNothing) {
    addSlots(u"但書"_s, {std::nullopt});
    exec(u"pragma query_only = 1"_s);  // stands for a read-only data file
    EXPECT_THROW(AddCmdコード(u"但書"_s, u"語"_s), DbError);
    exec(u"pragma query_only = 0"_s);
    EXPECT_TRUE(slotsOf(u"但書"_s)[0].isNull());
}

}  // namespace

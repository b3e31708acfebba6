// One field table moves a record to and from a stored row and the controls
// of a screen.
#include "platform/db/FieldTable.h"
#include "platform/ui/BoundControls.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

// Record the table maps; 画面だけ has a control but no column, so readRow leaves it as it was ("触れない"
// survives) while show and gather still carry it.
struct Rec {
    QString 名称;
    int 締日 = 0;
    bool 停止 = false;
    Money 単価;
    Date 日付;
    Value 区分 = Value::empty();
    QString 画面だけ;
};

// Each entry gives member, column and control name; 締日 adds a Short column type and Value(31) read
// when the column is Null, and the last entry has a null member with column 備考, so writeRow never
// touches 備考.
const Field<Rec> kFields[] = {
    {u"名称", &Rec::名称, u"名称", u"txt名称"},
    {u"締日", &Rec::締日, u"締日", u"num締日", ColumnType::Short, Value(31)},
    {u"停止", &Rec::停止, u"停止", u"chk停止"},
    {u"単価", &Rec::単価, u"単価", u"num単価"},
    {u"日付", &Rec::日付, u"日付", u"txt日付"},
    {u"区分", &Rec::区分, u"区分", u"cmb区分"},
    {u"画面だけ", &Rec::画面だけ, nullptr, u"txt画面だけ"},
    {u"使わない列", static_cast<QString Rec::*>(nullptr), u"備考"},
};
const FieldTable<Rec> kTable{kFields};

class FieldTableTest : public ::testing::Test {
protected:
    // The data file's table t has a column 他 that no field names; the work file is only needed
    // because ws.open takes both.
    void SetUp() override {
        const QString data = folder.file(QStringLiteral("d.mdb")), work = folder.file(QStringLiteral("w.mdb"));
        createDatabaseFile(data, QStringLiteral("create table t (名称 TEXT(50), 締日 SHORT, 停止 BIT, 単価 CURRENCY, "
                                                "日付 DATETIME, 区分 TEXT(10), 備考 TEXT(10), 他 TEXT(10));"));
        createDatabaseFile(work, QStringLiteral("create table w (x TEXT(1));"));
        ASSERT_TRUE(ws.open(data, work).ok());
    }
    // Ordered by rowid so the one inserted row comes first; each call opens a fresh recordset, so
    // reading after update sees what was stored.
    Recordset first() { return ws.data().openRecordset(QStringLiteral("select * from t order by rowid")); }
    TempProgramFolder folder;
    Workspace ws;
};

TEST_F(FieldTableTest, RowsReadWithTheNullRulesAndWriteOnlyTheirColumns) {
    // 締日, 停止, 日付 and 区分 are left Null to exercise each null rule, and 備考 and 他 get values to show
    // that writing keeps them.
    ws.data().execute(QStringLiteral("insert into t (名称, 単価, 備考, 他) values (null, 12.5, 'x', '残る')"));
    Rec r;
    r.画面だけ = QStringLiteral("触れない");
    Recordset rs = first();
    kTable.readRow(rs, r);
    EXPECT_EQ(r.名称, QString());  // Null text reads as ""
    EXPECT_EQ(r.締日, 31);         // nullReadsAs
    EXPECT_EQ(r.単価, Value(12.5).toMoney());
    EXPECT_FALSE(r.日付.isValid());
    EXPECT_TRUE(r.区分.isNull());
    EXPECT_EQ(r.画面だけ, QStringLiteral("触れない"));

    // The apostrophe checks that text holding a quote is stored and read back unchanged.
    r.名称 = QStringLiteral("O'Brien");
    r.日付 = Value(QStringLiteral("2024/05/02")).toDate();
    r.停止 = true;
    // edit must come before writeRow and update after it for the values to reach the row.
    rs.edit();
    kTable.writeRow(rs, r);
    rs.update();
    Recordset back = first();
    EXPECT_EQ(back.value(QStringLiteral("名称")), Value(QStringLiteral("O'Brien")));
    EXPECT_EQ(back.value(QStringLiteral("締日")), Value(31));
    EXPECT_EQ(back.value(QStringLiteral("停止")).toBool(), true);
    EXPECT_EQ(back.value(QStringLiteral("日付")).toDate(), r.日付);
    EXPECT_EQ(back.value(QStringLiteral("備考")), Value(QStringLiteral("x")));  // described, not held
    EXPECT_EQ(back.value(QStringLiteral("他")), Value(QStringLiteral("残る")));

    // By name, converted to the member's type; unknown names do nothing.
    EXPECT_TRUE(kTable.Set(r, QStringLiteral("締日"), Value(QStringLiteral("20"))));
    // Set converted the text "20" to the int member, so Get gives Value(20), not the string.
    EXPECT_EQ(kTable.Get(r, QStringLiteral("締日")), Value(20));
    EXPECT_FALSE(kTable.Set(r, QStringLiteral("ない"), Value(1)));
    EXPECT_TRUE(kTable.Get(r, QStringLiteral("ない")).isNull());
}

TEST(BoundControls, ShowAndGatherEveryKindOfControl) {
    QWidget screen;
    new TextBox(&screen, QStringLiteral("txt名称"));
    new NumberBox(&screen, QStringLiteral("num締日"));
    (new QCheckBox(&screen))->setObjectName(QStringLiteral("chk停止"));
    new NumberBox(&screen, QStringLiteral("num単価"));
    new DateBox(&screen, QStringLiteral("txt日付"));
    auto* kind = new ComboBox(&screen, QStringLiteral("cmb区分"));
    // The combo must hold 現金 among its words for show to select it and gather to return it.
    kind->SetWords({QStringLiteral("売掛"), QStringLiteral("現金")});
    new TextBox(&screen, QStringLiteral("txt画面だけ"));
    // Controls are matched to fields by the object names in the fourth entry of kFields.
    const BoundControls<Rec> bound = bindControls(&screen, kTable);

    Rec in;
    in.名称 = QStringLiteral("山田商店");
    in.締日 = 20;
    in.停止 = true;
    in.単価 = Value(1500).toMoney();
    in.日付 = Value(QStringLiteral("2024/05/02")).toDate();
    in.区分 = Value(QStringLiteral("現金"));
    in.画面だけ = QStringLiteral("メモ");
    bound.show(in);
    Rec out;
    bound.gather(out);
    EXPECT_EQ(out.名称, in.名称);
    EXPECT_EQ(out.締日, 20);
    EXPECT_TRUE(out.停止);
    EXPECT_EQ(out.単価, in.単価);
    EXPECT_EQ(out.日付, in.日付);
    EXPECT_EQ(out.区分, Value(QStringLiteral("現金")));
    EXPECT_EQ(out.画面だけ, QStringLiteral("メモ"));

    // After clear, gather yields empty text, false and an invalid date.
    bound.clear();
    bound.gather(out);
    EXPECT_EQ(out.名称, QString());
    EXPECT_FALSE(out.停止);
    EXPECT_FALSE(out.日付.isValid());
}

}  // namespace

// The supplier screen: list, delete, the detail panel, keys and the printout;
// and the product list printout.
#include "MasterScreenFixture.h"
#include "StandInLayout.h"

#include "app/masters/Siire.h"
#include "app/masters/syohin.h"
#include "app/printing/PrintHandOver.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace {

// TearDown closes every preview window before the base teardown, so a preview opened by a print
// test does not reach the next test.
class SupplierScreen : public MasterScreenTest {
protected:
    void TearDown() override {
        report::PreviewWindow::closeAll();
        MasterScreenTest::TearDown();
    }
    Siire* openScreen() { return open<Siire>(); }
};

// B has a 登録日 and A's has none, and A's is listed first. Its stored closing day 0 shows as 31, and
// its NULL 仕入区分 takes 現金 from 自社情報Settings.
TEST_F(SupplierScreen, PanelDefaultsClosingDayAndRegisterClosesThePanel) {
    自社情報Settings.仕入区分 = u"現金"_s;
    exec(u"insert into 仕入先マスタ (名称, ふりがな, 締日, 支払日, 仕入区分, 登録日) values "
         u"('A''s', 'a', 0, 5, NULL, NULL), ('B', 'b', 20, NULL, '買掛', '2024-01-01 00:00:00')"_s);
    Siire* s = openScreen();
    EXPECT_EQ(s->windowTitle(), u"仕入先情報"_s);
    EXPECT_EQ(gridColumn(s->Grid仕入先一覧, 1), (QStringList{u"A's"_s, u"B"_s}));  // Null 登録日 first
    key(Qt::Key_F5);  // nothing while the panel is hidden
    EXPECT_TRUE(boxes.Shown().isEmpty());

    s->Grid仕入先一覧->SetCurrentCell(1, 1);
    key(Qt::Key_F8);
    ASSERT_TRUE(s->Con仕入先詳細->isVisible());
    EXPECT_EQ(s->txt締日->text(), u"20"_s);
    // The panel is already open on B; choosing row 0 and cmd詳細_Click reloads it with A's.
    s->Grid仕入先一覧->SetCurrentCell(0, 1);
    s->cmd詳細_Click();
    EXPECT_EQ(s->txt仕入先名->text(), u"A's"_s);
    EXPECT_EQ(s->txt締日->text(), u"31"_s);  // 0 is the month end
    EXPECT_EQ(s->txt支払日->text(), u"5"_s);
    EXPECT_EQ(s->cmb仕入区分->Text(), u"現金"_s);
    EXPECT_TRUE(s->Dt登録日->GetValue().isNull());
    key(Qt::Key_F6);  // the delete is off while the panel is shown
    EXPECT_TRUE(boxes.Shown().isEmpty());

    s->txt住所1->setText(u"横浜"_s);
    boxes.Answer(R::Yes);
    // The confirmation names the supplier; after Yes the panel hides, cmd削除 is enabled again, the
    // row is updated in place (still 2 rows) with 締日 stored as 31, and the cursor stays on row 0.
    key(Qt::Key_F5);
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, u"A's を登録します。よろしいですか"_s);
    EXPECT_FALSE(s->Con仕入先詳細->isVisible());
    EXPECT_TRUE(s->Button(u"cmd削除"_s)->isEnabled());
    EXPECT_EQ(scalar(u"select 締日 from 仕入先マスタ where 名称 = 'A''s'"_s).toInt(), 31);
    EXPECT_EQ(scalar(u"select 住所1 from 仕入先マスタ where 名称 = 'A''s'"_s).toString(), u"横浜"_s);
    EXPECT_EQ(scalar(u"select count(*) from 仕入先マスタ"_s).toInt(), 2);
    EXPECT_EQ(s->Grid仕入先一覧->CurrentRow(), 0);

    // New supplier: the cleared panel's defaults are saved.
    s->cmd新規_Click();
    EXPECT_EQ(s->cmb税区分->Text(), u"外税"_s);
    EXPECT_EQ(s->Dt登録日->GetValue().toDate().date(), today());
    s->txt仕入先名->setText(u"C"_s);
    boxes.Answer(R::Yes);
    key(Qt::Key_F5);
    // The three fields concatenated read "31買掛切り捨て": closing day 31, kind 買掛 and rounding 切り捨て, as
    // saved from the cleared panel.
    EXPECT_EQ(scalar(u"select 締日 || 仕入区分 || 税端数 from 仕入先マスタ where 名称 = 'C'"_s).toString(),
              u"31買掛切り捨て"_s);
}

TEST_F(SupplierScreen, DeleteAndPrintOfMarkedSuppliers) {
    exec(u"insert into 仕入先マスタ (名称, ふりがな, 敬称) values ('X', 'x', '御中'), ('Y', 'y', NULL), ('Z', 'z', NULL)"_s);
    const bool standIn = StandInLayoutFor(u"rpt仕入先一覧"_s, u"select * from w仕入先マスタ order by ふりがな;"_s);
    Siire* s = openScreen();
    // No mark: even ｷｬﾝｾﾙ warns.
    key(Qt::Key_F7);
    s->cmd印刷サブ_Click(2);
    EXPECT_EQ(boxes.Last().text, u"行が指定されていません。行指定してください。"_s);
    EXPECT_EQ(boxes.Last().title, u"入力注意"_s);
    // Rows 2 and 0 (Z and X) are marked; choice 1 opens one preview and copies just those rows
    // into w仕入先マスタ, X with its honorific 御中.
    s->Grid仕入先一覧->SetCell(2, 0, true);
    s->Grid仕入先一覧->SetCell(0, 0, true);
    key(Qt::Key_F7);
    s->cmd印刷サブ_Click(1);
    EXPECT_EQ(report::PreviewWindow::openWindows().size(), 1);
    EXPECT_EQ(wscalar(u"select group_concat(名称 || ifnull(敬称, '')) from w仕入先マスタ"_s).toString(), u"X御中,Z"_s);
    EXPECT_EQ(PrintedNames(u"rpt仕入先一覧"_s), (QStringList{u"X"_s, u"Z"_s}));

    // The cursor sits on the unmarked Y, yet F6 deletes the marked X and Z.
    s->Grid仕入先一覧->SetCurrentCell(1, 1);
    boxes.Answer(R::Yes);
    key(Qt::Key_F6);
    EXPECT_EQ(boxes.Last().text, u"指定された仕入先 を削除します。よろしいですか"_s);
    EXPECT_EQ(gridColumn(s->Grid仕入先一覧, 1), QStringList{u"Y"_s});
    EXPECT_EQ(s->txt仕入先数->text(), u"1"_s);
}

// Two of the three products are 部品; the list is read with 部品 and the combo is emptied afterwards,
// so the printout must use the kind held from the read.
TEST_F(SupplierScreen, TheProductListPrintsTheListAsHeldWithItsKind) {
    exec(u"insert into 商品マスタ (名称, 商品区分) values ('P1', '部品'), ('P2', '部品'), ('Q', '工具')"_s);
    exec(u"insert into コードマスタ (kcode, code, sname) values ('商品区分', '01', '部品')"_s);
    const bool standIn = StandInLayoutFor(u"rpt商品リスト"_s, u"select * from w商品マスタ"_s);
    syohin* s = open<syohin>();
    s->cmb商品区分選択->SetText(u"部品"_s);
    s->Read商品マスタ();
    s->cmb商品区分選択->SetText({});  // the header shows the kind the list was read with
    key(Qt::Key_F7);
    EXPECT_TRUE(s->SelEnt->isVisible());
    s->cmd印刷サブ_Click(1);
    EXPECT_FALSE(s->SelEnt->isVisible());
    // The product kind reaches the printout through 顧客区分選択.
    EXPECT_EQ(一覧印刷データ.顧客区分選択, u"部品"_s);
    EXPECT_EQ(report::PreviewWindow::openWindows().size(), 1);
    EXPECT_EQ(PrintedNames(u"rpt商品リスト"_s), (QStringList{u"P1"_s, u"P2"_s}));
    if (!standIn) EXPECT_EQ(PrintedNames(u"rpt商品リスト"_s, u"txt区分"_s), QStringList{u"部品"_s});
}

}  // namespace

namespace {

// With 仕入先区分 on and code 02 still unnamed, a 25-character class is cut to 20 and holds the focus
// without being stored; メーカー then fills code 02 and the combo holds 2 entries.
TEST_F(SupplierScreen, ANewSupplierClassIsRegisteredWhenItsBoxIsLeft) {
    自社情報Settings.仕入先区分 = true;
    exec(u"insert into コードマスタ (kcode, code, sname) values ('仕入先区分', '01', '卸'), ('仕入先区分', '02', NULL)"_s);
    Siire* s = openScreen();
    s->cmd新規_Click();
    s->cmb仕入先区分->setFocus();
    s->cmb仕入先区分->setEditText(QString(25, u'長'));
    s->txtふりがな->setFocus();
    EXPECT_EQ(s->cmb仕入先区分->Text(), QString(20, u'長'));  // cut, and the focus kept
    EXPECT_EQ(focus(), s->cmb仕入先区分);
    EXPECT_TRUE(scalar(u"select sname from コードマスタ where code = '02'"_s).isNull());
    s->cmb仕入先区分->setEditText(u"メーカー"_s);
    s->txtふりがな->setFocus();
    EXPECT_EQ(scalar(u"select sname from コードマスタ where code = '02'"_s).toString(), u"メーカー"_s);
    EXPECT_EQ(s->cmb仕入先区分->Text(), u"メーカー"_s);
    EXPECT_EQ(s->cmb仕入先区分->count(), 2);
}

}  // namespace

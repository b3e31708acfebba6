// The product screen: the grid, register, delete, the detail panel, keys.
#include "MasterScreenFixture.h"

#include "app/masters/syohin.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;

namespace {

// Fixture: openScreen opens a syohin form through the base fixture, and addProduct writes rows
// into 商品マスタ before the screen is opened.
class ProductScreen : public MasterScreenTest {
protected:
    syohin* openScreen() { return open<syohin>(); }
    // A null name or an empty kind is bound as an empty Value instead of the string, so a nameless
    // row can be made; every row gets unit price 1500 and, unless given, stock 0.
    static void addProduct(const QString& name, double stock = 0, const QString& kind = {}) {
        exec(u"insert into 商品マスタ (名称, 在庫数, 商品区分, 単価) values (?, ?, ?, 1500)"_s,
             {name.isNull() ? Value() : Value(name), stock, kind.isEmpty() ? Value() : Value(kind)});
    }
};

// One of the three rows has no name; the screen is expected to list only the two named ones and to
// have deleted the nameless row from the table itself by the time it opens.
TEST_F(ProductScreen, OpensOnEveryProductAndRegistersWithF5EvenWhileThePanelIsOpen) {
    addProduct(u"ボルト"_s, 10);
    addProduct(u"O'Ring"_s, 5);
    addProduct(QString());
    syohin* s = openScreen();
    DataGrid* g = s->Grid商品マスタ;
    EXPECT_EQ(s->windowTitle(), u"商品一覧"_s);
    EXPECT_EQ(g->Column(1).caption, u"品　　　　名"_s);
    EXPECT_EQ(g->Column(4).caption, u"売単価"_s);
    EXPECT_EQ(gridColumn(g, 1), (QStringList{u"O'Ring"_s, u"ボルト"_s}));
    EXPECT_EQ(g->CellText(0, 4), u"1,500"_s);
    EXPECT_EQ(s->txt商品数->text(), u"2"_s);
    EXPECT_EQ(scalar(u"select count(*) from 商品マスタ"_s).toInt(), 2);  // the nameless one is gone
    EXPECT_EQ(g->CurrentColumn(), 1);

    // A slip moves the stock meanwhile; the user changes the unit of O'Ring.
    exec(u"update 商品マスタ set 在庫数 = 4 where 名称 = 'O''Ring'"_s);
    // Only the unit is edited in the grid; the save must keep the stock of 4 written behind the
    // screen's back, not the 5 the grid read, as the 在庫数 check below shows.
    g->SetCell(0, 3, u"個"_s);
    // Opening the panel disables cmd登録, yet F5 pressed in the panel's name box still registers the
    // grid, with a confirmation box and then a completion box.
    s->cmd新規_Click();
    EXPECT_FALSE(s->Button(u"cmd登録"_s)->isEnabled());
    boxes.Answer(R::Yes);
    QTest::keyClick(s->txt品名, Qt::Key_F5);
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[0].text, u"商品マスタ を登録します。よろしいですか"_s);
    EXPECT_EQ(boxes.Shown()[0].title, u"登録の確認"_s);
    EXPECT_EQ(boxes.Shown()[1].text, u"商品マスタ を登録しました。"_s);
    EXPECT_EQ(scalar(u"select 単位 from 商品マスタ where 名称 = 'O''Ring'"_s).toString(), u"個"_s);
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'O''Ring'"_s).toDouble(), 4);
}

// An untouched new top row counts as nothing to save: F5 shows no box and the focus goes to cmd読込.
// The hint button then records the form name, its own name and the form title in HintContext.
TEST_F(ProductScreen, RegisterOnAnEmptyTopRowSavesNothing) {
    syohin* s = openScreen();
    s->AddNewRec商品情報();
    s->Grid商品マスタ->SetCurrentCell(0, 1);
    s->Grid商品マスタ->setFocus();
    key(Qt::Key_F5);
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(focus(), s->Button(u"cmd読込"_s));
    s->findChild<QPushButton*>(u"cmdHint"_s)->click();
    EXPECT_EQ(HintContext.HintFormName, u"syohin"_s);
    EXPECT_EQ(HintContext.HintCtlName, u"cmdHint"_s);
    EXPECT_EQ(HintContext.HintFormTitle, u"商品一覧"_s);
}

TEST_F(ProductScreen, EnterInThePurchasePriceOfTheLastRowAppendsARowAndNamesAreCut) {
    addProduct(u"A"_s);
    syohin* s = openScreen();
    DataGrid* g = s->Grid商品マスタ;
    g->SetCurrentCell(0, 5);
    g->setFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->CurrentRow(), 1);
    EXPECT_EQ(g->CurrentColumn(), 1);
    type(QString(41, u'x'));
    key(Qt::Key_Tab);
    EXPECT_EQ(g->Cell(1, 1).toString(), QString(40, u'x'));
    // A selling price beyond the limit becomes 0.
    g->SetCurrentCell(1, 4);
    g->setFocus();
    type(u"1000000000"_s);
    key(Qt::Key_Tab);
    EXPECT_EQ(g->Cell(1, 4).toDouble(), 0);
}

// Three 部品 products and one 工具 product; the kind filter narrows the grid to the three 部品 rows
// before any delete.
TEST_F(ProductScreen, DeleteAsksOnlyWithMarksAndShowsTheCountUnderAKindFilter) {
    for (const char16_t* n : {u"A", u"B", u"C"}) addProduct(QString::fromUtf16(n), 0, u"部品"_s);
    addProduct(u"X"_s, 0, u"工具"_s);
    exec(u"insert into コードマスタ (kcode, code, sname) values ('商品区分', '01', '部品'), ('商品区分', '02', '工具')"_s);
    syohin* s = openScreen();
    s->cmb商品区分選択->SetText(u"部品"_s);
    s->Button(u"cmd読込"_s)->click();
    DataGrid* g = s->Grid商品マスタ;
    ASSERT_EQ(g->RowCount(), 3);
    key(Qt::Key_F6);
    EXPECT_TRUE(boxes.Shown().isEmpty());
    g->SetCell(0, 0, true);
    g->SetCell(2, 0, true);
    boxes.Answer(R::No);
    key(Qt::Key_F6);
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, u"指定されたデータ を削除します。よろしいですか"_s);
    EXPECT_EQ(boxes.Last().title, u"削除の確認"_s);
    EXPECT_EQ(scalar(u"select count(*) from 商品マスタ"_s).toInt(), 4);
    boxes.Answer(R::Yes);
    key(Qt::Key_F6);
    EXPECT_EQ(gridColumn(g, 1), QStringList{u"B"_s});
    // After A and C go, the grid lists 1 row while the table still holds 2 (B and X), shown as "1
    // / 2" under the filter; unfiltered, the box showed a single count.
    EXPECT_EQ(s->txt商品数->text(), u"1 / 2"_s);
}

TEST_F(ProductScreen, PanelOpensOnTheRowComputesStockValueAndSaves) {
    // 在庫金額 is stored as 999 although 3 × 2 gives 6, so the panel is seen to show the stored value
    // rather than recompute it on opening.
    exec(u"insert into 商品マスタ (名称, 単位, 売上非課税, 在庫数, 在庫単価, 在庫金額) values ('A', '箱', 1, 3, 2, 999)"_s);
    syohin* s = openScreen();
    s->Grid商品マスタ->SetCurrentCell(0, 1);
    key(Qt::Key_F8);
    ASSERT_TRUE(s->Cn商品詳細->isVisible());
    EXPECT_EQ(s->txt品名->text(), u"A"_s);
    EXPECT_EQ(s->cmb単位->Text(), u"箱"_s);
    EXPECT_TRUE(s->chk売上非課税->isChecked());
    EXPECT_EQ(s->num在庫金額->GetValue().toDouble(), 999);  // the stored value shows
    // Each case sets quantity, then price: 3 × 2.5 = 7.5 shows 8, −3 × 2.5 = −7.5 shows −8, and
    // 1.15 × 100 must give 115 though the double product lies just below it.
    for (const auto& [qty, price, value] : {std::tuple{u"3", u"2.5", 8.0}, std::tuple{u"-3", u"2.5", -8.0},
                                            std::tuple{u"1.15", u"100", 115.0}}) {
        s->num在庫単価->SetPattern(u"##,###,###.##"_s);
        s->num在庫数->SetPattern(u"##,###,###.##"_s);
        s->num在庫数->setText(QString::fromUtf16(qty));
        s->num在庫単価->setText(QString::fromUtf16(price));
        EXPECT_EQ(s->num在庫金額->GetValue().toDouble(), value) << QString::fromUtf16(qty).toStdString();
    }
    s->num在庫単価->clear();
    s->num在庫数->setText(u"7"_s);
    EXPECT_EQ(s->num在庫金額->GetValue().toDouble(), 115);  // an empty price keeps the value

    // Renamed and saved: a new row, the old one unchanged; no completion notice.
    自社情報Settings.完了メッセージ表示 = false;
    s->txt品名->setText(u"B'B"_s);
    boxes.Answer(R::Yes);
    s->findChild<CommandButton*>(u"cmd詳細登録"_s)->click();
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, u"商品情報 を登録します。よろしいですか"_s);
    EXPECT_FALSE(s->Cn商品詳細->isVisible());
    EXPECT_TRUE(s->Button(u"cmd登録"_s)->isEnabled());
    // Saving under a new name inserts a row: A keeps 999 and B'B carries the 115 computed in the
    // panel.
    EXPECT_EQ(scalar(u"select 在庫金額 from 商品マスタ where 名称 = 'A'"_s).toDouble(), 999);
    EXPECT_EQ(scalar(u"select 在庫金額 from 商品マスタ where 名称 = 'B''B'"_s).toDouble(), 115);
    EXPECT_EQ(gridColumn(s->Grid商品マスタ, 1), (QStringList{u"A"_s, u"B'B"_s}));
}

// After the failed save the panel stays open with the name and price as typed.
TEST_F(ProductScreen, APanelSaveOnAReadOnlyFileKeepsThePanelFilled) {
    syohin* s = openScreen();
    key(Qt::Key_F10);
    s->txt品名->setText(u"新商品"_s);
    s->num単価->SetValue(120);
    expectFailedSaveChangesNothing([&] { s->findChild<CommandButton*>(u"cmd詳細登録"_s)->click(); });
    EXPECT_TRUE(s->Cn商品詳細->isVisible());
    EXPECT_EQ(s->txt品名->text(), u"新商品"_s);
    EXPECT_EQ(s->num単価->GetValue().toInt(), 120);
}

// Esc with the panel open unloads the screen without bringing up MainMenu, whereas cmd閉じる unloads
// it and leaves MainMenu loaded.
TEST_F(ProductScreen, EscClosesAtOnceAndCloseShowsTheMenuFirst) {
    syohin* s = openScreen();
    key(Qt::Key_F10);
    key(Qt::Key_Escape);
    flush();
    EXPECT_FALSE(loaded(u"syohin"_s));
    EXPECT_FALSE(loaded(u"MainMenu"_s));
    s = openScreen();
    s->Button(u"cmd閉じる"_s)->click();
    flush();
    EXPECT_FALSE(loaded(u"syohin"_s));
    EXPECT_TRUE(loaded(u"MainMenu"_s));
}

}  // namespace

namespace {

TEST_F(ProductScreen, GridCodesDecimalsAndDoubleClicks) {
    // 売上小数 "数量＋単価" gives decimals to the selling price (column 4) and stock (column 11) but leaves
    // the purchase price in column 5 on whole numbers.
    自社情報Settings.売上小数 = u"数量＋単価"_s;
    自社情報Settings.単位登録 = true;
    // Code 02 has a NULL name; the unit drop-down on column 3 still lists it, as the empty entry.
    exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', '01', '個'), ('単位', '02', NULL)"_s);
    exec(u"insert into 商品マスタ (名称, 単価, 在庫数) values ('A', 1234.5, 2.25)"_s);
    syohin* s = openScreen();
    DataGrid* g = s->Grid商品マスタ;
    EXPECT_EQ(g->CellText(0, 4), u"1,234.50"_s);   // selling price in "standard"
    EXPECT_EQ(g->CellText(0, 11), u"2.25"_s);      // stock quantity too
    EXPECT_EQ(g->Column(5).format, u"##,###,###"_s);  // the purchase price keeps whole numbers
    ASSERT_NE(g->DropDown(3), nullptr);
    EXPECT_EQ(g->DropDown(3)->rows.size(), 2u);    // "個" and the empty entry

    // A unit typed into the grid that is not a code yet is registered and offered at once.
    g->SetCurrentCell(0, 3);
    g->setFocus();
    // "kg" is not a unit yet, so leaving the cell writes it into the unnamed code 02; the grid
    // drop-down grows from 2 to 3 while cmb単位 holds 2.
    type(u"kg"_s);
    key(Qt::Key_Tab);
    EXPECT_EQ(scalar(u"select sname from コードマスタ where code = '02'"_s).toString(), u"kg"_s);
    EXPECT_EQ(g->DropDown(3)->rows.size(), 3u);
    EXPECT_EQ(s->cmb単位->count(), 2);

    // Typing into the mark column changes nothing; a double-click on the name opens the panel.
    g->SetCurrentCell(0, 0);
    g->setFocus();
    type(u"x"_s);
    EXPECT_FALSE(g->Cell(0, 0).toBool());
    emit g->DoubleClick(0, 1);
    EXPECT_TRUE(s->Cn商品詳細->isVisible());
    EXPECT_EQ(s->txt品名->text(), u"A"_s);
}

}  // namespace

// The purchase slip's lines on the screen: the grid, typing, Enter, the
// cell rules, line operations, the product lookup and the product panel.
#include "PurchaseFixture.h"

#include "../finders/Drive.h"
#include "app/core/lines.h"
#include "app/purchase/PurchaseLines.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace 仕伝;

namespace {

// Fixture for the lines grid. Every test calls openLines first, because s and g stay null until
// then and the helpers below all read through g.
class SiireDenLines : public SiireDenTest {
protected:
    // The open slip screen. openLines sets it again on each call, so after Unload and a reopen the
    // tests work on the new screen.
    SiireDen* s = nullptr;
    // The lines grid of s. Its row index starts at 0, while the work table's 行番号 starts at 1.
    DataGrid* g = nullptr;

    void openLines() {
        s = openSlip();
        ASSERT_TRUE(s);
        g = s->Grid明細;
    }
    // Registers a product in the master with the name also as its ふりがな, which is why a typed PEN
    // later shows PEN as its reading. The sale price stays empty unless one is given.
    void goods(const QString& name, Value unit, Value cost, Value sell = Value(), bool exempt = false) {
        product(name, {{u"単位"_s, unit}, {u"仕入単価"_s, cost}, {u"単価"_s, sell}, {u"商品区分"_s, u"文具"_s},
                       {u"仕入非課税"_s, exempt}, {u"ふりがな"_s, name}});
    }
    // Writes a name and an amount straight into the work table, without any typing. row is the
    // grid's index, so row 1 is 行番号 2. The grid shows the change only after reread.
    static void line(int row, const QString& name, Value amount = Value()) {
        DataEnv.WorkDB.execute(u"update w仕伝明細 set 商品名 = ?, 金額 = ? where 行番号 = ?"_s,
                               {Value(name), amount, Value(row + 1)});
    }
    // Rebinds the grid to the work table, so rows written by SQL appear on the screen.
    void reread() { g->Rebind(); }
    // Puts keyboard focus on one cell. The typing and key presses that follow go to the focused
    // widget, so each typed step in the tests starts here.
    void into(int row, int col) {
        // The screen again the active window after a lookup window closed.
        QApplication::setActiveWindow(s);
        g->setFocus();
        g->SetCurrentCell(row, col);
    }
    // The current cell as (row, column), which the tests compare with std::pair(row, int(column)).
    std::pair<int, int> at() const { return {g->CurrentRow(), g->CurrentColumn()}; }
    // The first n names joined by spaces, with "-" for an empty name. Leading blanks are kept, so
    // an indented "  傘" shows as three spaces before 傘 once the separator is added.
    QString names(int n = 6) const {
        QStringList out;
        for (int r = 0; r < n && r < g->RowCount(); ++r)
            out << (g->Cell(r, 商品名).isNull() ? u"-"_s : g->Cell(r, 商品名).toString());
        return out.join(u' ');
    }
    Money money(int row, int col) const { return g->Cell(row, col).toMoney(); }
    // The total box as text: "-" when empty, otherwise the plain number without grouping, e.g.
    // 110.
    static QString total(NumberBox* n) { return n->GetValue().isNull() ? u"-"_s : QString::number(n->GetValue().toDouble()); }
};

// With 仕入小数 on the price and 売上小数 on the quantity, the test expects the purchase price and the
// panel's stock quantity, cost and stock cost to show decimals, while the grid's quantity and both
// sale prices do not.
TEST_F(SiireDenLines, TheGridItsColumnsAndTheDecimalFormats) {
    settings(u"仕入小数 = '単価', 売上小数 = '数量'"_s);
    openLines();
    // The grid holds 100 lines numbered 1 to 100, so the last row index is 99.
    EXPECT_EQ(g->RowCount(), 100);
    EXPECT_EQ(g->Cell(99, 行番号).toInt(), 100);
    EXPECT_EQ(g->Column(商品名).caption, u"品　　　名"_s);
    EXPECT_TRUE(g->Column(商品名).desc.frozen) << "the name in the left pane";
    EXPECT_EQ(g->Column(売単価).caption, u"売単価"_s);
    for (int c : {行番号, メモ, Bold, 実績取得}) EXPECT_TRUE(g->Column(c).desc.hidden) << c;
    EXPECT_EQ(g->Column(数量).format, u"#,###"_s);
    EXPECT_EQ(g->Column(単価).format, u"standard"_s);
    EXPECT_EQ(g->Column(売単価).format, u"#,###"_s);
    EXPECT_EQ(g->DropDown(商品名)->captions, QStringList({u"品　　　　名"_s, u"単位"_s, u"仕入単価"_s}));
    EXPECT_EQ(g->DropDown(商品名)->formats.value(2), u"standard"_s);
    const ProductPanelFields& p = s->商品Panel;
    EXPECT_EQ(p.num在庫数->Pattern(), u"##,###,##0.00"_s);
    EXPECT_EQ(p.num適正在庫数->Pattern(), u"##,###,##0.00"_s);
    EXPECT_EQ(p.num仕入単価->Pattern(), u"##,###,##0.00"_s);
    EXPECT_EQ(p.num在庫単価->Pattern(), u"##,###,##0.00"_s);
    EXPECT_EQ(p.num単価->Pattern(), u"##,###,##0"_s);
    // A zero quantity is written, then the screen is reopened under the new settings. The test
    // expects that zero to show as an empty cell.
    DataEnv.WorkDB.execute(u"update w仕伝明細 set 数量 = 0 where 行番号 = 1"_s);
    reread();
    settings(u"仕入小数 = '使用しない', 売上小数 = '使用しない'"_s);
    s->Unload();
    flush();
    openLines();
    EXPECT_EQ(g->CellText(0, 数量), u""_s) << "a zero quantity shows empty";
}

// Worked example: 3 × 33.3 = 99.9, rounded half up under 四捨五入 to 100. The tax at 10 % is 10 and
// the total 110.
TEST_F(SiireDenLines, ATypedProductFillsItsLineAndTheTotalsFollow) {
    settings(u"仕入単価入力スキップ = 0, 仕伝行金額端数 = '四捨五入', 仕入小数 = '数量'"_s);
    goods(u"PEN"_s, Value(u"本"_s), Value(Money::fromDouble(33.3)), Value(Money::fromInt(50)));
    openLines();
    into(0, 商品名);
    // The blanks around the name show that PEN is still found while the cell keeps " PEN " as
    // typed.
    typeText(u" PEN "_s);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(0, int(数量)));
    EXPECT_EQ(g->Cell(0, 商品名).toString(), u" PEN "_s) << "the cell keeps the blanks";
    EXPECT_EQ(g->Cell(0, 単位).toString(), u"本"_s);
    EXPECT_EQ(money(0, 単価), Money::fromDouble(33.3));
    EXPECT_EQ(money(0, 売単価), Money::fromInt(50));
    EXPECT_EQ(g->Cell(0, ふりがな).toString(), u"PEN"_s);
    typeText(u"3"_s);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(0, int(単位))) << "without the skip Enter goes to the unit";
    EXPECT_EQ(money(0, 金額), Money::fromInt(100));
    EXPECT_EQ(total(s->txt税抜計), u"100"_s);
    EXPECT_EQ(total(s->txt税計), u"10"_s) << "at the 10 % a new data file starts with";
    EXPECT_EQ(total(s->txt合計), u"110"_s);

    // Beyond its limit: emptied, the cursor back on it, the amount emptied.
    into(0, 数量);
    // 1000000 is refused and empties the amount, while 999999.99 below is taken as typed.
    typeText(u"1000000"_s);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_TRUE(g->Cell(0, 数量).isNull());
    EXPECT_EQ(at(), std::pair(0, int(数量)));
    EXPECT_TRUE(g->Cell(0, 金額).isNull());
    EXPECT_EQ(total(s->txt合計), u"-"_s);
    into(0, 数量);
    typeText(u"999999.99"_s);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(g->Cell(0, 数量).toDouble(), 999999.99);
    // Not a number: refused, the line keeps its value.
    into(0, 単価);
    typeText(u"abc"_s);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(money(0, 単価), Money::fromDouble(33.3));
    // A grouped number reads as itself; an amount typed stands.
    into(1, 金額);
    typeText(u"1,000"_s);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(money(1, 金額), Money::fromInt(1000));
    EXPECT_EQ(at(), std::pair(2, int(商品名)));
    // Left in the quantity goes to the name; Right in the name to the quantity.
    into(0, 数量);
    QTest::keyClick(focus(), Qt::Key_Left);
    EXPECT_EQ(at(), std::pair(0, int(商品名)));
    QTest::keyClick(focus(), Qt::Key_Right);
    EXPECT_EQ(at(), std::pair(0, int(数量)));
    // Enter in the amount of line 100 stays on it, in the name.
    into(99, 金額);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(99, int(商品名)));
}

// Quantity × price beyond what the amount's rounding takes is refused where
// it is typed and at the save, naming the line and the limit.
TEST_F(SiireDenLines, AnAmountBeyondTheRoundingLimitIsRefused) {
    openLines();
    line(1, u"PEN"_s);
    reread();
    into(1, 数量);
    // 999999 × 99999999 ≈ 9.99998 × 10^13, far past 9,999,999,999.99, so the typed price is
    // refused and emptied. Row 1 is reported as 2行目 because lines count from 1.
    typeText(u"999999"_s);
    QTest::keyClick(focus(), Qt::Key_Return);
    into(1, 単価);
    typeText(u"99999999"_s);
    QTest::keyClick(focus(), Qt::Key_Return);
    const QString beyond = u"2行目の金額（数量×単価）が上限 ±9,999,999,999.99 を超えています。"_s;
    EXPECT_EQ(messages(), QStringList{beyond});
    EXPECT_TRUE(g->Cell(1, 単価).isNull());
    // The price is written straight into the work table, past the typed check, to show that the
    // save checks the limit again on its own.
    DataEnv.WorkDB.execute(u"update w仕伝明細 set 単価 = 99999999 where 行番号 = 2"_s);
    reread();
    s->cmb仕入先名->SetText(u"甲"_s);
    boxes.Clear();
    // The call returns false and the limit is the only message, so no confirmation was asked and
    // nothing reached the ledger.
    EXPECT_FALSE(s->Entry仕入伝票(true));
    EXPECT_EQ(messages(), QStringList{beyond}) << "refused before the question";
    EXPECT_EQ(scalar(u"select count(*) from 仕入元帳"_s).toInt(), 0);
}

// The expectations count each あ as two bytes and each a as one. Thirty あ are 60 bytes and 25 are
// kept. a plus thirty あ keeps a and 24 あ, 49 bytes, because a 25th あ would make 51.
TEST_F(SiireDenLines, NamesAreCutAt50Bytes) {
    openLines();
    const std::pair<QString, QString> cases[] = {
        {QString(30, QChar(u'あ')), QString(25, QChar(u'あ'))},
        {QString(50, QChar(u'a')), QString(50, QChar(u'a'))},
        {QString(51, QChar(u'a')), QString(50, QChar(u'a'))},
        {u"a"_s + QString(30, QChar(u'あ')), u"a"_s + QString(24, QChar(u'あ'))},
    };
    // The row moves on with each case, so every typed name lands on its own line.
    int row = 0;
    for (const auto& [typed, kept] : cases) {
        into(row, 商品名);
        typeText(typed);
        QTest::keyClick(focus(), Qt::Key_Return);
        EXPECT_EQ(g->Cell(row, 商品名).toString(), kept) << typed.size();
        ++row;
    }
}

// With the skip on, Enter from 数量 or 単位 goes to 単価 if it is empty, else to 金額 if that is empty,
// else to the next line's name. With the skip off, 数量 goes to 単位, 単位 to 単価, and 単価 to 金額 or, when
// an amount is set, to the next line.
TEST_F(SiireDenLines, EnterByColumnWithTheSkipSwitch) {
    struct Case {
        bool skip;
        int col;
        Value unit, price, amount;
        std::pair<int, int> to;
    };
    const Case cases[] = {
        {false, 数量, Value(u"本"_s), Value(), Value(), {0, 単位}},
        {true, 数量, Value(u"本"_s), Value(), Value(), {0, 単価}},
        {true, 数量, Value(u"本"_s), Value(5), Value(), {0, 金額}},
        {true, 数量, Value(u"本"_s), Value(5), Value(15), {1, 商品名}},
        {false, 単位, Value(u"本"_s), Value(5), Value(), {0, 単価}},
        {true, 単位, Value(u"本"_s), Value(5), Value(), {0, 金額}},
        {true, 単位, Value(u"本"_s), Value(5), Value(15), {1, 商品名}},
        {false, 単価, Value(), Value(5), Value(), {0, 金額}},
        {false, 単価, Value(), Value(5), Value(15), {1, 商品名}},
        {true, 金額, Value(), Value(), Value(15), {1, 商品名}},
    };
    // Each pass writes the switch before openLines and unloads afterwards, so each group of cases
    // runs on a screen opened under its own setting. Cases for the other setting are skipped.
    for (const bool skip : {false, true}) {
        settings(skip ? u"仕入単価入力スキップ = 1"_s : u"仕入単価入力スキップ = 0"_s);
        openLines();
        for (const Case& c : cases) {
            if (c.skip != skip) continue;
            DataEnv.WorkDB.execute(u"update w仕伝明細 set 商品名 = 'X', 数量 = 3, 単位 = ?, 単価 = ?, 金額 = ? where 行番号 = 1"_s,
                                   {c.unit, c.price, c.amount});
            reread();
            into(0, c.col);
            QTest::keyClick(focus(), Qt::Key_Return);
            EXPECT_EQ(at(), c.to) << "skip " << skip << " column " << c.col << " " << debugString(c.price).toStdString();
        }
        s->Unload();
        flush();
    }
    // A memo line's name goes on to the next line.
    openLines();
    DataEnv.WorkDB.execute(u"update w仕伝明細 set 商品名 = 'メモ', メモ = 1 where 行番号 = 1"_s);
    reread();
    into(0, 商品名);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(1, int(商品名)));
}

// Six lines A to F at 100 each. Inserting at row 4 pushes E and F down and leaves the cursor on
// row 4.
TEST_F(SiireDenLines, InsertDeleteMoveAndCopy) {
    openLines();
    for (int r = 0; r < 6; ++r) line(r, QString(QChar(u'A' + r)), Money::fromInt(100));
    reread();
    into(4, 数量);
    s->cmd行挿入_Click();
    EXPECT_EQ(names(7), u"A B C D - E F"_s);
    EXPECT_EQ(at(), std::pair(4, int(数量)));
    EXPECT_EQ(g->RowCount(), 100) << "line 100 was empty and is dropped";
    // An inserted line is taxed like any other.
    DataEnv.WorkDB.execute(u"update w仕伝明細 set 金額 = 100 where 行番号 = 5"_s);
    reread();
    s->Calc明細();
    EXPECT_EQ(total(s->txt税計), u"70"_s);
    into(1, 商品名);
    // The test expects F12 on row 1 to remove B, leaving 99 rows and 600 before tax for six lines
    // of 100. F10 then removes one more row.
    QTest::keyClick(s, Qt::Key_F12);
    EXPECT_EQ(g->RowCount(), 99);
    EXPECT_EQ(names(4), u"A C D -"_s);
    EXPECT_EQ(total(s->txt税抜計), u"600"_s);
    QTest::keyClick(s, Qt::Key_F10);
    EXPECT_EQ(g->RowCount(), 98);

    // Move and copy by the mode button.
    ClearLines(DataEnv.Ws, DataEnv.WorkDB, 仕伝明細Table());
    for (int r = 0; r < 6; ++r) line(r, QString::number(r + 1), Money::fromInt(10));
    DataEnv.WorkDB.execute(u"update w仕伝明細 set 仕入非課税 = 1, Bold = 1 where 行番号 = 2"_s);
    reread();
    // In move mode, RowDropped(from, to) puts the line at row from before the line that was at row
    // to. Dropping row 1 ("2") on row 4 gives 1 3 4 2 5 6.
    emit g->RowDropped(1, 4);
    EXPECT_EQ(names(6), u"1 3 4 2 5 6"_s);
    EXPECT_TRUE(g->Cell(3, 仕入非課税).toBool()) << "the flags travel with the line";
    EXPECT_TRUE(g->Cell(3, Bold).toBool());
    // Row 4 ("5") dropped on row 1 lands before "3", which gives 1 5 3 4 2 6.
    emit g->RowDropped(4, 1);
    EXPECT_EQ(names(6), u"1 5 3 4 2 6"_s);
    // The button switches to 行コピー. In copy mode the source line stays and a copy is inserted, so
    // the full slip grows to 101 rows, and seven lines of 10 make 70.
    s->cmd行モード_Click();
    EXPECT_EQ(s->cmd行モード->text(), u"行コピー"_s);
    emit g->RowDropped(0, 3);
    EXPECT_EQ(names(7), u"1 5 3 1 4 2 6"_s);
    EXPECT_EQ(g->RowCount(), 101) << "a copy adds a line to a full slip";
    EXPECT_EQ(total(s->txt税抜計), u"70"_s);
    // Dropping a row on itself leaves the row count alone and the drag source at 0.
    emit g->RowDropped(2, 2);
    EXPECT_EQ(g->RowCount(), 101);
    EXPECT_EQ(明細DragData.DragFromRow, 0);
    // Switched back, so the mode reads 行移動 again.
    s->cmd行モード_Click();
    EXPECT_EQ(s->cmd行モード->text(), u"行移動"_s);

    // A product on line 100: the insert is refused and says so.
    ClearLines(DataEnv.Ws, DataEnv.WorkDB, 仕伝明細Table());
    line(99, u"LAST"_s);
    reread();
    into(0, 商品名);
    s->cmd行挿入_Click();
    EXPECT_EQ(messages().constLast(), u"行挿入する余白はありません。"_s);
    EXPECT_EQ(g->Cell(99, 商品名).toString(), u"LAST"_s);
}

// With 商品インデント数 = 2, placed names get two leading spaces. With 商品検索入力数量 = 1, a single placed
// product gets quantity 1, so its amount is 1 × 600.
TEST_F(SiireDenLines, TheProductLookupPlacesOneOrManyProducts) {
    settings(u"商品インデント数 = 2, 商品検索入力数量 = 1, 複数商品参照 = 0, 仕伝行金額端数 = '四捨五入'"_s);
    goods(u"傘"_s, Value(u"本"_s), Value(Money::fromInt(600)), Value(Money::fromInt(1000)));
    goods(u"ボルト,M8"_s, Value(u"個"_s), Value(Money::fromInt(20)), Value(Money::fromInt(50)));
    goods(u"ナット"_s, Value(u"個"_s), Value(Money()), Value(Money::fromInt(30)));
    openLines();
    into(2, 商品名);
    // The lookup is scripted to pick 傘. F3 opens it from the name cell.
    whenProductLookupTakesFirst(u"傘"_s);
    QTest::keyClick(s, Qt::Key_F3);
    EXPECT_EQ(g->Cell(2, 商品名).toString(), u"  傘"_s);
    EXPECT_EQ(money(2, 単価), Money::fromInt(600));
    EXPECT_EQ(money(2, 売単価), Money::fromInt(1000));
    EXPECT_EQ(g->Cell(2, 数量).toDouble(), 1.0);
    EXPECT_EQ(money(2, 金額), Money::fromInt(600));
    EXPECT_EQ(at(), std::pair(3, int(商品名))) << "single, with a quantity: the next line";
    EXPECT_EQ(total(s->txt税抜計), u"600"_s);
    EXPECT_EQ(商品参照済Flag, 0);

    // Three marked products from line 5, the cursor back on line 5.
    settings(u"複数商品参照 = 1, 商品検索入力数量 = 0, 単価数量ゼロ表示 = 0"_s);
    // Rows 4 to 7 hold "old" to show which lines the lookup overwrites. 行番号 6 is row 5, which gets
    // quantity 0.
    for (int r = 4; r < 8; ++r) line(r, u"old"_s);
    DataEnv.WorkDB.execute(u"update w仕伝明細 set 数量 = 0 where 行番号 = 6"_s);
    reread();
    into(4, 商品名);
    // Marks every listed product. Three are placed on rows 4 to 6 in the order the lookup lists
    // them, and row 7 keeps "old".
    whenProductLookupMarks([](const QString& name) { return !name.isEmpty(); });
    QTest::keyClick(s, Qt::Key_F3);
    EXPECT_EQ(names(8), u"- -   傘 -   ナット   ボルト,M8   傘 old"_s) << "a name holding a comma fills one line";
    EXPECT_TRUE(g->Cell(4, 数量).isNull());
    EXPECT_TRUE(g->Cell(4, 金額).isNull()) << "no quantity, no amount";
    EXPECT_EQ(money(4, 単価), Money()) << "the lookup puts a zero price as 0";
    EXPECT_TRUE(g->Cell(5, 数量).isNull()) << "a zero quantity is emptied";
    EXPECT_EQ(money(5, 金額), Money());
    // With several products placed, the cursor returns to the first placed line, on its quantity.
    EXPECT_EQ(at(), std::pair(4, int(数量)));

    // Closed without a choice: nothing placed, and the next typed name is read.
    whenShown(u"FrmSyohinSanST"_s, [](Form* w) { key(w, Qt::Key_Escape); });
    into(10, 商品名);
    QTest::keyClick(s, Qt::Key_F3);
    EXPECT_TRUE(g->Cell(10, 商品名).isNull());
    // Typing after a cancelled lookup still fills from the master, so 傘 gets its price of 600.
    into(11, 商品名);
    typeText(u"傘"_s);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(money(11, 単価), Money::fromInt(600));

    // Names left over past the last line are told.
    into(98, 商品名);
    whenProductLookupMarks([](const QString& name) { return !name.isEmpty(); });
    QTest::keyClick(s, Qt::Key_F3);
    EXPECT_EQ(messages().constLast(), u"行挿入する余白はありません。"_s);
    EXPECT_EQ(g->RowCount(), 100);
    EXPECT_FALSE(g->Cell(99, 商品名).isNull());
}

TEST_F(SiireDenLines, TheProductPanelShowsSavesAndWritesTheLine) {
    settings(u"仕入商品参照リスト = '仕入実績品', 仕入実績 = 1, 仕入小数 = '単価'"_s);  // the stock cost with decimals
    goods(u"PEN"_s, Value(u"本"_s), Value(Money::fromInt(60)), Value(Money::fromInt(100)));
    // The stored 77 differs from 4 × 10 = 40, so the expectation below tells a read value from a
    // computed one.
    exec(u"update 商品マスタ set 売上回数 = 12, 在庫数 = 4, 在庫単価 = 10, 在庫金額 = 77 where 名称 = 'PEN'"_s);
    openLines();
    const ProductPanelFields& p = s->商品Panel;
    // The line's name has two leading blanks. The panel still finds PEN, and the write-back puts
    // PEN without them.
    line(0, u"  PEN"_s);
    DataEnv.WorkDB.execute(u"update w仕伝明細 set 数量 = 2, 単価 = 60, 金額 = 120 where 行番号 = 1"_s);
    line(1, u"NEW"_s);
    reread();
    // Row 2 has no product, so the button leaves the panel closed.
    into(2, 商品名);
    s->cmd商品詳細_Click();
    EXPECT_FALSE(s->Cn商品詳細->isVisible()) << "no product on the line";
    into(0, 数量);
    s->cmd商品詳細_Click();
    ASSERT_TRUE(s->Cn商品詳細->isVisible());
    EXPECT_EQ(p.txt品名->text(), "PEN");
    EXPECT_EQ(p.num売上回数->GetValue().toInt(), 12);
    EXPECT_EQ(p.num在庫金額->GetValue().toMoney(), Money::fromInt(77)) << "the stored stock value";
    EXPECT_EQ(focus(), p.txt品名);
    // The stock value follows quantity and cost, half away from zero.
    p.num在庫単価->SetValue(Value(333.5));
    p.num在庫数->SetValue(Value(3.0));
    EXPECT_EQ(p.num在庫金額->GetValue().toMoney(), Money::fromInt(1001));
    p.num在庫数->SetValue(Value(-3.0));
    EXPECT_EQ(p.num在庫金額->GetValue().toMoney(), Money::fromInt(-1001));
    p.num在庫数->SetValue(Value());
    EXPECT_EQ(p.num在庫金額->GetValue().toMoney(), Money::fromInt(-1001)) << "an empty box keeps the value";
    // Keys of the panel.
    p.chkクイック->setFocus();
    QTest::keyClick(p.chkクイック, Qt::Key_Left);
    EXPECT_EQ(focus(), p.chk売上非課税);
    p.chk在庫管理->setFocus();
    QTest::keyClick(p.chk在庫管理, Qt::Key_Return);
    EXPECT_EQ(focus(), p.num在庫数);
    p.cmb単位->setFocus();
    QTest::keyClick(p.cmb単位, Qt::Key_Up);
    EXPECT_EQ(focus(), p.cmb商品区分);

    // A read-only file: reported, the panel and the line stay.
    p.num仕入単価->SetValue(Value(Money::fromInt(70)));
    expectFailedSaveChangesNothing([&] { s->Entry商品詳細(); });
    EXPECT_TRUE(s->Cn商品詳細->isVisible());
    EXPECT_EQ(money(0, 単価), Money::fromInt(60));

    boxes.Answer(R::Yes);
    s->Entry商品詳細();
    // Two boxes come up, the question and then the done message, so the question is second from
    // last.
    EXPECT_EQ(boxes.Shown().at(boxes.Shown().size() - 2).text, "商品情報 を登録します。よろしいですか");
    EXPECT_EQ(boxes.Last().text, "商品情報 を登録しました。");
    EXPECT_FALSE(s->Cn商品詳細->isVisible());
    EXPECT_EQ(g->Cell(0, 商品名).toString(), u"PEN"_s);
    EXPECT_EQ(money(0, 単価), Money::fromInt(70));
    EXPECT_EQ(money(0, 売単価), Money::fromInt(100));
    // 2 × 60 = 120 stays, even though the price is now 70.
    EXPECT_EQ(money(0, 金額), Money::fromInt(120)) << "the amount is not recomputed";
    EXPECT_EQ(scalar(u"select 売上回数 from 商品マスタ where 名称 = 'PEN'"_s).toInt(), 12);

    // A product not in the master: 0s, and the clear empties the count too.
    into(1, 商品名);
    s->cmd商品詳細_Click();
    EXPECT_EQ(p.txt品名->text(), "NEW");
    EXPECT_EQ(p.num売上回数->GetValue().toInt(), 0);
    s->Clear商品詳細(true);
    EXPECT_EQ(p.txt品名->text(), "");
    EXPECT_TRUE(p.num売上回数->GetValue().isNull());
    p.txt品名->setText(u"NEW"_s);
    boxes.Answer(R::Yes);
    s->Entry商品詳細();
    EXPECT_EQ(scalar(u"select 売上回数 from 商品マスタ where 名称 = 'NEW'"_s).toInt(), 0);
}

}  // namespace

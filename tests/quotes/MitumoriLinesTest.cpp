// The quotation's lines on the screen: typing, keys, line operations,
// subtotals, drags, the lookups and the product-detail panel.
#include "QuotesFixture.h"

#include "../finders/Drive.h"
#include "app/core/lines.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;
using namespace 見積;

namespace {

// Drives the quotation grid `g` through the fixture's helpers: `into` to pick a cell, `typeText`
// and `press` or key clicks to edit, `line` to fill a row, and the screen's click handlers.
// Results are read back from grid cells, the total boxes, `names`, `messages` and the work table.
// Most tests write settings and master rows first and then call `openQuote`, because the screen
// reads them when it opens. Where a test edits `work.w見積明細` directly, it calls `g->Rebind()`
// before touching the grid again. Grid rows are zero-based, while `行番号` starts at 1.
class MitumoriLines : public MitumoriTest {};

// "PEN " differs from the master's "Pen" in case and has a trailing space, yet it still fills unit
// and price. The quantity 3 gives 3 × 500 = 1500, the tax 75 is 5 per cent of 1500, and 1500 + 75
// = 1575.
TEST_F(MitumoriLines, ATypedProductFillsItsLineAndTheAmountFollows) {
    settings(u"単価数量ゼロ表示 = 0"_s);
    product(u"Pen"_s, Value(u"本"_s), Value(Money::fromInt(500)), Value(Money::fromInt(300)));
    openQuote();
    into(0, 商品名);
    typeText(u"PEN "_s);
    press(Qt::Key_Return);
    // Return on a matched name stops on the same line's quantity, not on the next line.
    EXPECT_EQ(at(), std::pair(0, int(数量)));
    EXPECT_EQ(g->Cell(0, 単位).toString(), u"本"_s);
    EXPECT_EQ(money(0, 単価), Money::fromInt(500));
    EXPECT_TRUE(g->Cell(0, 仕入単価).isNull()) << "a typed name leaves the cost";
    typeText(u"3"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(money(0, 金額), Money::fromInt(1500));
    EXPECT_EQ(at(), std::pair(1, int(商品名))) << "unit, price and amount filled: the next line";
    EXPECT_EQ(total(s->txt税抜計), u"1500"_s);
    EXPECT_EQ(total(s->txt税計), u"75"_s);
    EXPECT_EQ(total(s->txt合計), u"1575"_s);

    // A quantity beyond its range is emptied and the cell made current again.
    into(0, 数量);
    // 1000000 is out of range, so the quantity is emptied and the amount it gave is emptied with
    // it.
    typeText(u"1000000"_s);
    press(Qt::Key_Return);
    EXPECT_TRUE(g->Cell(0, 数量).isNull());
    EXPECT_TRUE(g->Cell(0, 金額).isNull());
    // Text is no number: emptied in place.
    into(0, 数量);
    typeText(u"x"_s);
    press(Qt::Key_Return);
    EXPECT_TRUE(g->Cell(0, 数量).isNull());
    // A zero quantity is emptied after the amount; "#,###" shows 0 as nothing.
    into(0, 数量);
    typeText(u"0"_s);
    press(Qt::Key_Return);
    EXPECT_TRUE(g->Cell(0, 数量).isNull());

    // A memo line's name reads no product; an unknown name empties the price.
    DataEnv.WorkDB.execute(u"update work.w見積明細 set メモ = 1, 単価 = 9 where 行番号 = 2"_s);
    g->Rebind();
    into(1, 商品名);
    typeText(u"Pen"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(money(1, 単価), Money::fromInt(9));
    into(0, 商品名);
    g->CommitEdit();
    typeText(u"unknown"_s);
    press(Qt::Key_Return);
    // The unknown name empties the price that "Pen" had put on row 0.
    EXPECT_TRUE(g->Cell(0, 単価).isNull());
    EXPECT_EQ(g->Cell(0, 単位).toString(), u""_s);
}

// Each 'あ' counts as two bytes, so 21 of them make 42 bytes, and the name is cut to 20 characters,
// which is 40 bytes.
TEST_F(MitumoriLines, ANameIsCutAtFortyBytes) {
    openQuote();
    into(0, 商品名);
    typeText(QString(21, u'あ'));
    press(Qt::Key_Return);
    EXPECT_EQ(g->Cell(0, 商品名).toString(), QString(20, u'あ'));
}

// Lines A to H fill rows 0 to 7. F12 on row 4 opens an empty line before E, and the cursor stays
// on that row.
TEST_F(MitumoriLines, InsertDeleteAndTheFrame) {
    openQuote();
    for (int r = 0; r < 8; ++r) line(r, QString(QChar(u'A' + r)));
    into(4, 商品名);
    QTest::keyClick(g, Qt::Key_F12);
    EXPECT_EQ(names(7), u"A B C D - E F"_s);
    EXPECT_EQ(at().first, 4) << "on the new empty line 5";
    // Delete line 3: a gap; inserting on the line numbered 10 closes it.
    into(2, 商品名);
    QTest::keyClick(g, Qt::Key_F11);
    EXPECT_EQ(g->RowCount(), 99);
    EXPECT_EQ(g->Cell(2, 行番号).toInt(), 4);
    into(8, 商品名);
    ASSERT_EQ(g->Cell(8, 行番号).toInt(), 10);
    s->cmd行挿入_Click();
    EXPECT_EQ(g->RowCount(), 100);
    EXPECT_TRUE(g->Cell(8, 商品名).isNull()) << "the empty line is number 9";
    EXPECT_EQ(g->Cell(8, 行番号).toInt(), 9);
    EXPECT_EQ(at().first, 9) << "the cursor on the 10th line";

    // With a product on line 100 an insert is refused and nothing moves.
    line(99, u"LAST"_s);
    into(1, 商品名);
    s->cmd行挿入_Click();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().constLast(), u"行挿入する余白はありません。"_s);
    EXPECT_EQ(g->Cell(99, 商品名).toString(), u"LAST"_s);
}

// A, B and C give 1000 + 2000 + 500 = 3500. `Calc明細` runs first so the amounts are in place before
// the subtotal is made. The two refusals follow: row 4 comes right after the subtotal and row 0 is
// the first line, and their messages arrive in that order.
TEST_F(MitumoriLines, SubtotalsFromTheButtonWithTheirRefusals) {
    openQuote();
    line(0, u"A"_s, Value(Money::fromInt(1000)));
    line(1, u"B"_s, Value(Money::fromInt(2000)));
    line(2, u"C"_s, Value(Money::fromInt(500)));
    s->Calc明細();
    into(3, 商品名);
    s->cmd小計_Click();
    EXPECT_EQ(g->Cell(3, 商品名).toString(), u" 小 計"_s);
    EXPECT_EQ(money(3, 金額), Money::fromInt(3500));
    EXPECT_EQ(at().first, 3);
    EXPECT_EQ(total(s->txt税抜計), u"3500"_s) << "the totals leave the subtotal out";
    into(4, 商品名);
    s->cmd小計_Click();
    into(0, 商品名);
    s->cmd小計_Click();
    EXPECT_EQ(messages(), (QStringList{u"小計の次行には小計は作成できません。"_s, u"1行目には小計は作成できません。"_s}));
}

// Each of the eight lines carries 10. In move mode a line dropped onto row 6 lands just before
// that row's line, and the current row follows it. After the toggle to copy mode, row 2 ("7") is
// copied rather than moved. That adds a row, and the totals become 9 × 10 = 90. Dropping a row
// onto itself changes nothing and resets `DragFromRow` to 0. The second click on `cmd行モード` toggles
// back to move mode.
TEST_F(MitumoriLines, ADroppedLineMovesOrCopies) {
    openQuote();
    for (int r = 0; r < 8; ++r) line(r, QString(QChar(u'1' + r)), Value(Money::fromInt(10)));
    s->Calc明細();
    emit g->RowDropped(2, 6);  // line 3 onto line 7
    EXPECT_EQ(names(8), u"1 2 4 5 6 3 7 8"_s);
    EXPECT_EQ(g->CurrentRow(), 5) << "the moved line";
    emit g->RowDropped(6, 2);
    EXPECT_EQ(names(8), u"1 2 7 4 5 6 3 8"_s);
    QTest::mouseClick(s->cmd行モード, Qt::LeftButton);
    EXPECT_EQ(s->cmd行モード->text(), u"行コピー"_s);
    emit g->RowDropped(2, 6);
    EXPECT_EQ(names(9), u"1 2 7 4 5 6 7 3 8"_s);
    EXPECT_EQ(g->RowCount(), 101) << "a copy adds a row";
    EXPECT_EQ(total(s->txt税抜計), u"90"_s) << "only a copy recomputes";
    emit g->RowDropped(3, 3);
    EXPECT_EQ(g->RowCount(), 101);
    EXPECT_EQ(明細DragData.DragFromRow, 0);
    QTest::mouseClick(s->cmd行モード, Qt::LeftButton);
    EXPECT_EQ(s->cmd行モード->text(), u"行移動"_s);
}

// With `商品インデント数 = 2` the picked name gets two leading spaces, and with `商品検索入力数量 = 1` the
// quantity is 1. That gives an amount of 500 and a gross profit of 500 − 300 = 200, and the cursor
// moves on to the next line's name.
TEST_F(MitumoriLines, TheProductLookupPlacesOneOrManyProducts) {
    settings(u"商品インデント数 = 2, 商品検索入力数量 = 1, 複数商品参照 = 0"_s);
    product(u"傘"_s, Value(u"本"_s), Value(Money::fromInt(500)), Value(Money::fromInt(300)));
    product(u"ボルト,M8"_s, Value(u"個"_s), Value(Money::fromInt(50)), Value(Money::fromInt(20)));
    product(u"ナット"_s, Value(u"個"_s), Value(Money::fromInt(30)), Value(Money::fromInt(10)));
    openQuote();
    into(2, 商品名);
    whenProductLookupTakesFirst(u"傘"_s);
    QTest::keyClick(g, Qt::Key_F2);
    EXPECT_EQ(g->Cell(2, 商品名).toString(), u"  傘"_s);
    EXPECT_EQ(g->Cell(2, 数量).toDouble(), 1.0);
    EXPECT_EQ(money(2, 金額), Money::fromInt(500));
    EXPECT_EQ(money(2, 粗利), Money::fromInt(200));
    EXPECT_EQ(at(), std::pair(3, int(商品名)));
    EXPECT_EQ(商品参照済Flag, 1);

    // In the second part every product in the lookup is marked, and they are placed from row 3 on.
    // Row 4 held "old" with `メモ`, `小計`, a zero quantity and gross profit 99. It is overwritten by
    // "ボルト,M8": the memo flag is cleared, the subtotal flag is kept and the old gross profit is
    // gone. With `商品検索入力数量 = 0` no quantity is filled, so the cursor waits on row 3's quantity.
    settings(u"複数商品参照 = 1, 商品検索入力数量 = 0, 商品インデント数 = 0"_s);
    line(4, u"old"_s);
    DataEnv.WorkDB.execute(u"update work.w見積明細 set メモ = 1, 小計 = 1, 数量 = 0, 粗利 = 99 where 行番号 = 5"_s);
    g->Rebind();
    into(3, 商品名);
    whenProductLookupMarks([](const QString&) { return true; });
    s->cmd商品_Click();
    EXPECT_EQ(names(7), u"- -   傘 ナット ボルト,M8 傘 -"_s) << "three names from line 4, a comma name whole";
    EXPECT_FALSE(g->Cell(4, メモ).toBool());
    EXPECT_TRUE(g->Cell(4, 小計).toBool()) << "a subtotal line keeps its flag";
    EXPECT_TRUE(g->Cell(4, 数量).isNull()) << "a zero quantity shows blank";
    EXPECT_EQ(money(4, 金額), Money());
    EXPECT_TRUE(g->Cell(4, 粗利).isNull() || money(4, 粗利) == Money()) << "no gross profit of the old line kept";
    EXPECT_EQ(at(), std::pair(3, int(数量)));
}

TEST_F(MitumoriLines, AMemoPhraseBecomesAMemoLineAndTheTotalsDropItsAmount) {
    settings(u"メモインデント数 = 2, メモ太字 = 1"_s);
    exec(u"insert into コードマスタ (kcode, code, sname) values ('メモ', '01', '送料込み')"_s);
    openQuote();
    line(0, u"PEN"_s, Value(Money::fromInt(300)));
    DataEnv.WorkDB.execute(u"update work.w見積明細 set 粗利 = 50, 数量 = 3 where 行番号 = 1"_s);
    g->Rebind();
    s->Calc明細();
    into(0, 数量);
    // The handler is registered before F4 opens `FrmMemoST`. It picks that form's first grid row
    // and presses F5 to take the phrase.
    whenShown(u"FrmMemoST"_s, [](Form* w) {
        auto* grid = child<DataGrid>(w, u"Grid"_s);
        grid->SetCurrentRow(0);
        key(grid, Qt::Key_F5);
    });
    QTest::keyClick(g, Qt::Key_F4);
    // The two leading spaces come from `メモインデント数 = 2`, and `メモ太字 = 1` sets `Bold`. The memo line
    // loses its amount, so the pre-tax total falls from 300 to 0.
    EXPECT_EQ(g->Cell(0, 商品名).toString(), u"  送料込み"_s);
    EXPECT_TRUE(g->Cell(0, 金額).isNull());
    EXPECT_TRUE(g->Cell(0, メモ).toBool());
    EXPECT_TRUE(g->Cell(0, Bold).toBool());
    EXPECT_EQ(money(0, 粗利), Money::fromInt(50)) << "the gross profit stays";
    EXPECT_EQ(total(s->txt税抜計), u"0"_s);
}

// The master row for "Pen" gives `売上回数` 7 and `仕入非課税` set. `chk在庫管理` stays unchecked for that
// known product even though the company setting `在庫管理 = 1` is on.
TEST_F(MitumoriLines, TheProductPanelShowsAndRegistersTheLinesProduct) {
    settings(u"在庫管理 = 1"_s);
    exec(u"insert into 商品マスタ (名称, 単位, 単価, 仕入単価, 商品区分, 売上回数, 仕入非課税) values ('Pen', '本', 120, 80, '文具', 7, 1)"_s);
    openQuote();
    into(0, 商品名);
    s->cmd商品詳細_Click();
    EXPECT_FALSE(s->Cn商品詳細->isVisible()) << "a blank line opens nothing";

    line(0, u"Pen"_s);
    line(1, u"New one"_s);
    into(0, 商品名);
    s->cmd商品詳細_Click();
    ASSERT_TRUE(s->Cn商品詳細->isVisible());
    ProductPanelFields& f = s->商品詳細Fields;
    EXPECT_EQ(f.num売上回数->GetValue().toInt(), 7);
    EXPECT_TRUE(f.chk仕入非課税->isChecked());
    EXPECT_FALSE(f.chk在庫管理->isChecked());

    // No writes nothing and keeps the panel.
    boxes.Answer(R::No);
    f.num単価->SetValue(Value(Money::fromInt(150)));
    s->cmd商品詳細登録_Click();
    EXPECT_TRUE(s->Cn商品詳細->isVisible());
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 単価 from 商品マスタ where 名称 = 'Pen'"_s).toMoney(), Money::fromInt(120));

    // Without the No answer the registration goes through. It writes 150, keeps `売上回数` 7 and
    // copies the new price onto the line.
    s->cmd商品詳細登録_Click();
    EXPECT_FALSE(s->Cn商品詳細->isVisible());
    // `mid(1)` skips the confirmation that was asked in the No round.
    EXPECT_EQ(messages().mid(1), (QStringList{u"商品情報 を登録します。よろしいですか"_s, u"商品情報 を登録しました。"_s}));
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 単価 from 商品マスタ where 名称 = 'Pen'"_s).toMoney(), Money::fromInt(150));
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 売上回数 from 商品マスタ where 名称 = 'Pen'"_s).toInt(), 7);
    EXPECT_EQ(money(0, 単価), Money::fromInt(150));

    // An unknown name: the new product's defaults; a renamed one adds a product.
    into(1, 商品名);
    s->cmd商品詳細_Click();
    EXPECT_EQ(f.txt品名->text(), u"New one"_s);
    EXPECT_TRUE(f.chk在庫管理->isChecked()) << "as the company setting";
    f.txt品名->setText(u"Renamed"_s);
    s->cmd商品詳細登録_Click();
    EXPECT_EQ(g->Cell(1, 商品名).toString(), u"Renamed"_s);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 商品マスタ where 名称 in ('Renamed', 'New one')"_s).toInt(), 1);
}

TEST_F(MitumoriLines, AFailedRegistrationIsReportedAndKeepsThePanel) {
    openQuote();
    line(0, u"Pen"_s);
    into(0, 商品名);
    s->cmd商品詳細_Click();
    // The helper wraps the register click in a save that fails. Afterwards the panel stays open
    // and the line keeps its name.
    expectFailedSaveChangesNothing([&] { s->cmd商品詳細登録_Click(); });
    EXPECT_TRUE(s->Cn商品詳細->isVisible());
    EXPECT_EQ(g->Cell(0, 商品名).toString(), u"Pen"_s);
}

}  // namespace

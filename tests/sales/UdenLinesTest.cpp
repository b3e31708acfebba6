// The sales slip's lines on the screen: the grid, typing, keys, line
// operations, drag, the lookups and the product-detail panel.
#include "SalesFixture.h"

#include "app/core/lines.h"
#include "app/lines/LineGrid.h"
#include "app/sales/SalesLines.h"
#include "../finders/Drive.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Keeps the open slip and its line grid in members, so test bodies reach cells through the row
// index and the column constants.
class UdenLines : public UdenTest {
protected:
    Uden* s = nullptr;
    DataGrid* g = nullptr;

    void openSlip() {
        s = openUden();
        ASSERT_TRUE(s);
        // g follows the slip just opened; a test that opens a second slip calls this again to get
        // the new grid.
        g = s->Grid明細;
    }
    // Every product is put in class 文具 with its own name as reading; exempt sets the sales
    // tax-exempt flag.
    void product(const QString& name, Value unit, Value price, Value cost, bool exempt = false) {
        exec(u"insert into 商品マスタ (名称, 単位, 単価, 仕入単価, 商品区分, 売上非課税, ふりがな) values (?, ?, ?, ?, '文具', ?, ?)"_s,
             {name, unit, price, cost, Value(exempt), name});
    }
    // Rows count from 0 here while 行番号 counts from 1, so row 2 is 行番号 3. The grid shows the change
    // only after reread(), but a count taken from the table sees it at once.
    void line(int row, const QString& name, Value amount = Value()) {
        DataEnv.WorkDB.execute(u"update work.w売伝明細 set 商品名 = ?, 金額 = ? where 行番号 = ?"_s, {Value(name), amount, Value(row + 1)});
    }
    void reread() { g->Rebind(); }
    // Focus goes to the grid first so the keys pressed next reach the cell chosen.
    void into(int row, int col) {
        g->setFocus();
        g->SetCurrentCell(row, col);
    }
    std::pair<int, int> at() const { return {g->CurrentRow(), g->CurrentColumn()}; }
    // A null name shows as -, an empty name as nothing, and an indent as its leading spaces, so
    // spacing in the joined text is significant.
    QString names(int n = 6) const {
        QStringList out;
        for (int r = 0; r < n && r < g->RowCount(); ++r) out << (g->Cell(r, col商品名).isNull() ? u"-"_s : g->Cell(r, col商品名).toString());
        return out.join(u' ');
    }
    Money money(int row, int col) const { return g->Cell(row, col).toMoney(); }
    // Null shows as -, else the plain number without grouping, e.g. 3704.
    QString total(NumberBox* n) const { return n->GetValue().isNull() ? u"-"_s : QString::number(n->GetValue().toDouble()); }
};

TEST_F(UdenLines, TheGridShowsTheFrameWithItsColumnsAndFormats) {
    settings(u"売上小数 = '数量＋単価', 仕入小数 = '数量'"_s);
    openSlip();
    // The frame opens with 100 rows numbered 1 to 100 while no line holds a product.
    EXPECT_EQ(g->RowCount(), 100);
    EXPECT_EQ(g->Cell(99, col行番号).toInt(), 100);
    EXPECT_EQ(s->GetLineNum売伝明細(), 0);
    EXPECT_EQ(g->Column(col商品名).caption, u"品  　　名"_s);
    EXPECT_TRUE(g->Column(col商品名).desc.frozen);
    EXPECT_EQ(g->Column(col売上非課税).caption, u"非"_s);
    EXPECT_EQ(g->Column(col数量).format, u"standard"_s);
    EXPECT_EQ(g->Column(col仕入単価).format, u"standard"_s);
    EXPECT_EQ(g->Column(col金額).format, u"#,###"_s);
    for (int c : {col行番号, col仕入非課税, colメモ, colBold, col実績取得, col小計}) EXPECT_TRUE(g->Column(c).desc.hidden) << c;
    const DropDownList* names = g->DropDown(col商品名);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->captions.value(0), u"品　　名"_s);
    EXPECT_EQ(names->formats.value(2), u"standard"_s);
    EXPECT_EQ(s->cmd行モード->text(), u"行移動"_s);
    line(0, u"A"_s);
    line(1, u"B"_s);
    // An empty name counts as no product and row 3 is left untouched, so A, B and E make 3.
    line(2, u""_s);
    line(4, u"E"_s);
    EXPECT_EQ(s->GetLineNum売伝明細(), 3);
}

TEST_F(UdenLines, ATypedProductFillsItsLineAndTheTotalsFollow) {
    settings(u"売上単価入力スキップ = 0, 売伝行金額端数 = '四捨五入', 単価数量ゼロ表示 = 0"_s);
    product(u"PEN"_s, Value(u"本"_s), Value(Money::fromDouble(1234.5)), Value(Money::fromDouble(812.3)));
    openSlip();
    into(0, col商品名);
    typeText(u"PEN"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(0, int(col数量)));
    EXPECT_EQ(g->Cell(0, col単位).toString(), u"本"_s);
    EXPECT_EQ(money(0, col単価), Money::fromDouble(1234.5));
    EXPECT_EQ(g->Cell(0, col商品区分).toString(), u"文具"_s);
    typeText(u"3"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(0, int(col単位))) << "without the skip Enter goes to the unit";
    // 3 × 1234.5 = 3703.5 rounds half up to 3704; the gross profit 3704 − 3 × 812.3 = 1267.1 shows
    // as 1267.
    EXPECT_EQ(money(0, col金額), Money::fromInt(3704));
    EXPECT_EQ(money(0, col粗利), Money::fromInt(1267));
    EXPECT_EQ(total(s->txt税抜計), u"3704"_s);
    EXPECT_EQ(total(s->txt税計), u"370"_s);  // 10 %, the rate a new data file starts with
    // Tax 370 on 3704 gives 3704 + 370 = 4074.
    EXPECT_EQ(total(s->txt合計), u"4074"_s);
    EXPECT_EQ(total(s->num粗利), u"1267"_s);

    // A quantity beyond its limit is emptied and the cursor put back on it.
    into(0, col数量);
    // One past the largest integer part; 999999.99 is accepted in the next test.
    typeText(u"1000000"_s);
    press(Qt::Key_Return);
    EXPECT_TRUE(g->Cell(0, col数量).isNull());
    EXPECT_EQ(at(), std::pair(0, int(col数量)));
    EXPECT_TRUE(g->Cell(0, col金額).isNull());
    EXPECT_EQ(total(s->txt税抜計), u"0"_s);
    EXPECT_EQ(total(s->txt合計), u"-"_s) << "a zero total leaves the total with tax empty";
    // The zero rule: a 0 typed is shown empty, the amount computed from it stays 0.
    into(0, col数量);
    typeText(u"0"_s);
    press(Qt::Key_Return);
    EXPECT_TRUE(g->Cell(0, col数量).isNull());
    EXPECT_EQ(money(0, col金額), Money());
    // Left in the quantity goes back to the name.
    into(0, col数量);
    press(Qt::Key_Left);
    EXPECT_EQ(at(), std::pair(0, int(col商品名)));
    // Enter in the amount of the last line stays on that line, in its name.
    into(99, col金額);
    press(Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(99, int(col商品名)));
    // The tax words of the header count at the next recomputation.
    into(1, col商品名);
    typeText(u"PEN"_s);
    press(Qt::Key_Return);
    typeText(u"2"_s);
    press(Qt::Key_Return);
    s->cmb税処理->SetText(u"請求書"_s);
    s->cmb税区分->SetText(u"内税"_s);
    s->Calc明細();
    EXPECT_EQ(total(s->txt合計), u"2469"_s);
    EXPECT_EQ(s->txt税計->palette().color(QPalette::Text), QColor(0, 128, 0));
}

TEST_F(UdenLines, TheLargestQuantityIsAccepted) {
    settings(u"売上小数 = '数量'"_s);
    openSlip();
    into(0, col数量);
    typeText(u"999999.99"_s);
    press(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(g->Cell(0, col数量).toDouble(), 999999.99);
    // Decimals are allowed in the quantity, so 999999.99 keeps its fraction and is shown grouped
    // with two places.
    EXPECT_EQ(g->CellText(0, col数量), u"999,999.99"_s);
}

// Quantity × price beyond what the amount's rounding takes would be
// stored as 0: refused where it is typed, naming the line and the limit,
// and so is a slip whose lines or total lie beyond it at the save.
TEST_F(UdenLines, AnAmountBeyondTheRoundingLimitIsRefused) {
    openSlip();
    const QString limit = u"±9,999,999,999.99"_s;
    const auto type = [&](int row, int col, const QString& text) {
        into(row, col);
        typeText(text);
        press(Qt::Key_Return);
    };
    line(0, u"PEN"_s);
    line(2, u"PEN"_s);
    reread();
    type(2, col単価, u"99999999"_s);
    type(2, col数量, u"999999"_s);
    EXPECT_EQ(messages().value(0), u"3行目の金額（数量×単価）が上限 %1 を超えています。"_s.arg(limit));
    EXPECT_TRUE(g->Cell(2, col数量).isNull());
    // 100 × 99,999,999 lies within.
    type(0, col単価, u"99999999"_s);
    type(0, col数量, u"100"_s);
    // 100 × 99,999,999 = 9,999,999,900 lies just inside the limit and is stored as typed.
    EXPECT_EQ(money(0, col金額), Money::fromInt(9999999900));
    // At the save: a line the program filled beyond the limit, then a total beyond it.
    s->cmb顧客名->SetText(u"甲"_s);
    DataEnv.WorkDB.execute(u"update work.w売伝明細 set 数量 = 999999 where 行番号 = 3"_s);
    reread();
    boxes.Clear();
    EXPECT_FALSE(s->EntryCheck());
    EXPECT_EQ(messages(), QStringList{u"3行目の金額（数量×単価）が上限 %1 を超えています。"_s.arg(limit)});
    DataEnv.WorkDB.execute(u"update work.w売伝明細 set 数量 = 100, 金額 = 9999999900 where 行番号 = 3"_s);
    reread();
    s->Calc明細();
    boxes.Clear();
    EXPECT_FALSE(s->EntryCheck());
    EXPECT_EQ(messages(), QStringList{u"伝票の合計金額が上限 %1 を超えています。"_s.arg(limit)});
}

TEST_F(UdenLines, APickFromTheHistoryListMarksTheLine) {
    settings(u"売上商品参照リスト = '売上実績品', 売上実績 = 1"_s);
    product(u"PEN"_s, Value(u"本"_s), Value(Money::fromInt(100)), Value(Money::fromInt(60)));
    exec(u"insert into 商品売上実績 (顧客名, 名称, 単位, 単価, 回数) values ('甲', 'PEN', '箱', 90, 1)"_s);
    openSlip();
    s->cmb顧客名->SetText(u"甲"_s);
    s->Read売上実績(u"甲"_s);
    ASSERT_EQ(g->DropDown(col商品名)->rows.size(), 2u);
    into(0, col商品名);
    // Alt+Down opens the drop-down list, whose table view then holds the focus; Return takes its
    // current row.
    QTest::keyClick(focus(), Qt::Key_Down, Qt::AltModifier);
    auto* popup = qobject_cast<QTableView*>(focus());
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(g->Cell(0, col商品名).toString(), u"PEN"_s);
    EXPECT_TRUE(g->Cell(0, col実績取得).toBool());
    EXPECT_EQ(money(0, col単価), Money::fromInt(90)) << "the customer's last price";
    EXPECT_EQ(money(0, col仕入単価), Money::fromInt(60)) << "the cost from the master";
    EXPECT_EQ(at(), std::pair(0, int(col数量)));
}

TEST_F(UdenLines, TheGrossProfitFrameTogglesItsFigure) {
    settings(u"売伝粗利表示 = 1"_s);
    openSlip();
    // The first click hides the figure; recomputing fills it while it stays hidden, and a second
    // click shows it again.
    QTest::mouseClick(s->Cn粗利表示, Qt::LeftButton);
    EXPECT_TRUE(s->num粗利->isHidden());
    line(0, u"A"_s, Money::fromInt(100));
    DataEnv.WorkDB.execute(u"update work.w売伝明細 set 粗利 = 40 where 行番号 = 1"_s);
    s->Calc明細();
    EXPECT_TRUE(s->num粗利->isHidden());
    EXPECT_EQ(total(s->num粗利), u"40"_s);
    QTest::mouseClick(s->Cn粗利表示, Qt::LeftButton);
    EXPECT_FALSE(s->num粗利->isHidden());
}

TEST_F(UdenLines, EnterSkipsFilledCellsWithTheSetting) {
    settings(u"売上単価入力スキップ = 1"_s);
    product(u"PEN"_s, Value(u"本"_s), Value(Money::fromInt(100)), Value());
    openSlip();
    into(0, col商品名);
    typeText(u"PEN"_s);
    press(Qt::Key_Return);
    typeText(u"2"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(1, int(col商品名))) << "unit, price and amount filled: the next line";
    EXPECT_EQ(money(0, col金額), Money::fromInt(200));
    // X matches no product, so unit, price and amount stay empty and Enter stops in each of them
    // before the next line.
    typeText(u"X"_s);
    press(Qt::Key_Return);
    typeText(u"1"_s);
    press(Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(1, int(col単位)));
    press(Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(1, int(col単価)));
    press(Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(1, int(col金額)));
    press(Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(2, int(col商品名)));
}

TEST_F(UdenLines, ANewUnitIsRegisteredByItsSwitchAndListedAtOnce) {
    exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', '01', '個'), ('単位', '02', null)"_s);
    for (const bool on : {false, true}) {
        settings(on ? u"単位登録 = 1"_s : u"単位登録 = 0"_s);
        openSlip();
        into(on ? 1 : 0, col単位);
        typeText(on ? u"box"_s : u"bag"_s);
        press(Qt::Key_Return);
        QStringList listed;
        for (const auto& r : g->DropDown(col単位)->rows) listed << r[0].toString();
        // With the switch on, box appears in the line's unit list and the detail panel's unit box
        // at once; with it off, bag appears in neither.
        EXPECT_EQ(listed.join(u','), on ? u"個,box,"_s : u"個,"_s) << on;
        EXPECT_EQ(s->cmb単位->count(), on ? 2 : 1) << on;
        // Unloading between rounds lets the second openSlip read the changed switch into a new
        // slip.
        s->Unload();
        flush();
    }
}

TEST_F(UdenLines, InsertAndDeleteByTheirKeys) {
    openSlip();
    for (int r = 0; r < 7; ++r) line(r, QString(QChar(u'A' + r)), Money::fromInt(100));
    reread();
    into(4, col数量);
    // F11 inserts an empty line at the current row and leaves the cursor where it was; the frame
    // stays at 100 rows.
    QTest::keyClick(s, Qt::Key_F11);
    EXPECT_EQ(names(8), u"A B C D - E F G"_s);
    EXPECT_EQ(at(), std::pair(4, int(col数量)));
    EXPECT_EQ(g->RowCount(), 100);
    into(2, col商品名);
    // Seven lines of 100 each make 700 before the delete.
    s->Calc明細();
    EXPECT_EQ(total(s->txt税抜計), u"700"_s);
    // F10 deletes line C; the frame drops to 99 rows and the total loses C's 100.
    QTest::keyClick(s, Qt::Key_F10);
    EXPECT_EQ(g->RowCount(), 99);
    EXPECT_EQ(names(4), u"A B D -"_s);
    EXPECT_EQ(total(s->txt税抜計), u"600"_s);
    // A product on the last line: the insert is refused and says so.
    ClearLines(DataEnv.Ws, DataEnv.WorkDB, 売伝明細Table());
    line(99, u"LAST"_s);
    reread();
    into(0, col商品名);
    QTest::keyClick(s, Qt::Key_F11);
    EXPECT_EQ(messages().value(messages().size() - 1), u"行挿入する余白はありません。"_s);
    EXPECT_EQ(g->Cell(99, col商品名).toString(), u"LAST"_s);
}

TEST_F(UdenLines, DroppedLinesMoveOrCopyByTheModeButton) {
    openSlip();
    for (int r = 0; r < 5; ++r) line(r, QString(QChar(u'A' + r)), Money::fromInt(10));
    reread();
    // B at row 1 is dropped on row 3 and lands just above it, between C and D.
    emit g->RowDropped(1, 3);
    EXPECT_EQ(names(5), u"A C B D E"_s);
    EXPECT_EQ(明細DragData.DragFromRow, 0);
    EXPECT_EQ(g->CurrentRow(), 2) << "the displayed row above the drop row";
    QTest::mouseClick(s->cmd行モード, Qt::LeftButton);
    EXPECT_EQ(s->cmd行モード->text(), u"行コピー"_s);
    // In copy mode D is copied above row 1, shifting C and B down, and the frame grows to 101
    // rows.
    emit g->RowDropped(3, 1);
    EXPECT_EQ(names(6), u"A D C B D E"_s);
    EXPECT_EQ(g->RowCount(), 101);
    EXPECT_EQ(total(s->txt税抜計), u"60"_s) << "the copy counts once more";
    // Dropping a row on itself adds no line.
    emit g->RowDropped(2, 2);
    EXPECT_EQ(g->RowCount(), 101);
    QTest::mouseClick(s->cmd行モード, Qt::LeftButton);
    EXPECT_EQ(s->cmd行モード->text(), u"行移動"_s);
}

TEST_F(UdenLines, TheProductLookupPlacesOneOrManyProducts) {
    settings(u"商品インデント数 = 2, 商品検索入力数量 = 1, 複数商品参照 = 0, 売伝行金額端数 = '四捨五入'"_s);
    product(u"傘"_s, Value(u"本"_s), Value(Money::fromInt(1000)), Value(Money::fromInt(600)));
    product(u"ボルト,M8"_s, Value(u"個"_s), Value(Money::fromInt(50)), Value(Money::fromInt(20)));
    product(u"ナット"_s, Value(u"個"_s), Value(Money::fromInt(30)), Value(Money::fromInt(10)));
    openSlip();
    into(2, col商品名);
    whenProductLookupTakesFirst(u"傘"_s);
    QTest::keyClick(s, Qt::Key_F3);
    // The two spaces come from 商品インデント数 = 2 and the quantity 1 from 商品検索入力数量 = 1, giving 1 × 1000
    // and a gross profit of 1000 − 600 = 400.
    EXPECT_EQ(g->Cell(2, col商品名).toString(), u"  傘"_s);
    EXPECT_EQ(g->Cell(2, col数量).toDouble(), 1.0);
    EXPECT_EQ(money(2, col金額), Money::fromInt(1000));
    EXPECT_EQ(money(2, col粗利), Money::fromInt(400));
    EXPECT_EQ(at(), std::pair(3, int(col商品名)));
    EXPECT_EQ(商品参照済Flag, 1);

    settings(u"複数商品参照 = 1"_s);
    for (int r = 4; r < 8; ++r) line(r, u"old"_s);
    reread();
    into(4, col商品名);
    whenProductLookupMarks([](const QString& name) { return !name.isEmpty() && name != u"傘"; });
    // With 複数商品参照 on, the marked ナット and ボルト,M8 are inserted at row 4, pushing the old lines down
    // to start at row 6.
    QTest::keyClick(s, Qt::Key_F3);
    EXPECT_EQ(names(8), u"- -   傘 -   ナット   ボルト,M8 old old"_s) << "a name holding a comma fills one line";
    // Traced: ナット 30 − 10 = 20 on row 4, ボルト,M8 50 − 20 = 30 on row 5.
    EXPECT_EQ(money(4, col粗利), Money::fromInt(20));
    EXPECT_EQ(money(5, col粗利), Money::fromInt(30)) << "every placed line gets its gross profit";
    EXPECT_EQ(at(), std::pair(4, int(col商品名)));
}

TEST_F(UdenLines, AMultiplePlacementStopsAtTheLastLine) {
    settings(u"複数商品参照 = 1, 商品検索入力数量 = 1"_s);
    for (const QString& n : {u"傘"_s, u"ナット"_s, u"ボルト"_s})
        product(n, Value(u"個"_s), Value(Money::fromInt(10)), Value(Money::fromInt(5)));
    openSlip();
    line(97, u"KEEP"_s, Money::fromInt(70));
    reread();
    // Only rows 98 and 99 lie below KEEP, one short of the three marked products.
    into(98, col商品名);
    whenProductLookupMarks([](const QString& name) { return !name.isEmpty(); });
    QTest::keyClick(s, Qt::Key_F3);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages().constLast(), u"行挿入する余白はありません。"_s);
    EXPECT_EQ(g->RowCount(), 100) << "no line is added for the names left over";
    EXPECT_EQ(g->Cell(97, col商品名).toString(), u"KEEP"_s);
    QStringList placed;
    for (int r = 0; r < g->RowCount(); ++r)
        if (!g->Cell(r, col商品名).isNull() && r != 97) placed << QString::number(r);
    EXPECT_EQ(placed.join(u' '), u"98 99"_s);
    EXPECT_EQ(money(99, col金額), Money::fromInt(10));
    EXPECT_EQ(money(99, col粗利), Money::fromInt(5));
    // 70 from KEEP plus two placed lines of 10 makes 90; the third name found no line.
    EXPECT_EQ(total(s->txt税抜計), u"90"_s);
}

// A lookup library that cannot be loaded: told, and the lines stay as they were.
TEST_F(UdenLines, ALookupThatCannotBeLoadedLeavesTheLines) {
    const struct {
        Qt::Key key;
        QString component;
    } cases[] = {{Qt::Key_F3, u"ClsSyohinSanST"_s}, {Qt::Key_F8, u"ClsMemoST"_s}};
    openSlip();
    line(0, u"PEN"_s, Money::fromInt(300));
    DataEnv.WorkDB.execute(u"update work.w売伝明細 set 数量 = 3, 単価 = 100, 仕入単価 = 50, 粗利 = 150 where 行番号 = 1"_s);
    reread();
    s->Calc明細();
    QTemporaryDir empty;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component.toStdString());
        const qsizetype shown = messages().size();
        for (int row : {0, 1}) {
            into(row, col商品名);
            // The registry points at a missing file only around the key press, so each press fails
            // to load its component and later steps see the registry reset.
            Com::setRegistryPath(empty.filePath(u"components.reg"_s));
            QTest::keyClick(s, c.key);
            Com::setRegistryPath(QString());
            // Each press, on a filled line and on an empty one, adds exactly one message to those
            // shown before this case.
            EXPECT_EQ(messages().size(), shown + row + 1);
            EXPECT_TRUE(messages().constLast().startsWith(c.component + u" を使えません。"_s)) << messages().constLast().toStdString();
        }
        EXPECT_EQ(names(3), u"PEN - -"_s);
        EXPECT_EQ(g->Cell(0, col数量).toDouble(), 3.0);
        EXPECT_EQ(money(0, col金額), Money::fromInt(300));
        EXPECT_EQ(money(0, col粗利), Money::fromInt(150));
        EXPECT_FALSE(g->Cell(0, colメモ).toBool());
        EXPECT_TRUE(g->Cell(1, col数量).isNull()) << "no default quantity on the empty line";
        EXPECT_EQ(total(s->txt税抜計), u"300"_s);
    }
}

TEST_F(UdenLines, AMemoPhraseBecomesAMemoLine) {
    settings(u"メモインデント数 = 2, メモ太字 = 1"_s);
    exec(u"insert into コードマスタ (kcode, code, sname) values ('メモ', '01', '送料込み')"_s);
    openSlip();
    line(0, u"PEN"_s, Money::fromInt(300));
    DataEnv.WorkDB.execute(u"update work.w売伝明細 set 粗利 = 50, 数量 = 3 where 行番号 = 1"_s);
    reread();
    into(0, col数量);
    whenShown(u"FrmMemoST"_s, [](Form* w) {
        auto* grid = child<DataGrid>(w, u"Grid"_s);
        grid->SetCurrentRow(0);
        // F5 in the phrase grid takes its current row, the first phrase 送料込み.
        key(grid, Qt::Key_F5);
    });
    QTest::keyClick(s, Qt::Key_F8);
    // The phrase takes the place of PEN on the line it was chosen from, though the cursor stood in
    // the quantity; the gross profit written earlier is left alone.
    EXPECT_EQ(g->Cell(0, col商品名).toString(), u"  送料込み"_s);
    EXPECT_TRUE(g->Cell(0, col数量).isNull());
    EXPECT_TRUE(g->Cell(0, col金額).isNull());
    EXPECT_TRUE(g->Cell(0, colメモ).toBool());
    EXPECT_TRUE(g->Cell(0, colBold).toBool());
    EXPECT_EQ(money(0, col粗利), Money::fromInt(50));
    // Closed without a choice: the line stays.
    whenShown(u"FrmMemoST"_s, [](Form* w) { key(w, Qt::Key_Escape); });
    into(1, col商品名);
    QTest::keyClick(s, Qt::Key_F8);
    EXPECT_TRUE(g->Cell(1, col商品名).isNull());
}

TEST_F(UdenLines, TheProductDetailPanelRegistersAndWritesTheLineBack) {
    settings(u"売上小数 = '単価'"_s);  // the stock price with decimals
    product(u"PEN"_s, Value(u"本"_s), Value(Money::fromInt(100)), Value(Money::fromInt(60)));
    openSlip();
    line(0, u"  PEN"_s);
    DataEnv.WorkDB.execute(u"update work.w売伝明細 set 数量 = 2, 単価 = 100, 金額 = 200 where 行番号 = 1"_s);
    line(1, u"NEW"_s);
    reread();
    into(2, col商品名);
    QTest::keyClick(s, Qt::Key_F12);
    EXPECT_FALSE(s->Cn商品詳細->isVisible()) << "no product on the line";
    into(0, col商品名);
    QTest::keyClick(s, Qt::Key_F12);
    ASSERT_TRUE(s->Cn商品詳細->isVisible());
    // The line's name carries a two-space indent; the panel shows it without.
    EXPECT_EQ(s->txt品名->text(), u"PEN"_s);
    EXPECT_EQ(s->cmb単位->Text(), u"本"_s);
    // The stock value follows either box.
    s->num在庫数->SetValue(Value(3.0));
    s->num在庫単価->SetValue(Value(Money::fromDouble(1.5)));
    // 3 × 1.5 = 4.5 shows as 5 and −3 × 1.5 = −4.5 as −5, so halves round away from zero.
    EXPECT_EQ(s->num在庫金額->GetValue().toDouble(), 5.0);
    s->num在庫数->SetValue(Value(-3.0));
    EXPECT_EQ(s->num在庫金額->GetValue().toDouble(), -5.0);
    s->num単価->SetValue(Value(120));
    // The confirmation is answered Yes in advance, before the button asks.
    boxes.Answer(R::Yes);
    QTest::mouseClick(s->findChild<QPushButton*>(u"cmd商品詳細登録"_s), Qt::LeftButton);
    EXPECT_TRUE(messages().contains(u"商品情報 を登録しました。"_s));
    EXPECT_FALSE(s->Cn商品詳細->isVisible());
    // The line gets the name back without its indent, and its amount is recomputed as 2 × 120.
    EXPECT_EQ(g->Cell(0, col商品名).toString(), u"PEN"_s);
    EXPECT_EQ(money(0, col金額), Money::fromInt(240)) << "the line's amount follows the new price";
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 単価 from 商品マスタ where 名称 = 'PEN'"_s).toMoney(), Money::fromInt(120));
    // An unregistered product opens with the line's values and is added.
    into(1, col商品名);
    QTest::keyClick(s, Qt::Key_F12);
    EXPECT_EQ(s->txt品名->text(), u"NEW"_s);
    // A product not in the master opens with zero sales and the purchase tax-exempt box clear.
    EXPECT_EQ(s->num売上回数->GetValue().toInt(), 0);
    EXPECT_FALSE(s->chk仕入非課税->isChecked());
    boxes.Answer(R::Yes);
    QTest::mouseClick(s->findChild<QPushButton*>(u"cmd商品詳細登録"_s), Qt::LeftButton);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 商品マスタ"_s).toInt(), 2);
    // A register that fails is reported and rolled back; the line and the panel stay.
    exec(u"create trigger refuse before update on 商品マスタ begin select raise(abort, 'refused'); end"_s);
    into(0, col商品名);
    QTest::keyClick(s, Qt::Key_F12);
    s->num単価->SetValue(Value(150));
    boxes.Answer(R::Yes);
    const int shown = int(messages().size());
    QTest::mouseClick(s->findChild<QPushButton*>(u"cmd商品詳細登録"_s), Qt::LeftButton);
    EXPECT_GT(messages().size(), shown);
    EXPECT_FALSE(messages().last().contains(u"を登録しました"_s));
    EXPECT_TRUE(s->Cn商品詳細->isVisible());
    // The line keeps 120, the price of the last registration that succeeded.
    EXPECT_EQ(money(0, col単価), Money::fromInt(120));
    exec(u"drop trigger refuse"_s);
    // In the unit box Enter and Down go to the price, Up to the class.
    QTest::keyClick(s, Qt::Key_F12);
    s->cmb単位->setFocus();
    QTest::keyClick(s->cmb単位, Qt::Key_Down);
    EXPECT_EQ(focus(), s->num単価);
    s->cmb単位->setFocus();
    QTest::keyClick(s->cmb単位, Qt::Key_Up);
    EXPECT_EQ(focus(), s->cmb商品区分);
}

}  // namespace

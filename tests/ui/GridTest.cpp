// The grid over a work table: the model's reads and writes on a real work
// file, and the editing, keys and panes of the grid on real widgets.
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include "support/Keys.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <span>
#include <tuple>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;


namespace {

// Two work tables: w明細 holds the slip lines the grids are bound to, and wコード holds
// kcode/code/sname rows that only the drop-down test fills.
const char* const kWorkSql =
    "create table w明細 (行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY,"
    " 非課税 BIT, 日付 DATETIME);"
    "create table wコード (kcode TEXT(20), code SHORT, sname TEXT(50));";

// Indices follow the order of kLines, so the hidden 行番号 is column 0 and every visible column keeps
// its model index in both panes.
enum Col { Col行番号, Col商品名, Col数量, Col単位, Col単価, Col金額, Col非課税, Col日付 };

// A line grid in the manner of the slips: the name in the left pane, Enter
// moving name -> quantity -> unit -> price -> amount -> next line.
constexpr GridColumn kLines[] = {
    {.field = u"行番号", .hidden = true},
    {.field = u"商品名", .caption = u"品  　　名", .widthTwips = 2600, .frozen = true, .dropDown = true,
     .enter = {.kind = EnterMove::ToColumn, .first = Col数量}},
    {.field = u"数量", .caption = u"数　量", .widthTwips = 1000, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = {.kind = EnterMove::ToColumn, .first = Col単位, .last = Col金額, .skip = EnterSkip::BySetting}},
    {.field = u"単位", .caption = u"単位", .widthTwips = 800, .align = GridAlign::Centre, .dropDown = true,
     .enter = {.kind = EnterMove::ToColumn, .first = Col単価, .last = Col金額, .skip = EnterSkip::BySetting}},
    {.field = u"単価", .caption = u"単　価", .widthTwips = 1400, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = {.kind = EnterMove::ToColumn, .first = Col金額, .last = Col金額, .skip = EnterSkip::Always}},
    {.field = u"金額", .caption = u"金　額", .widthTwips = 1600, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = {.kind = EnterMove::NextLine, .first = Col商品名}},
    {.field = u"非課税", .caption = u"非", .widthTwips = 500, .align = GridAlign::Centre, .kind = CellKind::Check},
    {.field = u"日付", .caption = u"日付", .widthTwips = 1400, .format = u"yy/mm/dd", .kind = CellKind::Date},
};

struct GridFixture : ::testing::Test {
    // Removed with everything in it when the fixture is destroyed, so no test sees another's
    // files.
    QTemporaryDir dir;
    Workspace ws;
    // Parent of the grid and the box after it, so both are deleted with the window.
    QWidget window;
    DataGrid* grid = nullptr;
    // The widget Tab leaves to; tests compare it with the focus widget to see that focus has left
    // the grid.
    QLineEdit* after = nullptr;

    // The default name is the work file SetUp creates; a second name gives the file a test reopens
    // the workspace on.
    QString workPath(const QString& name = u"work.mdb"_s) const { return dir.filePath(name); }
    QString dataPath() const { return dir.filePath(u"data.mdb"_s); }

    // An ASSERT here ends the test before its body runs if the workspace cannot open the two
    // files.
    void SetUp() override {
        createDatabaseFile(workPath(), QString::fromUtf8(kWorkSql));
        createDatabaseFile(dataPath(), u"create table x (a LONG);"_s);
        ASSERT_TRUE(ws.open(dataPath(), workPath()).ok());
    }

    // Asked of the workspace each time, so after ws.open on another file it returns the new work
    // database.
    Database work() const { return ws.work(); }

    // Rows get line numbers 1..lines, names 品1..品n and 非課税 0; every other column stays Null. All
    // inserts are committed as one transaction.
    void fill(int lines) {
        Transaction t(ws);
        for (int i = 1; i <= lines; ++i)
            work().execute(u"insert into w明細 (行番号, 商品名, 非課税) values (?, ?, 0)"_s, {i, u"品%1"_s.arg(i)});
        t.commit();
    }

    // The field is quoted because the names are Japanese. Rows are read in rowid order, so the
    // grid tests below hold only if their moves and copies leave the rowid order matching the
    // shown order. A Null reads as an empty string, as the expected lists show.
    QStringList column(const QString& field) const {
        QStringList out;
        for (Recordset rs = work().openRecordset(u"select %1 from w明細 order by rowid"_s.arg(quoteIdent(field))); !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }

    // The grid in a shown window, bound to w明細, with a box after it.
    void show(bool newRowLine = false, std::span<const GridColumn> columns = kLines) {
        // The layout stacks the grid above the box, which makes the box the next widget in the
        // focus chain.
        auto* v = new QVBoxLayout(&window);
        grid = new DataGrid(&window, u"Grid明細"_s);
        after = new QLineEdit(&window);
        v->addWidget(grid);
        v->addWidget(after);
        grid->SetColumns(columns);
        grid->SetEditable(true);
        grid->SetNewRowLine(newRowLine);
        grid->Model()->SetLineNumberField(u"行番号"_s);
        // Binding takes a function rather than a database, so the grid can ask the workspace
        // again; after a reopen it reads the new file only once Rebind is called.
        grid->BindTable([this] { return ws.work(); }, u"w明細"_s);
        window.resize(900, 400);
        window.show();
        // Key clicks go to the focus widget, which is only set once the window is really active;
        // the wait fails the test rather than sending keys nowhere.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }

    static QWidget* focus() { return QApplication::focusWidget(); }
    // The first character typed opens the cell's editor.
    static void type(const QString& text) { TypeText(text); }
    // Sent to whatever has focus at that moment: the grid, its left pane, an open editor or a
    // popup list.
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), k, m); }
    std::pair<int, int> at() const { return {grid->CurrentRow(), grid->CurrentColumn()}; }
    // Pairs made this way compare with at() inside EXPECT_EQ and print both cells on failure.
    static std::pair<int, int> cell(int row, int col) { return {row, col}; }
};

// The tester runs in Fatal mode, so any broken model contract during a reset, insert, move or
// remove ends the test at once.
TEST_F(GridFixture, ModelPassesTheItemModelTesterThroughEveryOperation) {
    fill(4);
    WorkTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetColumns(kLines);
    model.SetLineNumberField(u"行番号"_s);
    model.BindTable([this] { return ws.work(); }, u"w明細"_s);
    // Four rows from fill, with no new-row line yet.
    EXPECT_EQ(model.rowCount(), 4);
    model.SetNewRowLine(true);
    // rowCount counts the new-row line; RowCount, used below, counts only real rows.
    EXPECT_EQ(model.rowCount(), 5);
    model.SetCell(4, Col商品名, u"新"_s);  // the new-row line becomes a row
    EXPECT_EQ(model.RowCount(), 5);
    model.InsertRow(1);
    model.MoveRow(0, 3);
    model.CopyRow(1, 4);
    model.RemoveRow(2, true);
    // From here the expected values follow the rowid order that column() reads.
    model.SetCell(0, Col数量, 3);
    model.WriteRow(1, {{Col数量, 2}, {Col単価, 150}, {Col商品名, Value()}});
    EXPECT_EQ(column(u"数量"_s).mid(0, 2), (QStringList{u"3"_s, u"2"_s}));
    EXPECT_EQ(model.CellValue(1, Col単価), Value(Money::fromInt(150))) << "the row is read back in its column types";
    EXPECT_TRUE(model.CellValue(1, Col商品名).isNull());
    model.Refresh();
    model.SetNewRowLine(false);
    // Rows set directly from values, not from the table: 2 rows, CopyRow makes 3, InsertRow 4 and
    // RemoveRow 3.
    model.SetRows({{Value(1), Value(u"a"_s)}, {Value(2), Value(u"b"_s)}});
    model.MoveRow(1, 0);
    model.CopyRow(0, 2);
    model.InsertRow(2);
    model.RemoveRow(0, false);
    EXPECT_EQ(model.RowCount(), 3);
}

// The second row has only its line number, so every other cell of it is Null.
TEST_F(GridFixture, ModelShowsValuesInTheirColumnsFormatsAndNullAsEmpty) {
    work().execute(u"insert into w明細 (行番号, 商品名, 数量, 単価, 非課税, 日付) values (1, 'x', 1234, 0, 1, '2005-03-31 00:00:00')"_s);
    work().execute(u"insert into w明細 (行番号) values (2)"_s);
    WorkTableModel model;
    model.SetColumns(kLines);
    model.BindTable([this] { return ws.work(); }, u"w明細"_s);
    EXPECT_EQ(model.CellText(0, Col数量), u"1,234"_s);
    EXPECT_EQ(model.CellText(0, Col単価), QString());  // "#,###" shows 0 as nothing
    EXPECT_EQ(model.CellText(0, Col日付), u"05/03/31"_s);
    EXPECT_EQ(model.data(model.index(0, Col非課税), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_TRUE(model.CellValue(1, Col商品名).isNull());
    EXPECT_EQ(model.CellText(1, Col数量), QString());
    // The price shows nothing but still holds a zero Money, unlike the Null quantity of row 1.
    EXPECT_EQ(model.CellValue(0, Col単価), Value(Money::fromInt(0)));
}

TEST_F(GridFixture, ALongTableIsReadInBlocksAsItsRowsAreAskedFor) {
    fill(700);
    work().execute(u"delete from w明細 where 行番号 between 101 and 150"_s);  // a gap in the rowids
    WorkTableModel model;
    model.SetColumns(kLines);
    model.BindTable([this] { return ws.work(); }, u"w明細"_s);
    ASSERT_EQ(model.RowCount(), 650);
    auto line = [](int row) { return row < 100 ? row + 1 : row + 51; };
    // A row deleted after the read, in a block not read yet, shows empty.
    work().execute(u"delete from w明細 where 行番号 = 600"_s);
    model.SetCell(400, Col数量, 5);
    EXPECT_EQ(work().scalar(u"select 数量 from w明細 where 行番号 = ?"_s, {line(400)}).toDouble(), 5.0);
    // Rows from both sides of the gap, near the end and across the table are asked for in an order
    // that jumps about.
    for (int row : {0, 99, 100, 255, 256, 400, 511, 512, 548, 549, 550, 649}) {
        SCOPED_TRACE(row);
        if (line(row) == 600) EXPECT_TRUE(model.CellValue(row, Col商品名).isNull());
        else EXPECT_EQ(model.CellValue(row, Col商品名), Value(u"品%1"_s.arg(line(row))));
    }
    EXPECT_EQ(model.CellText(400, Col数量), u"5"_s);
    // RowId and RowOfId go both ways for the last row.
    EXPECT_EQ(model.RowOfId(model.RowId(649)), 649);

    // Rows not read before the workspace reopens are never read by their
    // rowids from the new file.
    WorkTableModel before;
    before.SetColumns(kLines);
    before.BindTable([this] { return ws.work(); }, u"w明細"_s);
    const QString other = workPath(u"other.mdb"_s);
    createDatabaseFile(other, QString::fromUtf8(kWorkSql));
    ASSERT_TRUE(ws.open(dataPath(), other).ok());
    fill(700);
    // Row 0 was read before the reopen, so it still shows the old file's name.
    EXPECT_EQ(before.CellValue(0, Col商品名), Value(u"品1"_s));
    EXPECT_TRUE(before.CellValue(600, Col商品名).isNull());
    // Refresh reads the rows again, now from the new file.
    before.Refresh();
    EXPECT_EQ(before.CellValue(600, Col商品名), Value(u"品601"_s));
}

TEST_F(GridFixture, TypingIntoACellWritesTheWorkTable) {
    fill(3);
    show();
    // Typing into an unedited cell opens the editor with the typed text; Return writes it.
    grid->SetCurrentCell(1, Col数量);
    type(u"12"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(column(u"数量"_s), (QStringList{u""_s, u"12"_s, u""_s}));
    EXPECT_EQ(grid->CellText(1, Col数量), u"12"_s);

    // A name typed over an existing one replaces it; emptied, it is Null.
    grid->SetCurrentCell(0, Col商品名);
    type(u"りんご"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(work().scalar(u"select 商品名 from w明細 where 行番号 = 1"_s), Value(u"りんご"_s));
    grid->SetCurrentCell(2, Col商品名);
    // F2 opens the editor on the existing text; End and the backspaces then empty it.
    key(Qt::Key_F2);
    key(Qt::Key_End);
    for (int i = 0; i < 3; ++i) key(Qt::Key_Backspace);
    // Down writes the emptied cell even though the cursor cannot move past the last row.
    key(Qt::Key_Down);
    EXPECT_TRUE(work().scalar(u"select 商品名 from w明細 where 行番号 = 3"_s).isNull());
    EXPECT_EQ(at(), cell(2, Col商品名)) << "no row below the last one";
}

// BeforeColUpdate gets the old and new values and may rewrite the new one or cancel with a
// message, which the grid shows in a box; AfterColUpdate follows only a write that happened.
TEST_F(GridFixture, UpdateEventsMayChangeOrRefuseTheValue) {
    fill(2);
    show();
    // Catches the boxes the grid shows instead of putting them on screen, and keeps the last one
    // for the checks below.
    MessageBoxScript boxes;
    QStringList log;
    QObject::connect(grid, &DataGrid::BeforeColUpdate, grid, [&](CellUpdate& u) {
        log << u"before %1 %2 %3"_s.arg(u.col).arg(u.oldValue.toString(), u.newValue.toString());
        // Quantities over 100 are refused; 500 below is.
        if (u.col == Col数量 && u.newValue.toDouble() > 100) {
            u.cancel = true;
            u.message = u"数量が大きすぎます"_s;
        }
        // Names are cut to three characters before they are written: ABCDEFG becomes ABC.
        if (u.col == Col商品名) u.newValue = Value(u.newValue.toString().left(3));
    });
    QObject::connect(grid, &DataGrid::AfterColUpdate, grid, [&](int row, int col) { log << u"after %1 %2"_s.arg(row).arg(col); });

    grid->SetCurrentCell(0, Col数量);
    type(u"500"_s);
    key(Qt::Key_Return);
    EXPECT_TRUE(work().scalar(u"select 数量 from w明細 where 行番号 = 1"_s).isNull()) << "refused: the old value stays";
    EXPECT_EQ(grid->CellText(0, Col数量), QString());
    EXPECT_EQ(boxes.Last().text, u"数量が大きすぎます"_s);
    EXPECT_EQ(boxes.Last().icon, MessageBox::Icon::Exclamation);
    EXPECT_EQ(at(), cell(0, Col数量)) << "the cursor stays in the cell";

    grid->SetCurrentCell(1, Col商品名);
    type(u"ABCDEFG"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(work().scalar(u"select 商品名 from w明細 where 行番号 = 2"_s), Value(u"ABC"_s));
    // Column 2 is the quantity with an empty old value and 500 new; column 1 is the name, from 品2
    // to ABCDEFG. Only the accepted name write gives an after entry, for row 1, column 1.
    EXPECT_EQ(log, (QStringList{u"before 2  500"_s, u"before 1 品2 ABCDEFG"_s, u"after 1 1"_s}));

    // An edit that leaves the value as it was raises no events.
    log.clear();
    grid->SetCurrentCell(1, Col商品名);
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    EXPECT_TRUE(log.isEmpty()) << log.join(u"; ").toStdString();
}

// The limits are checked as keys arrive and when text is pasted into the open editor, not when the
// value is written.
TEST_F(GridFixture, TextCellsStopTypingAndPastingAtTheirLimits) {
    // CP932 bytes for the name, characters for the unit.
    constexpr GridColumn columns[] = {
        {.field = u"行番号", .hidden = true},
        {.field = u"商品名", .caption = u"品名", .maxBytes = 6},
        {.field = u"単位", .caption = u"単位", .maxChars = 2},
    };
    fill(2);
    // This grid has only three columns, so column 1 is the name and column 2 the unit.
    show(false, columns);
    const auto editorText = [] { return qobject_cast<QLineEdit*>(focus())->text(); };

    grid->SetCurrentCell(0, 1);
    // In CP932, a and b take one byte each, 名 two, and c and d one each: six bytes in all, so e is
    // dropped.
    type(u"ab名cde"_s);
    EXPECT_EQ(editorText(), u"ab名cd"_s);
    // The caret is at the end of the name, so Right moves on to the unit.
    key(Qt::Key_Right);
    type(u"個個個"_s);
    // The unit counts characters, so only two of the three fit.
    EXPECT_EQ(editorText(), u"個個"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(column(u"商品名"_s).first(), u"ab名cd"_s);
    EXPECT_EQ(column(u"単位"_s).first(), u"個個"_s);

    // A paste keeps what fits, never half a character.
    grid->SetCurrentCell(1, 1);
    key(Qt::Key_F2);
    key(Qt::Key_End);
    // The cell holds 品2: two bytes plus one is three; あ makes five, and い would make seven.
    QApplication::clipboard()->setText(u"あいう"_s);
    qobject_cast<QLineEdit*>(focus())->paste();
    EXPECT_EQ(editorText(), u"品2あ"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(column(u"商品名"_s).last(), u"品2あ"_s);
}

TEST_F(GridFixture, LockedCellsAndTheReadOnlyGridRefuseInput) {
    fill(2);
    show();
    // Locking the amount column keeps it from opening an editor.
    grid->SetColumnLocked(Col金額, true);
    grid->SetCurrentCell(0, Col金額);
    type(u"99"_s);
    // The typed text neither opens an editor nor reaches the table.
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_TRUE(work().scalar(u"select 金額 from w明細 where 行番号 = 1"_s).isNull());
    EXPECT_EQ(grid->CurrentRow(), 0) << "typing in a locked cell does not search the rows";

    // A check cell ignores typing too; a locked one ignores clicks.
    grid->SetCurrentCell(1, Col非課税);
    type(u"1"_s);
    EXPECT_FALSE(work().scalar(u"select 非課税 from w明細 where 行番号 = 2"_s).toBool());

    // With the whole grid read-only, an unlocked number cell refuses typing too.
    grid->SetEditable(false);
    grid->SetCurrentCell(0, Col数量);
    type(u"5"_s);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_TRUE(work().scalar(u"select 数量 from w明細 where 行番号 = 1"_s).isNull());
}

// The frozen name column sits in a second table view named after the grid with _left; both views
// must keep the same vertical scroll value.
TEST_F(GridFixture, ThePanesScrollTogether) {
    fill(60);
    show();
    auto* left = grid->findChild<QTableView*>(u"Grid明細_left"_s);
    ASSERT_NE(left, nullptr);
    // Row 59 of 60 is out of sight in a 400-pixel window, so the grid has to scroll down.
    grid->SetCurrentCell(59, Col数量);
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(left->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
    grid->SetCurrentCell(0, Col商品名);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(left->verticalScrollBar()->value(), 0);
}

// TopRow is read from the view and stays settable after a rebind; RowAt and ColumnAt take grid
// coordinates and find cells in either pane.
TEST_F(GridFixture, TheTopRowIsReadAndSetAndPointsFindTheirCells) {
    fill(60);
    show();
    EXPECT_EQ(grid->TopRow(), 0);
    grid->SetTopRow(20);
    EXPECT_EQ(grid->TopRow(), 20);
    auto* left = grid->findChild<QTableView*>(u"Grid明細_left"_s);
    EXPECT_EQ(left->verticalScrollBar()->value(), 20);
    grid->Rebind();
    grid->SetTopRow(20);
    EXPECT_EQ(grid->TopRow(), 20);
    const QRect quantity = grid->visualRect(grid->Model()->index(22, Col数量));
    // The centre of the cell is mapped from the viewport into grid coordinates, the form RowAt
    // expects.
    const QPoint inQuantity = grid->viewport()->mapTo(grid, quantity.center());
    EXPECT_EQ(grid->RowAt(inQuantity), 22);
    EXPECT_EQ(grid->ColumnAt(inQuantity), Col数量);
    const QRect name = left->visualRect(grid->Model()->index(21, Col商品名));
    // A point over the left pane maps back to the name column, which is hidden in the main view.
    const QPoint inName = left->viewport()->mapTo(grid, name.center());
    EXPECT_EQ(grid->RowAt(inName), 21);
    EXPECT_EQ(grid->ColumnAt(inName), Col商品名);
    EXPECT_EQ(grid->RowAt(QPoint(5, 2)), -1);  // over the column headers
    // 500 is past the 60 rows; the test only expects the view to scroll as far as it can, beyond
    // row 20.
    grid->SetTopRow(500);
    EXPECT_GT(grid->TopRow(), 20);
}

// fill leaves the flag at 0, so every flip shows up as a change of the stored bit.
TEST_F(GridFixture, CheckCellsFlipOncePerClickDoubleClickOrSpace) {
    fill(1);
    show();
    auto flag = [&] { return work().scalar(u"select 非課税 from w明細"_s).toBool(); };
    const QPoint p = grid->visualRect(grid->model()->index(0, Col非課税)).center();
    // A single click on the check cell flips the bit and writes it at once.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(flag());
    // A real double-click: a click, then the second press arrives as the
    // double-click, then its release.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
    // The click and the double-click together flip the bit once, from True back to False.
    EXPECT_FALSE(flag()) << "a double-click flips once";
    // Focus goes back to the grid so that Space reaches the check cell rather than another widget.
    grid->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(flag());
}

TEST_F(GridFixture, DropDownPicksACodeFromTheCodeTable) {
    fill(2);
    for (int code = 1; code <= 3; ++code)
        work().execute(u"insert into wコード values ('単位', ?, ?)"_s, {code, QStringList{u"個"_s, u"箱"_s, u"ケース"_s}[code - 1]});
    show();
    grid->SetDropDownQuery(Col単位, work(), u"select code, sname from wコード where kcode = ? order by code"_s, {u"単位"_s}, 1);
    std::vector<std::tuple<int, int, int>> picks;
    // Each pick reports the grid row, the grid column and the row chosen in the list.
    QObject::connect(grid, &DataGrid::DropDownPick, grid, [&](int row, int col, int listRow) { picks.emplace_back(row, col, listRow); });

    grid->SetCurrentCell(1, Col単位);
    key(Qt::Key_F4);
    // The combo is looked up as the focus widget, or else among the grid's children.
    auto* combo = qobject_cast<QComboBox*>(focus()) ? qobject_cast<QComboBox*>(focus()) : grid->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    ASSERT_TRUE(combo->view()->isVisible()) << "F4 drops the list down";
    // Down moves from the first entry to the second, code 2, whose sname 箱 is what the cell
    // stores.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(work().scalar(u"select 単位 from w明細 where 行番号 = 2"_s), Value(u"箱"_s));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0], std::make_tuple(1, int(Col単位), 1));
    // A pick writes the cell and closes the editor.
    EXPECT_FALSE(grid->IsEditing());

    // A word typed into a drop-down cell that takes typing is kept as typed.
    grid->SetCurrentCell(0, Col単位);
    // ダース is not in the list; it is written as typed and raises no pick.
    type(u"ダース"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(debugString(work().scalar(u"select 単位 from w明細 where 行番号 = 1"_s)), debugString(Value(u"ダース"_s)));
    EXPECT_EQ(picks.size(), 1u);

    // A list of several columns shows each in its format; the bound one is taken.
    grid->SetDropDown(Col商品名, {.captions = {u"品　　名"_s, u"単位"_s, u"単価"_s},
                                  .rows = {{u"りんご"_s, u"個"_s, Money::fromInt(1500)}, {u"梨"_s, u"箱"_s, Money::fromInt(800)}},
                                  .boundColumn = 0,
                                  .formats = {{}, {}, u"#,###"_s}});
    grid->SetCurrentCell(1, Col商品名);
    // Alt+Down opens the list as a table popup, which takes focus.
    key(Qt::Key_Down, Qt::AltModifier);
    auto* popup = qobject_cast<QTableView*>(focus());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->model()->index(0, 2).data().toString(), u"1,500"_s);
    EXPECT_EQ(popup->model()->headerData(0, Qt::Horizontal).toString(), u"品　　名"_s);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    // Row 1 of the list is 梨; column 0 is bound, so the name is what the cell gets.
    EXPECT_EQ(grid->Cell(1, Col商品名), Value(u"梨"_s));
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[1], std::make_tuple(1, int(Col商品名), 1));
}

TEST_F(GridFixture, EnterMovesAlongTheLineAsTheColumnsSay) {
    // Row 0: nothing filled; row 1: unit, price and amount filled.
    fill(3);
    // Row 1 has unit 個, price 100 and amount 200; row 0 has only the price.
    work().execute(u"update w明細 set 単位 = '個', 単価 = 100, 金額 = 200 where 行番号 = 2"_s);
    work().execute(u"update w明細 set 単価 = 100 where 行番号 = 1"_s);
    show();
    const struct {
        bool skip;
        int row, col;
        int toRow, toCol;
    } cases[] = {
        {false, 0, Col商品名, 0, Col数量},
        {false, 0, Col数量, 0, Col単位},   // without skipping, always the unit
        {false, 1, Col数量, 1, Col単位},
        {true, 0, Col数量, 0, Col単位},    // the first empty of unit, price, amount
        {true, 1, Col数量, 2, Col商品名},  // all filled: the next line's name
        {false, 0, Col単位, 0, Col単価},
        {true, 0, Col単位, 0, Col金額},    // price filled: the amount
        {false, 0, Col単価, 0, Col金額},   // the price always looks at the amount
        {false, 1, Col単価, 2, Col商品名},
        {false, 0, Col金額, 1, Col商品名},
        {false, 2, Col金額, 2, Col商品名}, // the last line stays, at its name
        {false, 0, Col非課税, 0, Col日付}, // the grid's own: one cell right
        {false, 0, Col日付, 0, Col日付},   // and no wrap at the end
    };
    // Each case sets the skip setting first, then presses Enter without typing, so only the move
    // is checked.
    for (const auto& c : cases) {
        grid->SetEnterSkipsFilled(c.skip);
        grid->SetCurrentCell(c.row, c.col);
        key(Qt::Key_Return);
        EXPECT_EQ(at(), cell(c.toRow, c.toCol)) << "skip " << c.skip << " from " << c.row << "," << c.col;
    }

    // A screen's Enter handler runs after the edit is written and may take
    // the move over.
    QObject::connect(grid, &DataGrid::EnterKey, grid, [&](int row, int col, bool& handled) {
        if (col != Col数量) return;
        // 3 times the row's price of 100 gives an amount of 300.
        grid->SetCell(row, Col金額, grid->Cell(row, Col数量).toDouble() * grid->Cell(row, Col単価).toDouble());
        handled = true;
        // The handler moves the cursor itself; handled then stops the grid's own move to the unit.
        grid->SetCurrentCell(row, Col日付);
    });
    grid->SetCurrentCell(0, Col数量);
    type(u"3"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(work().scalar(u"select 金額 from w明細 where 行番号 = 1"_s).toDouble(), 300.0);
    EXPECT_EQ(at(), cell(0, Col日付));
}

// Each pane hides the other's columns: the left pane shows only the frozen name, and the main view
// hides it.
TEST_F(GridFixture, ArrowsTabAndTheLeftPane) {
    fill(3);
    show();
    auto* left = grid->findChild<QTableView*>(u"Grid明細_left"_s);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->isColumnHidden(Col数量));
    EXPECT_FALSE(left->isColumnHidden(Col商品名));
    EXPECT_TRUE(grid->isColumnHidden(Col商品名));
    // The left pane has its own header, so the name's caption shows above it.
    EXPECT_FALSE(left->findChild<QHeaderView*>() == nullptr);

    // Choosing a name cell moves focus into the left pane, where its editor opens.
    grid->SetCurrentCell(0, Col商品名);
    EXPECT_EQ(focus(), left) << "the name is edited in the left pane";
    type(u"梨"_s);
    key(Qt::Key_Right);  // the caret is at the end: on to the quantity
    EXPECT_EQ(at(), cell(0, Col数量));
    EXPECT_EQ(focus(), grid);
    EXPECT_EQ(work().scalar(u"select 商品名 from w明細 where 行番号 = 1"_s), Value(u"梨"_s));
    key(Qt::Key_Left);
    EXPECT_EQ(at(), cell(0, Col商品名));
    // The hidden line number column left of the name is never reached.
    key(Qt::Key_Left);
    EXPECT_EQ(at(), cell(0, Col商品名)) << "no wrap at the left edge";
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(at(), cell(2, Col商品名));

    // Tab writes the edit and leaves the grid.
    grid->SetCurrentCell(1, Col数量);
    type(u"7"_s);
    // Tab writes the open edit before focus moves on to the box.
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), after);
    EXPECT_EQ(work().scalar(u"select 数量 from w明細 where 行番号 = 2"_s).toDouble(), 7.0);

    // With Tab kept inside, it moves one cell, Shift+Tab one back.
    grid->SetTabLeavesGrid(false);
    grid->setFocus();
    grid->SetCurrentCell(1, Col数量);
    key(Qt::Key_Tab);
    EXPECT_EQ(at(), cell(1, Col単位));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    // Two steps back from the unit: first the quantity, then the name in the left pane.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(at(), cell(1, Col商品名));

    // Leaving the grid any other way writes the edit too.
    grid->setFocus();
    grid->SetCurrentCell(2, Col数量);
    type(u"9"_s);
    // Focus moved by the program, not by a key, still writes the open edit.
    after->setFocus();
    EXPECT_EQ(work().scalar(u"select 数量 from w明細 where 行番号 = 3"_s).toDouble(), 9.0);
    EXPECT_FALSE(grid->IsEditing());
}

TEST_F(GridFixture, DatesAreTypedInEitherCalendarAndRefusedWhenNoDate) {
    fill(1);
    show();
    grid->SetCurrentCell(0, Col日付);
    // H17 is a year in the Japanese era calendar; it is stored as 2005-03-31 and shown in the
    // yy/mm/dd format.
    type(u"H17/03/31"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(work().scalar(u"select 日付 from w明細"_s).toDate(), Date(2005, 3, 31));
    EXPECT_EQ(grid->CellText(0, Col日付), u"05/03/31"_s);
    grid->SetCurrentCell(0, Col日付);
    // February has no 30th day, so the value is refused: the stored date stays 2005-03-31 and the
    // cursor stays in the cell.
    type(u"2005/02/30"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(work().scalar(u"select 日付 from w明細"_s).toDate(), Date(2005, 3, 31));
    EXPECT_EQ(at(), cell(0, Col日付));
}

// The fixture names the line number field, so inserts, deletes with renumbering and moves keep 行番号
// running 1..n in the shown order.
TEST_F(GridFixture, InsertDeleteAndMoveRenumberTheLines) {
    fill(5);
    show();
    grid->SetCurrentCell(2, Col数量);
    // The new empty line goes in at row 2, pushing 品3 down; InsertRow returns that row.
    EXPECT_EQ(grid->InsertRow(2), 2);
    EXPECT_EQ(column(u"商品名"_s), (QStringList{u"品1"_s, u"品2"_s, u""_s, u"品3"_s, u"品4"_s, u"品5"_s}));
    EXPECT_EQ(column(u"行番号"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));
    EXPECT_EQ(at(), cell(2, Col数量));

    // 品1 goes, and the other lines keep the numbers 2 to 6.
    grid->DeleteRow(0, false);  // the slip's delete leaves a gap
    EXPECT_EQ(column(u"行番号"_s), (QStringList{u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));
    // Row 1 is now the empty line; removing it with renumbering leaves 品2 to 品5 numbered 1 to 4.
    grid->DeleteRow(1, true);
    EXPECT_EQ(column(u"商品名"_s), (QStringList{u"品2"_s, u"品3"_s, u"品4"_s, u"品5"_s}));
    EXPECT_EQ(column(u"行番号"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));

    work().execute(u"update w明細 set 非課税 = 1, 数量 = 2.5 where 商品名 = '品2'"_s);
    // 品2 moves from row 0 to row 2; the cursor was on row 2 and stays on that row index.
    grid->MoveRow(0, 2);  // every column travels with its line
    EXPECT_EQ(column(u"商品名"_s), (QStringList{u"品3"_s, u"品4"_s, u"品2"_s, u"品5"_s}));
    EXPECT_EQ(column(u"行番号"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(column(u"数量"_s), (QStringList{u""_s, u""_s, u"2.5"_s, u""_s}));
    EXPECT_EQ(grid->Cell(2, Col非課税), Value(true));
    EXPECT_EQ(at(), cell(2, Col数量));
    // 品5 moves from the last row to the top.
    grid->MoveRow(3, 0);
    EXPECT_EQ(column(u"商品名"_s), (QStringList{u"品5"_s, u"品3"_s, u"品4"_s, u"品2"_s}));
    EXPECT_EQ(grid->RowCount(), 4);

    // A copy goes above the row it is put before, with every column.
    grid->CopyRow(3, 1);
    EXPECT_EQ(column(u"商品名"_s), (QStringList{u"品5"_s, u"品2"_s, u"品3"_s, u"品4"_s, u"品2"_s}));
    EXPECT_EQ(column(u"数量"_s), (QStringList{u""_s, u"2.5"_s, u""_s, u""_s, u"2.5"_s}));
    EXPECT_EQ(column(u"行番号"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(at(), cell(1, Col数量));
}

TEST_F(GridFixture, NewRowLineAddsRowsAndEnterReachesIt) {
    fill(1);
    show(true);
    // One real row plus the new-row line below it.
    EXPECT_EQ(grid->model()->rowCount(), 2);
    grid->SetCurrentCell(0, Col金額);
    // Enter on the amount goes to the next line, here the new-row line.
    key(Qt::Key_Return);
    EXPECT_EQ(at(), cell(1, Col商品名));
    EXPECT_TRUE(grid->AtNewRowLine());
    type(u"追加"_s);
    // Writing the name turns the new-row line into a real row numbered 2, and Enter follows the
    // name's move to the quantity.
    key(Qt::Key_Return);
    EXPECT_EQ(column(u"商品名"_s), (QStringList{u"品1"_s, u"追加"_s}));
    EXPECT_EQ(column(u"行番号"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(at(), cell(1, Col数量));
    // Two real rows and a fresh new-row line.
    EXPECT_EQ(grid->model()->rowCount(), 3);

    // Leaving the new-row line without typing adds nothing.
    grid->SetCurrentCell(2, Col商品名);
    key(Qt::Key_F2);
    // The editor was opened but nothing was typed, so leaving it adds no row.
    key(Qt::Key_Up);
    EXPECT_EQ(grid->RowCount(), 2);
}

// An opening-balance grid: a mark, a name and an amount; Enter in a filled
// amount goes to the next line's name, the new-row line included.
enum { ColMark, ColName, ColAmount };
// The columns reuse w明細 fields: 非課税 as the mark, 商品名 as the name and 金額 as the amount. This grid
// has no line number column.
constexpr GridColumn kOpening[] = {
    {.field = u"非課税", .widthTwips = 400, .align = GridAlign::Centre, .kind = CellKind::Check},
    {.field = u"商品名", .caption = u"顧　客　名", .widthTwips = 3000, .enter = {.kind = EnterMove::ToColumn, .first = ColAmount}, .ime = Ime::On},
    {.field = u"金額", .caption = u"残高", .widthTwips = 1500, .align = GridAlign::Right, .format = u"#,###", .kind = CellKind::Number,
     .enter = {.kind = EnterMove::NextLine, .first = ColName, .whenFilled = true}, .ime = Ime::Off},
};

TEST_F(GridFixture, EnterOnAnEmptyAmountStaysAndAFilledOneReachesTheNewLine) {
    fill(1);
    show(true, kOpening);
    // Reads the input hints of the focus widget, which is the grid or the cell's editor.
    const auto latin = [] { return bool(focus()->inputMethodHints() & Qt::ImhLatinOnly); };
    grid->SetCurrentCell(0, ColAmount);
    EXPECT_TRUE(latin()) << "the input method is off in the amount";
    key(Qt::Key_Return);
    // The amount moves only when filled, and a Null amount is not.
    EXPECT_EQ(at(), cell(0, ColAmount)) << "an empty amount: Enter does nothing";
    grid->SetCurrentCell(0, ColName);
    EXPECT_FALSE(latin());
    key(Qt::Key_F2);
    EXPECT_FALSE(latin()) << "and on in the name's editor";
    type(u"zz"_s);
    key(Qt::Key_Escape);  // drops the edit: the name stays as it was
    grid->SetCurrentCell(0, ColAmount);
    type(u"5000"_s);
    key(Qt::Key_Return);
    // 5000 fills the amount, so Enter goes to row 1, the new-row line, at its name.
    EXPECT_EQ(at(), cell(1, ColName));
    type(u"new"_s);
    // Enter on the name follows its move to the amount.
    key(Qt::Key_Return);
    type(u"-300"_s);
    key(Qt::Key_Return);
    // The second amount takes the cursor on to the next new-row line at row 2.
    EXPECT_EQ(at(), cell(2, ColName));
    EXPECT_EQ(column(u"金額"_s), (QStringList{u"5000"_s, u"-300"_s}));
    EXPECT_EQ(column(u"商品名"_s), (QStringList{u"品1"_s, u"new"_s}));

    // A double-click anywhere in a row may flip its mark (the screen's rule).
    QObject::connect(grid, &DataGrid::DoubleClick, grid, [&](int row, int) { grid->SetCell(row, ColMark, !grid->Cell(row, ColMark).toBool()); });
    const QPoint p = grid->visualRect(grid->model()->index(1, ColAmount)).center();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
    // Row 0 keeps the 0 from fill; row 1 is flipped to True.
    EXPECT_EQ(column(u"非課税"_s), (QStringList{u"False"_s, u"True"_s}));
}

// The grid reports the source and target rows; the handler does the move itself.
TEST_F(GridFixture, ARowDraggedOntoAnotherIsReportedForTheScreenToMove) {
    fill(4);
    show();
    grid->SetRowDragEnabled(true);
    QObject::connect(grid, &DataGrid::RowDropped, grid, [&](int from, int to) { grid->MoveRow(from, to); });
    auto centre = [&](int row) { return grid->visualRect(grid->model()->index(row, Col数量)).center(); };
    // The press on row 0 and the moves through rows 1 and 2 make a drag; the release on row 2
    // reports 0 to 2.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(0));
    QTest::mouseMove(grid->viewport(), centre(1));
    QTest::mouseMove(grid->viewport(), centre(2));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(2));
    // 品1 moves to row 2, and the line numbers stay 1 to 4.
    EXPECT_EQ(column(u"商品名"_s), (QStringList{u"品2"_s, u"品3"_s, u"品1"_s, u"品4"_s}));
    EXPECT_EQ(column(u"行番号"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    // A click is no drag.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(3));
    EXPECT_EQ(column(u"商品名"_s), (QStringList{u"品2"_s, u"品3"_s, u"品1"_s, u"品4"_s}));
}

// The source is read-only, yet a drag from it still reaches the target, which reports the source
// grid with the dragged row and column.
TEST_F(GridFixture, ACellDraggedOntoAnotherGridIsReportedThereWithTheCell) {
    fill(3);
    show();
    grid->SetEditable(false);  // a read-only source, as a preview is
    auto* target = new DataGrid(&window, u"target"_s);
    window.layout()->addWidget(target);
    target->SetColumns(kLines);
    target->BindTable([this] { return ws.work(); }, u"w明細"_s);
    // Lets the window lay out the target, so its geometry is valid before points on it are
    // computed.
    QApplication::processEvents();
    grid->SetCellDragTarget(target);
    std::vector<std::tuple<DataGrid*, int, int>> drops;
    QObject::connect(target, &DataGrid::CellDropped, target, [&](DataGrid* s, int r, int c) { drops.emplace_back(s, r, c); });
    auto centre = [&](int row, int col) { return grid->visualRect(grid->model()->index(row, col)).center(); };
    // A point of the target, as the source's viewport sees it.
    auto over = [&](QWidget* w, QPoint p) { return grid->viewport()->mapFromGlobal(w->mapToGlobal(p)); };

    grid->SetCurrentCell(0, Col商品名);
    // The drag starts on row 2, unit, while the current cell is row 0, name.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(2, Col単位));
    QTest::mouseMove(grid->viewport(), centre(1, Col数量));
    // The release point is the target's centre, mapped into the source viewport so the press, move
    // and release all go to one widget.
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, over(target, target->rect().center()));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], std::make_tuple(grid, 2, int(Col単位)));
    EXPECT_EQ(at(), cell(2, Col単位)) << "the dragged cell is current, not the one under the pointer";

    // Released over the source itself or outside both: nothing is dropped.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(0, Col数量));
    QTest::mouseMove(grid->viewport(), centre(1, Col数量));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(1, Col数量));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(0, Col数量));
    QTest::mouseMove(grid->viewport(), centre(1, Col数量));
    // A point above and left of the window is outside both grids.
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, over(&window, {-50, -50}));
    // A click is no drag; without a target no drag starts.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(1, Col単位));
    grid->SetCellDragTarget(nullptr);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(0, Col数量));
    QTest::mouseMove(grid->viewport(), centre(1, Col数量));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, over(target, target->rect().center()));
    // Only the first drag was reported.
    EXPECT_EQ(drops.size(), 1u);

    // The target's column can be set on its current row.
    target->SetCurrentCell(1, Col商品名);
    // Only the column changes; the row stays 1.
    target->SetCurrentColumn(Col単価);
    EXPECT_EQ(std::make_pair(target->CurrentRow(), target->CurrentColumn()), std::make_pair(1, int(Col単価)));
}

TEST_F(GridFixture, MovesToTheRowAPredicateFinds) {
    fill(4);
    show();
    grid->SetCurrentCell(0, Col数量);
    // The predicate finds row 2, holding 品3; the cursor goes there and stays in the quantity
    // column.
    EXPECT_TRUE(grid->MoveToRow([&](int row) { return grid->Cell(row, Col商品名) == Value(u"品3"_s); }));
    EXPECT_EQ(at(), cell(2, Col数量));
    // When nothing matches, it returns false and leaves the cursor where it was.
    EXPECT_FALSE(grid->MoveToRow([](int) { return false; }));
    EXPECT_EQ(at(), cell(2, Col数量));
}

TEST_F(GridFixture, AFailedWriteIsReportedAndTheCellKeepsItsValue) {
    fill(1);
    // The trigger aborts every update of the name with the message 書けません, so any write to that
    // column fails.
    work().execute(u"create trigger work.no_names before update of 商品名 on w明細 begin select raise(abort, '書けません'); end"_s);
    show();
    QStringList failures;
    // A write started by the editor is reported through this signal rather than thrown.
    QObject::connect(grid, &DataGrid::WriteFailed, grid, [&](const DbError& e) { failures << e.message(); });
    grid->SetCurrentCell(0, Col商品名);
    type(u"X"_s);
    key(Qt::Key_Return);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(u"書けません"_s)) << failures[0].toStdString();
    // The grid still shows the old name and the cursor stays in the cell.
    EXPECT_EQ(grid->Cell(0, Col商品名), Value(u"品1"_s));
    EXPECT_EQ(at(), cell(0, Col商品名));
    // A program call to SetCell gets the error thrown instead of signalled.
    EXPECT_THROW(grid->SetCell(0, Col商品名, u"Y"_s), DbError);
}

// The grid holds the rows of the first file until Rebind; until then, writes and inserts against
// the new file fail.
TEST_F(GridFixture, ReadsTheNewFileAfterTheWorkspaceReopens) {
    fill(2);
    show();
    const QString other = workPath(u"other.mdb"_s);
    createDatabaseFile(other, QString::fromUtf8(kWorkSql));
    ASSERT_TRUE(ws.open(dataPath(), other).ok());
    // The new file has one row, whose name is 別.
    work().execute(u"insert into w明細 (行番号, 商品名) values (1, '別')"_s);

    // Rows read before the reopen are never written by their rowids into
    // the new file: the write is refused and reported.
    QStringList failures;
    QObject::connect(grid, &DataGrid::WriteFailed, grid, [&](const DbError& e) { failures << e.message(); });
    grid->SetCurrentCell(0, Col商品名);
    type(u"old"_s);
    key(Qt::Key_Return);
    // The typed name is refused and the row in the new file keeps 別.
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(work().scalar(u"select 商品名 from w明細"_s), Value(u"別"_s));
    // InsertRow throws rather than signals, and no row is added.
    EXPECT_THROW(grid->InsertRow(0), DbError);
    EXPECT_EQ(work().scalar(u"select count(*) from w明細"_s).toInt(), 1);

    // Rebind reads the new file: one row, whose quantity can then be written.
    grid->Rebind();
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->Cell(0, Col商品名), Value(u"別"_s));
    grid->SetCurrentCell(0, Col数量);
    type(u"3"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(work().scalar(u"select 数量 from w明細"_s).toDouble(), 3.0);
    EXPECT_EQ(work().filePath(), other);
}

}  // namespace

TEST_F(GridFixture, PastTheLastRowThereIsNoCurrentRowUntilTheCursorMoves) {
    fill(3);
    show();
    grid->SetCurrentCell(1, Col商品名);
    // Past the last row, the grid has no current row, and CurrentRow returns -1.
    grid->MovePastLastRow();
    EXPECT_TRUE(grid->PastLastRow());
    EXPECT_EQ(grid->CurrentRow(), -1);
    // No row holds 品9, so the search fails and there is still no current row.
    EXPECT_FALSE(grid->MoveToRow([this](int r) { return grid->Cell(r, Col商品名) == Value(u"品9"_s); }));
    EXPECT_EQ(grid->CurrentRow(), -1);
    // Setting a cell leaves the past-the-end state.
    grid->SetCurrentCell(2, Col商品名);
    EXPECT_FALSE(grid->PastLastRow());
    EXPECT_EQ(grid->CurrentRow(), 2);
}

namespace {

// The header height is measured before and after, against the line spacing of the header's font.
TEST_F(GridFixture, HeaderLinesMakeBothPanesTallEnoughToWrapCaptions) {
    show();
    const int before = grid->horizontalHeader()->height();
    const int line = grid->horizontalHeader()->fontMetrics().lineSpacing();
    grid->SetHeaderLines(2);
    // Lets the header resize before it is measured.
    QApplication::processEvents();
    EXPECT_GE(grid->horizontalHeader()->height(), 2 * line);
    EXPECT_GT(grid->horizontalHeader()->height(), before);
    EXPECT_TRUE(int(grid->horizontalHeader()->defaultAlignment()) & int(Qt::TextWordWrap));
    // Every other table view inside the grid, such as the left pane, must match the main header's
    // height and wrap its captions too.
    for (QTableView* pane : grid->findChildren<QTableView*>()) {
        if (pane == grid) continue;
        EXPECT_EQ(pane->horizontalHeader()->height(), grid->horizontalHeader()->height());
        EXPECT_TRUE(int(pane->horizontalHeader()->defaultAlignment()) & int(Qt::TextWordWrap));
    }
}

}  // namespace

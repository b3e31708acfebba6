/*
 * A DataGrid over a work-database line table whose rows are slip lines numbered by the table's
 * lineField. BindLines must come first: it sets table_, which every other method uses. A row drop
 * records the source and target line numbers in the shared 明細DragData and emits LineDropped; a
 * later DropCommand takes that record, clears it, and moves or copies the line. Each change to the
 * lines commits the pending edit, runs the database operation, then calls RestoreView, which
 * rebinds and puts the top row and cursor offset back. The *Command methods report DbError
 * themselves; InsertAtCurrent, RunDrop and PlaceNames pass it to the caller.
 */
#include "app/lines/LineGrid.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/core/codes.h"
#include "app/lines/SlipLook.h"
#include "platform/ui/NumberBox.h"

#include <algorithm>

// Toggles between the move and copy captions; any other text comes back unchanged.
QString LineGrid::NextMode(const QString& caption) {
    if (caption == MoveCaption) return CopyCaption;
    if (caption == CopyCaption) return MoveCaption;
    return caption;
}

LineGrid::LineGrid(QWidget* parent, const QString& name) : DataGrid(parent, name) {
    connect(this, &DataGrid::RowDropped, this, [this](int from, int to) {
        // The pending edit is stored before the line numbers are read.
        CommitEdit();
        明細DragData.DragFlag = true;
        // Row indexes become line numbers, which still identify the lines after a rebind.
        明細DragData.DragFromRow = std::int16_t(lineNumber(from));
        明細DragData.DragToRow = std::int16_t(lineNumber(to));
        // The cursor moves to the drop row, in at least the first name column.
        SetCurrentCell(to, std::max(firstNameColumn(), CurrentColumn()));
        emit LineDropped();
    });
}

int LineGrid::firstNameColumn() const {
    for (int c = 0; c < ColumnCount(); ++c)
        if (Column(c).field == table_.nameField) return c;
    return 0;
}

int LineGrid::lineNumber(int row) const {
    for (int c = 0; c < ColumnCount(); ++c)
        if (Column(c).field == table_.lineField) return int(Cell(row, c).toInt());
    return 0;
}

void LineGrid::BindLines(const LineTable& table) {
    table_ = table;
    SetEditable(true);
    SetRowDragEnabled(true);
    // This is set before BindTable so that the model knows which field numbers the lines.
    Model()->SetLineNumberField(table.lineField);
    BindTable([] { return DataEnv.WorkDB; }, table.table);
}

void LineGrid::ClearLines(const QStringList& alsoEmpty) {
    CommitEdit();
    ::ClearLines(DataEnv.Ws, DataEnv.WorkDB, table_, alsoEmpty);
    // Top 0, offset 0 and the name column put the cursor on the first line.
    RestoreView({0, 0, firstNameColumn()});
}

int LineGrid::FilledLines() const { return CountFilledLines(DataEnv.WorkDB, table_); }

bool LineGrid::InsertAtCurrent() {
    CommitEdit();
    const int row = CurrentRow();
    if (row < 0 && RowCount()) return true;
    const int n = row < 0 ? 1 : lineNumber(row);
    View v = CurrentView();
    // False means InsertLine could not make room; InsertLineCommand then shows 行指定余白なし.
    if (!InsertLine(DataEnv.Ws, DataEnv.WorkDB, table_, n)) return false;
    // The cursor goes to the n-th line from the top of the slip.
    v.index = n - 1 - v.top;
    RestoreView(v);
    return true;
}

LineGrid::View LineGrid::CurrentView() const {
    // TopRow and CurrentRow can be -1, and both are clamped to 0.
    const int top = std::max(0, TopRow());
    return {top, std::max(0, CurrentRow()) - top, CurrentColumn()};
}

void LineGrid::RestoreView(const View& v) {
    Rebind();
    if (!RowCount()) return;
    SetTopRow(v.top);
    // For example, top 10, offset 4 and 12 rows give 14, which is clamped to row 11.
    const int row = std::clamp(TopRow() + std::max(0, v.index), 0, RowCount() - 1);
    SetCurrentCell(row, v.col >= 0 ? v.col : firstNameColumn());
    // Keeping the current row in view may have scrolled: the former top line
    // goes back to the top.
    SetTopRow(v.top);
}

bool LineGrid::RunDrop(const QString& mode) {
    const int F = 明細DragData.DragFromRow, T = 明細DragData.DragToRow;
    // Cleared before anything else, so a recorded drop runs at most once, even when it does
    // nothing.
    明細DragData = {};
    // A drop onto its own line changes nothing and returns false.
    if (F == T) return false;
    CommitEdit();
    View v = CurrentView();
    if (mode == MoveCaption) {
        MoveLine(DataEnv.Ws, DataEnv.WorkDB, table_, F, T);
        // The cursor on the displayed row above the drop row.
        v.index = v.index > 0 ? v.index - 1 : 0;
    } else {
        // The copy takes the drop row's place.
        CopyLine(DataEnv.Ws, DataEnv.WorkDB, table_, F, T);
    }
    RestoreView(v);
    return true;
}

bool LineGrid::WriteLine(int row, const std::vector<std::pair<int, Value>>& cells) {
    if (row < 0 || row >= RowCount()) return false;
    try {
        Model()->WriteRow(row, cells);
        return true;
    } catch (const DbError& e) {
        ReportDbFailure(e, QStringLiteral("明細の書き込み"));
        return false;
    }
}

bool LineGrid::InsertLineCommand() {
    try {
        if (InsertAtCurrent()) return true;
        // Reached only when InsertAtCurrent returned false.
        ShowMsg(Msg::行指定余白なし);
    } catch (const DbError& e) {
        ReportDbFailure(e, QStringLiteral("行挿入"));
    }
    return false;
}

bool LineGrid::DeleteLineCommand() {
    const int row = CurrentRow();
    if (row < 0) return false;
    try {
        DeleteRow(row, false);
    } catch (const DbError& e) {
        ReportDbFailure(e, QStringLiteral("行削除"));
        return false;
    }
    // The focus goes back to the grid after a successful delete.
    setFocus(Qt::OtherFocusReason);
    return true;
}

bool LineGrid::DropCommand(const QString& mode) {
    try {
        return RunDrop(mode);
    } catch (const DbError& e) {
        ReportDbFailure(e, mode == MoveCaption ? QStringLiteral("行移動") : QStringLiteral("行コピー"));
        return false;
    }
}

// Fills consecutive rows from first, one name each, in a single transaction; an empty name leaves
// its row untouched but uses it up. When the rows run out, the names already placed are committed
// and 行指定余白なし is shown afterwards. For example, 5 names from row 8 of 10 fill rows 8 and 9. On
// DbError the grid is rebound and the error rethrown.
void LineGrid::PlaceNames(const QStringList& names, int first, const std::function<void(int, const QString&)>& fill) {
    bool full = false;
    try {
        Transaction t(DataEnv.Ws);
        int row = first;
        for (const QString& name : names) {
            if (row >= RowCount()) {
                full = true;
                break;
            }
            const int at = row++;
            if (!name.isEmpty()) fill(at, name);
        }
        t.commit();
    } catch (const DbError&) {
        Rebind();
        throw;
    }
    if (full) ShowMsg(Msg::行指定余白なし);
}

void LineGrid::SetWordDropDown(int col, const QStringList& words) {
    DropDownList l;
    for (const QString& w : words) l.rows.push_back({Value(w)});
    // The trailing Null entry lets the user choose an empty cell.
    l.rows.push_back({Value()});
    SetDropDown(col, std::move(l));
}

bool LineGrid::EmptyBeyondLimit(int row, int col) {
    // A cell that is not a number, or one within its field's limit, is left alone; otherwise it is
    // emptied and the cursor put on it.
    const auto v = CellNumber(Cell(row, col));
    if (!v || WithinLimit(Column(col).field, *v)) return false;
    WriteLine(row, {{col, Value()}});
    SetCurrentCell(row, col);
    return true;
}

// Judges only the quantity and price columns; a typed value beyond its own field's limit is not
// judged here. The amount is checked with the new value for the edited column and the stored value
// for the other; u.row + 1 is the line number passed to the check.
bool LineGrid::RefuseAmountBeyondLimit(CellUpdate& u, int quantity, int price) {
    if (u.col != quantity && u.col != price) return false;
    const auto typed = CellNumber(u.newValue);
    if (!typed || !WithinLimit(Column(u.col).field, *typed)) return false;
    const QString refusal = 明細行金額範囲外(u.row + 1, u.col == quantity ? u.newValue : Cell(u.row, quantity),
                                            u.col == price ? u.newValue : Cell(u.row, price));
    if (refusal.isEmpty()) return false;
    u.cancel = true;
    ShowMsg(Msg::その他注意, refusal);
    return true;
}

void LineGrid::CutNameCell(CellUpdate& u, int bytes) {
    if (!u.newValue.isText()) return;
    try {
        // The text is cut to the given byte count; a DbError cancels the edit instead.
        u.newValue = Cut商品名(u.newValue.toString(), bytes);
    } catch (const DbError& e) {
        u.cancel = true;
        ReportDbFailure(e, QStringLiteral("商品マスタの読み込み"));
    }
}

bool LineGrid::AmountsWithinLimit(std::initializer_list<Value> totals) {
    // The pending cell is committed so that it counts in the check.
    CommitEdit();
    QString refusal;
    try {
        refusal = 伝票金額範囲外(DataEnv.WorkDB, table_.table, totals);
    } catch (const DbError& e) {
        ReportDbFailure(e, QStringLiteral("明細の金額の確認"));
        return false;
    }
    if (refusal.isEmpty()) return true;
    ShowMsg(Msg::その他注意, refusal);
    return false;
}

void LineGrid::ShowTotals(const SlipTotalBoxes& boxes, const QString& exemptField, const SlipTaxWords& words,
                          const Value& day, TotalsRule rule, const QString& profitField, const QWidget* screen) {
    // The boxes are emptied first, so a failed calculation leaves them blank rather than stale.
    for (NumberBox* n : {boxes.net, boxes.tax, boxes.total, boxes.profit})
        if (n) n->SetValue(Value());
    CommitEdit();
    SlipTotals s;
    try {
        s = Calc明細(DataEnv.WorkDB, table_.table, exemptField, words, day, rule, profitField);
    } catch (const DbError& e) {
        ReportDbFailure(e, QStringLiteral("合計の計算"));
        return;
    }
    // The net, tax and total boxes must exist; profit is optional.
    boxes.net->SetValue(Value(s.税抜計));
    boxes.tax->SetValue(s.税計);
    boxes.total->SetValue(s.合計);
    if (boxes.profit) boxes.profit->SetValue(Value(s.粗利));
    ShowTaxColour({boxes.tax, boxes.net}, s.green, screen);
}

bool LineGrid::RegisterCellWord(int row, int col, const QString& kind, const QString& what) {
    const QString word = Cell(row, col).toString();
    if (word.isEmpty()) return false;
    // A failed or missing answer counts as false.
    return RegisterコードWord(kind, word, what).value_or(false);
}

void LineGrid::EmptyZero(int row, int col) {
    // When 単価数量ゼロ表示 is set, zeros stay visible and nothing is changed.
    if (自社情報Settings.単価数量ゼロ表示) return;
    const auto v = CellNumber(Cell(row, col));
    if (v && *v == 0) WriteLine(row, {{col, Value()}});
}

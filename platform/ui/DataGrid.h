#pragma once
// The grid: a table view over a WorkTableModel, either the rows of a work
// table (read and written through a database resolver) or rows handed over by
// the screen. Columns come from a constant array of GridColumn descriptions (see
// WorkTableModel.h) indexed by an enum of the grid's columns.
//
// Read-only (the default): whole rows are selected; a double-click on a row
// or Enter activates it (RowActivated).
//
// Editable (SetEditable): typing into a cell edits it; Enter, Tab and the
// arrows move as the columns' EnterMove and the grid's settings say; a check
// cell flips on a click or Space (a double-click flips it once); a drop-down
// column offers its list (F4 or Alt+Down). Every change a user makes passes
//   BeforeColUpdate (the handler may change the value, or refuse it with a
//   message: the cell keeps its old value and the cursor stays in it),
//   the write of that one cell to the table by rowid,
//   AfterColUpdate;
// a write that fails is reported by WriteFailed (the screen shows it as it
// shows any database failure) and the cell keeps its value. Esc drops an edit.
//
// Frozen columns are shown in a left pane that keeps its place while the
// right pane scrolls sideways; the left pane carries the record selectors.
#include "platform/ui/WorkTableModel.h"

#include <QPointer>
#include <QTableView>
#include <functional>
#include <map>
#include <span>
#include <vector>

// One user change of a cell, offered to BeforeColUpdate.
struct CellUpdate {
    int row = -1;
    int col = -1;
    Value oldValue;
    Value newValue;    // the handler may replace it
    bool cancel = false;
    QString message;   // with cancel: shown to the user (exclamation, OK)
    QString title;
};

// The list of a drop-down column: rows of one or more columns; the value of
// `boundColumn` of the picked row goes into the cell.
struct DropDownList {
    QStringList captions;  // empty: no column headers
    std::vector<std::vector<Value>> rows;
    int boundColumn = 0;
    QStringList formats;   // Format() pattern per list column; empty: as text
    std::vector<GridAlign> aligns;  // per list column; missing: left
};

class GridPane;
class GridDelegate;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr, const QString& name = QString());

    void SetColumns(std::span<const GridColumn> columns);
    const WorkTableModel::Column& Column(int col) const { return model_->ColumnAt(col); }
    int ColumnCount() const { return model_->ColumnCount(); }
    void SetColumnFormat(int col, const QString& format) { model_->SetColumnFormat(col, format); }
    void SetColumnCaption(int col, const QString& caption) {
        model_->SetColumnCaption(col, caption);
        applyLayout();
    }
    void SetColumnHidden(int col, bool hidden);
    void SetColumnLocked(int col, bool locked);
    // Column headers `lines` text lines high; a caption wider than its
    // column wraps at a word or character boundary.
    void SetHeaderLines(int lines);

    // Rows handed over by the screen, one value per column.
    void SetRows(std::vector<std::vector<Value>> rows);
    // The rows of a work table in rowid order, read through the resolver.
    // Throws DbError; the grid is then empty.
    void BindTable(DatabaseResolver resolver, const QString& table);
    // Reads the bound table again (after the workspace reopened, after SQL
    // changed it). Throws DbError. The current row is kept where it can be.
    void Rebind();
    WorkTableModel* Model() const { return model_; }

    void SetEditable(bool editable);
    bool IsEditable() const { return editable_; }
    // The setting that EnterSkip::BySetting columns follow.
    void SetEnterSkipsFilled(bool on) { enterSkips_ = on; }
    // Tab leaves the grid for the next control (the default), or moves one cell.
    void SetTabLeavesGrid(bool on) { tabLeaves_ = on; }
    void SetNewRowLine(bool on) { model_->SetNewRowLine(on); }
    // A row dragged by one of its cells and dropped on another row raises
    // RowDropped; the screen decides whether that moves or copies it.
    void SetRowDragEnabled(bool on) { rowDrag_ = on; }
    // A cell dragged out of this grid (read-only or not) and released over
    // `target` raises the target's CellDropped with this grid, the row and
    // the column of the cell; the drag makes that cell current. nullptr ends
    // it. A release anywhere else drops nothing.
    void SetCellDragTarget(DataGrid* target) { cellTarget_ = target; }
    void SetDropDown(int col, DropDownList list);
    void SetDropDownWords(int col, const QStringList& words);
    // The rows of a query (a code table, a master) as a column's list.
    // Throws DbError; the list is then empty.
    void SetDropDownQuery(int col, const Database& db, const QString& sql, const Params& params = {}, int boundColumn = 0);
    const DropDownList* DropDown(int col) const;

    int RowCount() const { return model_->RowCount(); }
    Value Cell(int row, int col) const { return model_->CellValue(row, col); }
    // Writes a cell from the program (no update events). Throws DbError.
    void SetCell(int row, int col, const Value& v) { model_->SetCell(row, col, v); }
    QString CellText(int row, int col) const { return model_->CellText(row, col); }

    int CurrentRow() const;     // -1 when there is no row, or past the last row
    // Leaves the grid past its last row, with no current row, as a search
    // that found nothing does; the next move of the cursor ends it.
    void MovePastLastRow();
    bool PastLastRow() const { return pastEnd_; }
    int CurrentColumn() const;  // -1 when there is no current cell
    void SetCurrentRow(int row);
    // The column becomes current on the current row (the first row when
    // there is none).
    void SetCurrentColumn(int col);
    void SetCurrentCell(int row, int col);
    // The first displayed row (-1 when there is none) and scrolling a row to
    // the top; with the current row's index among the displayed rows
    // (CurrentRow() - TopRow()) a screen keeps its view across a rebuild.
    int TopRow() const;
    void SetTopRow(int row);
    // The row and column under a point of the grid (either pane); -1 where
    // the point is over no row or no column.
    int RowAt(QPoint p) const;
    int ColumnAt(QPoint p) const;
    // True when the cursor stands on the new-row line.
    bool AtNewRowLine() const { return model_->IsNewRowLine(CurrentRow()); }
    // The column double-clicked for the last activation; -1 when it came
    // from the keyboard.
    int ActivationColumn() const { return activationColumn_; }

    // Writes the cell being edited, through the update events. False when
    // the change was refused or could not be written.
    bool CommitEdit();
    bool IsEditing() const { return !editor_.isNull(); }
    // True while a pick from a drop-down list is being written (its
    // BeforeColUpdate and AfterColUpdate run before DropDownPick).
    bool Picking() const { return picking_; }

    // The first row for which pred(row) holds, -1 when none.
    int FindRow(const std::function<bool(int row)>& pred) const;
    // Makes the first such row current (the column stays); false when none.
    bool MoveToRow(const std::function<bool(int row)>& pred);

    // Row operations through the model, keeping the cursor on the row that
    // was current (the inserted row for an insert). Throw DbError.
    int InsertRow(int row);
    void DeleteRow(int row, bool renumber);
    void MoveRow(int from, int to);
    void CopyRow(int from, int to);

signals:
    void RowActivated(int row);
    void CellClicked(int row, int col);
    void BeforeColUpdate(CellUpdate& update);
    void AfterColUpdate(int row, int col);
    // The current cell moved; the arguments are where it was (-1: nowhere).
    void RowColChange(int lastRow, int lastCol);
    // A row of a column's drop-down was picked and written into the cell.
    void DropDownPick(int row, int col, int listRow);
    // A cell was double-clicked in an editable grid (a check cell has been
    // flipped once by then).
    void DoubleClick(int row, int col);
    // A row was dragged onto another row (row indexes).
    void RowDropped(int fromRow, int toRow);
    // A cell of `source` was dragged and released over this grid.
    void CellDropped(DataGrid* source, int sourceRow, int sourceCol);
    // Enter in a cell, after the edit was written and before the grid moves;
    // a handler that moves the cursor itself sets handled.
    void EnterKey(int row, int col, bool& handled);
    void WriteFailed(const DbError& error);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void updateGeometries() override;
    void focusInEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    friend class GridPane;
    friend class GridDelegate;
    // Keys from either pane or from an editor; true when the grid used it.
    bool handleKey(QKeyEvent* e, QWidget* editor);
    // Opens the current cell's drop-down list; false when the column has none.
    bool dropList(int col);
    bool handleMousePress(QTableView* pane, QMouseEvent* e);
    bool handleDoubleClick(QTableView* pane, QMouseEvent* e);
    bool handleMouseMove(QTableView* pane, QMouseEvent* e);
    bool handleMouseRelease(QTableView* pane, QMouseEvent* e);
    bool commitValue(int row, int col, const Value& v);
    void toggleCheck(int row, int col);
    void enterMove(int row, int col);
    void nextLineStep(int row, int target);
    int firstVisibleColumn(bool unlockedOnly) const;
    int stepColumn(int col, int step) const;
    bool cellEmpty(int row, int col) const;
    void leaveGrid(bool forward);
    void editorOpened(QWidget* editor, const QModelIndex& index);
    void commitFromEditor(QWidget* editor);
    void pickFromList(QWidget* editor, int listRow);
    void closeEditorOf(QWidget* editor);
    void applyLayout();
    // Line pitch and header height from the grid's font.
    void applyPitch();
    QTableView* paneOf(int col) const;
    void onCurrentChanged(const QModelIndex& now, const QModelIndex& before);
    void activate(const QModelIndex& index);
    void focusPane();

    WorkTableModel* model_;
    GridDelegate* delegate_;
    GridPane* frozen_ = nullptr;
    std::map<int, DropDownList> dropDowns_;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editorIndex_;
    bool editable_ = false;
    bool enterSkips_ = false;
    bool tabLeaves_ = true;
    bool swallowDoubleClick_ = false;
    bool openedByTyping_ = false;
    bool rowDrag_ = false;
    QPointer<DataGrid> cellTarget_;
    int dragFrom_ = -1;     // the row pressed on, while a drag may start
    int dragCol_ = -1;      // with a cell drag: the column pressed on; -1 for a row drag
    QPoint dragStart_;
    bool dragging_ = false;  // the editor opens empty for the typed key
    int activationColumn_ = -1;
    bool pastEnd_ = false;
    bool picking_ = false;
    int headerLines_ = 1;
};

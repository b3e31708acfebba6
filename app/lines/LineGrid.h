#pragma once
// The line grid of a slip: a DataGrid bound to the slip's line table, set up
// by the screen (columns, formats, drop-downs, the frozen name column), that
// does what the three slips share: clearing to the frame, the count of filled
// lines, inserting a line with the frame's cap, the drop of a dragged line
// (recorded in 明細DragData, then moved or copied above the drop line by the
// mode caption) and keeping the view across each rebuild.
//
// The rebuilds are the table passes of app/core/lines, each in one
// transaction on the workspace; a failure throws DbError with the lines as
// they were, and the grid is not re-read.
#include "app/core/lines.h"
#include "platform/ui/DataGrid.h"

#include <functional>
#include <vector>

class NumberBox;

// The boxes a slip shows its totals in; the profit box only on a slip that
// shows the gross profit.
struct SlipTotalBoxes {
    NumberBox* net;
    NumberBox* tax;
    NumberBox* total;
    NumberBox* profit = nullptr;
};

// The class is named in ASCII for moc; the slips call it 明細Grid.
class LineGrid : public DataGrid {
    Q_OBJECT
public:
    // The captions of the mode button: a drop moves the line, or copies it.
    static inline const QString MoveCaption = QStringLiteral("行移動");
    static inline const QString CopyCaption = QStringLiteral("行コピー");
    // The caption after a press of the mode button; any other text stays.
    static QString NextMode(const QString& caption);

    explicit LineGrid(QWidget* parent = nullptr, const QString& name = QString());

    // Binds the grid to the line table of the work file and sets it up for
    // editing with row drags. Throws DbError.
    void BindLines(const LineTable& table);
    const LineTable& Lines() const { return table_; }

    // The frame of empty lines, the other tables emptied, the first line
    // current. Throws DbError.
    void ClearLines(const QStringList& alsoEmpty = {});
    // Filled lines from line 1 (see CountFilledLines). Throws DbError.
    int FilledLines() const;
    // An empty line above the current one; the cursor on it (the line
    // numbered as the current one was), same column. False, changing
    // nothing, when a named line would leave the frame. Throws DbError.
    bool InsertAtCurrent();

    // The view: the first displayed row, the current row's index among the
    // displayed rows and the current column.
    struct View {
        int top = 0;
        int index = 0;
        int col = -1;
    };
    View CurrentView() const;
    // Reads the table again and puts the view back. Throws DbError.
    void RestoreView(const View& v);

    // The drop recorded in 明細DragData runs as a move (mode MoveCaption) or
    // a copy; the record is cleared either way. A drop on the dragged line
    // changes nothing. True when the lines were rebuilt. Throws DbError.
    bool RunDrop(const QString& mode);

    // The slips' line commands, each failure reported (nothing then
    // changed), true when the lines changed: cells of a line written from
    // the program (no update events); an empty line above the current one,
    // refused with 行指定余白なし when a named line would leave the frame;
    // the current line out; the recorded drop, moved or copied by the mode.
    bool WriteLine(int row, const std::vector<std::pair<int, Value>>& cells);
    bool InsertLineCommand();
    bool DeleteLineCommand();
    bool DropCommand(const QString& mode);
    // Fills lines from row `first` on, one a name, by fill(row, name) (an
    // empty name skips its line), in one transaction: a DbError rolls the
    // lines back, re-reads them and is raised. Names left over past the last
    // line are told with 行指定余白なし.
    void PlaceNames(const QStringList& names, int first, const std::function<void(int row, const QString& name)>& fill);

    // The drop-down of column `col`: the words, then one empty entry.
    void SetWordDropDown(int col, const QStringList& words);
    // A number in the cell beyond its column's limit (WithinLimit) is emptied
    // and the cursor kept in the cell: true then.
    bool EmptyBeyondLimit(int row, int col);
    // The end-of-edit check of a quantity or price cell (columns `quantity`
    // and `price`): a value within its own column's limit that would make
    // the line's quantity × price lie beyond kCalc端数Limit is refused (the
    // line keeps its value) and the line and the limit are told: true then.
    bool RefuseAmountBeyondLimit(CellUpdate& u, int quantity, int price);
    // The save's check of the same limit over every line (an edit in
    // progress committed first) and over the slip's totals: the first
    // line or total beyond it is told (伝票金額範囲外), and so is a failure
    // to read the lines. True when the slip may be saved.
    bool AmountsWithinLimit(std::initializer_list<Value> totals);
    // The end-of-edit check of a product name typed or picked into a line:
    // Cut商品名 at `bytes`. A failing read of the product master is reported
    // and the change refused (the line keeps its name).
    void CutNameCell(CellUpdate& u, int bytes);
    // A 0 in the cell is emptied, unless 単価数量ゼロ表示 shows zeros.
    void EmptyZero(int row, int col);
    // The word typed in the cell registered as a code of `kind` (単位 or
    // 商品区分), its failure reported as `what` (empty: as the word's
    // registration). True only when the word was newly stored: the screen
    // reads that kind's list again. An empty cell registers nothing.
    bool RegisterCellWord(int row, int col, const QString& kind, const QString& what = QString());

    // The slip's totals (Calc明細 over the lines, an edit in progress
    // committed first) shown in its boxes, the tax boxes coloured by
    // ShowTaxColour against `screen`. The boxes are emptied first and stay
    // empty after a failure, which is reported.
    void ShowTotals(const SlipTotalBoxes& boxes, const QString& exemptField, const SlipTaxWords& words,
                    const Value& day, TotalsRule rule, const QString& profitField, const QWidget* screen);

signals:
    // A line was dropped on another; 明細DragData holds both line numbers and
    // the drop line is current. The screen calls RunDrop with its mode.
    void LineDropped();

private:
    int lineNumber(int row) const;
    int firstNameColumn() const;
    LineTable table_;
};
using 明細Grid = LineGrid;

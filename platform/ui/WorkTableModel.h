#pragma once
// The rows of one work table in rowid order (the order in which they were
// written), or rows handed over by a screen, as a table model for the grid.
//
// The database is never kept: every read and every write asks the resolver for
// the handle of the moment, so that a grid survives a compaction or restore
// that reopens the workspace (Refresh() then shows the new file).
//
// Columns are configured by GridColumn descriptions, usually a constant array per
// grid with an enum of its column indexes:
//   constexpr GridColumn kLines[] = {
//       {.field = u"数量", .caption = u"数量", .widthTwips = 900, .align = GridAlign::Right,
//        .format = u"#,##0.00", .kind = CellKind::Number},
//   };
// A column without a field is held by the model only (lost on Refresh).
//
// Null rules: a cell without a value is Null and shows as an empty text; an
// edited cell left empty is stored as Null, never as "".
#include "platform/db/Database.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <span>
#include <vector>

using DatabaseResolver = std::function<Database()>;

enum class GridAlign : unsigned char { Left, Centre, Right };
// How a cell is shown and edited: text; a number in the column's Format()
// pattern; a date in the column's date-box pattern ("yy/mm/dd", "ggg ee年mm月dd日");
// a check box (true/false).
enum class CellKind : unsigned char { Text, Number, Date, Check };
// The Japanese input method in a column: left as it is, switched on (names,
// units, classes) or off (numbers, dates, codes) while the cell is current.
enum class Ime : unsigned char { Keep, On, Off };
// When Enter skips candidate cells that already hold a value.
enum class EnterSkip : unsigned char { Never, BySetting, Always };

// What Enter does in a column (while no screen handler is involved):
//  Grid:     the grid's own move, one cell to the right (no wrap);
//  ToColumn: to column `first`; with skipping in force, to the first empty
//            cell among columns first..last of the row, and when none is
//            empty, the next-line step;
//  NextLine: the next-line step: to column `first` (the first visible unlocked
//            column when -1) of the next row; past the last row, to the
//            new-row line when the grid has one, else the row stays.
// whenFilled: Enter does nothing while the cell is empty.
struct EnterMove {
    enum Kind : unsigned char { Grid, ToColumn, NextLine };
    Kind kind = Grid;
    int first = -1;
    int last = -1;
    EnterSkip skip = EnterSkip::Never;
    bool whenFilled = false;
};

struct GridColumn {
    QStringView field;      // column of the work table; empty: held by the model only
    QStringView caption;
    int widthTwips = 1440;
    GridAlign align = GridAlign::Left;
    QStringView format;     // Format() pattern (Number) or date pattern (Date); empty: as text
    bool locked = false;    // refuses input
    bool hidden = false;
    CellKind kind = CellKind::Text;
    bool frozen = false;    // shown in the left pane, which does not scroll sideways
    bool dropDown = false;  // offers the list set by DataGrid::SetDropDown
    bool listOnly = false;  // with dropDown: only a pick from the list is taken
    EnterMove enter = {};
    Ime ime = Ime::Keep;
    // Most characters (code points) or CP932 bytes the editor of a text cell
    // (not a drop-down) lets the user type or paste, as
    // TextBox::SetMaxChars/SetMaxBytes (0 = no limit).
    int maxChars = 0;
    int maxBytes = 0;
    // Number cells: the editor refuses a keystroke that would leave
    // minimum..maximum (both 0: no bound of the column's own), and takes up
    // to editDecimals places after the point (-1: the places the format
    // shows), so that a whole-number display can hold a fraction typed.
    double minimum = 0, maximum = 0;
    int editDecimals = -1;
};

class WorkTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WorkTableModel(QObject* parent = nullptr);

    // One column as the model keeps it: the description with its texts owned.
    struct Column {
        QString field, caption, format;
        GridColumn desc;  // its views are not used; the texts above are
    };

    void SetColumns(std::span<const GridColumn> columns);
    const Column& ColumnAt(int col) const { return columns_.at(size_t(col)); }
    int ColumnCount() const { return int(columns_.size()); }
    void SetColumnFormat(int col, const QString& format);
    void SetColumnCaption(int col, const QString& caption);
    // Changes the flags of a column's description (hidden, locked...); its texts stay.
    void SetColumnDesc(int col, const std::function<void(GridColumn&)>& change);

    // Binds the model to a table of the database the resolver gives and reads
    // it. Throws DbError; the model is then empty.
    void BindTable(DatabaseResolver resolver, const QString& table);
    // Reads the bound table again through the resolver. Throws DbError; the
    // model is then empty.
    void Refresh();
    // Rows handed over by the caller, one value per column, held in memory.
    void SetRows(std::vector<std::vector<Value>> rows);
    bool IsBound() const { return !table_.isEmpty(); }
    QString Table() const { return table_; }

    // The column renumbered 1, 2, 3... in row order by the row operations.
    void SetLineNumberField(const QString& field) { lineField_ = field; }
    // An empty line after the last row; writing into it adds a row.
    void SetNewRowLine(bool on);
    bool HasNewRowLine() const { return newRowLine_; }
    bool IsNewRowLine(int row) const { return newRowLine_ && !newLineHidden_ && row == RowCount(); }

    // Rows of the table (the new-row line not counted).
    int RowCount() const { return int(rows_.size()); }
    Value CellValue(int row, int col) const;
    QString CellText(int row, int col) const;  // as shown
    std::int64_t RowId(int row) const;          // 0 when unbound or no row
    // The row showing this rowid, -1 when none.
    int RowOfId(std::int64_t rowid) const;

    // Writes one cell by rowid in its own statement and reads the row back.
    // On the new-row line it adds the row with that value. Throws DbError;
    // the cell then keeps its value.
    void SetCell(int row, int col, const Value& v);
    // Writes the given cells of one row in one statement by rowid.
    void WriteRow(int row, const std::vector<std::pair<int, Value>>& cells);
    // Inserts an empty row before `row` (at the end when row == RowCount()),
    // renumbering the line-number column. Returns the new row's index.
    int InsertRow(int row);
    int AppendRow() { return InsertRow(RowCount()); }
    // Deletes one row by rowid; renumbers the others when asked.
    void RemoveRow(int row, bool renumber);
    // Moves a row so that it ends up at index `to`, renumbering.
    void MoveRow(int from, int to);
    // Puts a copy of row `from`, every column of the table as stored, before
    // row `to` (at the end when to == RowCount()), renumbering.
    void CopyRow(int from, int to);
    // Numbers the line-number column 1, 2, 3... in rowid order.
    void Renumber();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // EditRole takes a Value-convertible QVariant; errors give false and are
    // reported by WriteFailed.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The text of a value in a column's kind and format.
    static QString DisplayText(const Value& v, const Column& c);

signals:
    void WriteFailed(const DbError& error);

private:
    struct Row {
        std::int64_t rowid = 0;
        std::vector<Value> values;
        bool loaded = true;  // false: only the rowid is read yet
    };
    // Rows of a bound table are read in blocks of this many, the first at
    // once and the others when a cell of theirs is first asked for, so that
    // a long list costs its rowids and the rows on view.
    static constexpr size_t kBlock = 256;
    Database db() const;
    QString qualified(const Database& d) const;
    QString selectFields() const;
    // The table's rowids in order; the first block's values read with them.
    std::vector<Row> readAll(const Database& d) const;
    // Reads the values of the block of `rows` starting at `first`; a row
    // whose rowid the table no longer holds gets Nulls.
    void loadBlock(const Database& d, std::vector<Row>& rows, size_t first) const;
    // The row with its values read; DbError when they cannot be.
    Row& loadedRow(int row) const;
    // The database for a write: the one the rows were read from, else DbError.
    Database current() const;
    Row readRow(const Database& d, std::int64_t rowid) const;
    // Rewrites the table in the given order of source rowids (nullopt: a new
    // empty row), renumbering, in one savepoint.
    void rewrite(const std::vector<std::optional<std::int64_t>>& order);
    void renumberIn(const Database& d) const;
    void addFromNewRowLine(Row r);
    template <class F> void inSavepoint(const Database& d, F&& work) const;

    std::vector<Column> columns_;
    mutable std::vector<Row> rows_;
    DatabaseResolver resolver_;
    QString table_;
    QString lineField_;
    bool newRowLine_ = false;
    bool newLineHidden_ = false;
    std::uint64_t serial_ = 0;  // the workspace opening the rows were read through
};

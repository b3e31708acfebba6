#pragma once
// A grid of rows and columns: a QTableView over an in-memory array of rows,
// or over a work table read in rowid order. Columns are configured by specs
// (caption, width in twips, alignment, Format() pattern, check box, hidden).
// Cells are read-only in the view; the screen changes them through SetCell.
// Row activation is a double-click on a row or Enter on the current row.
#include "platform/db/Database.h"

#include <QTableView>
#include <vector>

struct GridColumn {
    QString field;    // the table column of a bound table; unused for arrays
    QString caption;
    int widthTwips = 1440;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString format;   // Format() pattern ("Standard", "#,###"); empty = as text
    bool checkBox = false;
    bool hidden = false;
};

inline GridColumn MakeColumn(const QString& field, const QString& caption, int widthTwips,
                             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, const QString& format = {},
                             bool checkBox = false) {
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.widthTwips = widthTwips;
    c.alignment = alignment;
    c.format = format;
    c.checkBox = checkBox;
    return c;
}

class DataGridModel;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr, const QString& name = QString());

    void SetColumns(const std::vector<GridColumn>& columns);
    const GridColumn& Column(int col) const;
    int ColumnCount() const;
    void SetColumnFormat(int col, const QString& format);

    // Shows these rows (the array binding); each row has one value per column.
    void SetRows(std::vector<std::vector<Value>> rows);
    // Shows the columns' fields of a table in rowid order. Throws DbError;
    // the grid is then empty.
    void BindTable(const Database& db, const QString& table);
    // Reads the bound table again.
    void Rebind();

    int RowCount() const;
    Value Cell(int row, int col) const;
    void SetCell(int row, int col, const Value& v);
    // The text a cell shows (formatted).
    QString CellText(int row, int col) const;
    int CurrentRow() const;  // -1 when there is no row
    // The column double-clicked for the last activation; -1 when it came
    // from the keyboard.
    int ActivationColumn() const { return activationColumn_; }
    void SetCurrentRow(int row);

signals:
    void RowActivated(int row);
    void CellClicked(int row, int col);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void applyWidths();
    DataGridModel* model_;
    Database db_;
    QString table_;
    int activationColumn_ = -1;
};

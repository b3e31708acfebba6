#include "platform/ui/DataGrid.h"

#include "platform/text/Format.h"
#include "platform/ui/Units.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>

class DataGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    std::vector<GridColumn> columns;
    std::vector<std::vector<Value>> rows;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(columns.size()); }

    Value cell(int r, int c) const {
        if (r < 0 || r >= int(rows.size()) || c < 0 || c >= int(rows[size_t(r)].size())) return {};
        return rows[size_t(r)][size_t(c)];
    }

    QString text(int r, int c) const {
        const Value v = cell(r, c);
        const GridColumn& col = columns[size_t(c)];
        if (col.checkBox) return {};
        if (col.format.isEmpty() || v.isNull() || v.isEmpty()) return v.toString();
        return Format(v, col.format);
    }

    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid()) return {};
        const GridColumn& col = columns[size_t(i.column())];
        switch (role) {
        case Qt::DisplayRole: return text(i.row(), i.column());
        case Qt::CheckStateRole:
            if (!col.checkBox) return {};
            return cell(i.row(), i.column()).toBool() ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole: return int(col.alignment);
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < int(columns.size())) return columns[size_t(section)].caption;
        // The row header is a plain record selector, without numbers.
        if (o == Qt::Vertical && role == Qt::DisplayRole) return QString();
        return QAbstractTableModel::headerData(section, o, role);
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void setColumns(const std::vector<GridColumn>& c) {
        beginResetModel();
        columns = c;
        for (auto& row : rows) row.resize(columns.size());
        endResetModel();
    }

    void reset(std::vector<std::vector<Value>> r) {
        beginResetModel();
        rows = std::move(r);
        for (auto& row : rows) row.resize(columns.size());
        endResetModel();
    }
};

DataGrid::DataGrid(QWidget* parent, const QString& name) : QTableView(parent), model_(new DataGridModel(this)) {
    setObjectName(name);
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(TwipsToPixels(300));
    verticalHeader()->setFixedWidth(TwipsToPixels(200));
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        activationColumn_ = i.column();
        emit RowActivated(i.row());
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) emit CellClicked(i.row(), i.column());
    });
}

void DataGrid::SetColumns(const std::vector<GridColumn>& columns) {
    model_->setColumns(columns);
    applyWidths();
}

void DataGrid::applyWidths() {
    for (int c = 0; c < int(model_->columns.size()); ++c) {
        setColumnWidth(c, TwipsToPixels(model_->columns[size_t(c)].widthTwips));
        setColumnHidden(c, model_->columns[size_t(c)].hidden);
    }
}

const GridColumn& DataGrid::Column(int col) const { return model_->columns.at(size_t(col)); }
int DataGrid::ColumnCount() const { return int(model_->columns.size()); }

void DataGrid::SetColumnFormat(int col, const QString& format) {
    model_->columns.at(size_t(col)).format = format;
    if (RowCount()) emit model_->dataChanged(model_->index(0, col), model_->index(RowCount() - 1, col));
}

void DataGrid::SetRows(std::vector<std::vector<Value>> rows) {
    table_.clear();
    db_ = Database();
    model_->reset(std::move(rows));
    if (RowCount()) SetCurrentRow(0);
}

void DataGrid::BindTable(const Database& db, const QString& table) {
    db_ = db;
    table_ = table;
    Rebind();
}

void DataGrid::Rebind() {
    if (table_.isEmpty()) return;
    std::vector<std::vector<Value>> rows;
    QStringList fields;
    for (const GridColumn& c : model_->columns) fields << (c.field.isEmpty() ? QStringLiteral("null") : quoteIdent(c.field));
    try {
        Recordset rs = db_.openRecordset(QStringLiteral("select %1 from %2 order by rowid").arg(fields.join(u','), quoteIdent(table_)));
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<Value> row;
            for (int i = 0; i < rs.fieldCount(); ++i) row.push_back(rs.value(i));
            rows.push_back(std::move(row));
        }
    } catch (...) {
        model_->reset({});
        throw;
    }
    model_->reset(std::move(rows));
    if (RowCount()) SetCurrentRow(0);
}

int DataGrid::RowCount() const { return model_->rowCount(); }
Value DataGrid::Cell(int row, int col) const { return model_->cell(row, col); }

void DataGrid::SetCell(int row, int col, const Value& v) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColumnCount()) return;
    model_->rows[size_t(row)][size_t(col)] = v;
    emit model_->dataChanged(model_->index(row, col), model_->index(row, col));
}

QString DataGrid::CellText(int row, int col) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColumnCount()) return {};
    return model_->text(row, col);
}

int DataGrid::CurrentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : (RowCount() ? 0 : -1);
}

void DataGrid::SetCurrentRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    int col = 0;
    while (col < ColumnCount() - 1 && isColumnHidden(col)) ++col;
    setCurrentIndex(model_->index(row, col));
}

void DataGrid::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        activationColumn_ = -1;
        if (CurrentRow() >= 0) emit RowActivated(CurrentRow());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

/*
 * Shows one table of a workspace database, or rows held only in memory, as a Qt table model for a
 * grid. When bound, every rowid is listed up front, but the values are read block by block as
 * cells are asked for; columns with no field keep their values in the model alone. Inserts and
 * reorders are written inside a savepoint and rewrite the table so that rowid order is row order,
 * and the rows are then read again. An optional trailing new-row line becomes a real row when one
 * of its cells is set.
 */
#include "platform/ui/WorkTableModel.h"

#include "platform/text/Format.h"
#include "platform/ui/DateBox.h"

#include <limits>

namespace {

QString owned(QStringView v) { return v.toString(); }

Qt::Alignment alignmentOf(GridAlign a) {
    switch (a) {
    case GridAlign::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case GridAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case GridAlign::Left: break;
    }
    // Left, and any value not listed above, aligns left.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A value from the view: an empty text is no value.
Value fromVariant(const QVariant& v) {
    // A Value wrapped in the variant passes through as it is; only other types go through the
    // conversions below.
    if (v.metaType() == QMetaType::fromType<Value>()) return v.value<Value>();
    switch (v.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::Bool: return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong: return Value(qint64(v.toLongLong()));
    case QMetaType::Double: return Value(v.toDouble());
    default: break;
    }
    // Any other type is taken as its text, so an editor's empty string clears the cell instead of
    // storing an empty text.
    const QString s = v.toString();
    return s.isEmpty() ? Value() : Value(s);
}

}  // namespace

WorkTableModel::WorkTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void WorkTableModel::SetColumns(std::span<const GridColumn> columns) {
    beginResetModel();
    columns_.clear();
    for (const GridColumn& g : columns) {
        // The descriptor is copied whole, and then its three text members are blanked. From here
        // on, field, caption and format are read only from the column's own copies.
        Column c{owned(g.field), owned(g.caption), owned(g.format), g};
        c.desc.field = {};
        c.desc.caption = {};
        c.desc.format = {};
        columns_.push_back(std::move(c));
    }
    // Loaded rows are padded or cut to the new column count so that indexing by column stays in
    // range; unloaded rows get their size when their block is read.
    for (Row& r : rows_)
        if (r.loaded) r.values.resize(columns_.size());
    endResetModel();
}

void WorkTableModel::SetColumnFormat(int col, const QString& format) {
    columns_.at(size_t(col)).format = format;
    if (rowCount()) emit dataChanged(index(0, col), index(rowCount() - 1, col));
}

void WorkTableModel::SetColumnCaption(int col, const QString& caption) {
    columns_.at(size_t(col)).caption = caption;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void WorkTableModel::SetColumnDesc(int col, const std::function<void(GridColumn&)>& change) {
    GridColumn& s = columns_.at(size_t(col)).desc;
    change(s);
    // The text members are blanked again after the change, so the column's own strings remain the
    // only source of field, caption and format.
    s.field = {};
    s.caption = {};
    s.format = {};
    if (rowCount()) emit dataChanged(index(0, col), index(rowCount() - 1, col));
}

Database WorkTableModel::db() const {
    // Without a resolver, as after SetRows, every database access throws here; CellValue turns
    // that into an empty cell and setData into a WriteFailed signal.
    if (!resolver_) throw DbError(QStringLiteral("表「%1」のデータベースがありません").arg(table_));
    return resolver_();
}

QString WorkTableModel::qualified(const Database& d) const { return quoteIdent(d.schema()) + u'.' + quoteIdent(table_); }

Database WorkTableModel::current() const {
    const Database d = db();
    // Rows read from a file the workspace has since reopened (a compaction
    // may renumber rowids) are never written back by their rowids.
    if (d.openSerial() != serial_)
        throw DbError(QStringLiteral("表「%1」はファイルが開き直される前に読んだものです。読み直してから入力してください").arg(table_));
    return d;
}

QString WorkTableModel::selectFields() const {
    QStringList fields{QStringLiteral("rowid")};
    // The rowid comes first, so cursor field k + 1 belongs to column k; a column with no field
    // selects null, which keeps the positions aligned.
    for (const Column& c : columns_) fields << (c.field.isEmpty() ? QStringLiteral("null") : quoteIdent(c.field));
    return fields.join(u", ");
}

std::vector<WorkTableModel::Row> WorkTableModel::readAll(const Database& d) const {
    std::vector<Row> rows;
    const QString q = qualified(d);
    // Counted first: a long list's rows are then allocated once.
    const std::int64_t count = d.scalar(QStringLiteral("select count(*) from %1").arg(q)).toInt();
    rows.reserve(size_t(count));
    // A table written in one go holds its rowids from the lowest to the
    // highest without a gap: they need not be read one by one.
    const std::int64_t lowest = d.scalar(QStringLiteral("select min(rowid) from %1").arg(q)).toInt();
    const std::int64_t highest = d.scalar(QStringLiteral("select max(rowid) from %1").arg(q)).toInt();
    // Example: count 5, lowest 3 and highest 7 give 7 - 3 + 1 = 5, so rowids 3 to 7 are made
    // without a query. Count 5 with highest 9 means there is a gap, and the rowids are read.
    if (count > 0 && highest - lowest + 1 == count) {
        for (std::int64_t id = lowest; id <= highest; ++id) rows.push_back({id, {}, false});
    } else {
        for (Cursor c = d.openCursor(QStringLiteral("select rowid from %1 order by rowid").arg(q)); !c.eof(); c.moveNext())
            rows.push_back({c.value(0).toInt(), {}, false});
    }
    // Only the first block is read now; the others stay unloaded until one of their cells is asked
    // for.
    loadBlock(d, rows, 0);
    return rows;
}

void WorkTableModel::loadBlock(const Database& d, std::vector<Row>& rows, size_t first) const {
    // The block runs from row first for kBlock rows, cut at the end of the list, and is fetched
    // with one range query between its lowest and highest rowid.
    const size_t last = std::min(rows.size(), first + kBlock);
    if (first >= last) return;
    size_t i = first;
    // Rows before the given rowid that the cursor passed over have been deleted since the list was
    // read; they are marked loaded with empty values so they are not queried again, and the last
    // call fills whatever the cursor never reached.
    auto missing = [&](std::int64_t before) {
        for (; i < last && rows[i].rowid < before; ++i) {
            rows[i].values.assign(columns_.size(), Value());
            rows[i].loaded = true;
        }
    };
    // Streamed: each value is read once, straight into its row.
    for (Cursor c = d.openCursor(QStringLiteral("select %1 from %2 where rowid >= ? and rowid <= ? order by rowid").arg(selectFields(), qualified(d)),
                                 {Value(qint64(rows[first].rowid)), Value(qint64(rows[last - 1].rowid))});
         !c.eof(); c.moveNext()) {
        const std::int64_t rowid = c.value(0).toInt();
        missing(rowid);
        if (i == last) break;
        // A rowid in the range that is not in the list, such as a row added since, is skipped; the
        // row at i keeps waiting for its own rowid.
        if (rows[i].rowid != rowid) continue;
        Row& r = rows[i++];
        r.values.clear();
        r.values.reserve(size_t(c.fieldCount() - 1));
        for (int k = 1; k < c.fieldCount(); ++k) r.values.push_back(c.value(k));
        r.loaded = true;
    }
    missing(std::numeric_limits<std::int64_t>::max());
}

// Although const, this fills rows_. Reading one cell loads the whole block holding the row,
// starting at the row rounded down to a multiple of kBlock, so nearby rows shown next need no
// query.
WorkTableModel::Row& WorkTableModel::loadedRow(int row) const {
    Row& r = rows_[size_t(row)];
    if (r.loaded) return r;
    const Database d = db();
    // Rowids read through an older opening of the workspace may stand for
    // other rows of the reopened file.
    if (d.openSerial() != serial_)
        throw DbError(QStringLiteral("表「%1」はファイルが開き直される前に読んだものです。読み直してください").arg(table_));
    loadBlock(d, rows_, size_t(row) - size_t(row) % kBlock);
    return r;
}

WorkTableModel::Row WorkTableModel::readRow(const Database& d, std::int64_t rowid) const {
    Recordset rs = d.openRecordset(QStringLiteral("select %1 from %2 where rowid = ?").arg(selectFields(), qualified(d)), {Value(qint64(rowid))});
    // A rowid that matches no row throws instead of returning an empty row.
    if (rs.eof()) throw DbError(QStringLiteral("表「%1」の行がありません").arg(table_));
    Row r;
    r.rowid = rowid;
    for (int i = 1; i < rs.fieldCount(); ++i) r.values.push_back(rs.value(i));
    return r;
}

void WorkTableModel::BindTable(DatabaseResolver resolver, const QString& table) {
    resolver_ = std::move(resolver);
    table_ = table;
    Refresh();
}

void WorkTableModel::Refresh() {
    // An unbound model has nothing to read and keeps its rows.
    if (table_.isEmpty()) return;
    std::vector<Row> rows;
    std::uint64_t serial = 0;
    try {
        const Database d = db();
        rows = readAll(d);
        serial = d.openSerial();
    } catch (...) {
        // On failure the grid is emptied before the error passes on, so it never shows rows from a
        // table it could not read.
        beginResetModel();
        rows_.clear();
        endResetModel();
        throw;
    }
    beginResetModel();
    rows_ = std::move(rows);
    // current and loadedRow compare against the serial recorded here to refuse rowids read from an
    // earlier opening.
    serial_ = serial;
    endResetModel();
}

// The table and resolver are cleared, so Refresh does nothing and db throws; each row is padded or
// cut to the column count and has rowid 0.
void WorkTableModel::SetRows(std::vector<std::vector<Value>> rows) {
    beginResetModel();
    table_.clear();
    resolver_ = {};
    rows_.clear();
    for (auto& v : rows) {
        v.resize(columns_.size());
        rows_.push_back({0, std::move(v)});
    }
    endResetModel();
}

// The new-row line sits just past the real rows, at index RowCount(), and is added or removed as a
// view row of its own.
void WorkTableModel::SetNewRowLine(bool on) {
    if (on == newRowLine_) return;
    if (on) {
        beginInsertRows({}, RowCount(), RowCount());
        newRowLine_ = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, RowCount(), RowCount());
        newRowLine_ = false;
        endRemoveRows();
    }
}

Value WorkTableModel::CellValue(int row, int col) const {
    // Cells out of range, the new-row line included, read as empty.
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColumnCount()) return {};
    try {
        return loadedRow(row).values[size_t(col)];
    } catch (const DbError&) {
        // A block that cannot be read shows empty and is read again when
        // next shown; writes to it report their own failure.
        return {};
    }
}

QString WorkTableModel::DisplayText(const Value& v, const Column& c) {
    // Check cells draw no text; their state comes through CheckStateRole.
    if (c.desc.kind == CellKind::Check) return {};
    if (v.isNull() || v.isEmpty()) return {};
    if (c.format.isEmpty()) return v.toString();
    if (c.desc.kind == CellKind::Date) {
        // A month held as text ("yyyy/mm", "H16/02") shows as its month.
        Date d = v.toDate();
        if (!d.isValid() && v.kind() == Value::Kind::Text) d = DateBox::ParseMonth(v.toString());
        return DateBox::FormatDate(d, c.format);
    }
    return Format(v, c.format);
}

QString WorkTableModel::CellText(int row, int col) const {
    if (col < 0 || col >= ColumnCount()) return {};
    return DisplayText(CellValue(row, col), columns_[size_t(col)]);
}

std::int64_t WorkTableModel::RowId(int row) const { return row >= 0 && row < RowCount() ? rows_[size_t(row)].rowid : 0; }

int WorkTableModel::RowOfId(std::int64_t rowid) const {
    for (int r = 0; r < RowCount(); ++r)
        if (rows_[size_t(r)].rowid == rowid) return r;
    return -1;
}

// The named savepoint nests inside any transaction already open. On failure the work is undone
// back to it, the savepoint is released, and the original exception is thrown again.
template <class F> void WorkTableModel::inSavepoint(const Database& d, F&& work) const {
    d.execute(QStringLiteral("savepoint grid_rows"));
    try {
        work();
    } catch (...) {
        try {
            d.execute(QStringLiteral("rollback to grid_rows"));
            d.execute(QStringLiteral("release grid_rows"));
        } catch (...) {
            // The first failure is the one the caller reports; a rollback
            // that fails as well leaves the rows to the enclosing
            // transaction, which rolls back as a whole.
        }
        throw;
    }
    d.execute(QStringLiteral("release grid_rows"));
}

void WorkTableModel::SetCell(int row, int col, const Value& v) {
    if (col < 0 || col >= ColumnCount()) return;
    const Column& c = columns_[size_t(col)];
    // Setting a cell on the new-row line creates a row instead of changing one.
    if (IsNewRowLine(row)) {
        if (!IsBound()) {
            Row r;
            r.values.resize(columns_.size());
            r.values[size_t(col)] = v;
            addFromNewRowLine(std::move(r));
            return;
        }
        const Database d = current();
        std::int64_t rowid = 0;
        inSavepoint(d, [&] {
            const QString q = qualified(d);
            QStringList names;
            QStringList marks;
            Params params;
            if (!c.field.isEmpty()) {
                names << quoteIdent(c.field);
                marks << QStringLiteral("?");
                params.push_back(v);
            }
            // Example: with line numbers 1, 2 and 5 the new row gets 6, and in an empty table it
            // gets 1. This is skipped when the edited column is the line field itself, in which
            // case v stands.
            if (!lineField_.isEmpty() && lineField_ != c.field) {
                // The new row takes the number after the highest one.
                names << quoteIdent(lineField_);
                marks << QStringLiteral("(select coalesce(max(%1), 0) + 1 from %2)").arg(quoteIdent(lineField_), q);
            }
            // With neither a field value nor a line number, nothing can be named, so the row is
            // inserted with its defaults.
            if (names.isEmpty()) d.execute(QStringLiteral("insert into %1 default values").arg(q));
            else d.execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(q, names.join(u", "), marks.join(u", ")), params);
            rowid = d.scalar(QStringLiteral("select last_insert_rowid()")).toInt();
        });
        // The row is read back so that the defaults and the line number the database filled in are
        // shown; a column with no field keeps the value just typed.
        Row r = readRow(d, rowid);
        if (c.field.isEmpty()) r.values[size_t(col)] = v;
        addFromNewRowLine(std::move(r));
        return;
    }
    if (row < 0 || row >= RowCount()) return;
    Row& target = loadedRow(row);
    // A model-held column, or any column of an unbound model, changes only in memory.
    if (!IsBound() || c.field.isEmpty()) {
        target.values[size_t(col)] = v;
        emit dataChanged(index(row, col), index(row, col));
        return;
    }
    WriteRow(row, {{col, v}});
}

void WorkTableModel::addFromNewRowLine(Row r) {
    // The new-row line becomes the row and a new one appears below it, so
    // that a cursor or editor on the line stays on the row it started.
    const int row = RowCount();
    newLineHidden_ = true;  // the count stays while the line turns into the row
    rows_.push_back(std::move(r));
    // The row now at the old line index has values, so its cells and header are refreshed rather
    // than inserted; the '*' header moves down with the new line.
    emit dataChanged(index(row, 0), index(row, ColumnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
    beginInsertRows({}, row + 1, row + 1);
    newLineHidden_ = false;
    endInsertRows();
}

void WorkTableModel::WriteRow(int row, const std::vector<std::pair<int, Value>>& cells) {
    if (row < 0 || row >= RowCount()) return;
    Row& target = loadedRow(row);
    QStringList sets;
    Params params;
    for (const auto& [col, v] : cells) {
        if (col < 0 || col >= ColumnCount()) continue;
        const Column& c = columns_[size_t(col)];
        if (!IsBound() || c.field.isEmpty()) continue;
        sets << quoteIdent(c.field) + QStringLiteral(" = ?");
        params.push_back(v);
    }
    if (!sets.isEmpty()) {
        const Database d = current();
        params.push_back(Value(qint64(target.rowid)));
        // Exactly one row must change. Zero means the row was deleted behind the model, and the
        // throw leaves the row in memory as it was.
        const int changed = d.execute(QStringLiteral("update %1 set %2 where rowid = ?").arg(qualified(d), sets.join(u", ")), params);
        if (changed != 1) throw DbError(QStringLiteral("表「%1」の行がありません").arg(table_));
        // The row is read back whole, so it shows what the database stored.
        Row fresh = readRow(d, target.rowid);
        // Columns held by the model keep their values.
        for (int i = 0; i < ColumnCount(); ++i)
            if (columns_[size_t(i)].field.isEmpty()) fresh.values[size_t(i)] = target.values[size_t(i)];
        target = std::move(fresh);
    }
    // Values for model-held columns are applied after the reread, so they replace the old values
    // kept above.
    for (const auto& [col, v] : cells)
        if (col >= 0 && col < ColumnCount() && (!IsBound() || columns_[size_t(col)].field.isEmpty())) target.values[size_t(col)] = v;
    emit dataChanged(index(row, 0), index(row, ColumnCount() - 1));
}

void WorkTableModel::renumberIn(const Database& d) const {
    if (lineField_.isEmpty()) return;
    const QString q = qualified(d);
    // Sets the line field to 1, 2, 3 and so on in rowid order, using row_number over the rowids
    // joined back on rowid.
    d.execute(QStringLiteral("update %1 set %2 = n.num from (select rowid as rid, row_number() over (order by rowid) as num from %1) as n "
                             "where %3.rowid = n.rid")
                  .arg(q, quoteIdent(lineField_), quoteIdent(table_)));
}

// Rebuilds the table in the given order; an empty entry makes a row of defaults.
void WorkTableModel::rewrite(const std::vector<std::optional<std::int64_t>>& order) {
    const Database d = current();
    inSavepoint(d, [&] {
        const QString q = qualified(d);
        QStringList names;
        for (const ColumnInfo& ci : d.columns(table_)) names << quoteIdent(ci.name);
        const QString list = names.join(u", ");
        const Value top = d.scalar(QStringLiteral("select max(rowid) from %1").arg(q));
        // Copies in the new order go after every old row, then the old rows
        // go: the rowid order is the new order.
        for (const auto& source : order) {
            // Example: rowids 1, 2, 3 with the order {3, 1, 2} insert copies above rowid 3 in that
            // order, and then rowids up to 3 are deleted. Every row gets a new rowid, so callers
            // read the table again.
            if (source) d.execute(QStringLiteral("insert into %1 (%2) select %2 from %1 where rowid = ?").arg(q, list), {Value(qint64(*source))});
            else d.execute(QStringLiteral("insert into %1 default values").arg(q));
        }
        // An empty table has a null top and nothing old to delete.
        if (!top.isNull()) d.execute(QStringLiteral("delete from %1 where rowid <= ?").arg(q), {top});
        renumberIn(d);
    });
}

int WorkTableModel::InsertRow(int row) {
    row = std::clamp(row, 0, RowCount());
    if (!IsBound()) {
        beginInsertRows({}, row, row);
        Row r;
        r.values.resize(columns_.size());
        rows_.insert(rows_.begin() + row, std::move(r));
        endInsertRows();
        return row;
    }
    std::vector<std::optional<std::int64_t>> order;
    for (const Row& r : rows_) order.emplace_back(r.rowid);
    // The empty entry becomes a row of column defaults at this position once the table is
    // rewritten.
    order.insert(order.begin() + row, std::nullopt);
    rewrite(order);
    // The rewrite changed every rowid, so the model is reset from a full read instead of being
    // patched.
    std::vector<Row> rows = readAll(db());
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    return row;
}

void WorkTableModel::RemoveRow(int row, bool renumber) {
    if (row < 0 || row >= RowCount()) return;
    if (IsBound()) {
        const Database d = current();
        inSavepoint(d, [&] {
            d.execute(QStringLiteral("delete from %1 where rowid = ?").arg(qualified(d)), {Value(qint64(rows_[size_t(row)].rowid))});
            if (renumber) renumberIn(d);
        });
    }
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    if (IsBound() && renumber) {
        std::vector<Row> rows = readAll(db());
        // When the count matches, only the values are replaced and dataChanged is sent, which
        // keeps the view's rows and selection; a different count needs a reset.
        if (rows.size() == rows_.size()) {
            rows_ = std::move(rows);
            if (RowCount()) emit dataChanged(index(0, 0), index(RowCount() - 1, ColumnCount() - 1));
        } else {
            beginResetModel();
            rows_ = std::move(rows);
            endResetModel();
        }
    }
}

void WorkTableModel::MoveRow(int from, int to) {
    if (from < 0 || from >= RowCount()) return;
    // The target is clamped to an existing row; moving to the last row puts the row at the end.
    to = std::clamp(to, 0, RowCount() - 1);
    if (from == to) return;
    if (IsBound()) {
        std::vector<std::optional<std::int64_t>> order;
        for (const Row& r : rows_) order.emplace_back(r.rowid);
        const auto moved = order[size_t(from)];
        order.erase(order.begin() + from);
        order.insert(order.begin() + to, moved);
        rewrite(order);
        std::vector<Row> rows = readAll(db());
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    // Qt takes the destination as an index before the move: moving row 1 to 3 passes 4, and moving
    // row 3 to 1 passes 1.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    Row r = std::move(rows_[size_t(from)]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(r));
    endMoveRows();
}

void WorkTableModel::CopyRow(int from, int to) {
    if (from < 0 || from >= RowCount()) return;
    to = std::clamp(to, 0, RowCount());
    if (!IsBound()) {
        beginInsertRows({}, to, to);
        Row copy = rows_[size_t(from)];
        rows_.insert(rows_.begin() + to, std::move(copy));
        endInsertRows();
        return;
    }
    std::vector<std::optional<std::int64_t>> order;
    for (const Row& r : rows_) order.emplace_back(r.rowid);
    // The source rowid appears twice in the order, once where it stands and once at to, so the
    // rewrite copies that row's fields into both places.
    order.insert(order.begin() + to, rows_[size_t(from)].rowid);
    rewrite(order);
    std::vector<Row> rows = readAll(db());
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void WorkTableModel::Renumber() {
    if (!IsBound() || lineField_.isEmpty()) return;
    const Database d = current();
    renumberIn(d);
    std::vector<Row> rows = readAll(db());
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int WorkTableModel::rowCount(const QModelIndex& parent) const {
    // The new-row line counts as one more row, except while addFromNewRowLine turns it into a real
    // row.
    return parent.isValid() ? 0 : RowCount() + (newRowLine_ && !newLineHidden_ ? 1 : 0);
}

int WorkTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount(); }

QVariant WorkTableModel::data(const QModelIndex& i, int role) const {
    if (!i.isValid() || i.column() >= ColumnCount()) return {};
    const Column& c = columns_[size_t(i.column())];
    switch (role) {
    case Qt::DisplayRole: return CellText(i.row(), i.column());
    case Qt::EditRole: return CellValue(i.row(), i.column()).toString();
    case Qt::CheckStateRole:
        // Only check columns answer, and the new-row line shows no box.
        if (c.desc.kind != CellKind::Check || IsNewRowLine(i.row())) return {};
        return CellValue(i.row(), i.column()).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: return int(alignmentOf(c.desc.align));
    default: return {};
    }
}

QVariant WorkTableModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
    if (o == Qt::Horizontal) return section >= 0 && section < ColumnCount() ? QVariant(columns_[size_t(section)].caption) : QVariant();
    // The row header is a plain record selector; the new-row line is marked.
    return section == RowCount() && newRowLine_ ? QStringLiteral("*") : QString();
}

Qt::ItemFlags WorkTableModel::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Column& c = columns_[size_t(i.column())];
    // Locked columns are read-only; check columns open no text editor and change through
    // CheckStateRole in setData.
    if (!c.desc.locked && c.desc.kind != CellKind::Check) f |= Qt::ItemIsEditable;
    return f;
}

bool WorkTableModel::setData(const QModelIndex& i, const QVariant& value, int role) {
    if (!i.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole)) return false;
    // A check state becomes a bool that is true only for Qt::Checked; any other edit goes through
    // fromVariant.
    Value v = role == Qt::CheckStateRole ? Value(value.toInt() == Qt::Checked) : fromVariant(value);
    try {
        SetCell(i.row(), i.column(), v);
    } catch (const DbError& e) {
        emit WriteFailed(e);
        return false;
    }
    return true;
}

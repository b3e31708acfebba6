/*
 * Implements a table grid over a WorkTableModel, with optional frozen columns shown by a second
 * view, GridPane, that shares the grid's model, selection model and vertical scroll position. Keys
 * and mouse events from either pane and from cell editors are routed to the grid's handleKey and
 * handle* methods. These commit a pending edit, move the cursor in visual column order and run row
 * or cell drags. GridDelegate builds one editor per cell by column kind and reports it through
 * editorOpened. editor_ and editorIndex_ then mark the single pending edit, which CommitEdit,
 * commitFromEditor or pickFromList take once through commitValue.
 */
#include "platform/ui/DataGrid.h"

#include "platform/os/Services.h"
#include "platform/text/Format.h"

#include "platform/ui/DateBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <optional>

namespace {

// Converted with TwipsToPixels for both panes' vertical headers; applyLayout widens the grid's own
// header so it also covers the left pane.
constexpr int SelectorTwips = 200;  // width of the record selectors

// The line pitch of a grid, in pixels: the font's height and two pixels above
// and below, as the classic grids draw their lines (255 twips for a 9-point
// face at 96 dpi). The header's own minimum, the font and twice its label
// margin, would make every line a third taller and show fewer of them.
int linePitch(const QTableView* grid) { return grid->fontMetrics().height() + 4; }

// The minimum is set along with the default so rows can be as short as the pitch.
void setLinePitch(QTableView* pane, int pitch) {
    QHeaderView* h = pane->verticalHeader();
    h->setMinimumSectionSize(pitch);
    h->setDefaultSectionSize(pitch);
}

// The width a column needs for its caption on one header line, in pixels.
int captionWidth(const QHeaderView* h, const QString& caption) {
    // A blank caption asks for no width, so it never widens its column.
    if (caption.trimmed().isEmpty()) return 0;
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    // Example: a caption 60 pixels wide with a header margin of 4 needs 60 + 8 + 2 = 70 pixels.
    return h->fontMetrics().horizontalAdvance(caption) + 2 * margin + 2;
}

// The pattern a number cell is typed in: no grouping, the decimals the
// display shows ("standard" two), four when the column has no format; more
// places, shown only when typed, up to `editDecimals` when that is more.
QString editPattern(const QString& format, int editDecimals) {
    // A column with no format is edited with four fixed decimals.
    if (format.isEmpty()) return QStringLiteral("0.0000");
    int decimals = 0;
    // Both names are compared case-insensitively, so "Standard" and "CURRENCY" also give two
    // decimals.
    if (format.compare(u"standard", Qt::CaseInsensitive) == 0 || format.compare(u"currency", Qt::CaseInsensitive) == 0) {
        decimals = 2;
    } else if (const int dot = format.indexOf(u'.'); dot >= 0) {
        // Counts the 0 and # places right after the dot and stops at any other character:
        // "#,##0.00" gives 2, "0.0#" gives 2, "0." gives 0.
        for (int i = dot + 1; i < format.size() && (format[i] == u'0' || format[i] == u'#'); ++i) ++decimals;
    }
    // Places beyond the display's become optional # places. Format "0.00" with editDecimals 4
    // gives "0.00##"; with editDecimals 1 the two shown decimals stay and no # is added.
    const int optional = std::max(0, editDecimals - decimals);
    // An integer pattern when neither the display nor the edit asks for decimals.
    if (decimals + optional == 0) return QStringLiteral("0");
    return QStringLiteral("0.") + QString(decimals, u'0') + QString(optional, u'#');
}

// Returns the line edit that holds an editor's text: the editor itself, or the editable part of a
// drop-down. A non-editable combo box has no line edit, so it gives null, as does any other
// widget.
QLineEdit* lineEditOf(QWidget* editor) {
    if (auto* le = qobject_cast<QLineEdit*>(editor)) return le;
    if (auto* cb = qobject_cast<QComboBox*>(editor)) return cb->lineEdit();
    return nullptr;
}

// A key counts as typing when it has no Ctrl or Alt and its first character is printable; Shift
// still counts, so capitals and symbols type.
bool isTyping(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

}  // namespace

// The left pane: the same model, selection and delegate as the grid, showing
// only the frozen columns; its keys and clicks are the grid's.
class GridPane : public QTableView {
public:
    // A child of the grid; updateGeometries places it over the grid's vertical header.
    explicit GridPane(DataGrid* grid) : QTableView(grid), grid_(grid) {}
    // Exposes the protected closeEditor so the grid can close an editor that lives in this pane's
    // viewport.
    void closeEditorOf(QWidget* editor) { closeEditor(editor, QAbstractItemDelegate::NoHint); }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        // Marks an edit opened by a typed key, so setEditorData starts that editor empty. The mark
        // is cleared straight after, so a later double-click or edit-key edit shows the cell's
        // value.
        grid_->openedByTyping_ = trigger == AnyKeyPressed;
        const bool opened = QTableView::edit(index, trigger, event);
        grid_->openedByTyping_ = false;
        return opened;
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (grid_->editor_) return e->ignore();  // a key the editor left: never a second edit
        if (grid_->handleKey(e, nullptr)) return;
        // In an editable grid, typing on a cell the model does not flag editable is swallowed, so
        // it neither opens an editor nor reaches the view's keyboard search.
        if (grid_->editable_ && isTyping(e) && !(currentIndex().flags() & Qt::ItemIsEditable)) return;
        QTableView::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The view's own press runs first, so the current cell is settled before the grid looks
        // for a drag start or a check toggle.
        QTableView::mousePressEvent(e);
        grid_->handleMousePress(this, e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // handleDoubleClick returns true only for the second press on a check cell that the first
        // press already toggled.
        if (grid_->handleDoubleClick(this, e)) return;
        QTableView::mouseDoubleClickEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (grid_->handleMouseMove(this, e)) return;
        QTableView::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (grid_->handleMouseRelease(this, e)) return;
        QTableView::mouseReleaseEvent(e);
    }

private:
    DataGrid* grid_;
};

// Editors by the kind of the column, and the keys typed into them.
namespace {

// A cell's text editor: the limits of a TextBox, the keys of a plain line
// edit (the grid moves between cells itself).
class CellTextBox : public TextBox {
public:
    // The column's character and byte limits carry over to the cell editor.
    CellTextBox(QWidget* parent, const GridColumn& desc) : TextBox(parent) {
        SetMaxChars(desc.maxChars);
        SetMaxBytes(desc.maxBytes);
    }

protected:
    // Calls QLineEdit directly and skips TextBox's own key handling; moves between cells come from
    // the grid's key handling instead.
    void keyPressEvent(QKeyEvent* e) override { QLineEdit::keyPressEvent(e); }
};

}  // namespace

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {
        // An editor the view closes by itself (Esc) is no pending edit.
        connect(this, &QAbstractItemDelegate::closeEditor, grid, [grid](QWidget* editor) {
            if (grid->editor_ == editor) grid->editor_ = nullptr;
        });
    }

    // A drop-down column gets a combo box whatever its kind. Otherwise Number, Date and all other
    // columns get a NumberBox, a DateBox or a CellTextBox. Each editor is passed to editorOpened
    // before it is returned, and that is what makes it the pending edit the grid later commits.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        const WorkTableModel::Column& c = grid_->Column(i.column());
        QWidget* w = nullptr;
        if (c.desc.dropDown) {
            auto* cb = new QComboBox(parent);
            // Framed by the grid's lines, as the cell's line editor is: a
            // frame of its own would leave the text less than a line's height.
            cb->setFrame(false);
            // A listOnly column gets a non-editable box, so only a list entry can be chosen; other
            // columns take typed text, which is never added to the list.
            cb->setEditable(!c.desc.listOnly);
            cb->setInsertPolicy(QComboBox::NoInsert);
            if (const DropDownList* list = grid_->DropDown(i.column())) {
                // The model is as wide as the widest list row, and shorter rows leave their
                // trailing cells empty. Rows of sizes 1, 3 and 2 give 3 columns.
                int width = 1;
                for (const auto& r : list->rows) width = std::max(width, int(r.size()));
                auto* m = new QStandardItemModel(int(list->rows.size()), width, cb);
                for (int r = 0; r < int(list->rows.size()); ++r)
                    for (int k = 0; k < int(list->rows[size_t(r)].size()); ++k) {
                        const Value& v = list->rows[size_t(r)][size_t(k)];
                        // A column past the end of formats shows the value's plain text, and one
                        // past aligns is left-aligned; null values are never formatted.
                        const QString format = k < list->formats.size() ? list->formats[k] : QString();
                        auto* item = new QStandardItem(format.isEmpty() || v.isNull() ? v.toString() : Format(v, format));
                        const GridAlign a = k < int(list->aligns.size()) ? list->aligns[size_t(k)] : GridAlign::Left;
                        item->setTextAlignment(Qt::AlignVCenter | (a == GridAlign::Right    ? Qt::AlignRight
                                                                   : a == GridAlign::Centre ? Qt::AlignHCenter
                                                                                            : Qt::AlignLeft));
                        m->setItem(r, k, item);
                    }
                // Captions beyond the model's width are ignored.
                for (int k = 0; k < list->captions.size() && k < width; ++k) m->setHeaderData(k, Qt::Horizontal, list->captions[k]);
                // Several columns show as a table popup that selects whole rows; a single column
                // keeps the combo box's plain list.
                if (width > 1) {
                    auto* v = new QTableView(cb);
                    v->verticalHeader()->hide();
                    v->horizontalHeader()->setVisible(!list->captions.isEmpty());
                    v->setSelectionBehavior(QAbstractItemView::SelectRows);
                    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
                    cb->setView(v);
                }
                cb->setModel(m);
                // The box shows and matches text in the bound column. An out-of-range boundColumn
                // is clamped here: with width 3, -1 gives 0 and 7 gives 2.
                cb->setModelColumn(std::clamp(list->boundColumn, 0, width - 1));
            }
            // Only an editable box has a line edit. Filtering its keys lets the grid see Enter,
            // Tab and the arrows before the line edit takes them.
            if (cb->lineEdit()) cb->lineEdit()->installEventFilter(const_cast<GridDelegate*>(this));
            // activated is emitted only for a user's pick, not for setCurrentIndex, so filling the
            // editor in setEditorData commits nothing.
            QObject::connect(cb, qOverload<int>(&QComboBox::activated), grid_, [g = grid_, cb](int row) { g->pickFromList(cb, row); });
            w = cb;
        } else if (c.desc.kind == CellKind::Number) {
            auto* nb = new NumberBox(parent);
            nb->SetPattern(editPattern(c.format, c.desc.editDecimals));
            // A range is set only when minimum is below maximum, so equal bounds such as 0 and 0
            // leave the box unlimited.
            if (c.desc.minimum < c.desc.maximum) nb->SetRange(c.desc.minimum, c.desc.maximum);
            w = nb;
        } else if (c.desc.kind == CellKind::Date) {
            auto* db = new DateBox(parent);
            // The column format serves as the first two patterns; the box's own YearMonthPattern
            // is passed back as the third.
            if (!c.format.isEmpty()) db->SetPatterns(c.format, c.format, db->YearMonthPattern());
            w = db;
        } else {
            w = new CellTextBox(parent, c.desc);
        }
        // Line-edit editors lose their frame and take the cell's alignment from the model's
        // TextAlignmentRole, so the text stays where it was shown.
        if (auto* le = qobject_cast<QLineEdit*>(w)) {
            le->setFrame(false);
            le->setAlignment(Qt::Alignment(grid_->Model()->data(i, Qt::TextAlignmentRole).toInt()));
        }
        // Ime::Keep leaves the input method alone. Otherwise it is switched on or off on the line
        // edit, or on the editor itself when it has none.
        if (c.desc.ime != Ime::Keep) SetIME(lineEditOf(w) ? lineEditOf(w) : w, c.desc.ime == Ime::On);
        grid_->editorOpened(w, i);
        return w;
    }

    void setEditorData(QWidget* w, const QModelIndex& i) const override {
        // A key typed on a cell replaces what it holds.
        const Value v = grid_->openedByTyping_ ? Value() : grid_->Cell(i.row(), i.column());
        // Number and date editors take the Value itself. A non-editable drop-down picks the entry
        // whose text matches, or none (-1) when no entry matches.
        if (auto* nb = qobject_cast<NumberBox*>(w)) nb->SetValue(v);
        else if (auto* db = qobject_cast<DateBox*>(w)) db->SetValue(v);
        else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            if (cb->isEditable()) cb->setEditText(v.toString());
            else cb->setCurrentIndex(cb->findText(v.toString()));
        } else if (auto* le = qobject_cast<QLineEdit*>(w)) le->setText(v.toString());
    }

    // The model argument is ignored and the write goes through the grid, so it passes
    // BeforeColUpdate. commitFromEditor returns at once if the edit was already taken.
    void setModelData(QWidget* w, QAbstractItemModel*, const QModelIndex&) const override { grid_->commitFromEditor(w); }

    // A centred check column draws its box in the middle of the cell.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& i) const override {
        const GridColumn& desc = grid_->Column(i.column()).desc;
        // Every other column draws in the standard way.
        if (desc.kind != CellKind::Check || desc.align != GridAlign::Centre) return QStyledItemDelegate::paint(p, option, i);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, i);
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        // Measured before the check feature is cleared, so the box has the style's indicator size.
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
        const bool hasCheck = opt.features & QStyleOptionViewItem::HasCheckIndicator;
        const bool checked = opt.checkState == Qt::Checked;
        // The item is drawn without its check box and text, leaving background, selection and
        // focus. The box is then drawn on its own, centred on the cell.
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        if (!hasCheck) return;
        QStyleOptionViewItem check = opt;
        check.rect = QRect(QPoint(), box.size());
        check.rect.moveCenter(opt.rect.center());
        // Focus is taken off the box, since the item already shows it. Only Checked draws as On,
        // so a partial state draws as Off.
        check.state = (opt.state & ~QStyle::State_HasFocus) | (checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, p, opt.widget);
    }

    // The value an editor holds; nullopt when its text is no value of the
    // column's kind (a text that is no date).
    static std::optional<Value> valueOf(QWidget* w) {
        if (auto* nb = qobject_cast<NumberBox*>(w)) return nb->GetValue();
        if (auto* db = qobject_cast<DateBox*>(w)) return db->TextValue();
        QString text;
        if (auto* cb = qobject_cast<QComboBox*>(w)) text = cb->currentText();
        else if (auto* le = qobject_cast<QLineEdit*>(w)) text = le->text();
        // An empty text gives a null value, so clearing a cell stores null rather than an empty
        // string.
        return text.isEmpty() ? Value() : Value(text);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        // The line edit inside a drop-down editor: only its keys are ours.
        QWidget* editor = w;
        // True only for a QLineEdit whose parent is a QComboBox, that is, the editable part of a
        // drop-down editor.
        const bool inner = w && qobject_cast<QComboBox*>(w->parentWidget()) && qobject_cast<QLineEdit*>(w);
        if (inner) editor = w->parentWidget();
        // A key the grid handles is eaten here, before the editor or the view sees it.
        if (e->type() == QEvent::KeyPress && grid_->handleKey(static_cast<QKeyEvent*>(e), editor)) return true;
        // Other events of the inner line edit skip the delegate's standard filter and reach the
        // line edit.
        if (inner) return false;
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    DataGrid* grid_;
};

DataGrid::DataGrid(QWidget* parent, const QString& name)
    : QTableView(parent), model_(new WorkTableModel(this)), delegate_(new GridDelegate(this)) {
    setObjectName(name);
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No editing until SetEditable; a read-only grid selects one whole row at a time.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    applyPitch();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);  // the panes keep one row height
    verticalHeader()->setFixedWidth(TwipsToPixels(SelectorTwips));
    horizontalHeader()->setHighlightSections(false);
    // Write errors from the model are passed on unchanged as the grid's own WriteFailed.
    connect(model_, &WorkTableModel::WriteFailed, this, &DataGrid::WriteFailed);
    // The view drops the editors of rows that go; their edits go with them.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { editor_ = nullptr; });
    // The pending mark is dropped only when the removed range holds the edited row.
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (editor_ && editorIndex_.row() >= first && editorIndex_.row() <= last) editor_ = nullptr;
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::onCurrentChanged);
    // activate ignores a double-click in an editable grid, where the double-click opens an editor
    // instead.
    connect(this, &QAbstractItemView::doubleClicked, this, &DataGrid::activate);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // A click outside any cell gives an invalid index and emits nothing.
        if (i.isValid()) emit CellClicked(i.row(), i.column());
    });
}

void DataGrid::activate(const QModelIndex& i) {
    // A double-click activates a row of a read-only grid; it edits otherwise.
    if (!i.isValid() || editable_) return;
    // Records the column that was double-clicked; a row activated by Enter sets -1 instead.
    activationColumn_ = i.column();
    emit RowActivated(i.row());
}

void DataGrid::SetColumns(std::span<const GridColumn> columns) {
    // A pending edit is closed without being committed before the columns change.
    if (editor_) closeEditorOf(editor_);
    model_->SetColumns(columns);
    applyLayout();
}

void DataGrid::SetColumnHidden(int col, bool hidden) {
    if (col < 0 || col >= ColumnCount()) return;
    // An unchanged setting skips the relayout.
    if (Column(col).desc.hidden == hidden) return;
    model_->SetColumnDesc(col, [&](GridColumn& s) { s.hidden = hidden; });
    applyLayout();
}

void DataGrid::SetColumnLocked(int col, bool locked) {
    if (col < 0 || col >= ColumnCount()) return;
    model_->SetColumnDesc(col, [&](GridColumn& s) { s.locked = locked; });
}

void DataGrid::SetHeaderLines(int lines) {
    // Fewer than one line is raised to one.
    headerLines_ = std::max(1, lines);
    for (QTableView* v : {static_cast<QTableView*>(this), static_cast<QTableView*>(frozen_)}) {
        if (!v) continue;
        // Captions in both panes are centred and may wrap; this is set again on every call, even
        // for one line.
        v->horizontalHeader()->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    }
    applyPitch();
    applyLayout();
}

void DataGrid::applyPitch() {
    // Both panes take the pitch of the grid's own font, so their lines stay level.
    const int pitch = linePitch(this);
    setLinePitch(this, pitch);
    if (frozen_) setLinePitch(frozen_, pitch);
    QHeaderView* h = horizontalHeader();
    if (headerLines_ == 1) {
        // One header line is exactly a row's pitch. Several lines take their line spacing plus
        // margins: 3 lines, spacing 15 and margin 4 give 45 + 8 + 2 = 55 pixels.
        h->setFixedHeight(pitch);
    } else {
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        h->setFixedHeight(headerLines_ * h->fontMetrics().lineSpacing() + 2 * margin + 2);
    }
    // Re-runs the placement so the left pane follows the new header height.
    updateGeometries();
}

void DataGrid::applyLayout() {
    bool anyFrozen = false;
    // A left pane is needed only while some frozen column is also visible.
    for (int c = 0; c < ColumnCount(); ++c) anyFrozen |= Column(c).desc.frozen && !Column(c).desc.hidden;
    if (anyFrozen && !frozen_) {
        frozen_ = new GridPane(this);
        frozen_->setObjectName(objectName() + QStringLiteral("_left"));
        frozen_->setModel(model_);
        // Sharing the selection model means one current cell for both panes.
        frozen_->setSelectionModel(selectionModel());
        // A delegate of its own: a view takes every editor its delegate commits.
        frozen_->setItemDelegate(new GridDelegate(this));
        frozen_->setFrameShape(QFrame::NoFrame);
        // With both bars off, the left pane never scrolls sideways and moves up and down only
        // through the grid's bar.
        frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLinePitch(frozen_, linePitch(this));
        frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        frozen_->horizontalHeader()->setHighlightSections(false);
        frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The two vertical bars are linked both ways. setValue with the value a bar already holds
        // emits nothing, so the pair does not loop.
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(), &QAbstractSlider::setValue);
        connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
        connect(frozen_, &QAbstractItemView::doubleClicked, this, &DataGrid::activate);
        connect(frozen_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
            if (i.isValid()) emit CellClicked(i.row(), i.column());
        });
        frozen_->show();
    } else if (!anyFrozen && frozen_) {
        delete frozen_;
        frozen_ = nullptr;
    }
    int frozenWidth = 0;
    for (int c = 0; c < ColumnCount(); ++c) {
        const GridColumn& s = Column(c).desc;
        // A caption on one header line wider than its column widens it to
        // the right: the classic grids cut it.
        int width = TwipsToPixels(s.widthTwips);
        // A zero width is left alone. With several header lines the caption wraps instead of
        // widening. With one line, a 40-pixel column whose caption needs 70 pixels becomes 70
        // wide.
        if (headerLines_ == 1 && width > 0) width = std::max(width, captionWidth(horizontalHeader(), Column(c).caption));
        // While the left pane exists, a frozen column is hidden in the grid and shown there
        // instead; without the pane it stays in the grid.
        setColumnHidden(c, s.hidden || (frozen_ && s.frozen));
        setColumnWidth(c, width);
        if (frozen_) {
            frozen_->setColumnHidden(c, s.hidden || !s.frozen);
            frozen_->setColumnWidth(c, width);
            // Only visible frozen columns add to the pane's width.
            if (s.frozen && !s.hidden) frozenWidth += width;
        }
    }
    const int selector = TwipsToPixels(SelectorTwips);
    if (frozen_) {
        frozen_->verticalHeader()->setFixedWidth(selector);
        // The pane copies the grid's triggers and selection settings on each layout, which is why
        // SetEditable relays out.
        frozen_->setEditTriggers(editTriggers());
        frozen_->setSelectionBehavior(selectionBehavior());
        frozen_->setSelectionMode(selectionMode());
        // The grid's own selectors become the room the left pane lies in.
        verticalHeader()->setFixedWidth(selector + frozenWidth + frozen_->frameWidth() * 2);
    } else {
        verticalHeader()->setFixedWidth(selector);
    }
    updateGeometries();
}

void DataGrid::updateGeometries() {
    QTableView::updateGeometries();
    if (!frozen_) return;
    // The pane covers the grid's vertical header and the header row above it, and raise keeps it
    // on top of them.
    frozen_->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height() + viewport()->height());
    // Equal header heights keep the rows of both panes level.
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    frozen_->raise();
}

QTableView* DataGrid::paneOf(int col) const {
    // Columns that are not frozen, out of range or -1, and every column while there is no pane,
    // belong to the grid.
    if (frozen_ && col >= 0 && col < ColumnCount() && Column(col).desc.frozen) return frozen_;
    return const_cast<DataGrid*>(this);
}

void DataGrid::SetRows(std::vector<std::vector<Value>> rows) {
    if (editor_) closeEditorOf(editor_);
    model_->SetRows(std::move(rows));
    // Afterwards the first row becomes current.
    if (RowCount()) SetCurrentRow(0);
}

void DataGrid::BindTable(DatabaseResolver resolver, const QString& table) {
    if (editor_) closeEditorOf(editor_);
    model_->BindTable(std::move(resolver), table);
    if (RowCount()) SetCurrentRow(0);
}

void DataGrid::Rebind() {
    // A pending edit belongs to the rows as they were read; it is dropped.
    if (editor_) closeEditorOf(editor_);
    // Position is read before the refresh, which replaces the rows.
    const int row = currentIndex().row();
    const int col = CurrentColumn();
    model_->Refresh();
    if (!model_->rowCount()) return;
    // The same row is kept if it still exists, else the last one: row 9 after a refresh down to 5
    // rows becomes row 4.
    SetCurrentCell(std::clamp(row, 0, model_->rowCount() - 1), col >= 0 ? col : firstVisibleColumn(false));
}

void DataGrid::SetEditable(bool editable) {
    editable_ = editable;
    // An editable grid selects single cells; a read-only one selects whole rows.
    setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setEditTriggers(editable ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked
                             : QAbstractItemView::NoEditTriggers);
    applyLayout();
}

// Any earlier list for the column is replaced.
void DataGrid::SetDropDown(int col, DropDownList list) { dropDowns_[col] = std::move(list); }

void DataGrid::SetDropDownWords(int col, const QStringList& words) {
    DropDownList list;
    for (const QString& w : words) list.rows.push_back({Value(w)});
    SetDropDown(col, std::move(list));
}

void DataGrid::SetDropDownQuery(int col, const Database& db, const QString& sql, const Params& params, int boundColumn) {
    DropDownList list;
    list.boundColumn = boundColumn;
    dropDowns_.erase(col);
    for (Recordset rs = db.openRecordset(sql, params); !rs.eof(); rs.moveNext()) {
        std::vector<Value> row;
        // Each record becomes one list row, its fields in query order.
        for (int i = 0; i < rs.fieldCount(); ++i) row.push_back(rs.value(i));
        list.rows.push_back(std::move(row));
    }
    SetDropDown(col, std::move(list));
}

const DropDownList* DataGrid::DropDown(int col) const {
    const auto it = dropDowns_.find(col);
    return it == dropDowns_.end() ? nullptr : &it->second;
}

int DataGrid::CurrentRow() const {
    // Past the last row there is no current row, even though the model still holds rows.
    if (pastEnd_) return -1;
    const QModelIndex i = currentIndex();
    // With no current index but some rows, row 0 is reported.
    return i.isValid() ? i.row() : (RowCount() ? 0 : -1);
}

int DataGrid::CurrentColumn() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void DataGrid::SetCurrentRow(int row) {
    const int col = CurrentColumn();
    // A missing or hidden current column gives way to the first visible one, frozen columns first.
    SetCurrentCell(row, col >= 0 && !Column(col).desc.hidden ? col : firstVisibleColumn(false));
}

void DataGrid::SetCurrentColumn(int col) {
    const int row = CurrentRow();
    // With no current row, as past the end, row 0 is used.
    SetCurrentCell(row >= 0 ? row : 0, col);
}

void DataGrid::SetCurrentCell(int row, int col) {
    // Out-of-range cells are ignored and leave the cursor where it is.
    if (row < 0 || row >= model_->rowCount() || col < 0 || col >= ColumnCount()) return;
    // Moving the cursor accepts a pending edit first; a refused one keeps it.
    if (editor_ && !CommitEdit()) return;
    // A read-only grid highlights the whole row.
    const auto flags = editable_ ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(model_->index(row, col), flags);
    // Scrolled in the pane that shows the column, so going to a frozen cell does not scroll the
    // right pane sideways.
    paneOf(col)->scrollTo(model_->index(row, col));
    focusPane();
}

void DataGrid::focusPane() {
    // The pane that shows the current column takes the focus from the other.
    if (!frozen_ || !editable_ || editor_) return;
    QTableView* pane = paneOf(CurrentColumn());
    QWidget* other = pane == frozen_ ? static_cast<QWidget*>(this) : frozen_;
    // Focus moves only when the other pane holds it, so a grid without focus never takes it.
    if (other->hasFocus()) pane->setFocus(Qt::OtherFocusReason);
}

void DataGrid::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    // A screen gives the grid its font after making it.
    if (e->type() == QEvent::FontChange) {
        applyPitch();
        applyLayout();
    }
}

void DataGrid::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    focusPane();
}

void DataGrid::MovePastLastRow() {
    if (editor_ && !CommitEdit()) return;
    selectionModel()->clearSelection();
    // With NoUpdate and an invalid index no cell is current. onCurrentChanged ignores invalid
    // indexes, so pastEnd_ stays set until a real cell becomes current.
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    pastEnd_ = true;
}

void DataGrid::onCurrentChanged(const QModelIndex& now, const QModelIndex& before) {
    if (!now.isValid()) return;
    // Any valid cell ends the past-the-end state.
    pastEnd_ = false;
    focusPane();
    // The column's IME setting is applied to the pane that shows it on each cell change.
    if (const Ime ime = Column(now.column()).desc.ime; ime != Ime::Keep) SetIME(paneOf(now.column()), ime == Ime::On);
    // RowColChange carries the previous cell, or -1 and -1 when there was none.
    if (now.row() != before.row() || now.column() != before.column())
        emit RowColChange(before.isValid() ? before.row() : -1, before.isValid() ? before.column() : -1);
}

// rowAt(0) is -1 when no row is under the top of the viewport, and is then clamped to 0; an empty
// grid gives -1.
int DataGrid::TopRow() const { return RowCount() ? std::max(0, rowAt(0)) : -1; }

void DataGrid::SetTopRow(int row) {
    // Rows scroll one item at a time, so the scroll value is the top row.
    verticalScrollBar()->setValue(std::clamp(row, 0, std::max(0, RowCount() - 1)));
}

int DataGrid::RowAt(QPoint p) const {
    const QPoint v = viewport()->mapFrom(this, p);
    // A point above the viewport, on the header, gives -1.
    if (v.y() < 0) return -1;
    return rowAt(v.y());
}

int DataGrid::ColumnAt(QPoint p) const {
    if (frozen_) {
        const QPoint f = frozen_->viewport()->mapFrom(this, p);
        // A point inside the left pane's viewport is answered from the frozen columns; any other
        // point from the grid's viewport.
        if (f.x() >= 0 && f.x() < frozen_->viewport()->width()) return frozen_->columnAt(f.x());
    }
    const QPoint v = viewport()->mapFrom(this, p);
    if (v.x() < 0) return -1;
    return columnAt(v.x());
}

// A linear scan that returns the first matching row, or -1.
int DataGrid::FindRow(const std::function<bool(int row)>& pred) const {
    for (int r = 0; r < RowCount(); ++r)
        if (pred(r)) return r;
    return -1;
}

bool DataGrid::MoveToRow(const std::function<bool(int row)>& pred) {
    const int row = FindRow(pred);
    if (row < 0) return false;
    SetCurrentRow(row);
    // Also false when the cursor did not land on the row, as when a pending edit was refused.
    return CurrentRow() == row;
}

int DataGrid::InsertRow(int row) {
    // The result is ignored: CommitEdit closes the editor whether or not the value was taken, so
    // the insert always goes ahead.
    if (editor_) CommitEdit();
    const int col = CurrentColumn();
    // The model reports where the row actually went, and that row becomes current.
    const int at = model_->InsertRow(row);
    SetCurrentCell(at, col >= 0 ? col : firstVisibleColumn(false));
    return at;
}

void DataGrid::DeleteRow(int row, bool renumber) {
    if (editor_) CommitEdit();
    const int col = CurrentColumn();
    model_->RemoveRow(row, renumber);
    // The cursor keeps the same index, so it lands on the row after the one removed, or on the new
    // last row.
    if (model_->rowCount()) SetCurrentCell(std::clamp(row, 0, model_->rowCount() - 1), col >= 0 ? col : firstVisibleColumn(false));
}

void DataGrid::MoveRow(int from, int to) {
    if (editor_) CommitEdit();
    const int col = CurrentColumn();
    model_->MoveRow(from, to);
    // The cursor follows the moved row to its target, clamped to the rows that exist.
    if (RowCount()) SetCurrentCell(std::clamp(to, 0, RowCount() - 1), col >= 0 ? col : firstVisibleColumn(false));
}

void DataGrid::CopyRow(int from, int to) {
    if (editor_) CommitEdit();
    const int col = CurrentColumn();
    model_->CopyRow(from, to);
    if (RowCount()) SetCurrentCell(std::clamp(to, 0, RowCount() - 1), col >= 0 ? col : firstVisibleColumn(false));
}

// --- editing --------------------------------------------------------------

void DataGrid::editorOpened(QWidget* editor, const QModelIndex& index) {
    // Called from createEditor; the index tells a later commit which cell the text belongs to.
    editor_ = editor;
    editorIndex_ = index;
}

void DataGrid::closeEditorOf(QWidget* editor) {
    if (!editor) return;
    // The mark is cleared before closing, so a commit the view makes while closing finds no
    // pending edit.
    if (editor == editor_) editor_ = nullptr;
    QWidget* viewport = editor->parentWidget();
    // An editor is a child of the viewport of the pane that opened it, and only that pane can
    // close it.
    if (frozen_ && viewport == frozen_->viewport()) frozen_->closeEditorOf(editor);
    else closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool DataGrid::CommitEdit() {
    if (!editor_) return true;
    QWidget* editor = editor_;
    const QPersistentModelIndex index = editorIndex_;
    // Cleared first, so signals sent during commitValue, or the close, cannot take the same editor
    // again.
    editor_ = nullptr;
    const std::optional<Value> v = GridDelegate::valueOf(editor);
    // The persistent index follows row moves and goes invalid if the row is removed; then nothing
    // is written and the commit fails.
    const bool ok = v && index.isValid() && commitValue(index.row(), index.column(), *v);
    // The editor closes whether or not the value was taken.
    closeEditorOf(editor);
    return ok;
}

void DataGrid::commitFromEditor(QWidget* editor) {
    // The view commits when the editor loses the focus; an edit the grid
    // has already taken is not taken twice.
    if (!editor || editor != editor_) return;
    const QPersistentModelIndex index = editorIndex_;
    editor_ = nullptr;
    const std::optional<Value> v = GridDelegate::valueOf(editor);
    // The view closes the editor itself, so the result is not passed on.
    if (v && index.isValid()) commitValue(index.row(), index.column(), *v);
}

void DataGrid::pickFromList(QWidget* editor, int listRow) {
    if (!editor || editor != editor_) return;
    const QPersistentModelIndex index = editorIndex_;
    const DropDownList* list = DropDown(index.column());
    // Ignored when the column has no list or the picked row lies outside it.
    if (!list || listRow < 0 || listRow >= int(list->rows.size())) return;
    const auto& picked = list->rows[size_t(listRow)];
    // The bound column's value is committed, not the shown text. For rows holding a code and a
    // name with boundColumn 0, picking row 2 commits row 2's code. A boundColumn outside the
    // picked row commits null.
    const Value v = list->boundColumn >= 0 && list->boundColumn < int(picked.size()) ? picked[size_t(list->boundColumn)] : Value();
    editor_ = nullptr;
    const int row = index.row(), col = index.column();
    // picking_ is true only while this commit runs.
    picking_ = true;
    const bool ok = commitValue(row, col, v);
    picking_ = false;
    closeEditorOf(editor);
    // Emitted only when the value was taken.
    if (ok) emit DropDownPick(row, col, listRow);
}

bool DataGrid::commitValue(int row, int col, const Value& v) {
    // Negative positions and columns past the end fail here; the row's upper bound is left to the
    // model.
    if (row < 0 || col < 0 || col >= ColumnCount()) return false;
    const bool newLine = model_->IsNewRowLine(row);
    // On the new-row line the old value is always null.
    const Value old = newLine ? Value() : Cell(row, col);
    // An unchanged value succeeds with no signals, so committing the same text again is silent.
    if (v == old) return true;
    CellUpdate u{row, col, old, v};
    emit BeforeColUpdate(u);
    // A handler may cancel, with an optional message shown here, or change newValue before it is
    // written.
    if (u.cancel) {
        if (!u.message.isEmpty()) MessageBox::Show({u.message, u.title, MessageBox::Icon::Exclamation, MessageBox::Buttons::Ok}, this);
        return false;
    }
    // On the new-row line a null or empty value writes nothing to the model, yet counts as
    // success.
    if (newLine && (u.newValue.isNull() || u.newValue.isEmpty())) return true;
    try {
        model_->SetCell(row, col, u.newValue);
    } catch (const DbError& e) {
        emit WriteFailed(e);
        return false;
    }
    emit AfterColUpdate(row, col);
    return true;
}

void DataGrid::toggleCheck(int row, int col) {
    // A locked check column ignores both clicks and Space. Otherwise the value, read through
    // toBool, is flipped and committed like a typed one.
    if (Column(col).desc.locked) return;
    commitValue(row, col, Value(!Cell(row, col).toBool()));
}

// --- moves ----------------------------------------------------------------

int DataGrid::firstVisibleColumn(bool unlockedOnly) const {
    // First pass takes frozen columns, second the rest.
    int first = -1;
    for (int pass = 0; pass < 2; ++pass)
        for (int c = 0; c < ColumnCount(); ++c) {
            const GridColumn& s = Column(c).desc;
            if (s.hidden || (pass == 0) != s.frozen) continue;
            if (first < 0) first = c;
            // With unlockedOnly, the first visible unlocked column wins. If every visible column
            // is locked, the first visible one is returned, and -1 when none is visible.
            if (!unlockedOnly || !s.locked) return c;
        }
    return first;
}

int DataGrid::stepColumn(int col, int step) const {
    // Visual order: the left pane's columns, then the right pane's.
    std::vector<int> order;
    for (int pass = 0; pass < 2; ++pass)
        for (int c = 0; c < ColumnCount(); ++c)
            if (!Column(c).desc.hidden && (pass == 0) == bool(frozen_ && Column(c).desc.frozen)) order.push_back(c);
    const auto it = std::find(order.begin(), order.end(), col);
    // A column not in the order, such as a hidden one, steps to the first visible column.
    if (it == order.end()) return order.empty() ? -1 : order.front();
    const long at = long(it - order.begin()) + step;
    // Steps past either end give -1. With order {2, 0, 1, 3}, column 1 with step 1 gives 3, and
    // column 2 with step -1 gives -1.
    return at >= 0 && at < long(order.size()) ? order[size_t(at)] : -1;
}

bool DataGrid::cellEmpty(int row, int col) const {
    const Value v = Cell(row, col);
    if (v.isNull() || v.isEmpty()) return true;
    // A value whose shown text is only spaces counts as empty too.
    return CellText(row, col).trimmed().isEmpty();
}

void DataGrid::nextLineStep(int row, int target) {
    // Nothing moves from the new-row line.
    if (model_->IsNewRowLine(row)) return;
    const int col = target >= 0 ? target : firstVisibleColumn(true);
    int next = row + 1;
    // From the last row the cursor goes to row RowCount() when the model has a new-row line, else
    // it stays on the same row.
    if (next >= RowCount()) next = model_->HasNewRowLine() ? RowCount() : row;
    SetCurrentCell(next, col);
}

void DataGrid::enterMove(int row, int col) {
    if (row < 0 || col < 0) return;
    const EnterMove& m = Column(col).desc.enter;
    // whenFilled keeps the cursor on an empty cell.
    if (m.whenFilled && cellEmpty(row, col)) return;
    switch (m.kind) {
    case EnterMove::Grid: {
        const int next = stepColumn(col, 1);
        // On the last visible column the cursor stays.
        if (next >= 0) SetCurrentCell(row, next);
        return;
    }
    case EnterMove::ToColumn: {
        // BySetting defers to enterSkips_; Always skips whatever it holds.
        const bool skip = m.skip == EnterSkip::Always || (m.skip == EnterSkip::BySetting && enterSkips_);
        if (!skip) {
            SetCurrentCell(row, m.first);
            return;
        }
        // Scans from first to last, or only first when last is lower, and stops on the first empty
        // cell. With first 2, last 4, cells 2 and 3 filled and 4 empty, it goes to 4. When all are
        // filled it goes to the next line.
        for (int c = m.first; c <= std::max(m.first, m.last); ++c)
            if (cellEmpty(row, c)) {
                SetCurrentCell(row, c);
                return;
            }
        nextLineStep(row, -1);
        return;
    }
    case EnterMove::NextLine: nextLineStep(row, m.first); return;
    }
}

void DataGrid::leaveGrid(bool forward) {
    QWidget* w = this;
    // The guard stops the walk after 1000 widgets, so a focus chain that never returns to the grid
    // still ends.
    for (int guard = 0; guard < 1000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this) return;
        // Widgets inside the grid, such as the left pane and editors, are skipped.
        if (isAncestorOf(w)) continue;
        // The first enabled, visible widget that takes Tab focus gets it.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window())) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool DataGrid::handleKey(QKeyEvent* e, QWidget* editor) {
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!editable_) {
        // A read-only grid handles only a plain Enter with no editor; activationColumn_ -1 marks
        // activation by key.
        if (!editor && enter && mods == Qt::NoModifier) {
            activationColumn_ = -1;
            if (CurrentRow() >= 0) emit RowActivated(CurrentRow());
            return true;
        }
        return false;
    }
    // Read before any commit.
    const int row = currentIndex().row();
    const int col = CurrentColumn();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (mods != Qt::NoModifier) return false;
        // A refused value stops the move; the key is eaten either way.
        if (!CommitEdit()) return true;
        const int r = currentIndex().row(), c = CurrentColumn();
        bool handled = false;
        // r and c are read after the commit, since handlers of the commit signals may move the
        // cursor; a handler sets handled to take over the move.
        emit EnterKey(r, c, handled);
        if (!handled) enterMove(r, c);
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Backtab, or Tab with Shift, goes backward.
        const bool forward = key == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
        if (!CommitEdit()) return true;
        // tabLeaves_ sends Tab on to the next widget outside the grid instead of the next cell.
        if (tabLeaves_) {
            leaveGrid(forward);
        } else {
            const int next = stepColumn(col, forward ? 1 : -1);
            if (next >= 0) SetCurrentCell(row, next);
        }
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Alt+Down opens the list only when no editor is open; Alt+Up, and Alt+Down inside an
        // editor, are left unhandled.
        if (mods & Qt::AltModifier) return key == Qt::Key_Down && !editor && dropList(col);
        if (!CommitEdit()) return true;
        const int next = currentIndex().row() + (key == Qt::Key_Down ? 1 : -1);
        // At the first or last row the arrow only commits.
        if (next >= 0 && next < model_->rowCount()) SetCurrentCell(next, CurrentColumn());
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (mods != Qt::NoModifier) return false;
        // Inside a text the arrows move the caret until it reaches the edge.
        if (QLineEdit* le = editor ? lineEditOf(editor) : nullptr) {
            // A partial selection lets the line edit handle the arrow; a selection of the whole
            // text moves on to the next cell.
            if (le->hasSelectedText() && le->selectedText() != le->text()) return false;
            // With the caret at 3 in "abcde", Left and Right move the caret; at 5, Right leaves
            // the cell; at 0, Left does.
            if (!le->hasSelectedText() && (key == Qt::Key_Left ? le->cursorPosition() > 0 : le->cursorPosition() < le->text().size()))
                return false;
        }
        if (!CommitEdit()) return true;
        const int next = stepColumn(CurrentColumn(), key == Qt::Key_Left ? -1 : 1);
        if (next >= 0) SetCurrentCell(currentIndex().row(), next);
        return true;
    }
    case Qt::Key_Space:
        // Space toggles a check cell only while no editor is open.
        if (!editor && col >= 0 && Column(col).desc.kind == CellKind::Check) {
            toggleCheck(row, col);
            return true;
        }
        return false;
    // F4 opens the list the same way Alt+Down does.
    case Qt::Key_F4: return !editor && dropList(col);
    default: return false;
    }
}

bool DataGrid::dropList(int col) {
    // A locked drop-down column never opens its list.
    if (col < 0 || !Column(col).desc.dropDown || Column(col).desc.locked) return false;
    paneOf(col)->edit(currentIndex());
    // edit() creates the editor at once through createEditor, which sets editor_; only a combo box
    // gets its popup.
    if (auto* cb = qobject_cast<QComboBox*>(editor_.data())) cb->showPopup();
    return true;
}

bool DataGrid::handleMousePress(QTableView* pane, QMouseEvent* e) {
    // Drag and swallow state start fresh on every press.
    swallowDoubleClick_ = false;
    dragging_ = false;
    dragFrom_ = -1;
    dragCol_ = -1;
    if (e->button() != Qt::LeftButton) return false;
    const QModelIndex i = pane->indexAt(e->position().toPoint());
    // With a target grid for cell drags, a press on any row but the new-row line arms a cell drag,
    // even in a read-only grid.
    if (cellTarget_ && i.isValid() && !model_->IsNewRowLine(i.row())) {
        dragFrom_ = i.row();
        dragCol_ = i.column();
        dragStart_ = e->position().toPoint();
    }
    if (!editable_) return false;
    // A row drag is armed only when no cell drag was.
    if (rowDrag_ && dragCol_ < 0 && i.isValid() && !model_->IsNewRowLine(i.row())) {
        dragFrom_ = i.row();
        dragStart_ = e->position().toPoint();
    }
    // A press on a check cell toggles it at once, and swallowDoubleClick_ keeps the double-click's
    // second press from toggling it back.
    if (!i.isValid() || Column(i.column()).desc.kind != CellKind::Check) return false;
    toggleCheck(i.row(), i.column());
    swallowDoubleClick_ = true;
    return true;
}

bool DataGrid::handleDoubleClick(QTableView* pane, QMouseEvent* e) {
    // The second press of a double-click on a check cell flips nothing more.
    const QModelIndex i = pane->indexAt(e->position().toPoint());
    // DoubleClick is emitted for every cell of an editable grid, before the check-cell test.
    if (editable_ && i.isValid()) emit DoubleClick(i.row(), i.column());
    const bool check = editable_ && i.isValid() && Column(i.column()).desc.kind == CellKind::Check;
    if (check && swallowDoubleClick_) {
        swallowDoubleClick_ = false;
        return true;
    }
    return false;
}

bool DataGrid::handleMouseMove(QTableView* pane, QMouseEvent* e) {
    if (dragFrom_ < 0 || !(e->buttons() & Qt::LeftButton)) return false;
    const QPoint pos = e->position().toPoint();
    // Until the pointer has moved the system's drag distance, moves are swallowed but no drag
    // starts.
    if (!dragging_ && (pos - dragStart_).manhattanLength() < QApplication::startDragDistance()) return true;
    if (!dragging_) {
        dragging_ = true;
        pane->viewport()->setCursor(dragCol_ >= 0 ? Qt::DragCopyCursor : Qt::DragMoveCursor);
        // A cell dragged out: that cell is the one the drop takes.
        if (dragCol_ >= 0) SetCurrentCell(dragFrom_, dragCol_);
    }
    // A cell drag follows nothing more until release.
    if (dragCol_ >= 0) return true;
    // The row under the pointer becomes current, so the user sees the target;
    // beside the pane's columns the column stays.
    const int row = pane->rowAt(pos.y());
    const int col = pane->columnAt(pos.x());
    // Only a change of row, or of a real column, moves the cursor.
    if (row >= 0 && (row != CurrentRow() || (col >= 0 && col != CurrentColumn()))) SetCurrentCell(row, col >= 0 ? col : CurrentColumn());
    return true;
}

bool DataGrid::handleMouseRelease(QTableView* pane, QMouseEvent* e) {
    const int from = dragFrom_, fromCol = dragCol_;
    const bool dragged = dragging_;
    dragFrom_ = -1;
    dragCol_ = -1;
    dragging_ = false;
    // A press that never became a drag is left to the view, so clicks work as usual.
    if (!dragged) return false;
    pane->viewport()->unsetCursor();
    if (fromCol >= 0) {
        DataGrid* target = cellTarget_;
        const QPoint global = pane->viewport()->mapToGlobal(e->position().toPoint());
        // The drop counts only when released over the visible target grid; the target emits
        // CellDropped, naming this grid as the source.
        if (target && target->isVisible() && target->rect().contains(target->mapFromGlobal(global)))
            emit target->CellDropped(this, from, fromCol);
        return true;
    }
    const int row = pane->rowAt(e->position().toPoint().y());
    // Releasing on the new-row line, outside the rows, or on the starting row drops nothing.
    if (row >= 0 && !model_->IsNewRowLine(row) && row != from) emit RowDropped(from, row);
    return true;
}

void DataGrid::keyPressEvent(QKeyEvent* e) {
    if (editor_) return e->ignore();  // a key the editor left: never a second edit
    // handleKey gets no editor here, since the key reached the view itself.
    if (handleKey(e, nullptr)) return;
    // Typing into a locked or check cell is dropped, never a search.
    if (editable_ && isTyping(e) && !(currentIndex().flags() & Qt::ItemIsEditable)) return;
    QTableView::keyPressEvent(e);
}

void DataGrid::mousePressEvent(QMouseEvent* e) {
    // The view's press runs first, as in the left pane.
    QTableView::mousePressEvent(e);
    handleMousePress(this, e);
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Marks an edit opened by a typed key, as the left pane does, so setEditorData starts it
    // empty.
    openedByTyping_ = trigger == AnyKeyPressed;
    const bool opened = QTableView::edit(index, trigger, event);
    openedByTyping_ = false;
    return opened;
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    if (handleDoubleClick(this, e)) return;
    QTableView::mouseDoubleClickEvent(e);
}

void DataGrid::mouseMoveEvent(QMouseEvent* e) {
    if (handleMouseMove(this, e)) return;
    QTableView::mouseMoveEvent(e);
}

void DataGrid::mouseReleaseEvent(QMouseEvent* e) {
    if (handleMouseRelease(this, e)) return;
    QTableView::mouseReleaseEvent(e);
}

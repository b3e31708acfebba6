#include "screens/Fit.h"

#include "platform/text/Format.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Place.h"
#include "platform/ui/Units.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyleOption>
#include <QHeaderView>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// The style options of a control as the control itself paints them.
template <class W, class O>
struct OptionOf : W {
    static O of(const W* w) {
        O o;
        (w->*(&OptionOf::initStyleOption))(&o);
        return o;
    }
};

// The style options of a grid's cell as its view and delegate paint it.
struct ViewOption : QTableView {
    static QStyleOptionViewItem of(const QTableView* v) {
        QStyleOptionViewItem o;
        (v->*(&ViewOption::initViewItemOption))(&o);
        return o;
    }
};
struct CellOption : QStyledItemDelegate {
    static void init(const QStyledItemDelegate* d, QStyleOptionViewItem* o, const QModelIndex& i) {
        (d->*(&CellOption::initStyleOption))(o, i);
    }
};

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromUtf8(w->metaObject()->className()) : w->objectName();
}

QString where(const QWidget* window, const QWidget* w) {
    QStringList path;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(u"qt_")) path.prepend(p->objectName());
    if (path.isEmpty()) path << nameOf(w);
    return window->objectName() + u' ' + path.join(u'/');
}

QString wide(const QString& s) { return u'"' + s + u'"'; }

// The text width and height of a caption as the styles draw it (one line a
// line break, the mnemonic ampersand not drawn).
QSize captionSize(const QFontMetrics& fm, QString text) {
    text.remove(u'\r');
    return fm.size(Qt::TextShowMnemonic, text);
}

// What a one-line caption inks: a caption is cut only where a pixel of a
// character falls outside its room, not where the blank side bearing of its
// last character or the line's unused descent would.
QSize inkSize(const QFontMetrics& fm, QString text) {
    text.remove(u'\r');
    if (text.contains(u'\n')) return captionSize(fm, text);
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return fm.tightBoundingRect(text).size();
}

// The widest text of those days (or their months) in a pattern.
QString widestDate(const QFontMetrics& fm, const QString& pattern, bool month) {
    QString best;
    for (const QDate d : WidestDays()) {
        const QString t = DateBox::FormatDate(Date(month ? QDate(d.year(), d.month(), 1) : d), pattern);
        if (fm.horizontalAdvance(t) > fm.horizontalAdvance(best)) best = t;
    }
    return best;
}

// The widest number a box takes: its range's ends with every decimal place
// it allows, an unbounded box "-999,999,999".
QString widestNumber(const NumberBox* n) {
    const QString p = n->Pattern();
    const int dot = int(p.indexOf(u'.'));
    const int decimals = dot < 0 ? 0 : int(p.size() - dot - 1);
    QLocale c = QLocale::c();
    if (!p.contains(u',')) c.setNumberOptions(QLocale::OmitGroupSeparator);
    const QFontMetrics fm = n->fontMetrics();
    QString best;
    for (double end : {n->Minimum(), n->Maximum()}) {
        const double whole = std::min(std::floor(std::abs(end)), 999999999.0);
        QString t = c.toString(whole, 'f', 0);
        if (decimals > 0) t += u'.' + QString(decimals, u'9');
        if (end < 0) t.prepend(u'-');
        if (fm.horizontalAdvance(t) > fm.horizontalAdvance(best)) best = t;
    }
    return best;
}

// A text box that takes digits only, up to a count: that many nines.
QString widestDigits(const QLineEdit* e) {
    const auto* v = qobject_cast<const QRegularExpressionValidator*>(e->validator());
    if (!v) return {};
    static const QRegularExpression digits(QStringLiteral(R"(^\^?\[0-9\]\{0,(\d+)\}\$?$)"));
    const auto m = digits.match(v->regularExpression().pattern());
    return m.hasMatch() ? QString(m.captured(1).toInt(), u'9') : QString();
}

// Where the text of a line edit is drawn: its style's contents, less its text
// margins, the edit's own 2-pixel margin on each side and its side buttons.
QRect lineEditTextRoom(const QLineEdit* e) {
    const QStyleOptionFrame o = OptionOf<QLineEdit, QStyleOptionFrame>::of(e);
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
    const QMargins m = e->textMargins();
    r.adjust(m.left() + 2, m.top(), -m.right() - 2, -m.bottom());
    for (const QWidget* side : e->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!side->isVisible() || side->geometry().isEmpty()) continue;
        if (side->geometry().center().x() > e->rect().center().x())
            r.setRight(std::min(r.right(), side->geometry().left() - 1));
        else
            r.setLeft(std::max(r.left(), side->geometry().right() + 1));
    }
    return r;
}

}  // namespace

const QList<QDate>& WidestDays() {
    static const QList<QDate> days{QDate(1988, 12, 28), QDate(2018, 12, 28), QDate(2028, 12, 28), QDate(2048, 12, 28),
                                   QDate(1999, 11, 30)};
    return days;
}

namespace {

class Checker {
public:
    Checker(QWidget* window, const QList<QWidget*>& open = {}) : window_(window), open_(open) {}

    QStringList run() {
        checkWindow();
        for (QWidget* w : window_->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != window_) continue;
            if (isInner(w)) continue;
            checkControl(w);
            checkCut(w);
        }
        checkCovered();
        return problems_;
    }

    // A cell's editor scrolls a long text across, as the cell does; it must
    // hold the text's height within the line.
    QStringList runOnCellEditor(QWidget* editor) {
        QRect room;
        if (auto* c = qobject_cast<QComboBox*>(editor); c && !c->lineEdit()) {
            const QStyleOptionComboBox o = OptionOf<QComboBox, QStyleOptionComboBox>::of(c);
            room = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        } else if (auto* c = qobject_cast<QComboBox*>(editor)) {
            room = lineEditTextRoom(c->lineEdit());
        } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            room = lineEditTextRoom(e);
        }
        if (room.isValid() && editor->fontMetrics().height() > room.height() + 1)
            add(editor, QStringLiteral("text height in a cell"), editor->fontMetrics().height(), room.height());
        return problems_;
    }

private:
    // Parts of a compound control, measured with it.
    static bool isInner(const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractScrollArea*>(p) ||
                qobject_cast<const QLineEdit*>(p) || qobject_cast<const QTabBar*>(p))
                return true;
        // Qt names the parts it makes itself "qt_…"; a tab widget's own tab
        // bar is one, and is measured as a control.
        return w->objectName().startsWith(u"qt_") && !qobject_cast<const QTabBar*>(w);
    }
    // A control that shows something of its own, as against a frame or page
    // that only holds others.
    static bool isLeaf(const QWidget* w) {
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
               qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const QAbstractScrollArea*>(w);
    }

    void add(const QWidget* w, const QString& what, int need, int have) {
        problems_ << QStringLiteral("%1: %2 needs %3 px, has %4").arg(where(window_, w), what).arg(need).arg(have);
    }

    void checkWindow() {
        const QScreen* s = window_->screen();
        if (!s) return;
        const QSize room = s->availableGeometry().size();
        const QSize frame = window_->frameGeometry().size();
        if (frame.width() > room.width() || frame.height() > room.height())
            problems_ << QStringLiteral("%1: the window is %2 × %3 px, the screen's available area %4 × %5")
                             .arg(window_->objectName())
                             .arg(frame.width())
                             .arg(frame.height())
                             .arg(room.width())
                             .arg(room.height());
    }

    // The relative luminance of a colour (sRGB).
    static double luminance(const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    }

    // A disabled caption must still read against what it is drawn on: at
    // least 2 : 1 (the classic grey text on the screens' grey is 2.5 : 1).
    void checkDisabled(QWidget* w, const QString& text) {
        if (w->isEnabled() || text.trimmed().isEmpty()) return;
        const QColor fore = w->palette().color(QPalette::Disabled, w->foregroundRole());
        QColor back = w->palette().color(QPalette::Disabled, w->backgroundRole());
        // A coloured button carries its face in a style sheet.
        if (auto* c = qobject_cast<CommandButton*>(w); c && !c->styleSheet().isEmpty()) back = VbColor(c->BackColor());
        const double l1 = luminance(fore), l2 = luminance(back);
        const double ratio = (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
        if (ratio < 2.0)
            problems_ << QStringLiteral("%1: disabled text %2 in %3 on %4, contrast %5 : 1")
                             .arg(where(window_, w), wide(text), fore.name(), back.name())
                             .arg(ratio, 0, 'f', 2);
    }

    void checkControl(QWidget* w) {
        if (auto* a = qobject_cast<QAbstractButton*>(w)) checkDisabled(w, a->text());
        if (auto* l = qobject_cast<QLabel*>(w)) checkDisabled(w, l->text());
        if (auto* b = qobject_cast<QPushButton*>(w)) return checkButton(b);
        if (auto* c = qobject_cast<QCheckBox*>(w)) return checkCheck(c, QStyle::SE_CheckBoxContents);
        if (auto* r = qobject_cast<QRadioButton*>(w)) return checkCheck(r, QStyle::SE_RadioButtonContents);
        if (auto* l = qobject_cast<QLabel*>(w)) return checkLabel(l);
        if (auto* e = qobject_cast<QLineEdit*>(w)) return checkEdit(e);
        if (auto* c = qobject_cast<QComboBox*>(w)) return checkCombo(c);
        if (auto* t = qobject_cast<QTabBar*>(w)) return checkTabs(t);
        if (auto* g = qobject_cast<QTableView*>(w)) {
            checkGrid(g);
            // A grid's left pane, which keeps its place while the rest scrolls.
            for (QTableView* pane : g->findChildren<QTableView*>(Qt::FindDirectChildrenOnly))
                if (pane->isVisible()) checkGrid(pane);
        }
    }

    void checkText(const QWidget* w, const QString& text, const QRect& room, const QString& what) {
        if (text.isEmpty()) return;
        const QSize need = inkSize(w->fontMetrics(), text);
        if (need.width() > room.width()) add(w, what + u' ' + wide(text), need.width(), room.width());
        else if (need.height() > room.height() + 1)
            add(w, what + u' ' + wide(text) + QStringLiteral(" (height)"), need.height(), room.height());
    }

    void checkButton(QPushButton* b) {
        const QStyleOptionButton o = OptionOf<QPushButton, QStyleOptionButton>::of(b);
        QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        if (!b->icon().isNull()) room.setWidth(room.width() - b->iconSize().width() - 4);
        // Our buttons wrap a caption too wide for one line, and may show it
        // under their picture.
        if (auto* c = qobject_cast<CommandButton*>(b); c && !b->text().isEmpty()) {
            room = c->CaptionRoom();
            if (c->PictureAbove()) {
                const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
                if (room.top() - b->iconSize().height() < contents.top())
                    add(b, QStringLiteral("picture above the caption (height)"), b->iconSize().height(),
                        room.top() - contents.top());
            }
            const QRect need = b->fontMetrics().boundingRect(
                room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, b->text());
            if (need.width() > room.width()) add(b, QStringLiteral("caption ") + wide(b->text()), need.width(), room.width());
            else if (need.height() > room.height() + 1)
                add(b, QStringLiteral("wrapped caption ") + wide(b->text()) + QStringLiteral(" (height)"), need.height(),
                    room.height());
            return;
        }
        checkText(b, b->text(), room, QStringLiteral("caption"));
    }

    void checkCheck(QAbstractButton* b, QStyle::SubElement e) {
        QStyleOptionButton o;
        if (auto* c = qobject_cast<QCheckBox*>(b)) o = OptionOf<QCheckBox, QStyleOptionButton>::of(c);
        else o = OptionOf<QRadioButton, QStyleOptionButton>::of(static_cast<QRadioButton*>(b));
        checkText(b, b->text(), b->style()->subElementRect(e, &o, b), QStringLiteral("caption"));
    }

    void checkLabel(QLabel* l) {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText) return;
        const int m = l->margin();
        QRect room = l->contentsRect().adjusted(m, m, -m, -m);
        // Lines drawn at a pitch of their own: each line across, all of them
        // down.
        if (const int pitch = LinePitch(l); pitch != l->fontMetrics().lineSpacing()) {
            const QStringList lines = LinesOf(l);
            for (const QString& line : lines) checkText(l, line, room, QStringLiteral("line"));
            if (const int need = pitch * int(lines.size()); need > room.height())
                add(l, QStringLiteral("%1 lines (height)").arg(lines.size()), need, room.height());
            return;
        }
        if (l->wordWrap()) {
            const QRect need =
                l->fontMetrics().boundingRect(room, int(l->alignment()) | Qt::TextWordWrap, l->text());
            if (need.height() > room.height() + 1)
                add(l, QStringLiteral("wrapped text ") + wide(l->text()) + QStringLiteral(" (height)"), need.height(),
                    room.height());
            return;
        }
        checkText(l, l->text(), room, QStringLiteral("text"));
    }

    void checkEdit(QLineEdit* e) {
        QString value;
        QString kind;
        if (auto* d = qobject_cast<DateBox*>(e)) {
            const QFontMetrics fm = e->fontMetrics();
            const QString shown = widestDate(fm, d->DisplayPattern(), d->TakesMonth());
            const QString typed = widestDate(fm, d->EntryPattern(), d->TakesMonth());
            value = fm.horizontalAdvance(shown) >= fm.horizontalAdvance(typed) ? shown : typed;
            kind = QStringLiteral("date");
        } else if (auto* n = qobject_cast<NumberBox*>(e)) {
            value = widestNumber(n);
            kind = QStringLiteral("number");
        } else {
            value = widestDigits(e);
            kind = QStringLiteral("digits");
        }
        const QRect room = lineEditTextRoom(e);
        if (!value.isEmpty()) {
            const int need = e->fontMetrics().horizontalAdvance(value);
            if (need > room.width()) add(e, kind + u' ' + wide(value), need, room.width());
        }
        if (e->fontMetrics().height() > room.height() + 1)
            add(e, QStringLiteral("text height"), e->fontMetrics().height(), room.height());
    }

    void checkCombo(QComboBox* c) {
        QStyleOptionComboBox o = OptionOf<QComboBox, QStyleOptionComboBox>::of(c);
        QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        // An editable combo's line edit keeps its own margins inside the field.
        if (c->lineEdit()) room = lineEditTextRoom(c->lineEdit());
        // Any entry may be picked and shown in the box.
        QString widest = c->currentText();
        for (int i = 0; i < c->count(); ++i)
            if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > c->fontMetrics().horizontalAdvance(widest))
                widest = c->itemText(i);
        if (widest.isEmpty()) return;
        const int need = c->fontMetrics().horizontalAdvance(widest);
        if (need > room.width()) add(c, QStringLiteral("entry ") + wide(widest), need, room.width());
    }

    void checkTabs(QTabBar* t) {
        for (const QToolButton* arrow : t->findChildren<QToolButton*>())
            if (arrow->isVisible()) {
                int all = 0;
                for (int i = 0; i < t->count(); ++i) all += t->tabRect(i).width();
                add(t, QStringLiteral("tabs without scroll arrows"), all, t->width());
                break;
            }
        // Each caption as drawn: whole, and clear of its tab's edges. The
        // caption's pixels are those that change when the text is drawn in
        // the colour of the ground.
        const QImage drawn = t->grab().toImage();
        const QPalette keep = t->palette();
        QPalette bare = keep;
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            bare.setColor(role, keep.color(QPalette::Window));
        t->setPalette(bare);
        const QImage ground = t->grab().toImage();
        t->setPalette(keep);
        if (drawn.size() != ground.size()) return;
        for (int i = 0; i < t->count(); ++i) {
            const QRect tab = t->tabRect(i).intersected(drawn.rect());
            int left = tab.right() + 1, right = tab.left() - 1;
            for (int y = tab.top(); y <= tab.bottom(); ++y)
                for (int x = tab.left(); x <= tab.right(); ++x)
                    if (drawn.pixel(x, y) != ground.pixel(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            if (right < left) continue;
            // The tight bounding box of a caption may run 2 pixels past its ink.
            const QString caption = wide(t->tabText(i));
            const int need = inkSize(t->fontMetrics(), t->tabText(i)).width();
            if (right - left + 1 < need - 2) add(t, QStringLiteral("tab ") + caption + QStringLiteral(" as drawn"), need, right - left + 1);
            const int clear = std::min(left - tab.left(), tab.right() - right);
            if (clear < 2) add(t, QStringLiteral("room beside tab ") + caption, 2, clear);
        }
        // The current tab stands out from the others: the rows in which its
        // frame is drawn differ from theirs.
        const auto frameRows = [&](int i) {
            const QRect tab = t->tabRect(i).intersected(ground.rect());
            const QRgb plain = t->palette().color(QPalette::Window).rgb();
            QList<bool> rows;
            for (int y = 0; y < ground.height(); ++y) {
                bool any = false;
                for (int x = tab.left(); x <= tab.right() && !any; ++x) any = ground.pixel(x, y) != plain;
                rows << any;
            }
            return rows;
        };
        const int current = t->currentIndex();
        if (t->count() > 1 && current >= 0) {
            const QList<bool> mark = frameRows(current);
            bool apart = false;
            for (int i = 0; i < t->count() && !apart; ++i) apart = i != current && frameRows(i) != mark;
            if (!apart) problems_ << where(window_, t) + QStringLiteral(": the current tab is drawn like the others");
        }
    }

    // A grid: each column caption whole in its header, and lines at the
    // classic pitch, the font's height and two pixels above and below, so
    // that it shows as many lines as its height holds.
    void checkGrid(QTableView* g) {
        const QFontMetrics fm = g->fontMetrics();
        const int pitch = g->verticalHeader()->defaultSectionSize();
        const int classic = fm.height() + 4;
        const int lines = g->viewport()->height() / std::max(1, pitch);
        const int classicLines = g->viewport()->height() / classic;
        if (lines < classicLines)
            problems_ << QStringLiteral("%1: shows %2 whole lines at a pitch of %3 px, %4 at the classic %5 px")
                             .arg(where(window_, g))
                             .arg(lines)
                             .arg(pitch)
                             .arg(classicLines)
                             .arg(classic);
        if (pitch - 1 < fm.height()) add(g, QStringLiteral("line height"), fm.height(), pitch - 1);
        const QHeaderView* h = g->horizontalHeader();
        if (!h->isVisible()) return;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) == 0) continue;
            const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
            if (caption.trimmed().isEmpty()) continue;
            QStyleOptionHeader o;
            o.initFrom(h);
            o.rect = QRect(0, 0, h->sectionSize(c), h->height());
            o.text = caption;
            const QRect room = h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h);
            const bool wraps = h->defaultAlignment() & Qt::TextWordWrap;
            const QRect need = wraps ? h->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, caption)
                                     : QRect(QPoint(0, 0), inkSize(h->fontMetrics(), caption));
            // Across, the style keeps its label margins; down, the caption
            // may use the whole header inside its 1-pixel edges.
            if (need.width() > room.width()) add(g, QStringLiteral("column caption ") + wide(caption), need.width(), room.width());
            else if (need.height() > h->height() - 2)
                add(g, QStringLiteral("column caption ") + wide(caption) + QStringLiteral(" (height)"), need.height(), h->height() - 2);
        }
    }

    // A control reaching past the inside of what holds it is cut there.
    void checkCut(QWidget* w) {
        if (!isLeaf(w)) return;
        const QWidget* p = w->parentWidget();
        if (!p || p == window_) {
            if (p && !p->rect().contains(w->geometry()))
                add(w, QStringLiteral("room inside the window (cut)"), w->geometry().right() + 1, p->width());
            return;
        }
        const QRect inside = p->rect();
        if (!inside.contains(w->geometry())) {
            const QRect g = w->geometry();
            if (g.bottom() > inside.bottom()) add(w, QStringLiteral("height inside ") + nameOf(p) + QStringLiteral(" (cut)"), g.bottom() + 1, inside.height());
            else add(w, QStringLiteral("width inside ") + nameOf(p) + QStringLiteral(" (cut)"), g.right() + 1, inside.width());
        }
    }

    // Whether a character other than a blank of a one-line label lies in
    // `part` (label coordinates).
    static bool inkUnder(const QLabel* l, const QRect& part) {
        const QString text = l->text();
        if (text.trimmed().isEmpty() && l->pixmap().isNull()) return false;
        if (text.contains(u'\n') || l->wordWrap()) return true;
        const QFontMetrics fm = l->fontMetrics();
        const int m = l->margin();
        const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
        const int width = fm.horizontalAdvance(text);
        int x = room.left();
        if (l->alignment() & Qt::AlignRight) x = room.right() + 1 - width;
        else if (l->alignment() & Qt::AlignHCenter) x = room.left() + (room.width() - width) / 2;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int next = x + fm.horizontalAdvance(text.left(i + 1)) - fm.horizontalAdvance(text.left(i));
            if (!text[i].isSpace() && next > part.left() && x <= part.right()) return true;
            x = next;
        }
        return false;
    }

    bool inOpenPanel(const QWidget* w) const {
        for (const QWidget* p = w; p && p != window_; p = p->parentWidget())
            if (open_.contains(p)) return true;
        return false;
    }

    // A control drawn under another visible one that overlaps it: a widget
    // painted later (a later sibling of it or of one of its ancestors).
    void checkCovered() {
        QList<QWidget*> leaves;
        for (QWidget* w : window_->findChildren<QWidget*>())
            if (w->isVisible() && w->window() == window_ && !isInner(w) && isLeaf(w)) leaves << w;
        for (QWidget* a : leaves) {
            const QRect ra(a->mapTo(window_, QPoint(0, 0)), a->size());
            for (const QWidget* x = a; x && x != window_; x = x->parentWidget()) {
                const QWidget* parent = x->parentWidget();
                if (!parent) break;
                const QObjectList& sibs = parent->children();
                for (qsizetype i = sibs.indexOf(x) + 1; i < sibs.size(); ++i) {
                    auto* b = qobject_cast<QWidget*>(sibs[i]);
                    if (!b || !b->isVisible() || b->isWindow() || b->objectName().startsWith(u"qt_")) continue;
                    // What an open panel stands over is hidden by it, as
                    // meant; the controls of another open panel are not.
                    if (open_.contains(b) && !inOpenPanel(a)) continue;
                    const QRect rb(b->mapTo(window_, QPoint(0, 0)), b->size());
                    const QRect both = ra.intersected(rb);
                    // Neighbours placed edge to edge, or with the 30 twips
                    // the layouts let button frames share, may overlap by
                    // that much and a rounded pixel.
                    const int shared = std::max(2, TwipsToPixels(30));
                    if (both.width() <= shared || both.height() <= shared) continue;
                    // A holder drawn over a control covers it only where it
                    // shows something: its frame, or a filled ground.
                    if (!isLeaf(b) && !b->autoFillBackground()) {
                        const auto* f = qobject_cast<const QFrame*>(b);
                        if (!f || f->frameWidth() == 0) continue;
                        const QRect inner = rb.adjusted(f->frameWidth(), f->frameWidth(), -f->frameWidth(), -f->frameWidth());
                        if (inner.contains(ra)) continue;
                    }
                    // A label is hidden only where it has characters: a box may
                    // stand in its blanks.
                    if (const auto* l = qobject_cast<const QLabel*>(a); l && !inkUnder(l, both.translated(-ra.topLeft())))
                        continue;
                    problems_ << QStringLiteral("%1: covered by %2 over %3 × %4 px")
                                     .arg(where(window_, a), where(window_, b))
                                     .arg(both.width())
                                     .arg(both.height());
                }
            }
        }
    }

    QWidget* window_;
    QList<QWidget*> open_;
    QStringList problems_;
};

}  // namespace

QStringList FitProblems(QWidget* window) { return Checker(window).run(); }

QStringList FitProblems(QWidget* window, const QList<QWidget*>& openPanels) {
    return Checker(window, openPanels).run();
}

QStringList SeeThroughProblems(QWidget* window, QWidget* panel) {
    const QRect at(panel->mapTo(window, QPoint(0, 0)), panel->size());
    const QImage shown = window->grab(at).toImage();
    // Drawn before the panel: its earlier siblings and those of each of its
    // holders (the later ones are drawn over it).
    QList<QWidget*> beneath;
    for (QWidget* x = panel; x != window; x = x->parentWidget()) {
        const QObjectList& sibs = x->parentWidget()->children();
        for (qsizetype i = 0; i < sibs.indexOf(x); ++i)
            if (auto* w = qobject_cast<QWidget*>(sibs[i]); w && !w->isWindow() && w->isVisible()) beneath << w;
    }
    // Moved out of sight rather than hidden, so that the focus stays where
    // it is.
    QList<QPoint> places;
    for (QWidget* w : std::as_const(beneath)) {
        places << w->pos();
        w->move(-w->width() - window->width(), w->y());
    }
    const QImage bare = window->grab(at).toImage();
    for (qsizetype i = 0; i < beneath.size(); ++i) beneath[i]->move(places[i]);
    int through = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) through += shown.pixel(x, y) != bare.pixel(x, y);
    if (through == 0) return {};
    return {QStringLiteral("%1: %2 px of what lies beneath show through the panel").arg(where(window, panel)).arg(through)};
}

QStringList CellEditorProblems(QWidget* window, QWidget* editor) { return Checker(window).runOnCellEditor(editor); }

QStringList FitProblemsOnEveryPage(QWidget* window, const QList<QWidget*>& openPanels) {
    QStringList out = FitProblems(window, openPanels);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible()) continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown) continue;
            tabs->setCurrentIndex(i);
            for (const QString& p : FitProblems(window, openPanels))
                if (!out.contains(p)) out << p;
        }
        tabs->setCurrentIndex(shown);
    }
    return out;
}

QStringList GridRowProblems(QWidget* window, QTableView* grid, int row, const std::function<bool(int column)>& mayCut) {
    QStringList out;
    QList<QTableView*> panes{grid};
    for (QTableView* pane : grid->findChildren<QTableView*>(Qt::FindDirectChildrenOnly))
        if (pane->isVisible()) panes << pane;
    for (QTableView* pane : std::as_const(panes)) {
        const QAbstractItemModel* m = pane->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (pane->isColumnHidden(c) || pane->columnWidth(c) == 0) continue;
            if (mayCut && mayCut(c)) continue;
            const QModelIndex i = m->index(row, c);
            QStyleOptionViewItem o = ViewOption::of(pane);
            if (auto* d = qobject_cast<const QStyledItemDelegate*>(pane->itemDelegateForIndex(i))) CellOption::init(d, &o, i);
            if (!(o.features & QStyleOptionViewItem::HasDisplay) || o.text.isEmpty()) continue;
            // The cell as the view paints it: its grid line taken off.
            o.rect = QRect(QPoint(0, 0), pane->visualRect(i).size());
            const QStyle* style = pane->style();
            // The text is drawn inside the text rectangle less the focus
            // frame's margin and a pixel on each side; past that it is cut
            // with an ellipsis.
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pane) + 1;
            const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &o, pane).width() - 2 * margin;
            // The line's natural width, fractions of a pixel included, as
            // the style compares it with the room.
            const qreal need = QFontMetricsF(o.font, pane).horizontalAdvance(o.text);
            if (need > room) {
                const QString caption = m->headerData(c, Qt::Horizontal).toString().simplified();
                out << QStringLiteral("%1: cell %2 of column %3 \"%4\" needs %5 px, has %6 in %7")
                           .arg(where(window, pane), wide(o.text))
                           .arg(c)
                           .arg(caption)
                           .arg(need, 0, 'f', 1)
                           .arg(room)
                           .arg(pane->columnWidth(c));
            }
        }
    }
    return out;
}

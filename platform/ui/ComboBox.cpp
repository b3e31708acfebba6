/*
 * Wraps QComboBox so a box can show any text, including one outside its list, while typed edits
 * are refused unless SetTypingAllowed turns them on. Keys and input-method text that reach the box
 * go through keyPressEvent and inputMethodEvent. Those that reach its inner line edit go through
 * the event filter installed in the constructor. All three paths share refuses and the
 * typingAllowed_ flag.
 */
#include "platform/ui/ComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

ComboBox::ComboBox(QWidget* parent, const QString& name) : QComboBox(parent) {
    if (!name.isEmpty()) setObjectName(name);
    // Editable, so that a text outside the list can be shown; its line is
    // read-only unless typing is allowed.
    setEditable(true);
    // NoInsert keeps Enter from adding the shown text to the list as a new entry.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
}

void ComboBox::SetWords(const QStringList& words) {
    clear();
    addItems(words);
}

void ComboBox::ReplaceWords(const QStringList& words) {
    // Read before SetWords, since clear() empties the shown text.
    const QString text = Text();
    SetWords(words);
    SetText(text);
}

void ComboBox::SetText(const QString& text) {
    // The index is -1 when no entry matches. setEditText runs in both branches, so a stored value
    // outside the list still reads back unchanged through Text().
    const int i = findText(text, Qt::MatchExactly);
    if (i >= 0) {
        setCurrentIndex(i);
        setEditText(text);
    } else {
        setCurrentIndex(-1);
        setEditText(text);
    }
}

void ComboBox::SetTypingAllowed(bool allowed) {
    typingAllowed_ = allowed;
    lineEdit()->setReadOnly(!allowed);
}

bool ComboBox::refuses(QEvent* e) const {
    if (typingAllowed_) return false;
    if (e->type() == QEvent::InputMethod) return true;
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    // F1 to F35 pass on, so function keys still reach the box and its window.
    if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35) return false;
    // Every character, Backspace, Delete, Home/End and the clipboard keys.
    return true;
}

void ComboBox::keyPressEvent(QKeyEvent* e) {
    if (refuses(e)) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void ComboBox::inputMethodEvent(QInputMethodEvent* e) {
    if (!typingAllowed_) {
        e->accept();
        return;
    }
    QComboBox::inputMethodEvent(e);
}

bool ComboBox::eventFilter(QObject* o, QEvent* e) {
    if (o == lineEdit() && refuses(e)) {
        e->accept();
        return true;
    }
    return QComboBox::eventFilter(o, e);
}

#include "platform/ui/TextBox.h"

#include "platform/text/Cp932.h"

#include <QKeyEvent>

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
    if (!name.isEmpty()) setObjectName(name);
    connect(this, &QLineEdit::textChanged, this, &TextBox::fitBytes);
}

void TextBox::SetMaxBytes(int bytes) {
    maxBytes_ = bytes > 0 ? bytes : 0;
    fitBytes();
}

void TextBox::fitBytes() {
    if (maxBytes_ == 0 || fitting_) return;
    const QString t = text();
    if (Cp932ByteLength(t) <= maxBytes_) return;
    // Keep what fits, taking the cut from the text just inserted at the
    // cursor so that a paste in the middle does not push out the tail.
    const int cursor = cursorPosition();
    const QString tail = t.mid(cursor);
    const int tailBytes = Cp932ByteLength(tail);
    QString fitted;
    int newCursor = 0;
    if (tailBytes <= maxBytes_) {
        const QString head = Cp932Left(t.left(cursor), maxBytes_ - tailBytes);
        fitted = head + tail;
        newCursor = int(head.size());
    } else {
        fitted = Cp932Left(t, maxBytes_);
        newCursor = int(fitted.size());
    }
    fitting_ = true;
    setText(fitted);
    setCursorPosition(newCursor);
    fitting_ = false;
}

void TextBox::SetMaxChars(int chars) { setMaxLength(chars > 0 ? chars : 32767); }

void TextBox::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        focusNextChild();
        e->accept();
        return;
    case Qt::Key_Down:
        focusNextChild();
        e->accept();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        e->accept();
        return;
    default:
        QLineEdit::keyPressEvent(e);
    }
}

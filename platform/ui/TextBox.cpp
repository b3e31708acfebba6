#include "platform/ui/TextBox.h"

#include <QKeyEvent>

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
    if (!name.isEmpty()) setObjectName(name);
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

#include "platform/ui/TextBox.h"

#include "platform/text/Cp932.h"

#include <QKeyEvent>

namespace {

int codePoints(const QString& t) {
    int n = 0;
    for (int i = 0; i < t.size(); ++i, ++n)
        if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) ++i;
    return n;
}

}  // namespace

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
    if (!name.isEmpty()) setObjectName(name);
    // Only the user's edits are measured; what the program sets is kept whole.
    connect(this, &QLineEdit::textEdited, this, &TextBox::fitEdit);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (fitting_) return;
        current_ = t;
        if (!editing_) set_ = t;
        editing_ = false;
    });
}

void TextBox::SetMaxChars(int chars) { maxChars_ = chars > 0 ? chars : 0; }

void TextBox::SetMaxBytes(int bytes) { maxBytes_ = bytes > 0 ? bytes : 0; }

bool TextBox::fits(const QString& text) const {
    if (maxChars_ && codePoints(text) > std::max(maxChars_, codePoints(set_))) return false;
    if (maxBytes_ && Cp932ByteLength(text) > std::max(maxBytes_, Cp932ByteLength(set_))) return false;
    return true;
}

void TextBox::fitEdit() {
    if (fitting_) return;
    // textEdited comes before textChanged: `current_` still holds the text
    // as it was before this edit.
    editing_ = true;
    const QString t = text();
    const QString before = current_;
    if (fits(t)) return;
    // The inserted text lies between the part common with the old text and
    // the cursor; it loses characters from its end until the whole fits.
    int common = 0;
    while (common < t.size() && common < before.size() && t[common] == before[common]) ++common;
    const int cursor = cursorPosition();
    if (common > cursor) common = cursor;
    if (common > 0 && t[common - 1].isHighSurrogate()) --common;
    const QString head = t.left(common), tail = t.mid(cursor);
    QString inserted = t.mid(common, cursor - common);
    while (!inserted.isEmpty() && !fits(head + inserted + tail)) {
        inserted.chop(inserted.size() >= 2 && inserted.back().isLowSurrogate() && inserted[inserted.size() - 2].isHighSurrogate() ? 2 : 1);
    }
    fitting_ = true;
    setText(head + inserted + tail);
    setCursorPosition(int(head.size() + inserted.size()));
    fitting_ = false;
    current_ = text();
}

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

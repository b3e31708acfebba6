/*
 * Checks an input box's text against a byte limit at two bytes per character, and cuts an overlong
 * text in place.
 */
#include "app/shell/ControlHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

bool ChkTextLength(QWidget* control, int limit) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    if (!edit)
        if (auto* combo = qobject_cast<QComboBox*>(control)) edit = combo->lineEdit();
    if (!edit) return true;
    const QString text = edit->text();
    if (qint64(text.size()) * 2 <= limit) return true;
    QApplication::beep();
    QString kept = text.left(std::max(0, limit / 2));
    // A cut that splits a surrogate pair drops the lone high half, so limit 5 keeps two
    // characters, or one if the second starts a pair.
    if (!kept.isEmpty() && kept.back().isHighSurrogate()) kept.chop(1);
    edit->setText(kept);
    control->setFocus();
    return false;
}

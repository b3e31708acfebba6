/*
 * Moves a Value into and out of a screen control by testing the control's class in one fixed order
 * and acting on the first match. BoundControls calls these for each bound field when it shows,
 * gathers or clears a record.
 */
#include "platform/ui/BoundControls.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumberBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

Value ControlValue(const QWidget* control) {
    if (auto* n = qobject_cast<const NumberBox*>(control)) return n->GetValue();
    if (auto* d = qobject_cast<const DateBox*>(control)) return d->GetValue();
    if (auto* c = qobject_cast<const ComboBox*>(control)) return c->Text();
    if (auto* c = qobject_cast<const QCheckBox*>(control)) return c->isChecked();
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control)) return p->toPlainText();
    // A control of none of these classes reads as Null, and SetControlValue leaves such a control
    // untouched.
    return Value();
}

void SetControlValue(QWidget* control, const Value& v) {
    if (auto* n = qobject_cast<NumberBox*>(control)) n->SetValue(v);
    else if (auto* d = qobject_cast<DateBox*>(control)) d->SetValue(v);
    else if (auto* c = qobject_cast<ComboBox*>(control)) c->SetText(v.toString());
    else if (auto* c = qobject_cast<QCheckBox*>(control)) c->setChecked(v.toBool());
    else if (auto* e = qobject_cast<QLineEdit*>(control)) e->setText(v.toString());
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) p->setPlainText(v.toString());
}

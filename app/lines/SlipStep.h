#pragma once
// The previous-slip and next-slip buttons of the sales and the purchase slip.
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>

// Moves the slip-number box to the previous (step -1) or the next (step +1)
// slip, reads it by `read` and puts the cursor in `then`. An empty box does
// nothing; the previous of slip 1 (or of a number below it) sets the box to 1
// and reads nothing.
inline void StepSlip(QLineEdit* number, int step, const std::function<void()>& read, QWidget* then) {
    const QString s = number->text();
    if (s.isEmpty()) return;
    const qint64 n = s.toLongLong();
    if (step < 0 && n <= 1) {
        number->setText(QStringLiteral("1"));
    } else {
        number->setText(QString::number(n + step));
        read();
    }
    then->setFocus();
}

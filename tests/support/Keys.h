#pragma once
// A user's typing in the tests: each character to the widget that has the
// focus when it is typed. ASCII goes through QTest's key clicks; any other
// character comes as a key press and release carrying its text, as an input
// method hands it over.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

inline void TypeText(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}

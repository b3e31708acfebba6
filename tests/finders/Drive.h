#pragma once
// Drives a lookup window while its component holds it modally: the script
// runs from the window's own event loop once it shows, and whatever the
// script leaves open is closed afterwards so that a failing test never hangs.
#include "platform/com/Com.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

inline void whenShown(const QString& formName, std::function<void(Form*)> script) {
    QTimer::singleShot(0, [formName, script] {
        Form* w = Form::Find(formName);
        if (!w) {
            ADD_FAILURE() << "window " << formName.toStdString() << " is not shown";
            return;
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isWindow() && w->windowModality() == Qt::ApplicationModal);
        script(w);
        if (Form* still = Form::Find(formName)) still->Unload();
    });
}

template <class T = QWidget>
T* child(Form* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    EXPECT_TRUE(c) << "no control " << name.toStdString();
    return c;
}

// The key named in the legend under a button: the label must stand below the
// button, at its horizontal place.
inline QString keyUnder(Form* w, const QString& button) {
    auto* b = child<QAbstractButton>(w, button);
    auto* l = child<QLabel>(w, QStringLiteral("lblKey") + button);
    if (!b || !l) return QString();
    const QPoint bc = b->mapTo(w, b->rect().center()), lc = l->mapTo(w, l->rect().center());
    EXPECT_EQ(bc.x(), lc.x()) << button.toStdString();
    EXPECT_GT(lc.y(), bc.y()) << button.toStdString();
    return l->text();
}

inline void click(Form* w, const QString& button) {
    if (auto* b = child<QAbstractButton>(w, button)) QTest::mouseClick(b, Qt::LeftButton);
}

inline void type(Form* w, const QString& box, const QString& text) {
    if (auto* e = child<QLineEdit>(w, box)) {
        e->setFocus();
        e->clear();
        // Japanese text arrives through the input method, as it does when typed.
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 0x7f;
        if (ascii) {
            QTest::keyClicks(e, text);
        } else {
            QInputMethodEvent ime;
            ime.setCommitString(text);
            QCoreApplication::sendEvent(e, &ime);
        }
    }
}

inline void key(QWidget* target, Qt::Key k) { QTest::keyClick(target, k); }

inline QStringList gridColumn(DataGrid* g, int col) {
    QStringList out;
    for (int r = 0; g && r < g->RowCount(); ++r) out << g->CellText(r, col);
    return out;
}

inline void doubleClickRow(DataGrid* g, int row, int col = 0) {
    const QRect r = g->visualRect(g->model()->index(row, col));
    // A real double-click: press and release, then the second press arrives
    // as the double-click, then its release.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    if (g->viewport()) QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, r.center());
}

// The product lookup (FrmSyohinSanST) of a slip, once it shows: the products
// found for `word` (F5), the first one taken (F10).
inline void whenProductLookupTakesFirst(const QString& word) {
    whenShown(QStringLiteral("FrmSyohinSanST"), [word](Form* w) {
        type(w, QStringLiteral("txt商品名"), word);
        key(child(w, QStringLiteral("txt商品名")), Qt::Key_F5);
        child<DataGrid>(w, QStringLiteral("TDBGrid"))->SetCurrentRow(0);
        key(child<DataGrid>(w, QStringLiteral("TDBGrid")), Qt::Key_F10);
    });
}

// The same lookup, once it shows: every product with a reading listed (the
// pad's last key), the rows whose name `mark` takes marked, all taken (F10).
inline void whenProductLookupMarks(std::function<bool(const QString& name)> mark) {
    whenShown(QStringLiteral("FrmSyohinSanST"), [mark](Form* w) {
        auto* grid = child<DataGrid>(w, QStringLiteral("TDBGrid"));
        click(w, QStringLiteral("cmd50_36"));
        for (int r = 0; r < grid->RowCount(); ++r)
            if (mark(grid->Cell(r, 1).toString())) doubleClickRow(grid, r, 0);
        key(grid, Qt::Key_F10);
    });
}

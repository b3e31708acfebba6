#pragma once
// A key legend as the user reads it, left to right: one entry a name and the
// button it stands on ("F5 cmd登録"). Each name must stand centred on its own
// button (within a pixel) and wholly inside the legend's strip, clear of the
// names beside it.
#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

inline QStringList KeyLegend(const QWidget* strip) {
    QStringList out;
    if (!strip) {
        ADD_FAILURE() << "no legend";
        return out;
    }
    QList<QLabel*> names = strip->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    std::sort(names.begin(), names.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    const QWidget* window = strip->window();
    int previousRight = -1;
    for (const QLabel* l : names) {
        const QString button = l->objectName().mid(6);  // after "lblKey"
        const QAbstractButton* b = nullptr;
        for (const QWidget* p = strip->parentWidget(); p && !b; p = p->isWindow() ? nullptr : p->parentWidget())
            b = p->findChild<QAbstractButton*>(button, Qt::FindDirectChildrenOnly);
        out << l->text() + u' ' + button;
        if (!b) {
            ADD_FAILURE() << l->text().toStdString() << ": no button " << button.toStdString();
            continue;
        }
        const int nameMiddle = l->mapTo(window, QPoint(l->width() / 2, 0)).x();
        const int buttonMiddle = b->mapTo(window, QPoint(b->width() / 2, 0)).x();
        EXPECT_NEAR(nameMiddle, buttonMiddle, 1) << l->text().toStdString() << " on " << button.toStdString();
        const int textWidth = l->fontMetrics().horizontalAdvance(l->text());
        EXPECT_LE(textWidth, l->width()) << l->text().toStdString();
        EXPECT_TRUE(strip->rect().contains(l->geometry())) << l->text().toStdString() << " sticks out of the legend";
        EXPECT_LE(previousRight, l->x() + (l->width() - textWidth) / 2) << l->text().toStdString() << " runs into its left neighbour";
        previousRight = l->x() + (l->width() + textWidth) / 2;
    }
    return out;
}

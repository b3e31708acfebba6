/*
 * Lays out twelve raised, centred labels in one row. Each key's caption is kept as a property on
 * its label, so Key reads back the bare caption and not the shown text.
 */
#include "platform/ui/FunctionKeyBar.h"

#include <QHBoxLayout>
#include <QLabel>

FunctionKeyBar::FunctionKeyBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FunctionKeyBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < 12; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblF%1").arg(i + 1));
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setTextFormat(Qt::PlainText);
        l->setText(QStringLiteral("F%1").arg(i + 1));
        row->addWidget(l, 1);
        // A gap after every fourth key, as on the keyboard.
        if (i == 3 || i == 7) row->addSpacing(8);
        // slots_ holds the labels in key order, so F1 is at index 0 and F12 at index 11.
        slots_[i] = l;
    }
}

void FunctionKeyBar::SetKey(int n, const QString& caption) {
    // Numbers outside 1 to 12 are ignored, so slots_ is only indexed 0 to 11.
    if (n < 1 || n > 12) return;
    // An empty caption shows only the key name; otherwise the caption goes on a second line, so
    // SetKey(3, "Save") shows "F3" above "Save".
    slots_[n - 1]->setText(caption.isEmpty() ? QStringLiteral("F%1").arg(n)
                                             : QStringLiteral("F%1\n%2").arg(n).arg(caption));
    slots_[n - 1]->setProperty("caption", caption);
}

QString FunctionKeyBar::Key(int n) const {
    if (n < 1 || n > 12) return QString();
    return slots_[n - 1]->property("caption").toString();
}

#include "platform/ui/Place.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"

#include <QLabel>

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, const Twips& r) {
    QLabel* l = MakeLabel(parent, name, text, r, Qt::AlignCenter);
    l->setAutoFillBackground(true);
    SetBackColor(l, FormGrey);
    return l;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const Twips& r, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align);
    PlaceTwips(l, r);
    return l;
}

Frame3D* MakeFrame(QWidget* parent, const QString& name, const Twips& r) { return Place<Frame3D>(parent, name, r); }

CommandButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const Twips& r) {
    auto* b = new CommandButton(name, caption, parent);
    PlaceTwips(b, r);
    return b;
}

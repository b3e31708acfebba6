#pragma once
// A raised 3-D frame grouping controls, optionally with a caption. It paints
// its own ground in the face colour it inherits from the form, so that a
// frame shown over other controls (a choice or detail panel) hides them, as
// the classic container does.
#include <QFrame>

class Frame3D : public QFrame {
    Q_OBJECT
public:
    explicit Frame3D(QWidget* parent = nullptr, const QString& name = QString());
};

#pragma once
// A raised 3-D frame grouping controls, optionally with a caption.
#include <QFrame>

class Frame3D : public QFrame {
    Q_OBJECT
public:
    explicit Frame3D(QWidget* parent = nullptr, const QString& name = QString());
};

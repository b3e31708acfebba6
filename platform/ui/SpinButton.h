#pragma once
// A spin button: two arrow buttons stacked, standing beside the number box it
// steps. It holds no value; the screen binds its two signals.
#include <QWidget>

class QToolButton;

class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr, const QString& name = QString());
    QToolButton* UpArrow() const { return up_; }
    QToolButton* DownArrow() const { return down_; }
signals:
    void up();
    void down();
private:
    QToolButton* up_;
    QToolButton* down_;
};

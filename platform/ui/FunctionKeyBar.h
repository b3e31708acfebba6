#pragma once
// The legend of a screen's function keys: twelve slots, "F1" to "F12", each
// with the caption of what the key does there (empty = no action).
#include <QWidget>
#include <array>

class QLabel;

class FunctionKeyBar : public QWidget {
    Q_OBJECT
public:
    explicit FunctionKeyBar(QWidget* parent = nullptr);
    // n from 1 to 12.
    void SetKey(int n, const QString& caption);
    QString Key(int n) const;
private:
    std::array<QLabel*, 12> slots_{};
};

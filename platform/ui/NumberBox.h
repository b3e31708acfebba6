#pragma once
// A number input box that may be empty. The pattern gives the display
// ("#,###" groups thousands; the places after "." are the decimals allowed,
// a "0" there always shown, a "#" only when it is not a trailing zero) and
// the range bounds what can be typed: a keystroke that would leave the range,
// add a letter or a decimal the pattern has none of inserts nothing and
// beeps (refused is emitted). What was typed is never changed.
#include "platform/db/Value.h"
#include "platform/ui/TextBox.h"

class NumberBox : public TextBox {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr, const QString& name = QString());
    void SetPattern(const QString& pattern);
    void SetRange(double minimum, double maximum);
    QString Pattern() const { return pattern_; }
    double Minimum() const { return min_; }
    double Maximum() const { return max_; }

    // Null when empty, else an Int (no decimals in the pattern) or a Double.
    Value GetValue() const;
    // Null empties the box; a number is shown in the pattern.
    void SetValue(const Value& v);
    bool IsEmpty() const { return text().trimmed().isEmpty(); }

signals:
    // A keystroke was refused (the box beeps).
    void refused();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString format(double v) const;
    QString pattern_;
    double min_ = -1e15, max_ = 1e15;
    int decimals_ = 0;     // places after the point the box takes
    int minDecimals_ = 0;  // places always shown
    bool group_ = false;
};

#pragma once
// Two option buttons of which at most one is chosen, and which may show
// neither (a screen that never set them). Choosing one clears the other.
#include <QWidget>

class QRadioButton;

class OptionPair : public QWidget {
    Q_OBJECT
public:
    // The buttons are named and captioned as given, side by side.
    OptionPair(QWidget* parent, const QString& name, const QString& firstName, const QString& firstCaption,
               const QString& secondName, const QString& secondCaption);
    QRadioButton* First() const { return first_; }
    QRadioButton* Second() const { return second_; }
    // -1 neither, 0 the first, 1 the second.
    int Choice() const;
    void SetChoice(int choice);
private:
    QRadioButton* first_;
    QRadioButton* second_;
};

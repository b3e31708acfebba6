#include "platform/ui/OptionPair.h"

#include <QHBoxLayout>
#include <QRadioButton>

OptionPair::OptionPair(QWidget* parent, const QString& name, const QString& firstName, const QString& firstCaption,
                       const QString& secondName, const QString& secondCaption)
    : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    first_ = new QRadioButton(firstCaption, this);
    second_ = new QRadioButton(secondCaption, this);
    first_->setObjectName(firstName);
    second_->setObjectName(secondName);
    // Not exclusive by Qt's rule, which cannot show neither once one was
    // chosen; the pair keeps the rule itself.
    for (QRadioButton* b : {first_, second_}) {
        b->setAutoExclusive(false);
        layout->addWidget(b);
    }
    connect(first_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) second_->setChecked(false);
    });
    connect(second_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) first_->setChecked(false);
    });
    // A click on the chosen option keeps it chosen, as with an exclusive pair.
    for (QRadioButton* b : {first_, second_})
        connect(b, &QRadioButton::clicked, b, [b] { b->setChecked(true); });
}

int OptionPair::Choice() const {
    if (first_->isChecked()) return 0;
    if (second_->isChecked()) return 1;
    return -1;
}

void OptionPair::SetChoice(int choice) {
    first_->setChecked(choice == 0);
    second_->setChecked(choice == 1);
}

#pragma once
// The colours the slip screens share (sales, purchase, quotation), as
// 0x00BBGGRR values, the colour of their tax boxes and the set-up of their
// day boxes.
#include "platform/ui/NumberBox.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <initializer_list>

inline constexpr quint32 SlipBackground = 0x00E0E0E0;  // the window, behind the frames
inline constexpr quint32 SlipFreeCombo = 0x00B4FEA9;   // combos that take typed text
inline constexpr quint32 SlipPickCombo = 0x0098DDE0;   // pick-only combos
inline constexpr quint32 SlipPanelPick = 0x00CAEFFD;   // the partner-detail panel's pick-only combos

// The tax and net-total boxes of a slip: the included tax of an
// invoice-taxed slip (SlipTotals::green) in green, for information only;
// otherwise in the screen's text colour.
inline void ShowTaxColour(std::initializer_list<QWidget*> boxes, bool green, const QWidget* screen) {
    for (QWidget* box : boxes) {
        QPalette p = box->palette();
        p.setColor(QPalette::Text, green ? QColor(0, 128, 0) : screen->palette().color(QPalette::WindowText));
        box->setPalette(p);
    }
}

// The closing-day and payment-day boxes of a slip or its partner panel: a
// day of the month as a whole number, 0 to 99.
inline void SetDayBoxes(std::initializer_list<NumberBox*> boxes) {
    for (NumberBox* n : boxes) {
        n->SetPattern(QStringLiteral("#0"));
        n->SetRange(0, 99);
    }
}

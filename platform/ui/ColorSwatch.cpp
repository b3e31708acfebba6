/*
 * Paints a colour as a sunken panel's background and turns left-button presses into clicked and
 * doubleClicked signals.
 */
#include "platform/ui/ColorSwatch.h"

#include "platform/ui/Units.h"

#include <QMouseEvent>

ColorSwatch::ColorSwatch(QWidget* parent, const QString& name) : QFrame(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void ColorSwatch::SetColor(quint32 bgr) {
    // The top byte is dropped, so 0xFF0000FF is kept as 0x0000FF, which is pure red in this BGR
    // order.
    colour_ = bgr & 0xFFFFFFu;
    SetBackColor(this, *colour_);
}

void ColorSwatch::SetNoColor() {
    colour_.reset();
    // A default palette drops the colour that SetBackColor set.
    setPalette(QPalette());
}

void ColorSwatch::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit clicked();
    QFrame::mousePressEvent(e);
}

void ColorSwatch::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit doubleClicked();
    QFrame::mouseDoubleClickEvent(e);
}

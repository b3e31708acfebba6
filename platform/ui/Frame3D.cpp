/*
 * Builds the raised two-pixel panel that fills its own ground, and names it only when a name is
 * given.
 */
#include "platform/ui/Frame3D.h"

Frame3D::Frame3D(QWidget* parent, const QString& name) : QFrame(parent) {
    if (!name.isEmpty()) setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
}

/*
 * Turns twips into pixels at the primary screen's logical dpi and 0x00BBGGRR values into QColors,
 * applying them through widget palettes. Fonts get a fallback family list, and PlaceInside keeps a
 * window rectangle within an area.
 */
#include "platform/ui/Units.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {
double dpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double d = s ? s->logicalDotsPerInch() : 0.0;
    return d > 0 ? d : 96.0;
}
}  // namespace

// Rounded to the nearest pixel, with the dpi read again on each call: at 96 dpi, 1440 twips give
// 96 pixels and 100 twips give 6.67, so 7.
int TwipsToPixels(int twips) { return int(std::lround(double(twips) * dpi() / 1440.0)); }

int PixelsToTwips(int pixels) { return int(std::lround(double(pixels) * 1440.0 / dpi())); }

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsRect(left, top, width, height));
}

QColor VbColor(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

quint32 ToVbColor(const QColor& c) {
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

void SetBackColor(QWidget* w, quint32 bgr) {
    QPalette p = w->palette();
    const QColor c = VbColor(bgr);
    // Window, Button and Base all take the colour, so plain widgets, buttons and input areas show
    // it alike; auto-fill makes a plain widget paint it.
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetForeColor(QWidget* w, quint32 bgr) {
    QPalette p = w->palette();
    const QColor c = VbColor(bgr);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

#include <QFont>

QFont UiFont(const QString& family, double points, bool bold) {
    QStringList families{family};
    // The named face comes first. A name containing 明朝 falls back to an IPA Mincho face, any other
    // name to IPA Gothic, and the proportional one is used when the name holds the full-width Ｐ.
    if (family.contains(QStringLiteral("明朝")))
        families << (family.contains(u'Ｐ') ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAMincho"));
    else
        families << (family.contains(u'Ｐ') ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic"));
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void SetInputPalette(QWidget* w, quint32 bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, VbColor(bgr));
    w->setPalette(p);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) combo->lineEdit()->setPalette(p);
}

QPoint PlaceInside(QSize size, QPoint centre, const QRect& area) {
    // Example: a 200×100 window centred on (50, 50) in the area (0,0)-(639,479) starts at (-50,
    // 0), and the left check moves it to (0, 0).
    QRect r(centre - QPoint(size.width() / 2, size.height() / 2), size);
    // Right and bottom first, so that a frame larger than the area ends at
    // its top left.
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    return r.topLeft();
}

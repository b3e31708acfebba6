#pragma once
// Positions and sizes are given in twips (1440 per inch) and colours as
// 0x00BBGGRR values, the way the screens were designed; these helpers are the
// one place where they become pixels and QColors.
#include <QColor>
#include <QRect>
#include <QString>
#include <QtGlobal>

class QWidget;

// Pixels for a length in twips at the screen's logical dpi (96 when no screen).
int TwipsToPixels(int twips);
// Twips for a length in pixels, the inverse of TwipsToPixels (rounded).
int PixelsToTwips(int pixels);
QRect TwipsRect(int left, int top, int width, int height);
// Places a widget at (left, top) with (width, height), all in twips.
void PlaceTwips(QWidget* w, int left, int top, int width, int height);

// The grey of the screens, their frames, labels and buttons (RGB D1D1CD).
inline constexpr quint32 FormGrey = 0x00CDD1D1;
// The white of the input boxes on a grey screen.
inline constexpr quint32 InputWhite = 0x00FFFFFF;

// A colour given as 0x00BBGGRR (blue in the high byte, red in the low byte).
QColor VbColor(quint32 bgr);
// The 0x00BBGGRR value of a colour.
quint32 ToVbColor(const QColor& c);
// Sets the background (and optionally the text) colour of a widget.
void SetBackColor(QWidget* w, quint32 bgr);
void SetForeColor(QWidget* w, quint32 bgr);
// Gives an input box (and the edit line of a combo box) a white input area
// while its surroundings stay grey.
void SetInputPalette(QWidget* w, quint32 bgr = InputWhite);

class QFont;
// A font named as the screens name it ("ＭＳ Ｐゴシック", "ＭＳ 明朝", ...), in
// points, falling back to the metric-compatible IPA fonts.
QFont UiFont(const QString& family, double points, bool bold = false);

// The top left of a window of `size` centred on `centre`, moved into `area`
// where it sticks out; a window larger than the area starts at the area's top
// left, where its title bar and first controls stay reachable.
QPoint PlaceInside(QSize size, QPoint centre, const QRect& area);

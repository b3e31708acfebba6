#pragma once
// Laid-out pages: lists of positioned items in twips from the paper's
// top-left corner, painted alike on the preview, the printer and PDF.

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QColor;

namespace report {

enum class HAlign { Left, Right, Center };
enum class VAlign { Top, Middle };
enum class Summary { None, PageNumber, PageCount };

class Font {
public:
    QString face = QStringLiteral("ＭＳ Ｐ明朝");
    bool bold = false;
    double size() const { return size_; }
    // A size of 0 or less is ignored.
    void setSize(double points) { if (points > 0) size_ = points; }

private:
    double size_ = 12;
};

struct PageItem {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    QString control;   // the control it came from
    QRectF rect;       // Text, Rect, Image: the frame (clip) in twips
    QLineF line;       // Line: end points in twips
    QString text;      // Text: as placed (output format applied), CR LF breaks kept
    Font font;
    long long color = 0;  // text, line or frame colour (VB colour number)
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    double weight = 1;  // Line and Rect: pen width in 1/96 inch
    QImage image;
    bool zoom = false;
    Summary summary = Summary::None;  // resolved into text when the run ends
};

struct Page {
    QSizeF paper;  // twips, as the paper lies
    bool landscape = false;
    int number = 0;  // running page number given when it was laid out
    std::vector<PageItem> items;

    // Items of a control (in placement order); for tests and the harness.
    std::vector<const PageItem*> itemsOf(const QString& control) const;
    const PageItem* item(const QString& control) const;
};

// VB colour number (red + 256 * green + 65536 * blue); out of range is black.
QColor colorFromVb(long long rgb);
// The installed family for a face of the original layouts: the four MS faces
// map to the IPA fonts; any other face is used if installed, else IPAPMincho.
QString resolveFace(const QString& face);
// A font sized in twips for painting in twip coordinates.
QFont fontFor(const Font& f);
// Text as drawn: CR LF breaks become line breaks and "\" becomes the yen sign.
QString displayText(const QString& text);

// Text that reads as an amount or quantity ("1,234", "-5", "¥1,234.50",
// "△300"): it is never cut when it does not fit its field.
bool isAmountText(const QString& text);

// How a text item is painted: drawText(rect, flags, text) in font. A text
// that fits its field is drawn there in its own font. One that does not is
// drawn whole in a smaller size, never cut: an amount down to a floor (half
// its size, at least 5 points) and below that beyond the field's edge away
// from its alignment; any other text at the largest size at which all of it
// fits the field, wrapped as the field wraps. A field without width or
// height draws nothing (its text is empty here).
struct PaintedText {
    QFont font;
    QRectF rect;    // twips; the field, or lowered to keep a shrunk line's baseline
    int flags = 0;  // Qt alignment and wrapping flags
    QString text;   // displayText of the item's text
};
PaintedText paintedText(const PageItem& item);
// The box the lines of a text item take as painted (each line's ascent and
// descent, the widest line's advance), in the item's twips; empty when
// nothing prints.
QRectF paintedBounds(const PageItem& item);

// Paints pages one after the other on one painter, whose coordinates must
// be twips from the paper's top-left corner (the caller sets the scale).
// Each text is placed as paintedText places it. A font is resolved and
// measured once for all the pages, and a text that stands in the same place
// in the same font on the page before (a caption, the company's block) is
// placed as it was there rather than measured again.
class PagePainter {
public:
    explicit PagePainter(QPainter& painter);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;
    void paint(const Page& page);

private:
    struct Cache;
    QPainter& painter_;
    std::unique_ptr<Cache> cache_;
};

// Paints one page alone, as a PagePainter does.
void paintPage(QPainter& painter, const Page& page);

}  // namespace report

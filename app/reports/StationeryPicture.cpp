/*
 * Renders a report::Page into a white picture whose longer side is longSide pixels. The picture
 * shows either the printed page itself or grey shapes standing in for its items, and both kinds
 * are framed in a grey outline.
 */
#include "app/reports/StationeryPicture.h"

#include "platform/report/Page.h"

#include <QPainter>

namespace {

// White paper of the page's proportions, the painter in twips from its
// top-left corner; `draw` paints on it, then the outline is drawn over.
template <class Draw>
QImage onPaper(const report::Page& page, int longSide, Draw draw) {
    const QSizeF paper = page.paper;
    // A paper of 16838 × 11906 at a longSide of 800 scales by about 0.0475, which gives an 800 ×
    // 566 image.
    const double scale = longSide / std::max(paper.width(), paper.height());
    // max(1, ...) keeps each side at least one pixel when it rounds to 0.
    QImage image(std::max(1, int(std::lround(paper.width() * scale))), std::max(1, int(std::lround(paper.height() * scale))),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The save and restore drop the twip scale, so the outline is drawn in pixels.
    p.save();
    p.scale(scale, scale);
    draw(p);
    p.restore();
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(Qt::NoBrush);
    // Shrunk by one pixel so the 1-pixel pen stays inside the image.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

}  // namespace

QImage StationeryExamplePicture(const report::Page& page, int longSide) {
    return onPaper(page, longSide, [&](QPainter& p) { report::paintPage(p, page); });
}

QImage StationeryBlankPicture(const report::Page& page, int longSide) {
    return onPaper(page, longSide, [&](QPainter& p) {
        const QColor grey(0xC8, 0xC8, 0xC8);
        // A darker edge keeps neighbouring boxes apart.
        const QPen edge(QColor(0x90, 0x90, 0x90), 10);
        for (const report::PageItem& it : page.items) {
            if (it.kind == report::PageItem::Kind::Line) {
                // Pen widths here are in twips, because the painter is scaled.
                p.setPen(QPen(grey, 15));
                p.drawLine(it.line);
                continue;
            }
            if (it.rect.isEmpty()) continue;
            p.setPen(edge);
            p.setBrush(grey);
            p.drawRect(it.rect);
        }
    });
}

#include "platform/report/Page.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QFontMetricsF>
#include <cmath>
#include <memory>

namespace report {

std::vector<const PageItem*> Page::itemsOf(const QString& control) const {
    std::vector<const PageItem*> r;
    for (const PageItem& it : items)
        if (it.control == control) r.push_back(&it);
    return r;
}

const PageItem* Page::item(const QString& control) const {
    for (const PageItem& it : items)
        if (it.control == control) return &it;
    return nullptr;
}

QColor colorFromVb(long long rgb) {
    if (rgb < 0 || rgb > 0xFFFFFF) return QColor(Qt::black);
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

QString resolveFace(const QString& face) {
    static const QHash<QString, QString> msFaces = {
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho")},
        {QStringLiteral("MS PMincho"), QStringLiteral("IPAPMincho")},
        {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic")},
        {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")},
    };
    const auto it = msFaces.constFind(face.trimmed());
    if (it != msFaces.constEnd()) return *it;
    static const QStringList installed = QFontDatabase::families();
    if (!face.trimmed().isEmpty() && installed.contains(face.trimmed(), Qt::CaseInsensitive)) return face.trimmed();
    return QStringLiteral("IPAPMincho");
}

QFont fontFor(const Font& f) {
    QFont font(resolveFace(f.face));
    // Painting happens in twips: a point is 20 of them.
    font.setPixelSize(std::max(1, int(std::lround(f.size() * 20.0))));
    font.setBold(f.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

QString displayText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // The layouts write the money sign as "\", which the original Japanese
    // fonts showed as the yen sign; the IPA fonts follow Unicode.
    t.replace(u'\\', QChar(0x00A5));
    return t;
}

bool isAmountText(const QString& text) {
    // Digits with grouping commas, a decimal part, a sign or a money sign
    // before them, a minus after them ("1,234-").
    static const QRegularExpression re(QStringLiteral(
        "^\\s*[-+\\x{2212}\\x{25B3}\\x{25B2}]?\\s*[\\x{00A5}\\x{FFE5}\\\\]?\\s*[-+]?[0-9\\x{FF10}-\\x{FF19},\\x{FF0C}]*"
        "[0-9\\x{FF10}-\\x{FF19}]([.\\x{FF0E}][0-9\\x{FF10}-\\x{FF19}]+)?-?\\s*$"));
    return re.match(text).hasMatch();
}

namespace {

constexpr double Slack = 0.5;  // twips of measuring noise allowed before text counts as overflowing

// An amount that is too wide for its field, drawn whole: in a smaller font
// down to the floor (half its size, at least 5 points), and below that at
// the floor size beyond the field's edge away from its alignment (the left
// edge of a right-aligned amount). The baseline stays where the full-size
// text would have put it.
void drawAmount(QPainter& p, const PageItem& it, const QString& text, int hAlign, double advance) {
    const double size = it.font.size();
    const double floor = std::max(5.0, size * 0.5);
    Font f = it.font;
    // Glyph advances scale with the size, not quite exactly once embedded:
    // 3 % of the width is kept spare, and the size taken down to a tenth of a point.
    f.setSize(std::max(floor, std::floor(size * it.rect.width() * 0.97 / advance * 10.0) / 10.0));
    const QFont full = fontFor(it.font), small = fontFor(f);
    const QFontMetricsF fmFull(full), fmSmall(small);
    QRectF r = it.rect;
    if (it.valign == VAlign::Top) r.translate(0, fmFull.ascent() - fmSmall.ascent());
    p.setFont(small);
    p.drawText(r, hAlign | (it.valign == VAlign::Middle ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextDontClip, text);
}

}  // namespace

void paintPage(QPainter& p, const Page& page) {
    // A page uses a handful of fonts: each is resolved and measured once.
    struct Measured {
        QFont font;
        QFontMetricsF metrics;
    };
    QHash<QString, std::shared_ptr<Measured>> fonts;
    // Every item sets its own pen and font; only clips need a state of their
    // own, and the caller gets its painter back as it was.
    p.save();
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case PageItem::Kind::Text: {
            if (it.text.isEmpty()) break;
            const QString key = it.font.face + u'|' + QString::number(it.font.size()) + (it.font.bold ? u'b' : u'n');
            std::shared_ptr<Measured>& m = fonts[key];
            if (!m) {
                const QFont f = fontFor(it.font);
                m = std::make_shared<Measured>(Measured{f, QFontMetricsF(f)});
            }
            const QFont& font = m->font;
            const QFontMetricsF& fm = m->metrics;
            const QString text = displayText(it.text);
            const int hAlign = it.align == HAlign::Right    ? Qt::AlignRight
                               : it.align == HAlign::Center ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
            const int flags = Qt::TextWordWrap | hAlign | (it.valign == VAlign::Middle ? Qt::AlignVCenter : Qt::AlignTop);
            p.setPen(colorFromVb(it.color));
            // One line that is narrow enough fits without wrapping; anything
            // else is measured as it would wrap.
            const bool oneLine = !text.contains(u'\n') && fm.height() <= it.rect.height() + Slack &&
                                 fm.horizontalAdvance(text) <= it.rect.width() + Slack;
            const QRectF need = oneLine ? QRectF() : fm.boundingRect(it.rect, flags, text);
            if (oneLine || (need.width() <= it.rect.width() + Slack && need.height() <= it.rect.height() + Slack)) {
                // Most texts fit their field: drawn without a clip of their own.
                p.setFont(font);
                p.drawText(it.rect, flags, text);
                break;
            }
            const double advance = fm.horizontalAdvance(text);
            if (advance > it.rect.width() + Slack && isAmountText(text)) {
                drawAmount(p, it, text, hAlign, advance);
                break;
            }
            // Other text is clipped to its own control, never to the band.
            p.save();
            p.setClipRect(it.rect, Qt::IntersectClip);
            p.setFont(font);
            p.drawText(it.rect, flags, text);
            p.restore();
            break;
        }
        case PageItem::Kind::Line:
        case PageItem::Kind::Rect: {
            QPen pen(colorFromVb(it.color));
            pen.setWidthF(std::max(0.0, it.weight) * 15.0);  // 1/96 inch in twips
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            if (it.kind == PageItem::Kind::Line) p.drawLine(it.line);
            else p.drawRect(it.rect);
            break;
        }
        case PageItem::Kind::Image: {
            if (it.image.isNull()) break;
            p.save();
            p.setClipRect(it.rect, Qt::IntersectClip);
            if (it.zoom) {
                QSizeF s = QSizeF(it.image.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
                QRectF target(QPointF(0, 0), s);
                target.moveCenter(it.rect.center());
                p.drawImage(target, it.image);
            } else {
                // Unscaled: the picture's own size from its resolution (96 dpi when it has none).
                const double dpmX = it.image.dotsPerMeterX() > 0 ? it.image.dotsPerMeterX() : 96 / 0.0254;
                const double dpmY = it.image.dotsPerMeterY() > 0 ? it.image.dotsPerMeterY() : 96 / 0.0254;
                const QSizeF s(it.image.width() / dpmX / 0.0254 * 1440, it.image.height() / dpmY / 0.0254 * 1440);
                p.drawImage(QRectF(it.rect.topLeft(), s), it.image);
            }
            p.restore();
            break;
        }
        }
    }
    p.restore();
}

}  // namespace report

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

bool fitsIn(const QRectF& need, const QRectF& field) {
    return need.width() <= field.width() + Slack && need.height() <= field.height() + Slack;
}

QFont sizedFont(const QFont& font, int twips) {
    QFont f = font;
    f.setPixelSize(std::max(1, twips));
    return f;
}

// An amount that is too wide for its field, drawn whole: in a smaller font
// down to the floor (half its size, at least 5 points), and below that at
// the floor size beyond the field's edge away from its alignment (the left
// edge of a right-aligned amount). The baseline stays where the full-size
// text would have put it.
PaintedText placeAmount(const PageItem& it, PaintedText t, const QFontMetricsF& fmFull, double advance) {
    const double size = it.font.size();
    const double floor = std::max(5.0, size * 0.5);
    Font f = it.font;
    // Glyph advances scale with the size, not quite exactly once embedded:
    // 3 % of the width is kept spare, and the size taken down to a tenth of a point.
    f.setSize(std::max(floor, std::floor(size * it.rect.width() * 0.97 / advance * 10.0) / 10.0));
    t.font = fontFor(f);
    if (it.valign == VAlign::Top) t.rect.translate(0, fmFull.ascent() - QFontMetricsF(t.font).ascent());
    t.flags = (t.flags & ~Qt::TextWordWrap) | Qt::TextDontClip;
    return t;
}

// Any other text that overflows its field at its own size: the largest size,
// in whole twips, at which all of it fits the field, wrapped as the field
// wraps. Top-aligned text then moves down towards the baseline of its
// full-size line as far as the field leaves room, so that a shrunk line
// stands on the same baseline as its neighbours.
PaintedText placeShrunk(const PageItem& it, PaintedText t, const QFontMetricsF& fmFull, const QRectF& need) {
    const QFont full = t.font;
    const int fullPx = full.pixelSize();
    const auto needAt = [&](int px) { return QFontMetricsF(sizedFont(full, px)).boundingRect(it.rect, t.flags, t.text); };
    // Advances scale with the size, so a single line usually fits at the
    // first guess; a wrapped text is searched for.
    const double scale = std::min(it.rect.width() / need.width(), it.rect.height() / need.height());
    int px = std::clamp(int(std::floor(fullPx * scale)), 1, std::max(1, fullPx - 1));
    QRectF at = needAt(px);
    if (!fitsIn(at, it.rect)) {
        int lo = 1, hi = px;  // hi does not fit; lo is taken when nothing larger does
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            (fitsIn(needAt(mid), it.rect) ? lo : hi) = mid;
        }
        px = lo;
        at = needAt(px);
    }
    t.font = sizedFont(full, px);
    t.flags |= Qt::TextDontClip;  // fits within the measuring noise, which is not cut either
    if (it.valign == VAlign::Top) {
        const double lower = std::min(fmFull.ascent() - QFontMetricsF(t.font).ascent(), it.rect.height() - at.height());
        if (lower > 0) t.rect.translate(0, lower);
    }
    return t;
}

// The placing of one text item in its own font, measured by fm.
PaintedText place(const PageItem& it, const QFont& font, const QFontMetricsF& fm) {
    PaintedText t;
    t.font = font;
    t.rect = it.rect;
    t.text = displayText(it.text);
    const int hAlign = it.align == HAlign::Right    ? Qt::AlignRight
                       : it.align == HAlign::Center ? Qt::AlignHCenter
                                                    : Qt::AlignLeft;
    t.flags = Qt::TextWordWrap | hAlign | (it.valign == VAlign::Middle ? Qt::AlignVCenter : Qt::AlignTop);
    // One line that is narrow enough fits without wrapping; anything else is
    // measured as it would wrap.
    if (!t.text.contains(u'\n') && fm.height() <= it.rect.height() + Slack &&
        fm.horizontalAdvance(t.text) <= it.rect.width() + Slack)
        return t;
    const QRectF need = fm.boundingRect(it.rect, t.flags, t.text);
    if (fitsIn(need, it.rect)) return t;
    const double advance = fm.horizontalAdvance(t.text);
    if (advance > it.rect.width() + Slack && isAmountText(t.text)) return placeAmount(it, t, fm, advance);
    // A field with no room holds no text at any size.
    if (it.rect.width() <= 0 || it.rect.height() <= 0) {
        t.text.clear();
        return t;
    }
    return placeShrunk(it, t, fm, need);
}

}  // namespace

PaintedText paintedText(const PageItem& item) {
    const QFont font = fontFor(item.font);
    return place(item, font, QFontMetricsF(font));
}

QRectF paintedBounds(const PageItem& item) {
    const PaintedText p = paintedText(item);
    if (p.text.isEmpty()) return {};
    return QFontMetricsF(p.font).boundingRect(p.rect, p.flags, p.text);
}

namespace {

// What places a text: its font, field, alignment and the text itself.
struct Placing {
    QString face;
    double size;
    bool bold;
    QRectF rect;
    HAlign align;
    VAlign valign;
    QString text;
    bool operator==(const Placing&) const = default;
};

size_t qHash(const Placing& k, size_t seed = 0) {
    return qHashMulti(seed, k.face, k.size, k.bold, k.rect.x(), k.rect.y(), k.rect.width(), k.rect.height(),
                      int(k.align), int(k.valign), k.text);
}

}  // namespace

struct PagePainter::Cache {
    struct Measured {
        QFont font;
        QFontMetricsF metrics;
    };
    QHash<QString, std::shared_ptr<Measured>> fonts;
    // Placements of the page painted last and of the one being painted:
    // texts repeated from page to page are found in the first; a text seen
    // on one page only is dropped after the next.
    QHash<Placing, PaintedText> previous, current;
};

PagePainter::PagePainter(QPainter& painter) : painter_(painter), cache_(std::make_unique<Cache>()) {}

PagePainter::~PagePainter() = default;

void PagePainter::paint(const Page& page) {
    QPainter& p = painter_;
    Cache& c = *cache_;
    c.previous.swap(c.current);
    c.current.clear();
    // Every item sets its own pen and font, and no text needs a clip: the
    // caller gets its painter back as it was.
    p.save();
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case PageItem::Kind::Text: {
            if (it.text.isEmpty()) break;
            const Placing key{it.font.face, it.font.size(), it.font.bold, it.rect, it.align, it.valign, it.text};
            PaintedText t;
            if (auto seen = c.current.constFind(key); seen != c.current.constEnd()) {
                t = *seen;
            } else if (auto before = c.previous.constFind(key); before != c.previous.constEnd()) {
                t = *before;
                c.current.insert(key, t);
            } else {
                const QString fontKey = it.font.face + u'|' + QString::number(it.font.size()) + (it.font.bold ? u'b' : u'n');
                std::shared_ptr<Cache::Measured>& m = c.fonts[fontKey];
                if (!m) {
                    const QFont f = fontFor(it.font);
                    m = std::make_shared<Cache::Measured>(Cache::Measured{f, QFontMetricsF(f)});
                }
                t = place(it, m->font, m->metrics);
                c.current.insert(key, t);
            }
            if (t.text.isEmpty()) break;
            p.setPen(colorFromVb(it.color));
            p.setFont(t.font);
            p.drawText(t.rect, t.flags, t.text);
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

void paintPage(QPainter& p, const Page& page) { PagePainter(p).paint(page); }

}  // namespace report

#include "platform/report/Page.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>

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

void paintPage(QPainter& p, const Page& page) {
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case PageItem::Kind::Text: {
            if (it.text.isEmpty()) break;
            p.save();
            // Text is clipped to its own control, never to the band.
            p.setClipRect(it.rect, Qt::IntersectClip);
            p.setFont(fontFor(it.font));
            p.setPen(colorFromVb(it.color));
            int flags = Qt::TextWordWrap;
            flags |= it.align == HAlign::Right ? Qt::AlignRight : it.align == HAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft;
            flags |= it.valign == VAlign::Middle ? Qt::AlignVCenter : Qt::AlignTop;
            p.drawText(it.rect, flags, displayText(it.text));
            p.restore();
            break;
        }
        case PageItem::Kind::Line:
        case PageItem::Kind::Rect: {
            p.save();
            QPen pen(colorFromVb(it.color));
            pen.setWidthF(std::max(0.0, it.weight) * 15.0);  // 1/96 inch in twips
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            if (it.kind == PageItem::Kind::Line) p.drawLine(it.line);
            else p.drawRect(it.rect);
            p.restore();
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
}

}  // namespace report

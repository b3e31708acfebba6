/*
 * Creates labels, captions, frames and buttons placed in twips. It can also replace a label's
 * painting with ClassicLines, which draws each line at a pitch equal to the font's pixel size.
 * LinesOf splits a label's text into the lines that filter draws: hard breaks first, then wrapping
 * within the label's text room when wrap is on. The filter is found by its object name, so
 * SetClassicLinePitch and LinePitch agree on whether it is installed.
 */
#include "platform/ui/Place.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

namespace {

// The room of a label's text.
QRect textRoom(const QLabel* l) {
    const int m = l->margin();
    // The text room is the contents rect inset by the label's margin on every side.
    return l->contentsRect().adjusted(m, m, -m, -m);
}

// Paints a label's lines at the classic pitch in place of QLabel.
class ClassicLines : public QObject {
public:
    explicit ClassicLines(QLabel* l) : QObject(l), label_(l) {
        setObjectName(QStringLiteral("classicLines"));
        l->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        // Only paint events are taken over; all others reach the label as usual.
        if (e->type() != QEvent::Paint) return QObject::eventFilter(o, e);
        const QStringList lines = LinesOf(label_);
        const int pitch = LinePitch(label_);
        const QRect room = textRoom(label_);
        const Qt::Alignment align = label_->alignment();
        int top = room.top();
        if (align & Qt::AlignBottom) top = room.bottom() + 1 - pitch * int(lines.size());
        else if (align & Qt::AlignVCenter) top = room.top() + (room.height() - pitch * int(lines.size())) / 2;
        QPainter p(label_);
        p.setPen(label_->palette().color(label_->isEnabled() ? QPalette::Normal : QPalette::Disabled, label_->foregroundRole()));
        for (const QString& line : lines) {
            // Each line gets a band one pitch high and is centred in it vertically, keeping the
            // label's horizontal alignment.
            p.drawText(QRect(room.left(), top, room.width(), pitch), int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, line);
            top += pitch;
        }
        // Returning true keeps QLabel from painting, so the text is drawn once.
        return true;
    }

private:
    QLabel* label_;
};

}  // namespace

void SetClassicLinePitch(QLabel* l) {
    // The check for an existing filter keeps a second call from installing another one.
    if (!l->findChild<ClassicLines*>(QStringLiteral("classicLines"), Qt::FindDirectChildrenOnly)) new ClassicLines(l);
}

int LinePitch(const QLabel* l) {
    if (l->findChild<QObject*>(QStringLiteral("classicLines"), Qt::FindDirectChildrenOnly)) {
        const QFontInfo info(l->font());
        // QFontInfo gives the pixel size the font actually resolved to.
        return info.pixelSize();
    }
    return l->fontMetrics().lineSpacing();
}

QStringList LinesOf(const QLabel* l) {
    QStringList paragraphs = QString(l->text()).remove(u'\r').split(u'\n');
    // A final line break adds no line: "a\n" gives one line, and "\n" alone gives one empty line.
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty()) paragraphs.removeLast();
    if (!l->wordWrap()) return paragraphs;
    QStringList lines;
    const int width = textRoom(l).width();
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, l->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        const qsizetype before = lines.size();
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        // A paragraph that yields no layout line still keeps its place as an empty line.
        if (lines.size() == before) lines << QString();
    }
    return lines;
}

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, const Twips& r) {
    QLabel* l = MakeLabel(parent, name, text, r, Qt::AlignCenter);
    // Filling the ground is what lets the back colour show behind the text.
    l->setAutoFillBackground(true);
    SetBackColor(l, FormGrey);
    return l;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const Twips& r, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align);
    PlaceTwips(l, r);
    // A label tall enough for two lines wraps a text too wide for one, at a
    // blank or between Japanese characters, as the classic labels do.
    if (l->height() >= 2 * l->fontMetrics().height()) l->setWordWrap(true);
    return l;
}

Frame3D* MakeFrame(QWidget* parent, const QString& name, const Twips& r) { return Place<Frame3D>(parent, name, r); }

CommandButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const Twips& r) {
    auto* b = new CommandButton(name, caption, parent);
    PlaceTwips(b, r);
    return b;
}

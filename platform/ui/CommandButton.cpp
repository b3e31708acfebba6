#include "platform/ui/CommandButton.h"

#include "platform/ui/Units.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The button's own style options.
QStyleOptionButton optionOf(const CommandButton* b) {
    struct Peek : QPushButton {
        using QPushButton::initStyleOption;
    };
    QStyleOptionButton opt;
    (b->*(&Peek::initStyleOption))(&opt);
    return opt;
}

// Our own drawing of a caption: wrapped onto further lines where one is too
// wide, as the classic buttons' captions do (text() stays the caption as
// set), and under the picture of a button tall enough for both. Qt's push
// button draws one line beside its icon only, so such a button is drawn
// here: the frame as its style draws it, then the picture and the caption.
class ClassicCaption : public QObject {
public:
    explicit ClassicCaption(CommandButton* button) : QObject(button), button_(button) { button->installEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint) return QObject::eventFilter(o, e);
        QStyleOptionButton opt = optionOf(button_);
        const bool above = button_->PictureAbove();
        if (opt.text.isEmpty() || (!above && !opt.icon.isNull())) return false;
        const QRect room = button_->CaptionRoom();
        if (!above && button_->fontMetrics().size(Qt::TextShowMnemonic, opt.text).width() <= room.width()) return false;
        const QString caption = opt.text;
        const QIcon icon = opt.icon;
        opt.text.clear();
        opt.icon = QIcon();
        QStylePainter p(button_);
        p.drawControl(QStyle::CE_PushButton, opt);
        QStyle* style = button_->style();
        QPoint shift;
        if (button_->isDown() || button_->isChecked())
            shift = {style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, button_),
                     style->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, button_)};
        if (above) {
            const QSize size = button_->iconSize();
            const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button_);
            const QRect at(contents.left() + (contents.width() - size.width()) / 2, room.top() - size.height(),
                           size.width(), size.height());
            icon.paint(&p, at.translated(shift), Qt::AlignCenter,
                       button_->isEnabled() ? QIcon::Normal : QIcon::Disabled);
        }
        const Qt::Alignment align = above ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter;
        p.drawItemText(room.translated(shift), int(align) | Qt::TextWordWrap | Qt::TextShowMnemonic,
                       opt.palette, button_->isEnabled(), caption, QPalette::ButtonText);
        return true;
    }

private:
    CommandButton* button_;
};

}  // namespace

bool CommandButton::PictureAbove() const {
    if (icon().isNull() || text().isEmpty()) return false;
    const QStyleOptionButton opt = optionOf(this);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    return contents.height() >= iconSize().height() + fontMetrics().height();
}

QRect CommandButton::CaptionRoom() const {
    const QStyleOptionButton opt = optionOf(this);
    QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    if (icon().isNull() || text().isEmpty()) return room;
    if (PictureAbove()) {
        // The picture and one line of caption centred together, one under
        // the other; a wrapped caption runs on downwards.
        const int both = iconSize().height() + fontMetrics().height();
        room.setTop(room.top() + (room.height() - both) / 2 + iconSize().height());
        return room;
    }
    room.setLeft(room.left() + iconSize().width() + 4);
    return room;
}

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    new ClassicCaption(this);
}

CommandButton::CommandButton(const QString& name, const QString& caption, QWidget* parent)
    : CommandButton(parent) {
    setObjectName(name);
    setText(caption);
}

void CommandButton::SetPicture(const QPixmap& picture) {
    setIcon(QIcon(picture));
    setIconSize(picture.size());
}

void CommandButton::SetBackColor(quint32 bgr) {
    backColor_ = bgr;
    // A style sheet, since most styles ignore the palette of a push button.
    const QColor c = VbColor(bgr);
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }"
                                 "QPushButton:pressed { border-style: inset; }")
                      .arg(c.name()));
}

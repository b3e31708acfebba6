#include "platform/ui/CommandButton.h"

#include "platform/ui/Units.h"

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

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

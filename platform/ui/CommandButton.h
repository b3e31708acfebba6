#pragma once
// A push button with a caption or a picture, and a back colour that screens
// may read back (some carry a mode in it).
#include "platform/ui/Units.h"

#include <QPushButton>

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr);
    CommandButton(const QString& name, const QString& caption, QWidget* parent = nullptr);
    void SetPicture(const QPixmap& picture);
    // 0x00BBGGRR.
    void SetBackColor(quint32 bgr);
    quint32 BackColor() const { return backColor_; }
    // Where the caption is drawn: inside the frame, below the picture when
    // the button has one and is tall enough for both (as a classic graphical
    // button shows them), else beside it. A caption too wide for one line of
    // this room wraps onto the next.
    QRect CaptionRoom() const;
    // Whether the picture stands above the caption.
    bool PictureAbove() const;
private:
    quint32 backColor_ = FormGrey;
};

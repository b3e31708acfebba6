#pragma once
// A colour swatch: a small sunken box whose background shows a colour. It
// holds nothing but what it shows; the screen pairs it with the number box
// that holds the colour value.
#include <QFrame>
#include <optional>

class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent = nullptr, const QString& name = QString());
    // 0x00BBGGRR.
    void SetColor(quint32 bgr);
    // Shows the window's own background, no colour.
    void SetNoColor();
    // The colour shown; no value while it shows none.
    std::optional<quint32> Color() const { return colour_; }
signals:
    void clicked();
    void doubleClicked();
protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
private:
    std::optional<quint32> colour_;
};

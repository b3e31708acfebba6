#pragma once
// A one-line input box. Enter and Down move to the next field, Up to the
// previous one, as on the paper-form screens it serves.
#include <QLineEdit>

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr, const QString& name = QString());
    // Most characters the box takes (0 = no limit).
    void SetMaxChars(int chars);
    // Most CP932 bytes the box takes, a full-width character counting two
    // (0 = no limit). Typed or pasted text past the limit is cut off, never
    // in the middle of a character.
    void SetMaxBytes(int bytes);
    int MaxBytes() const { return maxBytes_; }
signals:
    // Enter was pressed (before the focus moves on).
    void enterPressed();
protected:
    void keyPressEvent(QKeyEvent* e) override;
private:
    void fitBytes();
    int maxBytes_ = 0;
    bool fitting_ = false;
};

#pragma once
// A one-line input box. Enter and Down move to the next field, Up to the
// previous one, as on the paper-form screens it serves.
#include <QLineEdit>

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr, const QString& name = QString());
    // Most characters the user may type or paste, counted as the user sees
    // them (code points: an emoji is one) (0 = no limit).
    void SetMaxChars(int chars);
    // Most CP932 bytes the user may type or paste, a full-width character
    // counting two (0 = no limit).
    //
    // Both limits bound editing only: a text set by the program (a stored
    // value) is shown whole, and an edit never makes a text longer than its
    // limit or than the text the program set. What does not fit is cut from the text
    // just inserted, never in the middle of a character.
    void SetMaxBytes(int bytes);
    int MaxChars() const { return maxChars_; }
    int MaxBytes() const { return maxBytes_; }
signals:
    // Enter was pressed (before the focus moves on).
    void enterPressed();
protected:
    void keyPressEvent(QKeyEvent* e) override;
private:
    void fitEdit();
    bool fits(const QString& text) const;
    int maxChars_ = 0;
    int maxBytes_ = 0;
    bool fitting_ = false;
    bool editing_ = false;  // a user's edit is under way (textEdited comes before textChanged)
    QString current_;       // the text as of the last change
    QString set_;           // the text the program last set: its length is always allowed
};

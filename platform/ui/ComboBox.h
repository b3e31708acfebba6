#pragma once
// A drop-down list. By default it takes no typed text: letters, digits,
// Backspace, Delete, paste and input-method text are all refused, and only a
// pick from the list (mouse, arrow keys, F4 / Alt+Down) changes it. A text
// that is not one of the words (a stored value from elsewhere) can still be
// shown, and reads back unchanged.
#include <QComboBox>

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr, const QString& name = QString());
    // Removes every entry and adds the words in order.
    void SetWords(const QStringList& words);
    // The same, keeping the text the box shows.
    void ReplaceWords(const QStringList& words);
    // Shows the text: the matching word is picked, any other text shown as is.
    void SetText(const QString& text);
    QString Text() const { return currentText(); }
    // Lets the user type into the box (off by default).
    void SetTypingAllowed(bool allowed);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool refuses(QEvent* e) const;
    bool typingAllowed_ = false;
};

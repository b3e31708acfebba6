#pragma once
// The hint window: a free-text note per screen and hint button, kept in the
// work file's ZohHint. A screen's hint button fills HintContext and shows the
// window (ShowHint does both); while the window is open, another hint button
// only brings it to the front.
#include "platform/ui/Form.h"

#include <QString>

class CommandButton;
class QLabel;
class QPlainTextEdit;

struct HintContextRec {
    QString HintFormName;   // the calling screen's name
    QString HintCtlName;    // the hint control pressed
    QString HintFormTitle;  // the calling screen's caption
};
inline HintContextRec HintContext;

// The caller protocol of every hint button.
void ShowHint(const QWidget* caller, const QString& ctlName);

class Hint : public Form {
    Q_OBJECT
public:
    Hint();

    // Loads the note of the current keys into the box.
    void ReadHint();
    // Stores the box as the note of the current keys; true when stored.
    bool EntryHint();
    // Deletes the note of the current keys and empties the box; true when a
    // note was deleted.
    bool Deleteヒント();

    CommandButton* cmd編集;
    CommandButton* cmd登録;
    CommandButton* cmd削除;
    CommandButton* cmdクリア;
    CommandButton* cmd閉じる;
    QLabel* lblFormTitle;
    QLabel* lblFormName;
    QLabel* lblCtlName;
    QPlainTextEdit* txtContents;

protected:
    void Form_Load() override;

private:
    void cmd登録_Click();
    void cmd削除_Click();
    void cmd編集_Click();
    bool haveKeys() const;
};

#pragma once
// The hint window: a free-text note per screen and hint button, kept in the
// work file's ZohHint. A screen's hint button fills HintContext and shows the
// window (ShowHint does both); while the window is open, another hint button
// only brings it to the front.
#include "app/base/HintNotes.h"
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
    // After a confirmation, stores the box as the note of the current keys.
    void EntryHint();
    // After a confirmation, deletes the note of the current keys and empties
    // the box.
    void Deleteヒント();
    // Switches between reading and editing the note; the button's colour
    // carries the mode.
    void cmd編集_Click();
    void cmdクリア_Click();

    CommandButton* cmd編集;
    QLabel* lblFormTitle;
    QLabel* lblFormName;
    QLabel* lblCtlName;
    QPlainTextEdit* txtContents;

protected:
    void Form_Load() override;

private:
    HintKey key() const;
};

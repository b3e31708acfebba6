#pragma once
// Length check of an input box's text, counted at two bytes a character.
class QWidget;

// True when the control's text (a line edit or an editable combo box) is at
// most `limit` bytes at two bytes per character. Otherwise the text is cut to
// its first limit/2 characters, the user hears a beep, the focus goes back to
// the control and the result is false.
bool ChkTextLength(QWidget* control, int limit);

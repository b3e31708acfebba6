#pragma once
// The shared screen stack behind the back and menu buttons: five slots of
// screen names, slot 0 the top. A push onto a full stack drops the oldest
// name; names may repeat.
#include <QString>
#include <array>
#include <optional>

class Form;

struct FormStackRec {
    std::array<QString, 5> slot;
    void clear() { slot.fill(QString()); }
};
inline FormStackRec FormStack;

// op is "PUSH" or "POP", compared exactly.
// PUSH puts the screen's name on top. POP drops the top name; when the stack
// was empty it shows the home screen and gives false, otherwise it shows the
// screen passed in (window state normal) and gives true. The popped name
// opens nothing. Any other op changes nothing and gives true. A screen
// without a name (or none at all) changes nothing and gives no result, which
// callers read as false.
std::optional<bool> MoveFormStack(const QString& op, Form* screen);

// Every screen opened by name tells what its opening could not do for a
// file that is not open in one message, once the window stands in place:
// a screen whose every step needs the work file would otherwise raise a box
// at each step, while it is not yet placed.
#include "app/base/DbFailure.h"
#include "platform/ui/Form.h"

#include <QApplication>

namespace {

Form* openTellingOnce(const std::function<Form*()>& open) {
    NotOpenFailures kept;
    Form* f = open();
    if (!f) return f;
    // A box belongs to the active window, and the window manager raises a
    // box's window with it: the screen just shown is made active first, or
    // the menu that opened it would come up in front of it with the box.
    if (!kept.kept().empty()) {
        f->raise();
        f->activateWindow();
        QApplication::setActiveWindow(f);
    }
    kept.Tell(f->windowTitle().trimmed());
    return f;
}

// Installed as the library loads.
const bool openingInstalled = (SetFormOpening(openTellingOnce), true);

}  // namespace

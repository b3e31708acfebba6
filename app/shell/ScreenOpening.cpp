// Every screen opened by name tells what its opening could not do for a
// file that is not open in one message, once the window stands in place:
// a screen whose every step needs the work file would otherwise raise a box
// at each step, while it is not yet placed.
#include "app/base/DbFailure.h"
#include "platform/ui/Form.h"

namespace {

Form* openTellingOnce(const std::function<Form*()>& open) {
    NotOpenFailures kept;
    Form* f = open();
    kept.Tell(f ? f->windowTitle().trimmed() : QString());
    return f;
}

// Installed as the library loads.
const bool openingInstalled = (SetFormOpening(openTellingOnce), true);

}  // namespace

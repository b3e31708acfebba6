#pragma once
// The module-level records of the whole run (DataEnv, the settings, the
// current master rows, the hand-over records, caches...) back to their state
// at program start. Each module that owns such a record registers how it is
// reset, in its own source file, so that a module added later joins without
// touching this one. Only the tests call ResetSharedState: the program itself
// starts once and ends once.
#include <functional>

enum class ResetStep {
    Windows,  // loaded screens and the screen stack: first, while the files are still open
    Records,  // everything else, after the databases are closed
};

// A file-scope constant of this type in a module's source registers its reset.
struct SharedStateReset {
    explicit SharedStateReset(std::function<void()> reset, ResetStep step = ResetStep::Records);
};

// Unloads the screens, closes the databases, empties DataEnv, then resets
// every registered record, lower modules first (they are registered as their
// libraries load), so that a module above may rebuild on a lower one's reset.
void ResetSharedState();

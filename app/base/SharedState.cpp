/*
 * Keeps a list of reset callbacks and runs them in two passes, one on each side of closing the
 * databases and emptying DataEnv's paths.
 */
#include "app/base/SharedState.h"

#include "app/base/DataEnv.h"

#include <vector>

namespace {

struct Entry {
    std::function<void()> reset;
    ResetStep step;
};

std::vector<Entry>& registry() {
    // A function-local static is built on first use, so a registration made from another file's
    // static constructor finds it ready.
    static std::vector<Entry> r;
    return r;
}

void run(ResetStep step) {
    // Callbacks of one step run in the order they were registered.
    for (const Entry& e : registry())
        if (e.step == step) e.reset();
}

}  // namespace

SharedStateReset::SharedStateReset(std::function<void()> reset, ResetStep step) {
    registry().push_back({std::move(reset), step});
}

void ResetSharedState() {
    run(ResetStep::Windows);
    CloseDatabases();
    // The workspace is the one connection and stays in place (closed above).
    DataEnv.ProgramFolder.clear();
    DataEnv.DataFolder.clear();
    DataEnv.DataFilePath.clear();
    DataEnv.WorkFilePath.clear();
    DataEnv.YubinFolder.clear();
    DataEnv.YubinFilePath.clear();
    DataEnv.DenpyoImgFolder.clear();
    DataEnv.DataPath = Value();
    DataEnv.YubinPath = Value();
    run(ResetStep::Records);
}

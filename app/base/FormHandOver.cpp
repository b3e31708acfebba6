/*
 * Registers a SharedStateReset whose action empties every hand-over request.
 */
#include "app/base/FormHandOver.h"

#include "app/base/SharedState.h"

namespace {
const SharedStateReset handOverReset([] { FormHandOver = {}; });
}  // namespace

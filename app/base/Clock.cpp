#include "app/base/Clock.h"

#include "app/base/SharedState.h"
#include "platform/text/DateText.h"

namespace {
std::optional<QDateTime>& fixedClock() {
    static std::optional<QDateTime> fixed;
    return fixed;
}
}  // namespace

QDateTime Now() { return fixedClock() ? *fixedClock() : QDateTime::currentDateTime(); }
QDate Today() { return Now().date(); }
void SetClockForTests(std::optional<QDateTime> fixed) { fixedClock() = std::move(fixed); }

namespace {
const SharedStateReset clockReset([] { fixedClock().reset(); });
// The platform's calendars and proposed file names follow the program's clock.
const bool todayHooked = (SetProgramTodaySource(&Today), true);
}  // namespace

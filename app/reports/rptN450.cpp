/*
 * Registers rptN450 in the layout registry under the name "rptN450".
 */
#include "app/reports/rptN450.h"

#include "app/reports/LayoutRegistry.h"

namespace {
const LayoutRegistration<rptN450> registration(QStringLiteral("rptN450"));
}  // namespace

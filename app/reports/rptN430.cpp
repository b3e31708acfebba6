/*
 * Registers rptN430 in the layout registry under the name "rptN430".
 */
#include "app/reports/rptN430.h"

#include "app/reports/LayoutRegistry.h"

namespace {
const LayoutRegistration<rptN430> registration(QStringLiteral("rptN430"));
}  // namespace

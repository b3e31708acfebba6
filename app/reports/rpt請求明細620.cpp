#include "app/reports/rpt請求明細620.h"

#include "app/reports/LayoutRegistry.h"

namespace {
const LayoutRegistration<rpt請求明細620> registration(QStringLiteral("rpt請求明細620"));
}  // namespace

#include "app/reports/rpt請求明細610.h"

#include "app/reports/LayoutRegistry.h"

namespace {
const LayoutRegistration<rpt請求明細610> registration(QStringLiteral("rpt請求明細610"));
}  // namespace

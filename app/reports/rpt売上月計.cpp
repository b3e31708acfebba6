/*
 * Prints the monthly totals, rewriting each row's month column through MonthText.
 */
#include "app/reports/rpt売上月計.h"

using namespace report;

namespace {
}

rpt売上月計::rpt売上月計() : TotalsLayout(TotalsKind::Months) { txt月 = detail().field(QStringLiteral("txt月")); }

void rpt売上月計::Detail_Format() { txt月->text = MonthText(txt月->text); }

#include "app/reports/rpt売上日計.h"

#include "platform/text/Format.h"

using namespace report;

namespace {
}

rpt売上日計::rpt売上日計() : TotalsLayout(TotalsKind::Days) { txt日 = detail().field(QStringLiteral("txt日")); }

void rpt売上日計::Detail_Format() {
    // A day column that holds no date prints as it stands.
    const Date day = txt日->value.toDate();
    if (!txt日->text.isEmpty() && day.isValid()) txt日->text = Format(Value(day), QStringLiteral("mm/dd"));
}

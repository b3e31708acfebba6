/*
 * Picks the consumption-tax rate for a date from the company settings and rounds yen amounts by
 * the tax rounding mode, with 5 % wherever the rate that applies is unset.
 */
#include "app/core/money.h"

#include "app/base/CompanySettings.h"
#include "platform/text/DateText.h"
#include "platform/text/Format.h"

#include <cmath>

namespace {

constexpr double kDefaultRate = 0.05;

std::optional<QDate> rateDate(const Value& v) {
    if (v.kind() == Value::Kind::Date) return v.toDate().date();
    if (!v.isText()) return std::nullopt;
    return ReadDateText(v.toString());
}

// A stored percent becomes a fraction: 8 gives 0.08, and 0 gives the 5 % default.
double rateOrDefault(double percent) { return percent != 0 ? percent / 100.0 : kDefaultRate; }

}  // namespace

double Get消費税率(Value 日付) {
    const 自社情報Rec& s = 自社情報Settings;
    if (!s.税実施 || !s.税実施->isValid()) return rateOrDefault(s.税率);
    if (s.税率 == 0 && s.税率2 == 0) return kDefaultRate;
    const auto date = rateDate(日付);
    if (!date) return kDefaultRate;
    // The change day itself already takes 税率2, and a date that cannot be read takes 5 %.
    return *date >= s.税実施->date() ? rateOrDefault(s.税率2) : rateOrDefault(s.税率);
}

QString Calc端数LimitText() { return u'±' + Format(Value(kCalc端数Limit), QStringLiteral("#,##0.00")); }

Money Calc端数(double a, QString mode) {
    if (!std::isfinite(a) || a > kCalc端数Limit || a < -kCalc端数Limit) return Money();
    double r;
    // For example, 2.999999999 plus 1e-8 truncates to 3, while -2.7 truncates to -2.
    if (mode == u"切り捨て") r = a > 0 ? std::trunc(a + 0.00000001) : std::trunc(a);
    else if (mode == u"四捨五入") r = a > 0 ? std::trunc(a + 0.5) : std::trunc(a - 0.5);
    else r = a > 0 ? std::trunc(a + 0.99999) : std::trunc(a - 0.99999);
    return Money::fromInt(std::int64_t(r));
}

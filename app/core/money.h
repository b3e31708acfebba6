#pragma once
// The consumption-tax rate by date and the rounding of amounts to whole yen.

#include "platform/db/Value.h"

#include <QString>

// The rate as a fraction (0.08 for 8 %) on the date, from 税率 (before
// 税実施), 税実施 and 税率2 (from 税実施 on) of the company settings; 5 %
// wherever the rate that would apply is not set. With no 税実施, a set 税率
// applies on every date.
double Get消費税率(Value 日付);

// The largest amount Calc端数 rounds, either sign; beyond it Calc端数 gives 0,
// so a line's quantity × price and a slip's total must lie within it.
inline constexpr double kCalc端数Limit = 9999999999.99;
// The limit as the messages give it: "±9,999,999,999.99".
QString Calc端数LimitText();

// Rounds an amount to a whole number by 税端数Mode: "切り捨て" toward zero,
// "四捨五入" half away from zero, anything else ("切り上げ", "") away from
// zero. Fractions below 1e-8 ("切り捨て") and 0.00001 (away from zero) are
// absorbed as representation error. Amounts beyond +-9999999999.99, NaN and
// infinity give 0.
Money Calc端数(double amount, QString mode);

#pragma once
// Small value helpers of the printing code: offsets of the layout editors
// (tenths of a millimetre) into twips, and postal codes into their printed form.

#include "platform/db/Value.h"

#include <QString>

// Converts a length: unit "m" gives tenths of a millimetre from twips, any
// other unit twips from tenths of a millimetre (5.67 twips each). Rounded to
// the nearest whole number, halves to even; 0 (or a value that is not a
// number) gives 0.
int ConvLength(const Value& value, const QString& unit);

// "1234567" -> "123-4567": any seven characters without "-" are split three
// and four; anything else comes back unchanged.
QString Format郵便番号(const QString& code);

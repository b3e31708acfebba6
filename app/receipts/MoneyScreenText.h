#pragma once
// The money screens' descriptions (MoneySlipScreenDesc, MoneyListScreenDesc)
// hold their names and captions as UTF-16 literals.
#include <QString>

inline QString DescText(const char16_t* t) { return QString::fromUtf16(t); }

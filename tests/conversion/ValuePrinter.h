#pragma once
// Values print readably in failures. Every file of the program sees this one
// printer, so Google Test's printer for Value is the same in each of them.
#include "platform/db/Value.h"

#include <ostream>

inline void PrintTo(const Value& v, std::ostream* os) { *os << debugString(v).toStdString(); }

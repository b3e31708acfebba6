#pragma once
// An amount written in a quotation test as plain yen.
#include "platform/db/Value.h"

inline Money yen(double v) { return Money::fromDouble(v); }

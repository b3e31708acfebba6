#include "app/printing/PrintValues.h"

#include <cfenv>
#include <cmath>
#include <limits>

int ConvLength(const Value& value, const QString& unit) {
    const double v = value.toDouble();
    if (v == 0 || !std::isfinite(v)) return 0;
    const double x = unit == u"m" ? v / 5.67 : v * 5.67;
    // nearbyint rounds in the current mode, which is to nearest, halves to even.
    const double r = std::nearbyint(x);
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min()) return 0;
    return int(r);
}

QString Format郵便番号(const QString& code) {
    if (code.contains(u'-')) return code;
    if (code.size() != 7) return code;
    return code.left(3) + u'-' + code.right(4);
}

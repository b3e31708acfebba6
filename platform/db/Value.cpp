#include "platform/db/Value.h"

#include "platform/db/Database.h"

#include <cmath>

namespace {

// 2^63: the first double past the whole numbers an int64 holds (every
// double below it in magnitude converts exactly once rounded).
constexpr double kInt64Bound = 9223372036854775808.0;

// The range is half-open because -2^63 fits an int64 but +2^63 does not; NaN fails both tests, so
// it is out of range too.
bool fitsInt64(double rounded) { return rounded >= -kInt64Bound && rounded < kInt64Bound; }

}  // namespace

void ThrowAmountOutOfRange(double amount) {
    QString shown;
    if (std::isnan(amount)) shown = QStringLiteral("（数値でない値）");
    else if (std::abs(amount) < 1e21) shown = QString::number(amount, 'f', 0);
    else shown = QString::number(amount, 'g', 6);
    throw DbError(QStringLiteral("金額 %1 は扱える範囲を超えています").arg(shown));
}

Money Money::fromDouble(double v) {
    const double scaled = v * double(Scale);
    // This rounds half away from zero: a scaled 2.5 becomes floor(3.0) = 3, and -2.5 becomes
    // ceil(-3.0) = -3. The range check runs on the rounded value before the int64 cast.
    const double rounded = scaled < 0 ? std::ceil(scaled - 0.5) : std::floor(scaled + 0.5);
    if (!fitsInt64(rounded)) ThrowAmountOutOfRange(v);
    return fromRaw(std::int64_t(rounded));
}

QString Money::toString() const {
    const bool neg = raw_ < 0;
    // Negating raw_ + 1 and adding 1 back in unsigned arithmetic gives the magnitude even for the
    // most negative raw value. For example, raw -12345 gives a = 12345, whole part 1 and fraction
    // 2345, shown as -1.2345.
    const std::uint64_t a = neg ? std::uint64_t(-(raw_ + 1)) + 1 : std::uint64_t(raw_);
    QString s = QString::number(a / Scale);
    std::uint64_t frac = a % Scale;
    if (frac) {
        // Padding keeps the fraction's leading zeros and chopping drops its trailing ones: 50
        // becomes 0050 and then .005, and 5000 becomes .5.
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0')) f.chop(1);
        s += u'.' + f;
    }
    return neg ? u'-' + s : s;
}

Date Date::parse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    const QStringList parts = t.split(u' ', Qt::SkipEmptyParts);
    QString d = parts.value(0);
    d.replace(u'-', u'/');
    const QStringList ymd = d.split(u'/');
    if (ymd.size() != 3) return {};
    bool ok1, ok2, ok3;
    const int y = ymd[0].toInt(&ok1), m = ymd[1].toInt(&ok2), dd = ymd[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3) return {};
    // QDate rejects impossible parts such as month 13, giving an invalid Date. Month and day may
    // be written with a single digit.
    QDate date(y, m, dd);
    if (!date.isValid()) return {};
    QTime time(0, 0, 0);
    if (parts.size() > 1) {
        const QStringList hms = parts[1].split(u':');
        if (hms.size() < 2 || hms.size() > 3) return {};
        time = QTime(hms[0].toInt(), hms[1].toInt(), hms.size() == 3 ? hms[2].toInt() : 0);
        if (!time.isValid()) return {};
    }
    return Date(date, time);
}

QString Date::toStorage() const {
    // An invalid date stores as an empty string. A year below 1000 is zero-padded to four digits.
    if (!date_.isValid()) return {};
    // Written digit by digit: this runs for every date bound to a statement.
    char16_t out[19];
    auto put = [&out](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10) out[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, date_.year(), 4);
    out[4] = u'-';
    put(5, date_.month(), 2);
    out[7] = u'-';
    put(8, date_.day(), 2);
    out[10] = u' ';
    put(11, time_.hour(), 2);
    out[13] = u':';
    put(14, time_.minute(), 2);
    out[16] = u':';
    put(17, time_.second(), 2);
    return QString(reinterpret_cast<const QChar*>(out), 19);
}

QString Date::toText(bool withTime) const {
    QString s = date_.toString(u"yyyy/MM/dd");
    if (withTime) s += u' ' + time_.toString(u"HH:mm:ss");
    return s;
}

std::strong_ordering Date::operator<=>(const Date& o) const {
    if (date_ != o.date_) return date_ < o.date_ ? std::strong_ordering::less : std::strong_ordering::greater;
    if (time_ != o.time_) return time_ < o.time_ ? std::strong_ordering::less : std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

QString Value::toString() const {
    switch (kind()) {
    case Kind::Null:
    case Kind::Empty: return {};
    case Kind::Text: return std::get<QString>(v_);
    case Kind::Int: return QString::number(std::get<std::int64_t>(v_));
    case Kind::Double: return QString::number(std::get<double>(v_), 'g', 15);
    case Kind::Money: return std::get<::Money>(v_).toString();
    case Kind::Date: {
        const ::Date& d = std::get<::Date>(v_);
        // The time shows only when it is not midnight.
        return d.toText(d.time() != QTime(0, 0, 0));
    }
    case Kind::Bool: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

double Value::toDouble() const {
    switch (kind()) {
    case Kind::Int: return double(std::get<std::int64_t>(v_));
    case Kind::Double: return std::get<double>(v_);
    case Kind::Money: return std::get<::Money>(v_).toDouble();
    case Kind::Bool: return std::get<bool>(v_) ? -1.0 : 0.0;
    case Kind::Text: {
        QString t = std::get<QString>(v_).trimmed();
        // Commas are dropped, so " 1,234.5 " reads as 1234.5. Text that still does not parse reads
        // as 0.
        t.remove(u',');
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? d : 0.0;
    }
    default: return 0.0;
    }
}

std::int64_t Value::toInt() const {
    switch (kind()) {
    case Kind::Int: return std::get<std::int64_t>(v_);
    case Kind::Bool: return std::get<bool>(v_) ? -1 : 0;
    default: {
        // Whole numbers from double, money or text are rounded half to even
        // as the original platform's integer conversion does.
        const double d = toDouble();
        const double rounded = std::nearbyint(d);
        if (!fitsInt64(rounded)) ThrowAmountOutOfRange(d);
        return std::int64_t(rounded);
    }
    }
}

Money Value::toMoney() const {
    if (kind() == Kind::Money) return std::get<::Money>(v_);
    // An Int goes through fromInt, so large whole numbers stay exact instead of passing through a
    // double.
    if (kind() == Kind::Int) return ::Money::fromInt(std::get<std::int64_t>(v_));
    return ::Money::fromDouble(toDouble());
}

Date Value::toDate() const {
    if (kind() == Kind::Date) return std::get<::Date>(v_);
    if (kind() == Kind::Text) return ::Date::parse(std::get<QString>(v_));
    return {};
}

bool Value::toBool() const {
    if (kind() == Kind::Bool) return std::get<bool>(v_);
    if (kind() == Kind::Text) {
        const QString t = std::get<QString>(v_).trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
        if (t.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    }
    return toDouble() != 0.0;
}

bool Value::operator==(const Value& o) const {
    if (isNumber() && o.isNumber()) {
        if (kind() == Kind::Int && o.kind() == Kind::Int) return toInt() == o.toInt();
        // If either side is Money, both convert to Money, rounding to four decimals and raising if
        // a value cannot fit. Int with Double compares as doubles.
        if (kind() == Kind::Money || o.kind() == Kind::Money) return toMoney() == o.toMoney();
        return toDouble() == o.toDouble();
    }
    // Non-numbers must match in both kind and value, so Text "1" differs from Int 1, and Null
    // equals only Null.
    return v_ == o.v_;
}

QString debugString(const Value& v) {
    // The names follow the order of Kind, whose value indexes them directly.
    static const char* names[] = {"Null", "Empty", "Text", "Int", "Double", "Money", "Date", "Bool"};
    if (v.isNull() || v.isEmpty()) return QString::fromLatin1(names[int(v.kind())]);
    return QString::fromLatin1(names[int(v.kind())]) + u'(' + v.toString() + u')';
}

/*
 * Checks and converts a value before it is stored in a column of a given type. The result is
 * either the stored value or a reason for refusal. AssignChecked chooses by column type.
 * Whole-number columns go through wholeNumber, which rounds half to even and then checks the
 * range. numberOf reads numbers, Booleans and numeric text as doubles. Null and Empty become Null,
 * except in Bit columns, which refuse them.
 */
#include "platform/db/Assign.h"

#include <cfenv>
#include <cmath>

namespace {

Assignment accept(Value v) { return {std::move(v), {}}; }
// An Assignment holds a value or a reason: accept leaves the reason empty, and refuse leaves the
// value nullopt.
Assignment refuse(const QString& why) { return {std::nullopt, why}; }

const QString kNotNumber = QStringLiteral("数値ではありません");
const QString kRange = QStringLiteral("範囲外です");
const QString kNotDate = QStringLiteral("日付ではありません");
const QString kNotBool = QStringLiteral("はい/いいえではありません");

// A number from a value, as Jet reads one on assignment; nullopt when the
// value is none.
std::optional<double> numberOf(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Int:
    case Value::Kind::Double:
    case Value::Kind::Money:
    case Value::Kind::Bool: return v.toDouble();
    case Value::Kind::Text: {
        // "1,234" reads as 1234. Text that parses as infinity or NaN is refused by the isfinite
        // check.
        QString t = v.toString().trimmed();
        t.remove(u',');
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok && std::isfinite(d)) return d;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

Assignment wholeNumber(const Value& v, double lo, double hi) {
    // An Int skips rounding and is range-checked directly, so 40000 into a Short column is
    // refused.
    if (v.kind() == Value::Kind::Int) {
        const auto i = v.toInt();
        return (double(i) < lo || double(i) > hi) ? refuse(kRange) : accept(Value(qlonglong(i)));
    }
    const auto d = numberOf(v);
    if (!d) return refuse(kNotNumber);
    // Banker's rounding, as Jet rounds a fraction into a whole-number column.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(*d);
    std::fesetround(mode);
    // The range is checked after rounding: 32767.4 becomes 32767 and is accepted, while 32767.5
    // becomes 32768 and is refused.
    if (r < lo || r > hi) return refuse(kRange);
    return accept(Value(qlonglong(r)));
}

}  // namespace

// "TEXT(50)" gives 50. "TEXT", "TEXT(0)" and "TEXT(x)" give 255.
int declaredTextLength(const QString& declared) {
    const qsizetype open = declared.indexOf(u'(');
    const qsizetype close = declared.indexOf(u')', open + 1);
    if (open < 0 || close < 0) return 255;
    bool ok = false;
    const int n = declared.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 255;
}

Assignment AssignChecked(const ColumnInfo& column, const Value& v) {
    // Checked before the general Null rule below, which would otherwise let Null into a Bit
    // column.
    if (column.type == ColumnType::Bit && (v.isNull() || v.isEmpty()))
        return refuse(QStringLiteral("Null は入りません"));
    if (v.isNull() || v.isEmpty()) return accept(Value());
    switch (column.type) {
    case ColumnType::Text: {
        const QString t = v.toString();
        const int n = declaredTextLength(column.declared);
        // Characters as the user counts them: a surrogate pair is one.
        if (t.toUcs4().size() > n) return refuse(QStringLiteral("%1 文字を超えています").arg(n));
        return accept(Value(t));
    }
    // A Memo column takes any value as text, with no length check.
    case ColumnType::Memo: return accept(Value(v.toString()));
    case ColumnType::Short: return wholeNumber(v, -32768.0, 32767.0);
    case ColumnType::Long: return wholeNumber(v, -2147483648.0, 2147483647.0);
    case ColumnType::Double: {
        if (v.kind() == Value::Kind::Double) return accept(v);
        const auto d = numberOf(v);
        return d ? accept(Value(*d)) : refuse(kNotNumber);
    }
    case ColumnType::Currency: {
        if (v.kind() == Value::Kind::Money) return accept(v);
        if (v.kind() == Value::Kind::Int) {
            const auto i = v.toInt();
            // An Int is bounds-checked exactly before Money::fromInt; a double is checked by
            // magnitude below.
            if (i > 922337203685477LL || i < -922337203685477LL) return refuse(kRange);
            return accept(Value(Money::fromInt(i)));
        }
        const auto d = numberOf(v);
        if (!d) return refuse(kNotNumber);
        if (std::fabs(*d) > 922337203685477.0) return refuse(kRange);
        return accept(Value(Money::fromDouble(*d)));
    }
    case ColumnType::DateTime: {
        if (v.kind() == Value::Kind::Date) return accept(v);
        if (v.kind() == Value::Kind::Text) {
            // Only a Date or parseable text is accepted; a plain number is refused.
            const Date d = Date::parse(v.toString().trimmed());
            if (d.isValid()) return accept(Value(d));
        }
        return refuse(kNotDate);
    }
    case ColumnType::Bit: {
        if (v.kind() == Value::Kind::Bool) return accept(v);
        if (v.kind() == Value::Kind::Text) {
            const QString t = v.toString().trimmed();
            // Words are trimmed and compared without regard to case, so " yes " gives True.
            for (const char16_t* yes : {u"True", u"Yes", u"On"})
                if (t.compare(QStringView(yes), Qt::CaseInsensitive) == 0) return accept(Value(true));
            for (const char16_t* no : {u"False", u"No", u"Off"})
                if (t.compare(QStringView(no), Qt::CaseInsensitive) == 0) return accept(Value(false));
        }
        // Anything else goes through numberOf: "0" gives False, and "-1" or 2 give True. A Date
        // gives nullopt and is refused.
        const auto d = numberOf(v);
        return d ? accept(Value(*d != 0.0)) : refuse(kNotBool);
    }
    case ColumnType::Unknown: break;
    }
    // An Unknown column stores the value unchanged.
    return accept(v);
}

#pragma once
// Values that pass between the databases, the screens and the reports.
// Null (no value) and Empty (a fresh late-bound property) are both kept
// distinct from "" and 0, as the stored data and the callers rely on it.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <compare>
#include <cstdint>
#include <optional>
#include <variant>

// Raises the DbError of an amount that money or a whole number cannot hold,
// naming the amount; the save or read that met it rolls back and reports it.
[[noreturn]] void ThrowAmountOutOfRange(double amount);

// Fixed-point money: signed 64-bit count of ten-thousandths (four decimals),
// so about +-922,337,203,685,477. A result beyond that (or NaN) raises
// ThrowAmountOutOfRange's DbError, never a wrapped or saturated amount.
class Money {
public:
    static constexpr std::int64_t Scale = 10000;
    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { Money m; m.raw_ = raw; return m; }
    // Rounded half away from zero to four decimals.
    static Money fromDouble(double v);
    static constexpr Money fromInt(std::int64_t v) {
        std::int64_t raw = 0;
        if (__builtin_mul_overflow(v, Scale, &raw)) ThrowAmountOutOfRange(double(v));
        return fromRaw(raw);
    }
    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / double(Scale); }
    QString toString() const;  // plain decimal, no grouping: "-1234.5"

    constexpr Money operator+(Money o) const {
        std::int64_t raw = 0;
        if (__builtin_add_overflow(raw_, o.raw_, &raw)) ThrowAmountOutOfRange(toDouble() + o.toDouble());
        return fromRaw(raw);
    }
    constexpr Money operator-(Money o) const {
        std::int64_t raw = 0;
        if (__builtin_sub_overflow(raw_, o.raw_, &raw)) ThrowAmountOutOfRange(toDouble() - o.toDouble());
        return fromRaw(raw);
    }
    constexpr Money operator-() const { return Money() - *this; }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    std::int64_t raw_ = 0;
};

// A date with its time of day, to the second, without time zone.
class Date {
public:
    Date() = default;
    Date(QDate d, QTime t = QTime(0, 0, 0)) : date_(d), time_(t.isValid() ? t : QTime(0, 0, 0)) {}
    Date(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) : Date(QDate(y, m, d), QTime(hh, mm, ss)) {}
    // Accepts "yyyy/mm/dd", "yyyy-mm-dd", either followed by " hh:mm[:ss]";
    // gives an invalid Date for anything else.
    static Date parse(const QString& text);
    bool isValid() const { return date_.isValid(); }
    QDate date() const { return date_; }
    QTime time() const { return time_; }
    // Storage form: "yyyy-MM-dd HH:mm:ss", always with the time.
    QString toStorage() const;
    // "yyyy/MM/dd", or "yyyy/MM/dd HH:mm:ss" when withTime.
    QString toText(bool withTime = false) const;
    bool operator==(const Date& o) const { return date_ == o.date_ && time_ == o.time_; }
    std::strong_ordering operator<=>(const Date& o) const;

private:
    QDate date_;
    QTime time_{0, 0, 0};
};

class Value {
public:
    struct NullT { bool operator==(const NullT&) const = default; };
    struct EmptyT { bool operator==(const EmptyT&) const = default; };
    enum class Kind { Null, Empty, Text, Int, Double, Money, Date, Bool };

    Value() = default;  // Null
    static Value null() { return Value(); }
    static Value empty() { Value v; v.v_ = EmptyT{}; return v; }
    Value(const QString& s) : v_(s) {}
    Value(const char* s) : v_(QString::fromUtf8(s)) {}
    Value(const char16_t* s) : v_(QString::fromUtf16(s)) {}
    Value(int i) : v_(std::int64_t(i)) {}
    Value(long i) : v_(std::int64_t(i)) {}
    Value(long long i) : v_(std::int64_t(i)) {}
    Value(double d) : v_(d) {}
    Value(Money m) : v_(m) {}
    Value(const ::Date& d) { if (d.isValid()) v_ = d; }
    Value(QDate d) : Value(::Date(d)) {}
    Value(bool b) : v_(b) {}
    template <class T> Value(const std::optional<T>& o) { if (o) *this = Value(*o); }

    Kind kind() const { return Kind(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isText() const { return kind() == Kind::Text; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Double || kind() == Kind::Money; }

    // Conversions in the manner of the original platform: Null and Empty read
    // as "" and 0; text converts when it holds a number or a date. A number
    // beyond what toInt or toMoney can hold raises (ThrowAmountOutOfRange).
    QString toString() const;
    std::int64_t toInt() const;
    double toDouble() const;
    ::Money toMoney() const;
    ::Date toDate() const;  // invalid when not convertible
    bool toBool() const;    // non-zero is true; "True"/"False" texts convert

    // Strict equality: same kind and same value (Int 1 equals Double 1.0 and Money 1).
    bool operator==(const Value& o) const;

private:
    std::variant<NullT, EmptyT, QString, std::int64_t, double, ::Money, ::Date, bool> v_;
};

// For test failure messages and debugging.
QString debugString(const Value& v);

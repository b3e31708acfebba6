#include "app/core/dates.h"

#include "app/base/Clock.h"
#include "app/base/Messages.h"
#include "platform/text/DateText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A date as date text; no value for a date outside the years 1 to 9999,
// which the four-digit text cannot hold (a move far past the calendar's ends).
std::optional<QString> dateText(QDate d) {
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return std::nullopt;
    return d.toString(u"yyyy/MM/dd"_s);
}

// The first of the month n months after the first of a month; invalid past
// the years 1 to 9999 (QDate would wrap a huge count into a negative year).
QDate monthStep(QDate firstOfMonth, long long n) {
    const long long months = (long long)firstOfMonth.year() * 12 + (firstOfMonth.month() - 1) + n;
    if (months < 12 || months >= 10000LL * 12) return {};
    return QDate(int(months / 12), int(months % 12) + 1, 1);
}

std::optional<QDate> readDate(const Value& v) {
    if (v.kind() == Value::Kind::Date) {
        const Date d = v.toDate();
        if (d.isValid()) return d.date();
        return std::nullopt;
    }
    if (!v.isText()) return std::nullopt;
    return ReadDateText(v.toString());
}

// A whole number given as a number or as text; empty, fractional or
// unreadable input is no number.
std::optional<long long> wholeNumber(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Int: return v.toInt();
    case Value::Kind::Double:
    case Value::Kind::Money: {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 1e15) return std::nullopt;
        return (long long)d;
    }
    case Value::Kind::Text: {
        const QString t = v.toString().trimmed();
        bool ok = false;
        const long long n = t.toLongLong(&ok);
        if (ok) return n;
        const double d = t.toDouble(&ok);
        if (ok && std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= 1e15) return (long long)d;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

bool isEmptyArg(const Value& v) {
    return v.isNull() || v.isEmpty() || (v.isText() && v.toString().trimmed().isEmpty());
}

// Closing day as the closing-date and due-date rules read it.
int closingDay(const Value& v) {
    const auto n = wholeNumber(v);
    if (!n || *n < 1 || *n > 31) return 31;
    return int(*n);
}

int monthLength(int y, int m) { return QDate(y, m, 1).daysInMonth(); }

// The closing date of the month starting at `month`: its c-th day, or its
// last day when the month is shorter (31 is always the last day). Every
// routine takes a month's closing date from here, so that the closing dates,
// the period tax and the billing periods cut the calendar at the same days.
QDate monthClosing(QDate month, int c) {
    if (!month.isValid()) return {};
    return QDate(month.year(), month.month(), std::min(c, monthLength(month.year(), month.month())));
}

// A day after its month's closing date belongs to the next month's period.
// Invalid when the closing month lies past the year 9999.
QDate closingDate(QDate date, int c) {
    const QDate month(date.year(), date.month(), 1);
    const QDate own = monthClosing(month, c);
    return date <= own ? own : monthClosing(monthStep(month, 1), c);
}

// Months from the closing month to the due month; 0 for a same-month word.
int monthsAfterClosing(const QString& w) {
    if (w == u"同月" || w == u"当月") return 0;
    if (w == u"翌々月") return 2;
    if (w == u"３ヶ月" || w == u"３カ月") return 3;
    if (w == u"６カ月" || w == u"６ヶ月") return 6;
    return 1;
}

std::optional<QString> dueDate(const Value& slipDate, const Value& closing, const Value& payment, const Value& word) {
    const int c = closingDay(closing);
    if (isEmptyArg(slipDate) || isEmptyArg(payment) || isEmptyArg(word)) return std::nullopt;
    const auto date = readDate(slipDate);
    const auto p = wholeNumber(payment);
    if (!date || !p || *p < 1) return std::nullopt;
    const QDate closes = closingDate(*date, c);
    const int n = monthsAfterClosing(word.toString().trimmed());
    if (n == 0 && c >= *p) {
        ShowMsg(Msg::その他メッセージ, u"締日、支払日、支払月の設定が矛盾してます。確認してください"_s);
        return std::nullopt;
    }
    if (!closes.isValid()) return std::nullopt;
    const QDate month = monthStep(QDate(closes.year(), closes.month(), 1), n);
    if (!month.isValid()) return std::nullopt;
    const int day = int(std::min<long long>(*p, month.daysInMonth()));
    const auto due = dateText(QDate(month.year(), month.month(), day));
    if (!due) return std::nullopt;
    return *due + u' ' + 締め処理時刻;
}

}  // namespace

std::optional<QString> Get締日(Value 日付, Value 締日) {
    const auto date = readDate(日付);
    if (!date) return std::nullopt;
    return dateText(closingDate(*date, closingDay(締日)));  // no value past the year 9999
}

std::optional<QString> Calc入金予定日(Value 伝票日付, Value 締日, Value 支払日, Value 支払月) {
    return dueDate(伝票日付, 締日, 支払日, 支払月);
}

std::optional<QString> Calc出金予定日(Value 伝票日付, Value 締日, Value 支払日, Value 支払月) {
    return dueDate(伝票日付, 締日, 支払日, 支払月);
}

std::optional<締め期間> Get締め期間(Value 日付, Value 締日) {
    const auto date = readDate(日付);
    if (!date) return std::nullopt;
    // From the day after the previous month's closing date through the
    // closing date of the date; 0, 31 and empty give the calendar month.
    const int c = closingDay(締日);
    const QDate last = closingDate(*date, c);
    if (!last.isValid()) return std::nullopt;
    const QDate month(last.year(), last.month(), 1);
    // A calendar month starts on its first even in the year 1, whose month
    // before lies outside the calendar.
    const QDate first = c == 31 ? month : monthClosing(monthStep(month, -1), c).addDays(1);
    const auto a = dateText(first), b = dateText(last);
    if (!a || !b) return std::nullopt;  // either end outside the years 1 to 9999
    return 締め期間{*a, *b};
}

int Get月日数(Value 日付) {
    if (isEmptyArg(日付)) return 0;
    int year = 0, month = 0;
    if (const auto d = readDate(日付)) {
        year = d->year();
        month = d->month();
    } else if (const QString t = 日付.toString(); t.size() == 10) {
        // A ten-character text is "yyyy/mm/dd" whose day need not exist in
        // the month ("2027/02/31"): year and month by their positions.
        bool okY = false, okM = false;
        year = t.mid(0, 4).toInt(&okY);
        month = t.mid(5, 2).toInt(&okM);
        if (!okM) month = 0;
        if (!okY || year < 1) year = 2000;
    } else {
        // Positional reading: a two-digit year in characters 1-2 and the month
        // in characters 4-5.
        bool okY = false, okM = false;
        const int yy = t.mid(0, 2).toInt(&okY);
        month = t.mid(3, 2).toInt(&okM);
        if (!okM) month = 0;
        year = okY ? (yy < 30 ? 2000 + yy : 1900 + yy) : 2000;
    }
    if (month < 1 || month > 12) return 30;
    return QDate(year, month, 1).daysInMonth();
}

std::optional<QString> Get月初日() {
    const QDate t = Today();
    return dateText(QDate(t.year(), t.month(), 1));
}

std::optional<QString> Get月末日() {
    const QDate t = Today();
    return dateText(QDate(t.year(), t.month(), t.daysInMonth()));
}

std::optional<QString> AddDate(Value 日付, QString interval, int count) {
    if (日付.isNull() || 日付.isEmpty()) return std::nullopt;
    if (日付.isText() && 日付.toString().trimmed().isEmpty()) return 日付.toString();
    const auto date = readDate(日付);
    if (!date) return std::nullopt;
    const QString i = interval.trimmed().toLower();
    if (i == u"m") {
        // The day is kept, or brought down to the target month's end.
        const QDate month = monthStep(QDate(date->year(), date->month(), 1), count);
        if (!month.isValid()) return std::nullopt;
        return dateText(QDate(month.year(), month.month(), std::min(date->day(), month.daysInMonth())));
    }
    if (i == u"d") return dateText(date->addDays(count));  // a day count stays far inside QDate's range
    return std::nullopt;
}

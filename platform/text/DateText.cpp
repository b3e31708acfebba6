/*
 * Turns typed date text into dates. ReadDateTimeText trims the text, splits off a trailing time,
 * reads the day with readDay and the time with readTime, and joins them. ReadDateText keeps only
 * the day. ReadMonthText tries the month forms of readMonth first and falls back to the day
 * reader. ProgramToday answers from the function handed to SetProgramTodaySource, or from the
 * system date while none is set.
 */
#include "platform/text/DateText.h"

#include "platform/text/Format.h"

#include <QRegularExpression>

namespace {

// An empty time part means midnight, so a date without a time reads as 00:00:00. The pattern
// allows any one or two digits; QTime::isValid rejects values such as "25:00" or "12:60".
std::optional<QTime> readTime(const QString& t) {
    if (t.isEmpty()) return QTime(0, 0, 0);
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const auto m = re.match(t);
    if (!m.hasMatch()) return std::nullopt;
    QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!time.isValid()) return std::nullopt;
    return time;
}

// QDate built from impossible values such as 2027-02-30 is invalid, and becomes "no date" here.
std::optional<QDate> validDate(QDate date) {
    if (!date.isValid()) return std::nullopt;
    return date;
}

// Four digits as written; two digits in the window 1930 to 2029.
int fullYear(const QString& digits) {
    // Only two-digit years are windowed: "29" gives 2029 and "30" gives 1930. The callers'
    // patterns pass only two or four digits.
    const int y = digits.toInt();
    if (digits.size() != 2) return y;
    return y + (y < 30 ? 2000 : 1900);
}

// The Gregorian date of a day of an era; none for an unknown era.
std::optional<QDate> eraDate(const QString& key, const QString& year, int month, int day) {
    // FindEra matches the full name, its first character or its letter. "元" is year 1. For
    // example, H17 with 3/31 gives 1989 + 17 - 1 = 2005, so the result is 2005-03-31.
    const Era* era = FindEra(key);
    if (!era) return std::nullopt;
    const int n = year == u"元" ? 1 : year.toInt();
    return validDate(EraToDate(*era, n, month, day));
}

// Captures: era key, year of the era; then month and day either after "/" or
// before "月" and "日".
const QString kEraHead = QStringLiteral("^([^\\d\\s/年月日]{1,2})\\s*(\\d{1,2}|元)\\s*");

// The forms are tried in order and the first match wins. For "050331" the digits pattern first
// tries a four-digit year "0503", finds too few digits left, and backtracks to "05", giving
// 2005-03-31.
std::optional<QDate> readDay(const QString& s) {
    static const QRegularExpression slashes(QStringLiteral("^(\\d{4}|\\d{2})\\s*/\\s*(\\d{1,2})\\s*/\\s*(\\d{1,2})$"));
    if (const auto m = slashes.match(s); m.hasMatch())
        return validDate(QDate(fullYear(m.captured(1)), m.captured(2).toInt(), m.captured(3).toInt()));
    static const QRegularExpression digits(QStringLiteral("^(\\d{4}|\\d{2})(\\d{2})(\\d{2})$"));
    if (const auto m = digits.match(s); m.hasMatch())
        return validDate(QDate(fullYear(m.captured(1)), m.captured(2).toInt(), m.captured(3).toInt()));
    static const QRegularExpression kanji(
        QStringLiteral("^(\\d{4})\\s*年\\s*(\\d{1,2})\\s*月\\s*(\\d{1,2})\\s*日$"));
    if (const auto m = kanji.match(s); m.hasMatch())
        return validDate(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));
    static const QRegularExpression era(kEraHead + QStringLiteral(
        "(?:/\\s*(\\d{1,2})\\s*/\\s*(\\d{1,2})|年\\s*(\\d{1,2})\\s*月\\s*(\\d{1,2})\\s*日)$"));
    if (const auto m = era.match(s); m.hasMatch()) {
        // Capture 3 is set only by the "/m/d" branch; the "年m月d日" branch fills captures 5 and 6
        // instead.
        const bool slash = !m.captured(3).isEmpty();
        return eraDate(m.captured(1), m.captured(2), m.captured(slash ? 3 : 5).toInt(),
                       m.captured(slash ? 4 : 6).toInt());
    }
    return std::nullopt;
}

// A digits-only month needs a four-digit year ("200504"). A four-digit "0504" matches no form
// here.
std::optional<QDate> readMonth(const QString& s) {
    static const QRegularExpression slash(QStringLiteral("^(\\d{4}|\\d{2})\\s*/\\s*(\\d{1,2})$"));
    if (const auto m = slash.match(s); m.hasMatch())
        return validDate(QDate(fullYear(m.captured(1)), m.captured(2).toInt(), 1));
    static const QRegularExpression digits(QStringLiteral("^(\\d{4})(\\d{2})$"));
    if (const auto m = digits.match(s); m.hasMatch())
        return validDate(QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1));
    static const QRegularExpression kanji(QStringLiteral("^(\\d{4})\\s*年\\s*(\\d{1,2})\\s*月$"));
    if (const auto m = kanji.match(s); m.hasMatch())
        return validDate(QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1));
    static const QRegularExpression era(kEraHead + QStringLiteral("(?:/\\s*(\\d{1,2})|年\\s*(\\d{1,2})\\s*月)$"));
    if (const auto m = era.match(s); m.hasMatch()) {
        // Capture 3 holds the month of the "/m" branch, and capture 4 that of the "年m月" branch.
        const QString month = m.captured(3).isEmpty() ? m.captured(4) : m.captured(3);
        return eraDate(m.captured(1), m.captured(2), month.toInt(), 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QDateTime> ReadDateTimeText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // The time, when present, follows the last blank; the era form may hold
    // a blank of its own between the era name and the year.
    QString datePart = t, timePart;
    const int blank = t.lastIndexOf(u' ');
    // Only an ASCII space splits, and only when the text after it holds a colon. "H 17/03/31"
    // therefore stays whole as the date part.
    if (blank > 0 && t.mid(blank + 1).contains(u':')) {
        datePart = t.left(blank).trimmed();
        timePart = t.mid(blank + 1);
    }
    const auto date = readDay(datePart);
    if (!date) return std::nullopt;
    const auto time = readTime(timePart);
    if (!time) return std::nullopt;
    // Wall-clock date and time; UTC only so that no zone shifts or drops it.
    return QDateTime(*date, *time, Qt::UTC);
}

// Goes through the date-and-time reader, so a trailing time is accepted and then dropped.
std::optional<QDate> ReadDateText(const QString& text) {
    const auto dt = ReadDateTimeText(text);
    if (!dt) return std::nullopt;
    return dt->date();
}

// A day text that is not a month form is taken as that day, not as the first of its month.
std::optional<QDate> ReadMonthText(const QString& text) {
    const QString t = text.trimmed();
    if (const auto month = readMonth(t)) return month;
    return ReadDateText(t);
}

namespace {
// Null until SetProgramTodaySource is called; setting it back to null returns to the system date.
QDate (*todaySource)() = nullptr;
}  // namespace

QDate ProgramToday() { return todaySource ? todaySource() : QDate::currentDate(); }
void SetProgramTodaySource(QDate (*source)()) { todaySource = source; }

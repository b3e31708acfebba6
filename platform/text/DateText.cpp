#include "platform/text/DateText.h"

#include "platform/text/Format.h"

#include <QRegularExpression>

namespace {

std::optional<QTime> readTime(const QString& t) {
    if (t.isEmpty()) return QTime(0, 0, 0);
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const auto m = re.match(t);
    if (!m.hasMatch()) return std::nullopt;
    QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!time.isValid()) return std::nullopt;
    return time;
}

std::optional<QDate> validDate(QDate date) {
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QDate> readDatePart(const QString& s) {
    static const QRegularExpression western(QStringLiteral("^(\\d{4}|\\d{2})/(\\d{1,2})/(\\d{1,2})$"));
    if (const auto m = western.match(s); m.hasMatch()) {
        int y = m.captured(1).toInt();
        if (m.captured(1).size() == 2) y += y < 30 ? 2000 : 1900;
        return validDate(QDate(y, m.captured(2).toInt(), m.captured(3).toInt()));
    }
    static const QRegularExpression letter(QStringLiteral("^([MTSHRmtshr])(\\d{1,2})/(\\d{1,2})/(\\d{1,2})$"));
    if (const auto m = letter.match(s); m.hasMatch()) {
        const Era* era = FindEra(m.captured(1));
        if (!era) return std::nullopt;
        return validDate(EraToDate(*era, m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()));
    }
    static const QRegularExpression named(
        QStringLiteral("^(\\S{2})\\s*(\\d{1,2}|元)年\\s*(\\d{1,2})月\\s*(\\d{1,2})日$"));
    if (const auto m = named.match(s); m.hasMatch()) {
        const Era* era = m.captured(1).size() == 2 ? FindEra(m.captured(1)) : nullptr;
        if (!era) return std::nullopt;
        const int n = m.captured(2) == u"元" ? 1 : m.captured(2).toInt();
        return validDate(EraToDate(*era, n, m.captured(3).toInt(), m.captured(4).toInt()));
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
    if (blank > 0 && t.mid(blank + 1).contains(u':')) {
        datePart = t.left(blank).trimmed();
        timePart = t.mid(blank + 1);
    }
    const auto date = readDatePart(datePart);
    if (!date) return std::nullopt;
    const auto time = readTime(timePart);
    if (!time) return std::nullopt;
    // Wall-clock date and time; UTC only so that no zone shifts or drops it.
    return QDateTime(*date, *time, Qt::UTC);
}

std::optional<QDate> ReadDateText(const QString& text) {
    const auto dt = ReadDateTimeText(text);
    if (!dt) return std::nullopt;
    return dt->date();
}

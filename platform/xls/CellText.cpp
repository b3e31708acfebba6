/*
 * Turns a cell read from an .xls into the text it shows. Numbers get up to 15 significant digits
 * and never an exponent, date cells become yyyy/MM/dd with a time when there is one, booleans
 * become True or False, and error or empty cells become empty text. The two date-format tests
 * classify a cell's number format, by built-in id or by format code.
 */
#include "platform/xls/CellText.h"

#include <cmath>
#include <cstdio>

namespace {

// Excel's last date, 9999-12-31, in the 1900 system.
constexpr double LastSerial = 2958465;

// Example: 1234.5 prints as "1.23450000000000e+03", giving mantissa "12345" and exponent 3, so the
// point goes after four digits: "1234.5". An exponent of -2 with mantissa "5" gives "0.05", and an
// exponent of 20 with mantissa "1" pads with 20 zeros.
QString numberText(double x) {
    if (!std::isfinite(x)) return {};
    if (x == 0) return QStringLiteral("0");
    // 15 significant digits: one before the point and 14 after, in "e" form.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    QByteArray mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(p + 1);
    while (mantissa.size() > 1 && mantissa.endsWith('0')) mantissa.chop(1);
    QByteArray out;
    const int digits = int(mantissa.size());
    if (exponent >= digits - 1) {
        out = mantissa + QByteArray(exponent - (digits - 1), '0');
    } else if (exponent >= 0) {
        out = mantissa.left(exponent + 1) + '.' + mantissa.mid(exponent + 1);
    } else {
        out = "0." + QByteArray(-exponent - 1, '0') + mantissa;
    }
    if (x < 0) out.prepend('-');
    return QString::fromLatin1(out);
}

QString timeText(int seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString dateText(double serial, bool date1904) {
    const double last = date1904 ? LastSerial - 1462 : LastSerial;
    // The negated test also sends NaN to number text, as it does serials below 0 or past
    // 9999-12-31.
    if (!(serial >= 0) || serial >= last + 1) return numberText(serial);
    // Rounding to whole seconds before splitting means 86399.9996 seconds carries into the next
    // day instead of showing 23:59:60.
    const auto total = qint64(std::llround(serial * 86400.0));
    const qint64 day = total / 86400;
    const int seconds = int(total % 86400);
    QString date;
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(day).toString(u"yyyy/MM/dd");
    } else if (day == 0) {
        // In the 1900 system, serial day 0 is time only.
        return timeText(seconds);
    } else if (day == 60) {
        date = QStringLiteral("1900/02/29");  // the day Excel counts that never was
    } else {
        // Counting from 1899-12-31 below the phantom day and from 1899-12-30 above it makes 59
        // read as 1900/02/28 and 61 as 1900/03/01.
        date = QDate(1899, 12, day < 60 ? 31 : 30).addDays(day).toString(u"yyyy/MM/dd");
    }
    return seconds == 0 ? date : date + u' ' + timeText(seconds);
}

}  // namespace

// Built-in number formats that show dates or times.
bool IsBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A format code shows a date or time when, outside quoted text, escaped
// characters and bracketed parts ([Red], [$-411]; but [h], [mm], [ss] are
// elapsed times), it holds y, m, d, h or s.
bool IsDateFormatCode(const QString& code) {
    // The code is lowered per character, so "YYYY" counts. "0\h" is not a date because the escape
    // skips h, "[Red]0" skips its bracket, "[h]:mm" is one, and an unclosed quote or bracket gives
    // false.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            if (end < 0) return false;
            i = end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            if (end < 0) return false;
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            if (!inner.isEmpty() && (inner.count(u'h') == inner.size() || inner.count(u'm') == inner.size() ||
                                     inner.count(u's') == inner.size()))
                return true;
            i = end;
        } else if (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's') {
            return true;
        }
    }
    return false;
}

QString CellText(const XlsCell& cell) {
    switch (cell.kind) {
    case XlsCell::Kind::Number: return numberText(cell.number);
    case XlsCell::Kind::Date: return dateText(cell.number, cell.date1904);
    case XlsCell::Kind::Text: return cell.text;
    case XlsCell::Kind::Boolean: return cell.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case XlsCell::Kind::Error:
    case XlsCell::Kind::Empty: break;
    }
    return QStringLiteral("");
}

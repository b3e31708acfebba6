/*
 * Formats a Value as text by a pattern of up to four ";"-separated sections, and keeps the table
 * of Japanese eras. Format first turns a named format into its pattern or into special handling.
 * It then reads the value as either a Decimal (a digit string with the position of its point) or a
 * Date. The pattern is classified as number, date, text or literal and handed to formatNumber,
 * formatDate, formatText or literalText. Numbers and dates cross over through serial day numbers
 * counted from 1899-12-30. The era lookups serve both the "g" and "e" pattern letters and the date
 * reader's era forms.
 */
#include "platform/text/Format.h"

#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <cstdio>

// ---------------------------------------------------------------------------
// Japanese eras

const std::vector<Era>& JapaneseEras() {
    // Start days as the Windows Japanese calendar counts them.
    static const std::vector<Era> eras = {
        {QStringLiteral("明治"), QStringLiteral("M"), QDate(1868, 9, 8)},
        {QStringLiteral("大正"), QStringLiteral("T"), QDate(1912, 7, 30)},
        {QStringLiteral("昭和"), QStringLiteral("S"), QDate(1926, 12, 25)},
        {QStringLiteral("平成"), QStringLiteral("H"), QDate(1989, 1, 8)},
        {QStringLiteral("令和"), QStringLiteral("R"), QDate(2019, 5, 1)},
    };
    // Ordered by start day, oldest first; EraOf relies on this when it scans from the end.
    return eras;
}

// Returns the latest era whose start is on or before the day, so 2019-04-30 is 平成 and 2019-05-01
// is 令和. Days before 1868-09-08 have no era.
const Era* EraOf(const QDate& d) {
    if (!d.isValid()) return nullptr;
    const auto& eras = JapaneseEras();
    for (auto it = eras.rbegin(); it != eras.rend(); ++it)
        if (d >= it->start) return &*it;
    return nullptr;
}

// Counts by Gregorian year: 1989-01-08 is 平成 1, and 1990-01-01 is already 平成 2. Gives 0 when there
// is no era.
int EraYear(const QDate& d) {
    const Era* e = EraOf(d);
    return e ? d.year() - e->start.year() + 1 : 0;
}

// Compares the trimmed key with each era in table order: the full name, its first character, or
// its letter in either case. "h", "H", "平" and "平成" all give 平成.
const Era* FindEra(const QString& key) {
    const QString k = key.trimmed();
    if (k.isEmpty()) return nullptr;
    for (const Era& e : JapaneseEras()) {
        if (k == e.name || k == e.name.left(1) || k.compare(e.letter, Qt::CaseInsensitive) == 0) return &e;
    }
    return nullptr;
}

// The year is the era's start year plus eraYear minus 1, so R1 is 2019. Month and day go to QDate
// as given, and an impossible day yields an invalid date.
QDate EraToDate(const Era& era, int eraYear, int month, int day) {
    if (eraYear < 1) return {};
    return QDate(era.start.year() + eraYear - 1, month, day);
}

namespace {

// ---------------------------------------------------------------------------
// Decimal digits of a magnitude: value = 0.digits × 10^point, i.e. the
// decimal point stands after the first `point` digits.

struct Decimal {
    // The value is 0.digits × 10^point. For example, 123.45 is digits "12345" with point 3, and
    // text "0.05" gives digits "005" with point 1.
    bool neg = false;
    QString digits;  // '0'..'9', no sign
    int point = 0;

    bool isZero() const {
        for (QChar c : digits)
            if (c != u'0') return false;
        return true;
    }

    // Half away from zero (the magnitude rounds half up) to `decimals` places.
    void round(int decimals) {
        // keep counts the digits that remain. For 2.675 (digits "2675", point 1), round(2) keeps
        // 3, sees '5', truncates to "267" and carries to "268".
        const int keep = point + decimals;
        if (keep >= digits.size()) return;
        // The first digit then lies below a tenth of the last kept place, so the value rounds to
        // zero.
        if (keep < 0) { digits.clear(); return; }
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        if (!up) return;
        int i = keep - 1;
        while (i >= 0 && digits[i] == u'9') { digits[i] = u'0'; --i; }
        if (i >= 0) {
            digits[i] = QChar(digits[i].unicode() + 1);
        } else {
            // The carry ran past every digit. For example, 0.6 rounded to 0 places, or "99" at
            // point 1 rounded to 0 places, gains a leading 1 and the point moves right.
            digits.prepend(u'1');
            ++point;
        }
    }

    // Whole part without leading zeros ("" for less than 1).
    QString intDigits() const {
        if (point <= 0) return {};
        QString s = digits.left(point);
        // The point may lie beyond the stored digits, for example after a "%" or "," scale. Digits
        // "12" with point 4 give "1200".
        if (point > digits.size()) s += QString(point - digits.size(), u'0');
        int lead = 0;
        while (lead < s.size() && s[lead] == u'0') ++lead;
        return s.mid(lead);
    }

    // The first n decimals, padded with zeros.
    QString fracDigits(int n) const {
        QString s;
        for (int i = 0; i < n; ++i) {
            // Places before the first stored digit (idx < 0) and after the last are zeros. Digits
            // "5" with point -1 is 0.05, so fracDigits(2) gives "05".
            const int idx = point + i;
            s += (idx >= 0 && idx < digits.size()) ? digits[idx] : QChar(u'0');
        }
        return s;
    }
};

Decimal decimalFromInt(std::int64_t v) {
    Decimal d;
    d.neg = v < 0;
    // Negates as -(v + 1) + 1 in unsigned arithmetic, so the most negative int64 does not
    // overflow.
    const std::uint64_t a = d.neg ? std::uint64_t(-(v + 1)) + 1 : std::uint64_t(v);
    d.digits = QString::number(a);
    d.point = d.digits.size();
    return d;
}

Decimal decimalFromMoney(Money m) {
    Decimal d;
    d.neg = m.raw() < 0;
    const std::uint64_t a = d.neg ? std::uint64_t(-(m.raw() + 1)) + 1 : std::uint64_t(m.raw());
    // The point stands four digits from the right, so raw counts ten-thousandths. Padding to five
    // digits keeps at least one whole digit: raw 123 gives "00123" with point 1, which is 0.0123.
    d.digits = QString::number(a).rightJustified(5, u'0');
    d.point = d.digits.size() - 4;
    return d;
}

// A double is taken to 15 significant digits first, as the original
// platform's conversion to text does, so that 2.675 rounds as written.
Decimal decimalFromDouble(double v) {
    Decimal d;
    if (!std::isfinite(v)) v = 0.0;
    // -0.0 counts as not negative, and infinities and NaN have already become 0.
    d.neg = std::signbit(v) && v != 0.0;
    char buf[64];
    // "%.14e" gives 15 significant digits. 2.675 prints as "2.67500000000000e+00", so the digits
    // are "267500000000000" with point 1.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    const QString s = QString::fromLatin1(buf);  // d.dddddddddddddde±XX
    const int e = s.indexOf(u'e');
    d.digits = s.left(1) + s.mid(2, e - 2);
    d.point = s.mid(e + 1).toInt() + 1;
    return d;
}

// Text that holds a plain number: optional sign, digits with optional
// thousands commas, optional decimals. Nothing else counts as a number.
std::optional<Decimal> decimalFromText(const QString& text) {
    // Commas may stand anywhere after the first whole digit ("1,2,3" is 123), the whole part may
    // be missing (".5"), and a blank may follow the sign.
    static const QRegularExpression re(QStringLiteral(R"(^\s*([+-]?)\s*([0-9][0-9,]*)?(?:\.([0-9]*))?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString whole = m.captured(2);
    const QString frac = m.captured(3);
    whole.remove(u',');
    // A lone sign or "." holds no digits and is no number.
    if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
    Decimal d;
    d.neg = m.captured(1) == u"-";
    d.digits = whole + frac;
    d.point = whole.size();
    // "-0" and "-0.00" lose the sign, so they pick the zero section and print without a minus.
    if (d.isZero()) d.neg = false;
    return d;
}

// Serial day numbers: day 0 is 1899-12-30, the fraction is the time of day.
const QDate SerialEpoch(1899, 12, 30);

Date dateFromSerial(double serial) {
    // Serials beyond ±3,000,000 days give an invalid Date. Flooring keeps the fraction positive
    // for negative serials: -0.25 is 1899-12-29 18:00.
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6) return {};
    const double days = std::floor(serial);
    int secs = int(std::llround((serial - days) * 86400.0));
    qint64 day = qint64(days);
    // Rounding to the nearest second can reach 86400, for example at 0.9999999. That carries into
    // the next day at 00:00:00.
    if (secs >= 86400) { secs -= 86400; ++day; }
    return Date(SerialEpoch.addDays(day), QTime(0, 0, 0).addSecs(secs));
}

double serialFromDate(const Date& d) {
    return double(SerialEpoch.daysTo(d.date())) + double(QTime(0, 0, 0).secsTo(d.time())) / 86400.0;
}

// ---------------------------------------------------------------------------
// Pattern scanning

// Splits on ";" outside quotes and escapes.
QStringList splitSections(const QString& p) {
    // Quotes and backslash escapes stay in the section text for the later passes. The result
    // always has at least one section, and an empty pattern gives one empty section.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (quoted) {
            cur += c;
            if (c == u'"') quoted = false;
        } else if (c == u'"') {
            cur += c;
            quoted = true;
        } else if (c == u'\\') {
            cur += c;
            if (i + 1 < p.size()) cur += p[++i];
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

enum class PatternKind { Number, Date, Text, Literal };

// Scans every section. The first unquoted "0" or "#" makes the pattern a number pattern even after
// date letters. Otherwise any date letter outranks the text markers: "yyyy/mm/dd" is Date, "@@" is
// Text, and "\"abc\"" is Literal.
PatternKind classify(const QString& p) {
    bool date = false, text = false;
    bool quoted = false;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (quoted) { if (c == u'"') quoted = false; continue; }
        if (c == u'"') { quoted = true; continue; }
        if (c == u'\\') { ++i; continue; }
        if (c == u'0' || c == u'#') return PatternKind::Number;
        switch (c.toLower().unicode()) {
        case u'y': case u'm': case u'd': case u'h': case u'n': case u's': case u'g':
        case u'e': case u'w': case u'q': case u'c': case u't': case u'a':
            date = true;
            break;
        case u'@': case u'&': case u'<': case u'>': case u'!':
            text = true;
            break;
        default: break;
        }
    }
    if (date) return PatternKind::Date;
    if (text) return PatternKind::Text;
    return PatternKind::Literal;
}

// The literal characters of a pattern section, quotes and escapes resolved.
QString literalText(const QString& p) {
    QString out;
    bool quoted = false;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (quoted) { if (c == u'"') quoted = false; else out += c; continue; }
        if (c == u'"') { quoted = true; continue; }
        if (c == u'\\') { if (i + 1 < p.size()) out += p[++i]; continue; }
        out += c;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Numbers

struct NumTok {
    enum Type { Zero, Hash, Point, Comma, Lit } type;
    QString text;
    bool decimal = false;  // a placeholder after the decimal point
};

// Tokenises one section. Only the first "." is the point, and a later one becomes literal text.
// Each "%" multiplies by 100 through the scale and is printed in place.
QString formatNumberSection(const QString& section, Decimal m, bool minus) {
    std::vector<NumTok> toks;
    bool seenPoint = false;
    int scale = 0;
    bool quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (quoted) {
            if (c == u'"') quoted = false; else toks.push_back({NumTok::Lit, c});
            continue;
        }
        if (c == u'"') { quoted = true; continue; }
        if (c == u'\\') { if (i + 1 < section.size()) toks.push_back({NumTok::Lit, section[++i]}); continue; }
        if (c == u'0' || c == u'#') {
            toks.push_back({c == u'0' ? NumTok::Zero : NumTok::Hash, {}, seenPoint});
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            toks.push_back({NumTok::Point, {}});
        } else if (c == u',' && !seenPoint) {
            toks.push_back({NumTok::Comma, {}});
        } else if (c == u',') {
            // A comma among the decimals has no meaning.
        } else {
            if (c == u'%') scale += 2;
            toks.push_back({NumTok::Lit, c});
        }
    }

    // A comma between integer placeholders turns grouping on; a comma after
    // the last integer placeholder divides by 1000.
    bool group = false;
    // Each comma is judged by the placeholders around it. In "#,##0" the comma has digits on both
    // sides and turns grouping on. In "0," or "#,##0,," each trailing comma divides by 1000.
    for (size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].type != NumTok::Comma) continue;
        bool digitBefore = false, digitAfter = false;
        for (size_t j = 0; j < i; ++j)
            if (toks[j].type == NumTok::Zero || toks[j].type == NumTok::Hash) digitBefore = true;
        for (size_t j = i + 1; j < toks.size() && toks[j].type != NumTok::Point; ++j)
            if (toks[j].type == NumTok::Zero || toks[j].type == NumTok::Hash) digitAfter = true;
        if (digitBefore && digitAfter) group = true;
        else if (digitBefore) scale -= 3;
    }

    int intPlaces = 0, decPlaces = 0, minInt = 0;
    bool intHasZero = false;
    for (const NumTok& t : toks) {
        if (t.type != NumTok::Zero && t.type != NumTok::Hash) continue;
        if (t.decimal) { ++decPlaces; continue; }
        ++intPlaces;
        if (t.type == NumTok::Zero) intHasZero = true;
        // Once a "0" has appeared, every integer placeholder from it rightward counts as a minimum
        // digit. "#0" shows at least one digit, while "00" and "0#" show at least two.
        if (intHasZero) ++minInt;
    }

    m.point += scale;
    m.round(decPlaces);
    // Zero is tested after rounding, so -0.004 under "0.00" prints "0.00" with no minus.
    const bool zero = m.isZero();

    QString out;
    if (minus && !zero) out += u'-';

    // A section whose whole part has only "#" placeholders prints a zero as
    // nothing at all: "#,###" and "#,###.00" leave a zero amount blank.
    const bool blank = zero && !intHasZero;

    QString ints = m.intDigits();
    // Zero-padding to the minimum digit count: 5 under "000" becomes "005".
    if (ints.size() < minInt) ints = QString(minInt - ints.size(), u'0') + ints;
    const QString fracs = m.fracDigits(decPlaces);
    // Trailing "#" decimals drop trailing zeros; a point with no decimals
    // after it is left out.
    int shownDec = decPlaces;
    {
        // decTypes lists the decimal placeholders in pattern order, one per fracs digit. For 1.50
        // under "0.0#", the final "#" faces a '0' and is dropped, giving "1.5". The trimming stops
        // at the first "0" placeholder from the right.
        std::vector<NumTok::Type> decTypes;
        for (const NumTok& t : toks)
            if ((t.type == NumTok::Zero || t.type == NumTok::Hash) && t.decimal) decTypes.push_back(t.type);
        while (shownDec > 0 && decTypes[shownDec - 1] == NumTok::Hash && fracs[shownDec - 1] == u'0') --shownDec;
    }

    auto emitDigit = [&](int idx) {
        out += ints[idx];
        const int fromRight = ints.size() - 1 - idx;
        // Commas are placed by a digit's distance from the right of the whole digits, so "1234567"
        // prints as "1,234,567" wherever the placeholders stand.
        if (group && fromRight > 0 && fromRight % 3 == 0) out += u',';
    };

    int intSeen = 0, decSeen = 0;
    for (const NumTok& t : toks) {
        switch (t.type) {
        case NumTok::Lit:
            out += t.text;
            break;
        case NumTok::Comma:
            break;
        case NumTok::Point:
            if (!blank) {
                // A section with no integer placeholders still prints the whole digits at its
                // point: 12.5 under ".00" gives "12.50", and 0.5 gives ".50".
                if (intPlaces == 0)
                    for (int i = 0; i < ints.size(); ++i) emitDigit(i);
                if (shownDec > 0) out += u'.';
            }
            break;
        case NumTok::Zero:
        case NumTok::Hash:
            if (t.decimal) {
                if (!blank && decSeen < shownDec) out += fracs[decSeen];
                ++decSeen;
                break;
            }
            if (!blank) {
                // Digits fill the placeholders from the right; the leftmost
                // placeholder takes every digit left over.
                const int k = intPlaces - 1 - intSeen;  // placeholders to the right of this one
                const int idx = ints.size() - 1 - k;
                if (intSeen == 0)
                    for (int i = 0; i < idx; ++i) emitDigit(i);
                if (idx >= 0) emitDigit(idx);
            }
            ++intSeen;
            break;
        }
    }
    return out;
}

QString formatNumber(const Decimal& d, const QStringList& sections) {
    const bool zeroValue = d.isZero();
    // Section 3 serves a zero and section 2 a negative value, printed without a minus so that the
    // section writes its own. An empty section falls back to the first one. Zero is judged before
    // rounding, so 0.001 still uses the first section.
    if (zeroValue && sections.size() >= 3 && !sections[2].isEmpty())
        return formatNumberSection(sections[2], d, false);
    if (d.neg && !zeroValue && sections.size() >= 2 && !sections[1].isEmpty()) {
        Decimal a = d;
        a.neg = false;
        return formatNumberSection(sections[1], a, false);
    }
    return formatNumberSection(sections[0], d, d.neg);
}

QString generalNumber(const Decimal& in) {
    // Up to 15 significant digits, no grouping, no trailing zeros.
    Decimal d = in;
    // Keeps 15 significant digits counted from the point. For 12345678901234567, round(-2) keeps
    // "123456789012346", and intDigits pads this back to "12345678901234600".
    d.round(15 - d.point);
    QString ints = d.intDigits();
    QString fracs = d.fracDigits(std::max(0, int(d.digits.size()) - d.point));
    while (fracs.endsWith(u'0')) fracs.chop(1);
    if (ints.isEmpty()) ints = QStringLiteral("0");
    QString s = fracs.isEmpty() ? ints : ints + u'.' + fracs;
    if (d.neg && !d.isZero()) s.prepend(u'-');
    return s;
}

QString scientific(const Decimal& d) {
    // "0.00E+00"
    const double v = (d.neg ? -1.0 : 1.0) * generalNumber(Decimal{false, d.digits, d.point}).toDouble();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2E", v);
    return QString::fromLatin1(buf);
}

// ---------------------------------------------------------------------------
// Dates

const char16_t* const WeekdayShort[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};

QString pad2(int v) { return QString::number(v).rightJustified(2, u'0'); }

// Walks the pattern, taking each run of one letter (in either case) as a unit and choosing the
// form by its length. afterHour makes "m" or "mm" right after an hour run mean minutes. Separators
// do not clear it, so "hh:mm" shows minutes while "yyyy/mm" shows the month.
QString formatDate(const Date& dt, const QString& pattern) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    const Era* era = EraOf(d);
    // Before the first era there is no era name; the year of the era is then
    // the Gregorian year.
    const int eraYear = era ? EraYear(d) : d.year();
    const int dow = d.dayOfWeek() % 7;  // 0 = Sunday

    // With an AM/PM part anywhere, hours are on the 12-hour clock.
    bool twelve = false;
    {
        const QString low = literalText(pattern).toLower();
        // Decided from the whole pattern, with quotes and escapes resolved, before the walk. An
        // hour that comes before its AM/PM part is therefore already on the 12-hour clock.
        twelve = low.contains(u"am/pm") || low.contains(u"a/p") || low.contains(u"ampm");
    }

    QString out;
    bool afterHour = false;
    const int n = pattern.size();
    for (int i = 0; i < n;) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            const int end = pattern.indexOf(u'"', i + 1);
            // An unclosed quote runs to the end of the pattern.
            out += pattern.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < n) out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (lc == u'a') {
            const QString rest = pattern.mid(i);
            if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
                const bool upper = rest[0].isUpper();
                const QString s = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
                out += upper ? s : s.toLower();
                i += 5;
                continue;
            }
            if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
                const bool upper = rest[0].isUpper();
                const QString s = t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
                out += upper ? s : s.toLower();
                i += 3;
                continue;
            }
            if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
                out += t.hour() < 12 ? QStringLiteral("午前") : QStringLiteral("午後");
                i += 4;
                continue;
            }
        }
        int run = 1;
        while (i + run < n && pattern[i + run].toLower() == lc) ++run;
        switch (lc.unicode()) {
        case u'y':
            // "y" is the day of the year, "yy" the two-digit year and "yyyy" the full year. A run
            // of three is cut to two, so "yyy" prints the two-digit year followed by the day of
            // the year.
            if (run >= 4) { out += QString::number(d.year()).rightJustified(4, u'0'); run = 4; }
            else if (run >= 2) { out += pad2(d.year() % 100); run = 2; }
            else out += QString::number(d.dayOfYear());
            afterHour = false;
            break;
        case u'm':
            if (run <= 2 && afterHour) {
                out += run == 2 ? pad2(t.minute()) : QString::number(t.minute());
            } else if (run == 1) {
                out += QString::number(d.month());
            } else if (run == 2) {
                out += pad2(d.month());
            } else {
                out += QString::number(d.month()) + QStringLiteral("月");
                // A run of three or four "m" (not after an hour) prints the month with 月. Any
                // further "m" starts a new run.
                run = run >= 4 ? 4 : 3;
            }
            afterHour = false;
            break;
        // "d" and "dd" give the day, "ddd" and "dddd" the weekday, "ddddd" "yyyy/mm/dd", and six
        // or more "yyyy年m月d日" (six letters are consumed).
        case u'd':
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += pad2(d.day());
            else if (run == 3) out += QString::fromUtf16(WeekdayShort[dow]);
            else if (run == 4) out += QString::fromUtf16(WeekdayShort[dow]) + QStringLiteral("曜日");
            else if (run == 5) out += formatDate(Date(d), QStringLiteral("yyyy/mm/dd"));
            else { out += formatDate(Date(d), QStringLiteral("yyyy年m月d日")); run = 6; }
            afterHour = false;
            break;
        case u'a':
            // One or two "a" that did not begin an AM/PM marker print as they stand.
            if (run >= 3) {
                out += QString::fromUtf16(WeekdayShort[dow]);
                if (run >= 4) out += QStringLiteral("曜日");
                run = std::min(run, 4);
            } else {
                out += QString(run, c);
            }
            break;
        case u'w':
            if (run == 1) out += QString::number(dow + 1);
            else {
                // Week 1 holds 1 January; weeks start on Sunday.
                const QDate jan1(d.year(), 1, 1);
                const int offset = jan1.dayOfWeek() % 7;
                // With weeks starting on Sunday and 2023-01-01 a Sunday (offset 0), 2023-01-08
                // falls in week (7 + 0) / 7 + 1 = 2.
                out += QString::number((d.dayOfYear() - 1 + offset) / 7 + 1);
                run = 2;
            }
            afterHour = false;
            break;
        case u'q':
            // Each "q" prints the quarter on its own, so "qq" prints it twice.
            out += QString::number((d.month() - 1) / 3 + 1);
            run = 1;
            afterHour = false;
            break;
        case u'h': {
            int h = t.hour();
            if (twelve) { h %= 12; if (h == 0) h = 12; }
            out += run >= 2 ? pad2(h) : QString::number(h);
            run = std::min(run, 2);
            afterHour = true;
            break;
        }
        case u'n':
            out += run >= 2 ? pad2(t.minute()) : QString::number(t.minute());
            run = std::min(run, 2);
            afterHour = false;
            break;
        case u's':
            out += run >= 2 ? pad2(t.second()) : QString::number(t.second());
            run = std::min(run, 2);
            afterHour = false;
            break;
        case u't':
            // Four or fewer "t" print as they stand; five print the long time.
            if (run >= 5) {
                out += formatDate(dt, QStringLiteral("h:nn:ss"));
                run = 5;
            } else {
                out += QString(run, c);
            }
            break;
        case u'c':
            out += Format(Value(dt));
            run = 1;
            afterHour = false;
            break;
        case u'g':
            // A day before the first era prints no era letter or name.
            if (era) {
                if (run == 1) out += era->letter;
                else if (run == 2) out += era->name.left(1);
                else out += era->name;
            }
            run = std::min(run, 3);
            afterHour = false;
            break;
        case u'e':
            out += run >= 2 ? pad2(eraYear) : QString::number(eraYear);
            run = std::min(run, 2);
            afterHour = false;
            break;
        default:
            // Separators and any other character stand for themselves; they
            // do not end the "minutes after the hour" rule (hh:mm).
            out += QString(run, c);
            break;
        }
        i += run;
    }
    return out;
}

QString generalDate(const Date& dt) {
    // Serial day 0 with a time shows only the time (0.5 gives "12:00:00"); a midnight time shows
    // only the date.
    const bool hasTime = dt.time() != QTime(0, 0, 0);
    if (dt.date() == SerialEpoch && hasTime) return formatDate(dt, QStringLiteral("h:nn:ss"));
    return formatDate(dt, hasTime ? QStringLiteral("yyyy/mm/dd h:nn:ss") : QStringLiteral("yyyy/mm/dd"));
}

// ---------------------------------------------------------------------------
// Text

QString formatText(const QString& text, const QString& section) {
    // The first pass applies "<" and ">" to the whole text, notes "!", and counts the "@" and "&"
    // placeholders.
    QString s = text;
    bool ltr = false;
    int places = 0;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'\\') { ++i; continue; }
        if (c == u'<') s = s.toLower();
        else if (c == u'>') s = s.toUpper();
        else if (c == u'!') ltr = true;
        else if (c == u'@' || c == u'&') ++places;
    }
    // A section without placeholders prints its literal characters followed by the whole text.
    if (places == 0) return literalText(section).remove(u'<').remove(u'>').remove(u'!') + s;
    const int len = s.size();
    QString out;
    int seen = 0;
    bool quoted = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (quoted) { if (c == u'"') quoted = false; else out += c; continue; }
        if (c == u'"') { quoted = true; continue; }
        if (c == u'\\') { if (i + 1 < section.size()) out += section[++i]; continue; }
        if (c == u'<' || c == u'>' || c == u'!') continue;
        if (c != u'@' && c != u'&') { out += c; continue; }
        QString piece;
        // Filling left to right, each placeholder takes one character and the last takes the rest.
        if (ltr) {
            if (seen < len) piece = s.mid(seen, seen == places - 1 ? -1 : 1);
        } else {
            // Filling right-aligned, the first placeholder also takes the overflow on the left.
            // "abc" under "@@" gives "ab" then "c", and "x" gives " x", because an empty "@"
            // prints a blank while an empty "&" prints nothing.
            const int idx = len - places + seen;
            if (seen == 0 && idx > 0) piece = s.left(idx);
            if (idx >= 0) piece += s[idx];
        }
        if (piece.isEmpty() && c == u'@') piece = QStringLiteral(" ");
        out += piece;
        ++seen;
    }
    return out;
}

// ---------------------------------------------------------------------------

struct Named {
    const char16_t* name;
    const char16_t* pattern;
};

// Named formats that are plain patterns, in the Japanese Windows settings.
const Named NamedPatterns[] = {
    {u"fixed", u"0.00"},
    {u"standard", u"#,##0.00"},
    {u"percent", u"0.00%"},
    {u"currency", u"¥#,##0;-¥#,##0"},
    {u"long date", u"yyyy年m月d日"},
    {u"medium date", u"yy/mm/dd"},
    {u"short date", u"yyyy/mm/dd"},
    {u"long time", u"h:nn:ss"},
    {u"medium time", u"hh:nn AMPM"},
    {u"short time", u"hh:nn"},
};

}  // namespace

QString Format(const Value& v, const QString& patternIn) {
    QString pattern = patternIn;
    // Named formats are found trimmed and in any case. The lowered name is kept for the special
    // names checked below.
    const QString named = pattern.trimmed().toLower();
    for (const Named& n : NamedPatterns)
        if (named == QStringView(n.name)) { pattern = QString::fromUtf16(n.pattern); break; }

    // An empty value prints nothing. A null prints only the fourth section of a number pattern.
    if (v.isEmpty()) return {};
    if (v.isNull()) {
        const QStringList sections = splitSections(pattern);
        if (sections.size() >= 4 && classify(pattern) == PatternKind::Number) return literalText(sections[3]);
        return {};
    }

    // What the value is, as the pattern will see it.
    std::optional<Decimal> number;
    std::optional<Date> date;
    switch (v.kind()) {
    case Value::Kind::Int: number = decimalFromInt(v.toInt()); break;
    // True counts as -1, so under a number pattern it prints as -1.
    case Value::Kind::Bool: number = decimalFromInt(v.toBool() ? -1 : 0); break;
    case Value::Kind::Money: number = decimalFromMoney(v.toMoney()); break;
    case Value::Kind::Double: number = decimalFromDouble(v.toDouble()); break;
    case Value::Kind::Date: date = v.toDate(); break;
    case Value::Kind::Text: {
        // Text is read as a plain number first and only then as a date.
        number = decimalFromText(v.toString());
        if (!number) {
            const Date d = Date::parse(v.toString());
            if (d.isValid()) date = d;
        }
        break;
    }
    default: break;
    }

    // With no pattern left, the branch below prints text and booleans unchanged and numbers as
    // general numbers.
    if (named == u"general number") pattern.clear();
    if (named == u"general date") {
        // A number is taken as a serial day number.
        if (number) return generalDate(dateFromSerial(generalNumber(*number).toDouble()));
        if (date) return generalDate(*date);
        return v.toString();
    }
    if (named == u"yes/no" || named == u"true/false" || named == u"on/off") {
        if (!number && !date) return v.toString();
        // A date counts as on. A number is on unless it is zero.
        const bool on = number ? !number->isZero() : true;
        if (named == u"yes/no") return on ? QStringLiteral("Yes") : QStringLiteral("No");
        if (named == u"true/false") return on ? QStringLiteral("True") : QStringLiteral("False");
        return on ? QStringLiteral("On") : QStringLiteral("Off");
    }
    if (named == u"scientific" && number) return scientific(*number);

    if (pattern.isEmpty()) {
        if (v.kind() == Value::Kind::Bool) return v.toString();
        if (v.kind() == Value::Kind::Text) return v.toString();
        if (number) return generalNumber(*number);
        if (date) return generalDate(*date);
        return v.toString();
    }

    const PatternKind kind = classify(pattern);
    const QStringList sections = splitSections(pattern);
    switch (kind) {
    case PatternKind::Number:
        // A date under a number pattern becomes its serial number, the time of day as the
        // fraction.
        if (date) number = decimalFromDouble(serialFromDate(*date));
        if (number) return formatNumber(*number, sections);
        break;
    case PatternKind::Date:
        if (number) {
            // A number is taken as a serial day. Beyond the serial range it stays unformatted and
            // falls through to the value's own text.
            const Date d = dateFromSerial(generalNumber(*number).toDouble());
            if (d.isValid()) date = d;
        }
        if (date) return formatDate(*date, sections[0]);
        break;
    case PatternKind::Text:
        // The section shapes the value's general form, as printed with no pattern.
        return formatText(Format(v), sections[0]);
    case PatternKind::Literal:
        if (number) return formatNumber(*number, sections);
        // A date under a literal-only pattern prints just the literal text.
        if (date) return literalText(sections[0]);
        break;
    }
    // Values that the chosen kind cannot use print as their own text.
    return v.toString();
}

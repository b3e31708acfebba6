#pragma once
// Formatting of values by pattern strings in the Windows/VB manner, and the
// Japanese era calendar that the date patterns use.
//
// Number patterns: "0" a digit always shown, "#" a digit shown when
// significant, "," thousands grouping (directly left of the decimal point or
// at the end: divide by 1000), "." decimal point, "%" times 100, "\x" and
// "..." literal text, any other character literal. Up to four sections
// separated by ";": positive, negative (shown without its minus), zero, Null.
// Named formats: "General Number", "Currency", "Fixed", "Standard",
// "Percent", "Scientific", "Yes/No", "True/False", "On/Off".
//
// Date patterns: y (day of year), yy, yyyy, m, mm (minutes when the previous
// date part was an hour), mmm, mmmm, d, dd, ddd, dddd, ddddd, dddddd, aaa,
// aaaa, w, ww, q, h, hh, n, nn, s, ss, ttttt, c, AM/PM, am/pm, A/P, a/p,
// AMPM; g era letter (H), gg first character of the era name (平), ggg era
// name (平成), e year of the era, ee year of the era in two digits; "/" and
// ":" the date and time separators. Named: "General Date", "Long Date",
// "Medium Date", "Short Date", "Long Time", "Medium Time", "Short Time".
// Letters are matched without regard to case.
//
// Rounding is half away from zero on the value's decimal digits (a double is
// first taken to 15 significant digits), so 2.675 with "0.00" gives "2.68".

#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <vector>

// Null and Empty give "". A date with a number pattern formats its serial
// day number; a number with a date pattern is read as a serial day number
// (day 0 = 1899-12-30). Text holding a number or a date is formatted as that
// number or date; any other text passes through unchanged, except through a
// text pattern ("@", "&", "<", ">", "!").
QString Format(const Value& v, const QString& pattern = {});

struct Era {
    QString name;    // "平成"
    QString letter;  // "H"
    QDate start;     // first day of the era
};

// The eras from 明治 on, oldest first.
const std::vector<Era>& JapaneseEras();
// The era a day belongs to; nullptr before the first era.
const Era* EraOf(const QDate& d);
// Year of the era (1 in the era's first year); 0 before the first era.
int EraYear(const QDate& d);
// An era by its name ("平成"), first character ("平") or letter ("H" or "h").
const Era* FindEra(const QString& key);
// The Gregorian date of a day given in an era; invalid when the day does not
// exist or eraYear is below 1. A day past the era's end is still converted
// (H31/05/01 is 2019-05-01), as Windows does with typed dates.
QDate EraToDate(const Era& era, int eraYear, int month, int day);

#pragma once
// Reading a date that a user typed or that a date box shows.
//
// Accepted forms, nothing else:
//   "yyyy/m/d" with one- or two-digit month and day
//   "yy/mm/dd" two-digit year: 00-29 is 2000-2029, 30-99 is 1930-1999
//   era forms of the date boxes: "R09/02/10" (era letter M T S H R) and
//   "令和 9年2月10日" / "令和09年02月10日" / "令和元年5月1日"
// each optionally followed by a blank and "hh:mm" or "hh:mm:ss".
// A date that does not exist in the calendar ("2027/02/30") is no date.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The date and time as written (a wall-clock time, held as Qt::UTC).
std::optional<QDateTime> ReadDateTimeText(const QString& text);
std::optional<QDate> ReadDateText(const QString& text);

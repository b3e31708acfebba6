#pragma once
// Reading a date that a user typed or that a date box shows: the one reader
// behind the date boxes, the grids' date cells and the shared routines.
//
// Days (ReadDateText):
//   "yyyy/m/d" and "yy/m/d", month and day of one or two digits
//   "yyyymmdd" and "yymmdd", digits only
//   "yyyy年m月d日"
//   era forms: the era's letter (M T S H R, either case), name (平成) or
//   first character (平), an optional blank, the year of the era (one or two
//   digits, or 元), then "/m/d" or "年m月d日":
//   "H17/03/31", "H 17/03/31", "平成17年3月31日", "令和 元年5月1日"
// Blanks around the separators are ignored. Each may be followed by a blank
// and "hh:mm" or "hh:mm:ss" (ReadDateTimeText).
//
// Months (ReadMonthText, for the boxes that take a month): "yyyy/m",
// "yy/m", "yyyymm", "yyyy年m月" and the era forms "H15/04", "H 15/04",
// "平成15年4月"; the month stands for its first day. A day text is taken as
// that day.
//
// A two-digit year is 2000 to 2029 for 00 to 29 and 1930 to 1999 for 30 to
// 99. A day that does not exist in the calendar ("2027/02/30") is no date;
// "-" and "." are no separators.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The date and time as written (a wall-clock time, held as Qt::UTC).
std::optional<QDateTime> ReadDateTimeText(const QString& text);
std::optional<QDate> ReadDateText(const QString& text);
std::optional<QDate> ReadMonthText(const QString& text);

// The program's today, for the platform layers that need a day of their own
// (the calendar of an empty date box, the date in a proposed file name). The
// program points it at its settable clock; without that it is the system's
// date.
QDate ProgramToday();
void SetProgramTodaySource(QDate (*source)());

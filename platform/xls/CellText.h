#pragma once
// One worksheet cell as its value reads when taken as text: what the import
// writes into its work table, the same for .xls and .xlsx.

#include <QDate>
#include <QString>

struct XlsCell {
    enum class Kind { Empty, Number, Date, Text, Boolean, Error };
    Kind kind = Kind::Empty;
    // Number: the value. Date: the serial day number of the workbook's date
    // system, the time of day as its fraction. Boolean: 0 for false.
    double number = 0;
    QString text;           // Text: as stored
    bool date1904 = false;  // Date: serial 0 is 1904-01-01 (else Excel's 1900-01-00)

    static XlsCell Number(double x) { return {Kind::Number, x, {}, false}; }
    static XlsCell Date(double serial, bool date1904) { return {Kind::Date, serial, {}, date1904}; }
    static XlsCell Text(const QString& s) { return {Kind::Text, 0, s, false}; }
    static XlsCell Boolean(double x) { return {Kind::Boolean, x, {}, false}; }
    static XlsCell Error() { return {Kind::Error, 0, {}, false}; }
};

// Numbers: whole numbers without ".0", others rounded to 15 significant
// digits and written in full without an exponent, trailing zeros dropped.
// Dates "yyyy/mm/dd", plus " h:mm:ss" when there is a time of day, rounded to
// the second; a serial below 1 in the 1900 system is a time alone, "h:mm:ss".
// A serial outside Excel's dates (negative, past 9999-12-31) reads as its
// number. Booleans "True" / "False"; errors and empty cells "".
QString CellText(const XlsCell& cell);


// Whether a cell's number format shows a date or time, so that its number is
// a date: Excel's built-in formats by id (14-22, and the Japanese date and
// time formats 27-36, 45-47 and 50-58), or a format code that, outside quoted
// text, escaped characters and bracketed parts ([Red], [$-411]; but [h], [mm],
// [ss] are elapsed times), holds y, m, d, h or s.
bool IsBuiltInDateFormat(int id);
bool IsDateFormatCode(const QString& code);

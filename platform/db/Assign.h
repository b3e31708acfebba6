#pragma once
// Assigning a value to a column the way Jet converts on assignment, checked:
// the value the column would hold, or the reason it refuses it. Used where
// values of outside origin (another product's database, a workbook) are
// written column by column, each on its own, so one refused value leaves its
// column as it was and the rest of the row is still written.
//
//   Text(n)   any value as its text (numbers plainly, dates "yyyy/mm/dd",
//             booleans "True"/"False"); refused beyond n characters.
//   Memo      any value as its text.
//   Short, Long  whole numbers in 16 / 32 bits; fractions round half to even
//             (2.5 -> 2, 3.5 -> 4); text that reads as a number converts;
//             True is -1, False 0; refused out of range or not a number.
//   Double    numbers, text that reads as a number, booleans.
//   Currency  as Double, rounded to four decimals, within ±922,337,203,685,477.
//   DateTime  dates; text that reads as a date ("yyyy/mm/dd", "yyyy-mm-dd",
//             optionally with a time); nothing else.
//   Bit       booleans; any number (non-zero is True); "True"/"False",
//             "Yes"/"No" and numeric text. A Yes/No column takes no Null.
// Null (and Empty) goes into every other kind as Null.
#include "platform/db/Database.h"

#include <optional>

struct Assignment {
    std::optional<Value> value;   // what to store, when accepted
    QString refusal;              // why not, when refused
    bool accepted() const { return value.has_value(); }
};

// The length n of a "TEXT(n)" declaration; 255 when none is given.
int declaredTextLength(const QString& declared);
Assignment AssignChecked(const ColumnInfo& column, const Value& v);

#pragma once
// Small routines shared by the screens: progress stepping, spreadsheet column
// labels, path splitting, cutting a text at a delimiter, the first checked
// row of a record set.
#include "platform/db/Value.h"

#include <QString>

class Recordset;

// The percentage a screen's progress bar follows during a long loop.
struct ProgressRec {
    qint64 ProgressTotal = 0;  // records the loop will handle; 0 = no stepping
    qint64 ProgressValue = 0;  // 0..100, moved in steps of 10
    qint64 ProgressStep = 0;   // records per step of 10
};
inline ProgressRec Progress;

// After `count` records: every ProgressTotal/9 records (rounded, at least 1)
// adds 10 to ProgressValue, which stops at 100.
void StepProgress(qint64 count);

// Column number of a one- or two-letter column label ("A" = 1, "AA" = 27);
// half- and full-width, upper and lower case letters; 0 when not a label.
qint32 Get列番号(const QString& label);

// Splits a path at its last separator ("\" or the platform's "/"): the folder
// without the separator, and the file name. A path without separator is all
// file name.
void SplitPath(const QString& path, QString& folder, QString& fileName);

// Cuts a text at the first occurrence of the delimiter (case included):
//   mode 0: the text after it; mode 1: the text with it taken out once;
//   mode 2: the text before it; any other mode: Null.
// A delimiter that does not occur gives the text unchanged.
Value CutString(const QString& text, const QString& delimiter, int mode);
// With the number 0 as delimiter and mode 2, the text up to its first NUL
// character (Null when it starts with one or is empty); any other number is
// taken as its text.
Value CutString(const QString& text, int delimiter, int mode);

// 1 when a row of the record set has the Boolean field True (the set then
// stands on the first such row), else 0.
int FindMarkedRow(Recordset& rs, const QString& fieldName);

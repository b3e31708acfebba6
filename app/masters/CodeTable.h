#pragma once
// The code table of one kind as 99 numbered slots "01".."99" in wコードマスタ,
// without widgets. A free slot's sname is Null, in the work table and in
// コードマスタ alike. Writes run in one Transaction and throw DbError after
// rolling back.
#include <QString>

// Empties the list to the 99 free slots, unmarked.
void Clearコード明細();
// The blank list, then the kind's entries in their slots (codes outside
// "01".."99" are passed over). Returns the number of the kind's rows found.
int Readコードマスタ(const QString& kind);
// Writes the 99 slots under the kind, each in its own place; an empty entry
// is a free slot.
void Entryコードマスタ(const QString& kind);
// Drops the marked rows, closes up the rest in their order and renumbers them
// from "01"; as many free slots as rows were dropped follow at the end. The
// list is then read back from コードマスタ, unmarked.
void Deleteコードマスタ(const QString& kind);

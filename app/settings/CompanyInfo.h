#pragma once
// The company columns of the single 自社情報 row as the company-information
// screen edits them, and the reset of the whole row to default settings.
// Each write is one transaction: on failure it is rolled back and the
// DbError goes to the caller, which reports it.

#include "platform/db/FieldTable.h"

#include <QString>
#include <optional>

struct 自社情報Fields {
    QString 自社名, 自社名2, 郵便番号, 住所1, 電話番号, fax, 取引銀行1, 取引銀行2, 取引銀行3;
};
// Each field, its column and the box of the company-information screen.
const FieldTable<自社情報Fields>& 自社情報FieldTable();

// The nine company columns of the first row (rowid order), Null read as "".
// No row: nullopt.
std::optional<自社情報Fields> Read自社情報Fields();

// Writes the nine columns into the first row, adding a row when the table is
// empty; every other column keeps its value.
void Write自社情報Fields(const 自社情報Fields& f);

// Replaces every row by one row of default settings. The number counters are
// carried over from the old first row: numbering from 1 again would reuse the
// numbers of slips that still exist.
void Reset自社情報();

// Declared width (characters) of a text column of 自社情報; 0 when unknown.
int 自社情報TextWidth(const QString& column);

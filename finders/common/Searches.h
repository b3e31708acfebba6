#pragma once
// The searches of the lookup windows. Every typed word reaches SQL as a
// bound parameter; LIKE words are escaped, so that quotes, %, _ and the
// pattern characters of the old engine (*, ?, #, [) match as themselves.
// Errors are DbError, which the windows report.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

// Opens a lookup's own connection on a file it is given: never creates it,
// read-only where the lookup only reads, with the busy timeout of every
// connection. The file is the workspace's data file, or its work file when
// asWork. Returns an empty text, or what went wrong naming the file.
QString OpenLookupFile(Workspace& ws, const QString& path, bool readOnly, const QString& what, bool asWork = false);

// ---- customer and supplier

inline constexpr int PartyMaxRows = 1000;

struct PartyRow {
    Value 名称;
    Value 住所1;
};

// The kana-row search: readings that begin with the caption or one of its
// forms, in reading order, at most PartyMaxRows rows.
std::vector<PartyRow> ReadSansyoRows(const Database& db, const QString& table, const QString& caption);

struct PartyCriteria {
    QString かな;
    QString 電話番号;
    QString 名称;
    QString 住所1;
    bool twoPhones = false;  // TEL1 / TEL2 in place of 電話番号
};
// The text search: every filled box (a text of blanks counts) must match
// somewhere in its column; in reading order, at most PartyMaxRows rows.
std::vector<PartyRow> PartyTextSearchRows(const Database& db, const QString& table, const PartyCriteria& c);

// ---- products

inline constexpr int ItemMaxRows = 3000;

struct ItemRow {
    Value 名称, 単位, 単価, 仕入単価, 商品区分, 売上非課税, 仕入非課税;
};
// By part of the name and by category (compared without regard to case),
// ordered by name.
std::vector<ItemRow> ItemSearchRows(const Database& db, const QString& name, const QString& category);
// Readings that begin with ch, its katakana or its half-width form.
std::vector<ItemRow> ItemKanaRows(const Database& db, const QString& ch);
// The product categories of コードマスタ, in code order, without Null.
QStringList ItemCategories(const Database& db);

// ---- memo phrases

// The memo phrases of コードマスタ in code order, without Null.
QStringList ReadMemoPhrases(const Database& data);
// Empties wメモ参照 and writes the phrases in one transaction; on failure
// the table keeps its last list and DbError is raised.
void RefillMemoTable(Workspace& ws, const QStringList& phrases);

// ---- postal codes

inline constexpr int PostalMaxRows = 1000;

// Digits of a typed postal code: full-width digits made ASCII, hyphens and
// blanks dropped.
QString NormalizePostalCode(const QString& typed);
// "1234567" -> "123-4567"; any other form as it is.
QString FormatPostalCode(const QString& stored);

struct PostalRow {
    QString 番号;   // as stored
    QString 住所;   // 県漢字 + 市町村漢字 + 町名漢字, Null parts empty
};
struct PostalResult {
    std::vector<PostalRow> rows;
    bool more = false;  // more rows matched than are kept
};
// Code prefix and part of the joined address; an empty box plays no part.
PostalResult PostalSearch(const Database& db, const QString& codeTyped, const QString& addressPart);

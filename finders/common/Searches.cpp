/*
 * Composes and runs the SQL of the lookup windows, and adds helpers for opening a lookup file, the
 * memo phrases and postal codes. Each query joins fixed text with ? placeholders, and every typed
 * word is bound as a parameter. LIKE words go through contains or startsWith, which escape them
 * and add the % wildcards that the "escape '\\'" clauses expect. The only caller text spliced into
 * SQL is a table name, and it passes through quoteIdent. Party and product results are capped
 * twice: by the query's limit and by readParty / readItems stopping at the row maximum.
 */
#include "finders/common/Searches.h"

#include "finders/common/Kana.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// contains gives a match anywhere in the column (%word%), while startsWith gives a prefix match
// (word%).
QString contains(const QString& word) { return u'%' + likeEscape(word) + u'%'; }
QString startsWith(const QString& word) { return likeEscape(word) + u'%'; }

// Reads the columns by name and stops at PartyMaxRows, whatever else the cursor holds.
std::vector<PartyRow> readParty(const Database& db, const QString& sql, const Params& params) {
    std::vector<PartyRow> rows;
    Recordset rs = db.openRecordset(sql, params);
    for (; !rs.eof() && int(rows.size()) < PartyMaxRows; rs.moveNext())
        rows.push_back(PartyRow{rs.value(u"名称"_s), rs.value(u"住所1"_s)});
    return rows;
}

std::vector<ItemRow> readItems(const Database& db, const QString& sql, const Params& params) {
    std::vector<ItemRow> rows;
    Recordset rs = db.openRecordset(sql, params);
    for (; !rs.eof() && int(rows.size()) < ItemMaxRows; rs.moveNext())
        rows.push_back(ItemRow{rs.value(u"名称"_s), rs.value(u"単位"_s), rs.value(u"単価"_s), rs.value(u"仕入単価"_s),
                               rs.value(u"商品区分"_s), rs.value(u"売上非課税"_s), rs.value(u"仕入非課税"_s)});
    return rows;
}

// Shared by both product queries; readItems reads these columns by name.
const QString ItemColumns = u"名称,単位,単価,仕入単価,商品区分,売上非課税,仕入非課税"_s;

}  // namespace

// A path that is empty or only blanks is refused before any open. For example, "  " with what =
// データファイル gives データファイルが指定されていません. asWork chooses which argument of ws.open gets the path, with
// the other left empty, and which error is reported.
QString OpenLookupFile(Workspace& ws, const QString& path, bool readOnly, const QString& what, bool asWork) {
    if (path.trimmed().isEmpty()) return u"%1が指定されていません"_s.arg(what);
    const OpenResult r = asWork ? ws.open(QString(), path, readOnly) : ws.open(path, QString(), readOnly);
    const QString error = asWork ? r.workError : r.dataError;
    if (!error.isEmpty()) return u"%1「%2」を開けません: %3"_s.arg(what, QDir::toNativeSeparators(path), error);
    return {};
}

// One prefix condition for the caption plus one per form that is present, all ORed. A caption with
// K, H, V and VK present gives five conditions; a caption with no forms gives just its own. The
// empty caption becomes "%" and matches every reading. ふりがな is selected but not read.
std::vector<PartyRow> ReadSansyoRows(const Database& db, const QString& table, const QString& caption) {
    const KanaForms f = GetKanaForms(caption);
    QString sql = u"select 名称,住所1,ふりがな from %1 where (ふりがな like ? escape '\\')"_s.arg(quoteIdent(table));
    Params params{startsWith(caption)};
    for (const auto* form : {&f.K, &f.H, &f.V, &f.P, &f.VK, &f.PK}) {
        if (!*form) continue;
        sql += u" or (ふりがな like ? escape '\\')"_s;
        params.push_back(startsWith(**form));
    }
    sql += u" order by ふりがな limit %1"_s.arg(PartyMaxRows);
    return readParty(db, sql, params);
}

// add appends "where" or "and" and pushes the word once per placeholder (uses), so the parameters
// stay in step with the ? marks. With twoPhones the phone word is bound twice; boxes that are
// truly empty add nothing.
std::vector<PartyRow> PartyTextSearchRows(const Database& db, const QString& table, const PartyCriteria& c) {
    QString sql = u"select 名称,住所1 from %1"_s.arg(quoteIdent(table));
    Params params;
    auto add = [&](const QString& condition, const QString& word, int uses) {
        sql += params.empty() ? u" where "_s : u" and "_s;
        sql += condition;
        for (int i = 0; i < uses; ++i) params.push_back(contains(word));
    };
    if (!c.かな.isEmpty()) add(u"ふりがな like ? escape '\\'"_s, c.かな, 1);
    if (!c.電話番号.isEmpty()) {
        if (c.twoPhones) add(u"(TEL1 like ? escape '\\' or TEL2 like ? escape '\\')"_s, c.電話番号, 2);
        else add(u"電話番号 like ? escape '\\'"_s, c.電話番号, 1);
    }
    if (!c.名称.isEmpty()) add(u"名称 like ? escape '\\'"_s, c.名称, 1);
    if (!c.住所1.isEmpty()) add(u"住所1 like ? escape '\\'"_s, c.住所1, 1);
    // With a filter the matching rows are few: the table is read once and
    // only the hits are sorted ("+" keeps the planner off the reading's
    // index, whose walk would look up every row of the table in its order;
    // rowid keeps the index's order among equal readings). Without one, the
    // index's first rows are the answer.
    sql += params.empty() ? u" order by ふりがな limit %1"_s.arg(PartyMaxRows)
                          : u" order by +ふりがな, rowid limit %1"_s.arg(PartyMaxRows);
    return readParty(db, sql, params);
}

// The name is matched anywhere, but the category must equal the whole stored value, ignoring case.
// With neither given, the first ItemMaxRows products by name are returned.
std::vector<ItemRow> ItemSearchRows(const Database& db, const QString& name, const QString& category) {
    QString sql = u"select %1 from 商品マスタ"_s.arg(ItemColumns);
    Params params;
    if (!name.isEmpty()) {
        sql += u" where 名称 like ? escape '\\'"_s;
        params.push_back(contains(name));
    }
    if (!category.isEmpty()) {
        sql += params.empty() ? u" where "_s : u" and "_s;
        sql += u"商品区分 = ? collate nocase"_s;
        params.push_back(category);
    }
    sql += u" order by 名称 limit %1"_s.arg(ItemMaxRows);
    return readItems(db, sql, params);
}

std::vector<ItemRow> ItemKanaRows(const Database& db, const QString& ch) {
    // A character outside the table leaves both forms empty; their patterns
    // then match every reading, which is what the blank buttons list.
    const KanaStr k = GetKanaStr(ch);
    const QString sql = u"select %1 from 商品マスタ where (ふりがな like ? escape '\\') or (ふりがな like ? escape '\\')"
                        u" or (ふりがな like ? escape '\\') order by ふりがな limit %2"_s.arg(ItemColumns).arg(ItemMaxRows);
    // The three words bind in the order of the three ? marks; ch itself is always one of them.
    return readItems(db, sql, {startsWith(ch), startsWith(k.kata), startsWith(k.half)});
}

// Null names are dropped while reading, whereas ReadMemoPhrases filters them in SQL.
QStringList ItemCategories(const Database& db) {
    QStringList out;
    Recordset rs = db.openRecordset(u"select sname from コードマスタ where kcode = ? order by code"_s, {Value(u"商品区分"_s)});
    for (; !rs.eof(); rs.moveNext())
        if (!rs.value(0).isNull()) out << rs.value(0).toString();
    return out;
}

QStringList ReadMemoPhrases(const Database& data) {
    QStringList out;
    Recordset rs = data.openRecordset(u"select sname from コードマスタ where kcode = ? and sname is not null order by code"_s,
                                      {Value(u"メモ"_s)});
    for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
    return out;
}

// The delete and every insert run inside t; commit is reached only after the last insert succeeds.
void RefillMemoTable(Workspace& ws, const QStringList& phrases) {
    const Database work = ws.work();
    Transaction t(ws);
    work.execute(u"delete from work.wメモ参照"_s);
    for (const QString& p : phrases) work.execute(u"insert into work.wメモ参照 (sname) values (?)"_s, {Value(p)});
    t.commit();
}

// Full-width digits shift by their offset from ０, so ３ becomes 3. Dash-like marks and whitespace
// are dropped, and anything else is kept. For example, "１２３－４５６７" becomes "1234567" and "12a"
// stays "12a".
QString NormalizePostalCode(const QString& typed) {
    QString out;
    for (QChar c : typed) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９') out += QChar(u'0' + (u - u'０'));
        else if (u == u'-' || u == u'－' || u == u'‐' || u == u'−' || u == u'ー' || u == u'ｰ' || c.isSpace()) continue;
        else out += c;
    }
    return out;
}

QString FormatPostalCode(const QString& stored) {
    // Only exactly seven characters are split, whatever they are.
    if (stored.size() == 7) return stored.left(3) + u'-' + stored.mid(3);
    return stored;
}

PostalResult PostalSearch(const Database& db, const QString& codeTyped, const QString& addressPart) {
    QString sql = u"select 番号,県漢字,市町村漢字,町名漢字 from 郵便番号"_s;
    Params params;
    QStringList where;
    const QString code = NormalizePostalCode(codeTyped);
    static const QRegularExpression digits(u"^[0-9]+$"_s);
    // Non-empty, since the pattern needs one or more digits. The range runs from code to code with
    // its last character raised by one. For example, "123" gives 番号 >= "123" and < "124", which
    // covers every "123…". "129" gives the bound "12:", as ':' follows '9'.
    if (digits.match(code).hasMatch()) {
        // A range over the index on 番号 in place of LIKE, which would scan.
        QString upper = code;
        upper[upper.size() - 1] = QChar(upper.back().unicode() + 1);
        where << u"番号 >= ? and 番号 < ?"_s;
        params.push_back(code);
        params.push_back(upper);
    } else if (!code.isEmpty()) {
        where << u"番号 like ? escape '\\'"_s;
        params.push_back(startsWith(code));
    }
    if (!addressPart.isEmpty()) {
        where << u"(coalesce(県漢字,'') || coalesce(市町村漢字,'') || coalesce(町名漢字,'')) like ? escape '\\'"_s;
        params.push_back(contains(addressPart));
    }
    if (!where.isEmpty()) sql += u" where "_s + where.join(u" and "_s);
    // rowid orders equal codes. The extra row lets more be detected without counting.
    sql += u" order by 番号, rowid limit %1"_s.arg(PostalMaxRows + 1);
    PostalResult r;
    Recordset rs = db.openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        // For example, 1001 rows fetched keep 1000 and set more; exactly 1000 rows leave more
        // false.
        if (int(r.rows.size()) == PostalMaxRows) {
            r.more = true;
            break;
        }
        r.rows.push_back(PostalRow{rs.value(0).toString(),
                                   rs.value(1).toString() + rs.value(2).toString() + rs.value(3).toString()});
    }
    return r;
}

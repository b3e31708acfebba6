/*
 * Reads and fills the word slots of コードマスタ. registerWord loads every row of a kind in code order
 * and makes two passes over them. The first refuses a word the kind already holds; the second
 * writes the word into the first slot whose sname is Null or empty. AddCmdコード adds company-setting
 * switches for three kinds, and RegisterコードWord wraps it in its own transaction and reports a
 * DbError.
 */
#include "app/core/codes.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"

using namespace Qt::StringLiterals;

namespace {

// A slot is free when its word is Null or "": the code-table screen saves
// empty grid rows as "", and the bulk delete sets Null.
bool registerWord(const QString& kind, const QString& word) {
    Recordset rs = DataEnv.DataDB.openRecordset(
        u"select * from コードマスタ where kcode = ? order by code"_s, {kind});
    // A kind with no rows has no slot to fill.
    if (rs.eof()) return false;
    // Duplicates are searched across all rows first, so a word already held in a later slot is not
    // written again into an earlier free one. An empty word matches any "" slot and is refused.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const Value v = rs[u"sname"_s];
        if (!v.isNull() && v.toString() == word) return false;
    }
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const Value v = rs[u"sname"_s];
        if (v.isNull() || v.toString().isEmpty()) {
            rs.edit();
            rs.set(u"sname"_s, word);
            rs.update();
            return true;
        }
    }
    // Every slot of the kind already holds a word.
    return false;
}

}  // namespace

QStringList ReadコードList(const QString& kind) {
    QStringList words;
    Recordset rs = DataEnv.DataDB.openRecordset(
        u"select sname from コードマスタ where kcode = ? and sname is not null order by code"_s, {kind});
    for (; !rs.eof(); rs.moveNext()) words << rs.value(0).toString();
    return words;
}

std::optional<bool> AddCmdコード(QString kind, QString word) {
    const 自社情報Rec& s = 自社情報Settings;
    // Only these three kinds have a switch; every other kind is always registered.
    if ((kind == u"単位" && !s.単位登録) || (kind == u"敬称" && !s.敬称登録) ||
        (kind == u"商品区分" && !s.商品区分))
        return std::nullopt;
    return registerWord(kind, word);
}

// The result is discarded, so a full or duplicate slot passes silently.
void AddCmd入金金種(QString word) { registerWord(u"入金金種"_s, word); }

void AddCmd出金金種(QString word) { registerWord(u"出金金種"_s, word); }

std::optional<bool> RegisterコードWord(const QString& kind, const QString& word, const QString& what) {
    try {
        Transaction t(DataEnv.Ws);
        const std::optional<bool> stored = AddCmdコード(kind, word);
        // A DbError thrown by the call skips this commit.
        t.commit();
        return stored;
    } catch (const DbError& e) {
        // With no `what` and the word "箱", the failure is reported as "コード「箱」の登録".
        ReportDbFailure(e, what.isEmpty() ? QStringLiteral("コード「%1」の登録").arg(word) : what);
        return std::nullopt;
    }
}

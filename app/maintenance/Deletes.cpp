/*
 * Deletes data from the database: routines for each table, resets of the company and print rows to
 * fixed values, and deletes for a named customer or supplier. A table maps each bulk-delete button
 * to routines that run in order. Each delete the user starts asks first, runs its statements in
 * one transaction on DataEnv.Ws against DataEnv.DataDB, reports any failure and then shows
 * completion. A bulk delete of everything also reloads the in-memory settings from the reset rows.
 */
#include "app/maintenance/Deletes.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

void DelAllUriageList(const Database& db) {
    db.execute(u"delete from 顧客元帳"_s);
    db.execute(u"delete from 顧客元帳ヘッダ"_s);
    // Besides the ledger rows, the sales slip number MAX in the company row is set to Null.
    db.execute(u"update 自社情報 set 売上伝票番号MAX = null"_s);
}

void DelAllSiireList(const Database& db) {
    db.execute(u"delete from 仕入元帳"_s);
    db.execute(u"delete from 仕入元帳ヘッダ"_s);
    db.execute(u"update 自社情報 set 仕入伝票番号MAX = null"_s);
}

void DelAllMitumori(const Database& db) {
    db.execute(u"delete from 見積書"_s);
    db.execute(u"delete from 見積書ヘッダ"_s);
}

void DelAllSyohin(const Database& db) { db.execute(u"delete from 商品マスタ"_s); }
void DelAllCodeMaster(const Database& db) { db.execute(u"update コードマスタ set sname = null"_s); }
void DelAllKokyaku(const Database& db) { db.execute(u"delete from 顧客マスタ"_s); }
void DelAllSiiresaki(const Database& db) { db.execute(u"delete from 仕入先マスタ"_s); }
void DelAllSiire実績(const Database& db) { db.execute(u"delete from 商品仕入実績"_s); }

// An empty name deletes every sales record. Any other name deletes the rows whose 顧客名 matches it
// without regard to case.
void Del売上実績(const Database& db, const QString& customer) {
    if (customer.isEmpty())
        db.execute(u"delete from 商品売上実績"_s);
    else
        db.execute(u"delete from 商品売上実績 where 顧客名 = ? collate nocase"_s, {Value(customer)});
}

namespace {

// The columns of the reset company row that are set, all but the four
// texts True; every other column stays Null.
const char16_t* const kResetTexts[][2] = {
    {u"年号", u"西暦"}, {u"税区分", u"外税"}, {u"税端数", u"切り捨て"}, {u"税処理", u"伝票"}};
const char16_t* const kResetSwitches[] = {
    u"顧客登録", u"商品登録", u"単位登録", u"担当登録", u"敬称登録", u"仕入先登録", u"仕入担当登録", u"但書自動登録",
    u"入金金種", u"出金金種", u"入金予定管理", u"支払予定管理",
    u"請求書FAX", u"請求書顧客名", u"請求書名称2", u"請求書取引銀行1", u"請求書取引銀行2", u"請求書取引銀行3",
    u"請求書住所1", u"請求書電話番号", u"請求書郵便番号",
    u"売伝FAX", u"売伝顧客名", u"売伝名称2", u"売伝取引銀行1", u"売伝取引銀行2", u"売伝取引銀行3", u"売伝住所1",
    u"売伝電話番号", u"売伝郵便番号",
    u"単価数量ゼロ表示", u"顧客区分", u"仕入先区分", u"在庫管理", u"売上単価入力スキップ", u"仕入単価入力スキップ"};

// Delete印刷情報 sets every one of these columns True.
const char16_t* const kPrintSwitches[] = {u"N410自社情報印刷", u"N420自社情報印刷", u"N430自社情報印刷",
                                          u"B610自社情報印刷", u"B620自社情報印刷", u"B630自社情報印刷",
                                          u"B640自社情報印刷", u"B650自社情報印刷"};

// Deletes every row of the table and adds one holding only these values.
void resetRow(const Database& db, const QString& table, const QStringList& columns, const Params& values) {
    // Identifiers are quoted, and values are bound as parameters in the same order as the columns.
    db.execute(u"delete from %1"_s.arg(quoteIdent(table)));
    QStringList cols, marks;
    for (const QString& c : columns) {
        cols << quoteIdent(c);
        marks << u"?"_s;
    }
    db.execute(u"insert into %1 (%2) values (%3)"_s.arg(quoteIdent(table), cols.join(u", "_s), marks.join(u", "_s)),
               values);
}

}  // namespace

// The reset row holds the four texts, such as 年号 = 西暦, and True for each switch. Every other
// column is Null.
void Delete自社情報(const Database& db) {
    QStringList cols;
    Params values;
    for (const auto& t : kResetTexts) {
        cols << QString::fromUtf16(t[0]);
        values.emplace_back(QString::fromUtf16(t[1]));
    }
    for (const char16_t* c : kResetSwitches) {
        cols << QString::fromUtf16(c);
        values.emplace_back(true);
    }
    resetRow(db, u"自社情報"_s, cols, values);
}

// Only the two paper names N-410 and B-610 and the eight print switches are set.
void Delete印刷情報(const Database& db) {
    QStringList cols{u"売上伝票用紙"_s, u"請求書用紙"_s};
    Params values{Value(u"N-410"_s), Value(u"B-610"_s)};
    for (const char16_t* c : kPrintSwitches) {
        cols << QString::fromUtf16(c);
        values.emplace_back(true);
    }
    resetRow(db, u"印刷情報"_s, cols, values);
}

namespace {

using Routine = void (*)(const Database&);

// An empty name deletes every sales record, and this adapter fits Del売上実績 to Routine's signature
// for that.
void delAll売上実績(const Database& db) { Del売上実績(db, QString()); }

struct BulkRow {
    BulkDeleteDesc desc;
    std::vector<Routine> routines;
};

// The table is built once. The すべて row runs eleven routines in the order listed, the company and
// print resets last.
const std::vector<BulkRow>& bulkTable() {
    static const std::vector<BulkRow> t{
        {{BulkDelete::売上伝票, u"すべての売上伝票"}, {DelAllUriageList}},
        {{BulkDelete::仕入伝票, u"すべての仕入伝票"}, {DelAllSiireList}},
        {{BulkDelete::見積書, u"すべての見積書"}, {DelAllMitumori}},
        {{BulkDelete::商品, u"すべての商品情報"}, {DelAllSyohin}},
        {{BulkDelete::コード表, u"すべてのコード表"}, {DelAllCodeMaster}},
        {{BulkDelete::顧客と売上, u"すべての顧客情報、売上伝票"}, {DelAllUriageList, DelAllKokyaku}},
        {{BulkDelete::仕入先と仕入, u"すべての仕入先情報、仕入伝票"}, {DelAllSiireList, DelAllSiiresaki, DelAllSiire実績}},
        {{BulkDelete::すべて, u"すべてのデータ"},
         {DelAllUriageList, DelAllKokyaku, DelAllMitumori, delAll売上実績, DelAllSiireList, DelAllSiiresaki,
          DelAllSiire実績, DelAllSyohin, DelAllCodeMaster, Delete自社情報, Delete印刷情報}},
    };
    return t;
}

// A button the table lacks falls back to the first row, the sales slips.
const BulkRow& rowOf(BulkDelete button) {
    for (const BulkRow& r : bulkTable())
        if (r.desc.button == button) return r;
    return bulkTable().front();
}

// Runs the statements in one transaction; false after reporting a failure.
bool inTransaction(const QString& what, const std::function<void(const Database&)>& body) {
    try {
        Transaction t(DataEnv.Ws);
        body(DataEnv.DataDB);
        t.commit();
        return true;
    } catch (const DbError& e) {
        ReportDbFailure(e, what);
        return false;
    }
}

}  // namespace

const BulkDeleteDesc& BulkDeleteOf(BulkDelete button) { return rowOf(button).desc; }

// Returns false when the user declines or the transaction fails. The completion message shows only
// after a commit.
bool RunBulkDelete(BulkDelete button) {
    const BulkRow& row = rowOf(button);
    const QString subject = QString::fromUtf16(row.desc.subject);
    if (!ShowMsg(Msg::削除伝票確認2, subject)) return false;
    const bool ok = inTransaction(subject + u"の削除"_s, [&](const Database& db) {
        for (Routine r : row.routines) r(db);
    });
    if (!ok) return false;
    if (button == BulkDelete::すべて) {
        // The slips must not go on with settings the file no longer holds:
        // a column the reset row leaves Null takes the load's default, not
        // the value held before.
        自社情報Settings = 自社情報Rec{};
        用紙Settings = 用紙Rec{};
        try {
            Load自社情報();
            Read用紙設定();
        } catch (const DbError& e) {
            ReportDbFailure(e, u"設定の読み込み"_s);
        }
    }
    ShowMsg(Msg::削除伝票完了2, subject);
    return true;
}

// focusName is cleared first and set only when the name is missing. The four deletes match the
// ledger and sales records by 顧客名 and the header and master by 名称, all without regard to case.
bool DelSiteiKokyaku(const QString& name, bool* focusName) {
    if (focusName) *focusName = false;
    if (name.isEmpty()) {
        ShowMsg(Msg::入力必須入力なし, u"顧客名が"_s);
        if (focusName) *focusName = true;
        return false;
    }
    const QString subject = name + u"の顧客情報、売上伝票"_s;
    if (!ShowMsg(Msg::削除伝票確認2, subject)) return false;
    const Params p{Value(name)};
    const bool ok = inTransaction(subject + u"の削除"_s, [&](const Database& db) {
        db.execute(u"delete from 顧客元帳 where 顧客名 = ? collate nocase"_s, p);
        db.execute(u"delete from 顧客元帳ヘッダ where 名称 = ? collate nocase"_s, p);
        db.execute(u"delete from 顧客マスタ where 名称 = ? collate nocase"_s, p);
        db.execute(u"delete from 商品売上実績 where 顧客名 = ? collate nocase"_s, p);
    });
    if (!ok) return false;
    ShowMsg(Msg::削除伝票完了2, subject);
    return true;
}

bool DelSiteiSiireaki(const QString& name, bool* focusName) {
    if (focusName) *focusName = false;
    if (name.isEmpty()) {
        ShowMsg(Msg::入力必須入力なし, u"仕入先名が"_s);
        if (focusName) *focusName = true;
        return false;
    }
    // The question has no "の" between the name and its subject; the report has.
    if (!ShowMsg(Msg::削除伝票確認2, name + u"仕入先情報、仕入伝票"_s)) return false;
    const QString subject = name + u"の仕入先情報、仕入伝票"_s;
    const Params p{Value(name)};
    const bool ok = inTransaction(subject + u"の削除"_s, [&](const Database& db) {
        db.execute(u"delete from 仕入元帳 where 仕入先名 = ? collate nocase"_s, p);
        // A header renamed before the rename set both of its names holds the
        // supplier's present name in 名称 alone.
        db.execute(u"delete from 仕入元帳ヘッダ where 仕入先名 = ?1 collate nocase or 名称 = ?1 collate nocase"_s, p);
        db.execute(u"delete from 仕入先マスタ where 名称 = ? collate nocase"_s, p);
        db.execute(u"delete from 商品仕入実績 where 仕入先名 = ? collate nocase"_s, p);
    });
    if (!ok) return false;
    ShowMsg(Msg::削除伝票完了2, subject);
    return true;
}

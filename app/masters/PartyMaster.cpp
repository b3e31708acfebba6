/*
 * Runs the customer and supplier masters through one code path parameterised by a MasterSide. k顧客
 * and k仕入先 supply the table names, the kind and trade-kind columns, the list columns and two
 * flags. ReadPartyList copies master rows from DataDB into the side's work list in WorkDB.
 * OnOffPartyList and ChkMarkLine work on that list's チェック column, and DeleteMarkedParties reads
 * the marks back to delete masters. LoadPartyDetail and EntryPartyDetail move one row between the
 * master and a PartyDetail. ledgerGuard also serves as the customer test for the customer-only
 * columns.
 */
#include "app/masters/PartyMaster.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/SharedHelpers.h"

using namespace Qt::StringLiterals;

// Customers: both flags on, so deletes check the ledger and the newest-first order is offered. 敬称
// is listed as the sixth column.
const MasterSide k顧客{u"顧客マスタ", u"w顧客一覧", u"顧客区分", u"売上区分",
                       {u"名称"_s, u"電話番号"_s, u"郵便番号"_s, u"住所1"_s, u"住所2"_s, u"敬称"_s},
                       true, true};
// Suppliers: both flags off. ふりがな takes the second list column, and "新規登録順" falls through to kana
// order.
const MasterSide k仕入先{u"仕入先マスタ", u"w仕入先一覧", u"仕入先区分", u"仕入区分",
                         {u"名称"_s, u"ふりがな"_s, u"郵便番号"_s, u"住所1"_s, u"住所2"_s, u"電話番号"_s},
                         false, false};

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }

// Every order ends on rowid, so rows with equal keys keep the master's row order.
QString orderClause(const MasterSide& side, const QString& order) {
    if (order.isEmpty() || order == u"登録順") return u" order by 登録日, rowid"_s;
    if (side.newestOrder && order == u"新規登録順") return u" order by 登録日 desc, rowid"_s;
    return u" order by ふりがな, rowid"_s;
}

// Null and empty values both become an empty QString.
QString text(const Value& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

// A numeric 0 also counts as no day: 締日 0 gives "", and 20 gives "20".
QString dayText(const Value& v) {
    if (v.isNull() || v.isEmpty()) return QString();
    if (v.isNumber() && v.toInt() == 0) return QString();
    return v.toString();
}

}  // namespace

qint64 ReadPartyList(const MasterSide& side, const QString& kind, const QString& order, const ProgressFn& progress) {
    const Database data = DataEnv.DataDB;
    const Database work = DataEnv.WorkDB;
    // The delete runs before the Transaction opens, so a failed read still leaves the list empty.
    work.execute(u"delete from "_s + S(side.list));
    Transaction t(DataEnv.Ws);
    Progress.ProgressValue = 10;
    // The progress total counts every master row, not only the rows of the requested kind.
    Progress.ProgressTotal = data.scalar(u"select count(*) from "_s + S(side.master)).toInt();
    QString sql = u"select "_s + side.listColumns.join(u", "_s) + u" from "_s + S(side.master);
    Params params;
    if (!kind.isEmpty()) {
        sql += u" where "_s + S(side.区分) + u" = ?"_s;
        params.push_back(kind);
    }
    sql += orderClause(side, order);
    QStringList q;
    // The loop runs to <=, giving one placeholder more than there are list columns; the extra one
    // is for チェック. Six columns give seven "?".
    for (int i = 0; i <= side.listColumns.size(); ++i) q << u"?"_s;
    const QString insert = u"insert into "_s + S(side.list) + u" (チェック, "_s + side.listColumns.join(u", "_s) +
                           u") values ("_s + q.join(u", "_s) + u")"_s;
    qint64 count = 0;
    for (Cursor c = data.openCursor(sql, params); !c.eof(); c.moveNext()) {
        // Every copied row starts with its mark off.
        Params values{false};
        for (int i = 0; i < side.listColumns.size(); ++i) values.push_back(c.value(i));
        work.execute(insert, values);
        StepProgress(++count);
        // The callback gets the percentage StepProgress has just advanced, not the row count.
        if (progress) progress(Progress.ProgressValue);
    }
    t.commit();
    return count;
}

void OnOffPartyList(const MasterSide& side, bool on) {
    DataEnv.WorkDB.execute(u"update "_s + S(side.list) + u" set チェック = ?"_s, {on});
}

bool ChkMarkLine(const MasterSide& side) {
    return HasMarkedRows(S(side.list));
}

PartyDeleteResult DeleteMarkedParties(const MasterSide& side) {
    PartyDeleteResult result;
    const Database data = DataEnv.DataDB;
    Transaction t(DataEnv.Ws);
    const QString del = u"delete from "_s + S(side.master) + u" where 名称 = ?"_s;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 名称 from "_s + S(side.list) +
                                              u" where チェック <> 0 order by rowid"_s);
         !c.eof(); c.moveNext()) {
        const Value name = c.value(0);
        // A row without a name cannot be matched to a master row, so it is skipped.
        if (name.isNull()) continue;
        if (side.ledgerGuard &&
            !data.scalar(u"select 1 from 顧客元帳 where 顧客名 = ? limit 1"_s, {name}).isNull()) {
            result.refused << name.toString();
            continue;
        }
        // Only names whose delete removed a row are counted, so a name marked twice counts once.
        result.deleted += data.execute(del, {name}) > 0 ? 1 : 0;
    }
    t.commit();
    return result;
}

std::optional<PartyDetail> LoadPartyDetail(const MasterSide& side, const QString& name, const PartyDetail& blank) {
    Recordset rs = DataEnv.DataDB.openRecordset(u"select * from "_s + S(side.master) + u" where 名称 = ?"_s, {name});
    if (rs.eof()) return std::nullopt;
    PartyDetail p = blank;
    const bool customer = side.ledgerGuard;
    // A Null column keeps the cleared panel's value, except where noted.
    auto keep = [&rs](const char16_t* col, QString& field) {
        const Value v = rs[S(col)];
        if (!v.isNull()) field = v.toString();
    };
    p.名称 = rs[u"名称"_s].toString();
    keep(u"住所1", p.住所1);
    keep(u"住所2", p.住所2);
    keep(u"ふりがな", p.ふりがな);
    keep(u"電話番号", p.電話番号);
    keep(u"fax", p.fax);
    keep(u"郵便番号", p.郵便番号);
    keep(u"支払月", p.支払月);
    keep(u"税区分", p.税区分);
    keep(u"税端数", p.税端数);
    keep(u"税処理", p.税処理);
    keep(u"支払日", p.支払日);
    // For customers, 区分 is set again below with text(), so a Null kind shows as "" there instead
    // of the blank panel's value.
    keep(side.区分, p.区分);
    const Value 取引 = rs[S(side.取引区分)];
    if (customer) {
        p.区分 = text(rs[S(side.区分)]);
        p.敬称 = text(rs[u"敬称"_s]);
        keep(u"mail", p.mail);
        keep(u"備考", p.備考);
        p.印刷名 = text(rs[u"印刷名"_s]);
        p.請求先名 = text(rs[u"請求先名"_s]);
        // dayText overrides the 支払日 kept above, so a stored 0 or Null shows as an empty box.
        p.締日 = dayText(rs[u"締日"_s]);
        p.支払日 = dayText(rs[u"支払日"_s]);
        // A Null trade kind falls back to the company's default sales kind.
        p.取引区分 = 取引.isNull() ? 自社情報Settings.売上区分 : 取引.toString();
    } else {
        // A closing day that is Null, 0 or not a number is the month end.
        const QString day = dayText(rs[u"締日"_s]);
        bool ok = false;
        day.toInt(&ok);
        // "15" stays "15". A Null, 0 or non-numeric day gives "", which fails toInt and becomes
        // "31".
        p.締日 = ok ? day : u"31"_s;
        p.取引区分 = 取引.isNull() ? 自社情報Settings.仕入区分 : 取引.toString();
    }
    const Value d = rs[u"登録日"_s];
    p.登録日 = d.isNull() ? std::nullopt : std::optional<QDate>(d.toDate().date());
    p.クイック = rs[u"クイック"_s].toBool();
    return p;
}

bool EntryPartyDetail(const MasterSide& side, const PartyDetail& p) {
    // The empty-name check comes before the Transaction, so nothing at all is opened or written.
    if (p.名称.isEmpty()) return false;
    const bool customer = side.ledgerGuard;
    Transaction t(DataEnv.Ws);
    Recordset rs = DataEnv.DataDB.openRecordset(u"select * from "_s + S(side.master) + u" where 名称 = ?"_s, {p.名称});
    // An upsert: a new record when no master row has the name, else an edit of the row found.
    if (rs.eof()) rs.addNew(); else rs.edit();
    rs.set(u"名称"_s, p.名称);
    rs.set(S(side.区分), p.区分);
    rs.set(u"住所1"_s, p.住所1);
    rs.set(u"住所2"_s, p.住所2);
    rs.set(u"電話番号"_s, p.電話番号);
    rs.set(u"fax"_s, p.fax);
    rs.set(u"郵便番号"_s, p.郵便番号);
    rs.set(u"ふりがな"_s, p.ふりがな);
    rs.set(u"税区分"_s, p.税区分);
    rs.set(u"税端数"_s, p.税端数);
    rs.set(u"税処理"_s, p.税処理);
    // Days are stored as numbers; an empty box leaves the stored day.
    if (!p.締日.isEmpty()) rs.set(u"締日"_s, p.締日.toInt());
    if (!p.支払日.isEmpty()) rs.set(u"支払日"_s, p.支払日.toInt());
    rs.set(u"支払月"_s, p.支払月);
    // A panel without a date stamps today.
    rs.set(u"登録日"_s, Value(p.登録日.value_or(Today())));
    const QString 取引 = p.取引区分.isEmpty()
                             ? (customer ? 自社情報Settings.売上区分 : 自社情報Settings.仕入区分)
                             : p.取引区分;
    rs.set(S(side.取引区分), 取引);
    rs.set(u"クイック"_s, p.クイック);
    // Customer-only columns; for suppliers, the stored values are left as they are.
    if (customer) {
        rs.set(u"mail"_s, p.mail);
        rs.set(u"敬称"_s, p.敬称);
        rs.set(u"印刷名"_s, p.印刷名);
        rs.set(u"請求先名"_s, p.請求先名);
        rs.set(u"備考"_s, p.備考);
    }
    rs.update();
    t.commit();
    return true;
}

QString DigitsOnly(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

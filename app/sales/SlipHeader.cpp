/*
 * Reads customer names and one customer's master row from 顧客マスタ in DataEnv.DataDB, and writes that
 * row back. Read顧客名List builds its filter and its order from two combo words. Read顧客詳細Row maps one
 * row into a 顧客詳細Rec, taking the company's 自社情報Rec words where the four tax and sales fields are
 * empty. Entry顧客詳細Row turns a record back into a column list and a matching parameter list, and
 * chooses insert or update by whether a row of that 名称 already exists.
 */
#include "app/sales/SlipHeader.h"

#include "app/base/DataEnv.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

QStringList Read顧客名List(const QString& quick, const QString& order) {
    QString sql = u"select 名称 from 顧客マスタ"_s;
    if (quick == u"クイック") sql += u" where クイック = 1"_s;
    // rowid breaks ties between customers registered on the same day, so the order is stable.
    // 新規登録順 reverses both keys, so the newest registration comes first, and within a day the last
    // inserted row comes first.
    if (order == u"新規登録順") sql += u" order by 登録日 desc, rowid desc"_s;
    else if (order == u"ふりがな") sql += u" order by ふりがな, rowid"_s;
    else sql += u" order by 登録日, rowid"_s;
    // One name per row, in the query's order; names that repeat in the table repeat here.
    QStringList names;
    Recordset rs = DataEnv.DataDB.openRecordset(sql);
    for (; !rs.eof(); rs.moveNext()) names << rs.value(0).toString();
    return names;
}

namespace {
// A Null column reads as an empty QString, so Null and empty text come out alike in the record.
QString text(const Recordset& rs, const QString& column) {
    const Value v = rs.value(column);
    return v.isNull() ? QString() : v.toString();
}
// An empty customer word gives way to the company's: for example, a 税区分 stored as Null or as empty
// text becomes s.税区分.
QString orSetting(const QString& word, const QString& setting) { return word.isEmpty() ? setting : word; }
// A stored day of 0 is shown as no day.
Value day(const Recordset& rs, const QString& column) {
    const Value v = rs.value(column);
    // Example: a stored 15 gives Value(15), while a stored 0 or Null gives a Null Value, which
    // Entry顧客詳細Row then leaves out of its write.
    return v.isNull() || v.toInt() == 0 ? Value() : Value(v.toInt());
}
}  // namespace

std::optional<顧客詳細Rec> Read顧客詳細Row(const QString& name, const 自社情報Rec& s) {
    Recordset rs = DataEnv.DataDB.openRecordset(u"select * from 顧客マスタ where 名称 = ?"_s, {name});
    // No row of that name: the caller gets nullopt, not an empty record.
    if (rs.eof()) return std::nullopt;
    顧客詳細Rec r;
    r.名称 = text(rs, u"名称"_s);
    r.住所1 = text(rs, u"住所1"_s);
    r.住所2 = text(rs, u"住所2"_s);
    r.敬称 = text(rs, u"敬称"_s);
    r.mail = text(rs, u"mail"_s);
    r.ふりがな = text(rs, u"ふりがな"_s);
    r.電話番号 = text(rs, u"電話番号"_s);
    r.fax = text(rs, u"fax"_s);
    r.郵便番号 = text(rs, u"郵便番号"_s);
    r.支払月 = text(rs, u"支払月"_s);
    r.備考 = text(rs, u"備考"_s);
    r.印刷名 = text(rs, u"印刷名"_s);
    r.請求先名 = text(rs, u"請求先名"_s);
    r.税区分 = orSetting(text(rs, u"税区分"_s), s.税区分);
    r.税端数 = orSetting(text(rs, u"税端数"_s), s.税端数);
    r.税処理 = orSetting(text(rs, u"税処理"_s), s.税処理);
    r.顧客区分 = text(rs, u"顧客区分"_s);
    r.売上区分 = orSetting(text(rs, u"売上区分"_s), s.売上区分);
    const Value registered = rs.value(u"登録日"_s);
    // 登録日 stays unset unless the column holds a valid date; registering such a record later writes
    // today for it.
    if (!registered.isNull() && registered.toDate().date().isValid()) r.登録日 = registered.toDate().date();
    r.締日 = day(rs, u"締日"_s);
    r.支払日 = day(rs, u"支払日"_s);
    // A Null クイック reads as false.
    r.クイック = !rs.value(u"クイック"_s).isNull() && rs.value(u"クイック"_s).toBool();
    return r;
}

// Builds the columns and values side by side, so the nth column always pairs with the nth
// parameter, and the same two lists serve both the insert and the update.
void Entry顧客詳細Row(const 顧客詳細Rec& r, const 自社情報Rec& s, QDate today) {
    // The rowid lookup and the write run under one transaction, which is committed only after the
    // write has returned.
    Transaction t(DataEnv.Ws);
    // A Null rowid means no row of this name yet, and that chooses the insert below.
    const Value rowid = DataEnv.DataDB.scalar(u"select rowid from 顧客マスタ where 名称 = ?"_s, {r.名称});
    QStringList columns{u"名称"_s, u"顧客区分"_s, u"住所1"_s, u"住所2"_s, u"mail"_s, u"敬称"_s, u"電話番号"_s,
                        u"fax"_s, u"郵便番号"_s, u"ふりがな"_s, u"税区分"_s, u"税端数"_s, u"税処理"_s, u"印刷名"_s};
    Params values{r.名称, r.顧客区分, r.住所1, r.住所2, r.mail, r.敬称, r.電話番号,
                  r.fax, r.郵便番号, r.ふりがな, r.税区分, r.税端数, r.税処理, r.印刷名};
    // A Null day is left out of the column list: an update keeps the stored day, and an insert
    // does not set it.
    if (!r.締日.isNull()) {
        columns << u"締日"_s;
        values.push_back(r.締日);
    }
    columns << u"登録日"_s;
    // A record without 登録日 is registered as of today.
    values.push_back(Value(r.登録日.value_or(today)));
    columns << u"売上区分"_s;
    values.push_back(r.売上区分.isEmpty() ? s.売上区分 : r.売上区分);
    if (!r.支払日.isNull()) {
        columns << u"支払日"_s;
        values.push_back(r.支払日);
    }
    columns << u"支払月"_s << u"備考"_s << u"クイック"_s;
    values.push_back(r.支払月);
    values.push_back(r.備考);
    values.push_back(r.クイック);
    if (rowid.isNull()) {
        QStringList marks;
        // One placeholder per column: 21 when both days are given, 19 when neither is.
        for (qsizetype i = 0; i < columns.size(); ++i) marks << u"?"_s;
        DataEnv.DataDB.execute(
            u"insert into 顧客マスタ (%1) values (%2)"_s.arg(columns.join(u", "_s), marks.join(u", "_s)), values);
    } else {
        QStringList sets;
        for (const QString& c : columns) sets << c + u" = ?"_s;
        // rowid goes last, to match the trailing ? of the where clause.
        values.push_back(rowid);
        DataEnv.DataDB.execute(u"update 顧客マスタ set %1 where rowid = ?"_s.arg(sets.join(u", "_s)), values);
    }
    t.commit();
}

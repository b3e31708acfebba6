/*
 * Supplies the receipts list's data routines. They are period helpers built on Get締め期間, a query
 * over 顧客元帳 built from a filter, and a read that copies the query's rows into w入金一覧 with display
 * dates and slip kinds; 入金一覧合計 then sums the amounts. The query's parameters are pushed in the
 * order of its placeholders, so the two must stay in step.
 */
#include "app/receipts/ReceiptList.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/core/dates.h"
#include "platform/text/Format.h"

using namespace Qt::StringLiterals;

namespace {

入金一覧期間 periodOf(const std::optional<締め期間>& p) {
    // No closing period gives a period with neither end.
    if (!p) return {};
    return {Date::parse(p->開始日).date(), Date::parse(p->終了日).date()};
}

}  // namespace

入金一覧期間 Default入金一覧期間(const 入金一覧期間& shown) {
    // With nothing shown, today's closing period is taken with 締日 0. A start alone takes its end
    // from the start's own period, and anything else is returned as it is, including an end with
    // no start.
    if (!shown.開始 && !shown.終了) return periodOf(Get締め期間(Value(Date(Today())), Value(0)));
    if (shown.開始 && !shown.終了) return {shown.開始, periodOf(Get締め期間(Value(Date(*shown.開始)), Value(0))).終了};
    return shown;
}

入金一覧期間 Move入金一覧月(QDate start, int months) {
    const auto moved = AddDate(Value(Date(start)), u"m"_s, months);
    // A date that AddDate cannot give leaves an empty period.
    if (!moved) return {};
    return periodOf(Get締め期間(Value(*moved), Value(0)));
}

入金一覧期間 入金一覧請求期間(QDate day, int 締日) {
    return periodOf(Get締め期間(Value(day.toString(u"yyyy/MM/dd"_s)), Value(締日)));
}

QString 入金一覧Query(const 入金一覧Filter& f, Params& params) {
    // The second display order joins the customer master to sort by ふりがな. The first order sorts by
    // day, and any other value adds no order by.
    const bool byCustomer = f.表示順 == 入金一覧表示順[1];
    QString sql = u"select l.入金日付, l.伝票番号, l.請求先名, l.商品名, l.入金額, l.残高, l.伝票区分 from 顧客元帳 l"_s;
    if (byCustomer) sql += u" left join 顧客マスタ m on m.名称 = l.請求先名"_s;
    // Receipts, discounts and slip payments; the index (伝票区分, 入金日付) serves the period.
    sql += u" where l.伝票区分 in (7, 21, 23)"_s;
    if (!f.顧客名.isEmpty()) {
        sql += u" and l.請求先名 = ?"_s;
        params.push_back(f.顧客名);
    }
    if (f.開始) {
        sql += u" and l.入金日付 >= ?"_s;
        params.push_back(Value(Date(*f.開始)));
    }
    if (f.終了) {
        // The whole end day.
        sql += u" and l.入金日付 <= ?"_s;
        params.push_back(Value(Date(*f.終了, QTime(23, 59, 59))));
    }
    if (!f.金種.isEmpty()) {
        sql += u" and l.商品名 = ?"_s;
        params.push_back(f.金種);
    }
    if (f.表示順 == 入金一覧表示順[0]) sql += u" order by l.入金日付, l.行番号, l.rowid"_s;
    else if (byCustomer) sql += u" order by m.ふりがな, l.入金日付, l.行番号, l.rowid"_s;
    return sql;
}

void Clear入金一覧Table() { DataEnv.WorkDB.execute(u"delete from w入金一覧"_s); }

void Read入金一覧(const 入金一覧Filter& filter, const QString& 年号, bool zeroBlank, const ReceiptProgress& progress) {
    auto step = [&](int v) { if (progress) progress(v); };
    // Emptied on its own first: a read that fails leaves an empty list.
    Clear入金一覧Table();
    step(30);
    Params params;
    const QString sql = 入金一覧Query(filter, params);
    step(20);
    const bool western = 年号.isEmpty() || 年号 == u"西暦";
    const Database work = DataEnv.WorkDB;
    const QString insert = u"insert into w入金一覧 (日付, 表示日付, 伝票番号, 顧客名, 金種, 入金額, 残高, 伝票区分) "
                           u"values (?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    QDate shown;
    for (Cursor c = DataEnv.DataDB.openCursor(sql, params); !c.eof(); c.moveNext()) {
        const Date paid = c.value(0).toDate();
        const QDate day = paid.isValid() ? paid.date() : QDate();
        // The day on the first row of each day in list order.
        Value display;
        // The day is shown only on the first row of each day; for example, three receipts on one
        // day show it once.
        if (day.isValid() && day != shown) {
            display = western ? Value(day.toString(u"yyyy/MM/dd"_s)) : Value(Format(Value(Date(day)), u"gee/mm/dd"_s));
            shown = day;
        }
        const QString kind = c.value(3).isNull() ? QString() : c.value(3).toString();
        Value amount = c.value(4);
        // With zeroBlank set, a zero amount is stored as null, which sum() in 入金一覧合計 skips.
        if (zeroBlank && !amount.isNull() && amount.toDouble() == 0) amount = Value();
        work.execute(insert, {day.isValid() ? Value(Date(day)) : Value(), display, c.value(1), c.value(2),
                              kind.isEmpty() ? Value() : Value(kind), amount, c.value(5),
                              c.value(6).toInt() == 7 ? u"売上伝票"_s : u"入金伝票"_s});
    }
    // All the inserted rows are committed together at the end of the read.
    t.commit();
}

Value 入金一覧合計() { return DataEnv.WorkDB.scalar(u"select sum(入金額) from w入金一覧"_s); }

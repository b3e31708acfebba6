/*
 * Turns the money list's filter into a select over the side's ledger. It copies the matching rows
 * into the side's list table in the work file, with their display day and slip name, and sums that
 * table. The period helpers all go through Get締め期間 and parse its 開始日 and 終了日 texts, and the month
 * helpers pass closing day 0. Column and table names come from the MoneySlipSide and its
 * PartySide, so one routine serves both receipts and payments.
 */
#include "app/core/money_list.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/core/dates.h"
#include "platform/db/SqlText.h"
#include "platform/text/Format.h"

using namespace Qt::StringLiterals;

namespace {

QString listCol(const char16_t* name) { return QString::fromUtf16(name); }

一覧期間 periodOf(const std::optional<締め期間>& p) {
    if (!p) return {};
    return {Date::parse(p->開始日).date(), Date::parse(p->終了日).date()};
}

}  // namespace

一覧期間 Default一覧期間(const 一覧期間& shown) {
    if (!shown.開始 && !shown.終了) return periodOf(Get締め期間(Value(Date(Today())), Value(0)));
    // Only the end comes from the period of the start's month, and the start itself is kept, so a
    // start in the middle of a month stays there.
    if (shown.開始 && !shown.終了) return {shown.開始, periodOf(Get締め期間(Value(Date(*shown.開始)), Value(0))).終了};
    return shown;
}

一覧期間 Move一覧月(QDate start, int months) {
    const auto moved = AddDate(Value(Date(start)), u"m"_s, months);
    // A month shift that AddDate cannot make leaves both boxes empty.
    if (!moved) return {};
    return periodOf(Get締め期間(Value(*moved), Value(0)));
}

一覧期間 一覧請求期間(QDate day, int 締日) {
    // The day goes in as yyyy/MM/dd text, not as a Date value.
    return periodOf(Get締め期間(Value(day.toString(u"yyyy/MM/dd"_s)), Value(締日)));
}

QString 入出金一覧Query(const MoneySlipSide& side, const 入出金一覧Filter& f, Params& params) {
    const PartySide& p = *side.party;
    const QString party = listCol(p.ledgerParty), paidOn = listCol(p.paidOn);
    const bool byReading = f.表示順 == 一覧表示順[1];
    QString sql = SqlText(u"select l.{paidOn}, l.伝票番号, l.{party}, l.商品名, l.{ledgerPaid}, l.残高, l.伝票区分 "
                          u"from {ledger} l",
                          {{u"paidOn", paidOn}, {u"party", party}, {u"ledgerPaid", p.ledgerPaid},
                           {u"ledger", p.ledger}});
    // A left join keeps rows whose partner has no master row, and those rows sort by a Null
    // reading.
    if (byReading) sql += SqlText(u" left join {master} m on m.名称 = l.{party}", {{u"master", p.master}, {u"party", party}});
    // Money with a slip, money slips and their discounts; the index
    // (伝票区分, paid-on day) serves the period.
    sql += SqlText(u" where l.伝票区分 in ({slipPaymentKind}, {kind}, {discountKind})",
                   {{u"slipPaymentKind", p.slipPaymentKind}, {u"kind", side.kind}, {u"discountKind", side.discountKind}});
    if (!f.名称.isEmpty()) {
        sql += u" and l.%1 = ?"_s.arg(party);
        params.push_back(f.名称);
    }
    if (f.開始) {
        sql += u" and l.%1 >= ?"_s.arg(paidOn);
        params.push_back(Value(Date(*f.開始)));
    }
    if (f.終了) {
        // The whole end day.
        sql += u" and l.%1 <= ?"_s.arg(paidOn);
        params.push_back(Value(Date(*f.終了, QTime(23, 59, 59))));
    }
    if (!f.金種.isEmpty()) {
        sql += u" and l.商品名 = ?"_s;
        params.push_back(f.金種);
    }
    // rowid breaks ties last, so rows with the same day and line number keep their rowid order.
    if (f.表示順 == 一覧表示順[0]) sql += u" order by l.%1, l.行番号, l.rowid"_s.arg(paidOn);
    else if (byReading) sql += u" order by m.ふりがな, l.%1, l.行番号, l.rowid"_s.arg(paidOn);
    return sql;
}

void Clear入出金一覧Table(const MoneySlipSide& side) { DataEnv.WorkDB.execute(u"delete from %1"_s.arg(listCol(side.list))); }

void Read入出金一覧(const MoneySlipSide& side, const 入出金一覧Filter& filter, const QString& 年号, bool zeroBlank,
                   const MoneySlipProgress& progress) {
    auto step = [&](int v) { if (progress) progress(v); };
    // Emptied on its own first: a read that fails leaves an empty list.
    Clear入出金一覧Table(side);
    step(30);
    Params params;
    const QString sql = 入出金一覧Query(side, filter, params);
    step(20);
    const bool western = 年号.isEmpty() || 年号 == u"西暦";
    const Database work = DataEnv.WorkDB;
    const QString insert = u"insert into %1 (日付, 表示日付, 伝票番号, %2, 金種, %3, 残高, 伝票区分) "
                           u"values (?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(listCol(side.list), listCol(side.listParty), listCol(side.amount));
    const QString slipName = listCol(side.slipName), moneyName = listCol(side.moneyName);
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    // Holds the last day written into 表示日付. In reading order the day is shown again whenever it
    // changes: for A on the 5th, A on the 6th and B on the 5th, all three days are shown.
    QDate shown;
    for (Cursor c = DataEnv.DataDB.openCursor(sql, params); !c.eof(); c.moveNext()) {
        const Date paid = c.value(0).toDate();
        // A Null or invalid paid day leaves both 日付 and 表示日付 Null.
        const QDate day = paid.isValid() ? paid.date() : QDate();
        // The day on the first row of each day in list order.
        Value display;
        if (day.isValid() && day != shown) {
            display = western ? Value(day.toString(u"yyyy/MM/dd"_s)) : Value(Format(Value(Date(day)), u"gee/mm/dd"_s));
            shown = day;
        }
        const QString kind = c.value(3).isNull() ? QString() : c.value(3).toString();
        Value amount = c.value(4);
        // Only an amount that is present and equal to 0 is blanked, and a Null amount stays Null
        // either way.
        if (zeroBlank && !amount.isNull() && amount.toDouble() == 0) amount = Value();
        // Rows of the party's slipPaymentKind get slipName, and rows of the side's kind or
        // discount kind get moneyName, while an empty money kind is stored as Null.
        work.execute(insert, {day.isValid() ? Value(Date(day)) : Value(), display, c.value(1), c.value(2),
                              kind.isEmpty() ? Value() : Value(kind), amount, c.value(5),
                              c.value(6).toInt() == side.party->slipPaymentKind ? slipName : moneyName});
    }
    t.commit();
}

Value 入出金一覧合計(const MoneySlipSide& side) {
    // A sum over no rows, or over only Null amounts, gives Null.
    return DataEnv.WorkDB.scalar(u"select sum(%1) from %2"_s.arg(listCol(side.amount), listCol(side.list)));
}

QStringList 一覧金種List(const MoneySlipSide& side) {
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(u"select sname from コードマスタ where kcode = ? order by code"_s,
                                              {listCol(side.金種kcode)});
         !c.eof(); c.moveNext())
        if (!c.value(0).isNull() && !c.value(0).toString().isEmpty()) out << c.value(0).toString();
    return out;
}

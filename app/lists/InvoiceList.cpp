/*
 * Parses the invoice list's closing-day box and derives the billing period before today's. It also
 * fills the work table w請求一覧 with each chosen customer's nonzero ledger balance. Calc請求一覧 empties
 * the table, then selects customers from 顧客マスタ by closing day in ふりがな order. It reads each one's
 * balance as of the day after `end` and inserts the rows in one workspace transaction, returning
 * their sum.
 */
#include "app/lists/InvoiceList.h"

#include "app/base/DataEnv.h"
#include "app/core/ledger.h"

#include <cmath>

using namespace Qt::StringLiterals;

ClosingDayEntry ParseClosingDay(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Text that is not a number, or NaN or infinity, counts as out of range: "abc" gives empty
    // false, valid false.
    if (!ok || !std::isfinite(d)) return {.empty = false, .valid = false};
    // The whole part is tested, so 31.9 gives day 31, and -0.5 truncates to -0, passes the test
    // and gives day 0.
    const double whole = std::trunc(d);
    if (whole < 0 || whole > 31) return {.empty = false, .valid = false};
    return {.empty = false, .valid = true, .day = int(whole)};
}

std::optional<締め期間> PreviousBillingPeriod(int 締日, QDate today) {
    const auto now = Get締め期間(Value(Date(today)), Value(締日));
    // With no current period for this closing day there is no previous one either.
    if (!now) return std::nullopt;
    // The day before the current period's start lies in the period before,
    // whatever days the months lack.
    const QDate before = Date::parse(now->開始日).date().addDays(-1);
    return Get締め期間(Value(Date(before)), Value(締日));
}

std::optional<Money> Calc請求一覧(std::optional<int> 締日, QDate end, const std::function<void(int)>& progress) {
    auto step = [&](int p) {
        if (progress) progress(p);
    };
    step(10);
    DataEnv.WorkDB.execute(u"delete from w請求一覧"_s);
    step(50);
    QString sql = u"select 名称, 住所1, 電話番号 from 顧客マスタ where 名称 is not null"_s;
    Params params;
    // Closing day 31 also takes customers whose 締日 is empty.
    if (締日 && *締日 == 31) {
        sql += u" and (締日 = 31 or 締日 is null)"_s;
    } else if (締日) {
        sql += u" and 締日 = ?"_s;
        params.push_back(*締日);
    }
    sql += u" order by ふりがな, rowid"_s;
    // The balance at the end of the last day: the last row before the next day.
    const Value after(Date(end.addDays(1)));
    static const QString insert = u"insert into w請求一覧 (prn, 名称, 住所1, 電話番号, 金額) values (0, ?, ?, ?, ?)"_s;
    Transaction t(DataEnv.Ws);
    Money total;
    bool any = false;
    // An invalid end lists nobody; the table has still been emptied and the transaction is
    // committed, so the result is none.
    if (end.isValid()) {
        for (Cursor c = DataEnv.DataDB.openCursor(sql, params); !c.eof(); c.moveNext()) {
            const QString name = c.value(0).toString();
            const Money balance = Get顧客元帳残高(name, after);
            // A customer who owes nothing is left off the list and out of the total.
            if (balance == Money()) continue;
            DataEnv.WorkDB.execute(insert, {name, c.value(1), c.value(2), balance});
            total += balance;
            any = true;
        }
    }
    t.commit();
    step(80);
    step(100);
    return any ? std::optional(total) : std::nullopt;
}

void Set請求一覧Ticks(bool on) { DataEnv.WorkDB.execute(u"update w請求一覧 set prn = ?"_s, {on}); }

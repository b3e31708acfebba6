/*
 * Reads the supplier ledger into the purchase list and computes its header figures. Read仕入一覧 only
 * describes the purchase side (table, supplier column, extra columns) and leaves the reading to
 * ReadLedgerList. Calc仕入一覧Header sums the period in a single query and derives the figures from
 * those sums.
 */
#include "app/lists/PurchaseList.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/ledger.h"
#include "app/core/money_slip.h"

using namespace Qt::StringLiterals;

namespace {

// Bounds as text that take in every time of the day when compared with 日付, which holds date and
// time.
QString purchaseDayStart(QDate d) { return d.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s; }
QString purchaseDayEnd(QDate d) { return d.toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s; }

}  // namespace

int Read仕入一覧(const 仕入一覧Query& q, const std::function<void(int)>& progress) {
    // 担当者, 出金額 and 非課税 stay Null.
    const LedgerListRead r{
        .side = &k出金伝票,
        .table = u"w仕入一覧"_s,
        .名称 = q.仕入先名,
        .nameColumn = u"仕入先名"_s,
        .開始 = q.開始,
        .終了 = q.終了,
        .品名 = q.品名,
        .新しい順 = q.新しい順,
        .columns = {{u"数量"_s, ShownUnlessZero(u"数量"_s)},
                    {u"単位"_s, u"単位"_s},
                    {u"単価"_s, ShownUnlessZero(u"単価"_s)},
                    {u"仕入非課税"_s, FlagOf(u"仕入非課税"_s)},
                    {u"仕入先名"_s, u"仕入先名"_s}},
        .emptyNumberIsMoney = true,
    };
    return ReadLedgerList(r, progress);
}

仕入一覧Header Calc仕入一覧Header(const QString& 仕入先名, QDate 開始, QDate 終了) {
    仕入一覧Header h;
    // Without both dates, the header comes back untouched.
    if (!開始.isValid() || !終了.isValid()) return h;
    const QString S = purchaseDayStart(開始), E = purchaseDayEnd(終了);
    h.繰越 = Get仕入元帳残高(仕入先名, Value(Date(開始)));
    const Value opening = DataEnv.DataDB.scalar(
        u"select 金額 from 仕入元帳 where 仕入先名 = ? and 日付 >= ? and 日付 <= ? and 伝票区分 = 0 "
        u"order by 日付, rowid limit 1"_s,
        {仕入先名, S, E});
    // A Null result means the period has no opening row, and the carried balance stays as read.
    if (!opening.isNull()) h.繰越 += opening.toMoney();
    // Money sums in ten-thousandths, exact: the columns hold four decimals.
    const QString sum = u"sum(case when %1 then cast(round(%2 * 10000) as integer) end)"_s;
    // The column order is fixed: results 0 to 2 are the purchase lines, 3 the added tax, 4 and 5
    // the included tax, 6 the payments, 7 the discounts and 8 the slip count.
    QString sql = u"select "_s + sum.arg(u"伝票区分 = 3 and 税区分 = '内税'"_s, u"金額"_s) + u", "_s +
                  sum.arg(u"伝票区分 = 3 and 税区分 = '外税'"_s, u"金額"_s) + u", "_s +
                  sum.arg(u"伝票区分 = 3 and 税区分 = '非課税'"_s, u"金額"_s) + u", "_s +
                  sum.arg(u"(伝票区分 = 5 and 税区分 = '外税') or 伝票区分 = 15"_s, u"金額"_s) + u", "_s +
                  sum.arg(u"伝票区分 = 6 and 税区分 = '内税'"_s, u"金額"_s) + u", "_s +
                  sum.arg(u"伝票区分 = 15"_s, u"内税額"_s) + u", "_s + sum.arg(u"伝票区分 in (19, 9)"_s, u"出金額"_s) +
                  u", "_s + sum.arg(u"伝票区分 = 25"_s, u"出金額"_s) + u", "_s +
                  u"count(distinct case when 伝票区分 in (3, 5, 6, 9) then 伝票番号 end) "_s
                  u"from 仕入元帳 where 日付 >= ? and 日付 <= ?"_s;
    Params params{S, E};
    if (!仕入先名.isEmpty()) {
        sql += u" and 仕入先名 = ?"_s;
        params.push_back(仕入先名);
    }
    Recordset rs = DataEnv.DataDB.openRecordset(sql, params);
    auto money = [&](int i) { return Money::fromRaw(rs.value(i).toInt()); };
    // Example: 11,000 of 内税 lines with a kind 6 row of 1,000 and no added tax gives 税計 1,000, 仕入計
    // 10,000 and 仕入合計 11,000.
    const Money lines = money(0) + money(1) + money(2), added = money(3), included = money(4) + money(5);
    h.税計 = included + added;
    h.仕入計 = lines - included;
    h.仕入合計 = lines + added;
    h.出金額 = money(6);
    h.出金値引 = money(7);
    h.伝票枚数 = int(rs.value(8).toInt());
    // Continuing the example: 繰越 5,000 + 10,000 + 1,000 − 出金額 3,000 − 値引 0 = 13,000.
    h.残高 = h.繰越 + h.仕入計 + h.税計 - h.出金額 - h.出金値引;
    return h;
}

/*
 * Reads, totals and saves the stock list over two databases. Read在庫一覧 empties w在庫一覧, then copies
 * the filtered, ordered rows of 商品マスタ into it with one insert-select. It returns a snapshot of
 * each work row keyed by rowid. Entry在庫リスト walks the work table in rowid order and compares each
 * row's seven columns with that snapshot. It updates 商品マスタ by name with only the columns that
 * differ. 在庫金額合計, Grid在庫金額 and Delete在庫商品 serve the grid's total, its computed amount and its row
 * deletes.
 */
#include "app/lists/StockList.h"

#include "app/base/DataEnv.h"
#include "app/base/SharedHelpers.h"
#include "app/core/money.h"

using namespace Qt::StringLiterals;

namespace {

// The sort choices and the order each appends; the first entry also serves
// the empty text and anything unknown.
struct OrderRule {
    const char16_t* choice;
    const char16_t* orderBy;
};
// kOrders[0] is the fallback when 表示順 matches no choice.
constexpr OrderRule kOrders[] = {
    {u"品名ふりがな", u"ふりがな, 名称"},
    {u"在庫数量が多い順", u"在庫数 desc"},
    {u"在庫数量が少ない順", u"在庫数"},
    {u"在庫金額が多い順", u"在庫金額 desc"},
    {u"在庫金額が少ない順", u"在庫金額"},
};

// An emptied grid cell is Null, as an unset column reads.
Value normalized(const Value& v) {
    // An empty Value and an empty string both become Null, so the save treats a blank, an erased
    // cell and a Null column alike.
    if (v.isEmpty()) return Value();
    if (v.isText() && v.toString().isEmpty()) return Value();
    return v;
}

}  // namespace

QString 在庫一覧Query(const 在庫一覧Filter& filter, Params& params) {
    // nullif stores a 0 in 在庫数 or 適正在庫数 as Null, as the header promises.
    QString sql = u"select 名称, nullif(在庫数, 0), 在庫単価, 在庫金額, nullif(適正在庫数, 0), 単価, 仕入単価, 在庫管理 "
                  u"from 商品マスタ"_s;
    QStringList where;
    if (filter.在庫管理表示) where << u"在庫管理 <> 0"_s;
    if (!filter.商品区分.isEmpty()) {
        where << u"商品区分 = ? collate nocase"_s;
        // Only 商品区分 is bound, so params holds at most one value.
        params.push_back(filter.商品区分);
    }
    // A Null on either side makes the comparison false, so such products drop out.
    if (filter.適正在庫) where << u"在庫数 < 適正在庫数"_s;
    if (filter.在庫あり) where << u"在庫数 <> 0"_s;
    // For example, 在庫管理表示 and 在庫あり alone give " where 在庫管理 <> 0 and 在庫数 <> 0".
    if (!where.isEmpty()) sql += u" where "_s + where.join(u" and "_s);
    const OrderRule* order = &kOrders[0];
    // The choices are distinct, so at most one matches. An unknown text keeps the ふりがな order.
    for (const OrderRule& r : kOrders)
        if (filter.表示順 == QStringView(r.choice)) order = &r;
    // rowid last: equal keys keep the master's order.
    return sql + u" order by "_s + QString::fromUtf16(order->orderBy) + u", rowid"_s;
}

void Clear在庫一覧Table() { DataEnv.WorkDB.execute(u"delete from w在庫一覧"_s); }

在庫一覧Snapshot Read在庫一覧(const 在庫一覧Filter& filter) {
    // The table is cleared outside the transaction, so a failed insert leaves it empty.
    Clear在庫一覧Table();
    Params params;
    const QString select = 在庫一覧Query(filter, params);
    {
        Transaction t(DataEnv.Ws);
        // The data connection reaches the work table through the schema named work, so the copy is
        // a single statement.
        DataEnv.DataDB.execute(u"insert into work.w在庫一覧 "
                               u"(名称, 在庫数, 在庫単価, 在庫金額, 適正在庫数, 単価, 仕入単価, 在庫管理) "_s + select,
                               params);
        // If execute throws, commit is never reached and the Transaction leaves scope uncommitted.
        t.commit();
    }
    在庫一覧Snapshot snap;
    for (Cursor c = DataEnv.WorkDB.openCursor(
             u"select rowid, 名称, 在庫数, 在庫単価, 在庫金額, 適正在庫数, 単価, 仕入単価, 在庫管理 from w在庫一覧"_s);
         !c.eof(); c.moveNext()) {
        在庫一覧Snapshot::Row row;
        row.名称 = c.value(1).toString();
        // Cursor columns 2 to 8 land in values[0] to values[6], the order of 在庫列.
        for (int i = 0; i < 7; ++i) row.values[size_t(i)] = c.value(i + 2);
        snap.rows.emplace(c.value(0).toInt(), std::move(row));
    }
    return snap;
}

double 在庫金額合計() {
    const Value total = DataEnv.WorkDB.scalar(u"select sum(在庫金額) from w在庫一覧"_s);
    // SUM over no rows, or over only Nulls, yields Null, which returns as 0.
    return total.isNull() ? 0 : total.toDouble();
}

bool Entry在庫リスト(const 在庫一覧Snapshot& snapshot, const StockProgressFn& progress) {
    const Database data = DataEnv.DataDB;
    Transaction t(DataEnv.Ws);
    Progress.ProgressTotal = DataEnv.WorkDB.scalar(u"select count(*) from w在庫一覧"_s).toInt();
    Progress.ProgressValue = 10;
    // An empty list returns before any update, without committing.
    if (Progress.ProgressTotal == 0) return false;
    qint64 count = 0;
    for (Cursor c = DataEnv.WorkDB.openCursor(
             u"select rowid, 在庫数, 在庫単価, 在庫金額, 適正在庫数, 単価, 仕入単価, 在庫管理 from w在庫一覧 order by rowid"_s);
         !c.eof(); c.moveNext()) {
        const auto was = snapshot.rows.find(c.value(0).toInt());
        // A row missing from the snapshot, or read without a name, is not written, but it still
        // steps the progress.
        if (was != snapshot.rows.end() && !was->second.名称.isEmpty()) {
            QStringList sets;
            Params params;
            // Column i+1 is 在庫列[i]. If only 単価 moved from 100 to 120, this builds "update 商品マスタ
            // set 単価 = ? where 名称 = ?" with [120, name].
            for (size_t i = 0; i < 在庫列.size(); ++i) {
                const Value now = normalized(c.value(int(i) + 1));
                if (normalized(was->second.values[i]) == now) continue;
                sets << 在庫列[i] + u" = ?"_s;
                params.push_back(now);
            }
            if (!sets.isEmpty()) {
                // The name is bound last, for the where clause.
                params.push_back(was->second.名称);
                data.execute(u"update 商品マスタ set "_s + sets.join(u", "_s) + u" where 名称 = ?"_s, params);
            }
        }
        StepProgress(++count);
        if (progress) progress(Progress.ProgressValue);
    }
    // One commit covers every row's update.
    t.commit();
    return true;
}

Value Grid在庫金額(const Value& 在庫数, const Value& 在庫単価, const QString& mode) {
    const Value q = normalized(在庫数), p = normalized(在庫単価);
    // For example, 在庫数 3 and 在庫単価 150.5 give Calc端数(451.5, mode).
    if (q.isNull() || p.isNull()) return Value();
    return Value(Calc端数(q.toDouble() * p.toDouble(), mode));
}

void Delete在庫商品(const QString& name) {
    Transaction t(DataEnv.Ws);
    DataEnv.DataDB.execute(u"delete from 商品マスタ where 名称 = ?"_s, {name});
    // The master delete matches the name exactly, while the work table matches it without regard
    // to case.
    DataEnv.WorkDB.execute(u"delete from w在庫一覧 where 名称 = ? collate nocase"_s, {name});
    t.commit();
}

/*
 * Loads one customer's or supplier's product history from the data database into the work table
 * w商品売上実績, and writes the edited table back. HistorySide chooses the data table and party column
 * for the side, and both sides share the one work table. Read商品実績 fills the table with numbered
 * lines. 重複商品実績 and 商品実績Ticked only inspect it, and DeleteTicked商品実績 only trims it. Entry商品実績 then
 * makes the data table match the remaining named lines.
 */
#include "app/maintenance/history.h"

#include "app/base/DataEnv.h"

#include <QStringList>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One side's data table, its party column, and whether the side has the sales-only columns 商品区分
// and 売上非課税.
struct HistorySide {
    const char16_t* table;
    const char16_t* party;
    bool sales;
};
constexpr HistorySide kSalesHistory{u"商品売上実績", u"顧客名", true};
constexpr HistorySide kPurchaseHistory{u"商品仕入実績", u"仕入先名", false};

const HistorySide& historySideOf(bool purchase) { return purchase ? kPurchaseHistory : kSalesHistory; }

}  // namespace

void Read商品実績(bool purchase, const QString& name) {
    // An empty name returns before the work table is emptied, so the list already shown stays.
    if (name.isEmpty()) return;
    const HistorySide& h = historySideOf(purchase);
    const Database& work = DataEnv.WorkDB;
    work.execute(u"delete from w商品売上実績"_s);
    // The purchase query selects null in place of the class and flag, so both sides fill the same
    // seven columns. Ties in 回数 keep the data table's insertion order through rowid.
    const QString sql = h.sales ? u"select 名称, 商品区分, 単位, 単価, 売上非課税, 回数 from 商品売上実績 where 顧客名 = ? "
                                  u"order by 回数 desc, rowid"_s
                                : u"select 名称, null, 単位, 単価, null, 回数 from 商品仕入実績 where 仕入先名 = ? "
                                  u"order by 回数 desc, rowid"_s;
    // Numbers the lines in read order from 1: the pre-increment gives the first line code 1, the
    // second 2.
    int code = 0;
    for (Cursor c = DataEnv.DataDB.openCursor(sql, {Value(name)}); !c.eof(); c.moveNext())
        work.execute(u"insert into w商品売上実績 (チェック, code, 名称, 商品区分, 単位, 単価, 非課税, 回数) "
                     u"values (0, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {++code, c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5)});
}

std::optional<QString> 重複商品実績() {
    // Groups with nocase, so "Abc" and "abc" count as one product. Blank and Null names never form
    // a group. min(rowid) reports the duplicate whose first line comes earliest.
    const Value twice = DataEnv.WorkDB.scalar(
        u"select 名称 from w商品売上実績 where 名称 is not null and 名称 <> '' group by 名称 collate nocase "
        u"having count(*) > 1 order by min(rowid) limit 1"_s);
    if (twice.isNull()) return std::nullopt;
    return twice.toString();
}

// Stops at the first ticked line; a Null result means no line is ticked.
bool 商品実績Ticked() { return !DataEnv.WorkDB.scalar(u"select 1 from w商品売上実績 where チェック = 1 limit 1"_s).isNull(); }

void Entry商品実績(bool purchase, const QString& name) {
    if (name.isEmpty()) return;
    const HistorySide& h = historySideOf(purchase);
    const QString table = QString::fromUtf16(h.table), party = QString::fromUtf16(h.party);
    struct Line {
        Value 名称, 商品区分, 単位, 単価, 非課税, 回数;
    };
    std::vector<Line> lines;
    QStringList kept;
    // Lines without a name are read neither into lines nor into kept, so they are not stored and
    // protect no row from deletion.
    for (Cursor c = DataEnv.WorkDB.openCursor(
             u"select 名称, 商品区分, 単位, 単価, 非課税, 回数 from w商品売上実績 where 名称 is not null and 名称 <> '' order by rowid"_s);
         !c.eof(); c.moveNext()) {
        lines.push_back({c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5)});
        kept << c.value(0).toString();
    }
    const Database& db = DataEnv.DataDB;
    // The rows of products no longer listed go.
    std::vector<Value> gone;
    // Row ids are gathered first and deleted afterwards, so no row is deleted while the cursor
    // still walks the table.
    for (Cursor c = db.openCursor(u"select rowid, 名称 from %1 where %2 = ?"_s.arg(table, party), {Value(name)}); !c.eof();
         c.moveNext())
        if (!kept.contains(c.value(1).toString(), Qt::CaseInsensitive)) gone.push_back(c.value(0));
    for (const Value& rowid : gone) db.execute(u"delete from %1 where rowid = ?"_s.arg(table), {rowid});
    for (const Line& l : lines) {
        // A Null flag is stored as false. Only the sales statements use flag.
        const Value flag = l.非課税.isNull() ? Value(false) : l.非課税;
        // Updates the party's row of this product in place, so columns missing from the set list
        // keep their stored values. When two lines carry one name, the later line updates the same
        // row and its values are the ones kept.
        const int changed =
            h.sales ? db.execute(u"update 商品売上実績 set 名称 = ?, 商品区分 = ?, 単位 = ?, 単価 = ?, 売上非課税 = ?, 回数 = ? "
                                 u"where 顧客名 = ? and 名称 = ?"_s,
                                 {l.名称, l.商品区分, l.単位, l.単価, flag, l.回数, name, l.名称})
                    : db.execute(u"update 商品仕入実績 set 名称 = ?, 単位 = ?, 単価 = ?, 回数 = ? where 仕入先名 = ? and 名称 = ?"_s,
                                 {l.名称, l.単位, l.単価, l.回数, name, l.名称});
        // A non-zero count means a row existed; otherwise the line becomes a new row.
        if (changed) continue;
        if (h.sales)
            db.execute(u"insert into 商品売上実績 (顧客名, 名称, 商品区分, 単位, 単価, 売上非課税, 回数) values (?, ?, ?, ?, ?, ?, ?)"_s,
                       {name, l.名称, l.商品区分, l.単位, l.単価, flag, l.回数});
        else
            db.execute(u"insert into 商品仕入実績 (仕入先名, 名称, 単位, 単価, 回数) values (?, ?, ?, ?, ?)"_s,
                       {name, l.名称, l.単位, l.単価, l.回数});
    }
}

// Touches only the work table; the data table changes only when Entry商品実績 runs.
void DeleteTicked商品実績() { DataEnv.WorkDB.execute(u"delete from w商品売上実績 where チェック = 1"_s); }

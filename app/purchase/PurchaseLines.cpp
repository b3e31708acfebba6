/*
 * Bridges the purchase slip's lines to 商品マスタ and 商品仕入実績. The drop-down readers each build one
 * query. Resolve仕入商品 drives the shared Current商品 record, whose loaders key on its 名称 and leave 名称
 * empty when nothing is found, so the name is set again before each load.
 */
#include "app/purchase/PurchaseLines.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/masters.h"

using namespace Qt::StringLiterals;

namespace {

QString orDefault(const QString& s, const QString& d) { return s.isEmpty() ? d : s; }

// Takes the first three columns of each row and then appends an all-Null row, so a query that
// finds nothing still gives one row.
std::vector<std::vector<Value>> readRows(const QString& sql, const Params& params) {
    std::vector<std::vector<Value>> rows;
    for (Cursor c = DataEnv.DataDB.openCursor(sql, params); !c.eof(); c.moveNext()) rows.push_back({c[0], c[1], c[2]});
    rows.push_back({Value(), Value(), Value()});  // the empty row after the products
    return rows;
}

}  // namespace

// Built once, on the first call: the work table, its sort snapshot and the twelve columns after
// 行番号.
const LineTable& 仕伝明細Table() {
    static const LineTable t{u"w仕伝明細"_s, u"w仕伝明細ソート"_s,
                             {u"商品名"_s, u"数量"_s, u"単位"_s, u"単価"_s, u"金額"_s, u"売単価"_s, u"商品区分"_s,
                              u"仕入非課税"_s, u"ふりがな"_s, u"メモ"_s, u"Bold"_s, u"実績取得"_s}};
    return t;
}

QString 仕入商品参照List() { return orDefault(自社情報Settings.仕入商品参照リスト, u"全商品"_s); }
QString 仕入商品実績Order() { return orDefault(自社情報Settings.仕入商品実績読込順, u"使用頻度順"_s); }
QString 仕伝行金額Rounding() { return orDefault(自社情報Settings.仕伝行金額端数, u"四捨五入"_s); }

std::vector<std::vector<Value>> Read仕入商品名Rows(const QString& list, const QString& order) {
    QString sql = u"select 名称, 単位, 仕入単価 from 商品マスタ"_s;
    // Any list kind other than クイック指定品 reads the whole master.
    if (list == u"クイック指定品") sql += u" where クイック = 1"_s;
    if (order == u"使用頻度順") sql += u" order by 仕入回数 desc, 名称, ふりがな"_s;
    else if (order == u"ふりがな順") sql += u" order by ふりがな, 名称"_s;
    else sql += u" order by 名称, ふりがな"_s;
    return readRows(sql, {});
}

std::optional<std::vector<std::vector<Value>>> Read仕入実績Rows(const QString& supplier, const QString& order) {
    if (supplier.isEmpty()) return std::nullopt;
    QString sql = u"select 名称, 単位, 単価 from 商品仕入実績 where 仕入先名 = ?"_s;
    if (order == u"使用頻度順") sql += u" order by 回数 desc"_s;
    else if (order == u"ふりがな順") sql += u" order by ふりがな"_s;
    else sql += u" order by 名称"_s;
    return readRows(sql, {Value(supplier)});
}

void Seek仕入商品with商品名() {
    Load商品マスタ();
    if (Current商品.名称.isEmpty()) Current商品.単位 = QString();
}

std::optional<仕入商品Fill> Resolve仕入商品(const QString& name, const QString& list, const QString& supplier) {
    const QString key = 商品Key(name);
    仕入商品Fill f;
    Current商品.名称 = key;
    if (list != u"全商品" && list != u"クイック指定品") {
        Load商品仕入実績(Value(supplier));
        if (!Current商品.名称.isEmpty()) {
            // Copied because the master read below replaces Current商品; it is restored before
            // returning, so the caller is left with the history row.
            const Current商品Rec history = Current商品;
            f.実績取得 = true;
            f.単位 = history.単位 ? Value(*history.単位) : Value();
            // A stored price of zero leaves the cell Null; a missing 仕入非課税 flag becomes false.
            f.単価 = history.仕入単価 == Money() ? Value() : Value(history.仕入単価);
            f.仕入非課税 = history.仕入非課税 ? Value(*history.仕入非課税) : Value(false);
            f.商品区分 = history.商品区分;
            // The history holds neither the selling price nor the reading:
            // both come from the master row of that name when there is one.
            Current商品.名称 = key;
            Load商品マスタ();
            const bool inMaster = !Current商品.名称.isEmpty();
            if (inMaster) {
                f.売単価 = Value(Current商品.単価);
                f.ふりがな = Current商品.ふりがな ? Value(*Current商品.ふりがな) : Value();
            }
            Current商品 = history;
            return f;
        }
        // The history read that found nothing emptied 名称, so the key is put back before the master
        // read.
        Current商品.名称 = key;
    }
    Seek仕入商品with商品名();
    const Current商品Rec& p = Current商品;
    // The product is not in the master either: there is no fill, and Current商品 stays cleared.
    if (p.名称.isEmpty()) return std::nullopt;
    f.単位 = p.単位 ? Value(*p.単位) : Value();
    f.単価 = p.仕入単価 == Money() ? Value() : Value(p.仕入単価);
    f.仕入非課税 = Value(p.仕入非課税.value_or(false));
    f.商品区分 = p.商品区分;
    f.ふりがな = p.ふりがな ? Value(*p.ふりがな) : Value();
    f.売単価 = Value(p.単価);
    return f;
}

void Entry仕入商品詳細(商品詳細 p, int line) {
    Transaction t(DataEnv.Ws);
    // p is a copy, so filling its count does not reach the caller. A Null 売上回数 takes the stored
    // count; a name with no master row makes scalar return Null, which becomes 0.
    if (p.売上回数.isNull()) {
        const Value stored =
            DataEnv.DataDB.scalar(u"select coalesce(売上回数, 0) from 商品マスタ where 名称 = ?"_s, {Value(p.名称)});
        p.売上回数 = stored.isNull() ? Value(qint64(0)) : stored;
    }
    Entry商品詳細(p);
    // Line numbers start at 1, so 0 or less saves only the master row.
    if (line > 0) {
        // Each price is converted to Money only when present, so a Null price stays Null in the
        // cell.
        DataEnv.WorkDB.execute(u"update w仕伝明細 set 商品名 = ?, 単位 = ?, 売単価 = ?, 単価 = ?, 商品区分 = ?, 仕入非課税 = ? "
                               u"where 行番号 = ?"_s,
                               {Value(p.名称), Value(p.単位), p.単価.isNull() ? Value() : Value(p.単価.toMoney()),
                                p.仕入単価.isNull() ? Value() : Value(p.仕入単価.toMoney()), Value(p.商品区分),
                                Value(p.仕入非課税), Value(qint64(line))});
    }
    t.commit();
}

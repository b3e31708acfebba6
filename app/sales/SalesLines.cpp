/*
 * Reads and writes the sales slip's product data without touching the window. listRows and the two
 * Read…Rows functions build the name drop-down lists, either from 商品マスタ or from a customer's
 * 商品売上実績. Read商品ForLine picks the values a chosen product fills into a line, Write商品詳細 saves the
 * detail panel, and Panel在庫金額 computes the panel's stock value. Product lookups go through the
 * shared Current商品 record, which Read商品ForLine overwrites.
 */
#include "app/sales/SalesLines.h"

#include "app/base/DataEnv.h"
#include "app/core/masters.h"
#include "app/core/money.h"
#include "platform/text/Cp932.h"

using namespace Qt::StringLiterals;

namespace {

// Both the SQL limit and the cursor loop stop at this count, so a list holds at most 500 products
// plus the trailing empty row.
constexpr int kListRows = 500;

std::vector<std::vector<Value>> listRows(const QString& sql, const Params& params) {
    std::vector<std::vector<Value>> rows;
    for (Cursor c = DataEnv.DataDB.openCursor(sql, params); !c.eof() && int(rows.size()) < kListRows; c.moveNext())
        rows.push_back({c[0], c[1], c[2], c[3]});
    // The empty row is added even when nothing matched, so a list always has at least one row.
    rows.push_back({Value(), Value(), Value(), Value()});  // the empty row after the products
    return rows;
}

// A price from a source: 0 leaves the cell empty.
Value priceCell(Money m) { return m == Money() ? Value() : Value(m); }

}  // namespace

const LineTable& 売伝明細Table() {
    static const LineTable t{u"w売伝明細"_s, u"w売伝明細ソート"_s,
                             {u"商品名"_s, u"数量"_s, u"単位"_s, u"単価"_s, u"金額"_s, u"粗利"_s, u"仕入単価"_s,
                              u"商品区分"_s, u"売上非課税"_s, u"仕入非課税"_s, u"メモ"_s, u"Bold"_s, u"実績取得"_s}};
    return t;
}

std::vector<std::vector<Value>> Read商品名Rows(const QString& list, const QString& order) {
    QString sql = u"select 名称, 単位, 単価, 仕入単価 from 商品マスタ"_s;
    // Any other list name reads all products.
    if (list == u"クイック指定品") sql += u" where クイック = 1"_s;
    if (order == u"使用頻度順") sql += u" order by 売上回数 desc"_s;
    else if (order == u"ふりがな順") sql += u" order by ふりがな"_s;
    else sql += u" order by 名称"_s;
    return listRows(sql + u" limit "_s + QString::number(kListRows), {});
}

std::vector<std::vector<Value>> Read売上実績Rows(const QString& customer, const QString& order) {
    QString sql = u"select 名称, 単位, 単価, 仕入単価 from 商品売上実績 where 顧客名 = ?"_s;
    if (order == u"使用頻度順") sql += u" order by 回数 desc"_s;
    else if (order == u"ふりがな順") sql += u" order by ふりがな"_s;
    else sql += u" order by 名称"_s;
    return listRows(sql + u" limit "_s + QString::number(kListRows), {Value(customer)});
}

std::optional<ProductFill> Read商品ForLine(const QString& name, bool 実績取得, const QString& list,
                                        bool 売上実績, const QString& customer) {
    const QString key = 商品Key(name);
    // With all set to false, only the tax flag and the purchase price come from the master; the
    // class, unit and price already taken from the history stay in place.
    const auto fromMaster = [&](ProductFill& f, bool all) {
        Current商品.名称 = key;
        Load商品マスタ();
        const Current商品Rec& p = Current商品;
        if (all) {
            f.商品区分 = p.商品区分;
            f.単位 = p.単位;
            f.単価 = priceCell(p.単価);
        }
        f.売上非課税 = p.売上非課税.value_or(false);
        f.仕入単価 = priceCell(p.仕入単価);
    };
    ProductFill f;
    if (list == u"全商品" || list == u"クイック指定品") {
        // In master mode, a line that was taken from the history keeps its cells.
        if (実績取得) return std::nullopt;
        fromMaster(f, true);
        return f;
    }
    if (customer.isEmpty() || !売上実績) return std::nullopt;
    Current商品.名称 = key;
    Load商品売上実績(customer);
    // When Load商品売上実績 leaves 名称 empty, the whole fill comes from the master instead.
    if (Current商品.名称.isEmpty()) {
        fromMaster(f, true);
        return f;
    }
    f.商品区分 = Current商品.商品区分;
    f.単位 = Current商品.単位;
    f.単価 = priceCell(Current商品.単価);
    fromMaster(f, false);
    return f;
}

void Write商品詳細(const 商品詳細Values& v) {
    Recordset rs = DataEnv.DataDB.openRecordset(u"select * from 商品マスタ where 名称 = ?"_s, {Value(v.名称)});
    // The name is the key: an existing row of that name is edited in place, and otherwise a new
    // row is added.
    if (rs.eof()) rs.addNew();
    else rs.edit();
    rs.set(u"名称"_s, v.名称);
    rs.set(u"商品区分"_s, v.商品区分);
    rs.set(u"単位"_s, v.単位);
    rs.set(u"単価"_s, v.単価.isNull() ? Value() : Value(v.単価.toMoney()));
    rs.set(u"仕入単価"_s, v.仕入単価.isNull() ? Value() : Value(v.仕入単価.toMoney()));
    rs.set(u"ふりがな"_s, v.ふりがな);
    rs.set(u"売上非課税"_s, v.売上非課税);
    rs.set(u"仕入非課税"_s, v.仕入非課税);
    rs.set(u"クイック"_s, v.クイック);
    rs.set(u"在庫管理"_s, v.在庫管理);
    rs.set(u"在庫数"_s, v.在庫数);
    rs.set(u"適正在庫数"_s, v.適正在庫数);
    rs.set(u"在庫単価"_s, v.在庫単価.isNull() ? Value() : Value(v.在庫単価.toMoney()));
    rs.set(u"在庫金額"_s, v.在庫金額.isNull() ? Value() : Value(v.在庫金額.toMoney()));
    rs.set(u"売上回数"_s, v.売上回数.isNull() ? Value() : Value(qint64(v.売上回数.toInt())));
    rs.update();
}

std::optional<Money> Panel在庫金額(const Value& 在庫数, const Value& 在庫単価) {
    const auto q = CellNumber(在庫数), p = CellNumber(在庫単価);
    // For example, 在庫数 12 and 在庫単価 150 give Calc端数(1800, "四捨五入"), while an empty cell gives
    // nullopt.
    if (!q || !p) return std::nullopt;
    return Calc端数(*q * *p, u"四捨五入"_s);
}

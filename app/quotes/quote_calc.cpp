/*
 * Works on the quotation lines held in the workspace table w見積明細: line amounts, the four totals,
 * subtotal lines, the product lookup by name and the customer list. Calc見積明細 sums the table and
 * hands the sums to Calc見積合計, which leaves the tax arithmetic to Calc伝票合計. Create小計 rebuilds w見積明細
 * through its sort table inside one workspace transaction.
 */
#include "app/quotes/quote_calc.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/masters.h"
#include "app/core/money.h"

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// kColumns names every column copied between w見積明細 and its sort table; kAfterLine is the same list
// without 行番号, for copies that bind a new number in its place.
const QString kColumns = u"行番号, 商品名, 数量, 単位, 単価, 金額, 粗利, 仕入単価, 商品区分, 売上非課税, メモ, Bold, 実績取得, 小計"_s;
const QString kAfterLine = u"商品名, 数量, 単位, 単価, 金額, 粗利, 仕入単価, 商品区分, 売上非課税, メモ, Bold, 実績取得, 小計"_s;

// The largest line amount before rounding, in yen.
constexpr double kAmountLimit = 9999999999.99;

Money sumOf(const QString& sql) {
    const Value v = DataEnv.WorkDB.scalar(sql);
    // sum() over no rows, or over only empty cells, is Null, which is read here as zero.
    return v.isNull() ? Money() : v.toMoney();
}

bool named(const Value& v) { return !v.isNull() && !(v.isText() && v.toString().isEmpty()); }

}  // namespace

const LineTable& 見積明細Table() {
    static const LineTable t{u"w見積明細"_s, u"w見積明細ソート"_s, kAfterLine.split(u", "_s), 100};
    return t;
}

Value 見積行金額(const Value& 数量, const Value& 単価, const QString& mode) {
    const auto q = CellNumber(数量), p = CellNumber(単価);
    if (!q || !p) return Value();
    const double product = *p * *q;
    if (std::abs(product) > kAmountLimit) return Value(Money());
    return Value(Calc端数(product, mode));
}

見積Totals Calc見積合計(Money T, Money H, Money G, bool taxOn, const QString& 税区分, const QString& 税端数,
                        double rate) {
    // Starts as the untaxed case: 税抜計 and 合計 both T, 税計 Null, 粗利 G.
    見積Totals out{T, Value(), T, G};
    if (!taxOn || T == Money()) return out;
    // The slip arithmetic with the tax charged on the document itself.
    const SlipTotals s = Calc伝票合計(T, H, G, {税区分, 税端数, u"伝票"_s}, rate);
    out.税抜計 = s.税抜計;
    out.税計 = s.税計;
    out.合計 = s.合計.isNull() ? T : s.合計.toMoney();
    return out;
}

見積Totals Calc見積明細(bool taxOn, const QString& 税区分, const QString& 税端数, const Value& 日付) {
    // Subtotal lines are left out of T and H because their 金額 already repeats the lines above
    // them; G takes every line, and the subtotal lines Create小計 writes have no 粗利, which sum()
    // passes over.
    const Money T = sumOf(u"select sum(金額) from work.w見積明細 where 小計 = 0"_s);
    const Money H = sumOf(u"select sum(金額) from work.w見積明細 where 売上非課税 = 0 and 小計 = 0"_s);
    const Money G = sumOf(u"select sum(粗利) from work.w見積明細"_s);
    return Calc見積合計(T, H, G, taxOn, 税区分, 税端数, Get消費税率(日付));
}

小計Result Create小計(int n) {
    if (n == 1) return 小計Result::FirstLine;
    const Database& db = DataEnv.WorkDB;
    const auto flagOf = [&](const QString& sql) {
        Cursor c = db.openCursor(sql, {Value(qint64(n))});
        return !c.eof() && c[0].toBool();
    };
    if (flagOf(u"select 小計 from work.w見積明細 where 行番号 < ? order by 行番号 desc, rowid desc limit 1"_s))
        return 小計Result::AfterSubtotal;
    if (flagOf(u"select 小計 from work.w見積明細 where 行番号 > ? order by 行番号, rowid limit 1"_s))
        return 小計Result::BeforeSubtotal;

    Transaction tx(DataEnv.Ws);
    db.execute(u"delete from work.w見積明細ソート"_s);
    // The sort table receives the lines in number order, so its rowid order from here on is that
    // order.
    db.execute(u"insert into work.w見積明細ソート ("_s + kColumns + u") select "_s + kColumns +
               u" from work.w見積明細 order by 行番号, rowid"_s);
    const Value p = db.scalar(u"select max(行番号) from work.w見積明細ソート where 行番号 <= ? and 小計 <> 0"_s,
                              {Value(qint64(n))});
    const Value s = db.scalar(u"select sum(金額) from work.w見積明細ソート where 行番号 > ? and 行番号 < ?"_s,
                              {p.isNull() ? Value(qint64(0)) : p, Value(qint64(n))});
    // The lines from n on, in order; those pushed past the frame must be empty.
    std::vector<qint64> below;
    const int frame = 見積明細Table().frame;
    for (Cursor c = db.openCursor(u"select rowid, 商品名 from work.w見積明細ソート where 行番号 >= ? order by rowid"_s,
                                  {Value(qint64(n))});
         !c.eof(); c.moveNext()) {
        // The row's number after the move. Example: n = 99 gives 100 to the first row from 99 on
        // and 101 to every later one, so all of those later rows must be empty.
        const qint64 number = n + qint64(below.size()) + 1;
        if (number > frame) {
            if (named(c[1])) return 小計Result::NoRoom;  // rolled back: nothing changed
            continue;
        }
        below.push_back(c[0].toInt());
    }
    // Rebuilt as the rows above n in their old order, the subtotal line at n with s (zero when
    // nothing lies between), then the kept rows renumbered from n + 1.
    db.execute(u"delete from work.w見積明細"_s);
    db.execute(u"insert into work.w見積明細 ("_s + kColumns + u") select "_s + kColumns +
               u" from work.w見積明細ソート where 行番号 < ? order by rowid"_s,
               {Value(qint64(n))});
    db.execute(u"insert into work.w見積明細 (行番号, 商品名, 金額, 小計) values (?, ' 小 計', ?, 1)"_s,
               {Value(qint64(n)), Value(s.isNull() ? Money() : s.toMoney())});
    const QString copy = u"insert into work.w見積明細 ("_s + kColumns + u") select ?, "_s + kAfterLine +
                         u" from work.w見積明細ソート where rowid = ?"_s;
    qint64 number = n;
    for (const qint64 rowid : below) db.execute(copy, {Value(++number), Value(rowid)});
    tx.commit();
    return 小計Result::Done;
}

bool Seek商品with商品名() {
    const QString name = Current商品.名称;
    Load商品マスタ();
    // A non-empty 名称 after the load counts as found; otherwise the record is reset and the
    // searched name put back.
    if (!Current商品.名称.isEmpty()) return true;
    Current商品Rec& p = Current商品;
    p = Current商品Rec{};
    p.名称 = name;
    p.単位 = QString();
    p.売上非課税 = false;
    p.仕入非課税 = false;
    p.在庫管理 = 自社情報Settings.在庫管理;
    return false;
}

std::optional<QStringList> Read見積顧客名List() {
    QStringList names;
    bool any = false;
    for (Cursor c = DataEnv.DataDB.openCursor(u"select 名称 from 顧客マスタ order by ふりがな, rowid"_s); !c.eof();
         c.moveNext()) {
        // A row counts even with a Null name, so a master whose names are all Null gives an empty
        // list rather than no value.
        any = true;
        if (!c[0].isNull()) names << c[0].toString();
    }
    if (!any) return std::nullopt;
    return names;
}

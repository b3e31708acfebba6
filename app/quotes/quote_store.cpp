/*
 * Moves quotations between the data file and the workspace. Entry見積書 saves the header and the
 * named rows of w見積明細 under one write-locked transaction, optionally registering the customer and
 * products, and reports progress through the callback. Read見積書ヘッダ and Read見積書Lines load a stored
 * quotation back, the lines into w見積明細 padded to the frame; Delete見積書 removes one. The rest
 * prepares output from the same table: the line count, the transfer header for a sales slip and
 * the print table with quantity and price split into whole part and hundredths.
 */
#include "app/quotes/quote_store.h"

#include "app/base/DataEnv.h"
#include "app/core/counters.h"
#include "app/core/lines.h"
#include "app/quotes/quote_calc.h"
#include "app/sales/SalesLines.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

Value textOrNull(const QString& s) { return s.isEmpty() ? Value() : Value(s); }
QString text(const Value& v) { return v.isNull() ? QString() : v.toString(); }
Value day(const QDate& d) { return d.isValid() ? Value(Date(d)) : Value(); }

void report(const QuoteProgress& p, int percent) {
    if (p) p(percent);
}

void registerCustomer(const 見積書Header& h) {
    // The customer is matched by 名称 alone: a match is overwritten with the quotation's fields, no
    // match adds a row.
    Recordset rs = DataEnv.DataDB.openRecordset(u"select * from 顧客マスタ where 名称 = ?"_s, {Value(h.名称)});
    if (rs.eof()) rs.addNew();
    else rs.edit();
    // 税処理 is not written: an existing customer keeps its own, a new one
    // takes the company's.
    const std::pair<const char16_t*, Value> cols[] = {
        {u"名称", h.名称},         {u"顧客区分", h.顧客区分}, {u"ふりがな", h.ふりがな}, {u"電話番号", h.電話番号},
        {u"郵便番号", h.郵便番号}, {u"住所1", h.住所1},       {u"住所2", h.住所2},       {u"税区分", h.税区分},
        {u"税端数", h.税端数},     {u"印刷名", h.印刷名},     {u"クイック", h.クイック}, {u"敬称", h.敬称},
        {u"fax", h.fax},
    };
    for (const auto& [c, v] : cols) rs.set(QString::fromUtf16(c), v);
    rs.update();
}

void registerProducts(const 自社情報Rec& s) {
    // Only named lines with neither メモ nor 実績取得 set are considered, in number order.
    for (Cursor c = DataEnv.WorkDB.openCursor(
             u"select 商品名, 単位, 商品区分, 単価, 仕入単価, 売上非課税, 数量 from work.w見積明細 "
             "where 商品名 is not null and メモ = 0 and 実績取得 = 0 order by 行番号, rowid"_s);
         !c.eof(); c.moveNext()) {
        if (c[3].isNull() && c[6].isNull()) continue;  // a subtotal line has neither
        // 商品Key of the name is both the lookup key and the stored 名称, so a later save finds the
        // same row.
        const QString name = 商品Key(c[0].toString());
        Recordset rs = DataEnv.DataDB.openRecordset(u"select * from 商品マスタ where 名称 = ?"_s, {Value(name)});
        const bool existing = !rs.eof();
        if (existing) rs.edit();
        else rs.addNew();
        rs.set(u"名称"_s, name);
        rs.set(u"単位"_s, c[1]);
        rs.set(u"商品区分"_s, c[2]);
        // An existing product's prices change only when the company settings leave them unfixed; a
        // new product always takes the line's prices.
        if (!existing || !s.売上商品単価固定) rs.set(u"単価"_s, c[3]);
        if (!existing || !s.仕入商品単価固定) rs.set(u"仕入単価"_s, c[4]);
        rs.set(u"売上非課税"_s, c[5].isNull() ? Value(false) : c[5]);
        rs.update();
    }
}

}  // namespace

qint64 Entry見積書(const 見積書Header& h, const 自社情報Rec& s, const QuoteProgress& progress) {
    const Database& data = DataEnv.DataDB;
    report(progress, 10);
    Transaction t(DataEnv.Ws, Workspace::Lock::Write);
    // A new quotation's number was only shown, not reserved: another user of
    // the data file may have saved one under it since. Decided under the
    // write lock, so that no other save takes the number meanwhile.
    const qint64 stored = !h.読込済 && 伝票番号Stored(u"見積書番号"_s, h.伝票番号) ? 空き伝票番号(u"見積書番号"_s) : h.伝票番号;
    const Value number(stored);
    if (s.顧客登録) registerCustomer(h);
    report(progress, 20);
    if (s.商品登録) registerProducts(s);
    // Deleting first makes a save of a loaded quotation replace it rather than add a second copy.
    data.execute(u"delete from 見積書 where 伝票番号 = ?"_s, {number});
    data.execute(u"delete from 見積書ヘッダ where 伝票番号 = ?"_s, {number});
    // Every named line in number order; a line without a name between them
    // is passed over.
    const QString insert =
        u"insert into 見積書 (伝票番号, 顧客名, 担当者, 伝票区分, 日付, 行番号, 商品名, 単位, 商品区分, 単価, 数量, 金額, 粗利, "
        "仕入単価, 売上非課税, メモ, 小計) values (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    qint64 line = 0;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 商品名, 単位, 商品区分, 単価, 数量, 金額, 粗利, 仕入単価, 売上非課税, "
                                              "メモ, 小計 from work.w見積明細 where 商品名 is not null order by 行番号, rowid"_s);
         !c.eof(); c.moveNext()) {
        data.execute(insert, {number, Value(h.名称), Value(h.担当者), day(h.日付), Value(line++), Value(商品Key(c[0].toString())),
                              c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10]});
    }
    report(progress, 30);
    report(progress, 40);
    // Empty メモ and 件名 are stored as Null; the other text fields go in as they are, empty included.
    data.execute(u"insert into 見積書ヘッダ (伝票番号, 日付, 名称, ふりがな, 担当者, 郵便番号, 住所1, 住所2, 税区分, 税端数, "
                 "電話番号, 敬称, 売上区分, 印刷名, メモ, 件名, 消費税, 税抜計, 金額, 粗利, 納期, 締日, 売上伝票番号, fax, 顧客区分, "
                 "クイック, 支払条件, 受渡場所, 有効期限) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                 "?, ?, ?, ?, ?, ?, ?)"_s,
                 {number, day(h.日付), Value(h.名称), Value(h.ふりがな), Value(h.担当者), Value(h.郵便番号), Value(h.住所1),
                  Value(h.住所2), Value(h.税区分), Value(h.税端数), Value(h.電話番号), Value(h.敬称), Value(h.売上区分),
                  Value(h.印刷名), textOrNull(h.メモ), textOrNull(h.件名), h.消費税, h.税抜計, h.金額, h.粗利, Value(h.納期),
                  h.締日, h.売上伝票番号, Value(h.fax), Value(h.顧客区分), Value(h.クイック), Value(h.支払条件),
                  Value(h.受渡場所), Value(h.有効期限)});
    report(progress, 80);
    // The counter "見積書番号" is given the stored number inside the same lock, before commit.
    Get伝票番号(u"見積書番号"_s, u"Set"_s, number);
    t.commit();
    report(progress, 100);
    // The number actually used is returned, which can differ from h.伝票番号.
    return stored;
}

std::optional<見積書Header> Read見積書ヘッダ(qint64 number) {
    // When several header rows carry the number, only the first by rowid is read.
    Recordset rs = DataEnv.DataDB.openRecordset(u"select * from 見積書ヘッダ where 伝票番号 = ? order by rowid limit 1"_s,
                                                {Value(number)});
    if (rs.eof()) return std::nullopt;
    見積書Header h;
    h.伝票番号 = number;
    const auto t = [&](const char16_t* c) {
        const Value v = rs[QString::fromUtf16(c)];
        // Null text columns come back as "" and are listed in nullColumns, so Null and empty stay
        // distinguishable.
        if (v.isNull()) h.nullColumns << QString::fromUtf16(c);
        return text(v);
    };
    h.名称 = t(u"名称"), h.敬称 = t(u"敬称"), h.ふりがな = t(u"ふりがな"), h.担当者 = t(u"担当者");
    h.郵便番号 = t(u"郵便番号"), h.住所1 = t(u"住所1"), h.住所2 = t(u"住所2"), h.税区分 = t(u"税区分");
    h.税端数 = t(u"税端数"), h.電話番号 = t(u"電話番号"), h.納期 = t(u"納期"), h.支払条件 = t(u"支払条件");
    h.受渡場所 = t(u"受渡場所"), h.有効期限 = t(u"有効期限"), h.件名 = t(u"件名"), h.fax = t(u"fax");
    h.顧客区分 = t(u"顧客区分"), h.売上区分 = t(u"売上区分"), h.メモ = t(u"メモ"), h.印刷名 = t(u"印刷名");
    // 売上伝票番号 and 締日 stay Values, Null included; a Null クイック reads as false.
    h.売上伝票番号 = rs[u"売上伝票番号"_s];
    h.締日 = rs[u"締日"_s];
    const Value quick = rs[u"クイック"_s];
    h.クイック = !quick.isNull() && quick.toBool();
    return h;
}

見積書Lines Read見積書Lines(qint64 number, int memoIndent, int productIndent, const QuoteProgress& progress) {
    見積書Lines out;
    const Database& work = DataEnv.WorkDB;
    const LineTable& table = 見積明細Table();
    report(progress, 20);
    Transaction t(DataEnv.Ws);
    work.execute(u"delete from work.w見積明細"_s);
    const QString insert = u"insert into work.w見積明細 (行番号, 商品名, 数量, 単位, 単価, 商品区分, 金額, 粗利, 仕入単価, "
                           "売上非課税, メモ, 小計, Bold, 実績取得) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"_s;
    const auto flag = [](const Value& v) { return Value(!v.isNull() && v.toBool()); };
    bool first = true;
    for (Cursor c = DataEnv.DataDB.openCursor(u"select 日付, 伝票区分, 商品名, 数量, 単位, 単価, 商品区分, 金額, 粗利, "
                                              "仕入単価, 売上非課税, メモ, 小計 from 見積書 where 伝票番号 = ? "
                                              "order by 伝票番号, 伝票区分, 行番号, rowid"_s,
                                              {Value(number)});
         !c.eof(); c.moveNext()) {
        if (std::exchange(first, false) && !c[0].isNull()) out.日付 = c[0].toDate().date();
        // A row of 伝票区分 5 carries the quotation's tax in 金額 and is kept out of the grid.
        if (!c[1].isNull() && c[1].toInt() == 5) {
            out.税 = c[7];
            continue;
        }
        const bool memo = flag(c[11]).toBool();
        const QString name = c[2].isNull() ? QString() : c[2].toString();
        // Names get memoIndent or productIndent leading spaces by the row's kind; a negative count
        // gives none.
        const QString indent(std::max(0, memo ? memoIndent : productIndent), u' ');
        // Rows are renumbered from 1 in the order read; Bold and 実績取得 start at 0.
        work.execute(insert, {Value(qint64(++out.count)), Value(indent + name), c[3], c[4], c[5], c[6], c[7], c[8], c[9],
                              flag(c[10]), Value(memo), flag(c[12])});
    }
    // Example: 12 lines add empty rows 13 to 100; with more lines than the frame none are added.
    for (int n = out.count + 1; n <= table.frame; ++n)
        work.execute(u"insert into work.w見積明細 (行番号) values (?)"_s, {Value(qint64(n))});
    t.commit();
    report(progress, 50);
    return out;
}

void Delete見積書(qint64 number) {
    Transaction t(DataEnv.Ws);
    DataEnv.DataDB.execute(u"delete from 見積書 where 伝票番号 = ?"_s, {Value(number)});
    DataEnv.DataDB.execute(u"delete from 見積書ヘッダ where 伝票番号 = ?"_s, {Value(number)});
    t.commit();
}

int GetLineNum見積明細() {
    // Up to the last row with a name or a non-zero amount, so that an empty
    // row between lines does not cut the count.
    int n = 0, last = 0;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 商品名, 金額 from work.w見積明細 order by 行番号, rowid"_s); !c.eof();
         c.moveNext()) {
        ++n;
        // Example: names at rows 1, 2 and 5 with rows 3 and 4 empty give 5.
        if (!c[0].isNull() || (!c[1].isNull() && c[1].toMoney() != Money())) last = n;
    }
    return last;
}

見積転記Values 見積転記Of(const 見積書Header& h, qint64 slip, const QString& 締日, const QString& 支払日,
                        const QString& 支払月) {
    見積転記Values v;
    // The slip number passed in replaces the quotation's; 締日, 支払日 and 支払月 come from the caller,
    // the rest from the header.
    v.伝票番号 = slip;
    v.日付 = h.日付;
    v.名称 = h.名称, v.担当者 = h.担当者, v.ふりがな = h.ふりがな, v.郵便番号 = h.郵便番号, v.住所1 = h.住所1;
    v.住所2 = h.住所2, v.税区分 = h.税区分, v.税端数 = h.税端数, v.電話番号 = h.電話番号, v.敬称 = h.敬称;
    v.顧客区分 = h.顧客区分, v.fax = h.fax, v.売上区分 = h.売上区分, v.クイック = h.クイック;
    v.締日 = 締日, v.支払日 = 支払日, v.支払月 = 支払月;
    return v;
}

void Write見積転記ヘッダ(const 見積転記Values& v) {
    Transaction t(DataEnv.Ws);
    const Database& work = DataEnv.WorkDB;
    work.execute(u"delete from work.w見積転記ヘッダ"_s);
    // w見積転記ヘッダ holds one row; the date goes in as yyyy/MM/dd text, Null when invalid, and empty
    // 締日, 支払日 or 支払月 as Null.
    work.execute(u"insert into work.w見積転記ヘッダ (伝票番号, 日付, 名称, 担当者, ふりがな, 郵便番号, 住所1, 住所2, 税区分, "
                 "税端数, 電話番号, 敬称, クイック, 顧客区分, fax, 締日, 売上区分, 支払日, 支払月) "
                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {Value(v.伝票番号), v.日付.isValid() ? Value(v.日付.toString(u"yyyy/MM/dd"_s)) : Value(), Value(v.名称),
                  Value(v.担当者), Value(v.ふりがな), Value(v.郵便番号), Value(v.住所1), Value(v.住所2), Value(v.税区分),
                  Value(v.税端数), Value(v.電話番号), Value(v.敬称), Value(v.クイック), Value(v.顧客区分), Value(v.fax),
                  textOrNull(v.締日), Value(v.売上区分), textOrNull(v.支払日), textOrNull(v.支払月)});
    t.commit();
}

DecimalSplit SplitDecimal(const Value& v) {
    const auto n = CellNumber(v);
    if (!n) return {};
    // Hundredths, half away from zero.
    const double hundredths = std::round(*n * 100.0);
    const qint64 whole = qint64(std::trunc(hundredths / 100.0));
    const int digits = int(std::llabs(qint64(hundredths)) % 100);
    // A Money cell keeps its kind in the whole part; any other number becomes a double.
    const bool isMoney = v.kind() == Value::Kind::Money;
    return {isMoney ? Value(Money::fromInt(whole)) : Value(double(whole)),
            *n == 0 ? QString() : QStringLiteral("%1").arg(digits, 2, 10, QLatin1Char('0'))};
}

void Fill見積書明細印刷(const QString& 売上小数, bool taxOn, const QString& 税抜計, const QString& 税計) {
    // 売上小数 decides which decimal columns are filled; "数量＋単価" turns both on.
    const bool quantityDigits = 売上小数 == u"数量" || 売上小数 == u"数量＋単価";
    const bool priceDigits = 売上小数 == u"単価" || 売上小数 == u"数量＋単価";
    const Database& work = DataEnv.WorkDB;
    Transaction t(DataEnv.Ws);
    work.execute(u"delete from work.w見積書明細印刷"_s);
    const QString insert = u"insert into work.w見積書明細印刷 (商品名, 数量, 数量小数部, 単位, 単価, 単価小数部, 金額) "
                           "values (?, ?, ?, ?, ?, ?, ?)"_s;
    bool any = false;
    for (Cursor c = work.openCursor(u"select 商品名, 数量, 単位, 単価, 金額 from work.w見積明細 order by 行番号, rowid"_s);
         !c.eof(); c.moveNext()) {
        any = true;
        if (c[0].isNull()) continue;  // empty rows wherever they stand
        const DecimalSplit q = SplitDecimal(c[1]), p = SplitDecimal(c[3]);
        work.execute(insert, {c[0], q.whole, quantityDigits ? textOrNull(q.digits) : Value(), c[2], p.whole,
                              priceDigits ? textOrNull(p.digits) : Value(), c[4]});
    }
    const auto amount = [](const QString& shown) {
        // The shown totals are parsed back to numbers; text that does not parse leaves the amount
        // empty.
        const auto n = CellNumber(Value(shown));
        return n ? Value(Money::fromDouble(*n)) : Value();
    };
    // The closing rows follow only when w見積明細 has rows at all: with tax on, the net and tax
    // totals; with tax off, a note row without amount.
    if (any && taxOn) {
        work.execute(insert, {Value(u"　　　　　**** 税抜計 ****"_s), Value(), Value(), Value(), Value(), Value(), amount(税抜計)});
        work.execute(insert, {Value(u"　　　　　**** 税額計 ****"_s), Value(), Value(), Value(), Value(), Value(), amount(税計)});
    } else if (any) {
        work.execute(insert, {Value(u"[合計金額には税額は含まれていません]"_s), Value(), Value(), Value(), Value(), Value(), Value()});
    }
    t.commit();
}

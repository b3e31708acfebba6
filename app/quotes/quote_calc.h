#pragma once
// The quotation's lines without the window: the line table w見積明細 and its
// columns, the totals and tax of the quotation, subtotal lines, the product
// match by name and the lists the screen offers.
//
// Money: amounts, sums and the tax are Money; quantity × price is a double
// rounded to whole yen by Calc端数. Empty cells are Null and count as nothing;
// the four flags are never Null.
#include "app/core/lines.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <optional>

// The grid columns of w見積明細, in the table's column order.
namespace 見積 {
enum Col : int {
    行番号, 商品名, 数量, 単位, 単価, 金額, 粗利, 仕入単価, 商品区分, 売上非課税, メモ, Bold, 実績取得, 小計, ColCount
};
}  // namespace 見積

// w見積明細 with its sort table; a move or copy carries the thirteen columns
// after 行番号; the frame is 100 lines.
const LineTable& 見積明細Table();

// The line amount: Calc端数(数量 × 単価, mode), whole yen; Null when either
// is no number; 0 when the product lies beyond ±9,999,999,999.99.
Value 見積行金額(const Value& 数量, const Value& 単価, const QString& mode);

// The four totals as the screen shows them. 税計 is Null when no tax is shown.
struct 見積Totals {
    Money 税抜計;
    Value 税計;
    Money 合計;
    Money 粗利;
};
// From the sums: T the amounts of all lines but subtotal lines, H those of
// the taxable ones, G every gross profit; rate a fraction (0.05). With tax
// off, or T zero, no tax and 合計 = T. "外税": tax Calc端数(H × rate), 合計 =
// T + tax; "内税": net H ÷ (1 + rate) as Money half to even, tax
// Calc端数(H − net), 税抜計 = T − tax, 合計 = T; any other kind: no tax.
見積Totals Calc見積合計(Money T, Money H, Money G, bool taxOn, const QString& 税区分, const QString& 税端数,
                        double rate);
// Sums w見積明細 and computes the totals at the rate of 日付 (Null: the rate
// of a missing date). Throws DbError.
見積Totals Calc見積明細(bool taxOn, const QString& 税区分, const QString& 税端数, const Value& 日付);

// What Create小計 did.
enum class 小計Result {
    Done,            // the subtotal line stands at n
    FirstLine,       // n is line 1
    AfterSubtotal,   // the line above is a subtotal line
    BeforeSubtotal,  // the line below is a subtotal line
    NoRoom,          // a named line would pass line 100
};
// Inserts a subtotal line " 小 計" at line n carrying the sum of 金額 of the
// lines after the nearest subtotal line at or above n (or line 1) and before
// n; the lines from n on move down one, numbered n + 1, n + 2 …, and empty
// lines pushed past the frame are cut. Lines above n keep their numbers
// (gaps included). One transaction on the workspace; refusals change
// nothing. A missing neighbour counts as no subtotal line. Throws DbError.
小計Result Create小計(int n);

// Loads Current商品 from 商品マスタ by its 名称 (compared without regard to
// case). Not found: the name stays, prices 0, unit and class "", flags false,
// ふりがな Null, 在庫管理 as the company setting, figures and 売上回数 0.
// Returns whether the product was found. Throws DbError.
bool Seek商品with商品名();

// Every customer name of 顧客マスタ ordered by ふりがな; no value when the
// master holds no row (the list then stays as it was). Throws DbError.
std::optional<QStringList> Read見積顧客名List();

#pragma once
// The sales slip's lines without the window: the line table and its columns,
// the product lists of the name drop-down, the reading of a product into a
// line, the memo line, the product-detail register and the cell rules.

#include "app/core/lines.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>
#include <vector>

// The grid columns of the line table, in the table's column order.
enum 売伝Col : int {
    col行番号, col商品名, col数量, col単位, col単価, col金額, col粗利, col仕入単価, col商品区分,
    col売上非課税, col仕入非課税, colメモ, colBold, col実績取得, col小計, 売伝ColCount
};

// w売伝明細 with its snapshot table; a move or copy carries the thirteen data
// columns (小計 is not carried and comes back false).
const LineTable& 売伝明細Table();

// Rows of the name drop-down: 名称, 単位, 単価, 仕入単価 as stored, at most
// 500, then one empty row. From the master: "クイック指定品" lists the quick
// products only; ordered by 商品実績読込順 ("使用頻度順" by 売上回数 descending,
// "ふりがな順" by ふりがな, otherwise by 名称). Throws DbError.
std::vector<std::vector<Value>> Read商品名Rows(const QString& list, const QString& order);
// The same from the customer's rows of 商品売上実績 ("使用頻度順" by 回数
// descending). The customer is a bound parameter. Throws DbError.
std::vector<std::vector<Value>> Read売上実績Rows(const QString& customer, const QString& order);

// The cells the reading of a product fills; Null where the line gets no value.
struct ProductFill {
    Value 商品区分, 単位, 単価, 売上非課税, 仕入単価;
};
// Reads the product named in a line (trimmed of half-width blanks) by the
// list setting: master mode ("全商品", "クイック指定品") reads 商品マスタ unless
// the line was taken from the history; history mode ("売上実績品") reads the
// customer's last sale of it when 売上実績 is on and a customer is named, the
// purchase price and the tax flag always from the master. A price of 0 leaves
// its cell empty. nullopt: nothing is read and the line keeps its cells.
// Throws DbError.
std::optional<ProductFill> Read商品ForLine(const QString& name, bool 実績取得, const QString& list,
                                        bool 売上実績, const QString& customer);

// The product-detail panel as gathered from the screen: empty boxes Null.
struct 商品詳細Values {
    QString 名称, 商品区分, 単位, ふりがな;
    Value 単価, 仕入単価, 在庫数, 適正在庫数, 在庫単価, 在庫金額, 売上回数;
    bool 売上非課税 = false, 仕入非課税 = false, クイック = false, 在庫管理 = false;
};
// Writes the product into 商品マスタ: the row of that name updated, or a new
// row. Joins the caller's transaction. Throws DbError.
void Write商品詳細(const 商品詳細Values& v);
// The stock value of the panel: Calc端数(在庫数 × 在庫単価, "四捨五入");
// nullopt when either is empty. The cells may hold typed text; the product
// master's own 在庫金額Of reads stored values only.
std::optional<Money> Panel在庫金額(const Value& 在庫数, const Value& 在庫単価);

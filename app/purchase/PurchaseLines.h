#pragma once
// The purchase slip's lines without the window: the line table and its
// columns, the product lists of the name drop-down, the reading of a product
// into a line and the product-detail panel's save.
//
// Names are bound parameters and compare without regard to letter case.
#include "app/core/lines.h"
#include "app/masters/ProductMaster.h"
#include "platform/db/Value.h"

#include <QString>
#include <optional>
#include <vector>

// The grid columns of w仕伝明細, in the table's column order.
namespace 仕伝 {
enum Col : int { 行番号, 商品名, 数量, 単位, 単価, 金額, 売単価, 商品区分, 仕入非課税, ふりがな, メモ, Bold, 実績取得, ColCount };
}

// w仕伝明細 with its snapshot table; a move or copy carries the twelve data
// columns.
const LineTable& 仕伝明細Table();

// The settings as the lines read them, with their defaults for an empty
// column: the list kind ("全商品"), the order ("使用頻度順") and the rounding
// of line amounts ("四捨五入").
QString 仕入商品参照List();
QString 仕入商品実績Order();
QString 仕伝行金額Rounding();

// Rows of the name drop-down (名称, 単位, 仕入単価 as stored), then one empty
// row. From 商品マスタ: "クイック指定品" lists the quick products only; ordered
// by 仕入商品実績読込順 ("使用頻度順": 仕入回数 descending, then 名称, ふりがな;
// "ふりがな順": ふりがな, 名称; otherwise 名称, ふりがな). Throws DbError.
std::vector<std::vector<Value>> Read仕入商品名Rows(const QString& list, const QString& order);
// The same from the supplier's rows of 商品仕入実績 (名称, 単位, the price last
// paid): "使用頻度順" by 回数 descending, "ふりがな順" by ふりがな, otherwise by
// 名称. No value for an empty supplier (the list is left as it is).
std::optional<std::vector<std::vector<Value>>> Read仕入実績Rows(const QString& supplier, const QString& order);

// Current商品 from 商品マスタ by Current商品.名称; a product not there leaves
// the record cleared with an empty unit (not Null).
void Seek仕入商品with商品名();

// The cells a product name fills on a line; Null where the line gets no
// value. 単価 is the purchase price, empty for 0; 売単価 the selling price.
struct 仕入商品Fill {
    Value 単位, 単価, 仕入非課税, 商品区分, ふりがな, 売単価;
    bool 実績取得 = false;  // the values came from the supplier's history
};
// Resolves the name of a line (trimmed of half-width blanks). "全商品" and
// "クイック指定品" read 商品マスタ; any other list first the supplier's history
// (then 売単価 and ふりがな from the master row of that name, unchanged when
// there is none), then 商品マスタ. nullopt: found nowhere, the line keeps its
// cells. Throws DbError.
std::optional<仕入商品Fill> Resolve仕入商品(const QString& name, const QString& list, const QString& supplier);

// The product-detail panel's save in one transaction: the master row (an
// empty 売上回数 keeps a stored product's count and gives a new one 0), the
// unit and the class offered to the code table, and the six cells of the
// line numbered `line` (商品名, 単位, 売単価, 単価, 商品区分, 仕入非課税);
// line 0 writes no line. Throws DbError after rolling back.
void Entry仕入商品詳細(商品詳細 p, int line);

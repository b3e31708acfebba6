#pragma once
// The purchase list without widgets: the supplier ledger of one supplier (or
// of all) over a period read into w仕入一覧 as the list shows it, and the
// header figures of the period. The period rules and the product filter are
// the sales list's (SalesList.h).
//
// The supplier and the product filter are bound parameters; names compare
// without regard to letter case. A period from A to B takes the ledger rows
// with A 00:00:00 <= 日付 <= B 23:59:59. Money sums are exact (Currency,
// four decimals, nothing rounded).
#include "app/lists/SalesList.h"

struct 仕入一覧Query {
    QString 仕入先名;       // empty: every supplier
    QDate 開始, 終了;
    QString 品名;           // anywhere in 商品名; * and ? are wildcards, all else literal
    bool 新しい順 = false;  // newest date first; a day's slips and lines stay ascending
};

// Empties w仕入一覧, then fills it from 仕入元帳 by the list's row rules: a
// row without a slip number (payments out and their discounts, opening and
// period rows) is an "出金伝票" row; 数量 and 単価 are Null where zero unless
// 単価数量ゼロ表示; 日付 holds the day alone. Returns the rows written;
// progress 10, 30, 90, 100. Throws DbError.
int Read仕入一覧(const 仕入一覧Query& query, const std::function<void(int percent)>& progress = {});

// The header figures of a period. The two balances are always those of the
// supplier named, also of the empty name when the box is empty; the other
// figures cover every supplier then.
struct 仕入一覧Header {
    // The stored 残高 before the start plus the 金額 of the first opening
    // row (kind 0) inside the period.
    Money 繰越;
    Money 仕入計;    // purchase lines (内税, 外税, 非課税) less the included tax
    Money 税計;      // included tax (kind 6 内税, 内税額 of kind 15) and added tax (kind 5 外税, 金額 of kind 15)
    Money 仕入合計;  // purchase lines and added tax
    Money 出金額;    // kinds 19 and 9
    Money 出金値引;  // kind 25
    Money 残高;      // 繰越 + 仕入計 + 税計 - 出金額 - 出金値引
    int 伝票枚数 = 0;  // distinct slip numbers of kinds 3, 5, 6 and 9
};
仕入一覧Header Calc仕入一覧Header(const QString& 仕入先名, QDate 開始, QDate 終了);

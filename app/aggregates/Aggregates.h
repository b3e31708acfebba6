#pragma once
// The aggregations without widgets: each read empties its screen's work
// tables in the work file and fills them from the ledgers and slip headers of
// the main data file, in the order the screen shows them. Names and
// categories are bound parameters. A DbError leaves the shown table empty
// (it is emptied on its own before the rows are written).
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Receives the value a read's progress bar is to show (0 to 100).
using AggregateProgress = std::function<void(int)>;

// A period as two date boxes hold it.
struct 集計期間 {
    std::optional<QDate> 開始, 終了;
    bool operator==(const 集計期間&) const = default;
};
// The period a ranking reads: both empty gives the current calendar month;
// only a start gives the end of its calendar month; only an end takes the
// first day of the end's month.
集計期間 Default順位期間(const 集計期間& shown);
// The whole calendar month `months` away from the month of `start`.
集計期間 Move集計月(QDate start, int months);

// How many ranks a ranking keeps: "すべて" (or any other text) 999999,
// "１０", "５０", "１００" 10, 50, 100.
int 順位上限(const QString& shown);

// The product categories of コードマスタ (kcode 商品区分) in code order.
QStringList Read商品区分一覧();

struct 商品順位Filter {
    bool 売上 = true;          // 顧客元帳 kind 1; false: 仕入元帳 kind 3
    QDate 開始, 終了;          // both days included
    QString 商品区分;          // empty: every category (amounts only)
    int 上限 = 999999;
    bool 数量順 = false;       // rank by quantity; false: by amount
};
struct 順位合計 {
    Money 金額;                // over every product (party) found, not only the ranks kept
    double 数量 = 0;
    int 行数 = 0;              // rows written
};
void Clear商品順位Table();
// Amounts: lines of the kind in the period (and category) with a non-zero
// amount, grouped by product name. Quantities: every line of that name and
// kind in the period, without the category and amount conditions. Ranked by
// amount (or quantity) falling, ties by name in code-point order, an empty
// quantity last; shares in percent of the totals, empty when the total is 0.
// Progress 60, 70 and 90 after the three passes.
順位合計 Read商品順位(const 商品順位Filter& f, const AggregateProgress& progress = {});

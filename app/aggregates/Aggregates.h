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

// The customer categories (顧客区分, true) or supplier categories (仕入先区分)
// of コードマスタ in code order.
QStringList Read取引先区分一覧(bool customers);

struct 取引先順位Filter {
    bool 売上 = true;          // 顧客元帳ヘッダ; false: 仕入元帳ヘッダ
    QDate 開始, 終了;          // slip dates, both included
    QString 区分;              // category stored with the slip; empty: every one
    int 上限 = 999999;
};
struct 取引先順位結果 {
    Money 金額;                // over every name found
    Value 伝票数;              // slips of the names kept; none kept: 0 (sales) or Null (purchases)
    int 行数 = 0;
};
void Clear取引先順位Table();
// Per slip name (without regard to case): the sum of 税抜計 of its slips of
// the category, listed when it has such a slip; its slip count over every
// category. Ranked by amount falling, an empty amount last, ties by name in
// code-point order; shares in percent of the total, empty when it is 0.
// Progress 40 and 70 after the grouping and the counting.
取引先順位結果 Read取引先順位(const 取引先順位Filter& f, const AggregateProgress& progress = {});

// The five sums of a daily or monthly read; each Null when nothing was found.
struct 集計合計 {
    Money 売上, 仕入, 粗利, 入金, 出金;
    Value 売上平均, 仕入平均;   // daily only: per day with sales (purchases); Null without such a day
    int 売上件数 = 0;           // days (months) whose sales sum is not Null
};
// The days a daily read lists from `start`: a whole month from the 1st,
// else up to the same day of the next month (its last day when it has none).
int 日計日数(QDate start);
void Clear日別集計Table();
// One row per day into w日別集計: header sums by slip date, ledger money of
// rows dated the day at exactly 23:59:59 (receipts and payments out).
// Shares in percent of the period's totals, empty when 0. Progress through
// StepProgress per day.
集計合計 Read日別集計(QDate start, const AggregateProgress& progress = {});

// The month text of w月別集計: "yyyy/mm", or "gee/mm" in the era calendar.
QString 月テキスト(QDate day, bool era);
// The first day of the month a month text names; none for another text.
std::optional<QDate> 月テキスト日(const QString& text);
// The first month of a monthly read with an empty box: today a year back and
// a month on, so that the twelve months end with the current one.
QDate 月計開始日();
void Clear月別集計Table();
// Twelve rows into w月別集計 from the month of `start`: header sums by slip
// date over the calendar month, ledger money from the first day 00:00:00 to
// the last 23:59:59.
集計合計 Read月別集計(QDate start, bool era, const AggregateProgress& progress = {});

struct 残高一覧結果 {
    Money 合計;   // whole yen, beyond 32 bits too
    int 行数 = 0;
};
void Clear残高一覧Tables();
// Every customer (supplier) master of the category (empty: all) in ふりがな
// order: its balance as of the end of today, the ledger's own walk position
// just before tomorrow 00:00:00; a zero balance (or none) is left out. The
// list runs by falling balance, equal balances in ふりがな order; shares in
// percent of the total, empty when it is 0. Progress on the customer side
// only (the caller passes none for suppliers).
残高一覧結果 Read残高一覧(bool customers, const QString& 区分, const AggregateProgress& progress = {});

struct 入出金予定結果 {
    Money 入金, 出金, 差額;   // the period's totals; 差額 is the last row's running difference
};
void Clear入出金予定Table();
// One row per day of the period on which a sales slip (入金予定日) or a
// purchase slip (出金予定日) is due, in date order: the slips' 金額 less what
// was paid on them (an empty one counting 0), empty when the day nets to 0,
// and the running difference of receipts less payments.
入出金予定結果 Read入出金予定(QDate start, QDate end, const AggregateProgress& progress = {});

#pragma once
// The list of a period's money, received or paid: the side's rows of money
// taken or paid on a slip and of its money slips (payment and discount) read
// from the ledger into the side's list table, and their total.
//
// The partner and the money kind are bound parameters; the partner compares
// without regard to letter case, the money kind as stored. Every matching
// row is listed.
#include "app/core/money_slip.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The display orders in the order the combo lists them: by the day paid then
// the day's line order, or by the partner's reading in its master then day
// and line. Any other text adds no order.
inline const std::array<QString, 2> 一覧表示順 = {QStringLiteral("日付順"), QStringLiteral("顧客順")};

struct 入出金一覧Filter {
    QString 名称;                  // the partner (bill-to or supplier); empty: every one
    std::optional<QDate> 開始, 終了;  // days paid, both included; none: no bound
    QString 金種;                  // 商品名 of the rows; empty: every kind
    QString 表示順;
};

// A period as the two date boxes hold it.
struct 一覧期間 {
    std::optional<QDate> 開始, 終了;
    bool operator==(const 一覧期間&) const = default;
};
// The period a read uses: both empty gives the current calendar month; only a
// start gives the end of its calendar month; only an end stays (no lower bound).
一覧期間 Default一覧期間(const 一覧期間& shown);
// The whole calendar month `months` away from the month of `start`.
一覧期間 Move一覧月(QDate start, int months);
// The billing period holding `day` for closing day `締日` (0: calendar month).
一覧期間 一覧請求期間(QDate day, int 締日);

// The select of the listed ledger rows with its bound parameters.
QString 入出金一覧Query(const MoneySlipSide& side, const 入出金一覧Filter& filter, Params& params);

// Empties the side's list table.
void Clear入出金一覧Table(const MoneySlipSide& side);
// Empties the list table and writes one row per matching ledger row, in the
// query's order, in one transaction on the work file. 表示日付 holds the day
// ("yyyy/mm/dd", or "gee/mm/dd" unless 年号 is "西暦" or empty) on the first
// row of each day only; a zero amount is Null when `zeroBlank`; 伝票区分 names
// the slip the money came with or the money slip. Progress 30 after the
// emptying, 20 once the query is built. DbError leaves the list empty.
void Read入出金一覧(const MoneySlipSide& side, const 入出金一覧Filter& filter, const QString& 年号, bool zeroBlank,
                   const MoneySlipProgress& progress = {});
// The sum of the amounts over the list table; Null when no row holds an amount.
Value 入出金一覧合計(const MoneySlipSide& side);

// The money-kind filter's list: the texts of the side's code-table kind in
// code order, empty and Null ones left out.
QStringList 一覧金種List(const MoneySlipSide& side);

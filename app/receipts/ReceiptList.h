#pragma once
// The receipts list without widgets: the money received in a period (receipt
// rows of kind 21, discounts of kind 23 and payments taken on sales slips,
// kind 7) read from 顧客元帳 into the work table w入金一覧, and its total.
//
// The customer and the money kind are bound parameters; the customer is the
// bill-to and compares without regard to letter case, the money kind as
// stored. Every matching row is listed.
#include "app/receipts/ReceiptSlip.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The display orders in the order the combo lists them: by payment day then
// the day's line order, or by the bill-to's reading (顧客マスタ.ふりがな) then
// day and line. Any other text adds no order.
inline const std::array<QString, 2> 入金一覧表示順 = {QStringLiteral("日付順"), QStringLiteral("顧客順")};

struct 入金一覧Filter {
    QString 顧客名;                // bill-to; empty: every customer
    std::optional<QDate> 開始, 終了;  // payment days, both included; none: no bound
    QString 金種;                  // 商品名 of the rows; empty: every kind
    QString 表示順;
};

// A period as the two date boxes hold it.
struct 入金一覧期間 {
    std::optional<QDate> 開始, 終了;
    bool operator==(const 入金一覧期間&) const = default;
};
// The period a read uses: both empty gives the current calendar month; only a
// start gives the end of its calendar month; only an end stays (no lower bound).
入金一覧期間 Default入金一覧期間(const 入金一覧期間& shown);
// The whole calendar month `months` away from the month of `start`.
入金一覧期間 Move入金一覧月(QDate start, int months);
// The billing period holding `day` for closing day `締日` (0: calendar month).
入金一覧期間 入金一覧請求期間(QDate day, int 締日);

// The select of the listed ledger rows with its bound parameters.
QString 入金一覧Query(const 入金一覧Filter& filter, Params& params);

// Empties w入金一覧.
void Clear入金一覧Table();
// Empties w入金一覧 and writes one row per matching ledger row, in the
// query's order, in one transaction on the work file. 表示日付 holds the day
// ("yyyy/mm/dd", or "gee/mm/dd" unless 年号 is "西暦" or empty) on the first
// row of each day only; a zero 入金額 is Null when `zeroBlank`. Progress 30
// after the emptying, 20 once the query is built. DbError leaves the list empty.
void Read入金一覧(const 入金一覧Filter& filter, const QString& 年号, bool zeroBlank,
                 const ReceiptProgress& progress = {});
// The sum of 入金額 over w入金一覧; Null when no row holds an amount.
Value 入金一覧合計();

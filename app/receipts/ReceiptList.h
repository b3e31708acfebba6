#pragma once
// The receipts list without widgets: the money received in a period (receipt
// rows of kind 21, discounts of kind 23 and payments taken on sales slips,
// kind 7) read from 顧客元帳 into the work table w入金一覧, and its total;
// the receipt side's entry points onto the money list (money_list.h). The
// customer filtered is the bill-to.
#include "app/core/money_list.h"
#include "app/receipts/ReceiptSlip.h"

using 入金一覧Filter = 入出金一覧Filter;
using 入金一覧期間 = 一覧期間;
inline const auto& 入金一覧表示順 = 一覧表示順;
inline 入金一覧期間 Default入金一覧期間(const 入金一覧期間& shown) { return Default一覧期間(shown); }
inline 入金一覧期間 Move入金一覧月(QDate start, int months) { return Move一覧月(start, months); }
inline 入金一覧期間 入金一覧請求期間(QDate day, int 締日) { return 一覧請求期間(day, 締日); }
inline void Clear入金一覧Table() { Clear入出金一覧Table(k入金伝票); }
inline void Read入金一覧(const 入金一覧Filter& filter, const QString& 年号, bool zeroBlank,
                        const ReceiptProgress& progress = {}) {
    Read入出金一覧(k入金伝票, filter, 年号, zeroBlank, progress);
}
inline Value 入金一覧合計() { return 入出金一覧合計(k入金伝票); }
// The customer filter's list: the quick customers by reading.
QStringList 入金一覧顧客List();

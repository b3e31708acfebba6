#pragma once
// The consumption tax of customers taxed per invoice (税処理 "請求書"): one
// period tax row per bill-to and billing period in the customer ledger, dated
// the closing day at 締め処理時刻 and recomputed by every save or delete of a
// slip dated in the period. The period bounds are shared with the supplier
// ledger; the rows written are the customer ledger's.

#include "platform/db/Value.h"

#include <QString>
#include <optional>

// The sales slip's tax rate on a date, as a fraction (0.08): the company's
// rate rule (Get消費税率).
double GetZeiPer(Value 日付);

// The closing date "yyyy/mm/dd" of the period holding the date: this month's
// closing day, or next month's when the date's day lies after it. A closing
// day of 30 or more, 0, below 0, empty or not a number closes on the month's
// last day; a day the month lacks becomes its last day. No value for an empty
// date.
std::optional<QString> Get次回締日(Value 日付, Value 締日);

// First and last instant of the billing period holding a slip date, both
// inclusive: the period ends on the closing date at 締め処理時刻 and starts at
// 00:00:00 of the day after the partner's latest period tax row dated before
// the slip's day, or, with no such row, the day after the previous month's
// closing date by the same closing-day rule, so that no day belongs to two
// periods. `ledger` and `party` name the ledger table and its partner column.
struct 期間 {
    Date 開始;
    Date 終了;
};
std::optional<期間> Get消費税期間(const QString& ledger, const QString& party, const QString& name, Value 伝票日付,
                                  Value 締日);

// Recomputes the period tax row of the customer ledger for bill-to 請求先名
// and the period holding 伝票日付 (with or without its time), with the slip's
// closing day 締日 and rounding mode 税端数. Sums kind 1 rows of "請求書"
// slips that are not tax-exempt, 外税 and 内税 apart, each 金額 rounded to
// whole yen (halves to even, Null adds nothing); adds a row, rewrites it in
// place (the tax column its case does not hold becomes Null) or deletes it
// when both taxes round to 0. Opens no transaction; a database error is
// raised as DbError.
void Calc消費税(QString 請求先名, Value 伝票日付, QString 税端数, Value 締日);

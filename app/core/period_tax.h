#pragma once
// The consumption tax of partners taxed per invoice (税処理 "請求書"): one
// period tax row per partner (bill-to or supplier) and billing period in the
// side's ledger, dated the closing day at 締め処理時刻 and recomputed by
// every save or delete of a slip dated in the period. Both ledgers share the
// period bounds and the sums; the side's table decides the kinds, columns and
// captions of the row.

#include "app/base/PartySide.h"
#include "platform/db/Value.h"

#include <QString>
#include <optional>

// The sales slip's tax rate on a date, as a fraction (0.08): the company's
// rate rule (Get消費税率).
double GetZeiPer(Value 日付);

// The closing date "yyyy/mm/dd" of the period holding the date (Get締日):
// this month's closing date, or next month's when the date lies after it. A
// closing day of 31, 0, below 0, empty or not a number closes on the month's
// last day; a day the month lacks becomes its last day. No value for an empty
// date.
std::optional<QString> Get次回締日(Value 日付, Value 締日);

// First and last instant of the billing period holding a slip date, both
// inclusive: the period ends on the closing date at 締め処理時刻 and starts at
// 00:00:00 of the day after the partner's latest period tax row dated before
// the slip's day, or, with no such row, the first day of the billing period
// (Get締め期間: the day after the previous month's closing date), so that
// every day belongs to exactly one period. The closing day is the slip's as
// it stands. No value for an empty or unreadable date.
struct 期間 {
    Date 開始;
    Date 終了;
};
std::optional<期間> Get消費税期間(const PartySide& side, const QString& name, Value 伝票日付, Value 締日);

// Recomputes the side's period tax row for partner 名称 and the period
// holding 伝票日付 (with or without its time), with the slip's closing day
// 締日 and rounding mode 税端数, at the rate of 伝票日付 for the whole
// period. Sums the side's slip lines of "請求書" slips that are not
// tax-exempt, 外税 and 内税 apart, each 金額 rounded to whole yen (halves to
// even, Null adds nothing); adds a row, rewrites it in place (the tax column
// its case does not hold becomes Null) or deletes it when both taxes round to
// 0. An empty name or date does nothing. Opens no transaction; a database
// error is raised as DbError.
void Calc消費税(const PartySide& side, QString 名称, Value 伝票日付, QString 税端数, Value 締日);
// The customer ledger's, by bill-to name.
void Calc消費税(QString 請求先名, Value 伝票日付, QString 税端数, Value 締日);

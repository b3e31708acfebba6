#pragma once
// Trade terms turned into dates: the closing date after a date, the due date
// of payment of a sales or purchase slip, the billing period around a date,
// and the month helpers of the list screens.
//
// Dates come in as date text ("yyyy/mm/dd", optionally with a time, or the
// other forms the date boxes show) or as date values, and go out as
// "yyyy/mm/dd". Closing and payment days are whole numbers or empty (Null,
// "" ). Nothing is written back into the arguments.

#include "platform/db/Value.h"

#include <QString>
#include <optional>

// 締め処理時刻: the time of day of due dates and of period tax rows.
inline const QString 締め処理時刻 = QStringLiteral("23:59:50");
// 期首時刻: the time of day of opening-balance rows, before a day's slips.
inline const QString 期首時刻 = QStringLiteral("00:00:01");
// Receipts share one slip number and sort after a day's slips and period tax.
inline constexpr int 入出金伝票番号 = 9999999;
inline const QString 入出金時刻 = QStringLiteral("23:59:59");

// The closing date on or after the date. A month closes on its c-th day for
// a closing day c of 1 to 30, or on its last day when it is shorter; 0, 31,
// empty or outside 1-31 close on the last day. A day after its month's
// closing date closes with the next month (closing day 30: 03/31 closes on
// 04/30).
std::optional<QString> Get締日(Value 日付, Value 締日);

// Due date "yyyy/mm/dd 23:59:50" of a sales (入金) or purchase (出金) slip;
// no value when the date, payment day or payment month is missing, or when a
// same-month term cannot fall after the closing (then a message is shown).
std::optional<QString> Calc入金予定日(Value 伝票日付, Value 締日, Value 支払日, Value 支払月);
std::optional<QString> Calc出金予定日(Value 伝票日付, Value 締日, Value 支払日, Value 支払月);

struct 締め期間 {
    QString 開始日;
    QString 終了日;
    bool operator==(const 締め期間&) const = default;
};
// The billing period containing the date: from the day after the previous
// month's closing date through the date's closing date (Get締日's rule), so
// closing day 0, 31, empty or outside 1-31 gives the calendar month.
std::optional<締め期間> Get締め期間(Value 日付, Value 締日);

// Days (28-31) in the month of the date; 0 for an empty text. A text that is
// not a date is read by position: ten characters as "yyyy/mm/dd", any other
// as "yy?mm...dd" (callers join a year, a month and a day that need not
// exist), and a month outside 1-12 gives 30.
int Get月日数(Value 日付);
// First and last day of the current month (the clock's date).
std::optional<QString> Get月初日();
std::optional<QString> Get月末日();
// The date moved by count months ("m", the day kept or brought down to the
// month's end) or days ("d"). Null gives no value, "" gives "", a text that
// is no date or another interval gives no value.
std::optional<QString> AddDate(Value 日付, QString interval, int count);

// Every routine here that returns a date gives no value rather than a year
// outside 1 to 9999.

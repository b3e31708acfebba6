#pragma once
// The invoice list without widgets: the closing day as typed, the billing
// period it selects, and the customers to bill for a closing day with the
// balance each owes at the end of the period, read into w請求一覧.
#include "app/core/dates.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The closing-day box: empty, a day 0-31 (a decimal's whole part), or out
// of range (any other text).
struct ClosingDayEntry {
    bool empty = true;
    bool valid = true;
    int day = 0;
};
ClosingDayEntry ParseClosingDay(const QString& text);

// The billing period a closing day selects on a day: the one before the
// period that contains the day (for 0 and 31 the calendar month before).
std::optional<締め期間> PreviousBillingPeriod(int 締日, QDate today);

// Empties w請求一覧 and lists, in ふりがな order, the customers of the
// closing day (none: every customer; 31: 締日 31 or Null; another day: 締日
// equal to it) whose ledger balance at the end of the period's last day is
// not 0, each unticked with its 名称, 住所1, 電話番号 and that balance.
// progress gets 10, 50, 80 and 100. Returns the total of the list, none for
// an empty list. Throws DbError; the list is then empty.
std::optional<Money> Calc請求一覧(std::optional<int> 締日, QDate end, const std::function<void(int)>& progress = {});

// Ticks or unticks every row.
void Set請求一覧Ticks(bool on);

#pragma once
// Rebuilding the stored running balances 残高 of the ledgers by the one
// shared walk (WalkLedgerBalances): the walk of one name from a date,
// starting at 0, and the runs over every name from 1990/01/01. Names are
// bound and compared without regard to case; case variants are walked
// together. No window: a run reports its progress through a callback.
#include <QString>
#include <QStringList>
#include <functional>

// The walk of one bill-to customer from `from` (a date, or a date with its
// time): its rows from that moment in the order 日付, 伝票番号, 伝票区分,
// 行番号 are rewritten from 0, and an existing 顧客マスタ row takes the final
// balance. An empty name or date, or no row from that moment, changes
// nothing. Raises DbError; the caller holds the transaction.
void Calc残高_売上期首(const QString& name, const QString& from);
// The same for one supplier; suppliers keep no balance in their master.
void Calc残高_仕入期首(const QString& name, const QString& from);

// The names a run walks: the customers of the sales-slip headers and the
// bill-to names of the customer ledger (each once, whatever its case), and
// the suppliers of the purchase-slip headers and of the supplier ledger.
QStringList 売上残高Names();
QStringList 仕入残高Names();

// Every listed name walked from 1990/01/01. Raises DbError; the caller
// holds the transaction.
void Recalc売上残高();
void Recalc仕入残高();

// The button 残高再計算: asks "残高再計算をします", then runs the side in one
// transaction over both files; the sales side calls `progress` with 10
// before and 100 after. A failure rolls back and is reported; only a run
// that took effect ends with "残高の再計算を終わりました". True when done.
bool Run残高再計算(bool purchase, const std::function<void(int percent)>& progress = {});

#pragma once
// Rebuilding the stored running balances 残高 of the ledgers by the one
// shared walk (WalkLedgerBalances): the walk of one name from a date,
// starting at 0; the runs over every name from 1990/01/01 are the shared
// Recalc売上残高 and Recalc仕入残高 (app/core/ledger.h). Names are
// bound and compared without regard to case; case variants are walked
// together. No window: a run reports its progress through a callback.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <QDate>
#include "platform/db/Value.h"

// The walk of one bill-to customer from `from` (a date, or a date with its
// time): its rows from that moment in the order 日付, 伝票番号, 伝票区分,
// 行番号 are rewritten from 0, and an existing 顧客マスタ row takes the final
// balance. An empty name or date, or no row from that moment, changes
// nothing. Raises DbError; the caller holds the transaction.
void Calc残高_売上期首(const QString& name, const QString& from);
// The same for one supplier; suppliers keep no balance in their master.
void Calc残高_仕入期首(const QString& name, const QString& from);

// The button 残高再計算: asks "残高再計算をします", then runs the side in one
// transaction over both files; the sales side calls `progress` with 10
// before and 100 after. A failure rolls back and is reported; only a run
// that took effect ends with "残高の再計算を終わりました". True when done.
bool Run残高再計算(bool purchase, const std::function<void(int percent)>& progress = {});

// ---- Opening balances: the rows of kind 0, one per name and side, dated at
// the opening date with the time 00:00:01. The work table w期首 holds the
// lines of one side: 名称 (customers) or 仕入先名 (suppliers) and 残高, whole
// yen, signed.

// The side's name column of w期首.
QString 期首NameColumn(bool purchase);
// Replaces w期首 by the side's opening rows in the ledger's order: the name
// and the stored 残高. Returns the first row's date (its date part), or
// Null when the side has none.
Value Read期首(bool purchase);
// The sum of w期首.残高; Null when there is no amount.
Value Calc期首残高();
// The first name written on two lines of w期首 (without regard to case;
// lines without a name do not count) and the rowid of its first line.
struct 期首Duplicate {
    QString name;
    qint64 rowid = 0;
};
std::optional<期首Duplicate> 重複期首(bool purchase);
// Saves w期首 as the side's opening balances: every opening row of the side
// goes; each line with a name and a non-zero amount becomes a row dated
// `date` 00:00:01 (商品名 "売上期首" / "仕入期首", 金額 and 残高 the amount);
// each line's name is walked from that moment, and each name whose opening
// row went and was not written again from its first ledger row. Raises
// DbError; the caller holds the transaction.
void Entry期首(bool purchase, QDate date);
// The opening rows of the names ticked in w期首 deleted (on the sales side
// those of 顧客名 = the name), each bill-to concerned walked once from its
// first row (the master written), and the ticked lines dropped from w期首.
// Raises DbError; the caller holds the transaction.
void LineDelete期首(bool purchase);

// ---- Period-tax rows (kind 15) of one name: listed in w締日消費税
// (チェック, 日付, 商品名, 金額 = 金額 + 内税額, an empty amount as 0), and the
// ticked ones deleted.
struct 締日消費税Query {
    bool purchase = false;
    QString name;     // the bill-to customer (請求先名) or the supplier
    QDate from, to;   // an invalid date leaves that end open
};
// Replaces w締日消費税 by the name's kind-15 rows from 00:00:00 of `from`
// to 23:59:59 of `to`, by 日付. An empty name does nothing.
void Read月締消費税(const 締日消費税Query& q);
// Whether a row of w締日消費税 is ticked.
bool 締日消費税Ticked();
// Deletes from the ledger the kind-15 rows of the name the list was read
// for (顧客名 on the sales side) at the ticked rows' moments, walks each
// bill-to of the deleted rows once from its first row (the customer master
// written), and drops the ticked rows from w締日消費税. Raises DbError; the
// caller holds the transaction.
void LineDelete締日消費税(const 締日消費税Query& q);

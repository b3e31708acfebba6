#pragma once
// The payments to suppliers of one day as lines of w出金伝票: the payment
// side's entry points onto the money-slip routines (app/core/money_slip.h),
// which read, delete and total the lines of both sides alike.
#include "app/core/money_slip.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QStringList>
#include <optional>

// The supplier list of the lines' drop-down: every 仕入先マスタ.名称 in stored
// order, then one empty entry; no value when there is no supplier at all.
std::optional<QStringList> 出金仕入先List();

// Posts the lines as the payments of `day` in one transaction over both
// files: the day's payment rows (kinds 19 and 25, number 9999999 at
// 23:59:59) replaced by one row per line with an amount, the money kinds and
// suppliers registered as the settings say, the balances of every supplier
// among the rows removed and written walked from the earliest of their days.
// A database error rolls everything back and is raised as DbError.
void Entry出金伝票(QDate day, const MoneySlipProgress& progress = {});

// The balance a payment walk of supplier `name` starts from on `day`: that
// of the supplier's last row before the day's 00:00:00, in whole yen; 0 when
// there is none, its 残高 is Null, or the name or day is empty.
Money Get仕入残高(const QString& name, QDate day);

// The supplier filter of the payment list: every supplier by reading.
QStringList 出金一覧仕入先List();

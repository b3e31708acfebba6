#pragma once
// The receipts of one day as lines of the work table w入金伝票, and the
// routines that read them from the customer ledger, post them back, delete
// them, back them up and restore them. The screen calls one routine here per
// action; each write to the ledger runs in one transaction over both files.
//
// A line: 名称 the customer (blank: carried from the line above), 金種 the
// money kind, 入金額 in yen (Null: the line holds no entry; 0 is an entry),
// 値引き on for a discount (kind 23) else a receipt (kind 21), 日付 the
// line's own day (Null: the screen's day).

#include "app/core/money_slip.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The receipt side's entry points onto the day's money lines (money_slip.h).
using ReceiptProgress = MoneySlipProgress;
using 入金伝票計 = 入出金伝票計;
inline int 入金伝票行数() { return 入出金伝票行数(k入金伝票); }
inline void Clear入金伝票明細(int lines) { Clear入出金明細(k入金伝票, lines); }
inline void Read入金伝票(QDate day, const ReceiptProgress& progress = {}) { Read入出金明細(k入金伝票, day, progress); }
inline 入金伝票計 Calc入金伝票() { return Calc入出金明細(k入金伝票); }
inline bool Has入金(QDate day) { return Has入出金(k入金伝票, day); }
inline std::optional<int> 名称なし入金行() { return 名称なし行(k入金伝票); }
inline QStringList 入金金種List() { return 入出金金種List(k入金伝票); }
inline void Delete入金伝票(QDate day) { Delete入出金明細(k入金伝票, day); }

// The opening balance of bill-to `name` before the day (midnight): that of
// the last earlier ledger row, 0 when there is none or its 残高 is Null.
Money Get顧客残高(const QString& name, QDate day);

struct ReceiptOutcome {
    enum class Kind { Posted, BackupFailed, RolledBack } kind = Kind::Posted;
    int stage = 0;                 // RolledBack: the stage (1 to 3) that failed
    std::optional<DbError> error;  // BackupFailed and RolledBack
    // What was not done, for ReportDbFailure.
    QString what() const;
};

// Copies the lines into w入金伝票バック in their order (outside any
// transaction, so that a rollback keeps them), without waiting for the disk
// as the sales slip's backup (BackUp売上伝票).
void BackUp入金伝票明細();

// The watched posting of the lines for `day`: backup, WatchCenterInfo set for
// "入金伝票" with three stages and the day sheltered, then one transaction
// of Post入出金明細's three stages. A database error rolls
// everything back and is answered as RolledBack with its stage, the backup
// kept for the recovery window; a failed backup begins nothing. On success
// the backup is emptied and 登録完了 is on.
ReceiptOutcome Entry入金伝票(QDate day, const ReceiptProgress& progress = {});

// Puts the backed-up lines back into w入金伝票 and clears the restore
// request; returns the sheltered day of the posting that did not finish
// (no value when none was sheltered).
std::optional<QDate> Restore入金伝票();

// The customer list of the lines' drop-down: 顧客マスタ.名称 (only the
// クイック ones when 顧客クイック is "クイック"), by 顧客情報読込順 ("新規登録順":
// newest first; "ふりがな"; otherwise oldest first), then one empty entry.
QStringList 入金顧客List();

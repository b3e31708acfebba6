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

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/core/dates.h"

// The 日付 of a receipt row of that day: the day at 入出金時刻, so that a
// day's receipts come after every other row of that day.
inline Date 入出金日時(QDate day) { return Date(day, QTime::fromString(入出金時刻, u"HH:mm:ss")); }

// Progress of a read or a posting, 10 to 100.
using ReceiptProgress = std::function<void(int)>;

// Lines of a receipt slip: the company's 最大入金数, 100 when it is 0 or less.
int 入金伝票行数();

// Empties w入金伝票 and adds `lines` blank lines numbered 1 upwards, in one transaction.
void Clear入金伝票明細(int lines);

// Fills the lines with the day's receipt rows (kinds 21 and 23 whose 入金日付
// is the day), by position in 行番号 order, after blank lines up to 入金伝票行数;
// a day of more rows gets more lines, so that a posting removes only rows
// that were shown. Then w入金伝票控 becomes a copy of the lines.
void Read入金伝票(QDate day, const ReceiptProgress& progress = {});

// The total of the amounts (discounts added like receipts; Null when no line
// has an amount) and the number of lines with an amount, 0 included.
struct 入金伝票計 {
    Value 合計;
    std::int64_t 件数 = 0;
};
入金伝票計 Calc入金伝票();

// Whether the ledger holds receipt rows of the day.
bool Has入金(QDate day);

// The 0-based position (rowid order) of the first line that has an amount but
// no customer, neither its own name nor one carried from the line above; no
// value when every such line has one.
std::optional<int> 名称なし入金行();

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
// "入金伝票" with three stages and the day sheltered, then one transaction:
// money kinds registered (when 入金金種 is on), the day's receipt rows
// removed (stage 1), one row per line with an amount written (stage 2), the
// balances walked for every bill-to among the rows removed and written, once
// each from the earliest of their days (stage 3). A database error rolls
// everything back and is answered as RolledBack with its stage, the backup
// kept for the recovery window; a failed backup begins nothing. On success
// the backup is emptied and 登録完了 is on.
ReceiptOutcome Entry入金伝票(QDate day, const ReceiptProgress& progress = {});

// Removes the day's receipt rows and walks the balances of their bill-tos
// from the day, in one transaction. DbError when it failed (nothing changed then).
void Delete入金伝票(QDate day);

// Puts the backed-up lines back into w入金伝票 and clears the restore
// request; returns the sheltered day of the posting that did not finish
// (no value when none was sheltered).
std::optional<QDate> Restore入金伝票();

// The customer list of the lines' drop-down: 顧客マスタ.名称 (only the
// クイック ones when 顧客クイック is "クイック"), by 顧客情報読込順 ("新規登録順":
// newest first; "ふりがな"; otherwise oldest first), then one empty entry.
QStringList 入金顧客List();
// The money-kind list: at most 101 入金金種 texts of the code master in
// stored order, then one empty entry.
QStringList 入金金種List();

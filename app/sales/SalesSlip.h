#pragma once
// A sales slip as the screen holds it, and the routines that save, load and
// delete it. The screen gathers its boxes and lines into 売上伝票 and calls
// one routine here; each write runs in one transaction over both files.
//
// Null rules: a box left empty is Null (number, date and amount boxes) or an
// empty text (text boxes); Null stays apart from 0 everywhere.

#include "app/core/counters.h"
#include "platform/db/Database.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One line of the slip (a row of w売伝明細). 商品名 is Null or "" on a blank
// line, which every routine passes over.
struct 売上明細 {
    Value 商品名, 数量, 単位, 単価, 金額, 仕入単価, 粗利, 商品区分;
    bool 売上非課税 = false, 仕入非課税 = false, メモ = false, Bold = false, 実績取得 = false;
    bool blank() const { return 商品名.isNull() || 商品名.toString().trimmed().isEmpty(); }
};

struct 売上伝票 {
    QString 伝票番号;   // as typed in the number box
    // True only when the screen read this slip from the file under the
    // number the box shows: its save replaces its stored self. Every other
    // slip is new and never replaces a stored one.
    bool 読込済 = false;
    Value 日付;         // the slip date (a date), Null when the box is empty
    QString 時刻;       // "hh:mm:ss" of the first save; empty on a new slip
    QString 顧客名, 請求先名, 担当者, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, fax, mail;
    QString 顧客区分, 敬称, 印刷名, 但書, 備考, 見積番号;
    bool クイック = false;
    QString 売上区分, 税区分, 税処理, 税端数;
    Value 締日, 支払日;  // whole days, Null when empty
    QString 支払月;
    Value 税計, 税抜計, 合計, 粗利;  // amounts, Null when the box is empty
    Value 入金;                      // payment taken with the slip, Null when empty
    Value 入金日付, 入金予定日;      // dates, Null when empty
    std::vector<売上明細> 明細;      // in line order
};

// Progress of a save or load, 10 to 100.
using SlipProgress = std::function<void(int)>;


// The six stages of a watched sales-slip save, by the count they set.
inline const QString kSalesSaveStages[6] = {
    QStringLiteral("前の伝票の削除"), QStringLiteral("顧客・商品の登録と在庫の更新"), QStringLiteral("明細の登録"),
    QStringLiteral("消費税・入金・伝票ヘッダの登録"), QStringLiteral("期間消費税の計算"), QStringLiteral("残高の計算"),
};

struct SaveOutcome {
    enum class Kind { Saved, BackupFailed, RolledBack } kind = Kind::Saved;
    int stage = 0;                 // RolledBack: the stage (1 to 6) that failed
    std::optional<DbError> error;  // BackupFailed and RolledBack
    // What was not done, for ReportDbFailure.
    QString what() const;
};

// Copies the slip into w顧客元帳ヘッダバック and w売伝明細バック (outside any
// transaction, so that a rollback keeps them); the tables hold this slip only.
// The header's Judge keeps 読込済, so that a slip brought back is what it was.
// The backup serves the recovery window of this run, whose request lives in
// memory: it is written without waiting for the disk (UnsyncedWrites), so
// that a save waits for the ledger's file alone.
void BackUp売上伝票(const 売上伝票& slip);
// Keeps the slip's number, date, customer, tax settings and totals in WatchCenterInfo.
void Shelter売上伝票(const 売上伝票& slip);

// The watched save: backup, then one transaction over both files in six
// counted stages (replace the stored slip, masters and stock, line rows, tax,
// payment and header rows, period tax, balances, counter). The transaction
// takes the write lock first; then a new slip (not 読込済) whose number is
// stored by then takes 空き伝票番号 instead, and 伝票番号 tells the number
// stored. A stage counts
// only when all its statements succeeded; a database error rolls both files
// back and is answered as RolledBack with its stage, the backups kept for the
// recovery window. A failed backup begins nothing. On success the backups are
// emptied with the commit and 登録完了 is on. The slip's 請求先名 (empty: the customer) and
// 時刻 (empty: now) are filled in as saved.
SaveOutcome Entry売上伝票(売上伝票& slip, const SlipProgress& progress = {});

// Removes a stored slip: stock of its stored lines put back (by 在庫管理), its
// rows and header deleted, its period tax and its bill-to's balances
// recomputed from the stored date, all in one transaction. Returns false
// when nothing was stored under the number. DbError when it failed (nothing
// changed then).
bool Delete売上伝票(std::int64_t 伝票番号);

// Deletes the slip's ledger rows (kinds 1, 5, 6 and 7 only: opening, receipt
// and period tax rows never share a slip's number) and its header row.
void Del売上伝票(std::int64_t 伝票番号);
void Del顧客元帳ヘッダ(std::int64_t 伝票番号);

// Reads a stored slip: the header with its Null rules, the date and time of
// its first ledger row, the payment row, the lines (names indented by
// メモインデント数 / 商品インデント数) in stored order; every line is read,
// also past 100. Fills w売伝明細 with the lines (Fill売伝明細) and
// w売上伝票商品修正 from the stored kind 1 rows, in one transaction. No value
// when the number has no header row (w売上伝票商品修正 is emptied then).
std::optional<売上伝票> Read売上伝票(std::int64_t 伝票番号, const SlipProgress& progress = {});
// Refills w売上伝票商品修正 with the stored kind 1 rows of the number, in line order.
void Fill売上伝票商品修正(std::int64_t 伝票番号);

// The slip kept by the last unfinished save: the header backup (no value
// when it is empty) and the backed-up lines in line order.
struct 売上伝票バック {
    std::optional<売上伝票> header;
    std::vector<売上明細> lines;
};
売上伝票バック Read売上伝票バック();
// Empties the two sales backup tables.
void Clear売上伝票バック();
// Empties the receipt's backup table w入金伝票バック, when the work file has it.
void Clear入金伝票バック();

// The lines of w売伝明細 in line order, blank ones included.
std::vector<売上明細> Read売伝明細();
// Makes w売伝明細 hold these lines numbered from 1, then blank lines up to the
// frame of 100; a slip of more lines keeps them all. One transaction.
void Fill売伝明細(const std::vector<売上明細>& lines);

// The quotation being taken over: the header row of w見積転記ヘッダ (Null
// columns as they are; 日付 a date or Null), when there is one.
struct 見積転記ヘッダ {
    Value 日付, 名称, 顧客区分, ふりがな, 担当者, 郵便番号, 住所1, 住所2, 締日, 税区分, 税処理, 税端数, 電話番号, 敬称,
        クイック, fax, 支払日, 支払月, 売上区分;
};
struct 見積転記 {
    std::optional<見積転記ヘッダ> header;
};
// Reads the transfer header and, in one transaction, empties w売伝明細 and
// w売上伝票商品修正 and copies the quotation's lines that are not subtotals
// (w見積明細.小計 false) into w売伝明細 by the columns both tables share.
見積転記 Read見積転記();

// Automatic registration, stock and sales history of a save (in its transaction).
void AutoEntry顧客マスタ(const 売上伝票& slip);
void AutoEntry商品(const std::vector<売上明細>& lines);
// A stored line as the put-back takes it (the columns of w売上伝票商品修正).
struct 修正明細 {
    Value 商品名, 数量, 単価;
};
// The stored kind 1 rows of the number, in line order: the slip as stored,
// which a save or delete puts back whatever the screen loaded.
std::vector<修正明細> Read修正明細(std::int64_t 伝票番号);
// Puts those lines back: stock of stock-kept products when `stock`, and one
// use of 売上回数 per line with a price or quantity when `uses` (the lines
// that automatic registration counted).
void Entry修正在庫(const std::vector<修正明細>& rows, bool stock, bool uses);
void Entry在庫(const std::vector<売上明細>& lines);
void Entry売上実績(const QString& 顧客名, const 売上明細& line);

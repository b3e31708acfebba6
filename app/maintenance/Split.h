#pragma once
// Splitting off old data at a date. The rows of the six slip tables dated
// on or before the split date go into a new data file in the data folder
// (the archive, a whole data file otherwise); the data file in use keeps
// the later rows and gets, for every bill-to customer and supplier whose
// balance at the split date is not zero, an opening row that carries it.
// Balances are not recomputed: the kept rows keep their stored 残高.
//
// Before anything changes the data file is copied to DevBackVkt2Data.mdb,
// the undo copy. Once DataDB is closed a failing step stops the split: the
// archive is deleted, the undo copy is put back when the data file had been
// changed, and DataDB is open on DataFilePath again. The deletion of the old
// rows and the opening rows are one transaction, run only once the undo copy
// and the compacted archive are on disk, so the data file is at every moment
// either as before or wholly split.
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// The file names the split and the compaction keep in the data folder.
inline constexpr char16_t k分割UndoName[] = u"DevBackVkt2Data.mdb";
inline constexpr char16_t kCompactBackName[] = u"Vkt2DataBack.mdb";
inline constexpr char16_t kCompactTempName[] = u"Vkt2DataCompct.mdb";

// The archive's path: the data folder, the name, then ".mdb" (always added).
QString 分割ファイルPath(const QString& name);

// Which box a refused split leaves the focus in.
enum class SplitField { None, Date, Name };
struct SplitRefusal {
    QString text;  // the notice (その他 / 注意)
    SplitField focus = SplitField::None;
};
// The checks before a split, in order: a date, a plain file name that names
// none of the program's own files, free space on the data folder's volume of
// at least four times the data file's size (in 64 bits). Nothing when the
// split may go on; the question before overwriting an existing archive is
// the caller's.
std::optional<SplitRefusal> Check分割(const Value& date, const QString& name);

// Deletes from `db` the rows of the six slip tables dated after `d` (the
// ledgers after d 23:59:59).
void Exec日付削除After(const Database& db, QDate d);
// Deletes from `db` the rows dated on or before `d` (the ledgers up to d
// 23:59:59).
void Exec日付前削除(const Database& db, QDate d);
// Empties and refills the work table w分割期首 from DataDB: the last 残高 in
// the walk order (日付, 伝票番号, 伝票区分, 行番号) of each distinct 請求先名 of
// 顧客元帳 and of each distinct 仕入先名 of 仕入元帳, where it is not zero nor
// Null; customers first, one a row, suppliers then filling the rows from the
// first; names in the order of their master's ふりがな, those without a
// master last.
void Get残高for期首();
// Writes the opening rows of w分割期首 into DataDB, dated `date`
// ("yyyy/mm/dd") at 00:00:00: the customers' first, then the suppliers'.
void Create期首(const QString& date);

// The whole split, after the checks and questions. `meter` hears the steps
// done: 10, 20, 30, 40, 60, 70, 90, 100. True when done; a split that was
// stopped is reported (what was restored said too) and gives false. DataDB
// is open on DataFilePath in both cases.
bool Exec分割実行(QDate date, const QString& archive, const std::function<void(int percent)>& meter = {});

// The undo copy's modification time (local), or nothing when there is none.
std::optional<QDateTime> 分割UndoTime();
// The question before the undo: "元に戻せるファイルは 2004/1/5  09:05 のものです".
QString 分割戻すText(const QDateTime& when);
// Puts the undo copy back in place of the data file; the copy is left as it
// is. Returns an empty text or why not; DataDB is open on DataFilePath.
QString Exec分割戻す();

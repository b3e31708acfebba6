#pragma once
// Bulk deletion and the reset of the settings rows. Each button runs its
// routines, in its order, in one transaction after a Yes; a failure rolls the
// whole action back and is reported, without a completion message. Nothing is
// recomputed: stored balances, histories, counters and settings that an
// action does not name keep their values.
#include "platform/db/Database.h"

#include <QString>

// The routines, each on the given data file.
void DelAllUriageList(const Database& db);  // 顧客元帳, 顧客元帳ヘッダ; 売上伝票番号MAX Null
void DelAllSiireList(const Database& db);   // 仕入元帳, 仕入元帳ヘッダ; 仕入伝票番号MAX Null
void DelAllMitumori(const Database& db);    // 見積書, 見積書ヘッダ; 見積書番号MAX kept
void DelAllSyohin(const Database& db);
void DelAllCodeMaster(const Database& db);  // every row kept, every sname Null
void DelAllKokyaku(const Database& db);
void DelAllSiiresaki(const Database& db);
void DelAllSiire実績(const Database& db);
// Empty name: every row of 商品売上実績; else the rows of that customer.
void Del売上実績(const Database& db, const QString& customer);
// The company row back to its initial values (every other column Null).
void Delete自社情報(const Database& db);
// The older print-settings row back to its initial values.
void Delete印刷情報(const Database& db);

// The action buttons that follow the one pattern: ask, run, report.
enum class BulkDelete { 売上伝票 = 2, 仕入伝票 = 4, 見積書 = 5, 商品 = 6, コード表 = 7, 顧客と売上 = 8, 仕入先と仕入 = 9, すべて = 10 };

struct BulkDeleteDesc {
    BulkDelete button;
    const char16_t* subject;  // the question's and the report's subject
};
// The subjects by button, in the screen's order.
const BulkDeleteDesc& BulkDeleteOf(BulkDelete button);

// Asks, and on Yes runs the button's routines in one transaction; true when
// done. "すべてのデータ" reloads 自社情報Settings and 用紙Settings from the
// reset row.
bool RunBulkDelete(BulkDelete button);

// One customer with its sales data (ledger rows of that customer, its slip
// headers, its master row, its sales history). Empty name: the input notice,
// false. `focusName` is set when the screen should focus the name box.
bool DelSiteiKokyaku(const QString& name, bool* focusName = nullptr);
// One supplier with its purchase data.
bool DelSiteiSiireaki(const QString& name, bool* focusName = nullptr);

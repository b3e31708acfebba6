#pragma once
// The customer and supplier masters without widgets: the list read into the
// list work table, the marks, the delete of marked rows, the detail panel's
// load and save. The two sides differ only by the table below.
//
// Names and kinds are bound parameters; 名称 compares without regard to
// letter case. Writes run in one Transaction on DataEnv.Ws and throw DbError
// after rolling back.
#include "app/masters/ProductMaster.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

struct MasterSide {
    const char16_t* master;     // 顧客マスタ / 仕入先マスタ
    const char16_t* list;       // its list work table
    const char16_t* 区分;       // the kind column the list filters by
    const char16_t* 取引区分;   // 売上区分 / 仕入区分
    QStringList listColumns;    // copied into the list, after チェック
    bool ledgerGuard;           // customers with ledger rows are not deleted
    bool newestOrder;           // offers "新規登録順" (newest first)
};
extern const MasterSide k顧客;
extern const MasterSide k仕入先;

// Fills the list with the masters of the kind ("" all) in the order named
// by its text: "" or "登録順" by 登録日, "新規登録順" (customers) by 登録日
// newest first, anything else by ふりがな; ties in the master's row order,
// Null 登録日 first (last when newest first). Progress runs over all rows of
// the master. Returns the rows listed; a failure leaves the list empty.
qint64 ReadPartyList(const MasterSide& side, const QString& kind, const QString& order,
                     const ProgressFn& progress = {});
// Every mark set (true) or cleared.
void OnOffPartyList(const MasterSide& side, bool on);
// Whether any row of the list is marked.
bool ChkMarkLine(const MasterSide& side);

struct PartyDeleteResult {
    int deleted = 0;
    QStringList refused;  // customers kept: they have rows in 顧客元帳 (顧客名)
};
// Deletes the masters of the marked rows in one transaction; customers named
// as 顧客名 in the customer ledger are kept and listed in `refused`.
PartyDeleteResult DeleteMarkedParties(const MasterSide& side);

// One partner as the detail panel shows it: texts, never Null.
struct PartyDetail {
    QString 名称, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, fax, mail, 備考, 敬称, 区分, 取引区分;
    QString 税区分, 税端数, 税処理, 締日, 支払日, 支払月, 印刷名, 請求先名;
    std::optional<QDate> 登録日;
    bool クイック = false;
};
// The stored row of that name, or none. Null columns come back as "" (締日,
// 支払日 also for 0; 登録日 none); the panel keeps its own defaults for them
// through `blank`, the cleared panel's values.
std::optional<PartyDetail> LoadPartyDetail(const MasterSide& side, const QString& name, const PartyDetail& blank);
// Upserts the partner by name: the panel's columns only (customers: 名称 to
// 請求先名; suppliers: all but 敬称). An empty 締日 or 支払日 leaves the stored
// value; an empty 登録日 writes today; an empty 取引区分 writes the company's
// setting. Returns false (nothing written) for an empty name.
bool EntryPartyDetail(const MasterSide& side, const PartyDetail& p);

// Digits only (half-width), as the postal code and day boxes take them.
QString DigitsOnly(const QString& text);

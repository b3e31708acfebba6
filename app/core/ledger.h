#pragma once
#include <functional>
// The balance a ledger walk starts from, and the record in which the watched
// saves (sales slip, receipt) count their stages.

#include "app/core/party.h"
#include "platform/db/Value.h"

#include <QString>
#include <cstdint>
#include <optional>

// 残高 of the partner's last row in the side's ledger strictly before the
// point, in the order 日付, 伝票番号, 伝票区分, 行番号, in whole yen; 0 when
// there is no such row or its 残高 is Null. The point is a date value or date
// text (with its time). A missing or unreadable point, or a database error,
// is raised as DbError so that the caller's save rolls back instead of
// walking from 0.
Money LedgerBalanceBefore(const PartySide& side, const QString& name, const Value& point);
// The customer ledger by bill-to name, and the supplier ledger.
Money Get顧客元帳残高(QString 請求先名, Value 日時);
Money Get仕入元帳残高(QString 仕入先名, Value 日時);

// What a balance walk does with the partner's master row at its end.
enum class MasterPolicy {
    WriteAndCreate,  // store the balance; add a row holding only 名称 and 残高 when there is none
    WriteOnly,       // store the balance in an existing row only
    None,            // leave the master alone
};

// The one running-balance walk of both ledgers. Rewrites 残高 of the
// partner's rows dated at or after `start` (a date or date text; without a
// time it stands for 00:00:00), in the order 日付, 伝票番号, 伝票区分,
// 行番号, from `startBalance` on, by the side's kind table; rows whose stored
// 残高 already holds the new value are not written. Names compare without
// regard to case, as the column does. B stays a whole number: each new 残高
// is rounded half to even. A row of a kind the table does not list keeps its
// 残高, which (when not Null) becomes B. Returns the final B, which the master
// receives by the policy even when no row was walked. A missing start or an
// empty name walks nothing and returns startBalance; a database error is
// raised as DbError so that the caller's transaction rolls back.
Money WalkLedgerBalances(const PartySide& side, const QString& name, const Value& start, Money startBalance,
                         MasterPolicy policy);
// A side's recalculation after a save, delete or posting: the walk from the
// balance carried into the start (LedgerBalanceBefore), the master written or
// made where the side's master keeps a balance (customers); suppliers have
// none. A missing start or an empty name does nothing.
void Calc残高(const PartySide& side, QString 名称, Value 開始);
// The customer ledger's, by bill-to name.
void Calc残高(QString 請求先名, Value 開始);
// The runs over every partner named on the side's slip headers or as the
// ledger's partner (customers by 顧客元帳ヘッダ.名称 and 顧客元帳.請求先名,
// suppliers by 仕入元帳ヘッダ.仕入先名 and 仕入元帳.仕入先名; each name once
// whatever its case, Null and "" passed over): each partner's rows from
// 1990/01/01 walked from a balance of 0; a customer's final balance goes to
// its master row when there is one (none is added); a partner without rows
// from that day is left alone. progress(done, total) follows each name. A
// database error is raised as DbError for the caller's transaction.
void Recalc売上残高(const std::function<void(int, int)>& progress = {});
void Recalc仕入残高(const std::function<void(int, int)>& progress = {});

struct WatchCenterInfoRec {
    bool 登録完了 = false;
    bool 登録中 = false;
    QString 処理区分;  // "売上伝票" or "入金伝票"
    int 予定ステップ数 = 0;
    int 完了ステップ数 = 0;
    QString 伝票番号 = QStringLiteral("0");  // as the slip's number box shows it
    std::optional<QString> 日付;  // "yyyy/mm/dd"
    std::optional<QString> 顧客名;
    std::optional<QString> 税区分;
    std::optional<QString> 税端数;
    std::optional<QString> 税処理;
    Money 税抜計;
    Money 税計;
    Money 合計;
    bool 売上伝票再表示 = false;
    bool 入金伝票再表示 = false;
};
inline WatchCenterInfoRec WatchCenterInfo;

// Empties the record for a new watched save; 処理区分 and the two restore
// flags keep their values.
void ClearWatchCenterInfo();
// Starts a watched save of `kind` ("売上伝票" or "入金伝票") planned in
// `steps` steps: the record emptied as above, then marked as saving. The
// save counts 完了ステップ数 up to `steps` and sets 登録完了 at its end.
WatchCenterInfoRec& BeginWatchedSave(const QString& kind, int steps);

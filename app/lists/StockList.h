#pragma once
// The stock list without widgets: the read of 商品マスタ into w在庫一覧 under
// the filters and sort order, the total, the write-back of the grid's edits,
// the grid's stock value and the delete of one product from the panel.
//
// Names and classes are bound parameters and compare without regard to
// letter case. Every write runs in one Transaction on DataEnv.Ws (both files)
// and throws DbError after rolling back.
#include "platform/db/Database.h"

#include <QString>
#include <array>
#include <functional>
#include <unordered_map>

struct 在庫一覧Filter {
    bool 在庫管理表示 = false;  // only products whose 在庫管理 is on (Null excluded)
    QString 商品区分;           // empty: every class
    bool 適正在庫 = false;      // only 在庫数 < 適正在庫数 (Null in either excluded)
    bool 在庫あり = false;      // only 在庫数 <> 0 (Null excluded)
    QString 表示順;             // one of 在庫一覧表示順; anything else: ふりがな, 名称
};

// The sort choices in the order the combo lists them.
inline const std::array<QString, 5> 在庫一覧表示順 = {
    QStringLiteral("品名ふりがな"),     QStringLiteral("在庫数量が多い順"),   QStringLiteral("在庫数量が少ない順"),
    QStringLiteral("在庫金額が多い順"), QStringLiteral("在庫金額が少ない順"),
};

// The seven columns the save writes back, in the work table's order.
inline const std::array<QString, 7> 在庫列 = {
    QStringLiteral("在庫数"),   QStringLiteral("在庫単価"), QStringLiteral("在庫金額"), QStringLiteral("適正在庫数"),
    QStringLiteral("単価"),     QStringLiteral("仕入単価"), QStringLiteral("在庫管理"),
};

// What the list held when it was read: each work row's name and seven
// values by rowid, so that the save writes only what the user changed.
struct 在庫一覧Snapshot {
    struct Row {
        QString 名称;
        std::array<Value, 7> values;
    };
    std::unordered_map<qint64, Row> rows;
};

// The select that fills the list, with its bound parameters: the conditions
// joined by " where " for the first and " and " for the rest, then the order.
QString 在庫一覧Query(const 在庫一覧Filter& filter, Params& params);

// Empties w在庫一覧.
void Clear在庫一覧Table();
// Empties w在庫一覧 (on its own first: a failed read leaves an empty list),
// then fills it from 商品マスタ in one statement; a 0 or Null 在庫数 and
// 適正在庫数 are stored Null. Returns what was read.
在庫一覧Snapshot Read在庫一覧(const 在庫一覧Filter& filter);
// The sum of 在庫金額 over w在庫一覧; 0 for an empty list or all Null.
double 在庫金額合計();

// Called after each row passed, with Progress.ProgressValue (10..100).
using StockProgressFn = std::function<void(qint64 percent)>;
// Writes into 商品マスタ, for each row of w在庫一覧, only the columns changed
// since the read (an emptied cell is Null); untouched rows are not written,
// so stock moved by slips meanwhile survives. A row whose product is gone is
// passed over. Returns false when the list is empty (nothing to do).
bool Entry在庫リスト(const 在庫一覧Snapshot& snapshot, const StockProgressFn& progress = {});

// The grid's stock value: Calc端数(在庫数 x 在庫単価, mode) in whole yen;
// Null when either factor is Null or empty (the amount is then kept).
Value Grid在庫金額(const Value& 在庫数, const Value& 在庫単価, const QString& mode);

// Deletes the product of that name from 商品マスタ and its rows from
// w在庫一覧, in one transaction.
void Delete在庫商品(const QString& name);

#pragma once
// The product master list and panel, without widgets: the list read into
// w商品マスタ, its register back into 商品マスタ, the delete of marked rows,
// the code lists of the drop-downs and the panel's one-product save.
//
// Names, kinds and search words are bound parameters; 名称 compares without
// regard to letter case (the master's key is NOCASE). Every write runs in one
// Transaction on DataEnv.Ws and throws DbError after rolling back.
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>

// The fifteen columns that the list and the panel write, in the list's order.
inline const std::array<QString, 15> 商品列 = {
    QStringLiteral("名称"),     QStringLiteral("商品区分"),   QStringLiteral("単位"),     QStringLiteral("単価"),
    QStringLiteral("仕入単価"), QStringLiteral("売上非課税"), QStringLiteral("仕入非課税"), QStringLiteral("ふりがな"),
    QStringLiteral("クイック"), QStringLiteral("在庫管理"),   QStringLiteral("在庫数"),   QStringLiteral("適正在庫数"),
    QStringLiteral("在庫単価"), QStringLiteral("在庫金額"),   QStringLiteral("売上回数"),
};
using 商品Values = std::array<Value, 15>;

// What the list held when it was read: each work row's fifteen values by its
// rowid, so that Register writes back only what the user changed.
struct 商品一覧Snapshot {
    std::unordered_map<qint64, 商品Values> rows;
};

// Called after each row copied, with Progress.ProgressValue (10..100).
using ProgressFn = std::function<void(qint64 percent)>;

struct 商品一覧Filter {
    QString 商品区分;  // empty: every kind
    QString 品名;      // empty: every name; else names containing it (case ignored)
};

// Deletes the nameless products, then fills w商品マスタ with the products
// under the filter in name order (marks off). Progress runs over the count of
// all named products. Returns what was read; the count of listed names is
// 商品一覧Count(). On a failure the list is left empty and DbError thrown.
商品一覧Snapshot Read商品マスタ(const 商品一覧Filter& filter, const ProgressFn& progress = {});
// Named rows of w商品マスタ.
qint64 商品一覧Count();

// Writes the list into 商品マスタ. A row listed by the read whose name is
// unchanged writes only the columns changed since the read (and nothing when
// none changed), so stock and counts moved by slips meanwhile survive; a new
// or renamed row writes all fifteen columns (a new product, or over the
// product of that name); rows without a name are skipped. Returns the number
// of products written.
int Entry商品マスタ(const 商品一覧Snapshot& snapshot);

// Empties a list work table (one of ours, by name).
void ClearList(const QString& workTable);
// Whether any row of a list work table (one of ours, by name) is marked.
bool HasMarkedRows(const QString& workTable);

// The products of the marked rows are deleted from 商品マスタ and the marked
// rows from the list, in one transaction. Returns the number of marked rows
// (0: nothing was done).
int LineDelete商品マスタ();
// What the count box shows after a delete: the rows left, with " / " and the
// master's total when a kind filter is set.
QString 商品数Text(const QString& kindFilter);
// Appends one empty row to w商品マスタ.
void AddNewRec商品情報();

// The code texts of a kind in code order, Null skipped, at most `cap`.
QStringList ReadCodeList(const QString& kind, int cap = -1);
// The grid's drop-down list: at most 101 texts of the kind, then an empty
// entry so that a cell can be emptied.
QStringList DropDownCodes(const QString& kind);

// The name cut to 40 CP932 bytes at a character boundary.
QString 商品名Cut(const QString& name);
// A selling price typed into the grid: beyond +-999999999.99 it becomes 0.
Value 売単価Check(const Value& price);

// The panel's fields; an empty number box is Null.
struct 商品詳細 {
    QString 名称, 商品区分, 単位, ふりがな;
    Value 単価, 仕入単価, 在庫数, 適正在庫数, 在庫単価, 在庫金額, 売上回数;
    bool 売上非課税 = false, 仕入非課税 = false, クイック = false, 在庫管理 = false;
    // 売上回数 is left as stored (a new product: the table's default).
    bool keep売上回数 = false;
};
// Upserts the product by name (fifteen columns, 売上回数 unless kept), registers the unit and the
// kind as codes, in one transaction. Nothing is written for an empty name
// (returns false).
bool Entry商品詳細(const 商品詳細& p);
// The stock value: Calc端数(単価 x 数, "四捨五入"); none when either is Null.
std::optional<Money> 在庫金額Of(const Value& 在庫数, const Value& 在庫単価);

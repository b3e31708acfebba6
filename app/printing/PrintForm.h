#pragma once
// The print layout store: the user's adjustments of every stationery model
// and plain-paper layout (table 印刷フォーム), the cache the print routines and
// report layouts share, and the layout codes with the columns each layout
// editor owns.

#include "platform/db/Database.h"
#include "platform/db/FieldTable.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <utility>
#include <vector>

// One cached 印刷フォーム row: every field holds the column's value, or the
// value a Null column reads as. A slot never loaded holds Empty everywhere.
// (顧客番号印刷 is stored by two editors but read by nothing: not cached.)
struct 印刷フォームRec {
    Value 型番, タイトル1, タイトル2, タイトル3, タイトル1色, タイトル2色, タイトル3色, LM, TM, T1, T2, T3, TM1, TM2, TM3, 自社情報印刷, 自社名,
        自社名フォント, 自社名サイズ, 自社名太字, 自社名TM, 自社名LM, 自社名H, 自社名W, 自社名色, 自社名2, 自社名2フォント, 自社名2サイズ, 自社名2TM, 自社名2LM,
        自社名2H, 自社名2W, 自社名2色, 自社情報, 自社情報フォント, 自社情報サイズ, 自社情報TM, 自社情報LM, 自社情報H, 自社情報W, 自社情報色, 顧客名フォント, 顧客名サイズ,
        顧客名太字, 顧客名TM, 顧客名LM, 顧客名H, 顧客名W, 顧客名色, 顧客情報フォント, 顧客情報サイズ, 顧客情報TM, 顧客情報LM, 顧客情報H, 顧客情報W, 顧客情報色,
        顧客電話番号印刷, 顧客FAX番号印刷, 領収書自社名フォント, 領収書自社名サイズ, 領収書自社情報フォント, 領収書自社情報サイズ, 領収書顧客名フォント, 領収書顧客名サイズ,
        領収書金額フォント, 領収書金額サイズ, 領収書番号印刷, ロゴ使用, ロゴパス, ロゴ位置X, ロゴ位置Y, ロゴH, ロゴW, ロゴズーム, 日付フォント, 日付色, 品名1フォント,
        品名2フォント, 品名3フォント, 品名1色, 品名2色, 品名3色, 単価1印刷, 数量1印刷, 金額1印刷, 単価2印刷, 数量2印刷, 金額2印刷, 単価3印刷, 数量3印刷, 金額3印刷,
        数量計印刷, 印鑑タイトル1, 印鑑タイトル2, 印鑑タイトル3, 印鑑タイトル4, 白紙罫線色;

    印刷フォームRec();  // every field Empty
};

// The columns of 印刷フォーム in declared order: the single description from
// which the loader reads and the tests check the declaration in
// schema/data.sql. Each field's name is its column; nullReadsAs is what the
// cache stores for Null; a field without a member is not cached.
const FieldTable<印刷フォームRec>& 印刷フォームColumns();

// A layout code: its layout, its editor screen and the columns the editor writes.
struct 印刷フォーム型番Desc {
    QString 型番;
    QString editor;  // "SetPrnN410"
    QString layout;  // "rpt売上伝票"
    QStringList columns;
};
const std::vector<印刷フォーム型番Desc>& 印刷フォーム型番List();
const 印刷フォーム型番Desc* Find印刷フォーム型番(const QString& 型番);

// Slot 0 never holds a row; slots 1, 2, ... belong to one 型番 each, in the
// order of first request, for the whole run. A deque: a reference to a slot
// (as Current印刷フォーム() hands out) stays valid while later codes add slots.
inline std::deque<印刷フォームRec> 印刷フォームCache(1);
// The slot of the layout the current print job uses.
inline Value 印刷フォームSlot = Value::empty();

// Brings the 型番's row into its slot (a new 型番 takes the next slot) and
// returns the slot, never 0. A new slot starts with the values a Null column
// reads as, which is what a 型番 without a row prints with. A row that has
// disappeared since, a table that cannot be read and a column the table lacks
// leave the slot's last values in place.
int Read印刷フォーム(const QString& 型番);
// The same for a run that must not print with a row it could not read: a
// failed read throws DbError, the slot keeping its last values.
int Load印刷フォーム(const QString& 型番);

// The layout editors' save: adds the 型番's row or edits it, writing 型番 and
// the given columns, in one transaction; then reloads the cache. Columns the
// editor of that 型番 does not own are refused before anything is written.
// Throws DbError; nothing is written then.
void Save印刷フォーム(const QString& 型番, const std::vector<std::pair<QString, Value>>& values);

// The cached row of 印刷フォームSlot (slot 0 when it names no slot).
const 印刷フォームRec& Current印刷フォーム();

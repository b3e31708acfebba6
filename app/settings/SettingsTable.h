#pragma once
// Every setting of the settings screen: its control, label, column of
// 自社情報, kind, word list, cleared value, the value a Null column shows and
// what an empty control stores. The screen builds its controls from this
// table and gathers them into 設定Values; the routines here read and write
// the row.
//
// Values by kind, as they pass between the screen and these routines:
//   Check  -> Bool           List, Text -> Text ("" when empty)
//   Number -> Int, or Null when the box is empty
//   Date   -> Date, or Null when no date is entered

#include "app/settings/Locations.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

enum class 設定Kind { Check, List, Number, Date, Text };

// What an empty list text stores.
enum class EmptyList {
    Null,   // Null
    Keep,   // nothing: the column keeps its stored value
    Word,   // the word emptyWord
    AsIs,   // the empty text itself
};

// What a number box stores.
enum class NumberSave {
    NullWhenEmpty,  // empty: Null; otherwise the value (0 stays 0)
    ZeroIsNull,     // empty or 0: Null
    ZeroIs100,      // empty or 0: 100
};

struct 設定Desc {
    int tab = 0;          // 0 共通項目, 1 売上関連, 2 仕入・在庫関連
    bool stockPanel = false;  // the lower panel of the third tab
    bool joinsPrevious = false;  // shares the framed panel of the entry before
    QString control;
    QString label;
    QString column;       // of 自社情報
    設定Kind kind = 設定Kind::Check;
    QStringList words;    // lists
    Value cleared;        // what Clear設定 puts
    Value onNull;         // what a Null column shows
    EmptyList emptyList = EmptyList::Null;
    QString emptyWord;
    NumberSave numberSave = NumberSave::NullWhenEmpty;
    QString pattern;      // number boxes: display pattern
    qint64 minimum = 0, maximum = 0;
    bool counter = false;  // a number counter: written only when changed, never lowered
};

using 設定Values = QHash<QString, Value>;  // by column name

// The settings in screen order.
const std::vector<設定Desc>& 設定Table();
const 設定Desc* Find設定ByColumn(const QString& column);
const 設定Desc* Find設定ByControl(const QString& control);

// The values Clear設定 puts.
設定Values Cleared設定Values();

// The first row (rowid order) as the screen shows it, or nullopt when the
// table has no row.
std::optional<設定Values> Read設定Values();

struct 設定Save {
    設定Values shown;        // every setting as gathered from the screen
    QStringList counters;    // counter columns to write (those the user changed)
    std::optional<EnvPaths> env;  // locations to store in the same transaction
};

// The first of save.counters whose new value (Null as 0) is lower than the
// counter stored now (Null as 0); empty when none is.
QString LowerCounter(const 設定Save& save);

// Writes the settings (and the locations, when given) in one transaction
// spanning the data and the work file. Throws DbError, rolled back, also when
// a counter would go lower than the stored one.
void Write設定(const 設定Save& save);

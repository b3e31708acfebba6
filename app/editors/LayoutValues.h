#pragma once
// The editors' rules between a column of 印刷フォーム and what its box shows,
// and the reading and writing of an editor's row. Widget-free.
#include "app/base/CompanySettings.h"
#include "app/editors/LayoutEditorDesc.h"

#include <QHash>
#include <optional>
#include <utility>
#include <vector>

// What a box shows for a stored, non-Null value: a size as its shortest
// decimal text, a 0.1 mm offset converted from twips, a colour outside
// 0..16777215 as 0 (black, which is what it prints as).
Value ShownValue(const EditorField& f, const Value& stored);

// The range a number box of the field takes.
std::pair<double, double> BoxRange(const EditorField& f);

// A point size as the font dialog hands it back: single precision, written
// in its shortest decimal form (11 -> "11", 10.5 -> "10.5").
QString SizeText(double points);
// A size box's text as a number of points: full-width digits accepted,
// 0 to 999; no value for anything else (letters, a sign, blanks).
std::optional<double> ParseSize(const QString& text);

// What an offset box stores: 0 when empty; a 0.1 mm box converts to twips,
// except that a box still showing the value it was loaded with writes back
// the twips it was loaded from. `loaded` is that pair (shown, stored).
Value StoredOffset(const EditorField& f, const Value& shown, const std::optional<std::pair<qint64, Value>>& loaded);

// The company block of the layout from the company settings: postal code,
// address, telephone and fax on one line, three bank lines; every line
// present ends with CR LF.
QString 自社情報Block(const 自社情報Rec& company);

// The characters a text column of 印刷フォーム holds (0: no limit).
int 印刷フォームTextWidth(const QString& column);

// The editor's row: every column, or no value when the 型番 has none.
// Throws DbError.
std::optional<QHash<QString, Value>> Read印刷設定Row(const QString& 型番);

// The gathered row, written in one transaction (Save印刷フォーム). Throws DbError.
void Write印刷設定Row(const LayoutEditorDesc& desc, const 印刷フォームRec& row);

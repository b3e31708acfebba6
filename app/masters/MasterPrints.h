#pragma once
// The print work tables of the master printouts, filled from the marked rows
// of the lists, without widgets. Each fill empties its table first and runs
// in one Transaction; a DbError leaves the table as it was.
#include "platform/db/Value.h"

#include <QString>

// The cell (0..11, left to right, then top to bottom) of the 2 x 6 label
// sheet on which the next label print begins; the customer screen sets it to
// 0 when it loads, the start-cell picker on every click.
inline int TackStartPos = 0;

// w顧客一覧印刷: the marked rows of w顧客一覧, whole, in list order.
void Fill顧客一覧印刷();
// w顧客マスタ: the current master row of each marked customer, in list order;
// with a kind ("" none) only customers of that 顧客区分.
void Fill顧客マスタ印刷(const QString& kind);
// w仕入先マスタ: the thirteen printed columns of each marked supplier.
void Fill仕入先マスタ印刷();

// The label table: `startPos` blank rows (the cells skipped on the first
// sheet, 0..11), then one label per marked customer in list order.
void FillTackSheet(int startPos);
// "1234567" -> "123-4567": exactly seven characters without "-"; anything
// else (Null included) unchanged.
Value TackPostal(const Value& code);
// The name, a full-width space, the honorific trimmed.
QString TackName(const Value& name, const Value& honorific);

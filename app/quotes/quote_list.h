#pragma once
// The quotation list without the window: the search that fills w見積一覧
// from 見積書ヘッダ, the marks, the delete of the marked quotations and the
// lists of its condition boxes.
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The orders of the list, as its order box offers them.
inline const QStringList 見積一覧表示順{QStringLiteral("日付順"), QStringLiteral("ランク順"), QStringLiteral("担当者順")};

struct 見積一覧Filter {
    QString 顧客名;   // empty: every customer; compared without regard to case
    std::optional<QDate> 開始, 終了;  // none: no bound
    QString 担当者;   // empty: every staff member
    QString 件名;     // a word the subject contains; * and ? are wildcards
    QString 表示順;   // one of 見積一覧表示順; any other text: stored order
};

// Empties w見積一覧 and copies into it at most 1000 matching quotations in
// the order asked (ties, and no order, in stored order), unmarked; 金額 0 is
// left empty with zeroBlank, a 売上伝票番号 of 0 always. One transaction;
// a failure leaves the list empty and throws DbError. Returns the rows copied.
int Read見積一覧(const 見積一覧Filter& f, bool zeroBlank);
// Empties w見積一覧.
void Clear見積一覧Table();
// Sets the mark of every row.
void OnOff見積一覧(bool marked);
// Deletes the quotations (lines and header) of the marked rows, in one
// transaction; returns how many rows were marked.
int Delete見積一覧();
// The staff names that quotations take ("見積担当"), empty words left out.
QStringList Read見積担当List();
// The calendar month `months` away from the month of `day` (0: its own).
std::pair<QDate, QDate> MonthOf(QDate day, int months);

#pragma once
// How a database failure is told to the user: one sentence in Japanese on
// what was being done and what went wrong with which file, and SQLite's own
// reason on a detail line. Never the statement text. Every screen reports a
// failed read or write through ReportDbFailure.
#include "platform/db/Database.h"

#include <QString>

// The text of the report. `what` names what was being done as a noun phrase
// ("設定の登録", "自社情報の読み込み"); `advice`, when given, follows on a line
// of its own (what the user can do about it).
QString DbFailureText(const DbError& error, const QString& what, const QString& advice = QString());

// Shows the report through the message dispatcher (one OK box).
void ReportDbFailure(const DbError& error, const QString& what, const QString& advice = QString());

// How the program names a file of its own in a message: "データファイル「…」",
// "作業ファイル「…」", "郵便番号辞書「…」", else "ファイル「…」"; native separators.
QString FileLabel(const QString& path);

#pragma once
// The number counters of sales slips, quotations, purchase slips and
// receipts, kept in the first row of 自社情報 and read afresh at every call.
// A counter holds the highest number saved; asking for the next number
// reserves nothing, and storing a number only ever raises the counter.
// Writes join the caller's transaction; a database error reaches the caller.

#include "platform/db/Value.h"

#include <QString>
#include <cstdint>
#include <optional>

// kind "売伝番号", "見積書番号" or "仕伝番号"; mode "Get" gives the next
// number, "Set" stores a saved document's number and gives no value. An
// unknown kind or mode, or no company row, gives no value and writes nothing.
std::optional<std::int64_t> Get伝票番号(QString kind, QString mode, Value number);
// Whether a document of the kind ("売伝番号", "見積書番号", "仕伝番号") is
// stored under the number: a header row, or rows of the number in its
// ledger (its lines for a quotation). False for an unknown kind.
bool 伝票番号Stored(const QString& kind, std::int64_t number);
// The number a new document of the kind takes when the number it showed is
// stored by then: the counter's next number ("Get"), passing over every
// stored number. Meant for a save's transaction that holds the write lock,
// so that no other save takes the number before the commit. DbError when no
// number up to the kind's highest (9,999,998 for slips, 999,999,999 for
// quotations) is free, or for an unknown kind.
std::int64_t 空き伝票番号(const QString& kind);
// The completion words of a new document stored under another number than
// the one it showed, as the save's message gives them.
QString 伝票番号変更Text(const QString& shown, std::int64_t stored);

// The same for the receipt counter.
std::optional<std::int64_t> Get領収書番号(QString mode, Value number);

// A slip number as typed, as a whole number: 1 to 9,999,998 (0 is that of
// opening rows, 9,999,999 that of receipts and payments); no value otherwise.
std::optional<std::int64_t> 伝票番号Of(const QString& text);

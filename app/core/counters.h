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
// The same for the receipt counter.
std::optional<std::int64_t> Get領収書番号(QString mode, Value number);

// A slip number as typed, as a whole number: 1 to 9,999,998 (0 is that of
// opening rows, 9,999,999 that of receipts and payments); no value otherwise.
std::optional<std::int64_t> 伝票番号Of(const QString& text);

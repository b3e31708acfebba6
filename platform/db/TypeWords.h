#pragma once
// DAO's field-type words, as the schema catalogue of the work file spells
// them, beside the column kinds of this layer. Words are compared exactly,
// letter case included.
#include "platform/db/Database.h"

#include <optional>

// The word of a column kind: "dbText", "dbInteger", "dbLong", "dbDouble",
// "dbCurrency", "dbDate", "dbBoolean", "dbMemo"; empty for Unknown.
inline QString typeWordOf(ColumnType t) {
    switch (t) {
    case ColumnType::Text: return QStringLiteral("dbText");
    case ColumnType::Memo: return QStringLiteral("dbMemo");
    case ColumnType::Short: return QStringLiteral("dbInteger");
    case ColumnType::Long: return QStringLiteral("dbLong");
    case ColumnType::Double: return QStringLiteral("dbDouble");
    case ColumnType::Currency: return QStringLiteral("dbCurrency");
    case ColumnType::DateTime: return QStringLiteral("dbDate");
    case ColumnType::Bit: return QStringLiteral("dbBoolean");
    case ColumnType::Unknown: break;
    }
    return {};
}

// The column kind of a word; nullopt for any other word. "dbByte" has no kind
// of its own here: a byte column is kept as a 16-bit integer.
inline std::optional<ColumnType> columnTypeOfWord(const QString& word) {
    static const struct { const char16_t* word; ColumnType type; } words[] = {
        {u"dbBoolean", ColumnType::Bit},     {u"dbText", ColumnType::Text},
        {u"dbInteger", ColumnType::Short},   {u"dbByte", ColumnType::Short},
        {u"dbLong", ColumnType::Long},       {u"dbDate", ColumnType::DateTime},
        {u"dbCurrency", ColumnType::Currency}, {u"dbDouble", ColumnType::Double},
        {u"dbMemo", ColumnType::Memo},
    };
    for (const auto& w : words)
        if (word == QStringView(w.word)) return w.type;
    return std::nullopt;
}

#pragma once
// The kana pads of the lookup windows and the further kana forms a pad
// button searches for.

#include <QString>
#include <QStringList>
#include <optional>

// The 50 captions of the customer and supplier pads, index = 5 × row + column:
// あ…ん, then the ideographic space (U+3000) and the empty caption.
const QStringList& PartyKanaCaptions();
// The 50 captions of the product pad: as above but both last buttons carry
// the ideographic space.
const QStringList& ItemKanaCaptions();

// Forms of a pad caption for the customer and supplier searches: katakana K,
// half-width H, voiced V / VK and semi-voiced P / PK, each present only where
// the caption's row has it. A caption not in the table (ゐ, U+3000) has none;
// the empty caption stands at the table's first place (ア, ｱ).
struct KanaForms {
    std::optional<QString> K, H, V, P, VK, PK;
};
KanaForms GetKanaForms(const QString& caption);

// Forms for the product search: katakana and half-width only, empty when the
// character is not in the product table.
struct KanaStr {
    QString kata;
    QString half;
};
KanaStr GetKanaStr(const QString& ch);

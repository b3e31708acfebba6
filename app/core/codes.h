#pragma once
// The code lists of コードマスタ: one run of numbered slots per kind. A word
// is registered by writing it into the first free slot of its kind in code
// order; rows are never added here, so a kind without free slots (or without
// rows) takes no more words. The writes join the caller's transaction.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The kinds, in the order the code-table screen offers them.
inline const std::array<QString, 16> コードKind = {
    QStringLiteral("単位"),     QStringLiteral("売上担当"), QStringLiteral("仕入担当"),
    QStringLiteral("見積担当"), QStringLiteral("敬称"),     QStringLiteral("顧客区分"),
    QStringLiteral("仕入先区分"), QStringLiteral("商品区分"), QStringLiteral("但書"),
    QStringLiteral("メモ"),     QStringLiteral("入金金種"), QStringLiteral("出金金種"),
    QStringLiteral("有効期限"), QStringLiteral("支払条件"), QStringLiteral("受渡場所"),
    QStringLiteral("仕入伝票印刷タイトル"),
};

// The words of a kind in code order, for a screen's list: rows whose word
// is Null are left out, an empty word gives an empty entry. Reads only; a
// database failure raises DbError.
QStringList ReadコードList(const QString& kind);

// True when the word went into a free slot; False when the kind already holds
// it (exact, case-sensitive), has no free slot or has no rows; no value when
// the company switch of "単位", "敬称" or "商品区分" is off.
std::optional<bool> AddCmdコード(QString kind, QString word);
// Kinds of money received and paid out; no switch test, no result.
void AddCmd入金金種(QString word);
void AddCmd出金金種(QString word);

// AddCmdコード in a transaction of its own, for a word the user left in a
// field: a database failure is reported as `what` (empty: naming the word)
// and gives no value, the code table as it was.
std::optional<bool> RegisterコードWord(const QString& kind, const QString& word, const QString& what = QString());

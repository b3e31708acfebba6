#pragma once
// The purchase slip's header work without widgets: the fixed lists of its
// combos and of the supplier-detail panel, and the names its supplier list
// offers.
#include <QString>
#include <QStringList>
#include <optional>

// The fixed lists, in the order they are offered. The slip's clear fills the
// panel's payment month with the four words of the header; the panel's own
// clear adds "６カ月".
inline const QStringList 仕入税区分Words{QStringLiteral("外税"), QStringLiteral("内税"), QStringLiteral("非課税")};
inline const QStringList 仕入税端数Words{QStringLiteral("切り捨て"), QStringLiteral("四捨五入"),
                                      QStringLiteral("切り上げ")};
inline const QStringList 仕入税処理Words{QStringLiteral("伝票"), QStringLiteral("請求書")};
inline const QStringList 仕入区分Words{QStringLiteral("買掛"), QStringLiteral("現金"), QStringLiteral("その他")};
inline const QStringList 仕入支払月Words{QStringLiteral("当月"), QStringLiteral("翌月"), QStringLiteral("翌々月"),
                                      QStringLiteral("３カ月")};
inline const QStringList 仕入先詳細支払月Words{QStringLiteral("当月"), QStringLiteral("翌月"), QStringLiteral("翌々月"),
                                            QStringLiteral("３カ月"), QStringLiteral("６カ月")};

// Names of 仕入先マスタ for the slip's supplier list, by ふりがな: only the
// suppliers marked クイック when `quick` is "クイック". No value when no
// supplier passes (the list then keeps what it had); a Null name is left out.
// A database failure raises DbError.
std::optional<QStringList> Read仕入先名List(const QString& quick);

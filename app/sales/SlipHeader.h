#pragma once
// The sales slip's header work without widgets: the fixed lists of its
// combos, the names its customer list offers, and the single master row its
// customer-detail panel reads and registers.
#include "app/base/CompanySettings.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The fixed lists of the header and of the customer-detail panel, in the
// order they are offered. The header's payment month ends in an empty entry.
inline const QStringList 支払月Words{QStringLiteral("同月"), QStringLiteral("翌月"), QStringLiteral("翌々月"),
                                    QStringLiteral("３ヶ月"), QString()};
inline const QStringList 顧客詳細支払月Words{QStringLiteral("当月"), QStringLiteral("翌月"), QStringLiteral("翌々月"),
                                          QStringLiteral("３カ月"), QStringLiteral("６カ月")};
inline const QStringList 売上区分Words{QStringLiteral("売掛"), QStringLiteral("現金"), QStringLiteral("その他")};
inline const QStringList 税区分Words{QStringLiteral("外税"), QStringLiteral("内税"), QStringLiteral("非課税")};
inline const QStringList 税端数Words{QStringLiteral("切り捨て"), QStringLiteral("四捨五入"), QStringLiteral("切り上げ")};
inline const QStringList 税処理Words{QStringLiteral("伝票"), QStringLiteral("請求書")};
inline const QStringList 売上伝票用紙Words{QStringLiteral("N-410"), QStringLiteral("N-420"), QStringLiteral("N-430"),
                                        QStringLiteral("N-440"), QStringLiteral("N-450"), QStringLiteral("A4白紙")};

// Names of 顧客マスタ for the slip's customer list: only the customers marked
// クイック when `quick` is "クイック"; ordered by 登録日, newest first for
// "新規登録順", by ふりがな for "ふりがな", oldest first otherwise.
QStringList Read顧客名List(const QString& quick, const QString& order);

// One customer as the detail panel shows and registers it.
struct 顧客詳細Rec {
    QString 名称, 敬称, 顧客区分, ふりがな, 電話番号, fax, 郵便番号, 住所1, 住所2, mail;
    QString 税区分, 税端数, 税処理, 売上区分, 支払月, 印刷名, 備考;
    QString 請求先名;  // read only: registering never writes it
    // Closing and payment day; Null when the box is empty (a stored 0 reads
    // as Null too). Registering leaves the stored day of a Null as it was.
    Value 締日, 支払日;
    std::optional<QDate> 登録日;
    bool クイック = false;
};

// The master row of that name (compared without regard to letter case), with
// the company's words where 税区分, 税端数, 税処理 or 売上区分 are Null or
// empty; no value when there is none. A database failure raises DbError.
std::optional<顧客詳細Rec> Read顧客詳細Row(const QString& name, const 自社情報Rec& settings);

// Inserts the row of that name, or updates the one there, in one
// transaction: every text column, 締日 and 支払日 only when given, 登録日
// (today when none), 売上区分 (the company's when empty), クイック.
// 請求先名, 残高 and code are never written. A database failure rolls back
// and raises DbError.
void Entry顧客詳細Row(const 顧客詳細Rec& rec, const 自社情報Rec& settings, QDate today);

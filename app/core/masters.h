#pragma once
// The customer, supplier and product last loaded, and their loaders.
//
// A caller writes the name into 名称, calls the loader and reads the record:
// an empty 名称 afterwards means the name is not registered, and the other
// fields then still hold what the previous load left. Names are looked up as
// bound parameters without regard to letter case; an apostrophe is part of
// the name. Loaders only read; a database error reaches the caller as DbError.

#include "app/core/party.h"
#include "platform/db/Value.h"

#include <QString>
#include <cstdint>
#include <optional>

struct Current顧客Rec {
    QString 名称;
    QString 印刷名;
    QString ふりがな;
    QString 郵便番号;
    QString 住所1;
    QString 住所2;
    QString 電話番号;
    QString fax;
    QString 税区分;
    QString 税端数;
    QString 税処理;
    QString 敬称;
    std::int16_t 締日 = 0;
    QString 顧客区分;
    std::int16_t 支払日 = 0;
    QString 支払月;
    bool クイック = false;
    QString 売上区分;
    QString 請求先名;
};
inline Current顧客Rec Current顧客;

struct Current仕入先Rec {
    QString 名称;
    QString ふりがな;
    QString 郵便番号;
    QString 住所1;
    QString 住所2;
    QString 仕入先区分;
    QString 電話番号;
    QString fax;
    QString 税区分;
    QString 税端数;
    QString 税処理;
    QString 敬称;
    std::int16_t 締日 = 0;
    std::int16_t 支払日 = 0;
    QString 支払月;
    QString 仕入区分;
    std::optional<Date> 登録日;  // Null stays Null
    bool クイック = false;
};
inline Current仕入先Rec Current仕入先;

struct Current商品Rec {
    QString 名称;
    QString 商品区分;
    std::optional<QString> 単位;  // Null when the row has none or nothing was found
    Money 単価;
    Money 仕入単価;
    std::optional<bool> 売上非課税;
    std::optional<bool> 仕入非課税;
    std::optional<QString> ふりがな;
    bool クイック = false;
    bool 在庫管理 = false;
    double 在庫数 = 0;
    double 適正在庫数 = 0;
    Money 在庫単価;
    Money 在庫金額;
    std::int32_t 売上回数 = 0;
};
inline Current商品Rec Current商品;

// Fills Current顧客 from LoadPartyTerms(kSales, 名称).
void Load顧客詳細();
// Fills the supplier-detail fields of Current仕入先 from
// LoadPartyTerms(kPurchase, 名称).
void Load仕入先詳細();
// Fills only the fields a purchase slip header shows; 仕入先区分, fax,
// 仕入区分, 登録日 and クイック keep their values.
void Load仕入先伝票情報();

// The whole of Current商品 from 商品マスタ, or the whole record cleared.
void Load商品マスタ();
// Class, unit and prices from the customer's latest sale of Current商品.名称;
// the customer defaults to Current顧客.名称.
void Load商品売上実績(std::optional<QString> 顧客名 = std::nullopt);
// Class, unit, cost price and purchase tax flag from the supplier's latest
// purchase; a Null supplier changes nothing.
void Load商品仕入実績(Value 仕入先名);

#pragma once
// The two sides of trade: sales to customers and purchases from suppliers.
// Both keep a master keyed by name, a ledger with a stored running balance and
// the same trade terms; they differ only in the tables and columns below and
// in which of the company's tax settings stand in for a partner's empty tax
// words. Each routine that exists for both sides takes the side as its
// argument, and the names the screens call are entry points onto it.

#include "app/base/CompanySettings.h"
#include "platform/db/Value.h"

#include <QString>
#include <cstdint>
#include <optional>

struct PartySide {
    const char16_t* master;    // partners, one row per 名称
    const char16_t* 区分;      // master column of the partner's class
    const char16_t* 取引区分;  // master column: on account ("売掛" / "買掛") or "現金"
    const char16_t* ledger;    // ledger whose rows carry a running 残高
    const char16_t* ledgerParty;  // ledger column naming whose balance a row carries
    // Company settings taken where the master row's tax word is Null or empty.
    QString 自社情報Rec::*税区分;
    QString 自社情報Rec::*税処理;
    QString 自社情報Rec::*税端数;
};

inline constexpr PartySide kSales{
    u"顧客マスタ", u"顧客区分", u"売上区分", u"顧客元帳", u"請求先名",
    &自社情報Rec::税区分, &自社情報Rec::税処理, &自社情報Rec::税端数,
};
inline constexpr PartySide kPurchase{
    u"仕入先マスタ", u"仕入先区分", u"仕入区分", u"仕入元帳", u"仕入先名",
    &自社情報Rec::仕入税区分, &自社情報Rec::仕入税処理, &自社情報Rec::仕入税端数,
};

// A partner's master row as slips, lists and detail panels use it. A text
// column that is Null reads "", a Null day 0, a Null flag False.
struct PartyTerms {
    QString 名称;  // as stored
    QString ふりがな, 郵便番号, 住所1, 住所2, 電話番号, fax, 敬称;
    QString 区分, 取引区分;
    QString 税区分, 税端数, 税処理;  // the company's words of the side where the row's are Null or ""
    std::int16_t 締日 = 0;
    std::int16_t 支払日 = 0;
    QString 支払月;
    bool クイック = false;
    std::optional<Date> 登録日;  // Null stays Null
    // Customers only; "" for a supplier.
    QString 印刷名, 請求先名;
};

// The partner of that name, compared without regard to letter case; no value
// when none is registered. Reads only; a database failure raises DbError.
std::optional<PartyTerms> LoadPartyTerms(const PartySide& side, const QString& name);

#pragma once
// The two sides of trade: sales to customers and purchases from suppliers.
// Both keep a master keyed by name, a ledger with a stored running balance,
// slip headers and the same trade terms; they differ only in the tables and
// columns below and in which of the company's tax settings stand in for a
// partner's empty tax words. Each routine that exists for both sides takes
// the side as its argument, and the names the screens call are entry points
// onto it.

#include "app/base/CompanySettings.h"

struct PartySide {
    const char16_t* master;       // partners, one row per 名称
    const char16_t* 区分;         // master column of the partner's class
    const char16_t* 取引区分;     // master column: on account ("売掛" / "買掛") or "現金"
    const char16_t* ledger;       // one row per slip line, tax row, payment and opening balance
    const char16_t* ledgerParty;  // ledger column naming whose balance a row carries
    const char16_t* ledgerHeader; // one row per slip, by 伝票番号
    const char16_t* paidOn;       // ledger column: the day of the money received or paid
    const char16_t* headerPaidOn; // header column: the day of a payment entered on the slip
    int slipPaymentKind;          // 伝票区分 of the ledger row of a payment entered on a slip
    const char16_t* history;      // latest price per partner and product
    const char16_t* historyParty; // history column naming the partner
    // Company settings taken where the master row's tax word is Null or empty.
    QString 自社情報Rec::*税区分;
    QString 自社情報Rec::*税処理;
    QString 自社情報Rec::*税端数;
};

inline constexpr PartySide kSales{
    u"顧客マスタ", u"顧客区分", u"売上区分", u"顧客元帳", u"請求先名", u"顧客元帳ヘッダ", u"入金日付", u"入金日", 7,
    u"商品売上実績", u"顧客名",
    &自社情報Rec::税区分, &自社情報Rec::税処理, &自社情報Rec::税端数,
};
inline constexpr PartySide kPurchase{
    u"仕入先マスタ", u"仕入先区分", u"仕入区分", u"仕入元帳", u"仕入先名", u"仕入元帳ヘッダ", u"出金日付", u"出金日", 9,
    u"商品仕入実績", u"仕入先名",
    &自社情報Rec::仕入税区分, &自社情報Rec::仕入税処理, &自社情報Rec::仕入税端数,
};

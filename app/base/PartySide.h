#pragma once
// The two sides of trade: sales to customers and purchases from suppliers.
// Both keep a master keyed by name, a ledger with a stored running balance,
// slip headers and the same trade terms; they differ only in the tables and
// columns below and in which of the company's tax settings stand in for a
// partner's empty tax words. Each routine that exists for both sides takes
// the side as its argument, and the names the screens call are entry points
// onto it.

#include "app/base/CompanySettings.h"

#include <span>

// 伝票区分Code: the kinds of ledger rows. 3, 9, 19 and 25 occur only in the
// supplier ledger, 7, 21 and 23 only in the customer ledger.
namespace 伝票区分Code {
inline constexpr int 期首 = 0;
inline constexpr int 売上 = 1;
inline constexpr int 仕入 = 3;
inline constexpr int 伝票消費税 = 5;      // per-slip tax; counts when its 税区分 is "外税"
inline constexpr int 伝票内税 = 6;        // per-slip tax included in the lines
inline constexpr int 伝票入金 = 7;        // payment taken with a sales slip
inline constexpr int 伝票出金 = 9;        // payment made with a purchase slip
inline constexpr int 期間消費税 = 15;     // period tax row; on the customer ledger one holding tax-added tax
inline constexpr int 期間内税 = 16;       // customer ledger's period tax row holding included tax only
inline constexpr int 出金 = 19;
inline constexpr int 入金 = 21;
inline constexpr int 入金値引 = 23;
inline constexpr int 出金値引 = 25;
}  // namespace 伝票区分Code

// 商品名 of the ledger rows that carry a fixed text in place of a product.
namespace 元帳商品名 {
inline constexpr const char16_t* 消費税 = u"　消費税";          // tax row; an ideographic space leads
inline constexpr const char16_t* 伝票入金 = u" 伝票入金";       // payment taken with a sales slip
inline constexpr const char16_t* 伝票出金 = u" 伝票出金";       // payment made with a purchase slip
inline constexpr const char16_t* 仕入期首 = u"仕入期首";        // supplier's opening balance
inline constexpr const char16_t* 分割仕入期首 = u"分割仕入期首";  // balance carried forward at a split of old data
}  // namespace 元帳商品名

// The orders of ledger rows, as SQL order-by lists.
namespace 元帳順 {
// A partner's rows as walked and listed.
inline constexpr const char16_t* 元帳 = u"日付, 伝票番号, 伝票区分, 行番号";
// The latest row before a moment: the walk's order reversed, so that the
// balance carried in is that of the row the walk would have left last.
inline constexpr const char16_t* 直前 = u"日付 desc, 伝票番号 desc, 伝票区分 desc, 行番号 desc";
// A slip's own rows as read back.
inline constexpr const char16_t* 伝票 = u"伝票番号, 伝票区分, 行番号";
}  // namespace 元帳順

// How a ledger row moves the running balance B of its partner. An empty
// amount counts as 0; a kind that a side does not list keeps its stored 残高.
enum class BalanceEffect {
    Add金額,              // B + 金額
    Add金額UnlessMemo,    // B + 金額; a memo row keeps B
    Add金額If外税,        // B + 金額 when 税区分 is "外税", else B
    Add金額If外税or混在,  // B + 金額 when 税区分 is "外税" or "混在", else B
    Keep,                 // B
    Subtract支払,         // B - the side's paid column (入金額 / 出金額)
};
struct KindEffect {
    int kind;
    BalanceEffect effect;
};
inline constexpr KindEffect kSalesEffects[] = {
    {伝票区分Code::期首, BalanceEffect::Add金額},
    {伝票区分Code::売上, BalanceEffect::Add金額UnlessMemo},
    {伝票区分Code::伝票消費税, BalanceEffect::Add金額If外税},
    {伝票区分Code::伝票内税, BalanceEffect::Keep},
    {伝票区分Code::伝票入金, BalanceEffect::Subtract支払},
    {伝票区分Code::期間消費税, BalanceEffect::Add金額If外税or混在},
    {伝票区分Code::期間内税, BalanceEffect::Keep},
    {伝票区分Code::入金, BalanceEffect::Subtract支払},
    {伝票区分Code::入金値引, BalanceEffect::Subtract支払},
};
inline constexpr KindEffect kPurchaseEffects[] = {
    {伝票区分Code::期首, BalanceEffect::Add金額},
    {伝票区分Code::仕入, BalanceEffect::Add金額UnlessMemo},
    {伝票区分Code::伝票消費税, BalanceEffect::Add金額If外税},
    {伝票区分Code::伝票内税, BalanceEffect::Keep},
    {伝票区分Code::伝票出金, BalanceEffect::Subtract支払},
    {伝票区分Code::期間消費税, BalanceEffect::Add金額If外税or混在},
    {伝票区分Code::出金, BalanceEffect::Subtract支払},
    {伝票区分Code::出金値引, BalanceEffect::Subtract支払},
};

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
    const char16_t* ledgerPaid;         // ledger column of money received or paid out
    std::span<const KindEffect> effects;  // how each kind moves the running balance
    bool masterKeepsBalance;            // the master's 残高 follows the walk (customers only)
    // The period tax of partners taxed per invoice (税処理 "請求書").
    int lineKind;                       // 伝票区分 of a slip line summed into it
    const char16_t* lineExempt;         // ledger column: the line's product is tax-exempt on this side
    const char16_t* alsoParty;          // a second ledger column written with the partner's name, or none
    int periodIncludedKind;             // kind of a period row holding included tax only
    const char16_t* periodAddedCaption; // 商品名 of a period row holding tax-added tax
    bool labelWhenMixed;                // a "混在" row is captioned by the label setting, as one of included tax alone
    QString 自社情報Rec::*内税消費税表示;  // label setting of included tax; "しない" means "　消費税"
};

inline constexpr PartySide kSales{
    u"顧客マスタ", u"顧客区分", u"売上区分", u"顧客元帳", u"請求先名", u"顧客元帳ヘッダ", u"入金日付", u"入金日", 7,
    u"商品売上実績", u"顧客名",
    &自社情報Rec::税区分, &自社情報Rec::税処理, &自社情報Rec::税端数,
    u"入金額", kSalesEffects, true,
    伝票区分Code::売上, u"売上非課税", u"顧客名", 伝票区分Code::期間内税, u"消費税", false, &自社情報Rec::売上内税消費税表示,
};
inline constexpr PartySide kPurchase{
    u"仕入先マスタ", u"仕入先区分", u"仕入区分", u"仕入元帳", u"仕入先名", u"仕入元帳ヘッダ", u"出金日付", u"出金日", 9,
    u"商品仕入実績", u"仕入先名",
    &自社情報Rec::仕入税区分, &自社情報Rec::仕入税処理, &自社情報Rec::仕入税端数,
    u"出金額", kPurchaseEffects, false,
    伝票区分Code::仕入, u"仕入非課税", nullptr, 伝票区分Code::期間消費税, 元帳商品名::消費税, true,
    &自社情報Rec::仕入内税消費税表示,
};

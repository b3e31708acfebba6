#pragma once
// The money of one day as lines of a work table that a screen's grid edits:
// receipts from customers (入金伝票) and payments to suppliers (出金伝票).
// Both sides read the day's rows of their ledger into the lines, post the
// lines back in place of those rows, delete them and total them by the same
// routines; the side's table below names the ledger, kinds, work tables and
// settings.
//
// A line: 名称 the partner (blank: carried from the line above), 金種 the
// money kind, the amount in yen (Null: the line holds no entry; 0 is an
// entry), 値引き on for a discount else money received or paid, 日付 the
// line's own day (Null: the screen's day).

#include "app/base/CompanySettings.h"
#include "app/base/PartySide.h"
#include "app/core/codes.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/core/dates.h"

// The 日付 of a receipt or payment row of that day: the day at 入出金時刻, so
// that a day's money comes after every other row of that day.
inline Date 入出金日時(QDate day) { return Date(day, QTime::fromString(入出金時刻, u"HH:mm:ss")); }

struct MoneySlipSide {
    const PartySide* party;
    int kind;                        // 伝票区分 of money received or paid
    int discountKind;                // 伝票区分 of a discount
    const char16_t* work;            // the lines the grid edits
    const char16_t* workCopy;        // the lines as last read
    const char16_t* amount;          // amount column of the lines (the ledger's paid column too)
    const char16_t* lineName;        // ledger column read back as a line's 名称
    short 自社情報Rec::*最大行数;      // lines of a blank slip
    bool 自社情報Rec::*金種登録;        // switch: new money kinds go into the code table
    void (*AddCmd金種)(QString);     // registers one money kind
    const char16_t* 金種kcode;       // code-table kind of the money kinds
    bool 自社情報Rec::*名称登録;        // switch: new names get a master row; nullptr: never
    const char16_t* 値引金種;         // money kind of a discount line
    // The day's rows in the ledger: receipts by 入金日付 (the day at
    // midnight), payments by the payment number at the day's 入出金時刻.
    bool byPaidOn;
    // The list of a period's money (money_list.h).
    const char16_t* list;            // its work table
    const char16_t* listParty;       // column of the list naming the partner
    const char16_t* slipName;        // 伝票区分 shown for money taken or paid on a slip
    const char16_t* moneyName;       // 伝票区分 shown for the rows of a money slip
};

inline constexpr MoneySlipSide k入金伝票{
    &kSales, 伝票区分Code::入金, 伝票区分Code::入金値引, u"w入金伝票", u"w入金伝票控", u"入金額", u"顧客名",
    &自社情報Rec::最大入金数, &自社情報Rec::入金金種, &AddCmd入金金種, u"入金金種", nullptr, u"入金値引き", true,
    u"w入金一覧", u"顧客名", u"売上伝票", u"入金伝票",
};
inline constexpr MoneySlipSide k出金伝票{
    &kPurchase, 伝票区分Code::出金, 伝票区分Code::出金値引, u"w出金伝票", u"w出金伝票控", u"出金額", u"仕入先名",
    &自社情報Rec::最大出金数, &自社情報Rec::出金金種, &AddCmd出金金種, u"出金金種", &自社情報Rec::仕入先登録,
    u"出金値引き", false,
    u"w出金一覧", u"仕入先名", u"仕入伝票", u"出金伝票",
};

// Progress of a read or a posting, 10 to 100.
using MoneySlipProgress = std::function<void(int)>;

// Lines of a blank slip: the company's 最大入金数 / 最大出金数, 100 when it is 0
// or less (a stored 0 would leave no line to post).
int 入出金伝票行数(const MoneySlipSide& side);

// Empties the lines and adds `lines` blank ones numbered 1 upwards, in one transaction.
void Clear入出金明細(const MoneySlipSide& side, int lines);

// Fills the lines with the day's rows (both kinds), by position in 行番号
// order, after blank lines up to 入出金伝票行数; a day of more rows gets more
// lines, so that a posting removes only rows that were shown. Then the copy
// becomes the lines as read. An invalid day does nothing.
void Read入出金明細(const MoneySlipSide& side, QDate day, const MoneySlipProgress& progress = {});

// The total of the amounts (discounts added like money paid; Null when no
// line has an amount) and the number of lines with an amount, 0 included.
struct 入出金伝票計 {
    Value 合計;
    std::int64_t 件数 = 0;
};
入出金伝票計 Calc入出金明細(const MoneySlipSide& side);

// Whether the ledger holds rows of the day.
bool Has入出金(const MoneySlipSide& side, QDate day);

// The 0-based position (rowid order) of the first line that has an amount but
// no partner, neither its own name nor one carried from the line above; no
// value when every such line has one.
std::optional<int> 名称なし行(const MoneySlipSide& side);

// The partner a line's name cell takes for a text typed, picked from the
// drop-down or looked up: the text whole when it names a registered partner
// of the side (compared without regard to letter case, as the master's key
// is), whatever its length, so that the money is booked to that partner;
// any other text cut to its first 40 bytes in Shift-JIS. Reads only; a
// database failure raises DbError.
QString 入出金名称(const MoneySlipSide& side, const QString& text);

// The money-kind list of the lines' drop-down: at most 101 texts of the
// side's code-table kind in stored order, then one empty entry.
QStringList 入出金金種List(const MoneySlipSide& side);

// Posting the lines for `day`, inside the caller's transaction: money kinds
// registered (when the side's switch is on), names without a master row
// registered (when the side has such a switch and it is on; blank names
// never), the day's rows removed (stage 1), one row per line with an amount
// written in line order, 行番号 from 0, a blank name taking the carried one
// (stage 2), the balances walked for every partner among the rows removed and
// written, once each from the earliest of their days (stage 3). `stageDone`
// hears each stage as it completes. A database error is raised as DbError.
void Post入出金明細(const MoneySlipSide& side, QDate day, const MoneySlipProgress& progress = {},
                     const std::function<void(int stage)>& stageDone = {});

// Removes the day's rows and walks the balances of their partners from the
// day, in one transaction. DbError when it failed (nothing changed then).
void Delete入出金明細(const MoneySlipSide& side, QDate day);

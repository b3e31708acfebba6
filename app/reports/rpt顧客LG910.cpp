/*
 * Builds the LG-910 customer ledger layout on top of LedgerSheet. The constructor passes a fixed
 * sheet description to the base class, places the page-header and detail controls by hand in
 * twips, and then hands the named controls to takeControls. No other code runs here; everything
 * the sheet does while printing comes from LedgerSheet and the description.
 */
#include "app/reports/rpt顧客LG910.h"

#include "app/reports/ControlTable.h"

using namespace report;

namespace {
// The description goes to LedgerSheet unchanged. Its last member lists the four column heads in
// the same order as the caption labels passed to takeControls below.
const LedgerSheetDesc 顧客LG910Desc = {
    u"LG910U", u"顧客元帳 LG-910 プレビュー", u"顧客元帳", u"w売上一覧印刷", {7, 21}, false, 960, 1800, 455, false,
    {u"伝票番号", u"品　　名", u"金　額", u"入金額"}};
}  // namespace

rpt顧客LG910::rpt顧客LG910() : LedgerSheet(顧客LG910Desc) {
    // Twips within the sections; the card's rules and heads are pre-printed.
    AddControls(pageHeader(), {
        {Ctl::Field, u"txt売上一覧タイトル", 3780, 213, 2551, 354, u"", 14.5, false, HAlign::Center},
        {Ctl::Field, u"txt顧客名", 283, 921, 5882, 355, u"", 12, false, HAlign::Left},
        {Ctl::Field, u"txt年", 7680, 920, 708, 284, u"", 12, false, HAlign::Left},
        {Ctl::Field, u"txt月", 8880, 920, 425, 284, u"", 12, false, HAlign::Left},
        {Ctl::Field, u"txt日", 9820, 920, 426, 284, u"", 12, false, HAlign::Left},
        {Ctl::Label, u"lbl伝票番号", 820, 1360, 496, 426, u"伝票番号", 10, false, HAlign::Left},
        {Ctl::Label, u"lbl品名", 2360, 1460, 1488, 284, u"品　　　　名", 12, false, HAlign::Left},
        {Ctl::Label, u"lbl金額", 6580, 1460, 1063, 284, u"金　 　額", 12, false, HAlign::Left},
        {Ctl::Label, u"lbl入金額", 7980, 1460, 921, 284, u"入 金 額", 12, false, HAlign::Left},
    });
    // Each detail row is 496 twips deep. 数量 sits in the top half (0 to 240) of its column and 単価
    // in the bottom half (240 to 480) of the same column. The three money fields, formatted "0",
    // sit lower, at 180.
    AddControls(detail(), {
        {Ctl::Field, u"txt日付", 0, 0, 638, 496, u"日付", 10, false, HAlign::Left},
        {Ctl::Field, u"txt伝票番号", 680, 0, 708, 496, u"伝票番号", 10, false, HAlign::Left},
        {Ctl::Field, u"txt商品名", 1417, 0, 3189, 496, u"商品名", 11.5, false, HAlign::Left},
        {Ctl::Field, u"txt数量", 4606, 0, 1063, 240, u"数量", 10, false, HAlign::Right},
        {Ctl::Field, u"txt単価", 4606, 240, 1063, 240, u"単価", 10, false, HAlign::Right},
        {Ctl::Field, u"txt単位", 5700, 190, 540, 283, u"単位", 11.5, false, HAlign::Center},
        {Ctl::Field, u"txt金額", 6310, 180, 1340, 283, u"金額", 12, false, HAlign::Right, u"0"},
        {Ctl::Field, u"txt入金額", 7724, 180, 1340, 283, u"入金額", 12, false, HAlign::Right, u"0"},
        {Ctl::Field, u"txt残高", 9080, 180, 1400, 283, u"残高", 12, false, HAlign::Right, u"0"},
        {Ctl::Field, u"txt伝票区分", 71, 142, 212, 283, u"伝票区分", 9, false, HAlign::Left, u"", u"ＭＳ Ｐゴシック"},
    });
    // These strings are the only link to the controls made above, so each must match a name given
    // in AddControls exactly.
    const QString captions[4] = {QStringLiteral("lbl伝票番号"), QStringLiteral("lbl品名"), QStringLiteral("lbl金額"), QStringLiteral("lbl入金額")};
    takeControls(QStringLiteral("txt売上一覧タイトル"), QStringLiteral("txt顧客名"), captions, QStringLiteral("txt入金額"));
}

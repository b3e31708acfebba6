/*
 * Builds the supplier ledger for LG-910 cards on the LedgerSheet frame. The description gives the
 * frame its settings, and the constructor places the card's texts in the page header and detail
 * sections. takeControls then hands the frame, by name, the controls it fills. The class overrides
 * no events, so everything done at print time comes from LedgerSheet.
 */
#include "app/reports/rpt仕入元帳.h"

#include "app/reports/ControlTable.h"

using namespace report;

namespace {
// The settings in the order LedgerSheetDesc declares them. The four closing strings carry the same
// texts as the four caption labels placed below.
const LedgerSheetDesc 仕入元帳Desc = {
    u"LG910S", u"仕入元帳プレビュー", u"仕入元帳", u"w仕入一覧印刷", {9, 19}, true, 1000, 1780, 454, false,
    {u"伝票番号", u"品　　　　名", u"金　 　額", u"出 金 額"}};
}  // namespace

rpt仕入元帳::rpt仕入元帳() : LedgerSheet(仕入元帳Desc) {
    // Twips within the sections; the card's rules and heads are pre-printed.
    AddControls(pageHeader(), {
        {Ctl::Field, u"txt仕入一覧タイトル", 3780, 213, 2551, 354, u"", 14.5, false, HAlign::Center},
        {Ctl::Field, u"txt仕入先名", 283, 921, 5882, 355, u"", 12, false, HAlign::Left},
        {Ctl::Field, u"txt年", 7680, 930, 708, 284, u"", 12, false, HAlign::Left},
        {Ctl::Field, u"txt月", 8900, 930, 425, 284, u"", 12, false, HAlign::Left},
        {Ctl::Field, u"txt日", 9820, 930, 426, 284, u"", 12, false, HAlign::Left},
        {Ctl::Label, u"Label1", 850, 1360, 496, 426, u"伝票番号", 10, false, HAlign::Left},
        {Ctl::Label, u"Label2", 2360, 1460, 1488, 284, u"品　　　　名", 12, false, HAlign::Left},
        {Ctl::Label, u"Label3", 6460, 1460, 1063, 284, u"金　 　額", 12, false, HAlign::Left},
        {Ctl::Label, u"Label4", 7860, 1460, 921, 284, u"出 金 額", 12, false, HAlign::Left},
    });
    // One ledger line. The date and slip number take the full 496 twips. Quantity and unit price
    // share a column: quantity at top 0 to 220, and unit price at 230 to 450. The unit and the
    // three money fields sit lower, at 180 to 190. The money fields use the format "0".
    AddControls(detail(), {
        {Ctl::Field, u"txt日付", 0, 0, 638, 496, u"日付", 10, false, HAlign::Left},
        {Ctl::Field, u"txt伝票番号", 700, 0, 720, 496, u"伝票番号", 10, false, HAlign::Right},
        {Ctl::Field, u"txt商品名", 1430, 0, 3150, 496, u"商品名", 11.5, false, HAlign::Left},
        {Ctl::Field, u"txt数量", 4606, 0, 1063, 220, u"数量", 10, false, HAlign::Right},
        {Ctl::Field, u"txt単価", 4606, 230, 1063, 220, u"単価", 10, false, HAlign::Right},
        {Ctl::Field, u"txt単位", 5700, 190, 540, 283, u"単位", 11.5, false, HAlign::Center},
        {Ctl::Field, u"txt金額", 6310, 180, 1340, 283, u"金額", 12, false, HAlign::Right, u"0"},
        {Ctl::Field, u"txt出金額", 7724, 180, 1340, 283, u"出金額", 12, false, HAlign::Right, u"0"},
        {Ctl::Field, u"txt残高", 9080, 180, 1400, 283, u"残高", 12, false, HAlign::Right, u"0"},
        {Ctl::Field, u"txt伝票区分", 71, 142, 212, 283, u"伝票区分", 9, false, HAlign::Left, u"", u"ＭＳ Ｐゴシック"},
    });
    // The caption labels in heading order, left to right: x 850, 2360, 6460, 7860.
    const QString captions[4] = {QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3"), QStringLiteral("Label4")};
    // Each name must be one given to AddControls above. The captions array is passed in its
    // left-to-right order.
    takeControls(QStringLiteral("txt仕入一覧タイトル"), QStringLiteral("txt仕入先名"), captions, QStringLiteral("txt出金額"));
}

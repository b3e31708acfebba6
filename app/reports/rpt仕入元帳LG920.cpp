/*
 * Lays out the supplier ledger for LG-920 cards on the LedgerSheet frame, as the LG-910 layout
 * does but with its own description and positions. The constructor places the header and detail
 * texts. takeControls passes the frame, by name, the controls it fills. With no overrides, the
 * print-time work is LedgerSheet's.
 */
#include "app/reports/rpt仕入元帳LG920.h"

#include "app/reports/ControlTable.h"

using namespace report;

namespace {
// This description shares the title and hand-over names with LG-910's but has its own first
// strings and numbers. Its four strings are shorter forms of the headings than the labels below
// print.
const LedgerSheetDesc 仕入元帳LG920Desc = {
    u"LG920S", u"仕入元帳 LG-920プレビュー", u"仕入元帳", u"w仕入一覧印刷", {9, 19}, true, 940, 1780, 547, true,
    {u"伝票番号", u"品　　名", u"金　額", u"出金額"}};
}  // namespace

rpt仕入元帳LG920::rpt仕入元帳LG920() : LedgerSheet(仕入元帳LG920Desc) {
    // Twips within the sections; the card's rules and heads are pre-printed.
    AddControls(pageHeader(), {
        {Ctl::Field, u"txt仕入一覧タイトル", 3780, 213, 2551, 354, u"", 14.5, false, HAlign::Center},
        {Ctl::Field, u"txt顧客名", 283, 921, 5882, 355, u"", 12, false, HAlign::Left},
        {Ctl::Field, u"txt年", 7540, 900, 708, 284, u"", 12, false, HAlign::Left},
        {Ctl::Field, u"txt月", 8640, 900, 425, 284, u"", 12, false, HAlign::Left},
        {Ctl::Field, u"txt日", 9560, 900, 426, 284, u"", 12, false, HAlign::Left},
        {Ctl::Label, u"lbl伝票番号", 700, 1320, 496, 426, u"伝票番号", 10, false, HAlign::Left},
        {Ctl::Label, u"lbl品名", 2320, 1400, 1488, 284, u"品　　　　名", 12, false, HAlign::Left},
        {Ctl::Label, u"lbl金額", 6340, 1400, 1063, 284, u"金　 　額", 12, false, HAlign::Left},
        {Ctl::Label, u"lbl入金額", 7740, 1400, 921, 284, u"出 金 額", 12, false, HAlign::Left},
    });
    // Narrower columns than LG-910. Quantity and unit price are 930 wide at 4510, each 240 high,
    // with the unit price starting at 250. The date is centred.
    AddControls(detail(), {
        {Ctl::Field, u"txt日付", 0, 0, 560, 496, u"日付", 10, false, HAlign::Center},
        {Ctl::Field, u"txt伝票番号", 600, 0, 640, 496, u"伝票番号", 10, false, HAlign::Right},
        {Ctl::Field, u"txt商品名", 1320, 0, 3100, 496, u"商品名", 11.5, false, HAlign::Left},
        {Ctl::Field, u"txt数量", 4510, 0, 930, 240, u"数量", 10, false, HAlign::Right},
        {Ctl::Field, u"txt単価", 4510, 250, 930, 240, u"単価", 10, false, HAlign::Right},
        {Ctl::Field, u"txt単位", 5440, 190, 640, 283, u"単位", 11.5, false, HAlign::Center},
        {Ctl::Field, u"txt金額", 6090, 180, 1340, 283, u"金額", 12, false, HAlign::Right, u"0"},
        {Ctl::Field, u"txt出金額", 7500, 180, 1340, 283, u"出金額", 12, false, HAlign::Right, u"0"},
        {Ctl::Field, u"txt残高", 8860, 180, 1400, 283, u"残高", 12, false, HAlign::Right, u"0"},
        {Ctl::Field, u"txt伝票区分", 71, 142, 212, 283, u"伝票区分", 9, false, HAlign::Left, u"", u"ＭＳ Ｐゴシック"},
    });
    // The fourth caption is the label named lbl入金額, whose text reads 出 金 額.
    const QString captions[4] = {QStringLiteral("lbl伝票番号"), QStringLiteral("lbl品名"), QStringLiteral("lbl金額"), QStringLiteral("lbl入金額")};
    takeControls(QStringLiteral("txt仕入一覧タイトル"), QStringLiteral("txt顧客名"), captions, QStringLiteral("txt出金額"));
}

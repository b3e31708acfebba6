/*
 * Prints every row of w商品マスタ on A4 landscape as two labelled lines per product. The constructor
 * builds the sections and keeps the fields the events change. ReportStart sets the page and query
 * and chooses each number field's format from the company's decimal settings. The page header
 * stamps the date and the selected category. Each row fits the name's font to its box and turns
 * four flags into marks.
 */
#include "app/reports/rpt商品リスト.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "platform/text/Format.h"

using namespace report;

namespace {
// Up to two decimals, a whole number without a point; zero prints nothing.
const QString 小数書式 = QStringLiteral("#,###.##");
const QString 整数書式 = QStringLiteral("#,###");
}  // namespace

rpt商品リスト::rpt商品リスト() {
    constexpr double Width = 16275;
    // Two lines of 300: the first from 40 to 340 and the second from 360 to 660, leaving room for
    // the rule at 690 in the 700-twip detail.
    constexpr double L1 = 40, L2 = 360, H = 300;  // tops of a product's two lines

    caption = QStringLiteral("商品リストプレビュー");
    printWidth = Width;
    // The 735-twip header ends below the double rule at 620 and 680.
    pageHeader().height = 735;
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblTitle", 0, 0, 3000, 450, u"商品情報", 16, false, HAlign::Left, u"", u"ＭＳ 明朝"},
        {Ctl::Label, u"lbl印刷日", 5600, 100, 800, 300, u"印刷日"},
        {Ctl::Field, u"txt印刷日", 6450, 100, 2800, 300},
        {Ctl::Label, u"lbl区分", 9800, 100, 600, 300, u"区分"},
        {Ctl::Field, u"txt区分", 10450, 100, 3000, 300},
        {Ctl::Line, u"Line1", 0, 620, Width, 620},
        {Ctl::Line, u"Line2", 0, 680, Width, 680},
    });
    // The page number stands at x 14300, right of the category.
    AddPageNumber(pageHeader(), 14300, 100, 11.5);
    txt印刷日 = pageHeader().field(QStringLiteral("txt印刷日"));
    txt区分 = pageHeader().field(QStringLiteral("txt区分"));

    detail().height = 700;
    AddControls(detail(), {
        {Ctl::Label, u"lbl品名", 0, L1, 600, H, u"品名", 12, true},
        // 80 mm, the width the name is fitted to.
        {Ctl::Field, u"txt名称", 650, L1, 4535, H, u"名称"},
        {Ctl::Label, u"lblかな", 5300, L1, 600, H, u"かな", 12, true},
        {Ctl::Field, u"txtふりがな", 5950, L1, 3300, H, u"ふりがな"},
        {Ctl::Label, u"lbl区分", 9350, L1, 600, H, u"区分", 12, true},
        {Ctl::Field, u"txt商品区分", 9950, L1, 1900, H, u"商品区分"},
        {Ctl::Label, u"lblクイック", 11950, L1, 1100, H, u"クイック", 12, true},
        {Ctl::Field, u"txtクイック", 13050, L1, 300, H, u"クイック", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl非課税", 13400, L1, 850, H, u"非課税", 12, true},
        {Ctl::Field, u"txt売上非課税", 14250, L1, 300, H, u"売上非課税", 12, false, HAlign::Center},
        {Ctl::Field, u"txt仕入非課税", 14550, L1, 300, H, u"仕入非課税", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl在庫管理", 14900, L1, 1100, H, u"在庫管理", 12, true},
        {Ctl::Field, u"txt在庫管理", 16000, L1, 300, H, u"在庫管理", 12, false, HAlign::Center},

        {Ctl::Label, u"lbl単位", 0, L2, 600, H, u"単位", 12, true},
        {Ctl::Field, u"txt単位", 650, L2, 900, H, u"単位"},
        {Ctl::Label, u"lbl売単価", 1650, L2, 850, H, u"売単価", 12, true},
        {Ctl::Field, u"txt単価", 2500, L2, 1300, H, u"単価", 12, false, HAlign::Right},
        {Ctl::Label, u"lbl仕入単価", 3900, L2, 1100, H, u"仕入単価", 12, true},
        {Ctl::Field, u"txt仕入単価", 5000, L2, 1300, H, u"仕入単価", 12, false, HAlign::Right},
        {Ctl::Label, u"lbl在庫単価", 6400, L2, 1100, H, u"在庫単価", 12, true},
        {Ctl::Field, u"txt在庫単価", 7500, L2, 1300, H, u"在庫単価", 12, false, HAlign::Right},
        {Ctl::Label, u"lbl在庫数", 8900, L2, 850, H, u"在庫数", 12, true},
        {Ctl::Field, u"txt在庫数", 9750, L2, 1300, H, u"在庫数", 12, false, HAlign::Right},
        {Ctl::Label, u"lbl適正在庫", 11150, L2, 1100, H, u"適正在庫", 12, true},
        {Ctl::Field, u"txt適正在庫数", 12250, L2, 1200, H, u"適正在庫数"},
        {Ctl::Label, u"lbl在庫金額", 13550, L2, 1100, H, u"在庫金額", 12, true},
        {Ctl::Field, u"txt在庫金額", 14650, L2, 1500, H, u"在庫金額", 12, false, HAlign::Right},
        {Ctl::Line, u"Line3", 0, 690, Width, 690},
    });
    // A lookup by name in the detail. Each name must match one given to AddControls above.
    auto f = [this](const char16_t* name) { return detail().field(QString::fromUtf16(name)); };
    txt名称 = f(u"txt名称");
    txtクイック = f(u"txtクイック");
    txt売上非課税 = f(u"txt売上非課税");
    txt仕入非課税 = f(u"txt仕入非課税");
    txt在庫管理 = f(u"txt在庫管理");
    txt単価 = f(u"txt単価");
    txt仕入単価 = f(u"txt仕入単価");
    txt在庫単価 = f(u"txt在庫単価");
    txt在庫数 = f(u"txt在庫数");
    txt適正在庫数 = f(u"txt適正在庫数");
    txt在庫金額 = f(u"txt在庫金額");
    // A zero-height footer takes no room at a page's foot.
    pageFooter().height = 0;
}

// Everything here is set again at every run, so a change to the decimal settings shows at the next
// printing.
void rpt商品リスト::ReportStart() {
    landscape = true;
    paperSize = PaperA4;
    leftMargin = 400;
    topMargin = 600;
    rightMargin = 400;
    bottomMargin = 50;
    pageHeader().height = 735;
    detail().height = 700;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("select * from w商品マスタ");

    // Quantities follow either side's "数量", unit prices the sales price
    // "単価" and the purchase price the purchase "単価": a field keeps two
    // decimals if either setting gives them. The stock value stays whole.
    const QString& 売上 = 自社情報Settings.売上小数;
    const QString& 仕入 = 自社情報Settings.仕入小数;
    // For example, if the sales side allows decimal quantities and the purchase side does not,
    // this is true. Stock and proper-stock quantities then use "#,###.##": 2.5 prints 2.5, and 3
    // prints 3.
    const bool 数量 = Is数量小数(売上) || Is数量小数(仕入);
    auto fmt = [](bool decimals) { return decimals ? 小数書式 : 整数書式; };
    // The stock value is always whole, whatever either setting says.
    txt在庫金額->outputFormat = 整数書式;
    txt在庫数->outputFormat = fmt(数量);
    txt適正在庫数->outputFormat = fmt(数量);
    // Only the stock unit price combines both sides. The selling and purchase prices below each
    // follow their own side alone.
    txt在庫単価->outputFormat = fmt(Is単価小数(売上) || Is単価小数(仕入));
    txt単価->outputFormat = fmt(Is単価小数(売上));
    txt仕入単価->outputFormat = fmt(Is単価小数(仕入));
}

void rpt商品リスト::PageHeader_Format() {
    // Only the exact pattern yyyy/mm/dd keeps the Western form. Any other pattern prints the era
    // form, with a space after the era.
    const QString pattern = HeaderDatePattern() == u"yyyy/mm/dd" ? QStringLiteral("yyyy/mm/dd")
                                                                  : QStringLiteral("ggg ee年mm月dd日");
    txt印刷日->text = Format(Value(Today()), pattern);
    // The category chosen on the screen, taken from the hand-over data.
    txt区分->text = 一覧印刷データ.顧客区分選択;
}

void rpt商品リスト::Detail_Format() {
    // The box is 4535 twips, and 80 mm × 56.7 twips ≈ 4535. The size is set afresh on every row
    // from that row's name, so a small size does not carry over to the next product.
    txt名称->font.setSize(FitFontSize(txt名称->text, 80));
    // The mark depends on each flag's value, not its text: any nonzero value counts as set.
    for (report::Field* mark : {txtクイック, txt売上非課税, txt仕入非課税, txt在庫管理})
        mark->text = MarkText(mark->value.toDouble() != 0);
}

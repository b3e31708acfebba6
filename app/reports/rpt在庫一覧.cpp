/*
 * Lists the rows of w在庫一覧 on a landscape page, one line per product. The constructor builds the
 * header, with its shaded heading band, and the detail, and keeps the fields the events change.
 * ReportStart sets the page, heights and data, and picks each number format from the company's
 * decimal settings. The header shows the stock total and category from 一覧印刷データ, and each row
 * blanks zeros and prints a mark for stock control.
 */
#include "app/reports/rpt在庫一覧.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"

using namespace report;

namespace {
// Two decimals always shown; zero prints nothing.
const QString 在庫小数書式 = QStringLiteral("#,###.00");
const QString 在庫整数書式 = QStringLiteral("#,###");
}  // namespace

rpt在庫一覧::rpt在庫一覧() {
    constexpr double Width = 15540;
    // The band covers 480 to 860, and the headings, from 520 to 820, sit inside it. The header's
    // 885 leaves room below the band.
    constexpr double BandTop = 480, HeadTop = 520, H = 300;

    caption = QStringLiteral("在庫一覧プレビュー");
    printWidth = Width;
    pageHeader().height = 885;
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblTitle", 0, 0, 2200, 450, u"在庫一覧", 16, true},
        {Ctl::Label, u"lbl在庫金額計", 2600, 60, 1700, 400, u"在庫金額計", 14.5},
        {Ctl::Field, u"txt合計", 4350, 60, 2600, 400, u"", 14.5, false, HAlign::Right, u"#,###"},
        {Ctl::Label, u"lbl商品区分", 7300, 100, 1000, H, u"商品区分"},
        {Ctl::Field, u"txt商品区分", 8350, 100, 3000, H},
        {Ctl::Shape, u"Shape1", 0, BandTop, Width, 380},
        {Ctl::Label, u"lbl品名見出し", 0, HeadTop, 5085, H, u"品　　　名", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl在庫数見出し", 5150, HeadTop, 1350, H, u"在庫数", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl在庫単価見出し", 6550, HeadTop, 1400, H, u"在庫単価", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl在庫金額見出し", 8000, HeadTop, 1700, H, u"在庫金額", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl適正在庫数見出し", 9750, HeadTop, 1350, H, u"適正在庫数", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl単価見出し", 11150, HeadTop, 1400, H, u"売単価", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl仕入単価見出し", 12600, HeadTop, 1400, H, u"仕入単価", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl在庫管理見出し", 14050, HeadTop, 1400, H, u"在庫管理", 12, false, HAlign::Center},
    });
    // The page number stands at x 13600, past the category.
    AddPageNumber(pageHeader(), 13600, 100);
    txt合計 = pageHeader().field(QStringLiteral("txt合計"));
    // This label is kept so the header can hide it when no category is chosen.
    lbl商品区分 = pageHeader().label(QStringLiteral("lbl商品区分"));
    txt商品区分 = pageHeader().field(QStringLiteral("txt商品区分"));

    detail().height = 330;
    AddControls(detail(), {
        {Ctl::Field, u"txt名称", 0, 0, 5085, H, u"名称"},
        {Ctl::Field, u"txt在庫数", 5150, 0, 1350, H, u"在庫数", 12, false, HAlign::Right},
        {Ctl::Field, u"txt在庫単価", 6550, 0, 1400, H, u"在庫単価", 12, false, HAlign::Right},
        // No format: the value as it comes, plain digits.
        {Ctl::Field, u"txt在庫金額", 8000, 0, 1700, H, u"在庫金額", 12, false, HAlign::Right},
        {Ctl::Field, u"txt適正在庫数", 9750, 0, 1350, H, u"適正在庫数", 12, false, HAlign::Right},
        {Ctl::Field, u"txt単価", 11150, 0, 1400, H, u"単価", 12, false, HAlign::Right},
        {Ctl::Field, u"txt仕入単価", 12600, 0, 1400, H, u"仕入単価", 12, false, HAlign::Right},
        // The mark's ink fills its line box's top: it stands lower than
        // the texts beside it, clear of the rule above.
        {Ctl::Field, u"txt在庫管理", 14050, 10, 1400, H, u"在庫管理", 12, false, HAlign::Center},
        {Ctl::Line, u"Line1", 0, 305, Width, 305},
    });
    auto f = [this](const char16_t* name) { return detail().field(QString::fromUtf16(name)); };
    txt在庫数 = f(u"txt在庫数");
    txt在庫単価 = f(u"txt在庫単価");
    txt在庫金額 = f(u"txt在庫金額");
    txt適正在庫数 = f(u"txt適正在庫数");
    txt単価 = f(u"txt単価");
    txt仕入単価 = f(u"txt仕入単価");
    txt在庫管理 = f(u"txt在庫管理");
    pageFooter().height = 0;
}

void rpt在庫一覧::ReportStart() {
    landscape = true;
    leftMargin = 600;
    topMargin = 600;
    rightMargin = 200;
    bottomMargin = 100;
    pageHeader().height = 885;
    // The heights are set again at every run. A detail of 310 ends just past its rule at 305.
    detail().height = 310;
    pageFooter().height = 0;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w在庫一覧");

    // Quantities take two decimals by either side's "数量", the stock unit
    // price by either side's "単価", the selling price by the sales side's
    // and the purchase price by the purchase side's.
    const QString& 売上 = 自社情報Settings.売上小数;
    const QString& 仕入 = 自社情報Settings.仕入小数;
    // For example, with decimals, 1.5 prints 1.50. Without them, 12 prints 12. In both formats
    // zero prints nothing.
    auto fmt = [](bool decimals) { return decimals ? 在庫小数書式 : 在庫整数書式; };
    const bool 数量 = Is数量小数(売上) || Is数量小数(仕入);
    txt在庫数->outputFormat = fmt(数量);
    txt適正在庫数->outputFormat = fmt(数量);
    txt在庫単価->outputFormat = fmt(Is単価小数(売上) || Is単価小数(仕入));
    txt単価->outputFormat = fmt(Is単価小数(売上));
    // Like the product list, except that the stock value is given no format here.
    txt仕入単価->outputFormat = fmt(Is単価小数(仕入));
}

void rpt在庫一覧::PageHeader_Format() {
    // The total comes from the hand-over data, not from this report's rows.
    txt合計->text = 一覧印刷データ.合計;
    const QString kind = 一覧印刷データ.集計区分.toString();
    // An empty category hides its label and leaves its field blank.
    lbl商品区分->visible = !kind.isEmpty();
    txt商品区分->text = kind;
}

void rpt在庫一覧::Detail_Format() {
    // Each of these texts is blanked if BlankZero finds a zero. This includes the stock value,
    // which has no format of its own.
    for (report::Field* f : {txt在庫数, txt在庫単価, txt在庫金額, txt適正在庫数, txt単価, txt仕入単価}) f->text = BlankZero(f->text);
    // The flag, read as a boolean, chooses the mark. This call passes × as a second argument,
    // unlike the product list's.
    txt在庫管理->text = MarkText(txt在庫管理->value.toBool(), QStringLiteral("×"));
}

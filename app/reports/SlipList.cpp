/*
 * Builds one landscape list layout from a SlipListDesc. The constructor places the header and
 * detail controls and keeps pointers to the fields the handlers fill. ReportStart sets the page,
 * the data source and the number formats. PageHeader_Format copies 一覧印刷データ into the header, and
 * Detail_Format reworks each row's date and, for purchases, the product name's size. desc_ refers
 * to the caller's descriptor, which is read again in ReportStart and Detail_Format, so the
 * descriptor must outlive the layout.
 */
#include "app/reports/SlipList.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"

using namespace report;

SlipList::SlipList(const SlipListDesc& desc) : desc_(desc) {
    // Serves as the print width and as the full width of the heading band's shape and of the row
    // rule.
    constexpr double Width = 14820;
    // The six totals: 1800 wide, 1900 apart.
    constexpr double TotalW = 1800, TotalPitch = 1900;

    caption = QString::fromUtf16(desc.caption);
    printWidth = Width;
    Section& h = pageHeader();
    h.height = desc.headerHeight;
    // The six total fields sit at x = 0, 1900, ... 9500, leaving 100 between neighbours, and the
    // totals heading spans 6 × 1900 = 11400 so it covers all six. The two column headings are
    // centred in the band: with a bandHeight of 500 they start 100 below bandTop.
    AddControls(h, {
        {Ctl::Label, u"lblTitle", 0, 0, 2200, 450, desc.title, 16, true},
        {Ctl::Label, u"lbl名称", 2400, 60, 1200, 400, desc.nameCaption, 14.5},
        {Ctl::Field, u"txt名称", 3650, 60, 4900, 400, u"", 14.5},
        {Ctl::Label, u"lbl期間", 8700, 100, 600, 300, u"期間"},
        {Ctl::Field, u"txt開始日付", 9350, 100, 1500, 300},
        {Ctl::Label, u"lblから", 10900, 100, 300, 300, u"～", 12, false, HAlign::Center},
        {Ctl::Field, u"txt終了日付", 11250, 100, 1500, 300},
        {Ctl::Label, u"lbl合計見出し", 0, desc.totalsHeadingTop, 6 * TotalPitch, 300, desc.totalsHeading, 12, true},
        {Ctl::Label, u"lbl印刷日", 12000, desc.totalsHeadingTop, 800, 300, u"印刷日"},
        {Ctl::Field, u"txt印刷日", 12850, desc.totalsHeadingTop, 1700, 300},
        {Ctl::Field, u"txt繰越", 0, desc.totalsTop, TotalW, 300, u"", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Field, u"txt合計", TotalPitch, desc.totalsTop, TotalW, 300, u"", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Field, u"txt税計", 2 * TotalPitch, desc.totalsTop, TotalW, 300, u"", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Field, u"txt入金額", 3 * TotalPitch, desc.totalsTop, TotalW, 300, u"", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Field, u"txt残高計", 4 * TotalPitch, desc.totalsTop, TotalW, 300, u"", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Field, u"txt伝票枚数", 5 * TotalPitch, desc.totalsTop, TotalW, 300, u"", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Shape, u"Shape1", 0, desc.bandTop, Width, desc.bandHeight},
        {Ctl::Label, u"lbl見出し1", 0, desc.bandTop + (desc.bandHeight - 300) / 2, 6950, 300, desc.rowHeading1, 12, true},
        {Ctl::Label, u"lbl見出し2", 7050, desc.bandTop + (desc.bandHeight - 300) / 2, 7750, 300, desc.rowHeading2, 12, true},
    });
    AddPageNumber(h, 12900, 100);
    // Looks a field up by name, so these lookups must come after AddControls, which creates the
    // fields.
    auto hf = [&h](const char16_t* name) { return h.field(QString::fromUtf16(name)); };
    txt名称 = hf(u"txt名称");
    txt開始日付 = hf(u"txt開始日付");
    txt終了日付 = hf(u"txt終了日付");
    txt印刷日 = hf(u"txt印刷日");
    txt繰越 = hf(u"txt繰越");
    txt合計 = hf(u"txt合計");
    txt税計 = hf(u"txt税計");
    txt入金額 = hf(u"txt入金額");
    txt残高計 = hf(u"txt残高計");
    txt伝票枚数 = hf(u"txt伝票枚数");

    Section& d = detail();
    const double rh = desc.detailHeight;
    d.height = rh;
    // The rule sits at rh - 5 so that it stays inside the row's own height.
    AddControls(d, {
        {Ctl::Field, u"txt日付", 0, 0, 1300, rh, u"日付"},
        {Ctl::Field, u"txt伝票番号", 1350, 0, 1000, rh, u"伝票番号", 12, false, HAlign::Right},
        {Ctl::Field, u"txt商品名", 2450, 0, 4530, rh, u"商品名"},
        {Ctl::Field, u"txt単位", 7050, 0, 700, rh, u"単位"},
        {Ctl::Field, u"txt数量", 7750, 0, 1500, rh, u"数量", 12, false, HAlign::Right},
        {Ctl::Field, u"txt単価", 9300, 0, 1600, rh, u"単価", 12, false, HAlign::Right},
        {Ctl::Field, u"txt金額", 10950, 0, 1900, rh, u"金額", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Field, u"txt残高", 12900, 0, 1900, rh, u"残高", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Line, u"Line1", 0, rh - 5, Width, rh - 5},
    });
    // Only the four detail fields the handlers touch are kept: 日付 and 商品名 for Detail_Format, 数量
    // and 単価 for ReportStart.
    txt日付 = d.field(QStringLiteral("txt日付"));
    txt商品名 = d.field(QStringLiteral("txt商品名"));
    txt数量 = d.field(QStringLiteral("txt数量"));
    txt単価 = d.field(QStringLiteral("txt単価"));
    // A zero height leaves no space for a page footer.
    pageFooter().height = 0;
}

void SlipList::ReportStart() {
    landscape = true;
    leftMargin = 1200;
    topMargin = desc_.topMargin;
    rightMargin = desc_.rightMargin;
    bottomMargin = 100;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QString::fromUtf16(desc_.recordSource);
    // The purchase list takes its decimal setting from 仕入小数 and the sales list from 売上小数; one
    // setting decides both the quantity format and the unit price format.
    const QString& setting = desc_.purchase ? 自社情報Settings.仕入小数 : 自社情報Settings.売上小数;
    txt数量->outputFormat = DecimalFormat(Is数量小数(setting));
    txt単価->outputFormat = DecimalFormat(Is単価小数(setting));
}

void SlipList::PageHeader_Format() {
    txt名称->text = 一覧印刷データ.名称;
    txt開始日付->text = PeriodText(一覧印刷データ.開始日付);
    txt終了日付->text = PeriodText(一覧印刷データ.終了日付);
    // The totals print as the screen displayed them; the format only
    // regroups a plain number.
    txt繰越->text = 一覧印刷データ.繰越;
    txt合計->text = 一覧印刷データ.合計;
    txt税計->text = 一覧印刷データ.税計;
    txt入金額->text = 一覧印刷データ.入金額;
    txt残高計->text = 一覧印刷データ.残高;
    txt伝票枚数->text = 一覧印刷データ.伝票枚数;
    txt印刷日->text = PrintDateText(Today());
}

void SlipList::Detail_Format() {
    // The date is rewritten from the field's current text.
    txt日付->text = RowDateText(txt日付->text);
    // The size is set on every purchase row, 12 as well as 11, because the same field object is
    // formatted for each row and a shrunk size would otherwise carry over. A 21-character name
    // prints in 11 points and a 20-character name in 12.
    if (desc_.purchase) txt商品名->font.setSize(txt商品名->text.size() > 20 ? 11 : 12);
}

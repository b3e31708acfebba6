/*
 * Builds the Q-310 quotation layout in code and fills it page by page and row by row. The
 * constructor places the header and detail controls, keeps pointers to the ones it rewrites, binds
 * two fields to the engine's page number and page count, and registers the blocks that the
 * stationery settings may restyle. ReportStart points the data at w見積書明細印刷, resets the page
 * counter and applies the Q310 stationery. Each page header then fills the slip, customer and
 * company texts, blanks the first-page fields after page one, and reapplies the stationery before
 * it fixes the company block's tops. Each row drops the decimal parts the sales setting turns off
 * and shrinks long product names.
 */
#include "app/reports/rpt見積書310.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "app/reports/SlipTexts.h"

using namespace report;

namespace {
// The first page's terms, seal-box titles and total.
constexpr const char16_t* FirstPageFields[] = {u"txt件名", u"txt有効期限", u"txt支払条件", u"txt受渡場所", u"txt納期",
                                               u"txt印鑑1", u"txt印鑑2", u"txt印鑑3", u"txt印鑑4", u"txt合計金額"};
}  // namespace

// ReportStart sets the header and detail heights again to these same values and runs later, so a
// change made only here is overridden at run time.
rpt見積書310::rpt見積書310() {
    caption = QStringLiteral("見積書プレビュー");
    printWidth = 10935;
    pageHeader().height = 4880;
    detail().height = 282;
    pageFooter().height = 240;
    // Each entry gives kind, name, left, top, width, height, text, point size, bold and alignment
    // in that order; in the detail rows the seventh item names the column each field is bound to.
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblタイトル", 425, 170, 2551, 354, u"お見積書", 14.5, false, C},
        {Ctl::Field, u"txtcday", 7512, 680, 2764, 283, u"", 12, false, L},
        {Ctl::Field, u"txtNo", 7512, 1063, 1842, 283, u"", 12, false, C},
        {Ctl::Field, u"txt顧客情報", 425, 638, 5173, 779, u"", 10, false, L},
        {Ctl::Field, u"txt顧客名", 425, 1417, 5740, 426, u"", 14.5, false, L},
        {Ctl::Field, u"txt自社名", 6375, 1630, 4365, 495, u"", 12, false, L},
        {Ctl::Field, u"txt自社名2", 6375, 2130, 4440, 285, u"", 11, false, C},
        {Ctl::Field, u"txt自社情報", 6450, 2415, 4365, 1050, u"", 10, false, L},
        {Ctl::Field, u"txt件名", 1417, 2197, 4465, 283, u"", 11.5, false, L},
        {Ctl::Field, u"txt有効期限", 1417, 2551, 4465, 284, u"", 11.5, false, L},
        {Ctl::Field, u"txt支払条件", 1417, 2906, 4465, 212, u"", 11.5, false, L},
        {Ctl::Field, u"txt受渡場所", 1417, 3210, 4465, 283, u"", 11.5, false, L},
        {Ctl::Field, u"txt納期", 1417, 3580, 4465, 284, u"", 11.5, false, L},
        {Ctl::Field, u"txt合計金額", 3189, 3969, 2693, 354, u"", 18, false, R},
        {Ctl::Field, u"txt印鑑1", 7299, 3555, 709, 213, u"", 10, false, C},
        {Ctl::Field, u"txt印鑑2", 8079, 3555, 779, 213, u"", 10, false, C},
        {Ctl::Field, u"txt印鑑3", 8929, 3555, 709, 213, u"", 10, false, C},
        {Ctl::Field, u"txt印鑑4", 9780, 3555, 708, 213, u"", 10, false, C},
        {Ctl::Label, u"Label1", 9213, 71, 496, 283, u"Page", 11.5, false, L},
        {Ctl::Field, u"Field4", 9780, 71, 354, 283, u"", 11.5, false, R},
        // The page slash: a slanted rule from the top right to the bottom left.
        {Ctl::Line, u"Line1", 10346, 71, 10205, 283},
        {Ctl::Field, u"Field5", 10417, 71, 355, 283, u"", 11.5, false, L},
    });
    // Quantity and price each print as an integer part with a #,### format and a 284-twip
    // decimal-part field just right of it, so Detail_Format can blank the decimals alone.
    AddControls(detail(), {
        {Ctl::Field, u"txt商品名", 425, 0, 3898, 283, u"商品名", 11.5, false, L},
        {Ctl::Field, u"txt数量", 4310, 0, 850, 283, u"数量", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txt数量小数部", 5173, 0, 284, 283, u"数量小数部", 11.5, false, L},
        {Ctl::Field, u"txt単位", 5480, 0, 540, 283, u"単位", 11.5, false, C},
        {Ctl::Field, u"txt単価", 6024, 0, 1100, 283, u"単価", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txt単価小数部", 7120, 0, 284, 283, u"単価小数部", 11.5, false, L},
        {Ctl::Field, u"txt金額", 7583, 0, 1346, 283, u"金額", 11.5, false, R, u"#,###"},
    });
    const Section& h = pageHeader();
    lblタイトル = h.label(QStringLiteral("lblタイトル"));
    txtcday = h.field(QStringLiteral("txtcday"));
    txtNo = h.field(QStringLiteral("txtNo"));
    txt顧客情報 = h.field(QStringLiteral("txt顧客情報"));
    txt顧客名 = h.field(QStringLiteral("txt顧客名"));
    txt自社名 = h.field(QStringLiteral("txt自社名"));
    txt自社名2 = h.field(QStringLiteral("txt自社名2"));
    txt自社情報 = h.field(QStringLiteral("txt自社情報"));
    txt合計金額 = h.field(QStringLiteral("txt合計金額"));
    // Entries of firstPage_ follow the order of FirstPageFields, and PageHeader_Format matches its
    // own firstPage array to them by index, so the two lists must keep the same order.
    for (size_t i = 0; i < std::size(FirstPageFields); ++i) firstPage_[i] = h.field(QString::fromUtf16(FirstPageFields[i]));
    // The engine fills these two with the page number and the page count, on either side of the
    // slanted Line1.
    h.field(QStringLiteral("Field4"))->summary = Summary::PageNumber;
    h.field(QStringLiteral("Field5"))->summary = Summary::PageCount;
    txt商品名 = detail().field(QStringLiteral("txt商品名"));
    txt数量小数部 = detail().field(QStringLiteral("txt数量小数部"));
    txt単価小数部 = detail().field(QStringLiteral("txt単価小数部"));

    // Registers what ApplyStationery may change: the margins, the title label and its text, and
    // the name and information blocks whose fonts it restyles.
    stationery.margins(780, 440);
    stationery.title(1, lblタイトル, 170, QStringLiteral("お見積書"));
    stationery.block(StationeryBlock::顧客名, txt顧客名, 16);
    stationery.block(StationeryBlock::顧客情報, txt顧客情報, 11);
    stationery.block(StationeryBlock::自社名, txt自社名, 16);
    stationery.block(StationeryBlock::自社情報, txt自社情報, 11);
    stationery.block(StationeryBlock::自社名2_自社情報書体, txt自社名2, 11);
}

void rpt見積書310::ReportStart() {
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w見積書明細印刷");
    paperSize = PaperA4;
    landscape = false;
    bottomMargin = 10;
    rightMargin = 300;
    pageHeader().height = 4880;
    detail().height = 282;
    // Going back to 1 here means a second run of the same object again treats its first header as
    // the first page.
    pageCounter_ = 1;
    ApplyStationery(QStringLiteral("Q310"));
}

void rpt見積書310::PageHeader_Format() {
    const auto& d = 伝票印刷データ;
    const 印刷フォームRec& row = Current印刷フォーム();
    txtNo->text = d.伝票番号;
    txtcday->text = d.日付;
    // The company tops are set anew on every page, here and after ApplyStationery, so no earlier
    // change carries over to this page.
    txt自社名->top = 1630;
    const auto& c = 自社情報Settings;
    QString company;
    // With 自社情報印刷 off in the current form row, the company name, second name and address block all
    // print empty; the person in charge is appended only when the company block prints.
    const bool withCompany = row.自社情報印刷.toBool();
    if (withCompany) {
        company = SlipCompanyAddress();
        if (!d.担当.isEmpty()) company += QStringLiteral("   　　　　　　担当  ") + d.担当;
    }
    txt自社情報->text = company;
    txt自社名->text = withCompany ? c.自社名 : QString();
    txt自社名2->text = withCompany ? c.自社名2 : QString();
    txt顧客情報->text = QuotationCustomerBlock();
    const QString printName = d.印刷名.toString();
    // The print name replaces the customer name when it is set, and the honorific follows after
    // one space either way: an empty 印刷名, 顧客名 "ABC" and 敬称 "様" give "ABC 様".
    txt顧客名->text = (printName.isEmpty() ? d.顧客名 : printName) + QStringLiteral(" ") + d.敬称;
    // Terms, seal titles and total on the first page only.
    const bool first = pageCounter_ == 1;
    const QString seals[] = {row.印鑑タイトル1.toString(), row.印鑑タイトル2.toString(), row.印鑑タイトル3.toString(),
                             row.印鑑タイトル4.toString()};
    // The total gets a backslash in front, shown as the yen sign in Japanese fonts; an empty total
    // stays empty instead of printing a lone sign.
    const QString firstPage[] = {d.件名.toString(), d.有効期限, d.支払条件, d.受渡場所, d.納期, seals[0], seals[1], seals[2],
                                 seals[3], d.合計.isEmpty() ? QString() : QStringLiteral("\\") + d.合計};
    for (size_t i = 0; i < std::size(FirstPageFields); ++i)
        firstPage_[i]->text = first ? firstPage[i] : QString();
    ApplyStationery(QStringLiteral("Q310"));
    // Set after ApplyStationery, so this page uses the design top of the second name.
    txt自社名2->top = 2130;
    // Without a second name the block moves up into its line.
    txt自社情報->top = txt自社名2->text.isEmpty() ? 2130 : 2415;
    // The counter is raised after use: the first header sees 1, and every later header sees a
    // larger value, which blanks the first-page fields.
    ++pageCounter_;
}

void rpt見積書310::Detail_Format() {
    // 売上小数 decides for each column whether decimals print; when they are off, the decimal-part
    // field is cleared for this row and only the integer part prints.
    const QString setting = 自社情報Settings.売上小数;
    if (!Is数量小数(setting)) txt数量小数部->text.clear();
    if (!Is単価小数(setting)) txt単価小数部->text.clear();
    // Bold is reset on every row, then FitFontSize picks a size from the name's text and a limit
    // of 68, so a long name keeps to its single row.
    txt商品名->font.bold = false;
    txt商品名->font.setSize(FitFontSize(txt商品名->text, 68));
}

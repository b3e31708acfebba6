/*
 * Builds and fills the plain-A4 quotation layout. The constructor adds the header, detail and
 * page-footer controls from tables (boxes in twips), takes pointers to the ones the events touch,
 * and binds the name blocks and ruling colour to the stationery row. ReportStart sets the paper
 * and margins, opens w見積明細 in the work file, sets the page-count condition and the decimal
 * formats, then applies the QA4 row. Each page then runs in order: PageHeader_Format fills the
 * texts and arranges the total block, then zeroes pageSubtotal_. Each Detail_BeforePrint adds its
 * row's amount to it. PageFooter_Format prints that subtotal with the page count.
 */
#include "app/reports/Rpt見積書A401.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "app/reports/SlipTexts.h"
#include "platform/text/Format.h"

using namespace report;

namespace {
// The ruled rows per page, passed to A4SlipLayout; past the data, padAfterData fills them with
// empty rows.
constexpr int LinesPerPage = 27;
// twips: the rule under the total without the tax rows. The total's ink
// (yen sign and commas at 18 pt) reaches about 350 twips below its top; the
// rule stays half a millimetre and more below it.
constexpr double NoTaxTotalRuleY = 3930;
// The quotation screen's subtotal rows: a blank, 小, a blank, 計.
const QString SubtotalCaption = QStringLiteral(" 小 計");
// Captions printed in the ruling colour (the date, number and page captions keep black).
constexpr const char16_t* RuledCaptions[] = {u"Label2",  u"Label3",  u"Label15", u"Label16", u"Label17",
                                             u"Label18", u"Label10", u"Label11", u"Label12", u"Label13",
                                             u"Label27", u"Label28", u"Label29", u"lbl税",   u"lbl税抜計",
                                             u"lbl合計", u"Lbl税メッセージ"};
}  // namespace

Rpt見積書A401::Rpt見積書A401() : A4SlipLayout(LinesPerPage) {
    caption = QStringLiteral("見積書プレビュー");
    documentName = QStringLiteral("見積書");
    printWidth = 10245;
    // 4820 is the height without the tax rows; ReportStart sets 4820 or 4850 for each run.
    pageHeader().height = 4820;
    detail().height = 285;
    pageFooter().height = 1215;
    // Past the last row, empty ruled rows fill the page.
    padAfterData = true;
    // Each row gives kind, name, Left, Top, Width, Height, caption or data field, size, bold and
    // alignment; a Line gives its two end points instead.
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblタイトル", 2700, 0, 4395, 360, u"見積書", 18, true, C},
        {Ctl::Line, u"Line1", 90, 400, 10080, 400},
        {Ctl::Field, u"txt顧客情報", 285, 420, 6420, 780, u"", 10, false, L},
        {Ctl::Field, u"txt顧客名", 71, 1250, 5244, 354, u"", 16, false, L},
        {Ctl::Field, u"txt敬称", 5315, 1205, 709, 425, u"", 16, false, L},
        {Ctl::Line, u"Line19", 71, 1630, 5970, 1630},
        {Ctl::Shape, u"Shape1", 6930, 540, 3150, 720},
        {Ctl::Line, u"Line21", 6930, 900, 10080, 900},
        {Ctl::Line, u"Line37", 7724, 540, 7724, 1250},
        {Ctl::Label, u"Label9", 7020, 630, 630, 270, u"日付", 11.5, false, L},
        {Ctl::Field, u"txtCday", 7830, 630, 2070, 270, u"", 11.5, false, L},
        {Ctl::Label, u"Label14", 7020, 950, 630, 270, u"番号", 11.5, false, L},
        {Ctl::Field, u"txtNo", 7830, 950, 1170, 270, u"", 11.5, false, L},
        {Ctl::Field, u"txt自社名", 6024, 1300, 4110, 426, u"", 14, true, L},
        {Ctl::Label, u"Label2", 1630, 1720, 3614, 240, u"下記のとおりお見積り申し上げます", 10, true, L},
        {Ctl::Field, u"txt自社名2", 6000, 1700, 4080, 270, u"", 12, false, C},
        {Ctl::Field, u"txt自社情報", 6000, 1980, 4185, 1060, u"", 10, false, L},
        {Ctl::Label, u"Label28", 354, 2060, 1205, 283, u"件　　　名", 11.5, false, L},
        {Ctl::Field, u"txt件名", 1635, 2055, 4300, 285, u"", 11.5, false, L},
        {Ctl::Label, u"Label10", 354, 2339, 1205, 283, u"有効期限", 11.5, false, L},
        {Ctl::Field, u"txt有効期限", 1635, 2340, 4300, 285, u"", 11.5, false, L},
        {Ctl::Label, u"Label11", 354, 2622, 1205, 260, u"支払条件", 11.5, false, L},
        {Ctl::Field, u"txt支払条件", 1635, 2625, 4300, 260, u"", 11.5, false, L},
        {Ctl::Label, u"Label12", 354, 2880, 1205, 250, u"受渡場所", 11.5, false, L},
        {Ctl::Field, u"txt受渡場所", 1635, 2880, 4300, 250, u"", 11.5, false, L},
        {Ctl::Label, u"Label13", 354, 3160, 1205, 284, u"納　　　期", 11.5, false, L},
        {Ctl::Field, u"txt納期", 1635, 3165, 4300, 285, u"", 11.5, false, L},
        {Ctl::Field, u"txt担当", 7795, 3047, 2197, 213, u"", 11.5, false, L},
        {Ctl::Label, u"lbl税抜計", 354, 3430, 1347, 284, u"税　抜　計", 14.5, true, L},
        {Ctl::Field, u"txt税抜計", 1772, 3402, 2622, 283, u"", 14.5, true, R},
        {Ctl::Label, u"lbl合計", 354, 3685, 1347, 284, u"合計金額", 14.5, true, L},
        {Ctl::Field, u"txt合計金額", 1772, 3540, 2622, 284, u"", 18, true, R},
        {Ctl::Label, u"lbl税", 354, 3750, 1347, 300, u"税　　  額", 14.5, true, L},
        {Ctl::Field, u"txt税額", 1772, 3756, 2622, 283, u"", 14.5, true, R},
        {Ctl::Label, u"Lbl税メッセージ", 709, 4110, 3685, 260, u"但し消費税は含まれていません。", 11.5, false, L},
        {Ctl::Line, u"Line合計", 283, NoTaxTotalRuleY, 4320, NoTaxTotalRuleY},
        {Ctl::Shape, u"Shape2", 6661, 3402, 3260, 779},
        {Ctl::Line, u"Line36", 6661, 3614, 9920, 3614},
        {Ctl::Line, u"Line32", 7512, 3402, 7512, 4181},
        {Ctl::Line, u"Line33", 8291, 3402, 8291, 4181},
        {Ctl::Line, u"Line34", 9071, 3402, 9071, 4181},
        // The seal titles in 8 points, so that they stand clear of the rules
        // of their 212-twip row.
        {Ctl::Field, u"txt印鑑1", 6732, 3430, 709, 160, u"", 8, false, C},
        {Ctl::Field, u"txt印鑑2", 7540, 3430, 750, 160, u"", 8, false, C},
        {Ctl::Field, u"txt印鑑3", 8362, 3430, 709, 160, u"", 8, false, C},
        {Ctl::Field, u"txt印鑑4", 9142, 3430, 708, 160, u"", 8, false, C},
    });
    addHeading(pageHeader(), 4410, 4480, {u"Label3", u"Label15", u"Label16", u"Label17", u"Label18"}, 450);
    AddControls(detail(), {
        {Ctl::Field, u"txt商品名", 180, 0, 4410, 270, u"商品名", 12, false, L},
        {Ctl::Field, u"txt数量", 4695, 0, 1170, 270, u"数量", 12, false, R},
        {Ctl::Field, u"txt単位", 6030, 0, 690, 270, u"単位", 12, false, L},
        {Ctl::Field, u"txt単価", 6855, 0, 1530, 270, u"単価", 12, false, R},
        // The amount keeps clear of the column rule at 8460 and ends 50
        // twips short of the table's right rule.
        {Ctl::Field, u"txt金額", 8530, 0, 1320, 270, u"金額", 12, false, R, u"#,##0"},
        {Ctl::Field, u"txtメモ", 2126, 0, 283, 283, u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
        {Ctl::Field, u"txtBold", 2906, 0, 141, 283, u"Bold", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
    });
    addRowRules(detail(), 270, true);
    AddControls(pageFooter(), {
        {Ctl::Label, u"Label27", 7380, 0, 990, 270, u"小　計", 12, true, C},
        {Ctl::Field, u"txt小計", 8460, 0, 1440, 270, u"", 12, true, R},
        {Ctl::Line, u"Line20", 7380, 270, 9900, 270},
        {Ctl::Label, u"Label19", 180, 90, 540, 270, u"Page  ", 11.5, false, L},
        {Ctl::Field, u"Field1", 720, 90, 270, 270, u"", 11.5, false, R},
        {Ctl::Label, u"Label20", 990, 90, 180, 270, u"/ ", 11.5, false, L},
        {Ctl::Field, u"tcp", 1170, 90, 270, 270, u"", 11.5, false, L},
        {Ctl::Label, u"Label29", 135, 420, 465, 210, u"メモ", 12, false, L},
        {Ctl::Field, u"txt見積メモ", 709, 425, 9283, 709, u"", 12, false, L},
    });
    // The lookups below and those in takeControls find controls by name, so they must follow every
    // AddControls call above.
    takeControls();
    const Section& h = pageHeader();
    lblタイトル = h.label(QStringLiteral("lblタイトル"));
    txt顧客情報 = h.field(QStringLiteral("txt顧客情報"));
    txt件名 = h.field(QStringLiteral("txt件名"));
    txt有効期限 = h.field(QStringLiteral("txt有効期限"));
    txt支払条件 = h.field(QStringLiteral("txt支払条件"));
    txt受渡場所 = h.field(QStringLiteral("txt受渡場所"));
    txt納期 = h.field(QStringLiteral("txt納期"));
    lbl税抜計 = h.label(QStringLiteral("lbl税抜計"));
    txt税抜計 = h.field(QStringLiteral("txt税抜計"));
    lbl合計 = h.label(QStringLiteral("lbl合計"));
    txt合計金額 = h.field(QStringLiteral("txt合計金額"));
    lbl税 = h.label(QStringLiteral("lbl税"));
    txt税額 = h.field(QStringLiteral("txt税額"));
    Lbl税メッセージ = h.label(QStringLiteral("Lbl税メッセージ"));
    Line合計 = h.line(QStringLiteral("Line合計"));
    // txt印鑑[0..3] are the seal title fields txt印鑑1 to txt印鑑4, filled in the same order as the
    // row's 印鑑タイトル1 to 4.
    for (int i = 0; i < 4; ++i) txt印鑑[i] = h.field(QStringLiteral("txt印鑑%1").arg(i + 1));
    // Only the rule under the title is drawn heavier; every other line keeps the default weight.
    h.line(QStringLiteral("Line1"))->weight = 3;
    txt金額 = detail().field(QStringLiteral("txt金額"));
    const Section& f = pageFooter();
    txt小計 = f.field(QStringLiteral("txt小計"));
    tcp = f.field(QStringLiteral("tcp"));
    txt見積メモ = f.field(QStringLiteral("txt見積メモ"));
    // Field1 counts the page number by itself; tcp, beside it after "/ ", gets the page total as
    // text in PageFooter_Format.
    f.field(QStringLiteral("Field1"))->summary = Summary::PageNumber;

    // The margins are fixed: the row's offsets do not apply. Its fonts, sizes,
    // bold switches and ruling colour do.
    bindBlocks(txt顧客名, txt顧客情報, txt自社名, txt自社情報, txt自社名2);
    colorRules();
    stationery.ruleColor(lblタイトル);
    // Every caption named in RuledCaptions, and the title, takes the row's ruling colour.
    for (const char16_t* name : RuledCaptions) stationery.ruleColor(control(QString::fromUtf16(name)));
}

void Rpt見積書A401::ReportStart() {
    landscape = false;
    paperSize = PaperA4;
    // 1200 + the print width of 10245 + 200 gives 11645 twips, inside A4's 11906.
    leftMargin = 1200;
    rightMargin = 200;
    topMargin = 1440;
    bottomMargin = 1440;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("select * from w見積明細");
    // The page total covers the handed-over line count and also the last row
    // with a name or an amount after an empty row inside the lines.
    countPages(QStringLiteral("work.w見積明細"),
               QStringLiteral("(商品名 is not null and 商品名 <> '') or coalesce(金額, 0) <> 0"));
    // With the tax rows the total moves down to Top 3960, and its rule to 4345, so the header is
    // 30 twips taller.
    pageHeader().height = 自社情報Settings.見積税計算 ? 4850 : 4820;
    setDecimals(txt数量, txt単価, 自社情報Settings.売上小数);
    // The detail height is set again for each run, so a reused object always starts from 285.
    detail().height = 285;
    // LayoutBase requires this call in the start event; PageHeader_Format applies the same row
    // again on every page.
    ApplyStationery(QStringLiteral("QA4"));
}

void Rpt見積書A401::PageHeader_Format() {
    const auto& d = 伝票印刷データ;
    const auto& c = 自社情報Settings;
    const 印刷フォームRec& row = Current印刷フォーム();
    txtNo->text = d.伝票番号;
    txtCday->text = d.日付;
    const QString title = row.タイトル1.toString();
    // An empty タイトル1 keeps the default title "見積書".
    lblタイトル->caption = title.isEmpty() ? QStringLiteral("見積書") : title;
    // With 自社情報印刷 off, the company texts are emptied rather than left from an earlier run. The
    // person in charge is emptied too.
    const bool company = row.自社情報印刷.toBool();
    txt自社情報->text = company ? SlipCompanyAddress() : QString();
    txt自社名->text = company ? c.自社名 : QString();
    txt自社名2->text = company ? c.自社名2 : QString();
    txt担当->text = company && !d.担当.isEmpty() ? QStringLiteral("担当  ") + d.担当 : QString();
    txt顧客情報->text = QuotationCustomerBlock();
    const QString printName = d.印刷名.toString();
    // The print name wins over the customer name whenever it is set.
    txt顧客名->text = printName.isEmpty() ? d.顧客名 : printName;
    txt有効期限->text = d.有効期限;
    txt支払条件->text = d.支払条件;
    txt受渡場所->text = d.受渡場所;
    txt納期->text = d.納期;
    txt件名->text = d.件名.toString();
    const QString seals[] = {row.印鑑タイトル1.toString(), row.印鑑タイトル2.toString(), row.印鑑タイトル3.toString(),
                             row.印鑑タイトル4.toString()};
    for (int i = 0; i < 4; ++i) txt印鑑[i]->text = seals[i];
    // The backslash prints as the yen sign in the Japanese faces.
    txt合計金額->text = d.合計.isEmpty() ? QString() : QStringLiteral("\\") + d.合計;
    const bool tax = c.見積税計算;
    lbl税->visible = tax;
    lbl税抜計->visible = tax;
    Lbl税メッセージ->visible = !tax;
    // Both branches set every Top explicitly, so an object reused after a run under the other
    // 見積税計算 setting does not keep the earlier arrangement.
    if (tax) {
        // Top down: total before tax, tax, total.
        txt税抜計->left = txt税額->left = txt合計金額->left = 1772;
        txt税抜計->top = 3400;
        txt税額->top = 3670;
        txt合計金額->top = 3960;
        txt合計金額->height = 320;
        lbl税抜計->top = 3430;
        lbl税->top = 3730;
        lbl合計->top = 4000;
        // The rule runs half a millimetre and more below the total's ink.
        Line合計->setPoints(283, 4345, 4860, 4345);
        txt税抜計->text = d.税抜計;
        txt税額->text = d.税計;
    } else {
        // The total alone, the note under it.
        txt税抜計->text.clear();
        txt税額->text.clear();
        txt合計金額->top = 3540;
        txt合計金額->height = 284;
        lbl合計->top = 3600;
        Line合計->setPoints(283, NoTaxTotalRuleY, 4320, NoTaxTotalRuleY);
    }
    txt敬称->text = d.敬称;
    ApplyStationery(QStringLiteral("QA4"));
    // These Tops are set after ApplyStationery, so they are the ones that print.
    txt自社名2->top = 1700;
    // Without a second name the block moves up into its line.
    txt自社情報->top = txt自社名2->text.isEmpty() ? 1700 : 1980;
    // Zeroed after the header, so each page's subtotal holds only that page's rows.
    pageSubtotal_ = Money();
}

void Rpt見積書A401::Detail_Format() {
    // The name prints bold only when the row's memo flag is set and the company setting メモ太字
    // allows it.
    txt商品名->font.bold = txtメモ->value.toBool() && 自社情報Settings.メモ太字;
    // The name shrinks from 12 points until it fits 73 mm, a little under the field's 4410 twips
    // (about 77.8 mm).
    txt商品名->font.setSize(FitFontSize(txt商品名->text, 73));
    breakPage(false);
    // Past the data the row stands empty in the ruled table.
    if (eof()) Clear明細();
}

void Rpt見積書A401::Detail_BeforePrint() {
    // Subtotal rows are skipped so their amounts are not counted twice: rows of 1000 and 2000
    // followed by a " 小 計" row of 3000 give a page subtotal of 3000. Empty amounts are skipped as
    // well.
    if (!txt金額->value.isNull() && !txt金額->value.isEmpty() && txt商品名->text != SubtotalCaption)
        pageSubtotal_ += txt金額->value.toMoney();
    // The base's own handling runs after this row's amount is counted.
    A4SlipLayout::Detail_BeforePrint();
}

void Rpt見積書A401::PageFooter_Format() {
    txt見積メモ->text = 伝票印刷データ.メモ.toString();
    // A page subtotal of 1234567 prints as "1,234,567".
    txt小計->text = Format(Value(pageSubtotal_), QStringLiteral("###,###,###,###"));
    tcp->text = QString::number(pageTotal_);
}

// Every field in the detail section starts with "txt", so all seven are cleared, including the
// memo and bold flags. The rules from addRowRules are not fields, so they stay and the empty row
// still prints ruled.
void Rpt見積書A401::Clear明細() {
    for (const auto& c : detail().controls())
        if (c->kind() == ControlKind::Field && c->name().startsWith(u"txt")) {
            auto* f = static_cast<report::Field*>(c.get());
            // The value becomes 0 rather than null, so Detail_BeforePrint adds nothing for a
            // padded row.
            f->setValue(Value(0));
            f->text.clear();
        }
}

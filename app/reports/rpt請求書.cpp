/*
 * Lays out and fills an invoice on plain A4, with its own rules, boxes and headings: customer and
 * company blocks, a box holding the previous, paid, discount, carried, sales, tax and billed
 * amounts, then a ruled table of LinesPerPage rows a page. ReportStart binds w請求明細, applies the
 * BA4 stationery, works out the page total for the Page n / m corner and picks the decimal
 * formats. PageHeader_Format fills each page and shows the amounts box only on the first.
 * Detail_BeforePrint counts the printed rows, and Detail_Format uses that count to break pages
 * and, once the data ends, blanks the fields so the last page fills with empty ruled rows.
 */
#include "app/reports/rpt請求書.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/PrintValues.h"
#include "app/reports/ControlTable.h"
#include "app/reports/InvoiceSheet.h"
#include "platform/report/Paper.h"
#include "platform/text/Cp932.h"
#include "platform/text/DateText.h"
#include "platform/text/Format.h"

#include <algorithm>

using namespace report;

namespace {


// twips: the rule under a one-line customer name, and the period under it.
constexpr double NameRuleY = 2020, PeriodTop = 2160;

// Rounds up: with LinesPerPage at 33, 33 rows give 1 page, 34 give 2, and 0 give 0.
int pagesFor(int rows) { return (rows + rpt請求書::LinesPerPage - 1) / rpt請求書::LinesPerPage; }

}  // namespace

rpt請求書::rpt請求書() {
    caption = QStringLiteral("請求書プレビュー");
    paperSize = PaperA4;
    printWidth = 10710;
    pageHeader().height = 4135;
    AddControls(pageHeader(), {
        {Ctl::Label, u"Lblタイトル", 8745, 0, 1260, 360, u"請求書", 18, true, L, u"", u"ＭＳ ゴシック"},
        {Ctl::Field, u"txt顧客情報", 285, 570, 4605, 1005, u"", 12, false, L},
        {Ctl::Field, u"txt顧客名", 270, 1620, 4860, 540, u"", 16, false, L},
        {Ctl::Field, u"txt敬称", 5130, 1620, 720, 360, u"", 16, false, L},
        {Ctl::Field, u"txt請求期間", 270, PeriodTop, 5580, 270, u"", 11.5, false, L},
        {Ctl::Label, u"Label19", 5670, 450, 540, 270, u"Page  ", 11.5, false, L},
        {Ctl::Field, u"Field1", 6210, 450, 270, 270, u"", 11.5, false, R},
        {Ctl::Label, u"Label20", 6480, 450, 180, 270, u"/ ", 11.5, false, L},
        {Ctl::Field, u"tcp", 6660, 450, 270, 270, u"", 11.5, false, L},
        {Ctl::Label, u"lbl印刷日付", 7560, 450, 630, 270, u"日付", 11.5, false, L},
        {Ctl::Field, u"txtCday", 8280, 450, 2250, 270, u"", 11.5, false, L},
        {Ctl::Field, u"txt自社名", 6307, 760, 4252, 354, u"", 14, false, L},
        {Ctl::Field, u"txt自社名2", 6300, 1140, 4230, 250, u"", 12, false, C},
        {Ctl::Field, u"txt自社情報", 5953, 1417, 4677, 1276, u"", 10, false, L},
        {Ctl::Label, u"Label36", 160, 2880, 1530, 270, u"前回御請求額", 11.5, true, C},
        {Ctl::Label, u"Label37", 1890, 2880, 1080, 270, u"御入金額", 11.5, true, C},
        {Ctl::Label, u"lbl入金値引", 3240, 2880, 1260, 270, u"入金値引額", 11.5, true, C},
        {Ctl::Label, u"Label38", 4590, 2880, 1440, 270, u"繰越金額", 11.5, true, C},
        {Ctl::Label, u"Label39", 6030, 2880, 1440, 270, u"御買上額", 11.5, true, C},
        {Ctl::Label, u"Label40", 7470, 2880, 1440, 270, u"消費税", 11.5, true, C},
        {Ctl::Label, u"Label41", 9090, 2880, 1530, 270, u"今回御請求額", 11.5, true, C},
        {Ctl::Field, u"txt前回請求額", 270, 3240, 1350, 270, u"", 12, false, R},
        {Ctl::Field, u"txt入金計", 1710, 3240, 1350, 270, u"", 12, false, R},
        {Ctl::Field, u"txt入金値引", 3240, 3240, 1260, 270, u"", 12, false, R},
        {Ctl::Field, u"txt繰越", 4590, 3240, 1350, 270, u"", 12, false, R},
        {Ctl::Field, u"txt売上計", 6030, 3240, 1350, 270, u"", 12, false, R},
        {Ctl::Field, u"txt税計", 7470, 3240, 1350, 270, u"", 12, false, R},
        {Ctl::Field, u"txt残高計", 9090, 3240, 1440, 270, u"", 12, false, R},
        {Ctl::Label, u"Label43", 270, 3870, 720, 255, u"日　付", 12, true, C},
        {Ctl::Label, u"Label42", 1140, 3870, 1080, 255, u"伝票番号", 11.5, true, C},
        {Ctl::Label, u"Label44", 3060, 3870, 1710, 255, u"商　品　名", 12, true, C},
        // One caption a column, centred between its rules.
        {Ctl::Label, u"Label6", 5670, 3870, 1170, 255, u"数　量", 12, true, C},
        {Ctl::Label, u"Label7", 6840, 3870, 630, 255, u"単位", 12, true, C},
        {Ctl::Label, u"Label8", 7470, 3870, 1560, 255, u"単　価", 12, true, C},
        {Ctl::Label, u"Label9", 9030, 3870, 1530, 255, u"金　額", 12, true, C},
        {Ctl::Label, u"lbl数量計", 283, 2460, 990, 270, u"数量計", 11.5, false, L},
        {Ctl::Field, u"txt数量計", 1275, 2475, 1350, 270, u"", 11.5, false, R},
        {Ctl::Line, u"Line1", 80, 400, 10620, 400},
        {Ctl::Line, u"Line19", 270, NameRuleY, 6120, NameRuleY},
        {Ctl::Shape, u"Shape3", 71, 2764, 8858, 851},
        {Ctl::Line, u"Line42", 71, 3150, 8910, 3150},
        {Ctl::Line, u"Line44", 1710, 2790, 1710, 3600},
        {Ctl::Line, u"Line41", 3150, 2790, 3150, 3600},
        {Ctl::Line, u"Line40", 4590, 2790, 4590, 3600},
        {Ctl::Line, u"Line22", 6030, 2790, 6030, 3600},
        {Ctl::Line, u"Line24", 7470, 2790, 7470, 3600},
        {Ctl::Shape, u"Shape4", 9071, 2764, 1559, 850},
        {Ctl::Line, u"Line43", 9090, 3150, 10620, 3150},
        {Ctl::Shape, u"Shape2", 90, 3780, 10485, 360},
        {Ctl::Line, u"Line34", 1170, 3780, 1170, 4140},
        {Ctl::Line, u"Line35", 2160, 3780, 2160, 4140},
        {Ctl::Line, u"Line36", 5670, 3780, 5670, 4140},
        {Ctl::Line, u"Line37", 6840, 3780, 6840, 4140},
        {Ctl::Line, u"Line38", 7470, 3780, 7470, 4140},
        {Ctl::Line, u"Line39", 9030, 3780, 9030, 4140},
    });
    Section& h = pageHeader();
    // Only the page number is bound to the engine; the page count in tcp is written by
    // PageHeader_Format from pageTotal_.
    h.field(QStringLiteral("Field1"))->summary = Summary::PageNumber;
    txt顧客情報 = h.field(QStringLiteral("txt顧客情報"));
    txt顧客名 = h.field(QStringLiteral("txt顧客名"));
    txt敬称 = h.field(QStringLiteral("txt敬称"));
    txt請求期間 = h.field(QStringLiteral("txt請求期間"));
    Line19 = h.line(QStringLiteral("Line19"));
    lbl印刷日付 = h.label(QStringLiteral("lbl印刷日付"));
    txtCday = h.field(QStringLiteral("txtCday"));
    tcp = h.field(QStringLiteral("tcp"));
    txt自社名 = h.field(QStringLiteral("txt自社名"));
    txt自社名2 = h.field(QStringLiteral("txt自社名2"));
    txt自社情報 = h.field(QStringLiteral("txt自社情報"));
    lbl入金値引 = h.label(QStringLiteral("lbl入金値引"));
    txt前回請求額 = h.field(QStringLiteral("txt前回請求額"));
    txt入金計 = h.field(QStringLiteral("txt入金計"));
    txt入金値引 = h.field(QStringLiteral("txt入金値引"));
    txt繰越 = h.field(QStringLiteral("txt繰越"));
    txt売上計 = h.field(QStringLiteral("txt売上計"));
    txt税計 = h.field(QStringLiteral("txt税計"));
    txt残高計 = h.field(QStringLiteral("txt残高計"));
    lbl数量計 = h.label(QStringLiteral("lbl数量計"));
    txt数量計 = h.field(QStringLiteral("txt数量計"));

    detail().height = 320;
    AddControls(detail(), {
        // The date a point smaller to fit between its rules; the name 60
        // twips right of its column rule; the figures end 50 twips short of
        // the rule on their right. The tops differ by the faces' ascents
        // (about 17.6 twips a point), so that the row's texts share one
        // baseline, 242 twips below the row's top.
        {Ctl::Field, u"txt日付", 120, 48, 1050, 255, u"日付", 11, false, L},
        {Ctl::Field, u"txt伝票番号", 1245, 31, 900, 255, u"伝票番号", 12, false, L},
        {Ctl::Field, u"txt商品名", 2220, 40, 3400, 255, u"商品名", 11.5, false, L},
        {Ctl::Field, u"txt数量", 5670, 31, 1120, 255, u"数量", 12, false, R},
        {Ctl::Field, u"txt単位", 6840, 31, 645, 255, u"単位", 12, false, C},
        {Ctl::Field, u"txt単価", 7470, 31, 1510, 255, u"単価", 12, false, R},
        {Ctl::Field, u"txt金額", 9000, 31, 1510, 255, u"金額", 12, false, R, u"#,##0"},
        {Ctl::Line, u"Line25", 90, 315, 10565, 315},
        {Ctl::Line, u"Line26", 90, 0, 90, 320},
        {Ctl::Line, u"Line27", 1170, 0, 1170, 320},
        {Ctl::Line, u"Line28", 2160, 0, 2160, 320},
        {Ctl::Line, u"Line29", 5670, 0, 5670, 320},
        {Ctl::Line, u"Line30", 6840, 0, 6840, 320},
        {Ctl::Line, u"Line31", 7470, 0, 7470, 320},
        {Ctl::Line, u"Line32", 9030, 0, 9030, 320},
        {Ctl::Line, u"Line33", 10560, 0, 10560, 315},
    });
    Section& d = detail();
    txt日付 = d.field(QStringLiteral("txt日付"));
    txt商品名 = d.field(QStringLiteral("txt商品名"));
    txt数量 = d.field(QStringLiteral("txt数量"));
    txt単位 = d.field(QStringLiteral("txt単位"));
    txt単価 = d.field(QStringLiteral("txt単価"));
    // detailFields_ holds every detail field in placement order, so that padding rows can blank
    // them all in one loop.
    for (const auto& c : d.controls())
        if (c->kind() == ControlKind::Field) detailFields_.push_back(static_cast<report::Field*>(c.get()));

    stationery.margins(900, 1000);
    stationery.title(1, h.label(QStringLiteral("Lblタイトル")), 0, QStringLiteral("請求書"));
    // Fonts of the row; a size of 0 (no row) keeps the design size.
    stationery.block(StationeryBlock::顧客名, txt顧客名);
    stationery.block(StationeryBlock::顧客情報, txt顧客情報);
    stationery.block(StationeryBlock::自社名, txt自社名);
    stationery.block(StationeryBlock::自社情報, txt自社情報);
    stationery.block(StationeryBlock::自社名2_自社情報書体, txt自社名2);
    using Rec = 印刷フォームRec;
    // The company name, second name and block are shown or hidden by the form row's 自社情報印刷;
    // PageHeader_Format tests txt自社情報->visible to decide whether to fill them.
    for (report::Field* f : {txt自社名, txt自社名2, txt自社情報}) stationery.visibleBy(&Rec::自社情報印刷, f);
    // The form's own rules, boxes and headings in 白紙罫線色; the page
    // number, the date caption and the data keep their colour.
    for (Section* s : {&h, &d})
        for (const auto& c : s->controls()) {
            const QString& name = c->name();
            const bool rule = c->kind() == ControlKind::Line || c->kind() == ControlKind::Shape;
            // A label added to either section takes the rule colour unless its name is also added
            // to this list.
            const bool heading = c->kind() == ControlKind::Label && name != u"lbl印刷日付" && name != u"Label19" &&
                                 name != u"Label20" && name != u"lbl数量計";
            if (rule || heading) stationery.ruleColor(c.get());
        }
}

void rpt請求書::ReportStart() {
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w請求明細");
    paperSize = PaperA4;
    landscape = false;
    rightMargin = 0;
    bottomMargin = 200;
    // padAfterData keeps rows coming after the last record, and Detail_Format's eof branch turns
    // those rows into empty ruled ones.
    padAfterData = true;
    ApplyStationery(QStringLiteral("BA4"));  // margins, title, fonts, switch, rule colour

    // The page count: the caller's line count, 33 a page; with no lines one
    // page when there is a previous amount. It covers every row the run
    // prints, and a run always prints a page.
    const 請求書印刷データRec& 印刷 = 請求書印刷データ;
    int total = 印刷.明細行数 != 0 ? pagesFor(印刷.明細行数) : (印刷.繰越 != Money() ? 1 : 0);
    const int rows = int(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from w請求明細")).toInt());
    // For example, a 明細行数 of 40 and 35 rows in w請求明細 give max(2, 2, 1) = 2; no lines, a zero
    // previous amount and an empty table still give 1.
    pageTotal_ = std::max({total, pagesFor(rows), 1});

    const QString setting = 自社情報Settings.売上小数;
    // The quantity and price formats are chosen once per run from 売上小数, with or without decimals.
    txt数量->outputFormat = DecimalFormat(Is数量小数(setting));
    txt単価->outputFormat = DecimalFormat(Is単価小数(setting));
    detail().height = 320;
    // Both counters restart here, so a second run again treats its first header as page one and
    // its first row as row one.
    lineCount_ = 0;
    pageCount_ = 0;
}

void rpt請求書::PageHeader_Format() {
    const 請求書印刷データRec& d = 請求書印刷データ;
    pageHeader().height = 4135;
    txt顧客名->text = d.顧客名;

    // The issue date: "yyyy/mm/dd", or "ggg ee年mm月dd日" in the era calendar.
    lbl印刷日付->visible = !d.印刷日付.isEmpty();
    // An issue date that cannot be read as a date prints as it was handed over, and an empty one
    // also hides the 日付 caption.
    if (const auto day = ReadDateText(d.印刷日付))
        txtCday->text = Format(Value(*day), Is西暦() ? QStringLiteral("yyyy/mm/dd") : QStringLiteral("ggg ee年mm月dd日"));
    else
        txtCday->text = d.印刷日付;

    QString customer;
    const QString nl = QStringLiteral("\r\n");
    // Each address part is added only when present and ends in CRLF, so missing parts leave no
    // blank lines; the postcode is formatted and gets 〒 in front.
    if (!d.郵便番号.isEmpty()) customer += u'〒' + Format郵便番号(d.郵便番号) + nl;
    if (!d.住所1.isEmpty()) customer += d.住所1 + nl;
    if (!d.住所2.isEmpty()) customer += d.住所2 + nl;
    txt顧客情報->text = customer;
    txt敬称->text = d.敬称;

    // pageCount_ is 0 only for the run's first header, so the amounts box and the billing period
    // print on page one and are cleared on every later page.
    if (pageCount_ == 0) {
        const bool discount = d.入金値引 != Money();
        txt前回請求額->text = InvoiceAmountText(d.繰越);
        txt入金計->text = InvoiceAmountText(d.入金額);
        // The discount caption and amount show only when the discount is non-zero.
        lbl入金値引->visible = discount;
        txt入金値引->text = discount ? InvoiceAmountText(d.入金値引) : QString();
        // Carried amount is previous minus paid minus discount: 100,000 − 80,000 − 2,000 gives
        // 18,000.
        txt繰越->text = InvoiceAmountText(d.繰越 - d.入金額 - d.入金値引);
        txt売上計->text = InvoiceAmountText(d.売上計);
        txt税計->text = InvoiceAmountText(d.税計);
        txt残高計->text = InvoiceAmountText(d.残高);
        txt請求期間->text = InvoicePeriodText(d.開始日付, d.終了日付);
    } else {
        for (report::Field* f : {txt前回請求額, txt入金計, txt入金値引, txt繰越, txt売上計, txt税計, txt残高計, txt請求期間})
            f->text.clear();
    }

    // Only txt自社情報 is cleared here; the two name fields are refilled only when the block is
    // visible.
    txt自社情報->text.clear();
    if (txt自社情報->visible) {
        txt自社情報->text = InvoiceCompanyBlock();
        txt自社名->text = 自社情報Settings.自社名;
        txt自社名2->text = 自社情報Settings.自社名2;
    }
    // The quantity total is hidden on every page of this form.
    lbl数量計->visible = false;
    txt数量計->visible = false;
    // Every page shows the same count, the one ReportStart worked out.
    tcp->text = QString::number(pageTotal_);
    ++pageCount_;
    // The rule runs beneath the name's last line and the period follows
    // it down: a name of two lines pushes both.
    const double depth = DepthBelowFirstLine(*txt顧客名);
    Line19->setPoints(270, NameRuleY + depth, 6120, NameRuleY + depth);
    txt請求期間->top = PeriodTop + depth;
    txt自社名2->top = 1140;
    // With no second name, whether it is hidden or empty, the company block moves up to 1140, onto
    // the second name's line.
    txt自社情報->top = txt自社名2->visible && !txt自社名2->text.isEmpty() ? 1417 : 1140;
}

void rpt請求書::Detail_Format() {
    txt商品名->font.bold = false;
    // lineCount_ is raised in Detail_BeforePrint, so it counts rows already printed. At
    // LinesPerPage the next row goes onto a new page and the count restarts; once more headers
    // have been formatted than pageTotal_, the run stops here instead.
    if (lineCount_ >= LinesPerPage) {
        if (pageCount_ > pageTotal_) {
            stop();
            return;
        }
        lineCount_ = 0;
        newPageBefore();  // 33 ruled rows a page; a padding row ends the padding here
    }
    if (eof()) {  // the last page is filled up with empty ruled rows
        for (report::Field* f : detailFields_) {
            f->setValue(Value(0));
            f->text.clear();
        }
        return;
    }
    // Only a valid date is reformatted, as yy/mm/dd or as ee/mm/dd in the era calendar; anything
    // else prints as it was read.
    if (const Date day = txt日付->value.toDate(); day.isValid())
        txt日付->text = Format(Value(day), Is西暦() ? QStringLiteral("yy/mm/dd") : QStringLiteral("ee/mm/dd"));
    // FitFontSize sizes the product name from its text with a limit of 60, so a long name keeps to
    // its single row.
    txt商品名->font.setSize(FitFontSize(txt商品名->text, 60));
    // A unit keeps at most 4 bytes of CP932, never half a character.
    if (!txt単位->text.isEmpty()) txt単位->text = Cp932Left(txt単位->text, 4);
}

// A row is counted only when it is about to print, and Detail_Format reads this count to break the
// pages.
void rpt請求書::Detail_BeforePrint() { ++lineCount_; }

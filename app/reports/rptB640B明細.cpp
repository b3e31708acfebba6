/*
 * Builds one half of the B-640B invoice: the shared invoice head in GroupHeader1 with the fields
 * B-640B hides or centres, the shared invoice lines in the detail, and an empty GroupFooter1 that
 * ReportStart sizes. The constructor registers stationery blocks, switches and per-copy
 * visibility. ReportStart counts the copy and applies the B640B row for it. GroupHeader1_Format
 * fills the head from 請求書印刷データ, printing totals on page 1 only, and Detail_Format fits each item
 * name to its field.
 */
#include "app/reports/rptB640B明細.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/PrintValues.h"
#include "app/reports/InvoiceSheet.h"

#include <algorithm>

using namespace report;

namespace {

// Lines a half always keeps room for; with LinePitch, 10 x 340 = 3400 twips under the head.
constexpr int LinesPerHalf = 10;
constexpr double LinePitch = 340;

}  // namespace

rptB640B明細::rptB640B明細() {
    pageHeader().height = 0;
    pageFooter().height = 0;
    groupHeader1().height = 3770;
    AddInvoiceHeader(groupHeader1(), InvoiceStationery::B640B);
    Section& h = groupHeader1();
    // B-640B prints no discount label or quantity total; lbl入金値引 comes back on page 1 when there
    // is a discount.
    for (const char* hidden : {"lbl入金値引", "lbl数量計", "txt数量計"}) h.control(QString::fromUtf8(hidden))->visible = false;
    for (const char* middle : {"txtTitle", "txt自社名", "txt合計金額"})
        h.field(QString::fromUtf8(middle))->valign = VAlign::Middle;
    // Placed in twips here; stationery.logo below moves it by its offsets.
    Image* logo = h.addImage(QStringLiteral("ImgLogo"), 4465, 213, 779, 637);
    // These lookups come after AddInvoiceHeader has added the head's controls.
    txtPage = h.field(QStringLiteral("txtPage"));
    txtTotalPage = h.field(QStringLiteral("txtTotalPage"));
    txt印刷日付 = h.field(QStringLiteral("txt印刷日付"));
    txt自社名 = h.field(QStringLiteral("txt自社名"));
    txt自社名2 = h.field(QStringLiteral("txt自社名2"));
    txt自社情報 = h.field(QStringLiteral("txt自社情報"));
    txt顧客情報 = h.field(QStringLiteral("txt顧客情報"));
    txt顧客名 = h.field(QStringLiteral("txt顧客名"));
    txt請求期間 = h.field(QStringLiteral("txt請求期間"));
    lbl入金値引 = h.label(QStringLiteral("lbl入金値引"));
    txt前回請求 = h.field(QStringLiteral("txt前回請求"));
    txt入金計 = h.field(QStringLiteral("txt入金計"));
    txt入金値引 = h.field(QStringLiteral("txt入金値引"));
    txt繰越 = h.field(QStringLiteral("txt繰越"));
    txt売上計 = h.field(QStringLiteral("txt売上計"));
    txt税計 = h.field(QStringLiteral("txt税計"));
    txt合計金額 = h.field(QStringLiteral("txt合計金額"));

    detail().height = LinePitch;
    AddInvoiceLines(detail(), InvoiceStationery::B640B);
    Section& d = detail();
    // The line memo does not print on this half.
    d.field(QStringLiteral("txtメモ"))->visible = false;
    for (const char* middle : {"txt日付", "txt伝票番号", "txt商品名", "txt数量", "txt単位", "txt単価", "txt単価小数部", "txt金額"})
        d.field(QString::fromUtf8(middle))->valign = VAlign::Middle;
    txt商品名 = d.field(QStringLiteral("txt商品名"));
    groupFooter1().height = 0;

    // The head's blocks: offsets added to their twip bases as stored.
    const auto twips = StationeryOffsets::TwipsAlways;
    stationery.block(StationeryBlock::顧客名, txt顧客名, 16, {1550, 420, 500, 4605}, twips);
    stationery.block(StationeryBlock::顧客情報, txt顧客情報, 11, {720, 425, 820, 4606}, twips);
    stationery.block(StationeryBlock::自社名, txt自社名, 16, {283, 5244, 450, 5280}, twips);
    stationery.block(StationeryBlock::自社名2_自社情報書体, txt自社名2, 11, {750, 5244, 260, 5280}, twips);
    stationery.block(StationeryBlock::自社情報, txt自社情報, 11, {990, 5250, 1200, 5280}, twips);
    using Rec = 印刷フォームRec;
    // The company texts print only when the row's 自社情報印刷 is set, and GroupHeader1_Format fills
    // them only then.
    for (report::Field* f : {txt自社名, txt自社名2, txt自社情報}) stationery.visibleBy(&Rec::自社情報印刷, f);
    // The phone and fax switches are labels off the page: GroupHeader1_Format reads their visible
    // to decide whether TEL and FAX join the customer text.
    stationery.visibleBy(&Rec::顧客電話番号印刷, &telSwitch_);
    stationery.visibleBy(&Rec::顧客FAX番号印刷, &faxSwitch_);
    // The date font and colour: page number and count, dates and totals.
    for (TextControl* c : std::initializer_list<TextControl*>{txtPage, txtTotalPage, h.label(QStringLiteral("lblPage")),
                                                              txt印刷日付, txt請求期間, txt前回請求, txt入金計, txt繰越,
                                                              txt売上計, txt税計, txt合計金額, txt入金値引})
        stationery.block(StationeryBlock::日付, c);
    // Line1 takes the 日付 block's colour.
    stationery.lineColor(StationeryBlock::日付, static_cast<Line*>(h.control(QStringLiteral("Line1"))));
    // The logo: offsets in tenths of a millimetre, from 4800 across once moved.
    stationery.logo(logo, {213, 4800, 650, 800});
    // The copy's line font and colour; the issuer's copy keeps the date and
    // slip number as laid out.
    for (const char* name : {"txt日付", "txt伝票番号"})
        stationery.block(StationeryBlock::品名, d.field(QString::fromUtf8(name)), 0, {}, StationeryOffsets::TenthMmWhenSet, 1);
    for (const char* name : {"txt商品名", "txt単価", "txt単価小数部", "txt単位", "txt数量", "txt数量小数部", "txt金額"})
        stationery.block(StationeryBlock::品名, d.field(QString::fromUtf8(name)));
    stationery.visibleByCopy(QStringLiteral("単価"), d.field(QStringLiteral("txt単価")));
    stationery.visibleByCopy(QStringLiteral("単価"), d.field(QStringLiteral("txt単価小数部")));
    stationery.visibleByCopy(QStringLiteral("数量"), d.field(QStringLiteral("txt数量")));
    stationery.visibleByCopy(QStringLiteral("数量"), d.field(QStringLiteral("txt数量小数部")));
    stationery.visibleByCopy(QStringLiteral("金額"), d.field(QStringLiteral("txt金額")));
}

void rptB640B明細::ReportStart() {
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w請求明細印刷");
    // The head height and the line pitch are set back on every start, before ApplyStationery.
    groupHeader1().height = 3770;
    // This instance's copy: 1 the invoice, 2 the issuer's copy.
    PrintPageNo = Value(PrintPageNo.toInt() + 1);
    copy_ = int(PrintPageNo.toInt());
    copies = std::max(1, 請求書印刷データ.印刷部数);
    detail().height = LinePitch;
    // Ten line pitches whatever the lines: the half keeps its height.
    groupFooter1().height = std::max(0, LinesPerHalf - 請求書印刷データ.明細行数) * LinePitch;
    ApplyStationery(QStringLiteral("B640B"), copy_);
}

void rptB640B明細::GroupHeader1_Format() {
    const 請求書印刷データRec& d = 請求書印刷データ;
    const 印刷フォームRec& row = Current印刷フォーム();
    txtTotalPage->text = QString::number(d.トータルページ);
    txtPage->text = QString::number(d.カレントページ);
    txt顧客名->text = d.顧客名 + u' ' + d.敬称;

    const QString nl = QStringLiteral("\r\n");
    // Without a postal code the first line stays blank, so the address keeps its lines.
    QString customer = d.郵便番号.isEmpty() ? QString() : u'〒' + Format郵便番号(d.郵便番号);
    customer += nl + d.住所1 + nl + d.住所2;
    const bool tel = telSwitch_.visible && !d.電話番号.isEmpty();
    if (tel) customer += nl + QStringLiteral("TEL ") + d.電話番号;
    // FAX joins the TEL line when a phone number printed, else takes a line of its own; both set
    // give "TEL n  FAX m" and a closing line break.
    if (faxSwitch_.visible && !d.FAX.isEmpty()) customer += (tel ? QString() : nl) + QStringLiteral("  FAX ") + d.FAX + nl;
    txt顧客情報->text = customer;

    txt印刷日付->text = InvoiceIssueDateText(d.請求書印刷日);
    txt請求期間->text = InvoicePeriodText(d.開始日付, d.終了日付);
    // Follows the 自社情報印刷 switch set by ApplyStationery; a row text wins over the company setting,
    // and an empty setting leaves the field as laid out.
    if (txt自社情報->visible) {
        // The row's own company texts first, else the company settings.
        const QString name = row.自社名.toString(), name2 = row.自社名2.toString(), info = row.自社情報.toString();
        if (!name.isEmpty()) txt自社名->text = name;
        else if (!自社情報Settings.自社名.isEmpty()) txt自社名->text = 自社情報Settings.自社名;
        if (!name2.isEmpty()) txt自社名2->text = name2;
        else if (!自社情報Settings.自社名2.isEmpty()) txt自社名2->text = 自社情報Settings.自社名2;
        txt自社情報->text = info.isEmpty() ? InvoiceCompanyBlock() : info;
    }

    // Totals print on the first page only; every later page shows six asterisks in each.
    if (d.カレントページ == 1) {
        const bool discount = d.入金値引 != Money();
        txt前回請求->text = InvoiceAmountText(d.繰越);
        txt入金計->text = InvoiceAmountText(d.入金額);
        // The carried balance: previous invoice less payments and discounts, e.g. 100000 - 60000 -
        // 1000 = 39000.
        txt繰越->text = InvoiceAmountText(d.繰越 - d.入金額 - d.入金値引);
        txt売上計->text = InvoiceAmountText(d.売上計);
        txt税計->text = InvoiceAmountText(d.税計);
        txt合計金額->text = InvoiceAmountText(d.残高);
        lbl入金値引->visible = discount;
        txt入金値引->text = discount ? InvoiceAmountText(d.入金値引) : QString();
    } else {
        for (report::Field* f : {txt前回請求, txt入金計, txt繰越, txt売上計, txt税計, txt合計金額, txt入金値引})
            f->text = QStringLiteral("******");
    }
}

// Fits each item name with the same numbers as the B-640 descriptor's fitWidth 68 and fitMode 1.
void rptB640B明細::Detail_Format() { txt商品名->font.setSize(FitFontSize(txt商品名->text, 68, 1)); }

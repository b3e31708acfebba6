#include "app/reports/InvoiceSheet.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/PrintValues.h"
#include "app/reports/ControlTable.h"
#include "platform/report/Paper.h"
#include "platform/text/Cp932.h"
#include "platform/text/Format.h"

#include <algorithm>

using namespace report;

namespace {

QString invoiceDatePattern() { return Is西暦() ? QStringLiteral("yyyy年mm月dd日") : QStringLiteral("gggee年mm月dd日"); }

}  // namespace

QString InvoiceIssueDateText(const Date& issued) {
    if (!issued.isValid()) return {};
    return QStringLiteral("[発行日]  ") + Format(Value(issued), invoiceDatePattern());
}

QString InvoiceDateText(const QString& date) {
    const Date d = Date::parse(date);
    return d.isValid() ? Format(Value(d), invoiceDatePattern()) : date;
}

QString InvoicePeriodText(const QString& start, const QString& end) {
    if (start.isEmpty() || end.isEmpty()) return {};
    return QStringLiteral("[請求期間] ") + InvoiceDateText(start) + QStringLiteral(" ～ ") + InvoiceDateText(end);
}

QString InvoiceCompanyBlock() {
    const 自社情報Rec& s = 自社情報Settings;
    const QString nl = QStringLiteral("\r\n");
    const QString bankIndent = QStringLiteral("　　　　 ");  // under the first bank's name
    QString block;
    if (!s.郵便番号.isEmpty()) block += u'〒' + Format郵便番号(s.郵便番号) + nl;
    if (!s.住所1.isEmpty()) block += s.住所1 + nl;
    // Telephone and fax share one line when both are present.
    if (!s.電話番号.isEmpty()) block += QStringLiteral("TEL ") + s.電話番号 + (s.fax.isEmpty() ? nl : QString());
    if (!s.fax.isEmpty()) block += QStringLiteral("  FAX ") + s.fax + nl;
    if (!s.取引銀行1.isEmpty()) block += QStringLiteral("取引銀行 ") + s.取引銀行1 + nl;
    if (!s.取引銀行2.isEmpty()) block += bankIndent + s.取引銀行2 + nl;
    if (!s.取引銀行3.isEmpty()) block += bankIndent + s.取引銀行3 + nl;
    return block;
}

QString InvoiceAmountText(Money amount) { return Format(Value(amount), QStringLiteral("##,###,###,##0")); }

namespace {

// By InvoiceLines: each field's place and box on B-630, B-640, B-640B, B-650.
constexpr auto L = HAlign::Left, R = HAlign::Right, C = HAlign::Center;
constexpr VariantRow<4> LineFields[] = {
    {0, Ctl::Field, u"txt日付", u"日付", 11.5, false, L, u"mm/dd", u"", {1, 1, 1, 1},
     {{250, 30, 630, 550}, {240, 0, 630, 300}, {240, 0, 630, 300}, {240, 0, 630, 300}}},
    {0, Ctl::Field, u"Field3", u"伝票番号", 11.5, false, R, u"###", u"", {2, 2, 0, 2},
     {{1020, 30, 820, 550}, {990, 0, 800, 300}, {0, 0, 0, 0}, {990, 0, 780, 300}}},
    {0, Ctl::Field, u"txt商品名", u"商品名", 12, false, L, u"", u"", {3, 0, 0, 0},
     {{1900, 30, 3760, 550}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {0, Ctl::Field, u"txt数量", u"数量", 11.5, false, R, u"#,###", u"", {4, 4, 4, 4},
     {{5780, 30, 860, 550}, {5820, 0, 800, 300}, {5820, 0, 800, 300}, {5820, 0, 800, 300}}},
    {0, Ctl::Field, u"txt数量小数部", u"数量小数部", 11.5, false, L, u"", u"", {5, 5, 5, 5},
     {{6675, 30, 315, 550}, {6675, 0, 315, 300}, {6675, 0, 315, 300}, {6650, 0, 315, 300}}},
    {0, Ctl::Field, u"txt単位", u"単位", 11.5, false, C, u"", u"", {6, 6, 6, 6},
     {{7000, 30, 520, 550}, {6980, 0, 550, 300}, {6980, 0, 550, 300}, {7000, 0, 530, 300}}},
    {0, Ctl::Field, u"txt単価", u"単価", 11.5, false, R, u"#,###", u"", {7, 7, 7, 7},
     {{7500, 30, 1130, 550}, {7450, 0, 1155, 300}, {7450, 0, 1155, 300}, {7470, 0, 1130, 300}}},
    {0, Ctl::Field, u"txt単価小数部", u"単価小数部", 11.5, false, L, u"", u"", {8, 8, 8, 8},
     {{8620, 30, 315, 550}, {8600, 0, 315, 300}, {8600, 0, 315, 300}, {8600, 0, 315, 300}}},
    {0, Ctl::Field, u"txt金額", u"金額", 11.5, false, R, u"#,###", u"", {9, 9, 9, 9},
     {{9030, 30, 1350, 550}, {9000, 0, 1350, 300}, {9000, 0, 1350, 300}, {9000, 0, 1350, 300}}},
    {0, Ctl::Field, u"txt商品名", u"商品名", 11.5, false, L, u"", u"", {0, 3, 3, 3},
     {{0, 0, 0, 0}, {1910, 0, 3920, 320}, {1910, 0, 3920, 320}, {1910, 0, 3920, 320}}},
    {0, Ctl::Field, u"txt伝票番号", u"伝票番号", 11.5, false, R, u"###", u"", {0, 0, 2, 0},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {990, 0, 800, 300}, {0, 0, 0, 0}}},
    {0, Ctl::Field, u"txtメモ", u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック", {0, 0, 10, 10},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {3118, 71, 780, 283}, {3118, 71, 780, 283}}},
};

}  // namespace

void AddInvoiceLines(Section& detail, InvoiceLines which) {
    AddVariantControls<4>(detail, LineFields, 0, int(which));
}

InvoiceSheet::InvoiceSheet(const InvoiceSheetDesc& desc) : desc_(desc) {
    caption = QString::fromUtf16(desc.caption);
    printWidth = desc.printWidth;
    // The stored margins; the start event sets all but the bottom one again.
    leftMargin = 880;
    rightMargin = 200;
    topMargin = 500;
    bottomMargin = 500;
}

void InvoiceSheet::takeControls() {
    Section& h = pageHeader();
    if (desc_.titleBase > 0) txtTitle_ = h.field(QStringLiteral("txtTitle"));
    txt顧客情報_ = h.field(QStringLiteral("txt顧客情報"));
    txt顧客名_ = h.field(QStringLiteral("txt顧客名"));
    txt印刷日付_ = h.field(QStringLiteral("txt印刷日付"));
    txt自社名_ = h.field(QStringLiteral("txt自社名"));
    txt自社名2_ = h.field(QStringLiteral("txt自社名2"));
    txt自社情報_ = h.field(QStringLiteral("txt自社情報"));
    txt請求期間_ = h.field(QStringLiteral("txt請求期間"));
    if (desc_.totalPageFromCaller) txtTotalPage_ = h.field(QStringLiteral("txtTotalPage"));
    if (desc_.quantityTotal) {
        lbl数量計_ = h.label(QStringLiteral("lbl数量計"));
        txt数量計_ = h.field(QStringLiteral("txt数量計"));
        lbl数量計_->visible = false;
        txt数量計_->visible = false;
    }
    lbl入金値引_ = h.label(QStringLiteral("lbl入金値引"));
    lbl入金値引_->visible = false;
    txt前回請求_ = h.field(QStringLiteral("txt前回請求"));
    txt入金計_ = h.field(QStringLiteral("txt入金計"));
    txt入金値引_ = h.field(QStringLiteral("txt入金値引"));
    txt繰越_ = h.field(QStringLiteral("txt繰越"));
    txt売上計_ = h.field(QStringLiteral("txt売上計"));
    txt税計_ = h.field(QStringLiteral("txt税計"));
    txt合計金額_ = h.field(QStringLiteral("txt合計金額"));
    txt商品名_ = detail().field(QStringLiteral("txt商品名"));
    txt単位_ = detail().field(QStringLiteral("txt単位"));
    txtメモ_ = detail().field(QStringLiteral("txtメモ"));
    if (txtメモ_) txtメモ_->visible = false;

    using R = 印刷フォームRec;
    stationery.margins(desc_.leftBase, desc_.topBase);
    if (txtTitle_) stationery.title(1, txtTitle_, desc_.titleBase, QStringLiteral("請求書"));
    // Fonts of the row; a size of 0 (no row) takes the invoice's default.
    stationery.block(StationeryBlock::顧客名, txt顧客名_, 16);
    stationery.block(StationeryBlock::顧客情報, txt顧客情報_, 11);
    stationery.block(StationeryBlock::自社名, txt自社名_, 16);
    stationery.block(StationeryBlock::自社情報, txt自社情報_, 11);
    stationery.block(StationeryBlock::自社名2_自社情報書体, txt自社名2_, 11);
    // Without 自社情報印刷 the company fields print nothing.
    for (report::Field* f : {txt自社名_, txt自社名2_, txt自社情報_}) stationery.visibleBy(&R::自社情報印刷, f);
    if (desc_.quantityTotal) {
        stationery.visibleBy(&R::数量計印刷, lbl数量計_);
        stationery.visibleBy(&R::数量計印刷, txt数量計_);
    }
}

void InvoiceSheet::ReportStart() {
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = desc_.linesInSubReport ? QString() : QStringLiteral("w請求明細印刷");
    landscape = false;
    if (desc_.halfA4) {
        paperSize = PaperCustom;
        customWidth = 11905.5;
        customHeight = 8418.9;
    } else {
        paperSize = PaperA4;
    }
    if (desc_.halfA4 || desc_.copiesFromCaller) copies = std::max(1, 請求書印刷データ.印刷部数);  // below 1 means one copy
    rightMargin = desc_.rightMargin;
    if (desc_.bottomMargin > 0) bottomMargin = desc_.bottomMargin;
    ApplyStationery(QString::fromUtf16(desc_.型番));  // margins, title, fonts, switches
    pageHeader().height = desc_.headerHeight;
    detail().height = desc_.detailHeight;
    pageFooter().height = desc_.footerHeight;
    pageCounter_ = 0;
}

void InvoiceSheet::PageHeader_Format() {
    const 請求書印刷データRec& d = 請求書印刷データ;
    ++pageCounter_;
    if (txtTotalPage_) txtTotalPage_->text = QString::number(d.TotalPage);

    // Customer block.
    const QString nl = QStringLiteral("\r\n");
    QString customer;
    switch (desc_.customer) {
    case InvoiceCustomerBlock::AllLines:
        customer = u'〒' + Format郵便番号(d.郵便番号) + nl + d.住所1 + nl + d.住所2;
        break;
    case InvoiceCustomerBlock::PostalWhenSet:
        customer = (d.郵便番号.isEmpty() ? QString() : u'〒' + Format郵便番号(d.郵便番号)) + nl + d.住所1 + nl + d.住所2;
        break;
    case InvoiceCustomerBlock::AddressWhenSet:
    case InvoiceCustomerBlock::AddressAndPhone:
        customer = u'〒' + Format郵便番号(d.郵便番号);
        if (!d.住所1.isEmpty()) customer += nl + d.住所1;
        if (!d.住所2.isEmpty()) customer += nl + d.住所2;
        if (desc_.customer == InvoiceCustomerBlock::AddressAndPhone) {
            if (!d.電話番号.isEmpty()) {
                customer += nl + QStringLiteral("TEL ") + d.電話番号;
                if (!d.FAX.isEmpty()) customer += QStringLiteral(" FAX ") + d.FAX;
            } else if (!d.FAX.isEmpty()) {
                customer += nl + QStringLiteral("FAX ") + d.FAX;
            }
        }
        break;
    }
    txt顧客情報_->text = customer;
    txt顧客名_->text = d.顧客名 + u' ' + d.敬称;
    txt印刷日付_->text = InvoiceIssueDateText(d.請求書印刷日);
    txt請求期間_->text = InvoicePeriodText(d.開始日付, d.終了日付);

    if (txt自社情報_->visible) {
        txt自社情報_->text = InvoiceCompanyBlock();
        txt自社名_->text = 自社情報Settings.自社名;
        txt自社名2_->text = 自社情報Settings.自社名2;
    }
    // Fixed tops that do not follow TM; without a second name line the
    // company block moves up into its place.
    if (desc_.companyNameTop > 0) txt自社名_->top = desc_.companyNameTop;
    txt自社名2_->top = desc_.companyName2Top;
    txt自社情報_->top = txt自社名2_->visible && !txt自社名2_->text.isEmpty() ? desc_.companyInfoTop : desc_.companyName2Top;

    if (desc_.quantityTotal) {
        if (pageCounter_ == 1 && txt数量計_->visible) {
            txt数量計_->text = Format(Value(d.数量計), DecimalFormat(Is数量小数(自社情報Settings.売上小数)));
        } else {
            lbl数量計_->visible = false;
            txt数量計_->visible = false;
        }
    }
    fillTotals(pageCounter_ == 1);
}

void InvoiceSheet::fillTotals(bool firstPage) {
    const 請求書印刷データRec& d = 請求書印刷データ;
    const bool discount = d.入金値引 != Money();
    if (firstPage) {
        txt前回請求_->text = InvoiceAmountText(d.繰越);
        txt入金計_->text = InvoiceAmountText(d.入金額);
        if (txt繰越_) txt繰越_->text = InvoiceAmountText(d.繰越 - d.入金額 - d.入金値引);
        txt売上計_->text = InvoiceAmountText(d.売上計);
        txt税計_->text = InvoiceAmountText(d.税計);
        txt合計金額_->text = InvoiceAmountText(d.残高);
        lbl入金値引_->visible = discount;
        txt入金値引_->text = discount ? InvoiceAmountText(d.入金値引) : QString();
        return;
    }
    const QString mask = QString::fromUtf16(desc_.mask);
    for (report::Field* f : {txt前回請求_, txt入金計_, txt繰越_, txt売上計_, txt合計金額_})
        if (f) f->text = mask;
    txt税計_->text = QString::fromUtf16(desc_.taxMask);
    if (desc_.discountMaskAlways) {
        txt入金値引_->text = mask;  // the caption keeps what page 1 gave it
    } else {
        lbl入金値引_->visible = discount;
        txt入金値引_->text = discount ? mask : QString();
    }
}

void InvoiceSheet::Detail_Format() {
    if (desc_.linesInSubReport) return;
    if (desc_.memoBold) txt商品名_->font.bold = 自社情報Settings.メモ太字 && txtメモ_->value.toBool();
    if (desc_.fitWidth > 0) txt商品名_->font.setSize(FitFontSize(txt商品名_->text, desc_.fitWidth, desc_.fitMode));
    // A unit keeps at most 4 bytes of CP932, never half a character.
    if (desc_.unitCut && !txt単位_->text.isEmpty()) txt単位_->text = Cp932Left(txt単位_->text, 4);
}

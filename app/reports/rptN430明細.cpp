#include "app/reports/rptN430明細.h"

#include "app/base/CompanySettings.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/SlipTexts.h"

using namespace report;

namespace {
constexpr double N430RowPitch = 565;
}  // namespace

// Six rows of 565: the totals print 3390 below the first row and a copy is
// always 3380 + 3390 + 210 = 6980 high.
rptN430明細::rptN430明細() : SlipCopyLayout({6, N430RowPitch, 210}) {
    pageHeader().height = 0;
    pageFooter().height = 0;
    groupHeader1().height = 2820;
    detail().height = 1050;
    groupFooter1().height = 570;
    addCopyControls(SlipCopyStationery::N430);
    Image* logo = groupHeader1().addImage(QStringLiteral("ImgLogo"), 5102, 425, 780, 638);
    logo->visible = false;
    // The row fields' texts are centred vertically in their boxes.
    for (const auto& c : detail().controls()) static_cast<TextControl*>(c.get())->valign = VAlign::Middle;

    // The row's blocks on their bases (twips; adjustments in 0.1 mm, only when not 0).
    using P = StationeryPlace;
    stationery.block(StationeryBlock::自社名, txt自社名, 0, {330, 5460, 340, 5325});
    stationery.block(StationeryBlock::自社名2, txt自社名2, 0, {680, 5310, 220, 5315});
    stationery.block(StationeryBlock::自社情報, txt自社情報, 0, {880, 5457, 1420, 5102});
    stationery.block(StationeryBlock::顧客名, txt顧客名, 15, {1559, 638, 567, 4748});
    stationery.block(StationeryBlock::顧客情報, txt顧客情報, 11, {860, 660, P::None, P::None});
    stationery.logo(logo, {213, 4800, 650, 800});
    for (report::Field* date : {txt日付, txt伝票番号, txt担当者}) stationery.block(StationeryBlock::日付, date);
    for (const auto& c : detail().controls())
        if (c->visible) stationery.block(StationeryBlock::品名, static_cast<report::Field*>(c.get()));
    for (const char16_t* name : {u"txt単価", u"txt単価小数部"})
        stationery.visibleByCopy(QStringLiteral("単価"), detail().field(QString::fromUtf16(name)));
    for (const char16_t* name : {u"txt数量", u"txt数量小数部"})
        stationery.visibleByCopy(QStringLiteral("数量"), detail().field(QString::fromUtf16(name)));
    stationery.visibleByCopy(QStringLiteral("金額"), detail().field(QStringLiteral("txt金額")));
    // The totals take the copy's colour (not its font) and print only with
    // both its unit prices and its amounts.
    for (report::Field* total : {txt入金計, txt税抜計, txt税計, txt合計}) {
        stationery.block(StationeryBlock::品名色, total);
        stationery.visibleByCopy(QStringLiteral("単価"), total);
        stationery.visibleByCopy(QStringLiteral("金額"), total);
    }
}

void rptN430明細::ReportStart() {
    openRows();
    groupHeader1().height = 3380;
    detail().height = N430RowPitch;
    PrintPageNo = Value(PrintPageNo.toInt() + 1);
    copy_ = PrintPageNo.toInt();
}

void rptN430明細::GroupHeader1_Format() {
    const 印刷フォームRec& row = Current印刷フォーム();
    fillHeader();
    // The two name lines follow 自社情報印刷; the company block prints whatever it says.
    fillCompanyNames();
    txt顧客情報->text = SlipCustomerBlock(row.顧客電話番号印刷.toBool(), row.顧客FAX番号印刷.toBool());
    fillCompanyBlock();
    // The customer block's own place, which its adjustments replace when set.
    txt顧客情報->top = 630;
    txt顧客情報->left = 620;
    // Copy settings for copies 1 and 2 only.
    ApplyStationery(QStringLiteral("N430"), copy_ == 1 || copy_ == 2 ? copy_ : 0);
}

void rptN430明細::Detail_Format() { txt商品名->font.bold = 自社情報Settings.メモ太字; }

void rptN430明細::GroupFooter1_Format() { placeTotals(); }

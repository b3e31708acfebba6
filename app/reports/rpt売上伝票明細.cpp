/*
 * Lays out one copy of the slip: a header group, up to six 290-twip detail rows and a totals
 * footer. The constructor places the controls and registers them with the stationery by block.
 * ReportStart opens the rows and advances the shared PrintPageNo to find which copy this instance
 * is. The group header fills the name, customer and company blocks, then applies the N410
 * stationery for that copy, and the group footer places the totals.
 */
#include "app/reports/rpt売上伝票明細.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/SlipTexts.h"

#include <algorithm>

using namespace report;

namespace {
constexpr double RowPitch = 290;  // one row of the stationery's grid
constexpr int GridRows = 6;
}  // namespace

// The detail height equals RowPitch, so each record takes exactly one grid row.
rpt売上伝票明細::rpt売上伝票明細() : SlipCopyLayout({GridRows, RowPitch, 229}) {
    pageHeader().height = 0;
    pageFooter().height = 0;
    groupHeader1().height = 2355;
    detail().height = RowPitch;
    groupFooter1().height = 495;
    addCopyControls(SlipCopyStationery::N410);
    Image* logo = groupHeader1().addImage(QStringLiteral("ImgLogo"), 4800, 213, 780, 637);
    logo->visible = false;

    // The row's blocks on their bases (twips; adjustments in 0.1 mm, only when not 0).
    using P = StationeryPlace;
    stationery.block(StationeryBlock::自社名, txt自社名, 0, {330, 5460, 340, 5325});
    stationery.block(StationeryBlock::自社名2, txt自社名2, 0, {680, 5310, 220, 5315});
    stationery.block(StationeryBlock::自社情報記入, txt自社情報, 0, {880, 5457, 1420, 5102});
    stationery.block(StationeryBlock::顧客名, txt顧客名, 15, {1559, 638, 567, 4748});
    stationery.block(StationeryBlock::顧客情報, txt顧客情報, 11, {620, 638, P::None, P::None});
    stationery.logo(logo, {213, 4800, 650, 800});
    // The date, the slip number and the staff name all take the 日付 block's style.
    for (report::Field* date : {txt日付, txt伝票番号, txt担当者}) stationery.block(StationeryBlock::日付, date);
    // The copy's line font and colour, on the rows and the totals alike.
    for (const auto& c : detail().controls())
        if (c->visible && c->kind() == ControlKind::Field) stationery.block(StationeryBlock::品名, static_cast<report::Field*>(c.get()));
    for (report::Field* total : {txt入金計, txt税抜計, txt税計, txt合計}) stationery.block(StationeryBlock::品名, total);
    // The integer and fraction parts of the price show or hide together for each copy.
    for (const char16_t* name : {u"txt単価", u"txt単価小数部"}) stationery.visibleByCopy(QStringLiteral("単価"), detail().field(QString::fromUtf16(name)));
    for (const char16_t* name : {u"txt数量", u"txt数量小数部"}) stationery.visibleByCopy(QStringLiteral("数量"), detail().field(QString::fromUtf16(name)));
    stationery.visibleByCopy(QStringLiteral("金額"), detail().field(QStringLiteral("txt金額")));
}

void rpt売上伝票明細::ReportStart() {
    openRows();
    // Incremented before it is read: with PrintPageNo at 0, the first copy to start gets 1 and the
    // next gets 2.
    PrintPageNo = Value(PrintPageNo.toInt() + 1);
    copy_ = PrintPageNo.toInt();
}

void rpt売上伝票明細::GroupHeader1_Format() {
    const 印刷フォームRec& row = Current印刷フォーム();
    fillHeader();
    // The two name lines follow 自社情報印刷; the company block prints whatever it says.
    fillCompanyNames();
    txt顧客情報->text = SlipCustomerBlock(row.顧客電話番号印刷.toBool(), row.顧客FAX番号印刷.toBool());
    fillCompanyBlock();
    // Comes after the texts are set, and copy_ picks this copy's settings.
    ApplyStationery(QStringLiteral("N410"), copy_);
}

void rpt売上伝票明細::Detail_Format() {
    txt商品名->font.bold = 自社情報Settings.メモ太字;
    // Sized from each row's own text, so a long name shrunk on one row does not carry into the
    // next row.
    txt商品名->font.setSize(FitFontSize(txt商品名->text, 85));
}

void rpt売上伝票明細::GroupFooter1_Format() { placeTotals(); }

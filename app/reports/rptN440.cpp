#include "app/reports/rptN440.h"

#include "app/base/CompanySettings.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "app/reports/SlipTexts.h"

using namespace report;

namespace {
// 43 rows under the 2950 header need 15205 twips, while the sheet leaves
// 16838 - 380 - 50 - 1245 = 15163 above a 1245-high footer: the footer gives
// up its empty top 45 twips and its totals move up by as much, so 43 rows fit
// and the totals keep their place on the sheet.
constexpr double FooterTrim = 45;
}  // namespace

// The grid is the sheet's own: rows follow one another and the totals sit
// in the page footer, so no footer sizing applies.
rptN440::rptN440() : SlipCopyLayout({43, 0, 0}) {
    pageHeader().height = 2910;
    detail().height = 615;
    pageFooter().height = 1245;
    AddControls(pageHeader(), {
        {Ctl::Field, u"txtタイトル", 425, 213, 2693, 354, u"", 14.5, true, C, u"", u"ＭＳ 明朝"},
    });
    addCopyControls(SlipCopyStationery::N440, pageHeader(), pageFooter());
    txtタイトル = pageHeader().field(QStringLiteral("txtタイトル"));

    stationery.margins(1050, 380);
    stationery.title(1, txtタイトル, 220, QStringLiteral("売上伝票"));
    bindPlainBlocks();
}

void rptN440::ReportStart() {
    paperSize = PaperA4;
    landscape = false;
    bottomMargin = 50;
    rightMargin = 5;
    openRows();
    pageHeader().height = 2950;
    detail().height = 285;
    pageFooter().height = 1245 - FooterTrim;
    ApplyStationery(QStringLiteral("N440"));
}

void rptN440::PageHeader_Format() {
    txt顧客情報->top = 700;
    txt顧客名->top = 1630;
    txt日付->top = 120;
    txt日付->left = 4880;
    txt伝票番号->top = 120;
    txt伝票番号->left = 7700;
    txt担当者->top = 120;
    txt担当者->left = 9213;
    fillHeader();
    // The company texts are composed afresh on every sheet.
    fillCompanySettings(true);
    txt顧客情報->text = SlipCustomerLines();
    ApplyStationery(QStringLiteral("N440"));
    txt自社名2->top = 990;
    // Without a second name the block moves up into its line.
    txt自社情報->top = txt自社名2->text.isEmpty() ? 990 : 1200;
}

void rptN440::Detail_Format() {
    txt商品名->font.bold = txtメモ->value.toBool() && 自社情報Settings.メモ太字;
    txt商品名->font.setSize(FitFontSize(txt商品名->text, 85));
}

void rptN440::PageFooter_Format() {
    const auto& d = 伝票印刷データ;
    const bool last = IsLastSheet();
    const QString stars = QStringLiteral("******");
    for (report::Field* total : {txt入金計, txt税抜計, txt税計, txt合計}) total->top = 30 - FooterTrim;
    txt税抜計->text = last ? d.税抜計 : stars;
    txt税計->text = last ? d.税計 : stars;
    txt合計->text = last ? d.合計 : stars;
    txt入金計->text = last ? d.入金 : stars;
}

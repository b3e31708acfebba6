#include "app/reports/rptN440.h"

#include "app/base/CompanySettings.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/SlipTexts.h"

using namespace report;

namespace {
const LayoutRegistration<rptN440> registration(QStringLiteral("rptN440"));

constexpr auto L = HAlign::Left, R = HAlign::Right, C = HAlign::Center;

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
        {Ctl::Field, u"txtカレントページ", 3402, 213, 354, 283, u"", 10, false, R},
        {Ctl::Label, u"Label2", 3756, 213, 142, 283, u"/", 10, false, L},
        {Ctl::Field, u"txtトータルページ", 3898, 213, 354, 283, u"", 10, false, L},
        {Ctl::Field, u"txt日付", 4748, 213, 1984, 212, u"", 11.5, false, C},
        {Ctl::Field, u"txt伝票番号", 7370, 213, 1347, 212, u"", 12, false, C},
        {Ctl::Field, u"txt担当者", 9213, 213, 1275, 212, u"", 11.5, false, C},
        {Ctl::Field, u"txt自社名", 5315, 567, 5315, 425, u"", 12, false, L},
        {Ctl::Field, u"txt自社名2", 5315, 990, 5315, 213, u"", 12, false, C},
        {Ctl::Field, u"txt自社情報", 5310, 1200, 5310, 1455, u"", 10, false, L},
        {Ctl::Field, u"txt顧客情報", 638, 780, 4535, 779, u"", 10, false, L},
        {Ctl::Field, u"txt顧客名", 638, 1630, 4606, 779, u"", 12, false, L},
    });
    AddControls(detail(), {
        {Ctl::Field, u"txt商品名", 660, 0, 4830, 270, u"商品名", 12, false, L},
        {Ctl::Field, u"txt単位", 5580, 0, 630, 270, u"単位", 12, false, C},
        {Ctl::Field, u"txt数量", 6270, 0, 900, 270, u"数量", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt数量小数部", 7180, 0, 285, 270, u"数量小数部", 11.5, false, L},
        {Ctl::Field, u"txt単価", 7530, -15, 1080, 285, u"単価", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt単価小数部", 8610, 0, 330, 270, u"単価小数部", 11.5, false, L},
        {Ctl::Field, u"txt金額", 8946, 0, 1350, 270, u"金額", 12, false, R, u"#,###"},
        {Ctl::Field, u"txtメモ", 142, 0, 141, 283, u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
        {Ctl::Field, u"txtBold", 283, 71, 284, 285, u"Bold", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
    });
    AddControls(pageFooter(), {
        {Ctl::Field, u"txt入金計", 1455, 180, 1560, 270, u"", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt税抜計", 3800, 180, 1650, 270, u"", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt税計", 6330, 180, 1560, 270, u"", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt合計", 8680, 180, 1560, 270, u"", 12, false, R, u"#,###"},
    });
    txtタイトル = pageHeader().field(QStringLiteral("txtタイトル"));
    txtメモ = detail().field(QStringLiteral("txtメモ"));
    txtメモ->visible = false;
    detail().field(QStringLiteral("txtBold"))->visible = false;
    takeControls(pageHeader(), pageFooter());

    stationery.margins(1050, 380);
    stationery.title(1, txtタイトル, 220, QStringLiteral("売上伝票"));
    stationery.block(StationeryBlock::顧客名, txt顧客名, 16);
    stationery.block(StationeryBlock::顧客情報, txt顧客情報, 11);
    stationery.block(StationeryBlock::自社名, txt自社名, 16);
    stationery.block(StationeryBlock::自社情報, txt自社情報, 11);
    stationery.block(StationeryBlock::自社名2_自社情報書体, txt自社名2, 11);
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
    const bool company = Current印刷フォーム().自社情報印刷.toBool();
    txt自社名->text = company ? 自社情報Settings.自社名 : QString();
    txt自社名2->text = company ? 自社情報Settings.自社名2 : QString();
    txt自社情報->text = company ? SlipCompanyBlock({QStringLiteral("　　　　 "), QStringLiteral("　　　　 ")}) : QString();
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

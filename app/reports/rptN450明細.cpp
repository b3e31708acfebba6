#include "app/reports/rptN450明細.h"

#include "app/base/CompanySettings.h"
#include "app/printing/PrintForm.h"
#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/SlipTexts.h"

using namespace report;

namespace {
const LayoutRegistration<rptN450明細> registration(QStringLiteral("rptN450明細"));

constexpr auto L = HAlign::Left, R = HAlign::Right, C = HAlign::Center;
}  // namespace

// 14 rows of 285; the footer 310 + (14 - r) x 285 with the totals 100 below
// the gap: 4090 below the first row whatever the number of rows; "******"
// before the last sheet.
rptN450明細::rptN450明細() : SlipCopyLayout({14, 285, 310, 100, true}) {
    pageHeader().height = 0;
    pageFooter().height = 0;
    groupHeader1().height = 2820;
    detail().height = 675;
    groupFooter1().height = 570;
    AddControls(groupHeader1(), {
        {Ctl::Field, u"txtカレントページ", 3118, 142, 425, 212, u"", 10, false, R},
        {Ctl::Label, u"Label2", 3472, 142, 213, 212, u"/", 10, false, L},
        {Ctl::Field, u"txtトータルページ", 3685, 142, 354, 212, u"", 10, false, L},
        {Ctl::Field, u"txt日付", 4770, 0, 1950, 270, u"", 11.5, false, C},
        {Ctl::Field, u"txt伝票番号", 7380, 0, 1305, 270, u"", 12, false, C},
        {Ctl::Field, u"txt担当者", 9210, 0, 1245, 270, u"", 11.5, false, C},
        {Ctl::Field, u"txt顧客情報", 420, 495, 4860, 1065, u"", 10, false, L},
        {Ctl::Field, u"txt顧客名", 638, 1559, 4606, 992, u"", 12, false, L},
        {Ctl::Field, u"txt自社名", 5315, 380, 5315, 425, u"", 12, false, L},
        {Ctl::Field, u"txt自社名2", 5310, 810, 4770, 255, u"", 12, false, C},
        {Ctl::Field, u"txt自社情報", 5315, 1080, 5315, 1630, u"", 10, false, L},
    });
    AddControls(detail(), {
        {Ctl::Field, u"txt商品名", 645, 0, 4815, 390, u"商品名", 12, false, L},
        {Ctl::Field, u"txt単位", 5580, 0, 630, 390, u"単位", 12, false, C},
        {Ctl::Field, u"txt数量", 6285, 0, 890, 390, u"数量", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt数量小数部", 7215, 0, 315, 390, u"数量小数部", 11.5, false, L},
        {Ctl::Field, u"txt単価", 7590, 0, 1040, 390, u"単価", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt単価小数部", 8625, 0, 330, 390, u"単価小数部", 11.5, false, L},
        {Ctl::Field, u"txt金額", 8955, 0, 1335, 390, u"金額", 12, false, R, u"#,###"},
        {Ctl::Field, u"txtメモ", 142, 0, 141, 283, u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
        {Ctl::Field, u"txtBold", 283, 71, 284, 285, u"Bold", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
    });
    AddControls(groupFooter1(), {
        {Ctl::Field, u"txt入金計", 1455, 160, 1560, 270, u"", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt税抜計", 3780, 160, 1650, 270, u"", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt税計", 6315, 160, 1560, 270, u"", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt合計", 8640, 160, 1560, 270, u"", 12, false, R, u"#,###"},
    });
    txtメモ = detail().field(QStringLiteral("txtメモ"));
    txtメモ->visible = false;
    detail().field(QStringLiteral("txtBold"))->visible = false;
    takeControls();

    stationery.block(StationeryBlock::顧客名, txt顧客名, 16);
    stationery.block(StationeryBlock::顧客情報, txt顧客情報, 11);
    stationery.block(StationeryBlock::自社名, txt自社名, 16);
    stationery.block(StationeryBlock::自社情報, txt自社情報, 11);
    stationery.block(StationeryBlock::自社名2_自社情報書体, txt自社名2, 11);
}

void rptN450明細::ReportStart() {
    openRows();
    groupHeader1().height = 2760;
    detail().height = 285;
}

void rptN450明細::GroupHeader1_Format() {
    for (report::Field* f : {txt日付, txt伝票番号, txt担当者}) f->top = 0;
    txt顧客情報->top = 496;
    txt顧客名->top = 1559;
    fillHeader();
    if (Current印刷フォーム().自社情報印刷.toBool()) {
        txt自社名->text = 自社情報Settings.自社名;
        txt自社名2->text = 自社情報Settings.自社名2;
        txt自社情報->text = SlipCompanyBlock({QStringLiteral("　　　　 "), QStringLiteral("　　　　 ")});
    }
    txt顧客情報->text = SlipCustomerLines();
    ApplyStationery(QStringLiteral("N450"));
    txt自社名->top = 380;
    txt自社名2->top = 810;
    // Without a second name the block moves up into its line.
    txt自社情報->top = txt自社名2->text.isEmpty() ? 810 : 1080;
}

void rptN450明細::Detail_Format() { txt商品名->font.bold = txtメモ->value.toBool() && 自社情報Settings.メモ太字; }

void rptN450明細::GroupFooter1_Format() { placeTotals(); }

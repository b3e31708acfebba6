#include "app/reports/rptN420明細.h"

#include "app/base/CompanySettings.h"
#include "app/printing/PrintForm.h"
#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/SlipTexts.h"

using namespace report;

namespace {
const LayoutRegistration<rptN420明細> registration(QStringLiteral("rptN420明細"));

constexpr auto L = HAlign::Left, R = HAlign::Right, C = HAlign::Center;
}  // namespace

// A printed row is 286 high while a missing row counts 290: the totals
// print 1740 - 4n below the first row, and a copy is 4324 - 4n high.
rptN420明細::rptN420明細() : SlipCopyLayout({6, 290, 229}) {
    pageHeader().height = 0;
    pageFooter().height = 0;
    groupHeader1().height = 2355;
    detail().height = 286;
    groupFooter1().height = 495;
    AddControls(groupHeader1(), {
        {Ctl::Field, u"txtカレントページ", 3402, 0, 354, 283, u"", 10, false, R},
        {Ctl::Label, u"Label2", 3756, 0, 142, 283, u"/", 10, false, L},
        {Ctl::Field, u"txtトータルページ", 3898, 0, 354, 283, u"", 10, false, L},
        {Ctl::Field, u"txt日付", 4770, 0, 1950, 270, u"", 11.5, false, C},
        {Ctl::Field, u"txt伝票番号", 7380, 0, 1305, 270, u"", 12, false, C},
        {Ctl::Field, u"txt担当者", 9210, 0, 1245, 270, u"", 11.5, false, C},
        {Ctl::Field, u"txt顧客情報", 638, 580, 4535, 820, u"", 10, false, L},
        {Ctl::Field, u"txt顧客名", 638, 1440, 4606, 709, u"", 12, false, L},
        {Ctl::Field, u"txt自社名", 5310, 360, 5325, 420, u"", 12, false, L},
        {Ctl::Field, u"txt自社名2", 5315, 780, 5315, 212, u"", 12, false, C},
        {Ctl::Field, u"txt自社情報", 5315, 992, 5315, 1276, u"", 10, false, L},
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
    });
    AddControls(groupFooter1(), {
        {Ctl::Field, u"txt入金計", 1455, 180, 1560, 270, u"", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt税抜計", 3780, 180, 1650, 270, u"", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt税計", 6315, 180, 1560, 270, u"", 12, false, R, u"#,###"},
        {Ctl::Field, u"txt合計", 8640, 180, 1600, 270, u"", 12, false, R, u"#,###"},
    });
    txtメモ = detail().field(QStringLiteral("txtメモ"));
    txtメモ->visible = false;
    takeControls();
    // Texts centred vertically in their boxes: the header's date, number,
    // person and company names, every row field and the totals.
    for (report::Field* f : {txt日付, txt伝票番号, txt担当者, txt自社名, txt自社名2}) f->valign = VAlign::Middle;
    for (Section* s : {&detail(), &groupFooter1()})
        for (const auto& c : s->controls())
            if (c.get() != txtメモ) static_cast<TextControl*>(c.get())->valign = VAlign::Middle;

    // No offsets on this stationery's bodies: faces, sizes and bold only.
    stationery.block(StationeryBlock::顧客名, txt顧客名, 16);
    stationery.block(StationeryBlock::顧客情報, txt顧客情報, 11);
    stationery.block(StationeryBlock::自社名, txt自社名, 16);
    stationery.block(StationeryBlock::自社情報, txt自社情報, 11);
    stationery.block(StationeryBlock::自社名2_自社情報書体, txt自社名2, 11);
}

void rptN420明細::ReportStart() { openRows(); }

void rptN420明細::GroupHeader1_Format() {
    fillHeader();
    // 自社情報印刷 governs the two name lines and the block alike.
    if (Current印刷フォーム().自社情報印刷.toBool()) {
        txt自社名->text = 自社情報Settings.自社名;
        txt自社名2->text = 自社情報Settings.自社名2;
        txt自社情報->text = SlipCompanyBlock({QStringLiteral("　　　　 "), QStringLiteral("　　　　 ")});
    }
    txt顧客情報->text = SlipCustomerLines();
    ApplyStationery(QStringLiteral("N420"));
    // The block moves up into the line of a missing second name.
    txt自社情報->top = txt自社名2->text.isEmpty() ? 780 : 992;
}

void rptN420明細::Detail_Format() {
    txt商品名->font.bold = txtメモ->value.toBool() && 自社情報Settings.メモ太字;
    txt商品名->font.setSize(FitFontSize(txt商品名->text, 85));
}

void rptN420明細::GroupFooter1_Format() { placeTotals(); }

#include "app/reports/rptN450明細.h"

#include "app/base/CompanySettings.h"
#include "app/printing/PrintForm.h"
#include "app/reports/SlipTexts.h"

using namespace report;

// 14 rows of 285; the footer 310 + (14 - r) x 285 with the totals 100 below
// the gap: 4090 below the first row whatever the number of rows; "******"
// before the last sheet.
rptN450明細::rptN450明細() : SlipCopyLayout({14, 285, 310, 100, true}) {
    pageHeader().height = 0;
    pageFooter().height = 0;
    groupHeader1().height = 2820;
    detail().height = 675;
    groupFooter1().height = 570;
    addCopyControls(SlipCopyStationery::N450);

    bindPlainBlocks();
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
    fillCompanySettings(false);
    txt顧客情報->text = SlipCustomerLines();
    ApplyStationery(QStringLiteral("N450"));
    txt自社名->top = 380;
    txt自社名2->top = 810;
    // Without a second name the block moves up into its line.
    txt自社情報->top = txt自社名2->text.isEmpty() ? 810 : 1080;
}

void rptN450明細::Detail_Format() { txt商品名->font.bold = txtメモ->value.toBool() && 自社情報Settings.メモ太字; }

void rptN450明細::GroupFooter1_Format() { placeTotals(); }

#include "app/reports/rptN420明細.h"

#include "app/base/CompanySettings.h"
#include "app/printing/PrintForm.h"
#include "app/reports/SlipTexts.h"

using namespace report;

// A printed row is 286 high while a missing row counts 290: the totals
// print 1740 - 4n below the first row, and a copy is 4324 - 4n high.
rptN420明細::rptN420明細() : SlipCopyLayout({6, 290, 229}) {
    pageHeader().height = 0;
    pageFooter().height = 0;
    groupHeader1().height = 2355;
    detail().height = 286;
    groupFooter1().height = 495;
    addCopyControls(SlipCopyStationery::N420);
    // Texts centred vertically in their boxes: the header's date, number,
    // person and company names, every row field and the totals.
    for (report::Field* f : {txt日付, txt伝票番号, txt担当者, txt自社名, txt自社名2}) f->valign = VAlign::Middle;
    for (Section* s : {&detail(), &groupFooter1()})
        for (const auto& c : s->controls())
            if (c.get() != txtメモ) static_cast<TextControl*>(c.get())->valign = VAlign::Middle;

    // No offsets on this stationery's bodies: faces, sizes and bold only.
    bindPlainBlocks();
}

void rptN420明細::ReportStart() { openRows(); }

void rptN420明細::GroupHeader1_Format() {
    fillHeader();
    // 自社情報印刷 governs the two name lines and the block alike.
    fillCompanySettings(false);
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

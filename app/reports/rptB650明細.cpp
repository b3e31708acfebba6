/*
 * Lays out one B-650 invoice line for the SubReport. Every section but the detail is zeroed and
 * the memo is hidden. ReportStart binds w請求明細印刷 and sets the row to 340, and each row's product
 * name is font-fitted.
 */
#include "app/reports/rptB650明細.h"

#include "app/base/DataEnv.h"
#include "app/reports/InvoiceSheet.h"

using namespace report;

rptB650明細::rptB650明細() {
    for (SectionKind k : {SectionKind::PageHeader, SectionKind::GroupHeader1, SectionKind::GroupFooter1, SectionKind::PageFooter})
        section(k).height = 0;
    detail().height = 525;
    AddInvoiceLines(detail(), InvoiceStationery::B650);
    detail().field(QStringLiteral("txtメモ"))->visible = false;
    txt商品名 = detail().field(QStringLiteral("txt商品名"));
}

void rptB650明細::ReportStart() {
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w請求明細印刷");
    detail().height = 340;
}

void rptB650明細::Detail_Format() { txt商品名->font.setSize(FitFontSize(txt商品名->text, 68, 1)); }

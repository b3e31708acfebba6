/*
 * Builds the B-630 invoice on InvoiceSheet from the descriptor B630Desc, then adds the B-630
 * header and lines and gives two header fields their page summaries before takeControls.
 */
#include "app/reports/rptB630.h"

using namespace report;

namespace {

constexpr InvoiceSheetDesc B630Desc = {
    .型番 = u"B630",
    .caption = u"請求書プレビュー",
    .halfA4 = false,
    .printWidth = 10680,
    .leftBase = 940,
    .topBase = 400,
    .rightMargin = 100,
    .bottomMargin = 400,
    .headerHeight = 4900,
    .detailHeight = 560,
    .footerHeight = 0,
    .titleBase = 220,
    .customer = InvoiceCustomerBlock::AddressAndPhone,
    .companyNameTop = 0,
    .companyName2Top = 1260,
    .companyInfoTop = 1530,
    .quantityTotal = true,
    .mask = u"*********",
    .taxMask = u"********",
    .discountMaskAlways = false,
    .totalPageFromCaller = false,
    .fitWidth = 0,
    .fitMode = 0,
    .memoBold = false,
    .unitCut = false,
};

}  // namespace

rptB630::rptB630() : InvoiceSheet(B630Desc) {
    AddInvoiceHeader(pageHeader(), InvoiceStationery::B630);
    // Field4 takes the page number and Field5 the page count; with totalPageFromCaller false the
    // total is left to the report, not the caller.
    pageHeader().field(QStringLiteral("Field4"))->summary = Summary::PageNumber;
    pageHeader().field(QStringLiteral("Field5"))->summary = Summary::PageCount;

    AddInvoiceLines(detail(), InvoiceStationery::B630);
    takeControls();
}

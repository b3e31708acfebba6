/*
 * Builds the half-A4 B-640 invoice on InvoiceSheet from B640Desc, then adds its header and lines
 * and takes their controls.
 */
#include "app/reports/rptB640.h"

using namespace report;

namespace {

constexpr InvoiceSheetDesc B640Desc = {
    .型番 = u"B640",
    .caption = u"請求書プレビュー",
    .halfA4 = true,
    .printWidth = 10680,
    .leftBase = 950,
    .topBase = 380,
    .rightMargin = 50,
    .bottomMargin = 5,
    .headerHeight = 3770,
    .detailHeight = 340,
    .footerHeight = 765,
    .titleBase = 320,
    .customer = InvoiceCustomerBlock::PostalWhenSet,
    .companyNameTop = 0,
    .companyName2Top = 750,
    .companyInfoTop = 1020,
    .quantityTotal = false,
    .mask = u"******",
    .taxMask = u"******",
    .discountMaskAlways = true,
    .totalPageFromCaller = true,
    .fitWidth = 68,
    .fitMode = 1,
    .memoBold = false,
    .unitCut = false,
};

}  // namespace

rptB640::rptB640() : InvoiceSheet(B640Desc) {
    AddInvoiceHeader(pageHeader(), InvoiceStationery::B640);
    // Only the page number is counted here; with totalPageFromCaller set the page count comes from
    // the caller, so no page count summary is set.
    pageHeader().field(QStringLiteral("Field4"))->summary = Summary::PageNumber;

    AddInvoiceLines(detail(), InvoiceStationery::B640);
    takeControls();
}

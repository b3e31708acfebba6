/*
 * Builds the two detailed invoice layouts from one table of variants. Each row of Variants becomes
 * an InvoiceSheetDesc at compile time, and the constructor picks it by the numeric value of the
 * stationery, so Variants must stay in the order of InvoiceStationery. The constructor then sizes
 * the three sections, adds the header and line controls for that stationery, makes two header
 * fields the page number and count, and only then calls takeControls, which needs the controls
 * already added.
 */
#include "app/reports/DetailInvoiceSheet.h"


using namespace report;

namespace {

// What the two sheets' descriptions differ in: B-610, B-620.
struct Variant {
    const char16_t* 型番;
    double printWidth, leftBase, topBase, headerHeight, titleBase;
    InvoiceCustomerBlock customer;
    double companyNameTop, companyName2Top, companyInfoTop, fitWidth;
    bool unitCut;
};
// E.g. B610 has titleBase 0 and companyNameTop 760, B620 has titleBase 210 and companyNameTop 0.
constexpr Variant Variants[] = {
    {u"B610", 10755, 920, 460, 4840, 0, InvoiceCustomerBlock::AllLines, 760, 1180, 1460, 68, true},
    {u"B620", 10680, 880, 540, 4800, 210, InvoiceCustomerBlock::AddressWhenSet, 0, 1200, 1485, 56, false},
};

// Every value not in Variant is the same for both sheets.
constexpr InvoiceSheetDesc descOf(const Variant& v) {
    return {
        .型番 = v.型番,
        .caption = u"請求書プレビュー",
        .halfA4 = false,
        .printWidth = v.printWidth,
        .leftBase = v.leftBase,
        .topBase = v.topBase,
        .rightMargin = 100,
        .bottomMargin = 0,
        .headerHeight = v.headerHeight,
        .detailHeight = 283,
        .footerHeight = 0,
        .titleBase = v.titleBase,
        .customer = v.customer,
        .companyNameTop = v.companyNameTop,
        .companyName2Top = v.companyName2Top,
        .companyInfoTop = v.companyInfoTop,
        .quantityTotal = true,
        .mask = u"******",
        .taxMask = u"******",
        .discountMaskAlways = false,
        .totalPageFromCaller = false,
        .fitWidth = v.fitWidth,
        .fitMode = 0,
        .memoBold = true,
        .unitCut = v.unitCut,
    };
}
// Indexed by int(which) in the constructor.
constexpr InvoiceSheetDesc Descs[] = {descOf(Variants[0]), descOf(Variants[1])};

}  // namespace

DetailInvoiceSheet::DetailInvoiceSheet(InvoiceStationery which) : InvoiceSheet(Descs[int(which)]) {
    pageHeader().height = 4815;
    AddInvoiceHeader(pageHeader(), which);
    detail().height = 615;
    AddInvoiceLines(detail(), which);
    pageFooter().height = 0;
    // Fetched by name, so only after AddInvoiceHeader has added them.
    pageHeader().field(QStringLiteral("Field4"))->summary = Summary::PageNumber;
    pageHeader().field(QStringLiteral("Field5"))->summary = Summary::PageCount;
    takeControls();
}

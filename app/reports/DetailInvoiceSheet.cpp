#include "app/reports/DetailInvoiceSheet.h"

#include "app/reports/ControlTable.h"

using namespace report;

namespace {

// What the two sheets' descriptions differ in, by DetailInvoiceStationery.
struct Variant {
    const char16_t* 型番;
    double printWidth, leftBase, topBase, headerHeight, titleBase;
    InvoiceCustomerBlock customer;
    double companyNameTop, companyName2Top, companyInfoTop, fitWidth;
    bool unitCut;
};
constexpr Variant Variants[] = {
    {u"B610", 10755, 920, 460, 4840, 0, InvoiceCustomerBlock::AllLines, 760, 1180, 1460, 68, true},
    {u"B620", 10680, 880, 540, 4800, 210, InvoiceCustomerBlock::AddressWhenSet, 0, 1200, 1485, 56, false},
};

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
constexpr InvoiceSheetDesc Descs[] = {descOf(Variants[0]), descOf(Variants[1])};

constexpr auto L = HAlign::Left, R = HAlign::Right, C = HAlign::Center;

// The controls of both sheets: their place and box on B-610, then B-620.
enum Sections { Header, Detail };
constexpr VariantRow<2> Controls[] = {
    {Header, Ctl::Field, u"txtTitle", u"", 14.5, false, C, u"", u"", {0, 1},
     {{0, 0, 0, 0}, {180, 225, 2610, 360}}},
    {Header, Ctl::Field, u"txt顧客情報", u"", 12, false, L, u"", u"", {1, 2},
     {{425, 580, 4606, 709}, {425, 670, 4606, 708}}},
    {Header, Ctl::Field, u"txt顧客名", u"", 14.5, false, L, u"", u"", {2, 3},
     {{425, 1350, 4606, 992}, {425, 1460, 4606, 850}}},
    {Header, Ctl::Field, u"txt印刷日付", u"", 12, false, L, u"", u"", {3, 4},
     {{5220, 450, 3510, 255}, {5220, 450, 3510, 255}}},
    {Header, Ctl::Field, u"txt自社名", u"", 12, false, L, u"", u"", {4, 5},
     {{5250, 760, 5100, 400}, {5100, 780, 5280, 420}}},
    {Header, Ctl::Field, u"txt自社名2", u"", 11, false, C, u"", u"", {5, 6},
     {{5598, 1205, 4748, 212}, {5220, 1200, 4950, 255}}},
    {Header, Ctl::Field, u"txt自社情報", u"", 11.5, false, L, u"", u"", {6, 7},
     {{5400, 1460, 5200, 1488}, {5350, 1485, 5200, 1530}}},
    {Header, Ctl::Field, u"txt請求期間", u"", 12, false, L, u"", u"", {7, 8},
     {{450, 3060, 6030, 255}, {450, 3060, 5670, 255}}},
    {Header, Ctl::Label, u"Label1", u"Pege", 11.5, false, L, u"", u"", {8, 9},
     {{8850, 450, 510, 270}, {8850, 450, 510, 270}}},
    {Header, Ctl::Field, u"Field4", u"", 11.5, false, R, u"", u"", {9, 10},
     {{9405, 450, 390, 270}, {9405, 450, 390, 270}}},
    {Header, Ctl::Line, u"Line1", u"", 12, false, L, u"", u"", {10, 11},
     {{9975, 480, 9825, 705}, {9975, 480, 9825, 705}}},
    {Header, Ctl::Field, u"Field5", u"", 11.5, false, L, u"", u"", {11, 12},
     {{10055, 450, 390, 270}, {10055, 450, 390, 270}}},
    {Header, Ctl::Label, u"lbl数量計", u"数量計", 12, false, L, u"", u"", {12, 13},
     {{6236, 3300, 780, 283}, {6236, 3300, 780, 283}}},
    {Header, Ctl::Field, u"txt数量計", u"", 12, false, R, u"", u"", {13, 14},
     {{7016, 3300, 1160, 283}, {7016, 3300, 1160, 283}}},
    {Header, Ctl::Label, u"lbl入金値引", u"入金値引", 12, false, L, u"", u"", {14, 15},
     {{3331, 3580, 1134, 283}, {7370, 3614, 1134, 284}}},
    {Header, Ctl::Field, u"txt前回請求", u"", 12, false, R, u"", u"", {15, 16},
     {{90, 3980, 1440, 270}, {270, 4000, 1530, 270}}},
    {Header, Ctl::Field, u"txt入金計", u"", 12, false, R, u"", u"", {16, 19},
     {{1530, 3980, 1440, 270}, {5330, 4000, 1530, 270}}},
    {Header, Ctl::Field, u"txt入金値引", u"", 12, false, R, u"", u"", {17, 20},
     {{3047, 3980, 1418, 284}, {7130, 4000, 1417, 284}}},
    {Header, Ctl::Field, u"txt繰越", u"", 12, false, R, u"", u"", {18, 0},
     {{4410, 3980, 1350, 270}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txt売上計", u"", 12, false, R, u"", u"", {19, 17},
     {{5775, 3980, 1440, 270}, {1905, 4000, 1620, 270}}},
    {Header, Ctl::Field, u"txt税計", u"", 12, false, R, u"", u"", {20, 18},
     {{7200, 3980, 1440, 270}, {3600, 4000, 1620, 270}}},
    {Header, Ctl::Field, u"txt合計金額", u"", 14.5, false, R, u"", u"", {21, 21},
     {{8700, 3940, 1665, 285}, {8715, 3940, 1665, 285}}},
    {Detail, Ctl::Field, u"txt日付", u"日付", 11.5, false, L, u"mm/dd", u"", {1, 0},
     {{270, 0, 630, 255}, {0, 0, 0, 0}}},
    {Detail, Ctl::Field, u"txt日付", u"日付", 11.5, false, C, u"mm/dd", u"", {0, 1},
     {{0, 0, 0, 0}, {320, 0, 630, 255}}},
    {Detail, Ctl::Field, u"Field3", u"伝票番号", 11.5, false, R, u"###", u"", {2, 2},
     {{990, 0, 780, 255}, {900, 0, 900, 255}}},
    {Detail, Ctl::Field, u"txt商品名", u"商品名", 11.5, false, L, u"", u"", {3, 3},
     {{1950, 0, 3880, 255}, {1820, 0, 3180, 255}}},
    {Detail, Ctl::Field, u"txt数量", u"数量", 11.5, false, R, u"#,###", u"", {4, 4},
     {{5780, 0, 880, 255}, {4970, 0, 855, 255}}},
    {Detail, Ctl::Field, u"txt数量小数部", u"数量小数部", 11.5, false, R, u"", u"", {5, 5},
     {{6670, 0, 315, 255}, {5855, 0, 315, 255}}},
    {Detail, Ctl::Field, u"txt単位", u"単位", 11.5, false, C, u"", u"", {6, 6},
     {{6990, 0, 560, 255}, {6170, 0, 540, 255}}},
    {Detail, Ctl::Field, u"txt単価", u"単価", 11.5, false, R, u"#,###", u"", {7, 7},
     {{7470, 0, 1140, 255}, {6720, 0, 1065, 255}}},
    {Detail, Ctl::Field, u"txt単価小数部", u"単価小数部", 11.5, false, R, u"", u"", {8, 8},
     {{8610, 0, 340, 255}, {7770, 0, 340, 255}}},
    {Detail, Ctl::Field, u"txt金額", u"金額", 11.5, false, R, u"#,###", u"", {9, 9},
     {{9000, 0, 1380, 255}, {8090, 0, 1170, 255}}},
    {Detail, Ctl::Field, u"txt残高", u"残高", 11.5, false, R, u"#,###", u"", {0, 10},
     {{0, 0, 0, 0}, {9270, 0, 1170, 255}}},
    {Detail, Ctl::Field, u"txtメモ", u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック", {10, 11},
     {{3118, 71, 780, 283}, {2764, 0, 354, 283}}},
};

}  // namespace

DetailInvoiceSheet::DetailInvoiceSheet(DetailInvoiceStationery which) : InvoiceSheet(Descs[int(which)]) {
    BuildVariant<2>({{&pageHeader(), 4815}, {&detail(), 615}, {&pageFooter(), 0}}, Controls, int(which));
    pageHeader().field(QStringLiteral("Field4"))->summary = Summary::PageNumber;
    pageHeader().field(QStringLiteral("Field5"))->summary = Summary::PageCount;
    takeControls();
}

#include "app/reports/rptB640.h"

#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"

using namespace report;

namespace {

const LayoutRegistration<rptB640> registration(QStringLiteral("rptB640"));

constexpr InvoiceSheetDesc Desc = {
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

constexpr auto L = HAlign::Left, R = HAlign::Right, C = HAlign::Center;

}  // namespace

rptB640::rptB640() : InvoiceSheet(Desc) {
    AddControls(pageHeader(), {
        {Ctl::Field, u"txt印刷日付", 5244, 0, 3473, 213, u"", 12, false, L},
        {Ctl::Label, u"Label1", 8858, 0, 496, 283, u"Pege", 11.5, false, L},
        {Ctl::Field, u"Field4", 9425, 0, 355, 283, u"", 11.5, false, R},
        {Ctl::Line, u"Line1", 9992, 0, 9850, 283},
        {Ctl::Field, u"txtTotalPage", 10063, 0, 354, 283, u"", 11.5, false, L},
        {Ctl::Field, u"txt自社名", 5244, 283, 5102, 450, u"", 12, false, L},
        {Ctl::Field, u"txtTitle", 213, 320, 2540, 355, u"", 14.5, false, C},
        {Ctl::Field, u"txt顧客情報", 425, 720, 4606, 820, u"", 12, false, L},
        {Ctl::Field, u"txt自社名2", 5244, 750, 5102, 260, u"", 11, false, C},
        {Ctl::Field, u"txt自社情報", 5450, 1020, 5050, 1205, u"", 11.5, false, L},
        {Ctl::Field, u"txt顧客名", 420, 1550, 4605, 500, u"", 14.5, false, L},
        {Ctl::Field, u"txt請求期間", 213, 2100, 6023, 212, u"", 12, false, L},
        {Ctl::Label, u"lbl入金値引", 3331, 2400, 1134, 284, u"入金値引", 12, false, L},
        {Ctl::Field, u"txt前回請求", 71, 2880, 1488, 283, u"", 12, false, R},
        {Ctl::Field, u"txt入金計", 1559, 2880, 1417, 283, u"", 12, false, R},
        {Ctl::Field, u"txt入金値引", 3047, 2880, 1418, 283, u"", 12, false, R},
        {Ctl::Field, u"txt繰越", 4394, 2880, 1346, 283, u"", 12, false, R},
        {Ctl::Field, u"txt売上計", 5740, 2880, 1460, 283, u"", 12, false, R},
        {Ctl::Field, u"txt税計", 7228, 2880, 1400, 283, u"", 12, false, R},
        {Ctl::Field, u"txt合計金額", 8717, 2840, 1629, 283, u"", 14.5, false, R},
    });
    pageHeader().field(QStringLiteral("Field4"))->summary = Summary::PageNumber;

    AddInvoiceLines(detail(), InvoiceLines::B640);
    takeControls();
}

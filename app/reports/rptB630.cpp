#include "app/reports/rptB630.h"

#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"

using namespace report;

namespace {

const LayoutRegistration<rptB630> registration(QStringLiteral("rptB630"));

constexpr InvoiceSheetDesc Desc = {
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

constexpr auto L = HAlign::Left, R = HAlign::Right, C = HAlign::Center;

}  // namespace

rptB630::rptB630() : InvoiceSheet(Desc) {
    AddControls(pageHeader(), {
        {Ctl::Field, u"txtTitle", 350, 200, 2500, 354, u"", 14.5, false, C},
        {Ctl::Field, u"txt印刷日付", 5220, 450, 3510, 255, u"", 12, false, L},
        {Ctl::Label, u"Label1", 8850, 450, 510, 270, u"Pege", 11.5, false, L},
        {Ctl::Field, u"Field4", 9405, 450, 390, 270, u"", 11.5, false, R},
        {Ctl::Line, u"Line1", 9975, 480, 9825, 705},
        {Ctl::Field, u"Field5", 10055, 450, 390, 270, u"", 11.5, false, L},
        {Ctl::Field, u"txt顧客情報", 425, 638, 4677, 880, u"", 12, false, L},
        {Ctl::Field, u"txt自社名", 5250, 840, 5100, 400, u"", 12, false, L},
        {Ctl::Field, u"txt自社名2", 5220, 1260, 5130, 250, u"", 11, false, C},
        {Ctl::Field, u"txt自社情報", 5350, 1530, 5000, 1500, u"", 11.5, false, L},
        {Ctl::Field, u"txt顧客名", 425, 1560, 4677, 1063, u"", 14.5, false, L},
        {Ctl::Field, u"txt請求期間", 285, 3045, 5775, 285, u"", 12, false, L},
        {Ctl::Label, u"lbl数量計", 6236, 3331, 780, 283, u"数量計", 12, false, L},
        {Ctl::Field, u"txt数量計", 7016, 3331, 1160, 283, u"", 12, false, R},
        {Ctl::Label, u"lbl入金値引", 3331, 3580, 1134, 283, u"入金値引", 12, false, L},
        {Ctl::Field, u"txt前回請求", 142, 4100, 1417, 284, u"", 12, false, R},
        {Ctl::Field, u"txt入金計", 1559, 4100, 1460, 284, u"", 12, false, R},
        {Ctl::Field, u"txt入金値引", 3047, 4100, 1418, 284, u"", 12, false, R},
        {Ctl::Field, u"txt繰越", 4465, 4100, 1346, 284, u"", 12, false, R},
        {Ctl::Field, u"txt売上計", 5811, 4100, 1460, 284, u"", 12, false, R},
        {Ctl::Field, u"txt税計", 7228, 4100, 1450, 284, u"", 12, false, R},
        {Ctl::Field, u"txt合計金額", 8717, 4040, 1629, 354, u"", 14.5, false, R},
    });
    pageHeader().field(QStringLiteral("Field4"))->summary = Summary::PageNumber;
    pageHeader().field(QStringLiteral("Field5"))->summary = Summary::PageCount;

    AddInvoiceLines(detail(), InvoiceLines::B630);
    takeControls();
}

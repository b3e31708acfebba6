#include "app/reports/rpt請求明細620.h"

#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"

using namespace report;

namespace {

const LayoutRegistration<rpt請求明細620> registration(QStringLiteral("rpt請求明細620"));

constexpr InvoiceSheetDesc Desc = {
    .型番 = u"B620",
    .caption = u"請求書プレビュー",
    .halfA4 = false,
    .printWidth = 10680,
    .leftBase = 880,
    .topBase = 540,
    .rightMargin = 100,
    .bottomMargin = 0,
    .headerHeight = 4800,
    .detailHeight = 283,
    .footerHeight = 0,
    .titleBase = 210,
    .customer = InvoiceCustomerBlock::AddressWhenSet,
    .companyNameTop = 0,
    .companyName2Top = 1200,
    .companyInfoTop = 1485,
    .quantityTotal = true,
    .mask = u"******",
    .taxMask = u"******",
    .discountMaskAlways = false,
    .totalPageFromCaller = false,
    .fitWidth = 56,
    .fitMode = 0,
    .memoBold = true,
    .unitCut = false,
};

constexpr auto L = HAlign::Left, R = HAlign::Right, C = HAlign::Center;

}  // namespace

rpt請求明細620::rpt請求明細620() : InvoiceSheet(Desc) {
    pageHeader().height = 4815;
    AddControls(pageHeader(), {
        {Ctl::Field, u"txtTitle", 180, 225, 2610, 360, u"", 14.5, false, C},
        {Ctl::Field, u"txt顧客情報", 425, 670, 4606, 708, u"", 12, false, L},
        {Ctl::Field, u"txt顧客名", 425, 1460, 4606, 850, u"", 14.5, false, L},
        {Ctl::Field, u"txt印刷日付", 5220, 450, 3510, 255, u"", 12, false, L},
        {Ctl::Field, u"txt自社名", 5100, 780, 5280, 420, u"", 12, false, L},
        {Ctl::Field, u"txt自社名2", 5220, 1200, 4950, 255, u"", 11, false, C},
        {Ctl::Field, u"txt自社情報", 5350, 1485, 5200, 1530, u"", 11.5, false, L},
        {Ctl::Field, u"txt請求期間", 450, 3060, 5670, 255, u"", 12, false, L},
        {Ctl::Label, u"Label1", 8850, 450, 510, 270, u"Pege", 11.5, false, L},
        {Ctl::Field, u"Field4", 9405, 450, 390, 270, u"", 11.5, false, R},
        {Ctl::Line, u"Line1", 9975, 480, 9825, 705},
        {Ctl::Field, u"Field5", 10055, 450, 390, 270, u"", 11.5, false, L},
        {Ctl::Label, u"lbl数量計", 6236, 3300, 780, 283, u"数量計", 12, false, L},
        {Ctl::Field, u"txt数量計", 7016, 3300, 1160, 283, u"", 12, false, R},
        {Ctl::Label, u"lbl入金値引", 7370, 3614, 1134, 284, u"入金値引", 12, false, L},
        {Ctl::Field, u"txt前回請求", 270, 4000, 1530, 270, u"", 12, false, R},
        {Ctl::Field, u"txt売上計", 1905, 4000, 1620, 270, u"", 12, false, R},
        {Ctl::Field, u"txt税計", 3600, 4000, 1620, 270, u"", 12, false, R},
        {Ctl::Field, u"txt入金計", 5330, 4000, 1530, 270, u"", 12, false, R},
        {Ctl::Field, u"txt入金値引", 7130, 4000, 1417, 284, u"", 12, false, R},
        {Ctl::Field, u"txt合計金額", 8715, 3940, 1665, 285, u"", 14.5, false, R},
    });
    pageHeader().field(QStringLiteral("Field4"))->summary = Summary::PageNumber;
    pageHeader().field(QStringLiteral("Field5"))->summary = Summary::PageCount;

    detail().height = 615;
    AddControls(detail(), {
        {Ctl::Field, u"txt日付", 320, 0, 630, 255, u"日付", 11.5, false, C, u"mm/dd"},
        {Ctl::Field, u"Field3", 900, 0, 900, 255, u"伝票番号", 11.5, false, R, u"###"},
        {Ctl::Field, u"txt商品名", 1820, 0, 3180, 255, u"商品名", 11.5, false, L},
        {Ctl::Field, u"txt数量", 4970, 0, 855, 255, u"数量", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txt数量小数部", 5855, 0, 315, 255, u"数量小数部", 11.5, false, R},
        {Ctl::Field, u"txt単位", 6170, 0, 540, 255, u"単位", 11.5, false, C},
        {Ctl::Field, u"txt単価", 6720, 0, 1065, 255, u"単価", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txt単価小数部", 7770, 0, 340, 255, u"単価小数部", 11.5, false, R},
        {Ctl::Field, u"txt金額", 8090, 0, 1170, 255, u"金額", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txt残高", 9270, 0, 1170, 255, u"残高", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txtメモ", 2764, 0, 354, 283, u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
    });
    pageFooter().height = 0;
    takeControls();
}

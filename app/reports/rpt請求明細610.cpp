#include "app/reports/rpt請求明細610.h"

#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"

using namespace report;

namespace {

const LayoutRegistration<rpt請求明細610> registration(QStringLiteral("rpt請求明細610"));

constexpr InvoiceSheetDesc Desc = {
    .型番 = u"B610",
    .caption = u"請求書プレビュー",
    .halfA4 = false,
    .printWidth = 10755,
    .leftBase = 920,
    .topBase = 460,
    .rightMargin = 100,
    .bottomMargin = 0,
    .headerHeight = 4840,
    .detailHeight = 283,
    .footerHeight = 0,
    .titleBase = 0,
    .customer = InvoiceCustomerBlock::AllLines,
    .companyNameTop = 760,
    .companyName2Top = 1180,
    .companyInfoTop = 1460,
    .quantityTotal = true,
    .mask = u"******",
    .taxMask = u"******",
    .discountMaskAlways = false,
    .totalPageFromCaller = false,
    .fitWidth = 68,
    .fitMode = 0,
    .memoBold = true,
    .unitCut = true,
};

constexpr auto L = HAlign::Left, R = HAlign::Right, C = HAlign::Center;

}  // namespace

rpt請求明細610::rpt請求明細610() : InvoiceSheet(Desc) {
    pageHeader().height = 4815;
    AddControls(pageHeader(), {
        {Ctl::Field, u"txt顧客情報", 425, 580, 4606, 709, u"", 12, false, L},
        {Ctl::Field, u"txt顧客名", 425, 1350, 4606, 992, u"", 14.5, false, L},
        {Ctl::Field, u"txt印刷日付", 5220, 450, 3510, 255, u"", 12, false, L},
        {Ctl::Field, u"txt自社名", 5250, 760, 5100, 400, u"", 12, false, L},
        {Ctl::Field, u"txt自社名2", 5598, 1205, 4748, 212, u"", 11, false, C},
        {Ctl::Field, u"txt自社情報", 5400, 1460, 5200, 1488, u"", 11.5, false, L},
        {Ctl::Field, u"txt請求期間", 450, 3060, 6030, 255, u"", 12, false, L},
        {Ctl::Label, u"Label1", 8850, 450, 510, 270, u"Pege", 11.5, false, L},
        {Ctl::Field, u"Field4", 9405, 450, 390, 270, u"", 11.5, false, R},
        {Ctl::Line, u"Line1", 9975, 480, 9825, 705},
        {Ctl::Field, u"Field5", 10055, 450, 390, 270, u"", 11.5, false, L},
        {Ctl::Label, u"lbl数量計", 6236, 3300, 780, 283, u"数量計", 12, false, L},
        {Ctl::Field, u"txt数量計", 7016, 3300, 1160, 283, u"", 12, false, R},
        {Ctl::Label, u"lbl入金値引", 3331, 3580, 1134, 283, u"入金値引", 12, false, L},
        {Ctl::Field, u"txt前回請求", 90, 3980, 1440, 270, u"", 12, false, R},
        {Ctl::Field, u"txt入金計", 1530, 3980, 1440, 270, u"", 12, false, R},
        {Ctl::Field, u"txt入金値引", 3047, 3980, 1418, 284, u"", 12, false, R},
        {Ctl::Field, u"txt繰越", 4410, 3980, 1350, 270, u"", 12, false, R},
        {Ctl::Field, u"txt売上計", 5775, 3980, 1440, 270, u"", 12, false, R},
        {Ctl::Field, u"txt税計", 7200, 3980, 1440, 270, u"", 12, false, R},
        {Ctl::Field, u"txt合計金額", 8700, 3940, 1665, 285, u"", 14.5, false, R},
    });
    pageHeader().field(QStringLiteral("Field4"))->summary = Summary::PageNumber;
    pageHeader().field(QStringLiteral("Field5"))->summary = Summary::PageCount;

    detail().height = 615;
    AddControls(detail(), {
        {Ctl::Field, u"txt日付", 270, 0, 630, 255, u"日付", 11.5, false, L, u"mm/dd"},
        {Ctl::Field, u"Field3", 990, 0, 780, 255, u"伝票番号", 11.5, false, R, u"###"},
        {Ctl::Field, u"txt商品名", 1950, 0, 3880, 255, u"商品名", 11.5, false, L},
        {Ctl::Field, u"txt数量", 5780, 0, 880, 255, u"数量", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txt数量小数部", 6670, 0, 315, 255, u"数量小数部", 11.5, false, R},
        {Ctl::Field, u"txt単位", 6990, 0, 560, 255, u"単位", 11.5, false, C},
        {Ctl::Field, u"txt単価", 7470, 0, 1140, 255, u"単価", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txt単価小数部", 8610, 0, 340, 255, u"単価小数部", 11.5, false, R},
        {Ctl::Field, u"txt金額", 9000, 0, 1380, 255, u"金額", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txtメモ", 3118, 71, 780, 283, u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
    });
    pageFooter().height = 0;
    takeControls();
}

#include "app/reports/rptB650明細.h"

#include "app/base/DataEnv.h"
#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"

using namespace report;

namespace {

const LayoutRegistration<rptB650明細> registration(QStringLiteral("rptB650明細"));

constexpr auto L = HAlign::Left, R = HAlign::Right, C = HAlign::Center;

}  // namespace

rptB650明細::rptB650明細() {
    for (SectionKind k : {SectionKind::PageHeader, SectionKind::GroupHeader1, SectionKind::GroupFooter1, SectionKind::PageFooter})
        section(k).height = 0;
    detail().height = 525;
    AddControls(detail(), {
        {Ctl::Field, u"txt日付", 240, 0, 630, 300, u"日付", 11.5, false, L, u"mm/dd"},
        {Ctl::Field, u"Field3", 990, 0, 780, 300, u"伝票番号", 11.5, false, R, u"###"},
        {Ctl::Field, u"txt商品名", 1910, 0, 3920, 320, u"商品名", 11.5, false, L},
        {Ctl::Field, u"txt数量", 5820, 0, 800, 300, u"数量", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txt数量小数部", 6650, 0, 315, 300, u"数量小数部", 11.5, false, L},
        {Ctl::Field, u"txt単位", 7000, 0, 530, 300, u"単位", 11.5, false, C},
        {Ctl::Field, u"txt単価", 7470, 0, 1130, 300, u"単価", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txt単価小数部", 8600, 0, 315, 300, u"単価小数部", 11.5, false, L},
        {Ctl::Field, u"txt金額", 9000, 0, 1350, 300, u"金額", 11.5, false, R, u"#,###"},
        {Ctl::Field, u"txtメモ", 3118, 71, 780, 283, u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
    });
    detail().field(QStringLiteral("txtメモ"))->visible = false;
    txt商品名 = detail().field(QStringLiteral("txt商品名"));
}

void rptB650明細::ReportStart() {
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w請求明細印刷");
    detail().height = 340;
}

void rptB650明細::Detail_Format() { txt商品名->font.setSize(FitFontSize(txt商品名->text, 68, 1)); }

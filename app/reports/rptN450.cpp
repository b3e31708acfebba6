#include "app/reports/rptN450.h"

#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/rptN450明細.h"

using namespace report;

namespace {
const LayoutRegistration<rptN450> registration(QStringLiteral("rptN450"));

constexpr auto L = HAlign::Left, C = HAlign::Center;
}  // namespace

rptN450::rptN450() {
    pageHeader().height = 0;
    pageFooter().height = 0;
    detail().height = 11235;
    Section& d = detail();
    copies_[0] = d.addSubReport(QStringLiteral("SubRptN4501"), 0, 120, 10530, 4860);
    copies_[1] = d.addSubReport(QStringLiteral("SubRptN4502"), 0, 5805, 10485, 4785);
    AddControls(d, {
        {Ctl::Field, u"txtタイトル1", 220, 260, 3240, 360, u"", 14.5, true, C, u"", u"ＭＳ 明朝"},
        {Ctl::Field, u"txtタイトル2", 220, 5953, 3259, 354, u"", 14.5, true, C, u"", u"ＭＳ 明朝"},
        {Ctl::Field, u"txt備考1", 496, 5031, 9850, 567, u"", 11.5, false, L},
        {Ctl::Field, u"txt備考2", 638, 10701, 9850, 567, u"", 11.5, false, L},
    });
    remarks_[0] = d.field(QStringLiteral("txt備考1"));
    remarks_[1] = d.field(QStringLiteral("txt備考2"));
    stationery.margins(1040, 400);
    stationery.part(1, copies_[0], 120);
    stationery.part(2, copies_[1], 6320);
    stationery.title(1, d.field(QStringLiteral("txtタイトル1")), 180, QStringLiteral("売上伝票(控)"));
    stationery.title(2, d.field(QStringLiteral("txtタイトル2")), 6380, QStringLiteral("売上伝票"));
    // The lower remark moves with its copy (the frame's 515 from design to
    // 6320), so it lies below the frame and the copy's growth pushes it down
    // instead of printing over the copy's rows.
    stationery.part(2, remarks_[1], 10701 + 6320 - 5805);
}

void rptN450::ReportStart() {
    for (SubReport* copy : copies_) copy->attach(std::make_unique<rptN450明細>());
    paperSize = PaperA4;
    landscape = false;
    bottomMargin = 50;
    rightMargin = 5;
    ApplyStationery(QStringLiteral("N450"));
}

void rptN450::Detail_Format() {
    for (report::Field* remark : remarks_) remark->text = 伝票印刷データ.備考.toString();
}

void rptN450::ReportEnd() {
    for (SubReport* copy : copies_) copy->detach();
}

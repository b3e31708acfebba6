#include "app/reports/rptN430.h"

#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/rptN430明細.h"

using namespace report;

namespace {
const LayoutRegistration<rptN430> registration(QStringLiteral("rptN430"));

constexpr auto L = HAlign::Left, C = HAlign::Center;
}  // namespace

rptN430::rptN430() {
    pageHeader().height = 0;
    pageFooter().height = 0;
    detail().height = 11235;
    Section& d = detail();
    copies_[0] = d.addSubReport(QStringLiteral("SubRptN4301"), 0, 120, 10530, 4860);
    copies_[1] = d.addSubReport(QStringLiteral("SubRptN4302"), 0, 5805, 10485, 4785);
    AddControls(d, {
        {Ctl::Field, u"txt売伝タイトル1", 220, 260, 3240, 360, u"", 14.5, true, C, u"", u"ＭＳ 明朝"},
        {Ctl::Field, u"txt売伝タイトル2", 220, 5953, 3259, 354, u"", 14.5, true, C, u"", u"ＭＳ 明朝"},
        {Ctl::Field, u"txt備考1", 496, 5031, 9850, 567, u"", 11.5, false, L},
        {Ctl::Field, u"txt備考2", 638, 10701, 9850, 567, u"", 11.5, false, L},
    });
    remarks_[0] = d.field(QStringLiteral("txt備考1"));
    remarks_[1] = d.field(QStringLiteral("txt備考2"));
    stationery.margins(1080, 400);
    stationery.part(1, copies_[0], 120);
    stationery.part(2, copies_[1], 6360);
    stationery.title(1, d.field(QStringLiteral("txt売伝タイトル1")), 240, QStringLiteral("納品書"));
    stationery.title(2, d.field(QStringLiteral("txt売伝タイトル2")), 6480, QStringLiteral("請求書"));
    // The lower remark moves with its copy (the frame's 555 from design to
    // 6360), so it lies below the frame and the copy's growth pushes it down
    // instead of printing over the copy's rows.
    stationery.part(2, remarks_[1], 10701 + 6360 - 5805);
}

void rptN430::ReportStart() {
    // Top copy first: each copy's start counts PrintPageNo up in this order.
    for (SubReport* copy : copies_) copy->attach(std::make_unique<rptN430明細>());
    paperSize = PaperA4;
    landscape = false;
    rightMargin = 50;
    bottomMargin = 5;
    ApplyStationery(QStringLiteral("N430"));
}

void rptN430::Detail_Format() {
    for (report::Field* remark : remarks_) remark->text = 伝票印刷データ.備考.toString();
}

void rptN430::ReportEnd() {
    for (SubReport* copy : copies_) copy->detach();
}

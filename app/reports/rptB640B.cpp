/*
 * Lays out one A4 page as two subreport frames with their titles and, on each start, runs a new
 * rptB640B明細 in each. The stationery calls in the constructor only register margins, frame tops
 * and titles. ApplyStationery in ReportStart applies them for B640B, and ReportEnd detaches both
 * halves.
 */
#include "app/reports/rptB640B.h"

#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "app/reports/rptB640B明細.h"
#include "platform/report/Paper.h"

#include <algorithm>

using namespace report;

rptB640B::rptB640B() {
    caption = QStringLiteral("請求書プレビュー");
    printWidth = 10530;
    pageHeader().height = 0;
    pageFooter().height = 0;
    detail().height = 11265;
    sub1_ = detail().addSubReport(QStringLiteral("SubRptB640B1"), 0, 120, 10530, 4880);
    sub2_ = detail().addSubReport(QStringLiteral("SubRptB640B2"), 0, 5805, 10485, 4880);
    AddControls(detail(), {
        {Ctl::Field, u"txtタイトル1", 225, 255, 2520, 360, u"", 14.5, true, HAlign::Center, u"", u"ＭＳ 明朝"},
        {Ctl::Field, u"txtタイトル2", 225, 5955, 2535, 360, u"", 14.5, true, HAlign::Center, u"", u"ＭＳ 明朝"},
    });
    stationery.margins(1000, 400);
    // Run time tops of the two frames; the titles follow at 380 and 6500.
    stationery.part(1, sub1_, 30);
    stationery.part(2, sub2_, 6160);
    stationery.title(1, detail().field(QStringLiteral("txtタイトル1")), 380, QStringLiteral("請求書"));
    stationery.title(2, detail().field(QStringLiteral("txtタイトル2")), 6500, QStringLiteral("請求書(控)"));
}

void rptB640B::ReportStart() {
    // New halves for every run, the invoice first: each counts its copy.
    sub1_->attach(std::make_unique<rptB640B明細>());
    sub2_->attach(std::make_unique<rptB640B明細>());
    paperSize = PaperA4;
    landscape = false;
    rightMargin = 50;
    bottomMargin = 5;
    ApplyStationery(QStringLiteral("B640B"));  // margins, frame tops, titles
    // A print count of 0 or less still prints one.
    copies = std::max(1, 請求書印刷データ.印刷部数);
}

void rptB640B::ReportEnd() {
    sub1_->detach();
    sub2_->detach();
}

/*
 * Lays out the frame that the daily and monthly totals screens share, then runs their reads,
 * clearing, period steps and printing around it. The constructor places the start frame at its
 * western widths; PlaceStart later re-places it for the era display. ReadTotals drives the
 * screen's own read under the progress bar, shows its five sums (all empty after a DbError) and
 * rebinds the grid. StepPeriod moves the start box and re-reads through the screen's ReadButton.
 * PrintTotals copies the start text and the sums into 一覧印刷データ before running the layout.
 */
#include "app/aggregates/TotalsScreen.h"

#include "app/base/DbFailure.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/PrintHandOver.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"

#include <QLabel>

using namespace Qt::StringLiterals;

TotalsScreen::TotalsScreen(const QString& formName, const Frame& frame, const Totals& totals)
    : AggregateScreen(formName, frame), totals_(totals) {
    // Until PlaceStart runs, the frame and the box take the western widths; PlaceStart re-places
    // both at the same left and top.
    const StartLayout& w = totals.western;
    ImFrame3D3 = MakeFrame(outer, u"ImFrame3D3"_s, {900, 1260, w.frameWidth, 495});
    MakeLabel(ImFrame3D3, u"Label9"_s, QString::fromUtf16(totals.startLabel), {60, 120, totals.labelWidth, 255},
              Qt::AlignCenter);
    txt開始 = Place<DateBox>(ImFrame3D3, u"txt開始"_s, {totals.boxLeft, 60, w.boxWidth, 360});
    // The three period sums beside the start box, right of the start frame in
    // either date display (its era width reaches 4305); the rest in the row
    // under them.
    Frame3D* sums = MakeFrame(outer, u"Frame合計"_s, {4380, 1260, 7125, 495});
    MakeSumBoxes({{&num売上合計, u"num売上合計", u"売上合計", sums, 60},
                  {&num仕入合計, u"num仕入合計", u"仕入合計", sums, 2400},
                  {&num粗利合計, u"num粗利合計", u"粗利合計", sums, 4740}},
                 kPeriodSumSize);
    // num入金合計 and num出金合計 are not created here, yet ClearTotals, showSums, StepPeriod and
    // PrintTotals dereference them, so the screen must create them before any of those runs.
    more = MakeFrame(outer, u"Frame合計2"_s, {120, 1800, 11385, 495});
}

void TotalsScreen::PlaceStart() {
    // AggregateEraDates picks the layout on each call, so calling PlaceStart again after that
    // setting changes re-fits the box.
    const StartLayout& d = AggregateEraDates() ? totals_.era : totals_.western;
    PlaceTwips(ImFrame3D3, {900, 1260, d.frameWidth, 495});
    PlaceTwips(txt開始, {totals_.boxLeft, 60, d.boxWidth, 360});
    txt開始->SetPatterns(QString::fromUtf16(d.pattern), QString::fromUtf16(d.editPattern),
                         QString::fromUtf16(d.yearMonth));
}

void TotalsScreen::BindTotals() {
    Bind(QString::fromUtf16(totals_.table), QString::fromUtf16(totals_.readWhat));
}

void TotalsScreen::ClearTotals(void (*clearTable)()) {
    ClearWork(clearTable, QString::fromUtf16(totals_.clearWhat), QString::fromUtf16(totals_.readWhat));
    txt開始->SetValue(Value());
    for (NumberBox* b : {num売上合計, num仕入合計, num粗利合計, num入金合計, num出金合計}) b->SetValue(Value());
}

集計合計 TotalsScreen::ReadTotals(const std::function<集計合計(const AggregateProgress&)>& read) {
    PBar->show();
    PBar->Show(10);
    集計合計 t;
    try {
        // The read reports percentages through this callback, which only forwards them to the bar
        // that was already showing 10.
        t = read([this](int v) { PBar->Show(v); });
    } catch (const DbError& e) {
        // After a failure every sum is taken from a default 集計合計, so the boxes show empty or zero
        // rather than the previous period.
        t = {};
        ReportDbFailure(e, QString::fromUtf16(totals_.readWhat));
    }
    showSums(t);
    PBar->Show(100);
    PBar->hide();
    // The grid is rebound after a failure too, so it shows whatever the work table holds now.
    Rebind(QString::fromUtf16(totals_.readWhat));
    return t;
}

void TotalsScreen::showSums(const 集計合計& t) {
    num売上合計->SetValue(Value(t.売上));
    num仕入合計->SetValue(Value(t.仕入));
    num入金合計->SetValue(Value(t.入金));
    num出金合計->SetValue(Value(t.出金));
    num粗利合計->SetValue(Value(t.粗利));
}

void TotalsScreen::StepPeriod(int step) {
    const auto start = BoxDay(txt開始);
    // An empty or unreadable start box stops the step: nothing moves and nothing is re-read.
    if (!start) return;
    SetBoxDay(txt開始, MoveStart(*start, step));
    // The sums are blanked first, so the old period's figures never stand beside the new start
    // while ReadButton runs.
    for (NumberBox* b : {num売上合計, num仕入合計, num粗利合計, num入金合計, num出金合計}) b->SetValue(Value());
    ReadButton();
}

void TotalsScreen::PrintTotals(const QString& layout, bool preview) {
    一覧印刷データ.開始日付 = txt開始->DayText();
    一覧印刷データ.売上合計 = num売上合計->GetValue();
    一覧印刷データ.仕入合計 = num仕入合計->GetValue();
    一覧印刷データ.粗利合計 = num粗利合計->GetValue();
    一覧印刷データ.入金合計 = num入金合計->GetValue();
    一覧印刷データ.出金合計 = num出金合計->GetValue();
    RunMasterLayout(layout, preview);
}

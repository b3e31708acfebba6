/*
 * Builds and runs the customer and supplier ranking on AggregateScreen. The constructor makes the
 * ranking period, a condition frame with three combo boxes and a frame of two read-only sums;
 * Form_Load places, binds and fully clears the screen. The side chosen in cmb集計区分 (売上 or
 * otherwise) decides the grid's name caption, the category label and the category list. The event
 * filter redoes these and clears the work table whenever that box loses focus. readRanking reads
 * through Read取引先順位 with the progress bar, shows the total and slip count, and rebinds the grid;
 * StepPeriod moves the period a month and reads again.
 */
#include "app/aggregates/JuniList.h"

#include "app/aggregates/Aggregates.h"
#include "app/base/DbFailure.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/PrintHandOver.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"

#include <QEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(JuniList);

namespace {

// Columns in Col order, Cno to C伝票枚数. FormInit sets the 名称 caption and the 金額 and 構成比 formats
// again, and the event filter changes the caption by side.
constexpr GridColumn kJuniListColumns[] = {
    {.field = u"no", .caption = u"順位", .widthTwips = 795, .align = GridAlign::Centre, .kind = CellKind::Number},
    {.field = u"名称", .caption = u"顧　客　名", .widthTwips = 4600},
    {.field = u"金額", .caption = u"金　額", .widthTwips = 2000, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"構成比", .caption = u"構成比", .widthTwips = 1200, .align = GridAlign::Right, .format = u"0.00",
     .kind = CellKind::Number},
    {.field = u"伝票枚数", .caption = u"伝票数", .widthTwips = 1200, .align = GridAlign::Right, .format = {},
     .kind = CellKind::Number},
};

// One action text is shared by binding, rebinding, clearing and reporting a failed read, so all of
// them name the same operation.
const QString kJuniListRead = u"売上・仕入順位表の読み込み"_s;

}  // namespace

JuniList::JuniList()
    : AggregateScreen(u"JuniList"_s, {u"売上・仕入順位表", 11250, 7545,
                                      u"     F1        F2        F7        F9      ESC", true, EscapeKey::Unload, true}) {
    // MakeRankingPeriod returns the frame, both date boxes and the tilde label as one tuple. They
    // are unpacked into the members that PlacePeriod takes in FormInit.
    std::tie(Frame期間, txt開始, lblから, txt終了) = MakeRankingPeriod();

    Frame3D* sel = MakeFrame(outer, u"Frame条件"_s, {120, 1800, 11010, 495});
    MakeLabel(sel, u"lbl集計区分"_s, u"集計区分"_s, {60, 120, 900, 255}, Qt::AlignCenter);
    cmb集計区分 = Place<ComboBox>(sel, u"cmb集計区分"_s, {1000, 60, 1000, 360});
    Lbl名称 = MakeLabel(sel, u"Lbl名称"_s, u"顧客区分"_s, {2100, 120, 1100, 255}, Qt::AlignCenter);
    cmb顧客区分 = Place<ComboBox>(sel, u"cmb顧客区分"_s, {3240, 60, 2400, 360});
    MakeLabel(sel, u"lbl表示順位"_s, u"表示順位"_s, {5740, 120, 900, 255}, Qt::AlignCenter);
    cmb表示順位 = Place<ComboBox>(sel, u"cmb表示順位"_s, {6680, 60, 1100, 360});

    // The sums right of the period frame in either date display (its era
    // width reaches 6780).
    Frame3D* sums = MakeFrame(outer, u"Frame合計"_s, {6840, 1260, 4290, 495});
    MakeLabel(sums, u"lbl合計"_s, u"合　　計"_s, {60, 120, 760, 255}, Qt::AlignCenter);
    txt合計 = Place<NumberBox>(sums, u"txt合計"_s, {840, 75, 1600, 345});
    MakeLabel(sums, u"lbl伝票数"_s, u"伝票数"_s, {2480, 120, 640, 255}, Qt::AlignCenter);
    num伝票数 = Place<NumberBox>(sums, u"num伝票数"_s, {3140, 75, 1090, 345});
    txt合計->SetPattern(u"#,##0"_s);
    num伝票数->SetPattern(u"#,##0"_s);
    // A count of slips, never negative; seven figures show whole.
    num伝票数->SetRange(0, 9999999);
    for (NumberBox* b : {txt合計, num伝票数}) b->setReadOnly(true);

    Grid明細->SetColumns(kJuniListColumns);
    // The filter on cmb集計区分 makes a change of side take effect when the box loses focus; see
    // eventFilter.
    cmb集計区分->installEventFilter(this);
}

void JuniList::Form_Load() {
    CenterOnOwner();
    FormInit();
    // true also refills the rank limits and the category list for the current side.
    Clear売上順位表(true);
}

void JuniList::FormInit() {
    PlacePeriod(Frame期間, 900, 1260, txt開始, lblから, txt終了);
    Grid明細->SetColumnFormat(C金額, u"#,###"_s);
    Grid明細->SetColumnFormat(C構成比, u"0.00"_s);
    Grid明細->SetColumnCaption(C名称, u"顧　客　名"_s);
    FillSides(cmb集計区分);
    Lbl名称->setText(u"顧客区分"_s);
    Bind(u"w顧客別売上順位"_s, kJuniListRead);
}

void JuniList::Clear売上順位表(bool all) {
    ClearWork(&Clear取引先順位Table, u"売上・仕入順位表のクリア"_s, kJuniListRead);
    txt開始->SetValue(Value());
    txt終了->SetValue(Value());
    txt合計->SetValue(Value());
    // The event filter passes false after it has already refilled cmb顧客区分 for the new side. Then
    // only the work table, the period and the total are reset, and the rank limits stay.
    if (!all) return;
    FillRankLimits(cmb表示順位);
    // SetComb passes true (customer categories) only when the side reads exactly 売上.
    SetComb(cmb集計区分->Text() == u"売上");
}

void JuniList::SetComb(bool customers) { FillPartyCategories(cmb顧客区分, customers); }

// Any side text other than exactly 売上 reads the supplier side.
void JuniList::ReadButton() { readRanking(cmb集計区分->Text() == u"売上"); }

void JuniList::readRanking(bool sales) {
    PBar->show();
    PBar->Show(10);
    // readRanking dereferences 開始 and 終了 of the returned period as they come, so TakeRankingPeriod
    // must give both.
    const 集計期間 p = TakeRankingPeriod(txt開始, txt終了);
    // 順位上限 turns the 表示順位 text into the row limit of the filter.
    const 取引先順位Filter f{sales, *p.開始, *p.終了, cmb顧客区分->Text(), 順位上限(cmb表示順位->Text())};
    取引先順位結果 r;
    try {
        r = Read取引先順位(f, [this](int v) { PBar->Show(v); });
    } catch (const DbError& e) {
        // A failed read shows a default-built result. The slip count is 0 on the 売上 side and empty
        // otherwise, and the failure is reported under the read's action text.
        r = {};
        r.伝票数 = sales ? Value(0) : Value();
        ReportDbFailure(e, kJuniListRead);
    }
    txt合計->SetValue(Value(r.金額));
    num伝票数->SetValue(r.伝票数);
    // Rebind reloads the grid from the work table bound in FormInit, also after a failure.
    Rebind(kJuniListRead);
    PBar->Show(100);
    PBar->hide();
    // FocusRanking gets the row count and the start box to choose where focus goes.
    FocusRanking(r.行数, txt開始);
}

void JuniList::StepPeriod(int step) {
    // When StepMonth reports false, nothing is cleared or read. Otherwise the old total is emptied
    // before the new read.
    if (!StepMonth(txt開始, txt終了, step)) return;
    txt合計->SetValue(Value());
    ReadButton();
}

void JuniList::ClearButton() {
    Clear売上順位表(true);
    txt開始->setFocus(Qt::OtherFocusReason);
}

void JuniList::Prn顧客順位(bool preview) {
    // The report takes the period, totals and side as the texts shown on screen.
    一覧印刷データ.開始日付 = txt開始->DayText();
    一覧印刷データ.終了日付 = txt終了->DayText();
    一覧印刷データ.合計 = txt合計->text();
    一覧印刷データ.伝票枚数 = num伝票数->text();
    一覧印刷データ.集計区分 = cmb集計区分->Text();
    RunMasterLayout(u"rpt売上順位"_s, preview);
}

bool JuniList::eventFilter(QObject* o, QEvent* e) {
    // Only focus leaving cmb集計区分 is acted on; every event, this one included, still goes on to the
    // base filter.
    if (o == cmb集計区分 && e->type() == QEvent::FocusOut) {
        const bool sales = cmb集計区分->Text() == u"売上";
        Grid明細->SetColumnCaption(C名称, sales ? u"顧　客　名"_s : u"仕入先名"_s);
        Lbl名称->setText(sales ? u"顧客区分"_s : u"仕入先区分"_s);
        SetComb(sales);
        Clear売上順位表(false);
    }
    return AggregateScreen::eventFilter(o, e);
}

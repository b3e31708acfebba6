/*
 * Builds and runs the product ranking on AggregateScreen, laid out like the customer ranking with
 * a fourth condition box for the product category and sums of quantity and amount. The rank goes
 * by amount or quantity (cmb順位単位) on the side chosen in cmb集計区分. Losing focus on the side box
 * clears the work table, period and totals. ReadButton sets the quantity column's decimals from
 * the company setting for the chosen side; readRanking then reads through Read商品順位, shows the
 * totals and rebinds the grid. The progress bar is shown only on the 売上 side.
 */
#include "app/aggregates/SyohinJuni.h"

#include "app/aggregates/Aggregates.h"
#include "app/base/CompanySettings.h"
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

VKT_REGISTER_FORM(SyohinJuni);

namespace {

// Six columns. FormInit sets the formats and captions of several of them again by index.
constexpr GridColumn kSyohinJuniColumns[] = {
    {.field = u"no", .caption = u"順位", .widthTwips = 795, .align = GridAlign::Centre, .kind = CellKind::Number},
    {.field = u"品名", .caption = u"品　　名", .widthTwips = 4300},
    {.field = u"数量", .caption = u"数　量", .widthTwips = 1400, .align = GridAlign::Right, .format = u"#,##0",
     .kind = CellKind::Number},
    {.field = u"数量構成比", .caption = u"構成比", .widthTwips = 1000, .align = GridAlign::Right, .format = u"0.00",
     .kind = CellKind::Number},
    {.field = u"金額", .caption = u"金　額", .widthTwips = 1700, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"構成比", .caption = u"構成比", .widthTwips = 1000, .align = GridAlign::Right, .format = u"0.00",
     .kind = CellKind::Number},
};

const QString kSyohinJuniRead = u"商品別順位の読み込み"_s;

// Whether the decimals setting gives quantities decimals ("数量＋単価" in
// either plus).
bool quantityDecimals(const QString& setting) {
    // 数量, or 数量＋単価 with a full-width or ASCII plus, gives true. Any other text, empty included,
    // gives false.
    return setting == u"数量" || setting == u"数量＋単価" || setting == u"数量+単価";
}

}  // namespace

SyohinJuni::SyohinJuni()
    : AggregateScreen(u"SyohinJuni"_s, {u"商品別売上・仕入順位", 11250, 7545,
                                        u"     F1        F2        F7        F9      ESC", true, EscapeKey::Unload, true}) {
    std::tie(Frame期間, txt開始, lblから, txt終了) = MakeRankingPeriod();

    Frame3D* sel = MakeFrame(outer, u"Frame条件"_s, {120, 1800, 11010, 495});
    MakeLabel(sel, u"lbl集計区分"_s, u"集計区分"_s, {60, 120, 900, 255}, Qt::AlignCenter);
    cmb集計区分 = Place<ComboBox>(sel, u"cmb集計区分"_s, {1000, 60, 1000, 360});
    MakeLabel(sel, u"lbl順位単位"_s, u"順位単位"_s, {2100, 120, 900, 255}, Qt::AlignCenter);
    cmb順位単位 = Place<ComboBox>(sel, u"cmb順位単位"_s, {3040, 60, 1000, 360});
    MakeLabel(sel, u"lbl表示順位"_s, u"表示順位"_s, {4140, 120, 900, 255}, Qt::AlignCenter);
    cmb表示順位 = Place<ComboBox>(sel, u"cmb表示順位"_s, {5080, 60, 1100, 360});
    MakeLabel(sel, u"lbl商品区分"_s, u"商品区分"_s, {6280, 120, 900, 255}, Qt::AlignCenter);
    cmb商品区分 = Place<ComboBox>(sel, u"cmb商品区分"_s, {7220, 60, 2400, 360});

    // The sums in the free room right of the button row: beside the period
    // they would lie over its era layout (up to 6780), which leaves the row
    // too little room for both.
    Frame3D* sums = MakeFrame(outer, u"Frame合計"_s, {5760, 660, 4740, 495});
    MakeLabel(sums, u"lbl合計数量"_s, u"合計数量"_s, {60, 120, 760, 255}, Qt::AlignCenter);
    num合計数量 = Place<NumberBox>(sums, u"num合計数量"_s, {840, 75, 1620, 345});
    MakeLabel(sums, u"lbl合計"_s, u"合計金額"_s, {2520, 120, 760, 255}, Qt::AlignCenter);
    txt合計 = Place<NumberBox>(sums, u"txt合計"_s, {3300, 75, 1350, 345});
    // The quantity total shows up to two decimals; the amount shows none.
    num合計数量->SetPattern(u"#,##0.##"_s);
    txt合計->SetPattern(u"#,##0"_s);
    for (NumberBox* b : {num合計数量, txt合計}) b->setReadOnly(true);

    Grid明細->SetColumns(kSyohinJuniColumns);
    // The filter on cmb集計区分 clears the screen when a side change leaves the box; see eventFilter.
    cmb集計区分->installEventFilter(this);
}

void SyohinJuni::Form_Load() {
    CenterOnOwner();
    FormInit();
    // true also refills the rank limits and categories and resets the side and unit choices.
    Clear商品別売上順位(true);
}

void SyohinJuni::FormInit() {
    PlacePeriod(Frame期間, 900, 1260, txt開始, lblから, txt終了);
    Grid明細->SetColumnFormat(C数量構成比, u"0.00"_s);
    Grid明細->SetColumnFormat(C構成比, u"0.00"_s);
    Grid明細->SetColumnFormat(C金額, u"#,###"_s);
    Grid明細->SetColumnCaption(C品名, u"品　　名"_s);
    Grid明細->SetColumnCaption(C金額, u"金　額"_s);
    Grid明細->SetColumnCaption(C数量, u"数　量"_s);
    FillSides(cmb集計区分);
    // The unit offers 金額 and 数量, starting at 金額. readRanking ranks by quantity only for the exact
    // text 数量.
    cmb順位単位->SetWords({u"金額"_s, u"数量"_s});
    cmb順位単位->SetText(u"金額"_s);
    Bind(u"w商品別売上順位"_s, kSyohinJuniRead);
}

void SyohinJuni::Clear商品別売上順位(bool all) {
    ClearWork(&Clear商品順位Table, u"商品別順位のクリア"_s, kSyohinJuniRead);
    txt開始->SetValue(Value());
    txt終了->SetValue(Value());
    txt合計->SetValue(Value());
    num合計数量->SetValue(Value());
    // With all false (the side box lost focus), the clear stops here, keeping the side and unit
    // choices, the rank limits and the categories.
    if (!all) return;
    FillRankLimits(cmb表示順位);
    // Reloads cmb商品区分 through Read商品区分一覧. The full clear then puts the side back to 売上 and the
    // unit to 金額.
    Read商品区分();
    cmb集計区分->SetText(u"売上"_s);
    cmb順位単位->SetText(u"金額"_s);
}

void SyohinJuni::Read商品区分() { FillCategories(cmb商品区分, Read商品区分一覧, u"商品区分の読み込み"_s); }

void SyohinJuni::ReadButton() {
    // The side picks the setting: 売上小数 for 売上, 仕入小数 otherwise. On the 仕入 side with 仕入小数 set to 数量,
    // quantities show as #,##0.00.
    const QString setting = cmb集計区分->Text() == u"売上" ? 自社情報Settings.売上小数 : 自社情報Settings.仕入小数;
    Grid明細->SetColumnFormat(C数量, quantityDecimals(setting) ? u"#,##0.00"_s : u"#,##0"_s);
    readChosenSide();
}

// StepPeriod calls this directly, so a stepped read keeps the quantity format the last read button
// set.
void SyohinJuni::readChosenSide() { readRanking(cmb集計区分->Text() == u"売上"); }

void SyohinJuni::readRanking(bool sales) {
    // The bar appears only on the 売上 side, and the progress callback below is silent otherwise.
    if (sales) {
        PBar->show();
        PBar->Show(10);
    }
    // readRanking dereferences 開始 and 終了 of the returned period as they come, so TakeRankingPeriod
    // must give both.
    const 集計期間 p = TakeRankingPeriod(txt開始, txt終了);
    if (sales) PBar->Show(30);
    const 商品順位Filter f{sales, *p.開始, *p.終了, cmb商品区分->Text(), 順位上限(cmb表示順位->Text()),
                        cmb順位単位->Text() == u"数量"};
    順位合計 total;
    try {
        total = Read商品順位(f, [this, sales](int v) { if (sales) PBar->Show(v); });
    } catch (const DbError& e) {
        total = {};
        // A failed read is reported and the totals show a default-built 順位合計.
        ReportDbFailure(e, kSyohinJuniRead);
    }
    txt合計->SetValue(Value(total.金額));
    // A zero quantity total shows an empty box rather than 0.
    num合計数量->SetValue(total.数量 == 0 ? Value() : Value(total.数量));
    Rebind(kSyohinJuniRead);
    // Focus is chosen from the row count before the bar reaches 100 and hides.
    FocusRanking(total.行数, txt開始);
    if (sales) {
        PBar->Show(100);
        PBar->hide();
    }
}

void SyohinJuni::StepPeriod(int step) {
    // When StepMonth reports false, nothing is cleared or read.
    if (!StepMonth(txt開始, txt終了, step)) return;
    txt合計->SetValue(Value());
    readChosenSide();
}

void SyohinJuni::ClearButton() {
    Clear商品別売上順位(true);
    txt開始->setFocus(Qt::OtherFocusReason);
}

void SyohinJuni::Prn商品順位(bool preview) {
    一覧印刷データ.開始日付 = txt開始->DayText();
    一覧印刷データ.終了日付 = txt終了->DayText();
    一覧印刷データ.合計 = txt合計->text();
    // The quantity total goes over as a value, and the amount as its shown text.
    一覧印刷データ.合計数量 = num合計数量->GetValue();
    // Any side text other than 売上 prints as 仕入.
    一覧印刷データ.集計区分 = cmb集計区分->Text() == u"売上" ? u"売上"_s : u"仕入"_s;
    RunMasterLayout(u"rpt売上商品順位"_s, preview);
}

bool SyohinJuni::eventFilter(QObject* o, QEvent* e) {
    // Here the side changes no captions or categories; focus leaving the box only clears the
    // table, period and totals.
    if (o == cmb集計区分 && e->type() == QEvent::FocusOut) Clear商品別売上順位(false);
    return AggregateScreen::eventFilter(o, e);
}

/*
 * Builds and runs the daily totals screen on top of TotalsScreen. The constructor adds the average
 * and money sum boxes and the grid columns, and Form_Load places the start box, binds the grid and
 * clears the table. Read日別集計 fills the grid through ReadTotals. A day handed over in
 * FormHandOver.List日付 is taken on activation and read at once. Activating a row hands its day on
 * and opens UriageList. Printing copies the two averages into 一覧印刷データ before PrintTotals runs the
 * report.
 */
#include "app/aggregates/DaysList.h"

#include "app/aggregates/Aggregates.h"
#include "app/base/FormHandOver.h"
#include "app/core/dates.h"
#include "app/printing/PrintHandOver.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumberBox.h"

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(DaysList);

namespace {

// One entry per Col enumerator in the same order, C日 through C出金額. Code indexes these columns by
// the enum, as Grid明細_DblClick does with C日, so adding or moving a column here means changing Col
// too.
constexpr GridColumn kDaysListColumns[] = {
    {.field = u"日", .caption = u"日", .widthTwips = 900, .align = GridAlign::Centre, .format = u"mm/dd",
     .kind = CellKind::Date},
    {.field = u"曜日", .caption = u"曜", .widthTwips = 450, .align = GridAlign::Centre},
    {.field = u"売上金額", .caption = u"売上金額", .widthTwips = 1600, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"構成比", .caption = u"構成比", .widthTwips = 900, .align = GridAlign::Right, .format = u"0.00",
     .kind = CellKind::Number},
    {.field = u"仕入金額", .caption = u"仕入金額", .widthTwips = 1600, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"仕入構成比", .caption = u"構成比", .widthTwips = 900, .align = GridAlign::Right, .format = u"0.00",
     .kind = CellKind::Number},
    {.field = u"粗利", .caption = u"粗利", .widthTwips = 1500, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"入金額", .caption = u"入金額", .widthTwips = 1500, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"出金額", .caption = u"出金額", .widthTwips = 1500, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
};

// The start box by 年号; the grid's 日 shows as "mm/dd" in both.
constexpr TotalsScreen::Totals kDaysListTotals{
    u"日付", 525, 630,
    {2220, 1365, u"yy/mm/dd", u"yyyy/mm/dd", u"yyyy年 mm月"},
    {3180, 2325, u"ggg ee年mm月dd日", u"ggg ee年mm月dd日", u"ggg ee年 mm月"},
    u"w日別集計", u"日計表の読み込み", u"日計表のクリア",
};

}  // namespace

DaysList::DaysList()
    : TotalsScreen(u"DaysList"_s, {u"日計表", 11625, 7545, u"       F1        F2        F7         F9       ESC", true,
                                   EscapeKey::Close, true},
                   kDaysListTotals) {
    // The averages, then the money totals.
    MakeSumBoxes({{&num売上平均, u"num売上平均", u"売上平均", more, 60},
                  {&num仕入平均, u"num仕入平均", u"仕入平均", more, 2880},
                  {&num入金合計, u"num入金合計", u"入金合計", more, 5700},
                  {&num出金合計, u"num出金合計", u"出金合計", more, 8520}},
                 kSumSize);
    Grid明細->SetColumns(kDaysListColumns);
    // The row index from the signal is dropped; Grid明細_DblClick reads the grid's current row
    // itself.
    connect(Grid明細, &DataGrid::RowActivated, this, [this](int) { Grid明細_DblClick(); });
}

void DaysList::Form_Load() {
    CenterOnOwner();
    FormInit();
    // Clear日別集計 runs FormInit again itself, so a cleared screen is always re-placed and re-bound.
    Clear日別集計();
}

void DaysList::Form_Activate() {
    // A day handed over (by the monthly totals) is taken on every activation,
    // also while the screen stays loaded, and cleared so that no later screen
    // takes it again.
    if (!FormHandOver.List日付.isValid()) return;
    txt開始->SetValue(Value(Date(FormHandOver.List日付.date())));
    FormHandOver.List日付 = Date();
    // The read runs at once with the handed day as start, so the grid shows the totals from that
    // day without pressing the read button.
    Read日別集計();
}

void DaysList::FormInit() {
    PlaceStart();
    BindTotals();
}

void DaysList::Clear日別集計() {
    FormInit();
    ClearTotals(Clear日別集計Table);
    // The two averages are emptied here as well, so no earlier read's averages stay beside an
    // empty table.
    for (NumberBox* b : {num売上平均, num仕入平均}) b->SetValue(Value());
}

void DaysList::Read日別集計() {
    // An empty start box takes the day from Get月初日. If that gives nothing, the box stays empty and
    // the callback below skips the read.
    if (!BoxDay(txt開始))
        if (const auto d = Get月初日()) txt開始->SetValue(Value(Date::parse(*d)));
    num売上平均->SetValue(Value());
    num仕入平均->SetValue(Value());
    const auto start = BoxDay(txt開始);
    // ReadTotals is handed the read as a callback that takes its progress. With no start day, the
    // callback returns a default-built 集計合計 instead of reading.
    const 集計合計 t = ReadTotals([&start](const AggregateProgress& progress) {
        return start ? ::Read日別集計(*start, progress) : 集計合計{};
    });
    num売上平均->SetValue(t.売上平均);
    num仕入平均->SetValue(t.仕入平均);
    // Focus moves to the grid only when more than one sales row came back. With 0 or 1 rows it
    // stays where it was.
    if (t.売上件数 > 1) Grid明細->setFocus(Qt::OtherFocusReason);
}

void DaysList::ClearButton() {
    Clear日別集計();
    txt開始->setFocus(Qt::OtherFocusReason);
}

void DaysList::Prn売上日計(bool preview) {
    // The averages on screen are copied into 一覧印刷データ before PrintTotals runs rpt売上日計.
    一覧印刷データ.売上平均 = num売上平均->GetValue();
    一覧印刷データ.仕入平均 = num仕入平均->GetValue();
    PrintTotals(u"rpt売上日計"_s, preview);
}

void DaysList::Grid明細_DblClick() {
    const int row = Grid明細->CurrentRow();
    // With no current row (-1), nothing happens.
    if (row < 0) return;
    const Date day = Grid明細->Cell(row, C日).toDate();
    // An empty or non-date cell hands over an empty Date rather than a day.
    FormHandOver.List日付 = day.isValid() ? Date(day.date()) : Date();
    // The name and 締日 are reset so the opened screen does not take over values left by an earlier
    // hand-over.
    FormHandOver.List名称.clear();
    FormHandOver.List締日 = 0;
    OpenScreen(u"UriageList"_s);
}

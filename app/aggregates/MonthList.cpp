/*
 * Builds and runs the monthly totals screen on TotalsScreen, with two money sum boxes. FormInit
 * places the start box, sets the month column's display to era or Western form and binds the grid.
 * Read月別集計 fills the grid through ReadTotals from the start month. Activating a row hands its
 * month's date to DaysList through FormHandOver.List日付 and shows that screen, whose Form_Activate
 * reads from that day.
 */
#include "app/aggregates/MonthList.h"

#include "app/aggregates/Aggregates.h"
#include "app/base/FormHandOver.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(MonthList);

namespace {

// 月 is the stored month text ("yyyy/mm" or "gee/mm"), shown as its month.
constexpr GridColumn kMonthListColumns[] = {
    {.field = u"月", .caption = u"月", .widthTwips = 1100, .align = GridAlign::Centre, .format = u"yy/mm",
     .kind = CellKind::Date},
    {.field = u"売上金額", .caption = u"売上金額", .widthTwips = 1700, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"売上構成比", .caption = u"構成比", .widthTwips = 900, .align = GridAlign::Right, .format = u"0.00",
     .kind = CellKind::Number},
    {.field = u"仕入金額", .caption = u"仕入金額", .widthTwips = 1700, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"仕入構成比", .caption = u"構成比", .widthTwips = 900, .align = GridAlign::Right, .format = u"0.00",
     .kind = CellKind::Number},
    {.field = u"粗利", .caption = u"粗利", .widthTwips = 1600, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"入金額", .caption = u"入金額", .widthTwips = 1600, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"出金額", .caption = u"出金額", .widthTwips = 1600, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
};

// The start box by 年号.
constexpr TotalsScreen::Totals kMonthListTotals{
    u"年　月", 700, 800,
    {2280, 1080, u"yy/mm", u"yy/mm", u"yyyy年 mm月"},
    {3405, 2190, u"ggg ee年mm月", u"ggg ee年mm月", u"ggg ee年 mm月"},
    u"w月別集計", u"月計表の読み込み", u"月計表のクリア",
};

}  // namespace

MonthList::MonthList()
    : TotalsScreen(u"MonthList"_s, {u"月計表", 11625, 7545, u"     F1         F2        F7        F9      ESC", true,
                                    EscapeKey::Close, true},
                   kMonthListTotals) {
    // The two boxes sit 2820 twips apart, the same spacing as the first two on the daily totals.
    MakeSumBoxes({{&num入金合計, u"num入金合計", u"入金合計", more, 60},
                  {&num出金合計, u"num出金合計", u"出金合計", more, 2880}},
                 kSumSize);
    Grid明細->SetColumns(kMonthListColumns);
    // The row index from the signal is dropped; Grid明細_DblClick reads the current row itself.
    connect(Grid明細, &DataGrid::RowActivated, this, [this](int) { Grid明細_DblClick(); });
}

void MonthList::Form_Load() {
    CenterOnOwner();
    FormInit();
    // Clear月別集計 runs FormInit again, so the month format follows the current date setting after
    // each clear.
    Clear月別集計();
}

void MonthList::FormInit() {
    PlaceStart();
    // The column table's "yy/mm" is only the starting format. Under 年号 the month shows as
    // "gee/mm".
    Grid明細->SetColumnFormat(C月, AggregateEraDates() ? u"gee/mm"_s : u"yy/mm"_s);
    BindTotals();
}

void MonthList::Clear月別集計() {
    FormInit();
    ClearTotals(Clear月別集計Table);
}

void MonthList::Read月別集計() {
    // An empty start box takes 月計開始日, since the read below dereferences the box's day as it
    // stands.
    if (!BoxDay(txt開始)) SetBoxDay(txt開始, 月計開始日());
    const 集計合計 t = ReadTotals([this](const AggregateProgress& progress) {
        return ::Read月別集計(*BoxDay(txt開始), AggregateEraDates(), progress);
    });
    // With more than one sales row, the grid takes focus; otherwise the start box does.
    if (t.売上件数 > 1) Grid明細->setFocus(Qt::OtherFocusReason);
    else txt開始->setFocus(Qt::OtherFocusReason);
}

QDate MonthList::MoveStart(QDate start, int step) const {
    // A start on the 31st moved one month lands on the last day of the next month through
    // addMonths. The line below then sets it to that month's 1st.
    const QDate moved = start.addMonths(step);
    return QDate(moved.year(), moved.month(), 1);
}

void MonthList::ClearButton() {
    Clear月別集計();
    txt開始->setFocus(Qt::OtherFocusReason);
}

void MonthList::Prn売上月計(bool preview) { PrintTotals(u"rpt売上月計"_s, preview); }

void MonthList::Grid明細_DblClick() {
    // The daily totals of the row's month, without a push: their back
    // button takes this screen's own entry.
    const int row = Grid明細->CurrentRow();
    if (row < 0) return;
    const auto month = 月テキスト日(Grid明細->CellText(row, C月));
    // A month text that 月テキスト日 cannot read does nothing.
    if (!month) return;
    // DaysList's Form_Activate takes this day, reads from it and clears the hand-over.
    FormHandOver.List日付 = Date(*month);
    ShowForm(u"DaysList"_s);
}

#include "app/aggregates/MonthList.h"

#include "app/aggregates/Aggregates.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/PrintHandOver.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"

#include <QLabel>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(MonthList);

namespace {

// 月 is the stored month text ("yyyy/mm" or "gee/mm"), shown as its month.
constexpr GridColumn kColumns[] = {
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

const QString kRead = u"月計表の読み込み"_s;

}  // namespace

MonthList::MonthList()
    : AggregateScreen(u"MonthList"_s, {u"月計表", 11625, 7545, u"     F1         F2        F7        F9      ESC", true,
                                       EscapeKey::Close, true}) {
    ImFrame3D3 = MakeFrame(outer, u"ImFrame3D3"_s, {900, 1260, 2280, 495});
    MakeLabel(ImFrame3D3, u"Label9"_s, u"年　月"_s, {60, 120, 700, 255}, Qt::AlignCenter);
    txt開始 = Place<DateBox>(ImFrame3D3, u"txt開始"_s, {800, 60, 1080, 360});
    Frame3D* sums = MakeFrame(outer, u"Frame合計"_s, {3300, 1260, 8205, 495});
    Frame3D* more = MakeFrame(outer, u"Frame合計2"_s, {120, 1800, 11385, 495});
    struct Box {
        NumberBox** box;
        const char16_t *name, *label;
        Frame3D* frame;
        int left;
    };
    const Box boxes[] = {
        {&num売上合計, u"num売上合計", u"売上合計", sums, 60},   {&num仕入合計, u"num仕入合計", u"仕入合計", sums, 2760},
        {&num粗利合計, u"num粗利合計", u"粗利合計", sums, 5460}, {&num入金合計, u"num入金合計", u"入金合計", more, 60},
        {&num出金合計, u"num出金合計", u"出金合計", more, 2880},
    };
    for (const Box& b : boxes) {
        const QString name = QString::fromUtf16(b.name);
        MakeLabel(b.frame, u"lbl"_s + name.mid(3), QString::fromUtf16(b.label), {b.left, 120, 900, 255}, Qt::AlignCenter);
        *b.box = Place<NumberBox>(b.frame, name, {b.left + 940, 75, 1600, 345});
        (*b.box)->SetPattern(u"##,###,###,###"_s);
        (*b.box)->setReadOnly(true);
    }
    Grid明細->SetColumns(kColumns);
    connect(Grid明細, &DataGrid::RowActivated, this, [this](int) { Grid明細_DblClick(); });
}

void MonthList::Form_Load() {
    CenterOnOwner();
    FormInit();
    Clear月別集計();
}

void MonthList::FormInit() {
    const bool era = AggregateEraDates();
    PlaceTwips(ImFrame3D3, {900, 1260, era ? 3405 : 2280, 495});
    PlaceTwips(txt開始, {800, 60, era ? 2190 : 1080, 360});
    if (era) txt開始->SetPatterns(u"ggg ee年mm月"_s, u"ggg ee年mm月"_s, u"ggg ee年 mm月"_s);
    else txt開始->SetPatterns(u"yy/mm"_s, u"yy/mm"_s, u"yyyy年 mm月"_s);
    Grid明細->SetColumnFormat(C月, era ? u"gee/mm"_s : u"yy/mm"_s);
    try {
        Grid明細->BindTable([] { return DataEnv.WorkDB; }, u"w月別集計"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, kRead);
    }
}

void MonthList::Clear月別集計() {
    FormInit();
    try {
        Clear月別集計Table();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"月計表のクリア"_s);
    }
    Rebind(kRead);
    txt開始->SetValue(Value());
    for (NumberBox* b : {num売上合計, num仕入合計, num入金合計, num出金合計, num粗利合計}) b->SetValue(Value());
}

void MonthList::Read月別集計() {
    PBar->show();
    PBar->Show(10);
    if (!BoxDay(txt開始)) SetBoxDay(txt開始, 月計開始日());
    集計合計 t;
    try {
        t = ::Read月別集計(*BoxDay(txt開始), AggregateEraDates(), [this](int v) { PBar->Show(v); });
    } catch (const DbError& e) {
        t = {};
        ReportDbFailure(e, kRead);
    }
    num売上合計->SetValue(Value(t.売上));
    num仕入合計->SetValue(Value(t.仕入));
    num入金合計->SetValue(Value(t.入金));
    num出金合計->SetValue(Value(t.出金));
    num粗利合計->SetValue(Value(t.粗利));
    Rebind(kRead);
    PBar->Show(100);
    PBar->hide();
    if (t.売上件数 > 1) Grid明細->setFocus(Qt::OtherFocusReason);
    else txt開始->setFocus(Qt::OtherFocusReason);
}

void MonthList::StepPeriod(int step) {
    const auto start = BoxDay(txt開始);
    if (!start) return;
    const QDate moved = start->addMonths(step);
    SetBoxDay(txt開始, QDate(moved.year(), moved.month(), 1));
    for (NumberBox* b : {num売上合計, num仕入合計, num粗利合計, num入金合計, num出金合計}) b->SetValue(Value());
    Read月別集計();
}

void MonthList::ClearButton() {
    Clear月別集計();
    txt開始->setFocus(Qt::OtherFocusReason);
}

void MonthList::Prn売上月計(bool preview) {
    一覧印刷データ.開始日付 = txt開始->GetValue().isNull() ? QString() : txt開始->text();
    一覧印刷データ.売上合計 = num売上合計->GetValue();
    一覧印刷データ.仕入合計 = num仕入合計->GetValue();
    一覧印刷データ.粗利合計 = num粗利合計->GetValue();
    一覧印刷データ.入金合計 = num入金合計->GetValue();
    一覧印刷データ.出金合計 = num出金合計->GetValue();
    RunMasterLayout(u"rpt売上月計"_s, preview);
}

void MonthList::Grid明細_DblClick() {
    // The daily totals of the row's month, without a push: their back
    // button takes this screen's own entry.
    const int row = Grid明細->CurrentRow();
    if (row < 0) return;
    const auto month = 月テキスト日(Grid明細->CellText(row, C月));
    if (!month) return;
    FormHandOver.List日付 = Date(*month);
    ShowForm(u"DaysList"_s);
}

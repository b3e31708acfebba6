#include "app/aggregates/DaysList.h"

#include "app/aggregates/Aggregates.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/core/dates.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/PrintHandOver.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"

#include <QLabel>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(DaysList);

namespace {

constexpr GridColumn kColumns[] = {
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

const QString kRead = u"日計表の読み込み"_s;

}  // namespace

DaysList::DaysList()
    : AggregateScreen(u"DaysList"_s, {u"日計表", 11625, 7545, u"       F1        F2        F7         F9       ESC", true,
                                      EscapeKey::Close, true}) {
    ImFrame3D3 = MakeFrame(outer, u"ImFrame3D3"_s, {900, 1260, 2220, 495});
    MakeLabel(ImFrame3D3, u"Label9"_s, u"日付"_s, {60, 120, 525, 255}, Qt::AlignCenter);
    txt開始 = Place<DateBox>(ImFrame3D3, u"txt開始"_s, {630, 60, 1365, 360});
    // The three period totals beside the date, the averages and the money
    // totals in the row under them.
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
        {&num粗利合計, u"num粗利合計", u"粗利合計", sums, 5460}, {&num売上平均, u"num売上平均", u"売上平均", more, 60},
        {&num仕入平均, u"num仕入平均", u"仕入平均", more, 2880}, {&num入金合計, u"num入金合計", u"入金合計", more, 5700},
        {&num出金合計, u"num出金合計", u"出金合計", more, 8520},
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

void DaysList::Form_Load() {
    CenterOnOwner();
    FormInit();
    Clear日別集計();
}

void DaysList::Form_Activate() {
    // A day handed over (by the monthly totals) is taken on every activation,
    // also while the screen stays loaded, and cleared so that no later screen
    // takes it again.
    if (!FormHandOver.List日付.isValid()) return;
    txt開始->SetValue(Value(Date(FormHandOver.List日付.date())));
    FormHandOver.List日付 = Date();
    Read日別集計();
}

void DaysList::FormInit() {
    const bool era = AggregateEraDates();
    PlaceTwips(ImFrame3D3, {900, 1260, era ? 3180 : 2220, 495});
    PlaceTwips(txt開始, {630, 60, era ? 2325 : 1365, 360});
    if (era) txt開始->SetPatterns(u"ggg ee年mm月dd日"_s, u"ggg ee年mm月dd日"_s, u"ggg ee年 mm月"_s);
    else txt開始->SetPatterns(u"yy/mm/dd"_s, u"yyyy/mm/dd"_s, u"yyyy年 mm月"_s);
    try {
        Grid明細->BindTable([] { return DataEnv.WorkDB; }, u"w日別集計"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, kRead);
    }
}

void DaysList::Clear日別集計() {
    FormInit();
    try {
        Clear日別集計Table();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"日計表のクリア"_s);
    }
    Rebind(kRead);
    txt開始->SetValue(Value());
    for (NumberBox* b : {num売上合計, num仕入合計, num入金合計, num出金合計, num粗利合計, num売上平均, num仕入平均})
        b->SetValue(Value());
}

void DaysList::Read日別集計() {
    PBar->show();
    PBar->Show(10);
    if (!BoxDay(txt開始))
        if (const auto d = Get月初日()) txt開始->SetValue(Value(Date::parse(*d)));
    num売上平均->SetValue(Value());
    num仕入平均->SetValue(Value());
    集計合計 t;
    if (const auto start = BoxDay(txt開始)) {
        try {
            t = ::Read日別集計(*start, [this](int v) { PBar->Show(v); });
        } catch (const DbError& e) {
            t = {};
            ReportDbFailure(e, kRead);
        }
    }
    num売上合計->SetValue(Value(t.売上));
    num仕入合計->SetValue(Value(t.仕入));
    num入金合計->SetValue(Value(t.入金));
    num出金合計->SetValue(Value(t.出金));
    num粗利合計->SetValue(Value(t.粗利));
    num売上平均->SetValue(t.売上平均);
    num仕入平均->SetValue(t.仕入平均);
    PBar->Show(100);
    PBar->hide();
    Rebind(kRead);
    if (t.売上件数 > 1) Grid明細->setFocus(Qt::OtherFocusReason);
}

void DaysList::StepPeriod(int step) {
    const auto start = BoxDay(txt開始);
    if (!start) return;
    SetBoxDay(txt開始, start->addDays(step));
    for (NumberBox* b : {num売上合計, num仕入合計, num粗利合計, num入金合計, num出金合計}) b->SetValue(Value());
    Read日別集計();
}

void DaysList::ClearButton() {
    Clear日別集計();
    txt開始->setFocus(Qt::OtherFocusReason);
}

void DaysList::Prn売上日計(bool preview) {
    一覧印刷データ.開始日付 = txt開始->GetValue().isNull() ? QString() : txt開始->text();
    一覧印刷データ.売上合計 = num売上合計->GetValue();
    一覧印刷データ.仕入合計 = num仕入合計->GetValue();
    一覧印刷データ.粗利合計 = num粗利合計->GetValue();
    一覧印刷データ.入金合計 = num入金合計->GetValue();
    一覧印刷データ.出金合計 = num出金合計->GetValue();
    一覧印刷データ.売上平均 = num売上平均->GetValue();
    一覧印刷データ.仕入平均 = num仕入平均->GetValue();
    RunMasterLayout(u"rpt売上日計"_s, preview);
}

void DaysList::Grid明細_DblClick() {
    const int row = Grid明細->CurrentRow();
    if (row < 0) return;
    const Date day = Grid明細->Cell(row, C日).toDate();
    FormHandOver.List日付 = day.isValid() ? Date(day.date()) : Date();
    FormHandOver.List名称.clear();
    FormHandOver.List締日 = 0;
    OpenScreen(u"UriageList"_s);
}

/*
 * Builds and runs the expected receipts and payments screen on AggregateScreen: a period frame
 * with start and end boxes, a frame of three sums and a four-column grid. FormInit sizes the
 * period frame and boxes and sets the date patterns for era or Western display, then binds the
 * grid to w入出金予定明細. The read button fills empty boxes from Get月初日 and Get月末日 and refuses to read
 * while one is still empty. Read入出金予定 reads with the progress bar, shows the three sums and
 * rebinds. StepPeriod moves the period a month and reads; the print submenu hands the period over
 * as text.
 */
#include "app/aggregates/NsYotei.h"

#include "app/aggregates/Aggregates.h"
#include "app/base/DbFailure.h"
#include "app/core/dates.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/PrintHandOver.h"
#include "app/base/Messages.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"

#include <QLabel>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(NsYotei);

namespace {

// Columns in Col order, C日付 to C予定差額. FormInit replaces the 日付 format by the date setting.
constexpr GridColumn kNsYoteiColumns[] = {
    {.field = u"日付", .caption = u"日付", .widthTwips = 1600, .align = GridAlign::Centre, .format = u"yy/mm/dd",
     .kind = CellKind::Date},
    {.field = u"入金予定額", .caption = u"入金予定額", .widthTwips = 2200, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"出金予定額", .caption = u"出金予定額", .widthTwips = 2200, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"予定差額", .caption = u"予定差額", .widthTwips = 2200, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
};

// The period boxes by 年号, twips within the period frame.
struct NsYoteiPeriodLayout {
    // All in twips. frameWidth sizes the period frame and boxWidth both date boxes; endLeft and
    // tildeLeft are the left edges of the end box and the tilde label.
    int frameWidth, boxWidth, endLeft, tildeLeft;
    // The pattern used for both date patterns of each box, the boxes' year-month pattern, and the
    // grid's 日付 format.
    const char16_t *boxPattern, *yearMonth, *gridPattern;
};
// The era layout is wider: each box is 2370 against 1305, and the frame is 5880 against 4185.
constexpr NsYoteiPeriodLayout kNsYoteiEra{5880, 2370, 3435, 3150, u"ggg ee年mm月dd日", u"ggg ee年 mm月", u"gee/mm/dd"};
// These Western values equal the constructor's first placement, so the period looks the same
// before and after FormInit when 年号 is off.
constexpr NsYoteiPeriodLayout kNsYoteiWestern{4185, 1305, 2715, 2300, u"yy/mm/dd", u"yyyy年 mm月", u"yy/mm/dd"};

const QString kNsYoteiRead = u"入出金予定表の読み込み"_s;

}  // namespace

NsYotei::NsYotei()
    : AggregateScreen(u"NsYotei"_s, {u"入出金予定表", 9690, 7545, u"       F1        F2        F7         F9       ESC",
                                     true, EscapeKey::Unload, false}) {
    Frame期間 = MakeFrame(outer, u"Frame期間"_s, {900, 1260, 4185, 495});
    MakeLabel(Frame期間, u"lbl期間"_s, u"期間"_s, {60, 120, 525, 255}, Qt::AlignCenter);
    txt開始 = Place<DateBox>(Frame期間, u"txt開始"_s, {630, 60, 1305, 360});
    lblから = MakeLabel(Frame期間, u"lblから"_s, u"～"_s, {2300, 120, 300, 255}, Qt::AlignCenter);
    txt終了 = Place<DateBox>(Frame期間, u"txt終了"_s, {2715, 60, 1305, 360});
    Frame3D* sums = MakeFrame(outer, u"Frame合計"_s, {120, 1800, 9450, 495});
    // The three sum boxes sit 3100 twips apart in the sums frame (60, 3160, 6260).
    MakeSumBoxes({{&num入金予定残, u"num入金予定残", u"入金予定額", sums, 60},
                  {&num出金予定残, u"num出金予定残", u"出金予定額", sums, 3160},
                  {&num差額計, u"num差額計", u"予定差額", sums, 6260}},
                 {1100, 1140, 1800});
    Grid明細->SetColumns(kNsYoteiColumns);
}

void NsYotei::Form_Load() {
    CenterOnOwner();
    FormInit();
    Clear入出金予定();
}

void NsYotei::FormInit() {
    // AggregateEraDates picks the layout on each init, so a changed date setting takes effect on
    // the next FormInit.
    const NsYoteiPeriodLayout& d = AggregateEraDates() ? kNsYoteiEra : kNsYoteiWestern;
    PlaceTwips(Frame期間, {900, 1260, d.frameWidth, 495});
    PlaceTwips(txt開始, {630, 60, d.boxWidth, 360});
    PlaceTwips(lblから, {d.tildeLeft, 120, 300, 255});
    PlaceTwips(txt終了, {d.endLeft, 60, d.boxWidth, 360});
    for (DateBox* b : {txt開始, txt終了})
        b->SetPatterns(QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.yearMonth));
    Grid明細->SetColumnFormat(C日付, QString::fromUtf16(d.gridPattern));
    Bind(u"w入出金予定明細"_s, kNsYoteiRead);
}

void NsYotei::Clear入出金予定() {
    txt開始->SetValue(Value());
    txt終了->SetValue(Value());
    for (NumberBox* b : {num差額計, num出金予定残, num入金予定残}) b->SetValue(Value());
    ClearWork(&Clear入出金予定Table, u"入出金予定表のクリア"_s, kNsYoteiRead);
}

void NsYotei::ReadButton() {
    // Empty boxes take Get月初日 and Get月末日. A box stays empty if that gives nothing; the checks
    // below then name the missing date and move focus to its box.
    if (!BoxDay(txt開始))
        if (const auto d = Get月初日()) txt開始->SetValue(Value(Date::parse(*d)));
    if (!BoxDay(txt終了))
        if (const auto d = Get月末日()) txt終了->SetValue(Value(Date::parse(*d)));
    if (!BoxDay(txt開始)) {
        ShowMsg(Msg::その他メッセージ, u"開始日付を指定してください"_s);
        txt開始->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!BoxDay(txt終了)) {
        ShowMsg(Msg::その他メッセージ, u"終了日付を指定してください"_s);
        txt終了->setFocus(Qt::OtherFocusReason);
        return;
    }
    Read入出金予定();
}

void NsYotei::Read入出金予定() {
    // An empty box takes the current month's end as the read button gives it.
    if (!BoxDay(txt開始) || !BoxDay(txt終了)) {
        if (!BoxDay(txt開始))
            if (const auto d = Get月初日()) txt開始->SetValue(Value(Date::parse(*d)));
        if (!BoxDay(txt終了))
            if (const auto d = Get月末日()) txt終了->SetValue(Value(Date::parse(*d)));
    }
    // StepPeriod calls this directly, so it fills empty boxes itself and returns quietly, with no
    // message, if either is still empty.
    const auto start = BoxDay(txt開始), end = BoxDay(txt終了);
    if (!start || !end) return;
    PBar->show();
    PBar->Show(10);
    入出金予定結果 r;
    try {
        r = ::Read入出金予定(*start, *end, [this](int v) { PBar->Show(v); });
    } catch (const DbError& e) {
        // A failed read is reported and the sums show a default-built result.
        r = {};
        ReportDbFailure(e, kNsYoteiRead);
    }
    num入金予定残->SetValue(Value(r.入金));
    num出金予定残->SetValue(Value(r.出金));
    num差額計->SetValue(Value(r.差額));
    PBar->Show(100);
    PBar->hide();
    // Rebind reloads the grid from w入出金予定明細 after the bar is hidden, also after a failure.
    Rebind(kNsYoteiRead);
}

void NsYotei::StepPeriod(int step) {
    // StepMonth's result is not checked here: the period as it then stands is read either way.
    StepMonth(txt開始, txt終了, step);
    Read入出金予定();
}

void NsYotei::cmd印刷サブ_Click(int index) {
    const auto start = BoxDay(txt開始), end = BoxDay(txt終了);
    // Empty boxes hand over empty text. Days go as yyyy/MM/dd whatever the display setting.
    一覧印刷データ.開始日付 = start ? start->toString(u"yyyy/MM/dd"_s) : QString();
    一覧印刷データ.終了日付 = end ? end->toString(u"yyyy/MM/dd"_s) : QString();
    // Index 0 prints and 1 previews. Any other index only hides the submenu.
    if (index == 0 || index == 1) Print(index == 1);
    SelEnt->hide();
}

void NsYotei::Print(bool preview) { RunMasterLayout(u"rpt入出金予定"_s, preview); }

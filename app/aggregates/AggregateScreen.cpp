/*
 * Builds the common frame of an aggregation screen from a `Frame` description: the command buttons
 * with their key legend, the hint button, optional month-step buttons, the grid, a hidden progress
 * bar and the print choice panel. The buttons end in the derived screen's hooks (`ReadButton`,
 * `ClearButton`, `StepPeriod`, `Print`), while close and Esc follow the flags copied into
 * `frame_`. The static helpers lay out and read period date boxes through `Default順位期間` and
 * `Move集計月`, and fill the choice boxes. Every database call made here catches `DbError` and
 * reports it with the caller's description instead of letting it propagate.
 */
#include "app/aggregates/AggregateScreen.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/masters/MasterPrinting.h"
#include "app/shell/Hint.h"
#include "app/core/dates.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Units.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// Left to right 読込, 戻る, ﾒﾆｭｰ, 印刷, クリア, 閉じる; Esc without a button.
const FormButton<AggregateScreen> kAggregateScreenButtons[] = {
    {0, u"cmd読込", u"読込", &AggregateScreen::cmd読込_Click, {60, 60, 900, 780}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {960, 60, 900, 780}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {1860, 60, 900, 780}},
    {Qt::Key_F7, u"cmd印刷", u"印刷", &AggregateScreen::cmd印刷_Click, {2760, 60, 900, 780}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &AggregateScreen::cmdクリア_Click, {3660, 60, 900, 780}},
    {0, u"cmd閉じる", u"閉じる", &AggregateScreen::cmd閉じる_Click, {4560, 60, 900, 780}},
    {Qt::Key_Escape, nullptr, nullptr, &AggregateScreen::EscKey},
};

// The period boxes by 年号, in twips within the period frame.
struct PeriodLayout {
    // `endLeft` serves twice: it is the end box's left edge and the frame's whole width when there
    // is no end box, so a one-box frame stops where the end box would start.
    int frameWidth, boxWidth, endLeft, tildeLeft;
    const char16_t *boxPattern, *yearMonth;
};
constexpr PeriodLayout kEra{5880, 2370, 3420, 3150, u"ggg ee年mm月dd日", u"ggg ee年 mm月"};
constexpr PeriodLayout kWestern{3930, 1320, 2505, 2160, u"yy/mm/dd", u"yyyy年 mm月"};

}  // namespace

// An exact comparison with no trimming, so any other spelling of the setting counts as Western.
bool AggregateEraDates() { return 自社情報Settings.年号 == u"和暦"; }

// An invalid date, which is what an empty box yields here, becomes nullopt rather than a default
// day.
std::optional<QDate> BoxDay(const DateBox* box) {
    const Date d = box->GetValue().toDate();
    return d.isValid() ? std::optional<QDate>(d.date()) : std::nullopt;
}

// A nullopt day writes an empty `Value`, which clears the box.
void SetBoxDay(DateBox* box, const std::optional<QDate>& day) { box->SetValue(day ? Value(Date(*day)) : Value()); }

// `frame` is copied into `frame_` because `cmd閉じる_Click` and `EscKey` read its flags long after
// construction.
AggregateScreen::AggregateScreen(const QString& formName, const Frame& frame) : Form(formName), frame_(frame) {
    const QString caption = QString::fromUtf16(frame.caption);
    Setup(caption, frame.widthTwips, frame.heightTwips);
    outer = MakeFrame(this, u"ImFrame3D1"_s, {0, 0, frame.widthTwips, frame.heightTwips});
    Frame3D* buttons = MakeFrame(outer, u"ImFrame3D6"_s, {120, 60, 5520, 1140});
    SetButtons(buttons, kAggregateScreenButtons);
    Label37 = MakeLegendStrip(buttons, u"Label37"_s, {960, 850, 4500, 240});
    MakeKeyLegend(Label37, frame.legend, {u"cmd戻る", u"cmdメニュー", u"cmd印刷", u"cmdクリア", u"cmd閉じる"});
    // The hint button sits 720 twips from the right edge and is 600 wide, which leaves a 120-twip
    // margin.
    cmdHint = MakeButton(outer, u"cmdHint"_s, u"?"_s, {frame.widthTwips - 720, 120, 600, 480});
    connect(cmdHint, &QPushButton::clicked, this, &AggregateScreen::cmdHint_Click);
    // Without period buttons, `cmdMonBef` and `cmdMonNext` keep their nullptr initial values, so
    // code touching them must check first.
    if (frame.periodButtons) {
        cmdMonBef = MakeButton(outer, u"cmdMonBef"_s, u"◀"_s, {120, 1260, 315, 480});
        cmdMonNext = MakeButton(outer, u"cmdMonNext"_s, u"▶"_s, {480, 1260, 315, 480});
        connect(cmdMonBef, &QPushButton::clicked, this, &AggregateScreen::cmdMonBef_Click);
        connect(cmdMonNext, &QPushButton::clicked, this, &AggregateScreen::cmdMonNext_Click);
    }
    // The grid starts 2400 twips down with 120-twip margins: a height of `heightTwips - 2520`
    // leaves 120 below it.
    Grid明細 = Place<DataGrid>(outer, u"Grid明細"_s, {120, 2400, frame.widthTwips - 240, frame.heightTwips - 2520});
    PBar = Place<ProgressBar>(outer, u"PBar"_s, {frame.widthTwips / 2 - 2600, frame.heightTwips / 2, 5250, 400});
    PBar->hide();
    // The panel's callback passes the chosen entry's index straight to the virtual
    // `cmd印刷サブ_Click`.
    SelEnt = MakePrintChoice(outer, {5760, 120, 3000, 560}, {60, 60, 900, 440}, 960,
                             [this](int i) { cmd印刷サブ_Click(i); });
}

void AggregateScreen::PlacePeriod(Frame3D* frame, int left, int top, DateBox* start, QLabel* tilde, DateBox* end) {
    const PeriodLayout& d = AggregateEraDates() ? kEra : kWestern;
    // With no end box the frame's width is `endLeft`, not `frameWidth`, so it is cut off just
    // before the end box's place.
    PlaceTwips(frame, {left, top, end ? d.frameWidth : d.endLeft, 495});
    PlaceTwips(start, {630, 60, d.boxWidth, 360});
    if (tilde) PlaceTwips(tilde, {d.tildeLeft, 120, 300, 255});
    if (end) PlaceTwips(end, {d.endLeft, 60, d.boxWidth, 360});
    // The list may hold a null `end`, and null entries are skipped.
    for (DateBox* b : {start, end})
        if (b) b->SetPatterns(QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.yearMonth));
}

void AggregateScreen::Bind(const QString& table, const QString& what) {
    try {
        // The grid receives a callable that returns the work database, not the database itself.
        Grid明細->BindTable([] { return DataEnv.WorkDB; }, table);
    } catch (const DbError& e) {
        ReportDbFailure(e, what);
    }
}

void AggregateScreen::Rebind(const QString& what) {
    try {
        Grid明細->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, what);
    }
}

void AggregateScreen::ClearWork(void (*clearTables)(), const QString& clearWhat, const QString& readWhat) {
    try {
        clearTables();
    } catch (const DbError& e) {
        ReportDbFailure(e, clearWhat);
    }
    // This runs even when the clear failed, so the grid then shows whatever rows remain.
    Rebind(readWhat);
}

void AggregateScreen::MakeSumBoxes(std::initializer_list<SumBox> boxes, SumBoxSize size) {
    for (const SumBox& b : boxes) {
        const QString name = QString::fromUtf16(b.name);
        // `mid(3)` drops the first three characters of the box name: "num売上" gives the label
        // "lbl売上".
        MakeLabel(b.frame, u"lbl"_s + name.mid(3), QString::fromUtf16(b.label), {b.left, 120, size.labelWidth, 255},
                  Qt::AlignCenter);
        *b.box = Place<NumberBox>(b.frame, name, {b.left + size.boxOffset, 75, size.boxWidth, 345});
        (*b.box)->SetPattern(u"##,###,###,###"_s);
        (*b.box)->setReadOnly(true);
    }
}

std::tuple<Frame3D*, DateBox*, QLabel*, DateBox*> AggregateScreen::MakeRankingPeriod() {
    // These widths match `kWestern`; a screen using the era calendar must call `PlacePeriod` to
    // resize them.
    Frame3D* frame = MakeFrame(outer, u"Frame期間"_s, {900, 1260, 3930, 495});
    MakeLabel(frame, u"lbl期間"_s, u"期間"_s, {60, 120, 525, 255}, Qt::AlignCenter);
    auto* start = Place<DateBox>(frame, u"txt開始"_s, {630, 60, 1320, 360});
    QLabel* tilde = MakeLabel(frame, u"lblから"_s, u"～"_s, {2160, 120, 300, 255}, Qt::AlignCenter);
    auto* end = Place<DateBox>(frame, u"txt終了"_s, {2505, 60, 1320, 360});
    connect(start, &DateBox::leftEmpty, this, [start] {
        // If `Get月初日` yields nothing, the box stays empty.
        if (const auto d = Get月初日()) start->SetValue(Value(Date::parse(*d)));
    });
    connect(end, &DateBox::leftEmpty, this, [end] {
        if (const auto d = Get月末日()) end->SetValue(Value(Date::parse(*d)));
    });
    return {frame, start, tilde, end};
}

集計期間 AggregateScreen::TakeRankingPeriod(DateBox* start, DateBox* end) {
    // The filled-in defaults are written back, so the boxes show the exact period that was read.
    const 集計期間 p = Default順位期間({BoxDay(start), BoxDay(end)});
    SetBoxDay(start, p.開始);
    SetBoxDay(end, p.終了);
    return p;
}

bool AggregateScreen::StepMonth(DateBox* start, DateBox* end, int step) {
    const auto from = BoxDay(start);
    // The end box only has to be non-empty; the new month is computed from the start alone.
    if (!from || !BoxDay(end)) return false;
    const 集計期間 p = Move集計月(*from, step);
    // If the move failed, both boxes keep their old values.
    if (!p.開始) return false;
    SetBoxDay(start, p.開始);
    SetBoxDay(end, p.終了);
    return true;
}

void AggregateScreen::FocusRanking(int rows, DateBox* start) {
    if (rows > 0) {
        Grid明細->setFocus(Qt::OtherFocusReason);
        Grid明細->SetCurrentRow(0);
    } else {
        start->setFocus(Qt::OtherFocusReason);
    }
}

void AggregateScreen::FillSides(ComboBox* box) {
    box->SetWords({u"売上"_s, u"仕入"_s});
    box->SetText(u"売上"_s);
}

void AggregateScreen::FillRankLimits(ComboBox* box) {
    box->SetWords({u"すべて"_s, u"１０"_s, u"５０"_s, u"１００"_s});
    box->SetText(u"すべて"_s);
}

void AggregateScreen::FillCategories(ComboBox* box, const std::function<QStringList()>& read, const QString& what) {
    // Emptying the box first means a failed read leaves it empty rather than holding the previous
    // list.
    box->SetWords({});
    box->SetText({});
    try {
        box->SetWords(read());
        box->SetText({});
    } catch (const DbError& e) {
        ReportDbFailure(e, what);
    }
}

void AggregateScreen::FillPartyCategories(ComboBox* box, bool customers) {
    FillCategories(box, [customers] { return Read取引先区分一覧(customers); },
                   customers ? u"顧客区分の読み込み"_s : u"仕入先区分の読み込み"_s);
}

void AggregateScreen::cmd印刷_Click() {
    SelEnt->show();
    SelEnt->raise();
}

void AggregateScreen::cmd印刷サブ_Click(int index) {
    // With `HidePanelFirst()` the panel is hidden before printing; the second `hide()` below also
    // covers the other order.
    if (HidePanelFirst()) SelEnt->hide();
    // Index 1 prints with preview and index 0 without; any other index only hides the panel.
    if (index == 0 || index == 1) Print(index == 1);
    SelEnt->hide();
}

void AggregateScreen::cmd閉じる_Click() {
    if (frame_.closeTestsForms) CloseToMenu();
    else UnloadNow();
}

void AggregateScreen::EscKey() {
    // `Close` goes through the close button's logic, which may return to the menu; `Unload`
    // unloads directly.
    if (frame_.escape == EscapeKey::Close) cmd閉じる_Click();
    else UnloadNow();
}

void AggregateScreen::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

/*
 * Builds the money-list window and drives it. The constructor copies kListColumns and fills in the
 * side's partner, amount, day and kind columns from the description. Form_Load then lays out the
 * period boxes by 年号, binds the grid to the side's list table and clears the list. Read一覧
 * completes the period, runs the side's read with a progress callback, then shows the total and
 * rebinds the grid. Form_Activate reads once for a partner handed over by another screen. Database
 * failures are reported and the screen carries on.
 */
#include "app/receipts/MoneyListScreen.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/core/dates.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/PrintHandOver.h"
#include "app/receipts/MoneyScreenText.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"

#include <QKeyEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The grid's columns in the order of the list table; the partner and amount
// columns take their fields from the side, the captions that differ from the
// screen's description. Widths in twips.
constexpr std::array<GridColumn, 9> kListColumns{{
    {.field = u"チェック", .caption = u"チェック", .widthTwips = 600, .hidden = true, .kind = CellKind::Check},
    {.field = u"日付", .caption = u"日付", .widthTwips = 1200, .hidden = true, .kind = CellKind::Date},
    {.field = u"表示日付", .widthTwips = 1230, .align = GridAlign::Centre, .kind = CellKind::Date},
    {.widthTwips = 4200},
    {.field = u"金種", .widthTwips = 2400},
    {.widthTwips = 1500, .align = GridAlign::Right, .format = u"#,###", .kind = CellKind::Number},
    {.field = u"残高", .caption = u"残高", .widthTwips = 1500, .align = GridAlign::Right, .hidden = true,
     .kind = CellKind::Number},
    {.field = u"伝票番号", .caption = u"伝票番号", .widthTwips = 1200, .hidden = true, .kind = CellKind::Number},
    {.field = u"伝票区分", .caption = u"伝票区分", .widthTwips = 1200, .align = GridAlign::Centre},
}};

// The period boxes and the grid's day column by 年号 ("和暦": era dates).
// Sizes and lefts in twips; the boxes and "～" within the period frame, the
// total's frame within the window.
struct DateLayout {
    // frameWidth sizes the period frame; endLeft and tildeLeft place txt終了 and "～" after a box of
    // boxWidth; totalLeft moves Frame合計 so it keeps the same gap after the wider or narrower
    // period frame.
    int frameWidth, boxWidth, endLeft, tildeLeft, totalLeft;
    // boxPattern serves as both DateBox patterns, yearMonth as the third; gridPattern is applied
    // to the day column only for western dates.
    const char16_t *boxPattern, *yearMonth, *gridPattern;
};
// Era boxes are wider: 630 + 2370 = 3000, and txt終了 starts 420 later at 3420; western gives 630 +
// 1320 = 1950, with "～" at 2160 and the end box at 2505.
constexpr DateLayout kEra{5880, 2370, 3420, 3150, 7400, u"ggg ee年mm月dd日", u"ggg ee年 mm月", u"gee/mm/dd"};
constexpr DateLayout kWestern{3930, 1320, 2505, 2160, 5445, u"yy/mm/dd", u"yyyy年 mm月", u"yy/mm/dd"};

// Only the exact text "和暦" selects the era layout; any other setting falls back to the western
// one.
bool eraDates() { return 自社情報Settings.年号 == u"和暦"; }

// An invalid or empty box gives nullopt, so callers see no day rather than a bad date.
std::optional<QDate> dayOf(const DateBox* box) {
    const Date d = box->GetValue().toDate();
    return d.isValid() ? std::optional<QDate>(d.date()) : std::nullopt;
}

// nullopt stores a Null Value, which empties the box.
void setDay(DateBox* box, const std::optional<QDate>& day) { box->SetValue(day ? Value(Date(*day)) : Value()); }

}  // namespace

// desc_ is a reference to desc, so the description must outlive the screen; columns_ is a copy, so
// the patches below leave the shared kListColumns untouched.
MoneyListScreen::MoneyListScreen(const QString& formName, const MoneyListScreenDesc& desc)
    : Form(formName), desc_(desc), columns_(kListColumns) {
    // These patches fill what kListColumns leaves blank: C名称 and C金額 have no field there, and
    // C表示日付, C名称, C金種 and C金額 have no caption.
    columns_[C表示日付].caption = desc.dayCaption;
    columns_[C名称].field = desc.side->listParty;
    columns_[C名称].caption = desc.partyColumnCaption;
    columns_[C金種].caption = desc.kindColumnCaption;
    columns_[C金額].field = desc.side->amount;
    columns_[C金額].caption = desc.amountCaption;
    // The period boxes and the total frame start in the western layout; FormInit moves them when
    // era dates are on.
    Setup(DescText(desc.caption), 11250, desc.heightTwips);
    Frame3D* outer = MakeFrame(this, u"ImFrame3D1"_s, {0, 0, 11250, desc.heightTwips});
    cmdMonBef = MakeButton(outer, u"cmdMonBef"_s, u"◀"_s, {120, 120, 315, 480});
    cmdMonNext = MakeButton(outer, u"cmdMonNext"_s, u"▶"_s, {480, 120, 315, 480});
    connect(cmdMonBef, &QPushButton::clicked, this, &MoneyListScreen::cmdMonBef_Click);
    connect(cmdMonNext, &QPushButton::clicked, this, &MoneyListScreen::cmdMonNext_Click);

    // Placed by FormInit.
    Frame期間 = MakeFrame(outer, u"Frame期間"_s, {900, 100, 3930, 495});
    MakeLabel(Frame期間, u"lbl期間"_s, u"期間"_s, {60, 120, 525, 255}, Qt::AlignCenter);
    txt開始 = Place<DateBox>(Frame期間, u"txt開始"_s, {630, 60, 1320, 360});
    lblから = MakeLabel(Frame期間, u"lblから"_s, u"～"_s, {2160, 120, 300, 255}, Qt::AlignCenter);
    txt終了 = Place<DateBox>(Frame期間, u"txt終了"_s, {2505, 60, 1320, 360});
    Frame合計 = MakeFrame(outer, u"Frame合計"_s, {5445, 100, 2775, 495});
    MakeLabel(Frame合計, u"lbl合計"_s, DescText(desc.totalCaption), {60, 120, 1000, 255}, Qt::AlignCenter);
    txt合計 = Place<NumberBox>(Frame合計, u"txt合計"_s, {1110, 75, 1590, 345});
    txt合計->SetPattern(u"#,##0"_s);
    txt合計->setReadOnly(true);
    cmdHint = MakeButton(outer, u"cmdHint"_s, u"?"_s, {10500, 120, 600, 480});
    connect(cmdHint, &QPushButton::clicked, this, &MoneyListScreen::cmdHint_Click);

    Frame3D* filters = MakeFrame(outer, u"Frame条件"_s, {120, 700, 11010, 495});
    MakeLabel(filters, u"lbl"_s + DescText(desc.partyCaption), DescText(desc.partyCaption), {60, 120, 800, 255}, Qt::AlignCenter);
    cmb名称 = Place<ComboBox>(filters, DescText(desc.comboName), {900, 60, 3600, 360});
    MakeLabel(filters, u"lbl金種"_s, DescText(desc.kindCaption), {4600, 120, 730, 255}, Qt::AlignCenter);
    cmb金種 = Place<ComboBox>(filters, u"cmb金種"_s, {5350, 60, 2400, 360});
    MakeLabel(filters, u"lbl表示順"_s, u"表示順"_s, {7850, 120, 800, 255}, Qt::AlignCenter);
    cmb表示順 = Place<ComboBox>(filters, u"cmb表示順"_s, {8700, 60, 1800, 360});
    for (ComboBox* c : {cmb名称, cmb金種, cmb表示順}) {
        // Typing is allowed in every filter except the money-kind combo when kindPickOnly is set.
        c->SetTypingAllowed(c != cmb金種 || !desc.kindPickOnly);
        SetInputPalette(c);
    }
    // The filter lets eventFilter see the date boxes losing focus and the keys pressed in the
    // combos.
    for (QWidget* w : std::initializer_list<QWidget*>{cmb名称, cmb金種, cmb表示順, txt開始, txt終了})
        w->installEventFilter(this);

    // The button row, left to right, in the button frame; the legend names the
    // keys under every button but 読込, ESC under 閉じる.
    const FormButton<MoneyListScreen> buttonTable[] = {
        {0, u"cmd読込", u"読込", &MoneyListScreen::cmd読込_Click, {60, 60, 900, 780}},
        {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {960, 60, 900, 780}},
        {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {1860, 60, 900, 780}},
        {Qt::Key_F3, desc.lookupName, desc.lookupCaption, &MoneyListScreen::cmd参照_Click, {2760, 60, 900, 780}},
        {Qt::Key_F7, u"cmd印刷", u"印刷", &MoneyListScreen::cmd印刷_Click, {3660, 60, 900, 780}},
        {Qt::Key_F8, u"cmd伝票", u"伝票", &MoneyListScreen::cmd伝票_Click, {4560, 60, 900, 780}},
        {Qt::Key_F9, u"cmdクリア", u"クリア", &MoneyListScreen::cmdクリア_Click, {5460, 60, 900, 780}},
        {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {6360, 60, 900, 780}},
        {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
    };
    Frame3D* buttons = MakeFrame(outer, u"ImFrame3D6"_s, {120, 1260, 7380, 1140});
    SetButtons(buttons, buttonTable);
    MakeKeyLegend(MakeFrame(buttons, u"Label37"_s, {60, 850, 7260, 240}), u"F1 F2 F3 F7 F8 F9 ESC",
                  {u"cmd戻る", u"cmdメニュー", desc.lookupName, u"cmd印刷", u"cmd伝票", u"cmdクリア", u"cmd閉じる"});

    // The grid starts at 2500 and fills the window's height less 2625 twips.
    Grid明細 = Place<DataGrid>(outer, u"Grid明細"_s, {120, 2500, 11010, desc.heightTwips - 2625});
    Grid明細->SetColumns(columns_);
    // Activating a row does the same as the 伝票 button on the current row.
    connect(Grid明細, &DataGrid::RowActivated, this, [this](int) { cmd伝票_Click(); });

    PBar = Place<ProgressBar>(outer, u"PBar"_s, {3000, 4400, 5250, 400});
    PBar->hide();

    // The print choice reports an index: 1 previews, 2 closes without printing, any other prints.
    SelEnt = MakePrintChoice(outer, {7600, 1300, 3000, 560}, {60, 60, 900, 440}, 960, [this](int i) { cmd印刷サブ_Click(i); });
}

void MoneyListScreen::Form_Load() {
    CenterOnOwner();
    // FormInit must come before Clear一覧, because Clear一覧 rebinds the grid that FormInit binds.
    FormInit();
    Clear一覧();
}

void MoneyListScreen::FormInit() {
    const DateLayout& d = eraDates() ? kEra : kWestern;
    PlaceTwips(Frame期間, {900, 100, d.frameWidth, 495});
    PlaceTwips(txt開始, {630, 60, d.boxWidth, 360});
    PlaceTwips(txt終了, {d.endLeft, 60, d.boxWidth, 360});
    PlaceTwips(lblから, {d.tildeLeft, 120, 300, 255});
    PlaceTwips(Frame合計, {d.totalLeft, 100, 2775, 495});
    for (DateBox* b : {txt開始, txt終了})
        b->SetPatterns(QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.yearMonth));
    // Era days are stored in their display form ("gee/mm/dd") and shown as they are.
    Grid明細->SetColumnFormat(C表示日付, eraDates() ? QString() : QString::fromUtf16(d.gridPattern));
    try {
        // A failed bind is reported and FormInit still returns normally.
        Grid明細->BindTable([] { return DataEnv.WorkDB; }, DescText(desc_.side->list));
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"の読み込み"));
    }
}

// Joins the window caption with an action such as "の読み込み" to make the failure message.
QString MoneyListScreen::what(const char16_t* action) const { return DescText(desc_.caption) + DescText(action); }

void MoneyListScreen::rebind() {
    try {
        Grid明細->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"の読み込み"));
    }
}

// Empties the side's list table first and then rebinds, so the grid shows no rows. It then blanks
// the boxes and refills the combos; 表示順 offers the first two order words and selects the first.
void MoneyListScreen::Clear一覧() {
    try {
        Clear入出金一覧Table(*desc_.side);
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"のクリア"));
    }
    rebind();
    txt開始->SetValue(Value());
    txt終了->SetValue(Value());
    txt合計->SetValue(Value());
    cmb金種->SetText({});
    cmb表示順->SetWords({一覧表示順[0], 一覧表示順[1]});
    cmb表示順->SetText(一覧表示順[0]);
    AddCmdin一覧();
}

void MoneyListScreen::AddCmdin一覧() {
    // A list that finds no row keeps the words (and the text) it had.
    try {
        const QStringList names = desc_.partyWords();
        if (!names.isEmpty()) {
            cmb名称->SetWords(names);
            cmb名称->SetText({});
        }
        const QStringList kinds = 一覧金種List(*desc_.side);
        if (!kinds.isEmpty()) {
            // The kind text is saved before the words are replaced and restored after, so a chosen
            // kind survives the refresh.
            const QString kept = cmb金種->Text();
            cmb金種->SetWords(kinds);
            cmb金種->SetText(kept);
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, DescText(desc_.partyCaption) + u"と金種の一覧の読み込み"_s);
    }
}

void MoneyListScreen::showTotal() {
    try {
        txt合計->SetValue(入出金一覧合計(*desc_.side));
    } catch (const DbError& e) {
        // On failure the total is blanked so it never shows a figure from an earlier read.
        txt合計->SetValue(Value());
        ReportDbFailure(e, what(u"の読み込み"));
    }
}

// The progress bar shows 10 before the read, the read's own steps in between, 80 after the read
// and 100 at the end.
void MoneyListScreen::Read一覧() {
    PBar->show();
    PBar->Show(10);
    // Default一覧期間 completes missing ends of the period; the result is written back so the boxes
    // show the period actually read.
    const 一覧期間 p = Default一覧期間({dayOf(txt開始), dayOf(txt終了)});
    setDay(txt開始, p.開始);
    setDay(txt終了, p.終了);
    txt合計->SetValue(Value());
    const 入出金一覧Filter f{cmb名称->Text(), p.開始, p.終了, cmb金種->Text(), cmb表示順->Text()};
    try {
        Read入出金一覧(*desc_.side, f, 自社情報Settings.年号, 自社情報Settings.単価数量ゼロ表示, [this](int v) { PBar->Show(v); });
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"の読み込み"));
    }
    PBar->Show(80);
    showTotal();
    rebind();
    // Focus moves to the grid only when some row has a 日付; if no row is current, the first row is
    // selected.
    if (Grid明細->FindRow([this](int r) { return !Grid明細->Cell(r, C日付).isNull(); }) >= 0) {
        Grid明細->setFocus(Qt::OtherFocusReason);
        if (Grid明細->CurrentRow() < 0) Grid明細->SetCurrentRow(0);
    }
    PBar->Show(100);
    PBar->hide();
}

void MoneyListScreen::moveMonth(int months) {
    const auto start = dayOf(txt開始);
    // Both days must be set; the shift counts from the start day alone, and no start in the result
    // leaves the boxes unchanged.
    if (!start || !dayOf(txt終了)) return;
    const 一覧期間 p = Move一覧月(*start, months);
    if (!p.開始) return;
    setDay(txt開始, p.開始);
    setDay(txt終了, p.終了);
    txt合計->SetValue(Value());
    Read一覧();
}

void MoneyListScreen::Form_Activate() {
    // Runs only when another screen handed over a partner name.
    if (FormHandOver.List名称.isEmpty()) return;
    一覧期間 p;
    // A handed-over day gives the period from that day and 締日 through 一覧請求期間; otherwise the
    // handed-over start and end days are used as they are.
    if (FormHandOver.List日付.isValid()) p = 一覧請求期間(FormHandOver.List日付.date(), FormHandOver.List締日);
    else p = {FormHandOver.List開始日.isValid() ? std::optional<QDate>(FormHandOver.List開始日.date()) : std::nullopt,
              FormHandOver.List終了日.isValid() ? std::optional<QDate>(FormHandOver.List終了日.date()) : std::nullopt};
    cmb名称->SetText(FormHandOver.List名称);
    setDay(txt開始, p.開始);
    setDay(txt終了, p.終了);
    Read一覧();
    // Only the name and the day are cleared, so a later activation does not read again.
    FormHandOver.List名称.clear();
    FormHandOver.List日付 = Date();
}

void MoneyListScreen::cmd参照_Click() {
    // A picked name fills the filter and focus moves to the start day; a cancelled or empty lookup
    // returns focus to the combo.
    const std::optional<QString> name = desc_.lookup(this);
    if (name && !name->isEmpty()) {
        cmb名称->SetText(*name);
        txt開始->setFocus(Qt::OtherFocusReason);
    } else {
        cmb名称->setFocus(Qt::OtherFocusReason);
    }
}

void MoneyListScreen::cmd印刷_Click() {
    // raise keeps the choice above the grid it overlaps.
    SelEnt->show();
    SelEnt->raise();
}

void MoneyListScreen::cmd印刷サブ_Click(int index) {
    SelEnt->hide();
    if (index == 2) return;
    Prn一覧(index == 1);
}

void MoneyListScreen::Prn一覧(bool preview) {
    // The filters as the boxes show them now; the rows as last read.
    一覧印刷データ.名称 = cmb名称->Text();
    一覧印刷データ.開始日付 = txt開始->DayText();
    一覧印刷データ.終了日付 = txt終了->DayText();
    一覧印刷データ.合計 = txt合計->text();
    一覧印刷データ.金種選択 = cmb金種->Text();
    RunMasterLayout(DescText(desc_.layout), preview);
}

// The row's 伝票区分 text decides the screen. A slip row hands over its number and no day; a money row
// hands over an empty number and the row's day; any other kind opens nothing.
void MoneyListScreen::cmd伝票_Click() {
    const int row = Grid明細->CurrentRow();
    if (row < 0) return;
    const QString kind = Grid明細->CellText(row, C伝票区分);
    if (kind == DescText(desc_.side->slipName)) {
        // The pointer to member picks the side's own hand-over field for the number.
        FormHandOver.*desc_.slipHandOver = Grid明細->Cell(row, C伝票番号).toString();
        FormHandOver.Open入出金日付 = Date();
        OpenScreen(DescText(desc_.slipScreen));
    } else if (kind == DescText(desc_.side->moneyName)) {
        (FormHandOver.*desc_.slipHandOver).clear();
        FormHandOver.Open入出金日付 = Date(Grid明細->Cell(row, C日付).toDate().date());
        OpenScreen(DescText(desc_.moneyScreen));
    }
}

void MoneyListScreen::cmdクリア_Click() {
    Clear一覧();
    cmb名称->setFocus(Qt::OtherFocusReason);
}

void MoneyListScreen::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

bool MoneyListScreen::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (o == txt開始 || o == txt終了)) {
        // An empty box takes the first or last day of the current month.
        auto* box = static_cast<DateBox*>(o);
        // The box is filled only when both the typed text, read as a value (none counted as
        // empty), and the stored value are Null.
        if (box->TextValue().value_or(Value()).isNull() && box->GetValue().isNull()) {
            const auto day = o == txt開始 ? Get月初日() : Get月末日();
            // A month-edge day that cannot be obtained leaves the box empty.
            if (day) box->SetValue(Value(Date::parse(*day)));
        }
        // Focus-out is always passed on, so the box's own handling still runs.
        return Form::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // A money kind picked from the list is taken back only by the clear.
    if (o == cmb金種) return (desc_.kindPickOnly && key == Qt::Key_Delete) || Form::eventFilter(o, e);
    if (o == cmb名称 || o == cmb表示順) {
        // Delete is swallowed in these two combos; returning true keeps the key from the combo.
        if (key == Qt::Key_Delete) return true;
        // Enter or Right moves forward: from 名称 to the start day, and from 表示順 back round to 名称.
        if (enter || key == Qt::Key_Right) {
            (o == cmb名称 ? static_cast<QWidget*>(txt開始) : cmb名称)->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Left keeps focus on 名称, while from 表示順 it goes to the end day.
        if (key == Qt::Key_Left) {
            (o == cmb名称 ? static_cast<QWidget*>(cmb名称) : txt終了)->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return Form::eventFilter(o, e);
}

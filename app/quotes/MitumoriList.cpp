/*
 * The quotation list screen: a search by period, customer, person in charge, subject and order
 * fills the work table w見積一覧, and the grid shows it; rows are marked to delete them or to print
 * them, and the current row's quotation opens in the quotation screen. The constructor lays out
 * the controls at the western sizes. Form_Load then runs FormInit, which resizes the period for 年号
 * and binds the grid, clears the screen, sets loaded_ and calls Form_Activate, which may take a
 * customer and month handed over by another screen. Most database steps catch DbError, report it
 * and go on, and most then rebind the grid.
 */
#include "app/quotes/MitumoriList.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/base/Messages.h"
#include "app/core/dates.h"
#include "app/masters/MasterLookups.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/PrintHandOver.h"
#include "app/quotes/quote_calc.h"
#include "app/quotes/quote_list.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(MitumoriList);

namespace {

// The button row, left to right; the legend names F1, F2, F3, F6 to F12 and
// ESC. F10 is named under 検索条件 but does nothing.
const FormButton<MitumoriList> kMitumoriListButtons[] = {
    {0, u"cmd読込", u"読込", &MitumoriList::cmd読込_Click, {60, 300, 840, 700}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {900, 300, 840, 700}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {1740, 300, 840, 700}},
    {Qt::Key_F3, u"cmd顧客参照", u"顧客", &MitumoriList::cmd顧客参照_Click, {2580, 300, 840, 700}},
    {Qt::Key_F6, u"cmd削除", u"削除", &MitumoriList::cmd削除_Click, {3420, 300, 840, 700}},
    {Qt::Key_F7, u"cmd印刷", u"印刷", &MitumoriList::cmd印刷_Click, {4260, 300, 840, 700}},
    {Qt::Key_F8, u"cmd見積", u"見積書", &MitumoriList::cmd見積_Click, {5100, 300, 840, 700}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &MitumoriList::cmdクリア_Click, {5940, 300, 840, 700}},
    {0, u"cmd検索条件", u"検索条件", &MitumoriList::cmd検索条件_Click, {6780, 300, 840, 700}},
    {Qt::Key_F11, u"cmd全選択", u"全選択", &MitumoriList::cmd全選択_Click, {7620, 300, 840, 700}},
    {Qt::Key_F12, u"cmd全解除", u"全解除", &MitumoriList::cmd全解除_Click, {8460, 300, 840, 700}},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {9300, 300, 840, 700}},
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
};

// The mark and the date stay in the left pane.
constexpr GridColumn kColumns[] = {
    {.field = u"チェック", .widthTwips = 450, .align = GridAlign::Centre, .kind = CellKind::Check, .frozen = true},
    {.field = u"日付", .caption = u"日　付", .widthTwips = 1150, .align = GridAlign::Centre, .format = u"yy/mm/dd",
     .kind = CellKind::Date, .frozen = true},
    {.field = u"伝票番号", .caption = u"伝票番号", .widthTwips = 1125, .align = GridAlign::Centre, .kind = CellKind::Number},
    {.field = u"顧客名", .caption = u"顧　客　名", .widthTwips = 2820},
    {.field = u"金額", .caption = u"金　額", .widthTwips = 1455, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"件名", .caption = u"件名", .widthTwips = 2400},
    {.field = u"担当者", .caption = u"担当者", .widthTwips = 1200},
    {.field = u"売上伝票番号", .caption = u"売上伝票番号", .widthTwips = 1300, .align = GridAlign::Right,
     .kind = CellKind::Number},
};

// The period by 年号 ("和暦": era dates); sizes and lefts in twips within
// the period frame.
struct ListDateLayout {
    // All in twips: the frame's width, each date box's width, the end box's left and the tilde
    // label's left.
    int frameWidth, boxWidth, endLeft, tildeLeft;
    // The boxes' full date pattern, their year-month pattern and the grid's 日付 column pattern.
    const char16_t *boxPattern, *yearMonth, *gridPattern;
};
// Era dates need wider boxes: the frame grows from 3900 to 5940 twips, and the end box moves from
// 2480 to 3465.
constexpr ListDateLayout kListEra{5940, 2325, 3465, 3135, u"ggg ee年mm月dd日", u"ggg ee年 mm月", u"ee/mm/dd"};
// These sizes match the constructor's first placement, so FormInit moves nothing unless 年号 is 和暦.
constexpr ListDateLayout kListWestern{3900, 1335, 2480, 2150, u"yy/mm/dd", u"yyyy年 mm月", u"yy/mm/dd"};

// The task name given to ReportDbFailure for binding, rebinding and searching.
const QString kRead = u"見積一覧の読み込み"_s;

// A null value and an invalid date both give none, so every period check treats a half-typed box
// as empty.
std::optional<QDate> dayOf(const DateBox* box) {
    const Value v = box->GetValue();
    if (v.isNull()) return std::nullopt;
    const Date d = v.toDate();
    return d.isValid() ? std::optional<QDate>(d.date()) : std::nullopt;
}

void setDay(DateBox* box, QDate day) { box->SetValue(Value(Date(day))); }

}  // namespace

// Places everything at the western period sizes; FormInit resizes the period frame, boxes and
// tilde later.
MitumoriList::MitumoriList() : Form(u"MitumoriList"_s) {
    Setup(u"見積一覧"_s, 10605, 6960);
    // The arrows move the whole period by one month through moveMonth.
    cmdMonBef = MakeButton(this, u"cmdMonBef"_s, u"◀"_s, {120, 120, 315, 480});
    cmdMonNext = MakeButton(this, u"cmdMonNext"_s, u"▶"_s, {480, 120, 315, 480});
    connect(cmdMonBef, &QPushButton::clicked, this, &MitumoriList::cmdMonBef_Click);
    connect(cmdMonNext, &QPushButton::clicked, this, &MitumoriList::cmdMonNext_Click);
    ImFrame3D3 = MakeFrame(this, u"ImFrame3D3"_s, {900, 100, 3900, 495});
    MakeLabel(ImFrame3D3, u"lbl期間"_s, u"期間"_s, {60, 120, 500, 255}, Qt::AlignCenter);
    txt開始 = Place<DateBox>(ImFrame3D3, u"txt開始"_s, {600, 60, 1335, 360});
    Label15 = MakeLabel(ImFrame3D3, u"Label15"_s, u"～"_s, {2150, 120, 300, 255}, Qt::AlignCenter);
    txt終了 = Place<DateBox>(ImFrame3D3, u"txt終了"_s, {2480, 60, 1335, 360});
    for (DateBox* b : {txt開始, txt終了}) SetInputPalette(b);
    cmdHint = MakeButton(this, u"cmdHint"_s, u"?"_s, {9900, 120, 600, 480});
    connect(cmdHint, &QPushButton::clicked, this, &MitumoriList::cmdHint_Click);

    Frame3D* buttons = MakeFrame(this, u"fraボタン"_s, {120, 700, 10260, 1080});
    SetButtons(buttons, kMitumoriListButtons);
    MakeKeyLegend(MakeFrame(buttons, u"fraKeys"_s, {60, 40, 10140, 255}), u"F1 F2 F3 F6 F7 F8 F9 F10 F11 F12 ESC",
                  {u"cmd戻る", u"cmdメニュー", u"cmd顧客参照", u"cmd削除", u"cmd印刷", u"cmd見積", u"cmdクリア",
                   u"cmd検索条件", u"cmd全選択", u"cmd全解除", u"cmd閉じる"});

    // Bound to w見積一覧 only in FormInit; the mark and date columns stay frozen on the left.
    Grid見積一覧 = Place<DataGrid>(this, u"Grid見積一覧"_s, {120, 1860, 10365, 4980});
    Grid見積一覧->SetColumns(kColumns);
    // A double-click flips the mark of its row.
    connect(Grid見積一覧, &DataGrid::RowActivated, this, [this](int row) {
        // An activation that reports no column is ignored.
        if (row < 0 || Grid見積一覧->ActivationColumn() < 0) return;
        try {
            // Writes the flipped mark through the grid into the work table; a failed write is
            // reported.
            Grid見積一覧->SetCell(row, Cチェック, Value(!Grid見積一覧->Cell(row, Cチェック).toBool()));
        } catch (const DbError& e) {
            ReportDbFailure(e, u"見積一覧の書き込み"_s);
        }
    });

    // Overlays the grid and stays hidden until 検索条件 opens it. It holds cmb顧客名, so the customer box
    // is visible only while the panel is open, which the end box's keys check.
    Ct検索条件 = MakeFrame(this, u"Ct検索条件"_s, {1800, 1900, 6900, 2400});
    Ct検索条件->setAutoFillBackground(true);
    MakeLabel(Ct検索条件, u"lbl検索条件"_s, u"検索条件指定"_s, {60, 60, 6780, 330}, Qt::AlignCenter);
    MakeLabel(Ct検索条件, u"lbl顧客名"_s, u"顧客名"_s, {120, 480, 1000, 330}, Qt::AlignCenter);
    cmb顧客名 = Place<ComboBox>(Ct検索条件, u"cmb顧客名"_s, {1180, 480, 3600, 360});
    MakeLabel(Ct検索条件, u"lbl担当"_s, u"担当"_s, {120, 900, 1000, 330}, Qt::AlignCenter);
    cmb担当 = Place<ComboBox>(Ct検索条件, u"cmb担当"_s, {1180, 900, 2400, 360});
    // Only the person-in-charge box takes free typing.
    cmb担当->SetTypingAllowed(true);
    MakeLabel(Ct検索条件, u"lbl表示順"_s, u"表示順"_s, {120, 1320, 1000, 330}, Qt::AlignCenter);
    Cmb表示順 = Place<ComboBox>(Ct検索条件, u"Cmb表示順"_s, {1180, 1320, 2400, 360});
    MakeLabel(Ct検索条件, u"lbl件名"_s, u"件　名"_s, {120, 1740, 1000, 330}, Qt::AlignCenter);
    txt件名 = Place<TextBox>(Ct検索条件, u"txt件名"_s, {1180, 1740, 3600, 360});
    for (QWidget* w : std::initializer_list<QWidget*>{cmb顧客名, cmb担当, Cmb表示順, txt件名}) SetInputPalette(w);
    const struct {
        const char16_t* name;
        const char16_t* caption;
        void (MitumoriList::*click)();
        int top;
    } panelButtons[] = {{u"cmd条件クリア", u"クリア", &MitumoriList::cmd条件クリア_Click, 480},
                        {u"cmd検索実行", u"検索", &MitumoriList::cmd検索実行_Click, 1020},
                        {u"cmd条件閉じる", u"閉じる", &MitumoriList::cmd条件閉じる_Click, 1560}};
    // Each button's click goes straight to its member function.
    for (const auto& b : panelButtons) {
        CommandButton* c = MakeButton(Ct検索条件, QString::fromUtf16(b.name), QString::fromUtf16(b.caption), {5100, b.top, 1500, 450});
        connect(c, &QPushButton::clicked, this, b.click);
    }
    Ct検索条件->hide();

    PBar = Place<ProgressBar>(this, u"PBar"_s, {2700, 4000, 5250, 400});
    PBar->hide();
    // The print choice calls cmd印刷サブ_Click with the index of the button pressed.
    SelEnt = MakePrintChoice(this, {3500, 1860, 3000, 560}, {60, 60, 900, 440}, 960, [this](int i) { cmd印刷サブ_Click(i); });

    // Only these four fields pass through eventFilter; cmb担当 and txt件名 keep their own keys.
    for (QWidget* w : std::initializer_list<QWidget*>{cmb顧客名, Cmb表示順, txt開始, txt終了}) w->installEventFilter(this);
}

// ---------------------------------------------------------------- life cycle

void MitumoriList::Form_Load() {
    CenterOnOwner();
    // FormInit binds the grid before Clear見積一覧 rebinds it.
    FormInit();
    Clear見積一覧();
    // Set before Form_Activate, so a hand-over that is already waiting is taken on this first
    // call.
    loaded_ = true;
    Form_Activate();
}

void MitumoriList::FormInit() {
    // Any 年号 other than 和暦 gives the western layout.
    const ListDateLayout& d = 自社情報Settings.年号 == u"和暦" ? kListEra : kListWestern;
    PlaceTwips(ImFrame3D3, {900, 100, d.frameWidth, 495});
    PlaceTwips(txt開始, {600, 60, d.boxWidth, 360});
    PlaceTwips(txt終了, {d.endLeft, 60, d.boxWidth, 360});
    PlaceTwips(Label15, {d.tildeLeft, 120, 300, 255});
    for (DateBox* b : {txt開始, txt終了})
        b->SetPatterns(QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.yearMonth));
    Grid見積一覧->SetColumnFormat(C日付, QString::fromUtf16(d.gridPattern));
    try {
        Grid見積一覧->BindTable([] { return DataEnv.WorkDB; }, u"w見積一覧"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, kRead);
    }
}

void MitumoriList::Form_Activate() {
    // The hand-over is taken once the load has finished, and only whole.
    if (!loaded_ || FormHandOver.List名称.isEmpty() || !FormHandOver.List日付.isValid()) return;
    // Offset 0 gives the month of the date handed over: a date on the 15th gives that month's 1st
    // to its last day.
    const auto [first, last] = MonthOf(FormHandOver.List日付.date(), 0);
    cmb顧客名->SetText(FormHandOver.List名称);
    setDay(txt開始, first);
    setDay(txt終了, last);
    Read見積一覧();
    // Emptied after the search, so a later activation does not search again.
    FormHandOver.List名称.clear();
    FormHandOver.List日付 = Date();
}

void MitumoriList::rebind() {
    try {
        Grid見積一覧->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, kRead);
    }
}

void MitumoriList::Clear見積一覧() {
    try {
        // Emptying the work table empties the grid once rebind runs, even when the emptying
        // failed.
        Clear見積一覧Table();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"見積一覧のクリア"_s);
    }
    rebind();
    txt開始->SetValue(Value());
    txt終了->SetValue(Value());
    // The order words are loaded but the box is left empty; leaving it empty fills in the first
    // word.
    Cmb表示順->SetWords(見積一覧表示順);
    for (ComboBox* c : {cmb顧客名, cmb担当, Cmb表示順}) c->SetText(QString());
    txt件名->clear();
    AddCmd顧客名in見積一覧();
    Read担当();
}

void MitumoriList::AddCmd顧客名in見積一覧() {
    try {
        // When no list comes back, the customer box keeps the words it had.
        if (const auto names = Read見積顧客名List()) cmb顧客名->ReplaceWords(*names);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客一覧の読み込み"_s);
    }
}

void MitumoriList::Read担当() {
    try {
        cmb担当->ReplaceWords(Read見積担当List());
    } catch (const DbError& e) {
        // Unlike the customer list, a failed read leaves the person-in-charge list empty.
        cmb担当->ReplaceWords({});
        ReportDbFailure(e, u"担当一覧の読み込み"_s);
    }
}

// ---------------------------------------------------------------- search

void MitumoriList::Read見積一覧() {
    PBar->show();
    // The bar's steps 10, 30, 50, 80 and 100 are fixed marks, not measured progress.
    PBar->Show(10);
    // The current month is filled in only when both boxes are empty; with one box filled, the
    // empty one goes to the filter as none.
    if (!dayOf(txt開始) && !dayOf(txt終了)) {
        const auto [first, last] = MonthOf(Today(), 0);
        setDay(txt開始, first);
        setDay(txt終了, last);
    }
    PBar->Show(30);
    // The filter takes each condition as its box shows it, including empty texts.
    const 見積一覧Filter f{cmb顧客名->Text(), dayOf(txt開始), dayOf(txt終了), cmb担当->Text(), txt件名->text(),
                          Cmb表示順->Text()};
    PBar->Show(50);
    try {
        ::Read見積一覧(f, 自社情報Settings.単価数量ゼロ表示);
    } catch (const DbError& e) {
        // The list stays empty.
        ReportDbFailure(e, kRead);
    }
    PBar->Show(80);
    rebind();
    // The cursor goes to the first row with a date. When no row has one, the focus stays where it
    // was.
    const int first = Grid見積一覧->FindRow([this](int r) { return !Grid見積一覧->Cell(r, C日付).isNull(); });
    if (first >= 0) {
        Grid見積一覧->SetCurrentRow(first);
        Grid見積一覧->setFocus(Qt::OtherFocusReason);
    }
    PBar->Show(100);
    PBar->hide();
}

// Needs both boxes. The new month comes from the start date alone: with months -1 and a start in
// March, the period becomes the whole of February whatever the end was.
void MitumoriList::moveMonth(int months) {
    const auto start = dayOf(txt開始);
    if (!start || !dayOf(txt終了)) return;
    const auto [first, last] = MonthOf(*start, months);
    setDay(txt開始, first);
    setDay(txt終了, last);
    Read見積一覧();
}

// ---------------------------------------------------------------- marks, delete, print, open

bool MitumoriList::ChkGrid見積一覧() {
    // An empty grid returns false without a message.
    if (Grid見積一覧->RowCount() == 0) return false;
    // The cursor moves to the first marked row; with no row marked, the user is told and false is
    // returned.
    if (Grid見積一覧->MoveToRow([this](int r) { return Grid見積一覧->Cell(r, Cチェック).toBool(); })) return true;
    ShowMsg(Msg::行指定指定なし);
    return false;
}

void MitumoriList::Delete見積一覧() {
    if (!ChkGrid見積一覧()) {
        cmb顧客名->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing is deleted unless the user confirms.
    if (!ShowMsg(Msg::削除伝票確認2, u"指定された見積書"_s)) return;
    try {
        ::Delete見積一覧();
    } catch (const DbError& e) {
        // Rolled back: the list and its marks stay.
        ReportDbFailure(e, u"見積書の削除"_s);
        return;
    }
    // Searching again with the same conditions drops the deleted quotations from the grid.
    Read見積一覧();
    Grid見積一覧->setFocus(Qt::OtherFocusReason);
}

void MitumoriList::OnOff見積一覧(bool marked) {
    try {
        ::OnOff見積一覧(marked);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"見積一覧の書き込み"_s);
    }
    // Rebinding shows the marks written into the table.
    rebind();
    cmb顧客名->setFocus(Qt::OtherFocusReason);
}

void MitumoriList::cmd印刷_Click() {
    SelEnt->show();
    SelEnt->raise();
}

void MitumoriList::cmd印刷サブ_Click(int index) {
    SelEnt->hide();
    // Index 2 only closes the choice; index 1 previews and the other indexes print.
    if (index == 2) return;
    Prn見積一覧(index == 1);
}

void MitumoriList::Prn見積一覧(bool preview) {
    // The boxes as they show now; the rows as last searched, marked or not.
    一覧印刷データ.名称 = cmb顧客名->Text();
    // The period is printed as its boxes show it, which may differ from the period last searched.
    一覧印刷データ.開始日付 = txt開始->DayText();
    一覧印刷データ.終了日付 = txt終了->DayText();
    RunMasterLayout(u"rpt見積一覧"_s, preview, false);
}

void MitumoriList::cmd見積_Click() {
    const int row = Grid見積一覧->CurrentRow();
    if (row < 0) return;
    const Value number = Grid見積一覧->Cell(row, C伝票番号);
    // A row without a number opens nothing.
    if (number.isNull() || number.toString().isEmpty()) return;
    // The number is handed over as integer text; the quotation screen reads FormHandOver.Open見積番号.
    FormHandOver.Open見積番号 = QString::number(number.toInt());
    OpenScreen(u"Mitumori"_s);
}

void MitumoriList::cmd顧客参照_Click() {
    const std::optional<QString> name = LookupCustomer(this);
    // A cancelled or empty lookup returns the focus to the customer box and leaves its text as it
    // was.
    if (name && !name->isEmpty()) {
        cmb顧客名->SetText(*name);
        Cmb表示順->setFocus(Qt::OtherFocusReason);
    } else {
        cmb顧客名->setFocus(Qt::OtherFocusReason);
    }
}

void MitumoriList::cmdクリア_Click() {
    Clear見積一覧();
    // The period boxes are empty now; leaving the start box fills in the current month.
    txt開始->setFocus(Qt::OtherFocusReason);
}

void MitumoriList::cmd検索条件_Click() {
    Ct検索条件->show();
    Ct検索条件->raise();
    cmb担当->setFocus(Qt::OtherFocusReason);
}

// Clears only the panel's conditions; the period and the grid are left as they are.
void MitumoriList::cmd条件クリア_Click() {
    for (ComboBox* c : {cmb顧客名, cmb担当, Cmb表示順}) c->SetText(QString());
    txt件名->clear();
}

void MitumoriList::cmd検索実行_Click() {
    // The search runs before the panel hides, so the boxes it reads are still current.
    Read見積一覧();
    Ct検索条件->hide();
}

void MitumoriList::cmd条件閉じる_Click() {
    Ct検索条件->hide();
    Grid見積一覧->setFocus(Qt::OtherFocusReason);
}

void MitumoriList::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

// ---------------------------------------------------------------- field keys and leaving

bool MitumoriList::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // A focus lost to another window or to a popup, such as the combo's own drop-down, fills
        // in nothing.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return Form::eventFilter(o, e);
        // An empty period box takes the current month's first or last day.
        if (o == txt開始 && txt開始->text().trimmed().isEmpty()) {
            const auto [first, last] = MonthOf(Today(), 0);
            setDay(txt開始, first);
            // The end box is filled only when it is empty, so an end typed earlier is kept.
            if (!dayOf(txt終了)) setDay(txt終了, last);
        } else if (o == txt終了 && txt終了->text().trimmed().isEmpty()) {
            setDay(txt終了, MonthOf(Today(), 0).second);
        } else if (o == Cmb表示順 && Cmb表示順->Text().isEmpty()) {
            // An empty order box takes the first order word.
            Cmb表示順->SetText(見積一覧表示順[0]);
        }
        return Form::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter or Right moves from customer to order and from order to the start date; Left moves
    // from order back to customer.
    if (o == cmb顧客名 || o == Cmb表示順) {
        if (enter || key == Qt::Key_Right) {
            (o == cmb顧客名 ? static_cast<QWidget*>(Cmb表示順) : txt開始)->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (o == Cmb表示順 && key == Qt::Key_Left) {
            cmb顧客名->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;  // the combos themselves refuse typing and Delete
    }
    if (o == txt終了) {
        if (enter) {
            // Enter moves to the customer box only while the search panel is open.
            if (cmb顧客名->isVisible()) cmb顧客名->setFocus(Qt::OtherFocusReason);
            // An empty end takes the last day of the current month before the search.
            if (!dayOf(txt終了)) setDay(txt終了, MonthOf(Today(), 0).second);
            // The search runs only when both period boxes hold valid dates.
            if (dayOf(txt開始) && dayOf(txt終了)) Read見積一覧();
            return true;
        }
        if (key == Qt::Key_Down && cmb顧客名->isVisible()) {
            cmb顧客名->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Left) {
            txt開始->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return Form::eventFilter(o, e);
}

/*
 * Drives the invoice list screen: it lays out the period, closing-day and total boxes, a grid
 * bound to the work table w請求一覧, and a hidden print panel with the B-650 receipt panel. A read
 * runs Chk請求条件 first, which fills empty period boxes from the closing day or the current month.
 * Calc請求書 then fills the table through Calc請求一覧, shows the total and rebinds the grid. Ticks live
 * in the grid's prn column. Each print path collects the ticked names in list order and hands them
 * to the batch invoice, summary invoice or list layout. eventFilter chains Enter and the arrow
 * keys through start, end and closing day, and Enter on the closing day reads.
 */
#include "app/lists/SeikyuList.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/base/Messages.h"
#include "app/core/codes.h"
#include "app/core/counters.h"
#include "app/lists/InvoiceList.h"
#include "app/lists/InvoiceSheets.h"
#include "app/lists/LedgerListScreen.h"
#include "app/lists/SalesList.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/BatchInvoiceData.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"
#include "app/shell/Hint.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <optional>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(SeikyuList);

namespace {

// Each row gives the key, the button name, its caption, its handler and its twips rectangle; the
// Escape row has only the key and its handler.
const FormButton<SeikyuList> kSeikyuListButtons[] = {
    {0, u"cmd読込", u"読込", &SeikyuList::cmd読込_Click, {60, 60, 780, 800}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {840, 60, 780, 800}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &SeikyuList::cmdメニュー_Click, {1620, 60, 780, 800}},
    {Qt::Key_F7, u"cmd印刷", u"印刷", &SeikyuList::cmd印刷_Click, {2400, 60, 780, 800}},
    {Qt::Key_F8, u"cmd元帳", u"元帳", &SeikyuList::cmd元帳_Click, {3180, 60, 780, 800}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &SeikyuList::cmdクリア_Click, {3960, 60, 780, 800}},
    {Qt::Key_F11, u"cmd全選択", u"全選択", &SeikyuList::cmd全選択_Click, {4740, 60, 780, 800}},
    {Qt::Key_F12, u"cmd全解除", u"全解除", &SeikyuList::cmd全解除_Click, {5520, 60, 780, 800}},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {6300, 60, 780, 800}},
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
};


// The order must match enum Col: Cprn and C名称 are used as column indices into this grid, so moving
// a column here breaks the ticks and the ledger hand-over.
constexpr GridColumn kSeikyuColumns[] = {
    {.field = u"prn", .caption = u"", .widthTwips = 400, .align = GridAlign::Centre, .format = u"", .kind = CellKind::Check},
    {.field = u"名称", .caption = u"顧 客 名", .widthTwips = 3300, .format = u""},
    {.field = u"金額", .caption = u"金   額", .widthTwips = 1500, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"住所1", .caption = u"住    所", .widthTwips = 3025, .format = u""},
    {.field = u"電話番号", .caption = u"電話番号", .widthTwips = 1500, .format = u""},
    {.field = u"code", .caption = u"code", .widthTwips = 675, .align = GridAlign::Right, .format = u"", .kind = CellKind::Number},
};

// The geometry of the period frame in twips. The era pattern needs wider boxes, so the tilde, the
// end box and the closing-day frame all move right with it.
struct PeriodLayout {
    const char16_t *boxPattern, *yearMonth;
    int frameWidth, endLeft, boxWidth, tildeLeft, closingLeft;
};
// Western case: the start box spans 780 to 2115, the tilde 2200 to 2500, and the end box starts at
// 2500. In the era case the start box ends at 3105, the tilde sits at 3225, and the end box runs
// from 3600 to 5925, inside the 6010-wide frame.
constexpr PeriodLayout kSeikyuWestern{u"yy/mm/dd", u"yyyy年mm月", 3900, 2500, 1335, 2200, 4780};
constexpr PeriodLayout kSeikyuEra{u"ggg ee年mm月dd日", u"ggg ee年mm月", 6010, 3600, 2325, 3225, 6980};
// The era layout is chosen only when the company's 年号 setting is exactly "和暦"; any other value
// gives the western layout.
const PeriodLayout& dateLayout() { return 自社情報Settings.年号 == u"和暦" ? kSeikyuEra : kSeikyuWestern; }

// Detailed invoices by paper: the layout row and layout; anything else is A4.
struct BatchRoute {
    // Matched against the paper name exactly. B-640B has no row and takes the sheet path in
    // Prn一括請求書; A4白紙 has no row either and takes the default A4 layout.
    const char16_t* paper;
    const char16_t* 型番;
    const char16_t* layout;
    // When this is nonzero, Prn一括請求書 sets 請求書印刷データ.TotalPage from the prepared lines. When it is
    // 0, TotalPage is not set by this code.
    int linesPerPage;  // 0: the layout counts its pages itself
};
const BatchRoute kRoutes[] = {
    {u"B-610", u"B610", u"rpt請求明細610", 0}, {u"B-620", u"B620", u"rpt請求明細620", 0},
    {u"B-630", u"B630", u"rptB630", 0},       {u"B-640", u"B640", u"rptB640", 10},
    {u"B-650", u"B650", u"rptB650", 14},
};

// The title of failure reports for binding, reading and rebinding the list.
const QString kSeikyuListRead = u"請求一覧の読み込み"_s;

}  // namespace

SeikyuList::SeikyuList() : Form(u"SeikyuList"_s) {
    // The period boxes get the western geometry here. FormInit places them again once the date
    // setting is known.
    Setup(u"請求一覧"_s, 10965, 8310);
    cmdMonBef = MakeButton(this, u"cmdMonBef"_s, u"◀"_s, {120, 120, 315, 540});
    cmdMonNext = MakeButton(this, u"cmdMonNext"_s, u"▶"_s, {480, 120, 315, 540});
    connect(cmdMonBef, &QPushButton::clicked, this, &SeikyuList::cmdMonBef_Click);
    connect(cmdMonNext, &QPushButton::clicked, this, &SeikyuList::cmdMonNext_Click);

    ImFrame期間 = MakeFrame(this, u"ImFrame3D3"_s, {840, 120, 3900, 540});
    MakeLabel(ImFrame期間, u"lbl期間"_s, u"期 間"_s, {60, 90, 660, 360});
    txt開始 = Place<DateBox>(ImFrame期間, u"txt開始"_s, {780, 90, 1335, 360});
    MakeLabel(ImFrame期間, u"Label15"_s, u"～"_s, {2200, 90, 300, 360}, Qt::AlignCenter);
    txt終了 = Place<DateBox>(ImFrame期間, u"txt終了"_s, {2500, 90, 1335, 360});
    ImFrame締日 = MakeFrame(this, u"ImFrame締日"_s, {4780, 120, 1500, 540});
    MakeLabel(ImFrame締日, u"lbl締日"_s, u"締　日"_s, {60, 90, 900, 360});
    txt締日 = Place<TextBox>(ImFrame締日, u"txt締日"_s, {1000, 97, 420, 345});
    // Routes their keys through eventFilter, where Enter and the arrows move focus and fill empty
    // dates.
    for (QWidget* w : std::initializer_list<QWidget*>{txt開始, txt終了, txt締日}) w->installEventFilter(this);

    cmdHint = MakeButton(this, u"cmdHint"_s, u"?"_s, {10200, 60, 615, 570});
    connect(cmdHint, &QPushButton::clicked, this, &SeikyuList::cmdHint_Click);

    Frame3D* buttons = MakeFrame(this, u"ImFrame3D6"_s, {3480, 720, 7200, 1200});
    SetButtons(buttons, kSeikyuListButtons);
    Label37 = MakeLegendStrip(buttons, u"Label37"_s, {60, 900, 7080, 240});
    MakeKeyLegend(Label37, u"F1 F2 F7 F8 F9 F11 F12 ESC",
                  {u"cmd戻る", u"cmdメニュー", u"cmd印刷", u"cmd元帳", u"cmdクリア", u"cmd全選択", u"cmd全解除", u"cmd閉じる"});

    Frame3D* total = MakeFrame(this, u"ImFrame合計"_s, {180, 1440, 3000, 480});
    MakeLabel(total, u"lbl合計"_s, u"合計"_s, {60, 60, 600, 360});
    txt合計 = Place<NumberBox>(total, u"txt合計"_s, {720, 60, 2200, 360});
    txt合計->SetPattern(u"#,##0"_s);
    txt合計->setReadOnly(true);

    Frame3D* list = MakeFrame(this, u"ImFrame一覧"_s, {165, 2025, 10500, 6020});
    Grid請求一覧 = Place<DataGrid>(list, u"Grid請求一覧"_s, {30, 30, 10440, 5960});
    Grid請求一覧->SetColumns(kSeikyuColumns);
    Grid請求一覧->installEventFilter(this);
    connect(Grid請求一覧, &DataGrid::CellClicked, this, [this](int row, int col) {
        // Only a click in the tick column changes a tick; clicks elsewhere just move the current
        // row.
        if (col == Cprn) toggleTick(row);
    });
    // cmd元帳_Click reads the current row, so activating a row opens the ledger of that customer.
    connect(Grid請求一覧, &DataGrid::RowActivated, this, [this](int) { cmd元帳_Click(); });

    // Stays hidden except while Calc請求書 reads.
    PBar = Place<ProgressBar>(this, u"PBar"_s, {4380, 3900, 2655, 375});
    PBar->hide();
    buildPrintPanels();
}

// Builds the print panel and the receipt panel, both hidden until cmd印刷_Click. The receipt widgets
// are copied into the form's members so the rest of the form uses them directly.
void SeikyuList::buildPrintPanels() {
    Sel印刷 = MakeFrame(this, u"Sel印刷"_s, {3660, 2220, 4905, 3885});
    MakeLabel(Sel印刷, u"lbl印刷選択"_s, u"印刷選択"_s, {120, 60, 2000, 330});
    opt印刷選択 = new QButtonGroup(this);
    const char16_t* options[] = {u"請求書一括印刷", u"合計請求書一括印刷", u"請求リスト", u"請求リストプレビュー"};
    // The button ids 0 to 3 are the cases of the switch in cmd実行印刷_Click. The rows sit 390 twips
    // apart, at 450, 840, 1230 and 1620.
    for (int i = 0; i < 4; ++i) {
        auto* o = Place<QRadioButton>(Sel印刷, u"opt印刷選択"_s + QString::number(i), {240, 450 + i * 390, 2800, 330});
        o->setText(QString::fromUtf16(options[i]));
        opt印刷選択->addButton(o, i);
    }
    MakeLabel(Sel印刷, u"lbl印刷部数"_s, u"印刷部数"_s, {240, 2100, 1300, 330});
    nm印刷部数 = Place<NumberBox>(Sel印刷, u"nm印刷部数"_s, {1600, 2100, 800, 330});
    nm印刷部数->SetPattern(u"####0"_s);
    nm印刷部数->SetRange(0, 9999);
    MakeLabel(Sel印刷, u"lbl印刷日付"_s, u"印刷日付"_s, {240, 2520, 1300, 330});
    dt請求書印刷日 = Place<DateBox>(Sel印刷, u"dt請求書印刷日"_s, {1600, 2520, 2200, 330});
    MakeLabel(Sel印刷, u"lbl請求明細用紙"_s, u"請求明細用紙"_s, {240, 2940, 1300, 330});
    cmb請求明細用紙 = Place<ComboBox>(Sel印刷, u"cmb請求明細用紙"_s, {1600, 2940, 1600, 330});
    // Its focus-out is caught in eventFilter, which shows or hides the receipt panel for the paper
    // chosen.
    cmb請求明細用紙->installEventFilter(this);
    auto* run = MakeButton(Sel印刷, u"cmd実行印刷"_s, u"実行"_s, {3500, 450, 1200, 600});
    auto* close = MakeButton(Sel印刷, u"cmd選択閉じる"_s, u"閉じる"_s, {3500, 1200, 1200, 600});
    connect(run, &QPushButton::clicked, this, &SeikyuList::cmd実行印刷_Click);
    connect(close, &QPushButton::clicked, this, &SeikyuList::cmd選択閉じる_Click);
    Sel印刷->hide();

    receipt.Build(this, {960, 5880, 5175, 1935});
    Cn但書 = receipt.Cn但書;
    cmb但書 = receipt.cmb但書;
    Dt領収書日付 = receipt.Dt領収書日付;
    num領収書番号MAX = receipt.num領収書番号MAX;
    Lbl領収書番号印刷 = receipt.Lbl領収書番号印刷;
}

// Clear請求一覧 runs FormInit again and empties the work table, so the screen opens with an empty list
// and empty boxes.
void SeikyuList::Form_Load() {
    CenterOnOwner();
    FormInit();
    Clear請求一覧();
}

// A failed bind is reported and the rest still runs, so the boxes are still laid out and the paper
// list is still filled.
void SeikyuList::FormInit() {
    try {
        // The grid is handed a function that returns DataEnv.WorkDB, not a fixed handle.
        Grid請求一覧->BindTable([] { return DataEnv.WorkDB; }, u"w請求一覧"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, kSeikyuListRead);
    }
    const PeriodLayout& d = dateLayout();
    for (DateBox* b : {txt開始, txt終了})
        b->SetPatterns(QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.yearMonth));
    PlaceTwips(ImFrame期間, {840, 120, d.frameWidth, 540});
    PlaceTwips(txt開始, {780, 90, d.boxWidth, 360});
    PlaceTwips(txt終了, {d.endLeft, 90, d.boxWidth, 360});
    PlaceTwips(ImFrame期間->findChild<QLabel*>(u"Label15"_s), {d.tildeLeft, 90, 300, 360});
    PlaceTwips(ImFrame締日, {d.closingLeft, 120, 1500, 540});
    Grid請求一覧->SetColumnCaption(C名称, u"顧 客 名"_s);
    cmb請求明細用紙->SetWords({u"B-610"_s, u"B-620"_s, u"B-630"_s, u"B-640"_s, u"B-640B"_s, u"B-650"_s, u"A4白紙"_s});
    // An empty paper setting falls back to B-610.
    cmb請求明細用紙->SetText(用紙Settings.請求書用紙.isEmpty() ? u"B-610"_s : 用紙Settings.請求書用紙);
}

// Each step has its own try, so a failed delete still rebinds the grid and empties the boxes.
void SeikyuList::Clear請求一覧() {
    FormInit();
    try {
        DataEnv.WorkDB.execute(u"delete from w請求一覧"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"請求一覧のクリア"_s);
    }
    try {
        Grid請求一覧->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, kSeikyuListRead);
    }
    txt開始->SetValue(Value());
    txt終了->SetValue(Value());
    txt締日->clear();
    txt合計->SetValue(Value());
    Read但書();
}

void SeikyuList::Read但書() { receipt.Read但書(); }

std::optional<QDate> SeikyuList::start() const { return txt開始->Day(); }
std::optional<QDate> SeikyuList::end() const { return txt終了->Day(); }

// An empty box is accepted with day left as nullopt. An entry that ParseClosingDay rejects is
// reported, cleared and focused, and day is not set.
bool SeikyuList::checkClosingDay(std::optional<int>& day) {
    const ClosingDayEntry c = ParseClosingDay(txt締日->text());
    if (!c.valid) {
        ShowMsg(Msg::入力範囲外, u"締日"_s);
        txt締日->clear();
        txt締日->setFocus();
        return false;
    }
    day = c.empty ? std::nullopt : std::optional(c.day);
    return true;
}

// Without a closing day, only empty boxes are filled: the start with the 1st of this month, and
// the end with the 1st plus daysInMonth - 1, so a 30-day month ends on the 30th. With a closing
// day, both boxes are overwritten by PreviousBillingPeriod even when filled. When it gives
// nothing, the boxes stay as they are.
bool SeikyuList::Chk請求条件() {
    std::optional<int> closing;
    if (!checkClosingDay(closing)) return false;
    if (!closing) {
        if (!start()) txt開始->SetValue(Value(Date(QDate(Today().year(), Today().month(), 1))));
        if (!end()) {
            const QDate first(Today().year(), Today().month(), 1);
            txt終了->SetValue(Value(Date(first.addDays(first.daysInMonth() - 1))));
        }
    } else if (const auto p = PreviousBillingPeriod(*closing, Today())) {
        txt開始->SetValue(Value(Date::parse(p->開始日)));
        txt終了->SetValue(Value(Date::parse(p->終了日)));
    }
    return periodGiven();
}

bool SeikyuList::periodGiven() { return PeriodBoxesFilled(txt開始, txt終了); }

// Checks the closing day again because movePeriod also calls this method. Only the closing day and
// the end date go to the selection; an empty end is passed as a null QDate.
void SeikyuList::Calc請求書() {
    std::optional<int> closing;
    if (!checkClosingDay(closing)) return;
    YieldToWindows();
    PBar->show();
    std::optional<Money> total;
    try {
        total = Calc請求一覧(closing, end().value_or(QDate()), [this](int p) { PBar->Show(p); });
    } catch (const DbError& e) {
        ReportDbFailure(e, kSeikyuListRead);
        // Emptying the table after a failed read keeps partial rows off the grid; the total box
        // then shows nothing, since total stays empty.
        try {
            DataEnv.WorkDB.execute(u"delete from w請求一覧"_s);
        } catch (const DbError& clearError) {
            // The list could not be emptied either: say so, so that rows
            // left from before are not taken for this read's.
            ReportDbFailure(clearError, u"一覧の消去"_s);
        }
    }
    txt合計->SetValue(total ? Value(total->toDouble()) : Value());
    PBar->hide();
    try {
        Grid請求一覧->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, kSeikyuListRead);
    }
}

void SeikyuList::cmd読込_Click() {
    if (Chk請求条件()) Calc請求書();
}

// Needs both ends filled. An empty closing day is passed as 0, which StepPeriod treats as the
// calendar month. The moved period is read at once.
void SeikyuList::movePeriod(int step) {
    if (!start() || !end()) return;
    std::optional<int> closing;
    if (!checkClosingDay(closing)) return;
    const auto p = StepPeriod(*start(), *end(), closing.value_or(0), step);
    if (!p) return;
    txt開始->SetValue(Value(Date::parse(p->開始日)));
    txt終了->SetValue(Value(Date::parse(p->終了日)));
    Calc請求書();
}

// After the ticks change, the first row becomes current when none is; on an empty list, focus
// returns to the start box.
void SeikyuList::OnOff請求一覧(bool flag) {
    try {
        Set請求一覧Ticks(flag);
        Grid請求一覧->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"請求一覧の選択"_s);
    }
    Grid請求一覧->setFocus();
    if (Grid請求一覧->RowCount() > 0 && Grid請求一覧->CurrentRow() < 0) Grid請求一覧->SetCurrentRow(0);
    if (Grid請求一覧->CurrentRow() < 0) txt開始->setFocus();
}

void SeikyuList::toggleTick(int row) {
    // Space with no current row arrives here as -1 and is ignored.
    if (row < 0 || row >= Grid請求一覧->RowCount()) return;
    try {
        // SetCell can throw DbError; the failure is reported and nothing else changes here.
        Grid請求一覧->SetCell(row, Cprn, !Grid請求一覧->Cell(row, Cprn).toBool());
    } catch (const DbError& e) {
        ReportDbFailure(e, u"請求一覧の選択"_s);
    }
}

// Hands the current customer and the period over to UriageList; with no current row the name is
// empty. An empty period box leaves the earlier hand-over value of that end in place.
void SeikyuList::cmd元帳_Click() {
    const int row = Grid請求一覧->CurrentRow();
    FormHandOver.List名称 = row < 0 ? QString() : Grid請求一覧->Cell(row, C名称).toString();
    if (start()) FormHandOver.List開始日 = Date(*start());
    if (end()) FormHandOver.List終了日 = Date(*end());
    FormHandOver.List日付 = Date();
    FormHandOver.List締日 = ParseClosingDay(txt締日->text()).day;
    OpenScreen(u"UriageList"_s);
}

void SeikyuList::cmdメニュー_Click() { ShowForm(HomeFormName); }

void SeikyuList::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

// ---------------------------------------------------------------- print panel

void SeikyuList::cmd印刷_Click() {
    Sel印刷->show();
    Sel印刷->raise();
    // The date patterns are set on each opening, so a change of the western-date setting shows
    // without rebuilding the panel.
    if (Is西暦()) dt請求書印刷日->SetPatterns(u"yyyy/mm/dd"_s, u"yyyy/mm/dd"_s, u"yyyy/mm/dd"_s);
    else dt請求書印刷日->SetPatterns(u"gggee年mm月dd日"_s, u"gggee年mm月dd日"_s, u"gggee年mm月"_s);
    // Each opening resets the copies to 1 and empties the print date; an empty print date reaches
    // the invoice preparation as no date.
    nm印刷部数->SetValue(1);
    dt請求書印刷日->SetValue(Value());
    showReceiptPanel();
}

void SeikyuList::showReceiptPanel() {
    // Only B-650 prints receipts, so only that paper fills and shows the receipt-note panel.
    if (cmb請求明細用紙->Text() == u"B-650") receipt.Fill();
    else Cn但書->hide();
}

void SeikyuList::cmd実行印刷_Click() {
    YieldToWindows();
    // An empty combo falls back to the stored paper setting.
    const QString paper = cmb請求明細用紙->Text().isEmpty() ? 用紙Settings.請求書用紙 : cmb請求明細用紙->Text();
    // When no option is checked, checkedId gives -1: nothing prints, and the panel still closes.
    switch (opt印刷選択->checkedId()) {
    case 0: Prn一括請求書(paper); break;
    case 1: Prn一括合計請求書(); break;
    case 2: Prn請求リスト(false); break;
    case 3: Prn請求リスト(true); break;
    default: break;
    }
    cmd選択閉じる_Click();
}

void SeikyuList::cmd選択閉じる_Click() {
    Sel印刷->hide();
    txt開始->setFocus();
}

void SeikyuList::Prn請求リスト(bool preview) {
    一覧印刷データ.開始日付 = txt開始->DayText();
    一覧印刷データ.終了日付 = txt終了->DayText();
    const Value total = txt合計->GetValue();
    // Printed with no decimals, so 12345.6 becomes "12346"; an empty total box gives an empty
    // string.
    一覧印刷データ.合計 = total.isNull() ? QString() : QString::number(total.toDouble(), 'f', 0);
    RunMasterLayout(u"rpt請求一覧"_s, preview);
}

namespace {
// The ticked customers in list order, read over the list's model.
QStringList tickedNames(const DataGrid* g) {
    // Reads the grid's cells rather than the table, so the names come in the order the list shows.
    QStringList out;
    for (int r = 0; r < g->RowCount(); ++r)
        if (g->Cell(r, SeikyuList::Cprn).toBool()) out << g->Cell(r, SeikyuList::C名称).toString();
    return out;
}
}  // namespace

void SeikyuList::Prn一括請求書(const QString& paper) {
    // Nothing prints unless both period ends are filled and at least one customer is ticked.
    if (!periodGiven()) return;
    const QStringList names = tickedNames(Grid請求一覧);
    if (names.isEmpty()) return;
    const QDate s = *start(), e = *end();
    const int copies = CopiesOf(nm印刷部数->GetValue());
    const std::optional<QDate> issued = dt請求書印刷日->Day();
    const BatchRoute* route = nullptr;
    for (const BatchRoute& r : kRoutes)
        if (paper == QStringView(r.paper)) route = &r;
    // B-650 receipts numbered one after the other from the number shown.
    bool numbered = false;
    std::int64_t receipt = 0;
    if (route && QStringView(route->型番) == u"B650") {
        try {
            印刷フォームSlot = Load印刷フォーム(u"B650"_s);
            numbered = Current印刷フォーム().領収書番号印刷.toBool();
            const Value box = num領収書番号MAX->GetValue();
            // The first receipt number comes from the box. When the box is empty it comes from the
            // stored counter, or 1 when the counter gives nothing.
            receipt = box.isNull() ? Get領収書番号(u"Get"_s, Value()).value_or(1) : box.toInt();
        } catch (const DbError& err) {
            ReportDbFailure(err, u"領収書番号の読み込み"_s);
            return;
        }
    }
    // One job gathers every customer's invoices, so the whole run goes out as one document.
    report::PrintJob job;
    job.setDocument(u"請求書"_s);
    // Each customer's lines are scratch rows for this print alone: their
    // commits need not wait for the disk. The data file's writes (the
    // receipt counter) stay durable.
    std::optional<UnsyncedWrites> unsynced;
    try {
        unsynced.emplace(DataEnv.Ws, DataEnv.WorkDB);
    } catch (const DbError& err) {
        ReportDbFailure(err, u"請求書の印刷"_s);
        return;
    }
    for (const QString& name : names) {
        YieldToWindows();
        // With no route, each invoice uses the A4 layout row and layout.
        QString 型番 = u"BA4"_s, layoutName = u"rpt請求書"_s;
        std::vector<InvoiceLine> sheetLines;
        try {
            // The last argument is true only for A4白紙.
            const BatchPrepared p = Prepare一括請求書(name, s, e, issued, paper == u"A4白紙");
            if (route) {
                型番 = QString::fromUtf16(route->型番);
                layoutName = QString::fromUtf16(route->layout);
                if (route->linesPerPage) 請求書印刷データ.TotalPage = InvoicePages(p.lines, route->linesPerPage);
            } else if (paper == u"B-640B") {
                sheetLines = ReadInvoiceLines(u"w請求明細"_s);
            }
            auto& r = 請求書印刷データ;
            r.印刷部数 = copies;
            if (numbered) {
                // Each numbered invoice takes the next number: starting at 100, three customers
                // get 100, 101 and 102.
                r.領収書番号 = int(receipt++);
                r.但書 = cmb但書->currentText();
                const auto day = Dt領収書日付->Day();
                r.領収書日付 = day ? Date(*day) : Date();
            }
            // A layout row that cannot be read would print this customer
            // on another stationery's settings.
            if (paper != u"B-640B") 印刷フォームSlot = Load印刷フォーム(型番);
        } catch (const DbError& err) {
            // The invoices before this customer's go nowhere either: a run
            // that stops partway is not reported as printed.
            job.abandon();
            ReportDbFailure(err, name + u" の請求書の作成"_s);
            break;
        }
        // B-640B prints from sheet lines rather than a layout. A failed sheet run ends the loop,
        // like a failed layout.
        if (paper == u"B-640B") {
            if (!RunB640BSheets(sheetLines, copies, SheetOutput::Print, &job)) break;
            continue;
        }
        const auto layout = CreateLayout(layoutName);
        // A layout that cannot be created, or a run that fails, ends the loop. Whatever the job
        // has started is still finished afterwards.
        if (!layout) break;
        layout->copies = copies;
        if (!RunLayout(*layout, false, &job)) break;
    }
    // Finished only when some output was started, so a run that stopped before any page ends
    // without an empty job.
    if (job.started()) FinishPrintJob(job);
}

void SeikyuList::Prn一括合計請求書() {
    if (!periodGiven()) return;
    const QDate s = *start(), e = *end();
    // Any number counts here: 0 copies make no rows.
    const Value box = nm印刷部数->GetValue();
    // An empty copies box prints one copy.
    const int copies = box.isNull() ? 1 : int(box.toInt());
    const std::optional<QDate> printDate = dt請求書印刷日->Day();
    try {
        // The ticked names go to the summary routine even when none is ticked.
        Fill合計請求書一括(tickedNames(Grid請求一覧), s, e, printDate, copies);
    } catch (const DbError& err) {
        ReportDbFailure(err, u"合計請求書の作成"_s);
        return;
    }
    印刷フォームSlot = Read印刷フォーム(u"B810"_s);
    RunMasterLayout(u"rpt合計請求書B810"_s, false);
}

bool SeikyuList::eventFilter(QObject* o, QEvent* e) {
    // Handled before the key test and then passed on, so the combo still gets its own focus
    // handling.
    if (e->type() == QEvent::FocusOut && o == cmb請求明細用紙) showReceiptPanel();
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Space toggles the current row's tick and is consumed, so the grid never sees it.
    if (o == Grid請求一覧 && key == Qt::Key_Space) return toggleTick(Grid請求一覧->CurrentRow()), true;
    if (o == txt開始 && enter) {
        // Enter fills the start only when the box gives no value, and focus stays in the box.
        if (txt開始->TextValue().value_or(Value()).isNull())
            txt開始->SetValue(Value(Date(QDate(Today().year(), Today().month(), 1))));
        return true;
    }
    if (o == txt終了) {
        // Enter moves focus to the closing day and fills an empty end with the last day of this
        // month.
        if (enter) {
            txt締日->setFocus();
            if (!end()) {
                const QDate first(Today().year(), Today().month(), 1);
                txt終了->SetValue(Value(Date(first.addDays(first.daysInMonth() - 1))));
            }
            return true;
        }
        if (key == Qt::Key_Down) return txt締日->setFocus(), true;
        if (key == Qt::Key_Left) return txt開始->setFocus(), true;
    }
    if (o == txt締日) {
        // Enter on the closing day returns focus to the start box and then reads. The same period
        // rules as the read button apply.
        if (enter) {
            txt開始->setFocus();
            if (Chk請求条件()) Calc請求書();
            return true;
        }
        // Down and Up close the loop between the three boxes: start, end, closing day.
        if (key == Qt::Key_Down) return txt開始->setFocus(), true;
        if (key == Qt::Key_Up) return txt終了->setFocus(), true;
    }
    return Form::eventFilter(o, e);
}

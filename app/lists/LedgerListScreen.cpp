/*
 * Builds the ledger list screen shared by the sales and purchase lists; their differences come
 * from one LedgerListDesc row chosen by side. The period boxes, hidden closing day and partner
 * combo select what readList puts into the work table bound to the grid, and CalcHeader then fills
 * the header figures through computeHeader. Hand-over from other screens arrives in Form_Activate,
 * and a grid row opens its slip or money screen through FormHandOver. The print panel sends plain
 * paper to the list layout, and LG-910 or LG-920 stationery through Fill一覧印刷 to the ledger-card
 * layouts.
 */
#include "app/lists/LedgerListScreen.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/lists/SalesList.h"
#include "app/masters/MasterLookups.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/InvoicePrintData.h"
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

#include <QEvent>
#include <QLabel>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Two layouts for the period boxes and the list's date column, chosen by ListDateLayout from the
// company's era setting. The numbers are twips used by initShared to place the boxes, the tilde
// and the frame.
constexpr DateLayout kWestern{u"yy/mm/dd", u"yyyy年 mm月", u"yy/mm/dd", 1305, 2500, 3900, 2150};
constexpr DateLayout kEra{u"ggg ee年mm月dd日", u"ggg ee年 mm月", u"gee/mm/dd", 2370, 3435, 5880, 3150};

// Thousands separators, no decimals, for the header amounts.
const QString kAmount = u"#,##0"_s;
// The grey shown in a balance box whose figure cannot be computed for the current choice.
constexpr quint32 kGrey = 0x00E0E0E0;
// Lines of an LG-920 card; the cards are printed one job each.
constexpr int kLG920Lines = 25;
// The start lines an LG-910 sheet offers.
constexpr int kLG910Lines = 30;

// Turns the UTF-16 literals of the tables into QStrings.
QString text(const char16_t* s) { return QString::fromUtf16(s); }


}  // namespace

// Checks the start box, then the end box. The first empty one is named in the message, gets the
// cursor and gives false, so the end box is not checked while the start is empty.
bool PeriodBoxesFilled(DateBox* from, DateBox* to) {
    for (auto [box, name] : {std::pair{from, u"開始日付"}, std::pair{to, u"終了日付"}}) {
        if (box->Day()) continue;
        ShowMsg(Msg::入力必須入力なし, QString::fromUtf16(name));
        box->setFocus();
        return false;
    }
    return true;
}

// Only 和暦 selects the era layout; any other setting, empty included, gives the western one.
const DateLayout& ListDateLayout() { return 自社情報Settings.年号 == u"和暦" ? kEra : kWestern; }

namespace {
// Both lists' columns: 日付 0, 伝票番号 1, 数量 7, 単価 8; 伝票名 15 in the
// sales list, 13 in the purchase list.
const LedgerListDesc kLists[] = {
    {u"売上一覧", 7860, u"顧客名", u"cmb顧客名", u"品　名", u"Grid売上一覧", u"cmb売上一覧用紙", &用紙Rec::売上一覧用紙,
     u"w売上一覧", u"w売上一覧印刷", 0, 1, 15, 7, 8, &自社情報Rec::売上小数, u"売上伝票", u"Uden",
     &FormHandOverRec::Open売上伝票番号, u"Nden", u"rpt売上一覧", u"LG910U", u"rpt顧客LG910", u"LG920U", u"rpt顧客LG920"},
    {u"仕入一覧", 7545, u"仕入先", u"cmb仕入先名", u"品名", u"Grid明細", u"cmb仕入一覧用紙", &用紙Rec::仕入一覧用紙,
     u"w仕入一覧", u"w仕入一覧印刷", 0, 1, 13, 7, 8, &自社情報Rec::仕入小数, u"仕入伝票", u"SiireDen",
     &FormHandOverRec::Open仕入伝票番号, u"Oden", u"rpt仕入一覧", u"LG910S", u"rpt仕入元帳", u"LG920S", u"rpt仕入元帳LG920"},
};
}  // namespace

// Row 0 is the sales list; any side other than 売上 gets the purchase row.
const LedgerListDesc& LedgerList(ListSide side) { return kLists[side == ListSide::売上 ? 0 : 1]; }

LedgerListScreen::LedgerListScreen(const QString& formName, ListSide side)
    : Form(formName), desc_(LedgerList(side)) {
    // desc_ is set in the initialiser list, so the reference is valid for the whole constructor.
    const LedgerListDesc& desc = desc_;
    Setup(text(desc.caption), 11670, desc.heightTwips);
    setFont(UiFont(u"ＭＳ ゴシック"_s, 9.75));

    // The label is named after the combo without its first three characters: cmb顧客名 gives lbl顧客名.
    MakeLabel(this, u"lbl"_s + text(desc.partyCombo).mid(3), text(desc.partyLabel), {180, 120, 800, 540});
    cmb名称 = Place<ComboBox>(this, text(desc.partyCombo), {1000, 200, 3695, 380});
    cmb名称->SetTypingAllowed(true);
    // Typed names are not added to the list; fillPartyCombo alone sets its entries.
    cmb名称->setInsertPolicy(QComboBox::NoInsert);

    cmdMonBef = MakeButton(this, u"cmdMonBef"_s, u"◀"_s, {4860, 120, 315, 520});
    cmdMonNext = MakeButton(this, u"cmdMonNext"_s, u"▶"_s, {5220, 120, 315, 520});
    connect(cmdMonBef, &QPushButton::clicked, this, &LedgerListScreen::cmdMonBef_Click);
    connect(cmdMonNext, &QPushButton::clicked, this, &LedgerListScreen::cmdMonNext_Click);

    ImFrame3D3 = MakeFrame(this, u"ImFrame3D3"_s, {5655, 120, 3900, 510});
    MakeLabel(ImFrame3D3, u"lbl期間"_s, u"期間"_s, {60, 60, 500, 390});
    txt開始 = Place<DateBox>(ImFrame3D3, u"txt開始"_s, {600, 75, 1305, 360});
    MakeLabel(ImFrame3D3, u"Label15"_s, u"～"_s, {2150, 60, 300, 390}, Qt::AlignCenter);
    txt終了 = Place<DateBox>(ImFrame3D3, u"txt終了"_s, {2500, 75, 1305, 360});
    // A box left empty takes the first or the last day of this month; nothing is read.
    connect(txt開始, &DateBox::leftEmpty, this, [this] {
        // When this month's first day cannot be had, the box stays empty.
        if (const auto first = Get月初日()) txt開始->SetValue(Value(Date::parse(*first)));
    });
    connect(txt終了, &DateBox::leftEmpty, this, [this] {
        if (const auto last = Get月末日()) txt終了->SetValue(Value(Date::parse(*last)));
    });

    // Hidden: it holds the closing day taken from the partner or the hand-over, which checkPeriod
    // and movePeriod read through closingDay.
    txt締日 = Place<NumberBox>(this, u"txt締日"_s, {405, 600, 600, 300});
    txt締日->SetPattern(u"####0"_s);
    txt締日->hide();

    MakeLabel(this, u"lbl品名"_s, text(desc.productLabel), {4785, 720, 700, 525});
    txt品名 = Place<TextBox>(this, u"txt品名"_s, {5500, 800, 3620, 380});
    cmdHint = MakeButton(this, u"cmdHint"_s, u"?"_s, {10920, 720, 615, 570});
    connect(cmdHint, &QPushButton::clicked, this, &LedgerListScreen::cmdHint_Click);
    MakeLabel(this, u"lbl読込順"_s, u"読込順"_s, {4800, 1300, 800, 525});
    cmb読込順 = Place<ComboBox>(this, u"cmb読込順"_s, {5600, 1380, 2455, 380});

    // The grid fills the height left below the header. For the sales list that is 7860 - 3330 =
    // 4530 twips.
    Grid明細 = Place<DataGrid>(this, text(desc.grid), {180, 3180, 11340, desc.heightTwips - 3330});
    // Activating a row opens the slip or money screen behind it.
    connect(Grid明細, &DataGrid::RowActivated, this, [this](int) { openRowSlip(); });

    PBar = Place<ProgressBar>(this, u"PBar"_s, {4680, 3660, 2655, 375});
    PBar->hide();

    SelEnt = MakeFrame(this, u"SelEnt"_s, {7800, 2460, 2775, 2985});
    MakeLabel(SelEnt, u"lbl印刷日"_s, u"印刷日"_s, {120, 120, 960, 330});
    Dt印刷日 = Place<DateBox>(SelEnt, u"Dt印刷日"_s, {1110, 120, 1600, 330});
    MakeLabel(SelEnt, u"lbl用紙"_s, u"用紙"_s, {120, 600, 960, 330});
    cmb一覧用紙 = Place<ComboBox>(SelEnt, text(desc.paperCombo), {1110, 600, 1600, 330});
    MakeLabel(SelEnt, u"lbl印刷開始行"_s, u"印刷開始行"_s, {120, 1080, 960, 330});
    cmb印刷開始行 = Place<ComboBox>(SelEnt, u"cmb印刷開始行"_s, {1110, 1080, 1600, 330});
    // Leaving the paper combo refills the start lines through eventFilter.
    cmb一覧用紙->installEventFilter(this);
    const char16_t* captions[] = {u"印刷", u"ﾌﾟﾚﾋﾞｭｰ", u"ｷｬﾝｾﾙ"};
    for (int i = 0; i < 3; ++i) {
        // Buttons 0, 1 and 2 print, preview and cancel; both lists use these names, and each sits
        // 870 twips right of the one before.
        auto* b = MakeButton(SelEnt, u"cmd売上一覧印刷"_s + QString::number(i), text(captions[i]),
                             {120 + i * 870, 2280, 840, 540});
        connect(b, &QPushButton::clicked, this, [this, i] { cmd売上一覧印刷_Click(i); });
    }
    SelEnt->hide();
}

// Pairs table[i] with out[i], so out must hold at least as many slots as the table has rows. Each
// box gets a centred caption above it and is read-only with the amount pattern.
void LedgerListScreen::buildHeaderBoxes(QWidget* area, std::span<const HeaderBox> table, std::span<NumberBox**> out) {
    for (size_t i = 0; i < table.size(); ++i) {
        const HeaderBox& h = table[i];
        const QString name = text(h.name);
        MakeLabel(area, u"lbl"_s + name, text(h.caption), {h.left, h.top, 1410, 240}, Qt::AlignCenter);
        NumberBox* b = Place<NumberBox>(area, name, {h.left, h.top + 250, 1410, 330});
        b->SetPattern(kAmount);
        b->setReadOnly(true);
        // The box paints its own background, so the palette computeHeader sets shows.
        b->setAutoFillBackground(true);
        *out[i] = b;
    }
}

// The screen's caption before an action, used in failure messages: 売上一覧 and の読み込み give 売上一覧の読み込み.
QString LedgerListScreen::what(const char16_t* action) const { return text(desc_.caption) + text(action); }

void LedgerListScreen::initShared() {
    try {
        // The grid reads the desc's list table through the work database. A failure is reported
        // and the screen still opens.
        Grid明細->BindTable([] { return DataEnv.WorkDB; }, text(desc_.listTable));
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"の読み込み"));
    }
    const DateLayout& d = ListDateLayout();
    for (DateBox* b : {txt開始, txt終了})
        b->SetPatterns(text(d.boxPattern), text(d.boxPattern), text(d.yearMonth));
    // The boxes, the tilde and the frame are placed again to the chosen layout's widths, since the
    // era patterns need more room.
    PlaceTwips(txt開始, {600, 75, d.boxWidth, 360});
    PlaceTwips(txt終了, {d.endLeft, 75, d.boxWidth, 360});
    PlaceTwips(ImFrame3D3, {5655, 120, d.frameWidth, 510});
    PlaceTwips(ImFrame3D3->findChild<QLabel*>(u"Label15"_s), {d.tildeLeft, 60, 300, 390});
    Grid明細->SetColumnFormat(desc_.col日付, text(d.gridPattern));
    const QString decimals = 自社情報Settings.*desc_.decimals;
    // Quantity and price show decimals only when the side's decimal setting allows them; otherwise
    // they show whole numbers.
    Grid明細->SetColumnFormat(desc_.col数量, Is数量小数(decimals) ? u"standard"_s : ListColumn::kWhole.toString());
    Grid明細->SetColumnFormat(desc_.col単価, Is単価小数(decimals) ? u"standard"_s : ListColumn::kWhole.toString());
    cmb読込順->SetWords({u"日付の古いもの"_s, u"日付の新しいもの"_s});
    cmb読込順->SetText(自社情報Settings.売上一覧読込順);
    cmb一覧用紙->SetWords({u"A4白紙"_s, u"LG-910"_s, u"LG-920"_s});
    cmb一覧用紙->SetText(用紙Settings.*desc_.paper);
}

// Empties the list table, both dates and the given figures, and sets the closing day to 0.
void LedgerListScreen::clearShared(std::initializer_list<NumberBox*> figures) {
    emptyList(what(u"のクリア"));
    txt開始->SetValue(Value());
    txt終了->SetValue(Value());
    txt締日->SetValue(0);
    for (NumberBox* b : figures) b->SetValue(Value());
}

// Fills the partner combo from the first column of `sql` on the data database. A failing read is
// reported and leaves the entries as they were.
void LedgerListScreen::fillPartyCombo(const QString& sql, const QString& whatRead) {
    QStringList names;
    try {
        for (Cursor c = DataEnv.DataDB.openCursor(sql); !c.eof(); c.moveNext()) names << c.value(0).toString();
    } catch (const DbError& e) {
        ReportDbFailure(e, whatRead);
        return;
    }
    // No partner: the list keeps what it held.
    if (names.isEmpty()) return;
    // The typed or shown name is kept across the refill.
    const QString shown = cmb名称->currentText();
    cmb名称->clear();
    cmb名称->addItems(names);
    cmb名称->setEditText(shown);
}

// ---------------------------------------------------------------- period

std::optional<QDate> LedgerListScreen::start() const { return txt開始->Day(); }

std::optional<QDate> LedgerListScreen::end() const { return txt終了->Day(); }

// The hidden closing-day box as a whole number.
int LedgerListScreen::closingDay() const { return int(txt締日->GetValue().toInt()); }

void LedgerListScreen::setPeriod(const QString& from, const QString& to) {
    const Date s = Date::parse(from), e = Date::parse(to);
    // A text that does not parse leaves its box empty.
    txt開始->SetValue(s.isValid() ? Value(Date(s.date())) : Value());
    txt終了->SetValue(e.isValid() ? Value(Date(e.date())) : Value());
}

bool LedgerListScreen::checkPeriod() {
    // The default period comes from the closing day and today. Only an empty box takes it, so a
    // typed date is kept.
    const auto period = DefaultPeriod(closingDay(), Today());
    if (!start() && period) txt開始->SetValue(Value(Date::parse(period->開始日)));
    if (!end() && period) txt終了->SetValue(Value(Date::parse(period->終了日)));
    return PeriodBoxesFilled(txt開始, txt終了);
}

// Moves both dates one period by `step`. Both dates are needed, and a period StepPeriod cannot
// give changes nothing.
void LedgerListScreen::movePeriod(int step) {
    if (!start() || !end()) return;
    const auto p = StepPeriod(*start(), *end(), closingDay(), step);
    if (!p) return;
    setPeriod(p->開始日, p->終了日);
    // The screen's hook runs before the list is read for the new period.
    beforePeriodStep();
    readList();
    CalcHeader();
}

// Greys the balance boxes while either date or the partner name is missing. calc runs only with
// both dates, even without a name. It gives true when calc ran, and false on a missing date or a
// reported read failure.
bool LedgerListScreen::computeHeader(std::initializer_list<NumberBox*> balances, const std::function<void()>& calc) {
    const bool grey = !start() || !end() || cmb名称->currentText().isEmpty();
    for (NumberBox* b : balances) {
        QPalette p = b->palette();
        p.setColor(QPalette::Base, grey ? VbColor(kGrey) : palette().color(QPalette::Active, QPalette::Base));
        b->setPalette(p);
    }
    if (!start() || !end()) return false;
    try {
        calc();
        return true;
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"の集計"));
        return false;
    }
}

// ---------------------------------------------------------------- hand-over

void LedgerListScreen::Form_Activate() {
    // Takes a hand-over from another screen. With a name, the period comes from the day and the
    // closing day through HandOverPeriod, or else from the start and end days, where an invalid
    // one is left empty. Without a name, a day alone gives a one-day period. With neither, nothing
    // is read.
    const FormHandOverRec& h = FormHandOver;
    if (!h.List名称.isEmpty()) {
        std::optional<締め期間> period;
        if (h.List日付.isValid()) period = HandOverPeriod(h.List日付.date(), h.List締日);
        else period = 締め期間{h.List開始日.isValid() ? h.List開始日.toText() : QString(),
                            h.List終了日.isValid() ? h.List終了日.toText() : QString()};
        txt締日->SetValue(h.List締日);
        if (period) setPeriod(period->開始日, period->終了日);
        cmb名称->setEditText(h.List名称);
    } else if (h.List日付.isValid()) {
        const QString day = h.List日付.toText();
        setPeriod(day, day);
    } else {
        return;
    }
    // The name and the day are cleared, so a later activation does not read the same hand-over
    // again.
    FormHandOver.List名称.clear();
    FormHandOver.List日付 = Date();
    readList();
    CalcHeader();
}

// ---------------------------------------------------------------- reading

void LedgerListScreen::emptyList(const QString& whatFailed) {
    // Deletes every row of this side's work table. A failure is only reported.
    try {
        DataEnv.WorkDB.execute(u"delete from "_s + text(desc_.listTable));
    } catch (const DbError& e) {
        ReportDbFailure(e, whatFailed);
    }
}

// A failing re-read of the grid is reported; the grid then shows what it held.
void LedgerListScreen::rebind() {
    try {
        Grid明細->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"の読み込み"));
    }
}

// `read` gets a callback that moves the progress bar and returns the rows it listed. A failure
// counts as 0 rows.
void LedgerListScreen::runRead(const std::function<int(const std::function<void(int)>&)>& read) {
    PBar->show();
    int rows = 0;
    try {
        rows = read([this](int p) { PBar->Show(p); });
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"の読み込み"));
        // Nothing half-read stays listed; a list that cannot be emptied
        // either is said, so that rows left from before are not taken for
        // this read's.
        emptyList(u"一覧の消去"_s);
    }
    PBar->hide();
    // Rebinds even after a failure, so the grid shows the emptied table.
    rebind();
    // The cursor goes to the grid only when rows were read and the grid shows some; the first row
    // is made current if none is. Otherwise the cursor goes to the name combo.
    if (rows > 0 && Grid明細->RowCount() > 0) {
        Grid明細->setFocus();
        if (Grid明細->CurrentRow() < 0) Grid明細->SetCurrentRow(0);
    } else {
        cmb名称->setFocus();
    }
}

// ---------------------------------------------------------------- commands

void LedgerListScreen::cmd読込_Click() {
    // A typed partner sets the closing day from loadParty before checkPeriod can fill empty dates
    // from it.
    if (!cmb名称->currentText().isEmpty()) txt締日->SetValue(loadParty());
    if (!checkPeriod()) return;
    readList();
    CalcHeader();
}

// A product picked from the lookup fills the product-name filter; no pick leaves it as it was.
void LedgerListScreen::cmd品名_Click() {
    if (const auto name = LookupProduct(this)) txt品名->setText(*name);
}

void LedgerListScreen::cmdクリア_Click() {
    clearList();
    cmb名称->setFocus();
}

void LedgerListScreen::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

void LedgerListScreen::openRowSlip() {
    const int row = Grid明細->CurrentRow();
    if (row < 0) return;
    // The slip kind column (15 in the sales list, 13 in the purchase list) decides which screen
    // opens. An empty kind opens nothing.
    const QString kind = Grid明細->Cell(row, desc_.col伝票名).toString();
    if (kind.isEmpty()) return;
    if (kind == QStringView(desc_.slipLabel)) {
        // A row that continues a slip shown above carries no number.
        const Value no = Grid明細->Cell(row, desc_.col伝票番号);
        if (no.isNull()) return;
        // The slip screen gets the slip number as text.
        FormHandOver.*desc_.slipHandOver = QString::number(no.toInt());
        OpenScreen(text(desc_.slipScreen));
        return;
    }
    // A row sharing the date of the row above carries none.
    const Value day = Grid明細->Cell(row, desc_.col日付);
    if (day.isNull()) return;
    // Any other kind is a money row; the slip number is cleared so the money screen opens by date
    // alone.
    FormHandOver.*desc_.slipHandOver = QString();
    FormHandOver.Open入出金日付 = Date(day.toDate().date());
    OpenScreen(text(desc_.moneyScreen));
}

bool LedgerListScreen::eventFilter(QObject* o, QEvent* e) {
    // Leaving the paper combo refills the start lines for the paper now shown. The event is still
    // passed on.
    if (e->type() == QEvent::FocusOut && o == cmb一覧用紙) fillStartLines(cmb一覧用紙->Text());
    return Form::eventFilter(o, e);
}

// ---------------------------------------------------------------- print panel

void LedgerListScreen::cmd印刷_Click() {
    SelEnt->show();
    SelEnt->raise();
    // Only an empty setting or 西暦 gives western print-date patterns; any other value takes the era
    // patterns.
    if (自社情報Settings.年号.isEmpty() || 自社情報Settings.年号 == u"西暦")
        Dt印刷日->SetPatterns(u"yyyy/mm/dd"_s, u"yyyy/mm/dd"_s, u"yyyy年mm月"_s);
    else
        Dt印刷日->SetPatterns(u"gee/mm/dd"_s, u"gee/mm/dd"_s, u"gggee年mm月"_s);
    Dt印刷日->SetValue(Value(Today()));
    // The start lines of the stationery shown, on opening as on leaving the
    // combo; opening shows "1" even where plain paper disables the box.
    fillStartLines(cmb一覧用紙->Text());
    cmb印刷開始行->SetText(u"1"_s);
}

void LedgerListScreen::fillStartLines(const QString& paper) {
    cmb印刷開始行->clear();
    if (paper == u"A4白紙") {
        cmb印刷開始行->SetText({});
        cmb印刷開始行->setEnabled(false);
        return;
    }
    cmb印刷開始行->setEnabled(true);
    const int lines = paper == u"LG-910" ? kLG910Lines : kLG920Lines;
    QStringList items;
    for (int i = 1; i <= lines; ++i) items << QString::number(i);
    cmb印刷開始行->SetWords(items);
    cmb印刷開始行->SetText(u"1"_s);
}

// A cancel (index 2) only hides the panel. Any paper other than LG-910 or LG-920 prints the plain
// list.
void LedgerListScreen::cmd売上一覧印刷_Click(int index) {
    if (index < 2) {
        const bool preview = index == 1;
        const QString paper = cmb一覧用紙->Text();
        if (paper == u"LG-910") printLedgerCard(false, preview);
        else if (paper == u"LG-920") printLedgerCard(true, preview);
        else printList(preview);
    }
    SelEnt->hide();
}

// Copies the header boxes' shown text, formatted, into the print data: 入金額 from 入出金額, 合計 from 税抜計.
void LedgerListScreen::fillListHeading() {
    auto& r = 一覧印刷データ;
    r.名称 = cmb名称->currentText();
    r.開始日付 = txt開始->DayText();
    r.終了日付 = txt終了->DayText();
    r.繰越 = heading_.繰越->text();
    r.税計 = heading_.税計->text();
    r.入金額 = heading_.入出金額->text();
    r.合計 = heading_.税抜計->text();
    r.残高 = heading_.残高->text();
    r.伝票枚数 = heading_.伝票枚数->text();
}

void LedgerListScreen::printList(bool preview) {
    fillListHeading();
    RunMasterLayout(text(desc_.listLayout), preview);
}

// Runs `fill`, reporting a DbError as a failure to make the print data, and gives whether it
// succeeded.
bool LedgerListScreen::prepare(const std::function<void()>& fill) {
    try {
        fill();
        return true;
    } catch (const DbError& e) {
        ReportDbFailure(e, u"印刷データの作成"_s);
        return false;
    }
}

void LedgerListScreen::printLedgerCard(bool lg920, bool preview) {
    fillListHeading();
    // An empty print date hands over the zero date: the card shows none.
    const std::optional<QDate> printed = Dt印刷日->Day();
    一覧印刷データ.印刷日 = printed ? Date(*printed) : Date();
    // An empty start line adds no blank rows.
    一覧印刷データ.印刷開始行 = cmb印刷開始行->Text().toInt();
    int rows = 0;
    if (!prepare([&] {
            // Fills the print table from the list table with blank rows for the start line, and
            // counts every row written.
            rows = Fill一覧印刷(text(desc_.listTable), text(desc_.printTable), 一覧印刷データ.印刷開始行, lg920);
        }))
        return;
    // The layout row chosen by paper, LG920 or LG910 of this side.
    印刷フォームSlot = Read印刷フォーム(text(lg920 ? desc_.lg920Key : desc_.lg910Key));
    if (!lg920) {
        RunMasterLayout(text(desc_.lg910Layout), preview);
        return;
    }
    // Sheets are counted over every row of the print table, blank rows too.
    請求書印刷データ.明細行数 = rows;
    // Rounds up to whole cards of 25 rows: 51 rows give 3 cards.
    請求書印刷データ.TotalPage = (rows + kLG920Lines - 1) / kLG920Lines;
    const auto layout = CreateLayout(text(desc_.lg920Layout));
    if (!layout) return;
    if (preview) {
        RunLayout(*layout, true);
        return;
    }
    // The layout must be built before its pages can be counted; a failure shows the layout's error
    // and prints nothing.
    if (!layout->Restart()) {
        ShowMsg(Msg::その他注意, u"帳票を作成できませんでした。\r\n"_s + layout->lastError());
        return;
    }
    // Each card is a job of its own on the default printer, without a
    // dialog; the user feeds the next card between them. No rows: no card.
    const int pages = std::min<int>(請求書印刷データ.TotalPage, int(layout->pages().size()));
    for (int p = 0; p < pages; ++p) {
        report::PrintJob job;
        job.setDocument(u"PrintLG920"_s);
        // The job is detached again before it goes out of scope.
        layout->setPrintJob(&job);
        const bool sent = layout->PrintPages(p + 1, p + 1, false);
        layout->setPrintJob(nullptr);
        // A failed job or an unsent page ends the run, and no later card is printed.
        if (!FinishPrintJob(job) || !sent) break;
        // Asked between cards only, not after the last one.
        if (p + 1 < pages) ShowMsg(Msg::その他メッセージ, u"次ページを印刷します。用紙の準備を確認をしてください。"_s);
    }
}

/*
 * Builds and runs the day screen shared by the money slips. The constructor lays out the frames,
 * the date box, the total and count boxes, the grid and the button row from a MoneySlipScreenDesc,
 * and the subclass supplies partner lists, posting and the list screens through virtual hooks.
 * Data flows from the date box through Read明細 into the side's work table, which the grid edits in
 * place; each cell edit is checked in beforeColUpdate and followed by Calc明細. linesDay_ records
 * which day the work table holds, and Entry明細 refuses to post when that day does not match the
 * box. Database failures are reported through ReportDbFailure under a caption built by what().
 */
#include "app/receipts/MoneySlipScreen.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/base/Messages.h"
#include "app/core/dates.h"
#include "app/receipts/MoneyScreenText.h"
#include "app/shell/Hint.h"
#include "platform/text/Cp932.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"

#include <QKeyEvent>
#include <QPointer>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// Labels of the screen: the grey of the form, "ＭＳ Ｐゴシック" 12 pt, centred.
constexpr quint32 kLabelBack = 0x00CDD1D1;  // (209, 209, 205)

// Amounts beyond plus or minus this value are emptied by beforeColUpdate. The test is a strict
// comparison, so 999999999 itself still passes.
constexpr double kAmountLimit = 999999999;

// An amount as typed: a number (grouping commas allowed), or no value.
std::optional<double> amountOf(const Value& v) {
    if (v.isNull()) return std::nullopt;
    // Values already held as Int, Double or Money convert directly, with no text parsing.
    if (v.kind() == Value::Kind::Int || v.kind() == Value::Kind::Double || v.kind() == Value::Kind::Money)
        return v.toDouble();
    // Anything else is read as text: " 12,000 " is trimmed and loses its comma, giving 12000,
    // while "12a" fails to parse and gives no value.
    bool ok = false;
    const double d = v.toString().trimmed().remove(u',').toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Every caption label of the screen is made here, so all of them share the centred alignment, the
// filled background in the form's grey and the 12 pt font.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const Twips& r) {
    QLabel* l = MakeLabel(parent, name, text, r, Qt::AlignCenter);
    l->setAutoFillBackground(true);
    SetBackColor(l, kLabelBack);
    l->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12));
    return l;
}

// The lines, one column per column of the work table in its order; widths in
// twips. The partner and amount columns take their captions, and the amount
// column its field, from the screen's description.
constexpr std::array<GridColumn, 9> kSlipColumns{{
    {.field = u"行番号", .widthTwips = 450, .align = GridAlign::Right, .locked = true, .kind = CellKind::Number,
     .ime = Ime::Off},
    {.field = u"チェック", .caption = u"チェック", .widthTwips = 1110, .hidden = true, .kind = CellKind::Check,
     .ime = Ime::Off},
    {.field = u"名称", .widthTwips = 3525, .dropDown = true, .ime = Ime::On},
    {.field = u"金種", .caption = u"金　　種", .widthTwips = 2445, .dropDown = true, .ime = Ime::On},
    {.widthTwips = 1455, .align = GridAlign::Right, .format = u"#,###", .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"値引き", .caption = u"値引き", .widthTwips = 630, .align = GridAlign::Centre, .kind = CellKind::Check,
     .ime = Ime::Off},
    {.field = u"日付", .widthTwips = 1425, .format = u"yyyy/mm/dd", .kind = CellKind::Date, .ime = Ime::Off},
    {.field = u"読込日付", .caption = u"読込日付", .widthTwips = 2055, .hidden = true, .kind = CellKind::Date},
    {.field = u"読込行番号", .caption = u"読込行番号", .widthTwips = 1365, .hidden = true, .kind = CellKind::Number},
}};

}  // namespace

// columns_ starts as a copy of kSlipColumns and is patched from the description before SetColumns
// reads it. This way the partner, amount and date columns carry each side's captions, and the
// amount column carries the side's own field.
MoneySlipScreen::MoneySlipScreen(const QString& formName, const MoneySlipScreenDesc& desc)
    : Form(formName), desc_(desc), columns_(kSlipColumns) {
    columns_[C名称].caption = desc.nameCaption;
    columns_[C金額].field = desc.side->amount;
    columns_[C金額].caption = desc.amountCaption;
    columns_[C日付].caption = desc.dateCaption;
    Setup(DescText(desc.caption), 11040, desc.heightTwips);
    ImFrame3D1 = MakeFrame(this, u"ImFrame3D1"_s, {0, 0, 11040, desc.heightTwips});
    QWidget* s = ImFrame3D1;
    cmdMonBef = MakeButton(s, u"cmdMonBef"_s, u"◀"_s, {120, 120, 315, 480});
    cmdMonNext = MakeButton(s, u"cmdMonNext"_s, u"▶"_s, {480, 120, 315, 480});
    connect(cmdMonBef, &QPushButton::clicked, this, &MoneySlipScreen::cmdMonBef_Click);
    connect(cmdMonNext, &QPushButton::clicked, this, &MoneySlipScreen::cmdMonNext_Click);

    ImFrame3D3 = MakeFrame(s, u"ImFrame3D3"_s, {900, 100, 3045, 495});
    label(ImFrame3D3, u"lbl日付"_s, u"日付"_s, {60, 120, 525, 255});
    txt日付 = Place<DateBox>(ImFrame3D3, u"txt日付"_s, {630, 60, 2340, 360});
    txt日付->installEventFilter(this);

    ImFrame3D5 = MakeFrame(s, u"ImFrame3D5"_s, {5925, 105, 2775, 495});
    label(ImFrame3D5, u"lbl合計"_s, u"合 計"_s, {150, 150, 555, 255});
    txt合計 = Place<NumberBox>(ImFrame3D5, u"txt合計"_s, {855, 75, 1785, 345});
    txt合計->SetPattern(u"#,##0"_s);
    txt合計->setReadOnly(true);

    ImFrame3D8 = MakeFrame(s, u"ImFrame3D8"_s, {8775, 105, 2040, 495});
    label(ImFrame3D8, u"lbl"_s + DescText(desc.countCaption), DescText(desc.countCaption), {60, 150, 1125, 255});
    num件数 = Place<NumberBox>(ImFrame3D8, DescText(desc.countName), {1290, 75, 645, 345});
    num件数->setReadOnly(true);

    // The buttons go into ImFrame3D6 by the screen's own table.
    ImFrame3D6 = MakeFrame(s, u"ImFrame3D6"_s, {2400, 660, 8445, 1245});
    ImFrame3D4 = MakeFrame(ImFrame3D6, u"ImFrame3D4"_s, {45, 930, 8340, 260});

    cmdHint = MakeButton(s, u"cmdHint"_s, u"?"_s, {180, 1320, 615, 600});
    connect(cmdHint, &QPushButton::clicked, this, &MoneySlipScreen::cmdHint_Click);

    // The grid frame takes the height left under the top rows. With Nden's 6870 twips the frame is
    // 4695 high, and the grid inside it 4560.
    const int gridFrameHeight = desc.heightTwips - 2175;
    ImFrame3D2 = MakeFrame(s, u"ImFrame3D2"_s, {195, 1980, 10665, gridFrameHeight});
    Grid明細 = Place<DataGrid>(ImFrame3D2, DescText(desc.gridName), {60, 60, 10500, gridFrameHeight - 135});
    Grid明細->SetColumns(columns_);
    Grid明細->SetEditable(true);
    Grid明細->SetNewRowLine(true);
    // An edit passes through beforeColUpdate first, which checks and reshapes the value, and then
    // through afterColUpdate, which applies side effects and recomputes totals. Enter presses are
    // offered to enterKey, which can mark them handled.
    connect(Grid明細, &DataGrid::BeforeColUpdate, this, &MoneySlipScreen::beforeColUpdate);
    connect(Grid明細, &DataGrid::AfterColUpdate, this, &MoneySlipScreen::afterColUpdate);
    connect(Grid明細, &DataGrid::EnterKey, this, &MoneySlipScreen::enterKey);
    connect(Grid明細, &DataGrid::WriteFailed, this,
            [this](const DbError& e) { ReportDbFailure(e, what(u"明細の書き込み")); });

    PBar = Place<ProgressBar>(s, u"PBar"_s, {4620, 3120, 2655, 375});
    // The bar stays hidden until showProgress is called.
    PBar->hide();

    // The button row in the button frame, left to right; all at top 60, 900 high.
    const FormButton<MoneySlipScreen> buttons[] = {
        {0, u"cmd読込", u"読込", &MoneySlipScreen::cmd読込_Click, {60, 60, 690, 900}},
        {Qt::Key_F1, u"cmd戻る", u"戻る", &MoneySlipScreen::cmd戻る_Click, {720, 60, 615, 900}},
        {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &MoneySlipScreen::cmdメニュー_Click, {1320, 60, 675, 900}},
        {Qt::Key_F3, desc.lookupButton.name, desc.lookupButton.caption, &MoneySlipScreen::cmd参照_Click,
         {1980, 60, 735, 900}},
        {Qt::Key_F5, u"cmd登録", u"登録", &MoneySlipScreen::cmd登録_Click, {2700, 60, 800, 900}},
        {Qt::Key_F6, u"cmd削除", u"削除", &MoneySlipScreen::cmd削除_Click, {3480, 60, 740, 900}},
        {Qt::Key_F7, desc.listButton.name, desc.listButton.caption, &MoneySlipScreen::openList, {4200, 60, 915, 900}},
        {Qt::Key_F8, desc.tradeButton.name, desc.tradeButton.caption, &MoneySlipScreen::openTradeList,
         {5100, 60, 915, 900}},
        {Qt::Key_F9, u"cmdクリア", u"クリア", &MoneySlipScreen::cmdクリア_Click, {6000, 60, 735, 900}},
        {Qt::Key_F12, u"cmd行削除", u"行削除", &MoneySlipScreen::cmd行削除_Click, {6720, 60, 795, 900}},
        {0, u"cmd閉じる", u"閉じる", &MoneySlipScreen::cmd閉じる_Click, {7500, 60, 880, 900}},
    };
    SetButtons(ImFrame3D6, buttons);
    // The names given to the legend follow the buttons from 戻る to 行削除 from left to right, the same
    // order as the key names in desc.legend.
    QList<QStringView> named{u"cmd戻る", u"cmdメニュー", desc.lookupButton.name, u"cmd登録", u"cmd削除",
                             desc.listButton.name, desc.tradeButton.name, u"cmdクリア", u"cmd行削除"};
    if (desc.escUnloads) {
        // This entry has no name and no caption; it binds the Escape key alone to Form::UnloadNow.
        const FormButton<MoneySlipScreen> esc[] = {{Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow}};
        SetButtons(ImFrame3D6, esc);
        named << u"cmd閉じる";  // ESC, where Esc closes the screen
    }
    // The names go in the legend frame itself, as high as the frame.
    Label37 = ImFrame3D4;
    MakeKeyLegend(Label37, desc.legend, named);
}

// Joins the side's money word to an action. For example, 入金 and 明細の書き込み give 入金明細の書き込み, the
// caption under which the failure is reported.
QString MoneySlipScreen::what(const char16_t* action) const { return DescText(desc_.money) + DescText(action); }

// ---------------------------------------------------------------- life cycle

void MoneySlipScreen::FormInit() {
    const QString era = 自社情報Settings.年号;
    // An empty 年号 or 西暦 takes the western layout; any other era name takes the era layout. For
    // Nden, the era layout widens the date box from 1320 to 2340 twips and moves the total frame
    // from 3570 to 4605.
    const MoneyDateLayout& d = era.isEmpty() || era == u"西暦" ? desc_.western : desc_.era;
    txt日付->SetPatterns(DescText(d.boxPattern), DescText(d.boxPattern), DescText(d.boxYearMonth));
    PlaceTwips(txt日付, {630, 60, d.boxWidth, 360});
    PlaceTwips(ImFrame3D3, {900, 100, d.dateFrameWidth, 495});
    PlaceTwips(ImFrame3D5, {d.totalLeft, 105, 2775, 495});
    Grid明細->SetColumnFormat(C日付, DescText(d.gridPattern));
    try {
        // The database is passed as a function, so the grid fetches DataEnv.WorkDB when it calls
        // it rather than receiving it as a value here.
        Grid明細->BindTable([] { return DataEnv.WorkDB; }, DescText(desc_.side->work));
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"明細の読み込み"));
    }
    txt日付->SetValue(desc_.startsToday ? Value(Today()) : Value());
}

void MoneySlipScreen::Form_Load() {
    FormInit();
    // The sales or purchase list may not be part of the program: its button and F8 then do nothing.
    Button(DescText(desc_.tradeButton.name))->setEnabled(IsFormRegistered(DescText(desc_.tradeScreen)));
    // While a posting is being restored, its lines are put back instead of writing a blank slip,
    // so the restored rows are not cleared.
    if (restoring()) restoreLines();
    else Clear明細(true);
}

void MoneySlipScreen::Form_Activate() {
    // Another screen can hand a day over in FormHandOver.Open入出金日付. It is reset to an invalid Date
    // after use, so a later activation does not read the same day again.
    if (!FormHandOver.Open入出金日付.isValid()) return;
    txt日付->SetValue(Value(Date(FormHandOver.Open入出金日付.date())));
    FormHandOver.Open入出金日付 = Date();
    Read明細();
}

std::optional<QDate> MoneySlipScreen::day() const {
    const Date d = txt日付->GetValue().toDate();
    return d.isValid() ? std::optional<QDate>(d.date()) : std::nullopt;
}

// Shows the bar on every step and hides it once the value reaches 100. Callers whose run stops
// earlier hide the bar themselves.
void MoneySlipScreen::showProgress(int v) {
    PBar->show();
    PBar->Show(v);
    if (v >= 100) PBar->hide();
}

void MoneySlipScreen::Clear明細(bool resetDate) {
    const int lines = 入出金伝票行数(*desc_.side);
    // The count of lines with an amount is at most the slip's lines.
    num件数->SetRange(0, lines);
    try {
        // The work table is reset and the grid is rebound to it. The drop-downs, the boxes and
        // linesDay_ are reset below even when this step fails.
        Clear入出金明細(*desc_.side, lines);
        Grid明細->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"伝票の消去"));
    }
    AddCmdin明細();
    if (resetDate) txt日付->SetValue(desc_.startsToday ? Value(Today()) : Value());
    txt合計->SetValue(Value());
    num件数->SetValue(Value());
    // No day is held after a clear. Entry明細 then checks Has入出金 for the box's day, and
    // txt日付_LostFocus reads on the next leave.
    linesDay_.reset();
}

void MoneySlipScreen::AddCmdin明細() {
    try {
        // partyList is the subclass's hook. If either load fails, that list keeps what it held.
        const std::optional<QStringList> names = partyList();
        if (!names) return;  // no partner at all: both lists stay as they are
        名称List = *names;
        金種List = 入出金金種List(*desc_.side);
    } catch (const DbError& e) {
        ReportDbFailure(e, DescText(desc_.partyWord) + u"と金種の一覧の読み込み"_s);
    }
    // Reached on success, on failure and when no partner list comes back, so the grid always gets
    // the two lists as they now stand, old or new.
    Grid明細->SetDropDownWords(C名称, 名称List);
    Grid明細->SetDropDownWords(C金種, 金種List);
}

void MoneySlipScreen::Read明細() {
    const auto d = day();
    // Nothing is read unless the box holds a valid date.
    if (!d) return;
    try {
        // The side's lines for the day are read into the work table, with showProgress driving the
        // bar.
        Read入出金明細(*desc_.side, *d, [this](int v) { showProgress(v); });
        Grid明細->Rebind();
        // linesDay_ changes only after a read that succeeded, so a failed read keeps the day of
        // whatever is still in the table.
        linesDay_ = d;
    } catch (const DbError& e) {
        PBar->hide();
        ReportDbFailure(e, what(u"伝票の読み込み"));
    }
    AddCmdin明細();
    Calc明細();
    // Keeps the current row, or row 0 when there is none (-1), and puts the cursor in the name
    // column.
    if (Grid明細->RowCount() > 0) Grid明細->SetCurrentCell(std::max(0, Grid明細->CurrentRow()), C名称);
}

// Totals come from the work table as it stands, so they follow every edit and deletion. On
// failure, both boxes keep their last values.
void MoneySlipScreen::Calc明細() {
    try {
        const 入出金伝票計 sum = Calc入出金明細(*desc_.side);
        txt合計->SetValue(sum.合計);
        num件数->SetValue(Value(sum.件数));
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"の合計"));
    }
}

// ---------------------------------------------------------------- posting, deleting

void MoneySlipScreen::Entry明細() {
    const auto d = day();
    if (!d) return;
    // A cell still being edited is committed first; if the grid rejects the edit, nothing is
    // posted.
    if (Grid明細->IsEditing() && !Grid明細->CommitEdit()) return;
    try {
        // Posting replaces every row of the day: lines that are not the
        // day's own would drop rows the user never saw.
        if ((linesDay_ && *linesDay_ != *d) || (!linesDay_ && Has入出金(*desc_.side, *d))) {
            linesOfAnotherDay();
            return;
        }
        // A row with no partner name stops the posting, with the cursor placed on that row's name
        // cell.
        if (const auto row = 名称なし行(*desc_.side)) {
            ShowMsg(Msg::登録チェック);
            Grid明細->setFocus(Qt::OtherFocusReason);
            Grid明細->SetCurrentCell(*row, C名称);
            return;
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"伝票の登録"));
        return;
    }
    if (!ShowMsg(Msg::登録確認, u" "_s + DescText(desc_.caption))) return;
    const QPointer<MoneySlipScreen> alive(this);
    const bool posted = postLines(*d);
    // A rolled-back posting closes the screen for the recovery window, which
    // may have deleted it by the time the posting returns.
    if (!alive) return;
    // The bar may still be shown when the posting stopped short of 100, so it is hidden whatever
    // the outcome.
    PBar->hide();
    if (!posted) return;
    if (自社情報Settings.完了メッセージ表示) ShowMsg(Msg::登録完了, DescText(desc_.caption));
    // Cleared without resetting the date, so the next slip starts on the same day.
    Clear明細(false);
    txt日付->setFocus(Qt::OtherFocusReason);
}

void MoneySlipScreen::Delete明細() {
    const auto d = day();
    if (!d) return;
    // The confirmation shows the date as typed in the box.
    if (!ShowMsg(Msg::削除伝票確認, txt日付->text())) return;
    try {
        Delete入出金明細(*desc_.side, *d);
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"伝票の削除"));
        return;
    }
    ShowMsg(Msg::削除完了, DescText(desc_.caption));
    // Unlike after a posting, the date box is reset as well.
    Clear明細(true);
    txt日付->setFocus(Qt::OtherFocusReason);
}

void MoneySlipScreen::DeleteLine() {
    const int row = Grid明細->CurrentRow();
    // Does nothing when there is no current row or the cursor is on the blank new-row line.
    if (row < 0 || Grid明細->AtNewRowLine()) return;
    try {
        Grid明細->DeleteRow(row, false);
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"明細の削除"));
    }
    Grid明細->setFocus(Qt::OtherFocusReason);
    // Totals are recomputed even when the deletion failed.
    Calc明細();
}

// ---------------------------------------------------------------- the grid

void MoneySlipScreen::beforeColUpdate(CellUpdate& u) {
    // Reshapes a value before it is stored: amounts, names and money kinds are normalised, and
    // other columns pass unchanged.
    switch (u.col) {
    case C金額: {
        // An amount cell that has been emptied is accepted as it is.
        if (u.newValue.isNull()) return;
        const auto a = amountOf(u.newValue);
        if (!a) {
            // Text that is not a number cancels the update and empties the proposed value.
            u.newValue = Value();
            u.cancel = true;
            return;
        }
        // Out of range: emptied, the cursor kept in the cell.
        if (*a > kAmountLimit || *a < -kAmountLimit) {
            u.newValue = Value();
            return;
        }
        // A zero is stored as empty unless 単価数量ゼロ表示 is set.
        if (*a == 0 && !自社情報Settings.単価数量ゼロ表示) {
            u.newValue = Value();
            return;
        }
        // Stored as Money, so typing "1,500" stores Money 1500.
        u.newValue = Value(Money::fromDouble(*a));
        return;
    }
    case C名称:
        // A typed partner name is replaced by the side's form of that name from lineName.
        if (!u.newValue.isNull()) u.newValue = Value(lineName(u.newValue.toString()));
        return;
    case C金種:
        // Money kinds are cut to 40 by Cp932Left.
        if (!u.newValue.isNull()) u.newValue = Value(Cp932Left(u.newValue.toString(), 40));
        return;
    default: return;
    }
}

// A partner's name as the line takes it (入出金名称). When the master cannot
// be read the text stays as it is: cutting it could book the money to a
// name that is nobody's.
QString MoneySlipScreen::lineName(const QString& text) const {
    try {
        return 入出金名称(*desc_.side, text);
    } catch (const DbError& e) {
        ReportDbFailure(e, DescText(desc_.partyWord) + u"の読み込み"_s);
        return text;
    }
}

void MoneySlipScreen::afterColUpdate(int row, int col) {
    try {
        // Ticking 値引き sets the money kind to the side's 値引金種, and unticking it empties the kind. A
        // null mark leaves the kind untouched.
        if (col == C値引き) {
            const Value mark = Grid明細->Cell(row, C値引き);
            if (!mark.isNull()) Grid明細->SetCell(row, C金種, mark.toBool() ? Value(DescText(desc_.side->値引金種)) : Value());
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"明細の書き込み"));
    }
    // An amount left empty, including one that beforeColUpdate emptied, puts the cursor back in
    // that cell.
    if (col == C金額 && Grid明細->Cell(row, C金額).isNull()) Grid明細->SetCurrentCell(row, C金額);
    // Every column update recomputes the totals, whichever column changed.
    Calc明細();
}

void MoneySlipScreen::enterKey(int row, int col, bool& handled) {
    // On the kind column, Enter on a named row with no kind fills in the first entry of 金種List,
    // storing an empty first entry as null. handled stays false, so the grid carries on with its
    // own Enter.
    if (col == C金種) {
        if (!Grid明細->Cell(row, C名称).isNull() && !Grid明細->CellText(row, C名称).isEmpty() &&
            Grid明細->CellText(row, C金種).isEmpty() && !金種List.isEmpty()) {
            try {
                Grid明細->SetCell(row, C金種, 金種List.first().isEmpty() ? Value() : Value(金種List.first()));
            } catch (const DbError& e) {
                ReportDbFailure(e, what(u"明細の書き込み"));
            }
        }
        return;
    }
    // On the amount column, Enter is taken over and moves the cursor to the next row's name cell.
    // On the last row the cursor stays where it is.
    if (col == C金額) {
        handled = true;
        if (row + 1 < Grid明細->RowCount()) Grid明細->SetCurrentCell(row + 1, C名称);
    }
}

QString MoneySlipScreen::currentName() const {
    const int row = Grid明細->CurrentRow();
    // Empty when there is no row or the cursor is on the new-row line; callers treat this as no
    // partner.
    return row < 0 || Grid明細->AtNewRowLine() ? QString() : Grid明細->CellText(row, C名称);
}

// ---------------------------------------------------------------- the date box

bool MoneySlipScreen::eventFilter(QObject* o, QEvent* e) {
    // Only the date box is watched. Enter and focus loss run the handlers, and every event still
    // goes on to Form::eventFilter, so none is swallowed.
    if (o == txt日付) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) txt日付_Enter();
        } else if (e->type() == QEvent::FocusOut) {
            txt日付_LostFocus();
        }
    }
    return Form::eventFilter(o, e);
}

void MoneySlipScreen::txt日付_Enter() {
    // Stops only when the typed text is not a date and the box holds no date. Otherwise, a valid
    // typed text replaces the box's value before the day is read.
    if (!txt日付->TextValue().value_or(Value()).toDate().isValid() && !day()) return;
    if (const auto v = txt日付->TextValue()) txt日付->SetValue(*v);
    if (!day()) return;
    Read明細();
    Grid明細->setFocus(Qt::OtherFocusReason);
    // The cursor then starts in the first row's name column.
    if (Grid明細->RowCount() > 0) Grid明細->SetCurrentCell(0, C名称);
}

// Leaving the box reads the day whenever it is not the day of the lines.
void MoneySlipScreen::txt日付_LostFocus() {
    if (restoring()) return;
    // An empty box falls back to today before the comparison, so leaving it blank reads today's
    // lines.
    if (!day()) txt日付->SetValue(Value(Today()));
    // After a clear, linesDay_ holds no day, so any day in the box is read.
    if (linesDay_ != day()) Read明細();
}

// ---------------------------------------------------------------- buttons

void MoneySlipScreen::cmd読込_Click() { Read明細(); }
void MoneySlipScreen::cmd戻る_Click() { BackButton(); }
void MoneySlipScreen::cmdメニュー_Click() { MenuButton(); }
void MoneySlipScreen::cmd登録_Click() { Entry明細(); }
void MoneySlipScreen::cmd削除_Click() { Delete明細(); }
void MoneySlipScreen::cmd行削除_Click() { DeleteLine(); }
void MoneySlipScreen::cmd閉じる_Click() { CloseToMenu(); }
void MoneySlipScreen::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

void MoneySlipScreen::cmdクリア_Click() {
    Clear明細(true);
    txt日付->setFocus(Qt::OtherFocusReason);
}

void MoneySlipScreen::cmd参照_Click() {
    // desc_.lookup is the side's partner lookup; its result is used only when there is a current
    // row.
    const std::optional<QString> name = desc_.lookup(this);
    const int row = Grid明細->CurrentRow();
    // When the lookup is cancelled or empty, or there is no row, the cursor just returns to the
    // row's name cell.
    if (!name || name->isEmpty() || row < 0) {
        if (row >= 0) Grid明細->SetCurrentCell(row, C名称);
        return;
    }
    try {
        Grid明細->SetCell(row, C名称, Value(lineName(*name)));
    } catch (const DbError& e) {
        ReportDbFailure(e, what(u"明細の書き込み"));
    }
    Grid明細->setFocus(Qt::OtherFocusReason);
    // Once the name is set, the cursor moves on to that row's kind.
    Grid明細->SetCurrentCell(row, C金種);
}

// Steps the day back or forward. Without a valid day, or when AddDate gives no result, nothing
// changes; otherwise the box takes the new day, the total is cleared and the day is read.
void MoneySlipScreen::moveDay(int days) {
    if (!day()) return;
    const auto next = AddDate(txt日付->GetValue(), u"d"_s, days);
    if (!next) return;
    txt日付->SetValue(Value(Date::parse(*next)));
    txt合計->SetValue(Value());
    Read明細();
}

void MoneySlipScreen::cmdMonBef_Click() { moveDay(-1); }
void MoneySlipScreen::cmdMonNext_Click() { moveDay(1); }

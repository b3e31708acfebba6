#include "app/receipts/Nden.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/base/Messages.h"
#include "app/core/dates.h"
#include "app/core/ledger.h"
#include "app/core/masters.h"
#include "app/masters/MasterLookups.h"
#include "app/receipts/ReceiptSlip.h"
#include "app/sales/FrmWatchCenter.h"
#include "app/shell/Hint.h"
#include "platform/os/Services.h"
#include "platform/text/Cp932.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"

#include <QKeyEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(Nden);

namespace {

// Labels of the screen: the grey of the form, "ＭＳ Ｐゴシック" 12 pt, centred.
constexpr quint32 kLabelBack = 0x00CDD1D1;  // (209, 209, 205)

// The button row in the button frame, left to right; all at top 60, 900 high.
const FormButton<Nden> kButtons[] = {
    {0, u"cmd読込", u"読込", &Nden::cmd読込_Click, {60, 60, 690, 900}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Nden::cmd戻る_Click, {720, 60, 615, 900}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Nden::cmdメニュー_Click, {1320, 60, 675, 900}},
    {Qt::Key_F3, u"cmd顧客参照", u"顧客", &Nden::cmd顧客参照_Click, {1980, 60, 735, 900}},
    {Qt::Key_F5, u"cmd登録", u"登録", &Nden::cmd登録_Click, {2700, 60, 800, 900}},
    {Qt::Key_F6, u"cmd削除", u"削除", &Nden::cmd削除_Click, {3480, 60, 740, 900}},
    {Qt::Key_F7, u"cmd入金一覧", u"入金一覧", &Nden::cmd入金一覧_Click, {4200, 60, 915, 900}},
    {Qt::Key_F8, u"cmd元帳", u"売上一覧", &Nden::cmd元帳_Click, {5100, 60, 915, 900}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &Nden::cmdクリア_Click, {6000, 60, 735, 900}},
    {Qt::Key_F12, u"cmd行削除", u"行削除", &Nden::cmd行削除_Click, {6720, 60, 795, 900}},
    {0, u"cmd閉じる", u"閉じる", &Nden::cmd閉じる_Click, {7500, 60, 880, 900}},
};

const QString kLegend =
    u"              F1       F2       F3          F5         F6         F7            F8          F9        F12 "_s;

// The lines, one column per column of w入金伝票 in its order; widths in twips.
constexpr GridColumn kColumns[] = {
    {.field = u"行番号", .widthTwips = 420, .align = GridAlign::Right, .locked = true, .kind = CellKind::Number,
     .ime = Ime::Off},
    {.field = u"チェック", .caption = u"チェック", .widthTwips = 1110, .hidden = true, .kind = CellKind::Check,
     .ime = Ime::Off},
    {.field = u"名称", .caption = u"顧　客　名", .widthTwips = 3720, .dropDown = true, .ime = Ime::On},
    {.field = u"金種", .caption = u"金　　種", .widthTwips = 2445, .dropDown = true, .ime = Ime::On},
    {.field = u"入金額", .caption = u"入金額", .widthTwips = 1290, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"値引き", .caption = u"値引き", .widthTwips = 630, .align = GridAlign::Centre, .kind = CellKind::Check,
     .ime = Ime::Off},
    {.field = u"日付", .caption = u"日付", .widthTwips = 1425, .format = u"yyyy/mm/dd", .kind = CellKind::Date,
     .ime = Ime::Off},
    {.field = u"読込日付", .caption = u"読込日付", .widthTwips = 2055, .hidden = true, .kind = CellKind::Date},
    {.field = u"読込行番号", .caption = u"読込行番号", .widthTwips = 1365, .hidden = true, .kind = CellKind::Number},
};

// The date display by 年号 (Null or empty: "西暦").
struct DateLayout {
    const char16_t *boxPattern, *boxYearMonth, *gridPattern;
    int boxWidth, dateFrameWidth, totalLeft;
};
constexpr DateLayout kWestern{u"yy/mm/dd", u"yyyy年 mm月", u"yyyy/mm/dd", 1320, 2050, 3570};
constexpr DateLayout kEra{u"ggg ee年mm月dd日", u"ggg ee年 mm月", u"gee/mm/dd", 2340, 3040, 4605};

const DateLayout& dateLayout() {
    const QString era = 自社情報Settings.年号;
    return era.isEmpty() || era == u"西暦" ? kWestern : kEra;
}

constexpr double kAmountLimit = 999999999;

// An amount as typed: a number (grouping commas allowed), or no value.
std::optional<double> amountOf(const Value& v) {
    if (v.isNull()) return std::nullopt;
    if (v.kind() == Value::Kind::Int || v.kind() == Value::Kind::Double || v.kind() == Value::Kind::Money)
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().remove(u',').toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const Twips& r) {
    QLabel* l = MakeLabel(parent, name, text, r, Qt::AlignCenter);
    l->setAutoFillBackground(true);
    SetBackColor(l, kLabelBack);
    l->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12));
    return l;
}

}  // namespace

Nden::Nden() : Form(u"Nden"_s) {
    Setup(u"入金伝票"_s, 11040, 6870);
    ImFrame3D1 = MakeFrame(this, u"ImFrame3D1"_s, {0, 0, 11040, 6870});
    QWidget* s = ImFrame3D1;
    cmdMonBef = MakeButton(s, u"cmdMonBef"_s, u"◀"_s, {120, 120, 315, 480});
    cmdMonNext = MakeButton(s, u"cmdMonNext"_s, u"▶"_s, {480, 120, 315, 480});
    connect(cmdMonBef, &QPushButton::clicked, this, &Nden::cmdMonBef_Click);
    connect(cmdMonNext, &QPushButton::clicked, this, &Nden::cmdMonNext_Click);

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
    label(ImFrame3D8, u"lbl入金件数"_s, u"入金件数"_s, {60, 150, 1125, 255});
    num入金件数 = Place<NumberBox>(ImFrame3D8, u"num入金件数"_s, {1290, 75, 645, 345});
    num入金件数->setReadOnly(true);

    ImFrame3D6 = MakeFrame(s, u"ImFrame3D6"_s, {2400, 660, 8445, 1245});
    SetButtons(ImFrame3D6, kButtons);
    ImFrame3D4 = MakeFrame(ImFrame3D6, u"ImFrame3D4"_s, {45, 930, 8340, 260});
    Label37 = MakeLabel(ImFrame3D4, u"Label37"_s, kLegend, {60, 25, 8145, 165}, Qt::AlignLeft | Qt::AlignVCenter);
    Label37->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 9.75));

    cmdHint = MakeButton(s, u"cmdHint"_s, u"?"_s, {180, 1320, 615, 600});
    connect(cmdHint, &QPushButton::clicked, this, &Nden::cmdHint_Click);

    ImFrame3D2 = MakeFrame(s, u"ImFrame3D2"_s, {195, 1980, 10665, 4695});
    Grid入金 = Place<DataGrid>(ImFrame3D2, u"Grid入金"_s, {60, 60, 10500, 4560});
    Grid入金->SetColumns(kColumns);
    Grid入金->SetEditable(true);
    Grid入金->SetNewRowLine(true);
    connect(Grid入金, &DataGrid::BeforeColUpdate, this, &Nden::beforeColUpdate);
    connect(Grid入金, &DataGrid::AfterColUpdate, this, &Nden::afterColUpdate);
    connect(Grid入金, &DataGrid::EnterKey, this, &Nden::enterKey);
    connect(Grid入金, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"入金明細の書き込み"_s); });

    PBar = Place<ProgressBar>(s, u"PBar"_s, {4620, 3120, 2655, 375});
    PBar->hide();
}

// ---------------------------------------------------------------- life cycle

void Nden::FormInit() {
    const DateLayout& d = dateLayout();
    txt日付->SetPatterns(QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.boxPattern),
                         QString::fromUtf16(d.boxYearMonth));
    PlaceTwips(txt日付, {630, 60, d.boxWidth, 360});
    PlaceTwips(ImFrame3D3, {900, 100, d.dateFrameWidth, 495});
    PlaceTwips(ImFrame3D5, {d.totalLeft, 105, 2775, 495});
    Grid入金->SetColumnFormat(C日付, QString::fromUtf16(d.gridPattern));
    try {
        Grid入金->BindTable([] { return DataEnv.WorkDB; }, u"w入金伝票"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"入金明細の読み込み"_s);
    }
    txt日付->SetValue(Value(Today()));
    // The sales list may not be part of the program: its button and F8 then do nothing.
    Button(u"cmd元帳"_s)->setEnabled(IsFormRegistered(u"UriageList"_s));
}

void Nden::Form_Load() {
    FormInit();
    if (WatchCenterInfo.入金伝票再表示) Restore入金伝票();
    else Clear入金伝票(true);
}

void Nden::Form_Activate() {
    if (!FormHandOver.Open入出金日付.isValid()) return;
    txt日付->SetValue(Value(Date(FormHandOver.Open入出金日付.date())));
    FormHandOver.Open入出金日付 = Date();
    Read入金伝票();
}

std::optional<QDate> Nden::day() const {
    const Date d = txt日付->GetValue().toDate();
    return d.isValid() ? std::optional<QDate>(d.date()) : std::nullopt;
}

void Nden::showProgress(int v) {
    PBar->show();
    PBar->Show(v);
    if (v >= 100) PBar->hide();
}

void Nden::Clear入金伝票(bool setToday) {
    try {
        Clear入金伝票明細(入金伝票行数());
        Grid入金->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"入金伝票の消去"_s);
    }
    AddCmdin入金伝票();
    if (setToday) txt日付->SetValue(Value(Today()));
    txt合計->SetValue(Value());
    num入金件数->SetValue(Value());
    linesDay_.reset();
}

void Nden::AddCmdin入金伝票() {
    try {
        顧客List = 入金顧客List();
        金種List = 入金金種List();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客と金種の一覧の読み込み"_s);
    }
    Grid入金->SetDropDownWords(C名称, 顧客List);
    Grid入金->SetDropDownWords(C金種, 金種List);
}

void Nden::Read入金伝票() {
    const auto d = day();
    if (!d) return;
    try {
        ::Read入金伝票(*d, [this](int v) { showProgress(v); });
        Grid入金->Rebind();
        linesDay_ = d;
    } catch (const DbError& e) {
        PBar->hide();
        ReportDbFailure(e, u"入金伝票の読み込み"_s);
    }
    AddCmdin入金伝票();
    Calc入金伝票();
    if (Grid入金->RowCount() > 0) Grid入金->SetCurrentCell(std::max(0, Grid入金->CurrentRow()), C名称);
}

void Nden::Calc入金伝票() {
    try {
        const 入金伝票計 sum = ::Calc入金伝票();
        txt合計->SetValue(sum.合計);
        num入金件数->SetValue(Value(sum.件数));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"入金の合計"_s);
    }
}

// ---------------------------------------------------------------- posting, deleting, restoring

void Nden::Entry入金伝票() {
    const auto d = day();
    if (!d) return;
    if (Grid入金->IsEditing() && !Grid入金->CommitEdit()) return;
    try {
        // Posting replaces every receipt of the day: lines that are not the
        // day's own would drop rows the user never saw.
        if ((linesDay_ && *linesDay_ != *d) || (!linesDay_ && Has入金(*d))) {
            ShowMsg(Msg::その他注意, u"表示中の明細は %1 の入金ではありません。読込で %1 の入金を読み込んでから登録してください。"_s
                                         .arg(txt日付->text()));
            return;
        }
        if (const auto row = 名称なし入金行()) {
            ShowMsg(Msg::登録チェック);
            Grid入金->setFocus(Qt::OtherFocusReason);
            Grid入金->SetCurrentCell(*row, C名称);
            return;
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, u"入金伝票の登録"_s);
        return;
    }
    if (!ShowMsg(Msg::登録確認, u" 入金伝票"_s)) return;
    const ReceiptOutcome o = ::Entry入金伝票(*d, [this](int v) { showProgress(v); });
    PBar->hide();
    if (o.kind == ReceiptOutcome::Kind::BackupFailed) {
        ReportDbFailure(*o.error, o.what());
        return;
    }
    if (o.kind == ReceiptOutcome::Kind::RolledBack) {
        ReportDbFailure(*o.error, o.what());
        Unload();
        FrmWatchCenter::ShowRecovery();
        return;
    }
    if (自社情報Settings.完了メッセージ表示) ShowMsg(Msg::登録完了, u"入金伝票"_s);
    Clear入金伝票(false);
    txt日付->setFocus(Qt::OtherFocusReason);
}

void Nden::Delete入金伝票() {
    const auto d = day();
    if (!d) return;
    if (!ShowMsg(Msg::削除伝票確認, txt日付->text())) return;
    try {
        ::Delete入金伝票(*d);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"入金伝票の削除"_s);
        return;
    }
    ShowMsg(Msg::削除完了, u"入金伝票"_s);
    Clear入金伝票(true);
    txt日付->setFocus(Qt::OtherFocusReason);
}

void Nden::Restore入金伝票() {
    try {
        const auto d = ::Restore入金伝票();
        if (d) txt日付->SetValue(Value(Date(*d)));
        linesDay_ = d;
        Grid入金->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"入金伝票の再表示"_s);
    }
    AddCmdin入金伝票();
    Calc入金伝票();
}

void Nden::DeleteLine() {
    const int row = Grid入金->CurrentRow();
    if (row < 0 || Grid入金->AtNewRowLine()) return;
    try {
        Grid入金->DeleteRow(row, false);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"入金明細の削除"_s);
    }
    Grid入金->setFocus(Qt::OtherFocusReason);
    Calc入金伝票();
}

// ---------------------------------------------------------------- the grid

void Nden::beforeColUpdate(CellUpdate& u) {
    switch (u.col) {
    case C入金額: {
        if (u.newValue.isNull()) return;
        const auto a = amountOf(u.newValue);
        if (!a) {
            u.newValue = Value();
            u.cancel = true;
            return;
        }
        // Out of range: emptied, the cursor kept in the cell.
        if (*a > kAmountLimit || *a < -kAmountLimit) {
            u.newValue = Value();
            return;
        }
        if (*a == 0 && !自社情報Settings.単価数量ゼロ表示) {
            u.newValue = Value();
            return;
        }
        u.newValue = Value(Money::fromDouble(*a));
        return;
    }
    case C名称:
    case C金種:
        if (!u.newValue.isNull()) u.newValue = Value(Cp932Left(u.newValue.toString(), 40));
        return;
    default: return;
    }
}

void Nden::afterColUpdate(int row, int col) {
    try {
        if (col == C値引き) {
            const Value mark = Grid入金->Cell(row, C値引き);
            if (mark.isNull()) Grid入金->SetCell(row, C値引き, Value());
            else Grid入金->SetCell(row, C金種, mark.toBool() ? Value(u"入金値引き"_s) : Value());
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, u"入金明細の書き込み"_s);
    }
    if (col == C入金額 && Grid入金->Cell(row, C入金額).isNull()) Grid入金->SetCurrentCell(row, C入金額);
    Calc入金伝票();
}

void Nden::enterKey(int row, int col, bool& handled) {
    if (col == C金種) {
        if (!Grid入金->Cell(row, C名称).isNull() && !Grid入金->CellText(row, C名称).isEmpty() &&
            Grid入金->CellText(row, C金種).isEmpty() && !金種List.isEmpty()) {
            try {
                Grid入金->SetCell(row, C金種, 金種List.first().isEmpty() ? Value() : Value(金種List.first()));
            } catch (const DbError& e) {
                ReportDbFailure(e, u"入金明細の書き込み"_s);
            }
        }
        return;
    }
    if (col == C入金額) {
        handled = true;
        if (row + 1 < Grid入金->RowCount()) Grid入金->SetCurrentCell(row + 1, C名称);
    }
}

QString Nden::currentName() const {
    const int row = Grid入金->CurrentRow();
    return row < 0 || Grid入金->AtNewRowLine() ? QString() : Grid入金->CellText(row, C名称);
}

// ---------------------------------------------------------------- the date box

bool Nden::eventFilter(QObject* o, QEvent* e) {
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

void Nden::txt日付_Enter() {
    if (!txt日付->TextValue().value_or(Value()).toDate().isValid() && !day()) return;
    if (const auto v = txt日付->TextValue()) txt日付->SetValue(*v);
    if (!day()) return;
    Read入金伝票();
    Grid入金->setFocus(Qt::OtherFocusReason);
    if (Grid入金->RowCount() > 0) Grid入金->SetCurrentCell(0, C名称);
}

// Leaving the box reads the day whenever it is not the day of the lines.
void Nden::txt日付_LostFocus() {
    if (WatchCenterInfo.入金伝票再表示) return;
    if (!day()) txt日付->SetValue(Value(Today()));
    if (linesDay_ != day()) Read入金伝票();
}

// ---------------------------------------------------------------- buttons

void Nden::cmd読込_Click() { Read入金伝票(); }
void Nden::cmd戻る_Click() { BackButton(); }
void Nden::cmdメニュー_Click() { MenuButton(); }
void Nden::cmd登録_Click() { Entry入金伝票(); }
void Nden::cmd削除_Click() { Delete入金伝票(); }
void Nden::cmd行削除_Click() { DeleteLine(); }
void Nden::cmd閉じる_Click() { CloseToMenu(); }
void Nden::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

void Nden::cmdクリア_Click() {
    Clear入金伝票(true);
    txt日付->setFocus(Qt::OtherFocusReason);
}

void Nden::cmd顧客参照_Click() {
    const std::optional<QString> name = LookupCustomer(this);
    const int row = Grid入金->CurrentRow();
    if (!name || name->isEmpty() || row < 0) {
        if (row >= 0) Grid入金->SetCurrentCell(row, C名称);
        return;
    }
    try {
        Grid入金->SetCell(row, C名称, Value(Cp932Left(*name, 40)));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"入金明細の書き込み"_s);
    }
    Grid入金->setFocus(Qt::OtherFocusReason);
    Grid入金->SetCurrentCell(row, C金種);
}

void Nden::moveDay(int days) {
    if (!day()) return;
    const auto next = AddDate(txt日付->GetValue(), u"d"_s, days);
    if (!next) return;
    txt日付->SetValue(Value(Date::parse(*next)));
    txt合計->SetValue(Value());
    Read入金伝票();
}

void Nden::cmdMonBef_Click() { moveDay(-1); }
void Nden::cmdMonNext_Click() { moveDay(1); }

void Nden::cmd入金一覧_Click() {
    const QString name = currentName();
    if (!name.isEmpty()) {
        Current顧客.名称 = name;
        try {
            Load顧客詳細();
        } catch (const DbError& e) {
            ReportDbFailure(e, u"顧客の読み込み"_s);
        }
        FormHandOver.List名称 = Current顧客.名称;
    } else {
        FormHandOver.List名称.clear();
    }
    const auto d = day();
    FormHandOver.List日付 = d ? Date(*d) : Date();
    OpenScreen(u"NyukinList"_s);
}

void Nden::cmd元帳_Click() {
    const QString name = currentName();
    const auto d = day();
    if (name.isEmpty() || !d) return;
    Current顧客.名称 = name;
    try {
        Load顧客詳細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客の読み込み"_s);
    }
    FormHandOver.List名称 = Current顧客.名称;
    FormHandOver.List締日 = Current顧客.締日;
    FormHandOver.List日付 = Date(*d);
    OpenScreen(u"UriageList"_s);
}

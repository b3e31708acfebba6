#include "app/lists/UriageList.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/base/Messages.h"
#include "app/core/codes.h"
#include "app/core/masters.h"
#include "app/lists/SalesList.h"
#include "app/masters/MasterLookups.h"
#include "app/reports/ReportFrame.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QKeyEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(UriageList);

namespace {

// The keys run their button's handler; Esc unloads at once.
const FormButton<UriageList> kButtons[] = {
    {0, u"cmd読込", u"読込", &UriageList::cmd読込_Click, {60, 60, 660, 900}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {720, 60, 660, 900}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {1380, 60, 660, 900}},
    {Qt::Key_F3, u"cmd顧客参照", u"顧客", &UriageList::cmd顧客参照_Click, {2040, 60, 660, 900}},
    {Qt::Key_F4, u"cmd品名", u"商品", &UriageList::cmd品名_Click, {2700, 60, 660, 900}},
    {Qt::Key_F6, u"cmd請求書", u"請求書", &UriageList::cmd請求書_Click, {3360, 60, 660, 900}},
    {Qt::Key_F7, u"cmd印刷", u"印刷", &UriageList::cmd印刷_Click, {4020, 60, 660, 900}},
    {Qt::Key_F8, u"cmd売上伝票", u"伝票", &UriageList::cmd売上伝票_Click, {4680, 60, 660, 900}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &UriageList::cmdクリア_Click, {5340, 60, 660, 900}},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {6000, 60, 660, 900}},
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
};

const QString kLegend =
    u"              F1      F2       F3       F4        F6        F7        F8       F9      ESC"_s;

constexpr QStringView kWhole = u"#,###";
// The list: 日付, No and 品名 stay in the left pane while the rest scrolls.
constexpr GridColumn kColumns[] = {
    {.field = u"日付", .caption = u"日付", .widthTwips = 900, .format = u"yy/mm/dd", .kind = CellKind::Date, .frozen = true},
    {.field = u"伝票番号", .caption = u"No", .widthTwips = 800, .align = GridAlign::Right, .format = u"", .kind = CellKind::Number,
     .frozen = true},
    {.field = u"伝票区分", .caption = u"", .format = u"", .hidden = true},
    {.field = u"行番号", .caption = u"", .format = u"", .hidden = true},
    {.field = u"担当者", .caption = u"", .format = u"", .hidden = true},
    {.field = u"商品名", .caption = u"品　　名", .widthTwips = 3600, .format = u"", .frozen = true},
    {.field = u"単位", .caption = u"単位", .widthTwips = 700, .format = u""},
    {.field = u"数量", .caption = u"数　量", .widthTwips = 1100, .align = GridAlign::Right, .format = kWhole,
     .kind = CellKind::Number},
    {.field = u"単価", .caption = u"単　価", .widthTwips = 1200, .align = GridAlign::Right, .format = kWhole,
     .kind = CellKind::Number},
    {.field = u"金額", .caption = u"金　額", .widthTwips = 1400, .align = GridAlign::Right, .format = kWhole,
     .kind = CellKind::Number},
    {.field = u"粗利", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Number},
    {.field = u"仕入単価", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Number},
    {.field = u"入金額", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Number},
    {.field = u"残高", .caption = u"残高", .widthTwips = 1400, .align = GridAlign::Right, .format = kWhole,
     .kind = CellKind::Number},
    {.field = u"顧客名", .caption = u"", .format = u"", .hidden = true},
    {.field = u"伝票名", .caption = u"", .format = u"", .hidden = true},
    {.field = u"Bold", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Check},
    {.field = u"売上非課税", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Check},
    {.field = u"仕入非課税", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Check},
    {.field = u"メモ", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Check},
    {.field = u"lno", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Number},
};

// The period boxes and the grid's dates by 年号: "和暦" the era, anything
// else (unset too) the Gregorian calendar.
struct DateLayout {
    const char16_t *boxPattern, *yearMonth, *gridPattern;
    int boxWidth, endLeft, frameWidth, tildeLeft;
};
constexpr DateLayout kWestern{u"yy/mm/dd", u"yyyy年 mm月", u"yy/mm/dd", 1305, 2500, 3900, 2150};
constexpr DateLayout kEra{u"ggg ee年mm月dd日", u"ggg ee年 mm月", u"gee/mm/dd", 2370, 3435, 5880, 3150};
const DateLayout& dateLayout() { return 自社情報Settings.年号 == u"和暦" ? kEra : kWestern; }

// The ten header boxes: name, caption, place of the caption in the header
// area (the box sits under it).
struct HeaderBox {
    const char16_t* name;
    const char16_t* caption;
    int left, top;
};
constexpr HeaderBox kHeader[] = {
    {u"txt繰越", u"繰越額", 60, 60},       {u"txt売上計", u"税抜計", 1530, 60},   {u"txt税計", u"税計", 3000, 60},
    {u"txt売上合計", u"税込合計", 60, 660}, {u"txt入金額", u"入金額", 1530, 660}, {u"txt入金値引", u"入金値引", 3000, 660},
    {u"txt残高", u"残高", 60, 1260},        {u"txt伝票枚数", u"売伝枚数", 1530, 1260}, {u"num粗利", u"粗利", 3000, 1260},
    {u"num数量計", u"数量合計", 60, 1860},
};
const QString kAmount = u"#,##0"_s;
const QString kQuantity = u"#,###,###,###,###"_s;
constexpr quint32 kGrey = 0x00E0E0E0;

const QString kListRead = u"売上一覧の読み込み"_s;

QDate dayOf(const Value& v) { return v.isNull() ? QDate() : v.toDate().date(); }

}  // namespace

UriageList::UriageList() : Form(u"UriageList"_s) {
    Setup(u"売上一覧"_s, 11670, 7860);
    setFont(UiFont(u"ＭＳ ゴシック"_s, 9.75));

    MakeLabel(this, u"lbl顧客名"_s, u"顧客名"_s, {180, 120, 800, 540});
    cmb顧客名 = Place<ComboBox>(this, u"cmb顧客名"_s, {1000, 200, 3695, 380});
    cmb顧客名->SetTypingAllowed(true);
    cmb顧客名->setInsertPolicy(QComboBox::NoInsert);
    cmb顧客名->installEventFilter(this);

    cmdMonBef = MakeButton(this, u"cmdMonBef"_s, u"◀"_s, {4860, 120, 315, 520});
    cmdMonNext = MakeButton(this, u"cmdMonNext"_s, u"▶"_s, {5220, 120, 315, 520});
    connect(cmdMonBef, &QPushButton::clicked, this, &UriageList::cmdMonBef_Click);
    connect(cmdMonNext, &QPushButton::clicked, this, &UriageList::cmdMonNext_Click);

    ImFrame3D3 = MakeFrame(this, u"ImFrame3D3"_s, {5655, 120, 3900, 510});
    MakeLabel(ImFrame3D3, u"lbl期間"_s, u"期間"_s, {60, 60, 500, 390});
    txt開始 = Place<DateBox>(ImFrame3D3, u"txt開始"_s, {600, 75, 1305, 360});
    MakeLabel(ImFrame3D3, u"Label15"_s, u"～"_s, {2150, 60, 300, 390}, Qt::AlignCenter);
    txt終了 = Place<DateBox>(ImFrame3D3, u"txt終了"_s, {2500, 75, 1305, 360});
    txt終了->installEventFilter(this);
    connect(txt開始, &DateBox::leftEmpty, this, [this] {
        if (const auto first = Get月初日()) txt開始->SetValue(Value(Date::parse(*first)));
    });
    connect(txt終了, &DateBox::leftEmpty, this, [this] {
        if (const auto last = Get月末日()) txt終了->SetValue(Value(Date::parse(*last)));
    });

    txt締日 = Place<NumberBox>(this, u"txt締日"_s, {405, 600, 600, 300});
    txt締日->SetPattern(u"####0"_s);
    txt締日->hide();

    buildHeader();

    MakeLabel(this, u"lbl品名"_s, u"品　名"_s, {4785, 720, 700, 525});
    txt品名 = Place<TextBox>(this, u"txt品名"_s, {5500, 800, 3620, 380});
    cmdHint = MakeButton(this, u"cmdHint"_s, u"?"_s, {10920, 720, 615, 570});
    connect(cmdHint, &QPushButton::clicked, this, &UriageList::cmdHint_Click);
    MakeLabel(this, u"lbl読込順"_s, u"読込順"_s, {4800, 1300, 800, 525});
    cmb読込順 = Place<ComboBox>(this, u"cmb読込順"_s, {5600, 1380, 2455, 380});
    MakeLabel(this, u"lbl表示区分"_s, u"表示区分"_s, {8100, 1305, 900, 525});
    cmb表示区分 = Place<ComboBox>(this, u"cmb表示区分"_s, {9000, 1385, 1455, 380});

    Frame3D* buttons = MakeFrame(this, u"ImFrame3D6"_s, {4800, 1860, 6720, 1275});
    SetButtons(buttons, kButtons);
    Label37 = MakeLabel(buttons, u"Label37"_s, kLegend, {60, 990, 6600, 240});
    Label37->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 9.75));

    Grid売上一覧 = Place<DataGrid>(this, u"Grid売上一覧"_s, {180, 3180, 11340, 4530});
    Grid売上一覧->SetColumns(kColumns);
    connect(Grid売上一覧, &DataGrid::RowActivated, this, [this](int) { cmd売上伝票_Click(); });

    PBar = Place<ProgressBar>(this, u"PBar"_s, {4680, 3660, 2655, 375});
    PBar->hide();

    buildPrintPanel();
    buildInvoicePanels();
}

void UriageList::buildHeader() {
    Frame3D* area = MakeFrame(this, u"ImFrame3D1"_s, {180, 720, 4500, 2415});
    NumberBox** boxes[] = {&txt繰越, &txt売上計, &txt税計, &txt売上合計, &txt入金額, &txt入金値引,
                           &txt残高, &txt伝票枚数, &num粗利, &num数量計};
    for (size_t i = 0; i < std::size(kHeader); ++i) {
        const HeaderBox& h = kHeader[i];
        const QString name = QString::fromUtf16(h.name);
        MakeLabel(area, u"lbl"_s + name, QString::fromUtf16(h.caption), {h.left, h.top, 1410, 240}, Qt::AlignCenter);
        NumberBox* b = Place<NumberBox>(area, name, {h.left, h.top + 250, 1410, 330});
        b->SetPattern(kAmount);
        b->setReadOnly(true);
        *boxes[i] = b;
    }
    txt繰越->setAutoFillBackground(true);
    txt残高->setAutoFillBackground(true);
}

// ---------------------------------------------------------------- life cycle

void UriageList::Form_Load() {
    CenterOnOwner();
    FormInit();
    Clear売上一覧();
}

void UriageList::FormInit() {
    try {
        Grid売上一覧->BindTable([] { return DataEnv.WorkDB; }, u"w売上一覧"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, kListRead);
    }
    const DateLayout& d = dateLayout();
    for (DateBox* b : {txt開始, txt終了})
        b->SetPatterns(QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.boxPattern), QString::fromUtf16(d.yearMonth));
    PlaceTwips(txt開始, {600, 75, d.boxWidth, 360});
    PlaceTwips(txt終了, {d.endLeft, 75, d.boxWidth, 360});
    PlaceTwips(ImFrame3D3, {5655, 120, d.frameWidth, 510});
    PlaceTwips(ImFrame3D3->findChild<QLabel*>(u"Label15"_s), {d.tildeLeft, 60, 300, 390});
    Grid売上一覧->SetColumnFormat(C日付, QString::fromUtf16(d.gridPattern));
    for (DateBox* b : {dt請求書印刷日, Dt領収書日付}) {
        const QRect r = b->geometry();
        b->resize(TwipsToPixels(d.boxWidth == 2370 ? 2370 : 1530), r.height());
    }

    Grid売上一覧->SetColumnFormat(C数量, kWhole.toString());
    Grid売上一覧->SetColumnFormat(C単価, kWhole.toString());
    num数量計->SetPattern(kQuantity);
    const QString decimals = 自社情報Settings.売上小数;
    if (Is数量小数(decimals)) {
        Grid売上一覧->SetColumnFormat(C数量, u"standard"_s);
        num数量計->SetPattern(u"#,###,###,###,##0.00"_s);
    }
    if (Is単価小数(decimals)) Grid売上一覧->SetColumnFormat(C単価, u"standard"_s);
    for (int c : {C金額, C粗利, C残高}) Grid売上一覧->SetColumnFormat(c, kWhole.toString());

    cmb表示区分->SetWords({u"請求先"_s, u"納品先"_s});
    cmb読込順->SetWords({u"日付の古いもの"_s, u"日付の新しいもの"_s});
    cmb読込順->SetText(自社情報Settings.売上一覧読込順);
    cmb請求明細用紙->SetWords({u"B-610"_s, u"B-620"_s, u"B-630"_s, u"B-640"_s, u"B-640B"_s, u"B-650"_s, u"A4白紙"_s});
    cmb請求明細用紙->SetText(用紙Settings.請求書用紙);
    cmb売上一覧用紙->SetWords({u"A4白紙"_s, u"LG-910"_s, u"LG-920"_s});
    cmb売上一覧用紙->SetText(用紙Settings.売上一覧用紙);
}

void UriageList::Clear売上一覧() {
    try {
        DataEnv.WorkDB.execute(u"delete from w売上一覧"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"売上一覧のクリア"_s);
    }
    txt開始->SetValue(Value());
    txt終了->SetValue(Value());
    txt締日->SetValue(0);
    for (NumberBox* b : {txt残高, txt伝票枚数, txt入金額, txt売上計, txt繰越, txt税計, txt入金値引, num数量計, txt売上合計, num粗利})
        b->SetValue(Value());
    cmb表示区分->SetText(u"請求先"_s);
    Dt領収書日付->SetValue(Value());
    cmb但書->setEditText({});
    try {
        Grid売上一覧->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, kListRead);
    }
    Read但書();
    AddCmd顧客名to売上一覧();
    cmb顧客名->setEditText({});
    cmb売上一覧用紙->SetText(用紙Settings.売上一覧用紙);
    cmb請求明細用紙->SetText(用紙Settings.請求書用紙);
}

void UriageList::Clear売上一覧日付顧客なし() {
    try {
        DataEnv.WorkDB.execute(u"delete from w売上一覧"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"売上一覧のクリア"_s);
    }
    for (NumberBox* b : {txt残高, txt伝票枚数, txt入金額, txt売上計, txt繰越, txt税計}) b->SetValue(Value());
    try {
        Grid売上一覧->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, kListRead);
    }
}

void UriageList::AddCmd顧客名to売上一覧() {
    QStringList names;
    try {
        for (Cursor c = DataEnv.DataDB.openCursor(
                 u"select 名称 from 顧客マスタ where 名称 is not null order by ふりがな, rowid"_s);
             !c.eof(); c.moveNext())
            names << c.value(0).toString();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客名の読み込み"_s);
        return;
    }
    // No customer: the list keeps what it held.
    if (names.isEmpty()) return;
    const QString text = cmb顧客名->currentText();
    cmb顧客名->clear();
    cmb顧客名->addItems(names);
    cmb顧客名->setEditText(text);
}

void UriageList::Read但書() { receipt.Read但書(); }

void UriageList::Form_Activate() {
    const FormHandOverRec& h = FormHandOver;
    if (!h.List名称.isEmpty()) {
        std::optional<締め期間> period;
        if (h.List日付.isValid()) period = HandOverPeriod(h.List日付.date(), h.List締日);
        else period = 締め期間{h.List開始日.isValid() ? h.List開始日.toText() : QString(),
                            h.List終了日.isValid() ? h.List終了日.toText() : QString()};
        txt締日->SetValue(h.List締日);
        if (period) setPeriod(period->開始日, period->終了日);
        cmb顧客名->setEditText(h.List名称);
    } else if (h.List日付.isValid()) {
        const QString day = h.List日付.toText();
        setPeriod(day, day);
    } else {
        return;
    }
    FormHandOver.List名称.clear();
    FormHandOver.List日付 = Date();
    Read売上一覧();
    CalcHeader();
}

void UriageList::setPeriod(const QString& start, const QString& end) {
    const Date s = Date::parse(start), e = Date::parse(end);
    txt開始->SetValue(s.isValid() ? Value(Date(s.date())) : Value());
    txt終了->SetValue(e.isValid() ? Value(Date(e.date())) : Value());
}

std::optional<QDate> UriageList::start() const {
    const QDate d = dayOf(txt開始->GetValue());
    return d.isValid() ? std::optional(d) : std::nullopt;
}

std::optional<QDate> UriageList::end() const {
    const QDate d = dayOf(txt終了->GetValue());
    return d.isValid() ? std::optional(d) : std::nullopt;
}

int UriageList::closingDay() const { return int(txt締日->GetValue().toInt()); }

// ---------------------------------------------------------------- reading

void UriageList::Read売上一覧() {
    const 売上一覧Query q{.顧客名 = cmb顧客名->currentText(),
                          .納品先 = cmb表示区分->Text() != u"請求先",
                          .開始 = start().value_or(QDate()),
                          .終了 = end().value_or(QDate()),
                          .品名 = txt品名->text(),
                          .新しい順 = cmb読込順->Text() != u"日付の古いもの"};
    PBar->show();
    int rows = 0;
    try {
        rows = ::Read売上一覧(q, [this](int p) { PBar->Show(p); });
    } catch (const DbError& e) {
        ReportDbFailure(e, kListRead);
        // Nothing half-read stays listed.
        try {
            DataEnv.WorkDB.execute(u"delete from w売上一覧"_s);
        } catch (const DbError& clearError) {
            // The list could not be emptied either: say so, so that rows
            // left from before are not taken for this read's.
            ReportDbFailure(clearError, u"一覧の消去"_s);
        }
    }
    PBar->hide();
    readDone(rows);
}

void UriageList::readDone(int rows) {
    try {
        Grid売上一覧->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, kListRead);
    }
    if (rows > 0 && Grid売上一覧->RowCount() > 0) {
        Grid売上一覧->setFocus();
        if (Grid売上一覧->CurrentRow() < 0) Grid売上一覧->SetCurrentRow(0);
    } else {
        cmb顧客名->setFocus();
    }
}

void UriageList::CalcHeader() {
    const QString name = cmb顧客名->currentText();
    const bool grey = !start() || !end() || name.isEmpty();
    for (NumberBox* b : {txt繰越, txt残高}) {
        QPalette p = b->palette();
        p.setColor(QPalette::Base, grey ? QColor(0xE0, 0xE0, 0xE0) : palette().color(QPalette::Active, QPalette::Base));
        b->setPalette(p);
    }
    if (!start() || !end()) return;
    売上一覧Header h;
    try {
        h = Calc売上一覧Header(name, *start(), *end());
    } catch (const DbError& e) {
        ReportDbFailure(e, u"売上一覧の集計"_s);
        return;
    }
    auto money = [](Money m) { return Value(m.toDouble()); };
    if (h.繰越) txt繰越->SetValue(money(*h.繰越));
    txt伝票枚数->SetValue(h.伝票枚数);
    txt税計->SetValue(money(h.税計));
    txt売上計->SetValue(money(h.売上計));
    txt入金額->SetValue(money(h.入金額));
    txt入金値引->SetValue(money(h.入金値引));
    num粗利->SetValue(money(h.粗利));
    txt売上合計->SetValue(money(h.売上合計));
    num数量計->SetValue(h.数量計);
    // The balance from the boxes as they now stand; an empty 繰越 counts 0.
    const Money carried = txt繰越->GetValue().isNull() ? Money() : Money::fromDouble(txt繰越->GetValue().toDouble());
    txt残高->SetValue(money(carried + h.売上合計 - h.入金額 - h.入金値引));
}

bool UriageList::chk売上一覧() {
    const int closing = closingDay();
    const auto period = DefaultPeriod(closing, Today());
    if (!start() && period) txt開始->SetValue(Value(Date::parse(period->開始日)));
    if (!end() && period) txt終了->SetValue(Value(Date::parse(period->終了日)));
    if (!start()) {
        ShowMsg(Msg::入力必須入力なし, u"開始日付"_s);
        txt開始->setFocus();
        return false;
    }
    if (!end()) {
        ShowMsg(Msg::入力必須入力なし, u"終了日付"_s);
        txt終了->setFocus();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- commands

void UriageList::loadCustomer() {
    Current顧客.名称 = cmb顧客名->currentText();
    try {
        Load顧客詳細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客情報の読み込み"_s);
    }
}

void UriageList::cmd読込_Click() {
    if (!cmb顧客名->currentText().isEmpty()) {
        loadCustomer();
        txt締日->SetValue(int(Current顧客.締日));
    }
    if (!chk売上一覧()) return;
    Read売上一覧();
    CalcHeader();
}

void UriageList::movePeriod(int step) {
    if (!start() || !end()) return;
    const auto p = StepPeriod(*start(), *end(), closingDay(), step);
    if (!p) return;
    setPeriod(p->開始日, p->終了日);
    Clear売上一覧日付顧客なし();
    Read売上一覧();
    CalcHeader();
}

void UriageList::cmdクリア_Click() {
    Clear売上一覧();
    cmb顧客名->setFocus();
}

void UriageList::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

void UriageList::cmd顧客参照_Click() {
    if (const auto name = LookupCustomer(this)) {
        Current顧客.名称 = *name;
        try {
            Load顧客詳細();
        } catch (const DbError& e) {
            ReportDbFailure(e, u"顧客情報の読み込み"_s);
        }
        cmb顧客名->setEditText(*name);
        txt締日->SetValue(int(Current顧客.締日));
    }
    cmb顧客名->setFocus();
}

void UriageList::cmd品名_Click() {
    if (const auto name = LookupProduct(this)) txt品名->setText(*name);
}

void UriageList::cmd売上伝票_Click() {
    const int row = Grid売上一覧->CurrentRow();
    if (row < 0) return;
    const QString kind = Grid売上一覧->Cell(row, C伝票名).toString();
    if (kind.isEmpty()) return;
    const Value no = Grid売上一覧->Cell(row, C伝票番号);
    if (kind == u"売上伝票" && !no.isNull()) {
        FormHandOver.Open売上伝票番号 = QString::number(no.toInt());
        OpenScreen(u"Uden"_s);
        return;
    }
    const Value day = Grid売上一覧->Cell(row, C日付);
    if (day.isNull()) return;
    FormHandOver.Open売上伝票番号.clear();
    FormHandOver.Open入出金日付 = Date(day.toDate().date());
    OpenScreen(u"Nden"_s);
}

bool UriageList::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && o == cmb顧客名 && !cmb顧客名->view()->isVisible()) loadCustomer();
    if (e->type() == QEvent::FocusOut && o == cmb売上一覧用紙) fillStartLines(cmb売上一覧用紙->Text());
    if (e->type() == QEvent::FocusOut && o == cmb請求明細用紙) showReceiptPanel(false);
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (o == cmb顧客名 && enter) return txt開始->setFocus(), true;
    if (o == txt終了) {
        if (enter) {
            // Leaving the box takes what was typed; an empty box gets the month's end.
            cmb顧客名->setFocus();
            if (!end()) {
                if (const auto last = Get月末日()) txt終了->SetValue(Value(Date::parse(*last)));
            }
            if (!cmb顧客名->currentText().isEmpty() && start() && end()) {
                Read売上一覧();
                CalcHeader();
            }
            return true;
        }
        if (key == Qt::Key_Down) return cmb顧客名->setFocus(), true;
        if (key == Qt::Key_Left) return txt開始->setFocus(), true;
    }
    return Form::eventFilter(o, e);
}

/*
 * The sales list screen, built on LedgerListScreen for the 売上 side. The constructor builds ten
 * header boxes, a 表示区分 combo (請求先 or 納品先), the button row with its legend, the grid and the
 * invoice panels. FormInit sizes the invoice and receipt date boxes to the list's date layout and
 * picks the quantity-total pattern from the company's sales decimals. It also fills the stationery
 * combo, and Clear売上一覧 then resets the figures, combos and receipt fields. Read売上一覧 turns the
 * filters into a query run with progress, and CalcHeader fills the figures, recomputing the
 * balance from the 繰越 box. eventFilter adds the keyboard flow: Enter in the customer box moves to
 * the start date, and leaving that box loads the customer. Enter in the end date reads the list
 * and its figures once a customer and both dates are set.
 */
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
const FormButton<UriageList> kUriageListButtons[] = {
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

// The key names are spaced along one string; MakeKeyLegend pairs them in order with the nine
// button names given with it.
constexpr QStringView kLegend = u"              F1      F2       F3       F4        F6        F7        F8       F9      ESC";

// The list: 日付, No and 品名 stay in the left pane while the rest scrolls.
constexpr GridColumn kUriageColumns[] = {
    ListColumn::日付,
    {.field = u"伝票番号", .caption = u"No", .widthTwips = 800, .align = GridAlign::Right, .format = u"", .kind = CellKind::Number,
     .frozen = true},
    {.field = u"伝票区分", .caption = u"", .format = u"", .hidden = true},
    {.field = u"行番号", .caption = u"", .format = u"", .hidden = true},
    {.field = u"担当者", .caption = u"", .format = u"", .hidden = true},
    ListColumn::商品名,
    ListColumn::単位,
    ListColumn::数量,
    ListColumn::単価,
    ListColumn::金額,
    {.field = u"粗利", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Number},
    {.field = u"仕入単価", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Number},
    {.field = u"入金額", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Number},
    ListColumn::残高,
    {.field = u"顧客名", .caption = u"", .format = u"", .hidden = true},
    {.field = u"伝票名", .caption = u"", .format = u"", .hidden = true},
    {.field = u"Bold", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Check},
    {.field = u"売上非課税", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Check},
    {.field = u"仕入非課税", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Check},
    {.field = u"メモ", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Check},
    {.field = u"lno", .caption = u"", .format = u"", .hidden = true, .kind = CellKind::Number},
};

// The ten header boxes.
// The rows stand 580 twips apart, so that the fourth ends inside the frame.
constexpr HeaderBox kUriageHeader[] = {
    {u"txt繰越", u"繰越額", 60, 60},       {u"txt売上計", u"税抜計", 1530, 60},   {u"txt税計", u"税計", 3000, 60},
    {u"txt売上合計", u"税込合計", 60, 640}, {u"txt入金額", u"入金額", 1530, 640}, {u"txt入金値引", u"入金値引", 3000, 640},
    {u"txt残高", u"残高", 60, 1220},        {u"txt伝票枚数", u"売伝枚数", 1530, 1220}, {u"num粗利", u"粗利", 3000, 1220},
    {u"num数量計", u"数量合計", 60, 1800},
};
// The whole-number pattern FormInit gives num数量計 when 売上小数 allows no decimals.
const QString kQuantity = u"#,###,###,###,###"_s;


}  // namespace

UriageList::UriageList() : LedgerListScreen(u"UriageList"_s, ListSide::売上) {
    // Both are watched, so eventFilter can load the customer on focus loss and drive Enter and the
    // arrow keys in the end date.
    cmb顧客名->installEventFilter(this);
    txt終了->installEventFilter(this);
    buildHeader();

    MakeLabel(this, u"lbl表示区分"_s, u"表示区分"_s, {8100, 1305, 900, 525});
    cmb表示区分 = Place<ComboBox>(this, u"cmb表示区分"_s, {9000, 1385, 1455, 380});

    Frame3D* buttons = MakeFrame(this, u"ImFrame3D6"_s, {4800, 1860, 6720, 1275});
    SetButtons(buttons, kUriageListButtons);
    // The buttons run from 60 to 960 twips down, so the legend strip starts just below them, at
    // 990.
    Label37 = MakeLegendStrip(buttons, u"Label37"_s, {60, 990, 6600, 240});
    MakeKeyLegend(Label37, kLegend,
                  {u"cmd戻る", u"cmdメニュー", u"cmd顧客参照", u"cmd品名", u"cmd請求書", u"cmd印刷", u"cmd売上伝票", u"cmdクリア",
                   u"cmd閉じる"});

    // The columns follow enum Col, ending with Clno.
    Grid売上一覧->SetColumns(kUriageColumns);

    // Built last; the invoice panel and the receipt panel sit over the rest of the screen.
    buildInvoicePanels();
}

void UriageList::buildHeader() {
    Frame3D* area = MakeFrame(this, u"ImFrame3D1"_s, {180, 720, 4500, 2415});
    // Same order as kUriageHeader, since buildHeaderBoxes gets both.
    NumberBox** boxes[] = {&txt繰越, &txt売上計, &txt税計, &txt売上合計, &txt入金額, &txt入金値引,
                           &txt残高, &txt伝票枚数, &num粗利, &num数量計};
    buildHeaderBoxes(area, kUriageHeader, boxes);
    heading_ = {txt繰越, txt税計, txt入金額, txt売上計, txt残高, txt伝票枚数};
}

// ---------------------------------------------------------------- life cycle

void UriageList::Form_Load() {
    CenterOnOwner();
    FormInit();
    Clear売上一覧();
}

void UriageList::FormInit() {
    initShared();
    const DateLayout& d = ListDateLayout();
    // Each box gets 2370 twips of width when the list layout uses 2370-wide date boxes, and 1530
    // otherwise; its height is kept.
    for (DateBox* b : {dt請求書印刷日, Dt領収書日付}) {
        const QRect r = b->geometry();
        b->resize(TwipsToPixels(d.boxWidth == 2370 ? 2370 : 1530), r.height());
    }

    // With decimal sales quantities, the total shows two places; otherwise it uses kQuantity.
    num数量計->SetPattern(Is数量小数(自社情報Settings.売上小数) ? u"#,###,###,###,##0.00"_s : kQuantity);

    cmb表示区分->SetWords({u"請求先"_s, u"納品先"_s});
    // Seven stationeries. The saved default is applied here, and again on every clear.
    cmb請求明細用紙->SetWords({u"B-610"_s, u"B-620"_s, u"B-630"_s, u"B-640"_s, u"B-640B"_s, u"B-650"_s, u"A4白紙"_s});
    cmb請求明細用紙->SetText(用紙Settings.請求書用紙);
}

void UriageList::Clear売上一覧() {
    clearShared({txt残高, txt伝票枚数, txt入金額, txt売上計, txt繰越, txt税計, txt入金値引, num数量計, txt売上合計, num粗利});
    // Each clear returns the list to billing addressees.
    cmb表示区分->SetText(u"請求先"_s);
    Dt領収書日付->SetValue(Value());
    cmb但書->setEditText({});
    rebind();
    // 但書 is read before the customer combo fills, through the receipt panel.
    Read但書();
    AddCmd顧客名to売上一覧();
    cmb顧客名->setEditText({});
    cmb売上一覧用紙->SetText(用紙Settings.売上一覧用紙);
    cmb請求明細用紙->SetText(用紙Settings.請求書用紙);
}

// A lighter clear that keeps the customer and dates. It empties the list and six boxes, leaving
// 売上合計, 入金値引, 粗利 and 数量計 as they stand.
void UriageList::Clear売上一覧日付顧客なし() {
    emptyList(u"売上一覧のクリア"_s);
    for (NumberBox* b : {txt残高, txt伝票枚数, txt入金額, txt売上計, txt繰越, txt税計}) b->SetValue(Value());
    rebind();
}

void UriageList::AddCmd顧客名to売上一覧() {
    fillPartyCombo(u"select 名称 from 顧客マスタ where 名称 is not null order by ふりがな, rowid"_s, u"顧客名の読み込み"_s);
}

void UriageList::Read但書() { receipt.Read但書(); }

// ---------------------------------------------------------------- reading

void UriageList::Read売上一覧() {
    // 納品先 is true for any 表示区分 text but "請求先".
    const 売上一覧Query q{.顧客名 = cmb顧客名->currentText(),
                          .納品先 = cmb表示区分->Text() != u"請求先",
                          .開始 = start().value_or(QDate()),
                          .終了 = end().value_or(QDate()),
                          .品名 = txt品名->text(),
                          .新しい順 = cmb読込順->Text() != u"日付の古いもの"};
    // The :: prefix calls the lists_base function, not this member.
    runRead([&](const std::function<void(int)>& progress) { return ::Read売上一覧(q, progress); });
}

void UriageList::CalcHeader() {
    売上一覧Header h;
    if (!computeHeader({txt繰越, txt残高}, [&] { h = Calc売上一覧Header(cmb顧客名->currentText(), *start(), *end()); }))
        return;
    auto money = [](Money m) { return Value(m.toDouble()); };
    // When the figures carry no 繰越, the box is not written here.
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
    // For example, 繰越 10,000, 売上合計 5,000, 入金額 3,000 and 入金値引 500 give 残高 11,500.
    txt残高->SetValue(money(carried + h.売上合計 - h.入金額 - h.入金値引));
}

// ---------------------------------------------------------------- commands

void UriageList::loadCustomer() {
    Current顧客.名称 = cmb顧客名->currentText();
    try {
        // Load failures are reported and swallowed, so focus changes and reads go on.
        Load顧客詳細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客情報の読み込み"_s);
    }
}

int UriageList::loadParty() {
    loadCustomer();
    // Loads first, so the closing day returned is the named customer's, or the one held before if
    // the load failed.
    return Current顧客.締日;
}

void UriageList::cmd顧客参照_Click() {
    // Cancelling the lookup leaves the name box as it was, unlike the supplier list, which empties
    // it.
    if (const auto name = LookupCustomer(this)) {
        Current顧客.名称 = *name;
        try {
            Load顧客詳細();
        } catch (const DbError& e) {
            ReportDbFailure(e, u"顧客情報の読み込み"_s);
        }
        cmb顧客名->setEditText(*name);
        // Shows the chosen customer's closing day.
        txt締日->SetValue(int(Current顧客.締日));
    }
    cmb顧客名->setFocus();
}

bool UriageList::eventFilter(QObject* o, QEvent* e) {
    // The load is skipped while the drop-down list is open, so opening the popup does not trigger
    // it.
    if (e->type() == QEvent::FocusOut && o == cmb顧客名 && !cmb顧客名->view()->isVisible()) loadCustomer();
    // Leaving the stationery combo shows or hides the 但書 panel without refilling it.
    if (e->type() == QEvent::FocusOut && o == cmb請求明細用紙) showReceiptPanel(false);
    if (e->type() != QEvent::KeyPress) return LedgerListScreen::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The comma expression moves focus and returns true, so Enter goes no further.
    if (o == cmb顧客名 && enter) return txt開始->setFocus(), true;
    if (o == txt終了) {
        if (enter) {
            // Leaving the box takes what was typed; an empty box gets the month's end.
            cmb顧客名->setFocus();
            if (!end()) {
                // Get月末日 gives text, parsed into the box only when there is some.
                if (const auto last = Get月末日()) txt終了->SetValue(Value(Date::parse(*last)));
            }
            // A read needs a customer name and both dates; otherwise Enter only moves focus.
            if (!cmb顧客名->currentText().isEmpty() && start() && end()) {
                Read売上一覧();
                CalcHeader();
            }
            return true;
        }
        if (key == Qt::Key_Down) return cmb顧客名->setFocus(), true;
        // Down goes to the customer box and Left to the start date; other keys reach the base.
        if (key == Qt::Key_Left) return txt開始->setFocus(), true;
    }
    return LedgerListScreen::eventFilter(o, e);
}

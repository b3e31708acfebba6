/*
 * The purchase list screen, built on LedgerListScreen for the 仕入 side. The constructor lays out
 * the eight header boxes, the button row with its key legend, and the grid columns. Form_Load runs
 * the shared init and then clears, which also refills the supplier combo from 仕入先マスタ. Read仕入一覧
 * packs the supplier, period, product filter and order into one query and runs it with progress.
 * CalcHeader then writes the eight figures from Calc仕入一覧Header. The readList, loadParty and
 * clearList overrides tie these routines to the base class's virtuals.
 */
#include "app/lists/SiireList.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/core/masters.h"
#include "app/lists/PurchaseList.h"
#include "app/masters/MasterLookups.h"
#include "app/reports/ReportFrame.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

#include <QEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(SiireList);

namespace {

// The keys run their button's handler; Esc unloads at once. The legend
// above the row names the keys, ESC over 閉じる; 読込 has none.
const FormButton<SiireList> kSiireListButtons[] = {
    {0, u"cmd読込", u"読込", &SiireList::cmd読込_Click, {60, 360, 660, 860}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {720, 360, 660, 860}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {1380, 360, 660, 860}},
    {Qt::Key_F3, u"cmd仕入先参照", u"仕入先", &SiireList::cmd仕入先参照_Click, {2040, 360, 660, 860}},
    {Qt::Key_F4, u"cmd品名", u"商品", &SiireList::cmd品名_Click, {2700, 360, 660, 860}},
    {Qt::Key_F7, u"cmd印刷", u"印刷", &SiireList::cmd印刷_Click, {3360, 360, 660, 860}},
    {Qt::Key_F8, u"cmd仕入伝票", u"伝票", &SiireList::cmd仕入伝票_Click, {4020, 360, 660, 860}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &SiireList::cmdクリア_Click, {4680, 360, 660, 860}},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {5340, 360, 660, 860}},
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
};

// The list: 日付, 伝票番号 and 品名 stay in the left pane while the rest
// scrolls. The tax-exempt column shows 仕入非課税, which the read fills.
constexpr GridColumn kSiireListColumns[] = {
    ListColumn::日付,
    {.field = u"伝票番号", .caption = u"伝票番号", .widthTwips = 900, .align = GridAlign::Right, .format = u"",
     .kind = CellKind::Number, .frozen = true},
    {.field = u"伝票区分", .caption = u"伝票区分", .format = u"", .hidden = true, .kind = CellKind::Number},
    {.field = u"行番号", .caption = u"行番号", .format = u"", .hidden = true, .kind = CellKind::Number},
    {.field = u"担当者", .caption = u"担当者", .format = u"", .hidden = true},
    ListColumn::商品名,
    ListColumn::単位,
    ListColumn::数量,
    ListColumn::単価,
    ListColumn::金額,
    {.field = u"出金額", .caption = u"出金額", .format = u"", .hidden = true, .kind = CellKind::Number},
    ListColumn::残高,
    {.field = u"仕入先名", .caption = u"仕入先名", .widthTwips = 2400, .format = u""},
    {.field = u"伝票名", .caption = u"伝票名", .widthTwips = 1000, .format = u""},
    {.field = u"仕入非課税", .caption = u"非課税", .format = u"", .hidden = true, .kind = CellKind::Check},
};

// Name, caption, and left/top in twips inside the header frame: three columns 1470 apart and three
// rows 600 apart. The order is the same as the pointer array the constructor hands to
// buildHeaderBoxes with it.
constexpr HeaderBox kSiireListHeader[] = {
    {u"txt繰越", u"  繰越額", 60, 60},       {u"txt仕入計", u"  税抜計  ", 1530, 60},
    {u"txt税計", u"税  計  ", 3000, 60},     {u"txt仕入合計", u"  税込合計", 60, 660},
    {u"txt出金額", u"  出金額", 1530, 660},  {u"txt出金値引", u"  出金値引", 3000, 660},
    {u"txt残高", u"  残  高 ", 60, 1260},    {u"txt伝票枚数", u" 仕伝枚数 ", 1530, 1260},
};


// The header setters take a Value, so each Money figure goes through its double.
Value money(Money m) { return Value(m.toDouble()); }

}  // namespace

SiireList::SiireList() : LedgerListScreen(u"SiireList"_s, ListSide::仕入) {
    // Lets eventFilter below see this combo's key presses.
    cmb読込順->installEventFilter(this);

    Frame3D* area = MakeFrame(this, u"ImFrame3D1"_s, {180, 720, 4500, 2415});
    NumberBox** boxes[] = {&txt繰越, &txt仕入計, &txt税計, &txt仕入合計, &txt出金額, &txt出金値引, &txt残高, &txt伝票枚数};
    buildHeaderBoxes(area, kSiireListHeader, boxes);
    // Six of the eight boxes; 仕入合計 and 出金値引 are left out of heading_.
    heading_ = {txt繰越, txt税計, txt出金額, txt仕入計, txt残高, txt伝票枚数};

    Frame3D* buttons = MakeFrame(this, u"ImFrame3D6"_s, {4800, 1860, 6720, 1275});
    // Builds the row from kSiireListButtons, function keys included.
    SetButtons(buttons, kSiireListButtons);
    Label37 = MakeFrame(buttons, u"Label37"_s, {60, 60, 6600, 240});
    // Eight key names and eight button names, paired in order, so ESC stands over cmd閉じる.
    MakeKeyLegend(Label37, u"F1 F2 F3 F4 F7 F8 F9 ESC",
                  {u"cmd戻る", u"cmdメニュー", u"cmd仕入先参照", u"cmd品名", u"cmd印刷", u"cmd仕入伝票", u"cmdクリア", u"cmd閉じる"});

    // The table order matches enum Col, so C非課税 is the last column.
    Grid明細->SetColumns(kSiireListColumns);
}

// ---------------------------------------------------------------- life cycle

void SiireList::Form_Load() {
    CenterOnOwner();
    FormInit();
    // Clearing comes after FormInit, because it fills the supplier combo that the shared init sets
    // up.
    Clear仕入一覧();
}

void SiireList::FormInit() { initShared(); }

void SiireList::Clear仕入一覧() {
    clearShared({txt残高, txt伝票枚数, txt出金額, txt仕入合計, txt仕入計, txt繰越, txt税計, txt出金値引});
    // The grid is rebound after the work rows are cleared.
    rebind();
    AddCmd仕入先名to仕入一覧();
    // Blanked after the fill, so the screen opens with no supplier chosen.
    cmb仕入先名->setEditText({});
}

void SiireList::AddCmd仕入先名to仕入一覧() {
    // Ordering by ふりがな then rowid keeps suppliers with the same reading in master order. The
    // second argument names the step in failure reports.
    fillPartyCombo(u"select 名称 from 仕入先マスタ where 名称 is not null order by ふりがな, rowid"_s,
                   u"仕入先名の読み込み"_s);
}

// ---------------------------------------------------------------- reading

void SiireList::Read仕入一覧() {
    // 新しい順 is true for any order text but "日付の古いもの", the empty text included. A missing start or
    // end date goes in as a null QDate.
    const 仕入一覧Query q{.仕入先名 = cmb仕入先名->currentText(),
                          .開始 = start().value_or(QDate()),
                          .終了 = end().value_or(QDate()),
                          .品名 = txt品名->text(),
                          .新しい順 = cmb読込順->Text() != u"日付の古いもの"};
    // The :: prefix calls the free lists_base function, not this member of the same name.
    runRead([&](const std::function<void(int)>& progress) { return ::Read仕入一覧(q, progress); });
}

void SiireList::CalcHeader() {
    仕入一覧Header h;
    // start() and end() are dereferenced, so both dates must be set whenever computeHeader runs
    // the lambda. When it returns false, no box is written.
    if (!computeHeader({txt繰越, txt残高}, [&] { h = Calc仕入一覧Header(cmb仕入先名->currentText(), *start(), *end()); }))
        return;
    // 繰越 is always written here, unlike the sales list, where it is optional.
    txt繰越->SetValue(money(h.繰越));
    txt伝票枚数->SetValue(h.伝票枚数);
    txt税計->SetValue(money(h.税計));
    txt仕入計->SetValue(money(h.仕入計));
    txt仕入合計->SetValue(money(h.仕入合計));
    txt出金額->SetValue(money(h.出金額));
    txt出金値引->SetValue(money(h.出金値引));
    txt残高->SetValue(money(h.残高));
}

// ---------------------------------------------------------------- commands

int SiireList::loadParty() {
    // Its closing day decides the default period and the month steps; a
    // name not in the master keeps the closing day loaded before.
    Current仕入先.名称 = cmb仕入先名->currentText();
    try {
        Load仕入先詳細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"仕入先の読み込み"_s);
    }
    return Current仕入先.締日;
}

void SiireList::cmd仕入先参照_Click() {
    // Nothing chosen empties the box; the list is read by 読込 alone.
    cmb仕入先名->setEditText(LookupSupplier(this).value_or(QString()));
}

bool SiireList::eventFilter(QObject* o, QEvent* e) {
    // The read order is picked with the mouse only.
    if (o == cmb読込順 && e->type() == QEvent::KeyPress) return true;
    // Every other event, and every other watched object, goes to the base filter.
    return LedgerListScreen::eventFilter(o, e);
}

/*
 * Runs the stock list screen over the work table w在庫一覧: an editable grid, a filter panel, a
 * product detail panel and a print choice. Form_Load calls FormInit, which binds the grid and sets
 * its formats, and then Clear在庫一覧, which empties the table, snapshot_ and the filters. 集計実行 or 読込
 * fills snapshot_ through ::Read在庫一覧 with the current filter and then rebinds the grid. 登録 commits
 * any pending cell edit and writes snapshot_ back through ::Entry在庫リスト. While the detail panel is
 * open its main buttons are disabled, and a product saved there causes the list to be read again.
 */
#include "app/lists/ZaikoList.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/base/Messages.h"
#include "app/core/masters.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/PrintHandOver.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(ZaikoList);

namespace {

// Each enumerator is the index of the entry in kZaikoColumns with the same field, so the two must
// change together: c在庫数 is 2, the third column.
enum Col { cチェック, c名称, c在庫数, c在庫単価, c在庫金額, c適正在庫数, c単価, c仕入単価, c在庫管理 };

// This is the whole-number pattern every figure column starts with. FormInit reapplies it before
// ApplyDecimals widens some columns to two places.
constexpr QStringView kWhole = u"#,###";
// Places a typed figure keeps whatever its column shows (the master's
// quantities are DOUBLE, its money CURRENCY of four places): 1250.5 typed
// under "#,###" is stored 1250.5 and shown 1,251.
constexpr int kTypedDecimals = 4;
// The name is read-only here: a row's figures belong to the product it was
// read from (renaming is the master's business). Widths in twips: each
// figure column holds the widest figure its range takes ("-9,999,999,999.99"
// a quantity); the prices beyond the stock amount scroll into view.
constexpr GridColumn kZaikoColumns[] = {
    {.field = u"チェック", .caption = u"", .widthTwips = 345, .align = GridAlign::Centre, .hidden = true, .kind = CellKind::Check},
    {.field = u"名称", .caption = u"品　　名", .widthTwips = 3150, .locked = true, .ime = Ime::On},
    {.field = u"在庫数", .caption = u"在庫数", .widthTwips = 1725, .align = GridAlign::Right, .format = kWhole, .kind = CellKind::Number, .ime = Ime::Off, .minimum = -商品数量上限, .maximum = 商品数量上限, .editDecimals = kTypedDecimals},
    {.field = u"在庫単価", .caption = u"在庫単価", .widthTwips = 1560, .align = GridAlign::Right, .format = kWhole, .kind = CellKind::Number, .ime = Ime::Off, .minimum = -商品価格上限, .maximum = 商品価格上限, .editDecimals = kTypedDecimals},
    {.field = u"在庫金額", .caption = u"在庫金額", .widthTwips = 1680, .align = GridAlign::Right, .format = kWhole, .kind = CellKind::Number, .ime = Ime::Off, .minimum = -商品在庫金額上限, .maximum = 商品在庫金額上限, .editDecimals = kTypedDecimals},
    {.field = u"適正在庫数", .caption = u"適正在庫数", .widthTwips = 1725, .align = GridAlign::Right, .format = kWhole, .kind = CellKind::Number, .ime = Ime::Off, .minimum = -商品数量上限, .maximum = 商品数量上限, .editDecimals = kTypedDecimals},
    {.field = u"単価", .caption = u"単価", .widthTwips = 1560, .align = GridAlign::Right, .format = kWhole, .kind = CellKind::Number, .ime = Ime::Off, .minimum = -商品価格上限, .maximum = 商品価格上限, .editDecimals = kTypedDecimals},
    {.field = u"仕入単価", .caption = u"仕入単価", .widthTwips = 1560, .align = GridAlign::Right, .format = kWhole, .kind = CellKind::Number, .ime = Ime::Off, .minimum = -商品価格上限, .maximum = 商品価格上限, .editDecimals = kTypedDecimals},
    {.field = u"在庫管理", .caption = u"在庫管理", .widthTwips = 600, .align = GridAlign::Centre, .kind = CellKind::Check, .ime = Ime::Off},
};

// Which grid columns and panel boxes show two decimals, by the decimals
// settings 売上小数 and 仕入小数, applied one after the other. "数量+単価"
// and "数量＋単価" are one value.
const ProductDecimalsRule kDecimals[] = {
    {true, u"単価", {c単価, c在庫単価}, {u"num単価", u"num在庫単価"}},
    {true, u"数量", {c在庫数, c適正在庫数}, {u"num在庫数", u"num適正在庫数"}},
    {true, u"数量＋単価", {c単価, c在庫単価, c在庫数, c適正在庫数}, {u"num単価", u"num在庫単価", u"num在庫数", u"num適正在庫数"}},
    {false, u"数量＋単価", {c仕入単価}, {u"num仕入単価", u"num在庫単価", u"num在庫数", u"num適正在庫数"}},
    {false, u"数量", {}, {u"num在庫数", u"num適正在庫数"}},
    {false, u"単価", {c仕入単価}, {u"num仕入単価", u"num在庫単価"}},
};

// The keys act on their handlers even while the open panel disables the
// buttons.
const FormButton<ZaikoList> kZaikoListButtons[] = {
    {0, u"cmd読込", u"読込", &ZaikoList::cmd読込_Click, {4700, 60, 750, 600}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {5450, 60, 750, 600}, true},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {6200, 60, 750, 600}, true},
    {Qt::Key_F5, u"cmd登録", u"登録", &ZaikoList::cmd登録_Click, {6950, 60, 750, 600}, true},
    {Qt::Key_F7, u"cmd印刷", u"印刷", &ZaikoList::cmd印刷_Click, {7700, 60, 750, 600}, true},
    {0, u"cmd商品詳細", u"詳細", &ZaikoList::cmd商品詳細_Click, {8450, 60, 750, 600}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &ZaikoList::cmdクリア_Click, {9200, 60, 750, 600}, true},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {9950, 60, 750, 600}},
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
};

// The buttons the open panel disables.
constexpr const char16_t* kPanelDisables[] = {u"cmd読込", u"cmd登録", u"cmd印刷", u"cmdクリア", u"cmd商品詳細"};

// This one caption is shared by every failure to bind or rebind the grid: in FormInit, and after a
// clear, a read or a delete.
const QString kZaikoListRead = u"在庫一覧の読み込み"_s;

// The setting is taken by value and its ASCII '+' becomes '＋', so "数量+単価" matches the rules keyed
// "数量＋単価". The caller's setting is unchanged.
QString unified(QString setting) { return setting.replace(u'+', u'＋'); }

}  // namespace

// The progress bar is created after the grid, so as a later sibling it is drawn above it. The two
// panels are built hidden and are put in place by FormInit.
ZaikoList::ZaikoList() : Form(u"ZaikoList"_s) {
    Setup(u"在庫一覧"_s, 11400, 7900);
    auto* filterButton = MakeButton(this, u"cmd集計条件"_s, u"集計条件"_s, {60, 100, 1400, 450});
    connect(filterButton, &QPushButton::clicked, this, &ZaikoList::cmd集計条件_Click);
    // The hint button has no text, only the standard question icon and a tooltip.
    auto* hint = MakeButton(this, u"cmdHint"_s, QString(), {1520, 100, 450, 450});
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    hint->setToolTip(u"ヒント"_s);
    connect(hint, &QPushButton::clicked, this, &ZaikoList::cmdHint_Click);
    // This box sits on the form itself, not in the filter panel, yet filter() reads it. FormInit
    // sets its first state from 自社情報Settings, and neither clear touches it.
    Chk在庫管理表示 = Place<QCheckBox>(this, u"Chk在庫管理表示"_s, {60, 640, 4400, 330});
    Chk在庫管理表示->setText(u"在庫管理するものだけ表示"_s);
    MakeLabel(this, u"lbl在庫金額合計"_s, u"在庫金額合計"_s, {60, 1060, 1400, 330});
    // The total is read-only. Read在庫一覧 and Clear在庫一覧 set it, and Prn在庫一覧 prints whatever it shows.
    num在庫金額合計 = Place<NumberBox>(this, u"num在庫金額合計"_s, {1500, 1060, 2400, 330});
    num在庫金額合計->SetPattern(u"###,###,###,##0"_s);
    num在庫金額合計->setReadOnly(true);

    SetButtons(this, kZaikoListButtons);
    // The legend names the keys that work (F7 prints, 詳細 has no key); Esc,
    // which has no button of its own, is named under 閉じる.
    MakeKeyLegend(MakeFrame(this, u"Label37"_s, {4700, 680, 6000, 240}), u"F1 F2 F5 F7 F9 ESC",
                  {u"cmd戻る", u"cmdメニュー", u"cmd登録", u"cmd印刷", u"cmdクリア", u"cmd閉じる"});

    Grid在庫一覧 = Place<DataGrid>(this, u"Grid在庫一覧"_s, {120, 1500, 11160, 6250});
    buildGrid();

    PBar = new ProgressBar(this);
    PBar->setObjectName(u"PBar"_s);
    PlaceTwips(PBar, 3000, 3600, 5400, 400);
    PBar->hide();

    buildFilterPanel();
    buildDetailPanel();

    // The choice calls back with the index of the button pressed. cmd印刷サブ_Click treats 2 as
    // leaving without printing and 1 as a preview, and any other index prints.
    SelEnt = MakePrintChoice(this, {7500, 660, 2900, 560}, {60, 60, 900, 440}, 940, [this](int i) { cmd印刷サブ_Click(i); });
}

// The columns come from kZaikoColumns with two-line headers. Cell edits go to the bound work
// table, and a failed write is reported under the caption for changes to the list.
void ZaikoList::buildGrid() {
    DataGrid* g = Grid在庫一覧;
    g->SetColumns(kZaikoColumns);
    g->SetHeaderLines(2);
    g->SetEditable(true);
    // Each committed cell edit reaches afterColUpdate, which recomputes that row's 在庫金額.
    connect(g, &DataGrid::AfterColUpdate, this, &ZaikoList::afterColUpdate);
    connect(g, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"在庫一覧の変更"_s); });
}

// Each combo gets this form as its event filter, so eventFilter can move focus on Enter and the
// arrow keys.
void ZaikoList::buildFilterPanel() {
    // Placed at its spot by FormInit.
    Cn集計条件 = MakeFrame(this, u"Cn集計条件"_s, {0, 0, 5400, 2700});
    QWidget* p = Cn集計条件;
    auto* title = MakeLabel(p, u"lbl集計条件"_s, u"集計条件の設定"_s, {120, 60, 2400, 330});
    title->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12, true));
    MakeLabel(p, u"lbl商品区分選択"_s, u" 商品区分"_s, {120, 500, 1100, 330});
    cmb商品区分選択 = Place<ComboBox>(p, u"cmb商品区分選択"_s, {1260, 500, 2600, 330});
    MakeLabel(p, u"lbl表示順"_s, u" 表示順"_s, {120, 930, 1100, 330});
    Cmb表示順 = Place<ComboBox>(p, u"Cmb表示順"_s, {1260, 930, 2600, 330});
    Chk適正在庫 = Place<QCheckBox>(p, u"Chk適正在庫"_s, {120, 1380, 4000, 330});
    Chk適正在庫->setText(u"在庫数が適正在庫より少ないもの"_s);
    Chk在庫あり = Place<QCheckBox>(p, u"Chk在庫あり"_s, {120, 1780, 4000, 330});
    Chk在庫あり->setText(u"在庫があるものだけ表示"_s);
    auto* run = MakeButton(p, u"Cmd集計実行"_s, u"集計"_s, {4200, 500, 1000, 450});
    auto* clear = MakeButton(p, u"Cmd集計条件クリア"_s, u"クリア"_s, {4200, 1050, 1000, 450});
    auto* close = MakeButton(p, u"Cmd集計条件閉じる"_s, u"閉じる"_s, {4200, 1600, 1000, 450});
    connect(run, &QPushButton::clicked, this, &ZaikoList::Cmd集計実行_Click);
    connect(clear, &QPushButton::clicked, this, &ZaikoList::Cmd集計条件クリア_Click);
    connect(close, &QPushButton::clicked, this, &ZaikoList::Cmd集計条件閉じる_Click);
    for (ComboBox* c : {cmb商品区分選択, Cmb表示順}) {
        SetInputPalette(c);
        c->installEventFilter(this);
    }
    Cn集計条件->hide();
}

// panel.Build makes the product fields inside the frame. Its two combos get this form as their
// event filter, for panel.MoveKey.
void ZaikoList::buildDetailPanel() {
    // Placed at its spot by FormInit.
    Cn商品詳細 = MakeFrame(this, u"Cn商品詳細"_s, {0, 0, 8400, 4200});
    QWidget* p = Cn商品詳細;
    auto* title = MakeLabel(p, u"lbl商品詳細"_s, u"商品詳細"_s, {120, 60, 2000, 330});
    title->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12, true));
    panel.Build(p, u"txt商品ふりがな"_s);
    auto* save = MakeButton(p, u"cmd商品詳細登録"_s, u"登録"_s, {7100, 300, 1100, 500});
    auto* clear = MakeButton(p, u"cmd商品詳細クリア"_s, u"クリア"_s, {7100, 900, 1100, 500});
    auto* remove = MakeButton(p, u"cmd商品詳細削除"_s, u"削除"_s, {7100, 1500, 1100, 500});
    auto* close = MakeButton(p, u"cmd商品詳細ESC"_s, u"閉じる"_s, {7100, 2100, 1100, 500});
    connect(save, &QPushButton::clicked, this, &ZaikoList::Entry商品詳細);
    // This clear also empties the name, unlike a clear that keeps it.
    connect(clear, &QPushButton::clicked, this, [this] { Clear商品詳細(true); });
    connect(remove, &QPushButton::clicked, this, &ZaikoList::Delete商品詳細);
    connect(close, &QPushButton::clicked, this, &ZaikoList::cmd商品詳細ESC_Click);
    for (QWidget* w : std::initializer_list<QWidget*>{panel.cmb商品区分, panel.cmb単位}) w->installEventFilter(this);
    Cn商品詳細->hide();
}

// FormInit must run first: it binds the grid that Clear在庫一覧 rebinds.
void ZaikoList::Form_Load() {
    CenterOnOwner();
    FormInit();
    Clear在庫一覧();
}

// Each step reports its own failure, so a failed bind still leaves the panels placed and the
// formats set.
void ZaikoList::FormInit() {
    try {
        Grid在庫一覧->BindTable([] { return DataEnv.WorkDB; }, u"w在庫一覧"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, kZaikoListRead);
    }
    PlaceTwips(Cn商品詳細, 2040, 2400, 8400, 4200);
    PlaceTwips(Cn集計条件, 3300, 1740, 5400, 2700);
    Chk在庫管理表示->setChecked(自社情報Settings.在庫管理表示);
    // Every figure column is reset to whole numbers first, so a column that no decimals rule
    // matches stays whole.
    for (int c : {c在庫数, c在庫単価, c適正在庫数, c単価, c仕入単価, c在庫金額}) Grid在庫一覧->SetColumnFormat(c, kWhole.toString());
    for (const char16_t* box : {u"num適正在庫数", u"num在庫数", u"num仕入単価", u"num在庫単価", u"num単価"})
        panel.Box(QString::fromUtf16(box))->SetPattern(u"##,###,##0"_s);
    // Both settings go through unified, so a 売上小数 of "数量+単価" matches the rule keyed "数量＋単価". That
    // rule gives the grid columns 単価, 在庫単価, 在庫数 and 適正在庫数 and their boxes the pattern
    // "##,###,##0.00".
    panel.ApplyDecimals(kDecimals, unified(自社情報Settings.売上小数), unified(自社情報Settings.仕入小数), Grid在庫一覧,
                        u"##,###,##0.00"_s);
    // This replaces the caption "単価" from kZaikoColumns once the columns are set.
    Grid在庫一覧->SetColumnCaption(c単価, u"売単価"_s);
    QStringList orders;
    for (const QString& o : 在庫一覧表示順) orders << o;
    Cmb表示順->SetWords(orders);
    Cmb表示順->SetText({});
}

// When rows exist but none is current, focus lands on the first row's name cell, so the keys act
// on a row at once.
void ZaikoList::focusGrid() {
    Grid在庫一覧->setFocus();
    if (Grid在庫一覧->RowCount() > 0 && Grid在庫一覧->CurrentRow() < 0) Grid在庫一覧->SetCurrentCell(0, c名称);
}

// Each step has its own try. A failed table clear still empties snapshot_, reloads the code lists
// and resets the total and the filter panel. Chk在庫あり and Chk在庫管理表示 keep their state here.
void ZaikoList::Clear在庫一覧() {
    try {
        Clear在庫一覧Table();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"在庫一覧のクリア"_s);
    }
    snapshot_ = {};
    // Read商品区分 empties cmb商品区分選択 too, and the line below clears it again.
    Read商品区分();
    Read単位();
    try {
        Grid在庫一覧->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, kZaikoListRead);
    }
    num在庫金額合計->SetValue(0);
    cmb商品区分選択->SetText({});
    Cmb表示順->SetText({});
    Chk適正在庫->setChecked(false);
}

// This gathers the filter from the panel's controls and from the form's Chk在庫管理表示 as they stand at
// the moment of the call.
在庫一覧Filter ZaikoList::filter() const {
    return {.在庫管理表示 = Chk在庫管理表示->isChecked(),
            .商品区分 = cmb商品区分選択->Text(),
            .適正在庫 = Chk適正在庫->isChecked(),
            .在庫あり = Chk在庫あり->isChecked(),
            .表示順 = Cmb表示順->Text()};
}

// The bar steps through 10, 20, 60 and 100. When reading fails, snapshot_ is emptied and the total
// shown is 0. The grid is rebound either way.
void ZaikoList::Read在庫一覧() {
    PBar->Show(10);
    PBar->show();
    double total = 0;
    try {
        PBar->Show(20);
        snapshot_ = ::Read在庫一覧(filter());
        PBar->Show(60);
        // The total is computed only after the read succeeds, so it matches the rows just read.
        total = 在庫金額合計();
    } catch (const DbError& e) {
        snapshot_ = {};
        ReportDbFailure(e, kZaikoListRead);
    }
    num在庫金額合計->SetValue(total);
    try {
        Grid在庫一覧->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, kZaikoListRead);
    }
    focusGrid();
    PBar->Show(100);
    PBar->hide();
}

// One list feeds both the panel combo and the filter combo, and both texts are emptied. If reading
// fails, both keep their old words and texts.
void ZaikoList::Read商品区分() {
    try {
        const QStringList words = ReadCodeList(u"商品区分"_s);
        panel.cmb商品区分->SetWords(words);
        panel.cmb商品区分->SetText({});
        cmb商品区分選択->SetWords(words);
        cmb商品区分選択->SetText({});
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品区分の読み込み"_s);
    }
}

void ZaikoList::Read単位() {
    try {
        panel.cmb単位->SetWords(ReadCodeList(u"単位"_s));
        panel.cmb単位->SetText({});
    } catch (const DbError& e) {
        ReportDbFailure(e, u"単位の読み込み"_s);
    }
}

// Only edits to the quantity or the unit price recompute the amount, rounded by 売伝行金額端数. A Null
// result leaves the amount as it was. The form's total is not touched and keeps the value of the
// last read.
void ZaikoList::afterColUpdate(int row, int col) {
    if (col != c在庫数 && col != c在庫単価) return;
    const Value amount =
        Grid在庫金額(Grid在庫一覧->Cell(row, c在庫数), Grid在庫一覧->Cell(row, c在庫単価), 自社情報Settings.売伝行金額端数);
    if (amount.isNull()) return;
    try {
        Grid在庫一覧->SetCell(row, c在庫金額, amount);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"在庫一覧の変更"_s);
    }
}

void ZaikoList::Entry在庫リスト() {
    // A pending edit reaches the work table before the save reads it.
    Grid在庫一覧->CommitEdit();
    // The completion notice shows whatever 完了メッセージ表示 says; an empty
    // list shows none. A failure rolls back and the grid keeps its edits.
    bool shown = false;
    // shown records whether the body ran, so the bar is closed only when it was opened.
    RunEntry({.subject = u"在庫"_s, .notice = EntryDesc::Notice::Always}, [this, &shown] {
        PBar->Show(10);
        PBar->show();
        shown = true;
        // snapshot_ is the one from the last read or clear. The save reports its progress straight
        // to the bar.
        return ::Entry在庫リスト(snapshot_, [this](qint64 p) { PBar->Show(p); });
    });
    if (shown) {
        PBar->Show(100);
        PBar->hide();
    }
    focusGrid();
}

void ZaikoList::cmdクリア_Click() {
    Clear在庫一覧();
    focusGrid();
}

void ZaikoList::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

void ZaikoList::cmd集計条件_Click() {
    Cn集計条件->show();
    Cn集計条件->raise();
    cmb商品区分選択->setFocus();
}

void ZaikoList::Cmd集計実行_Click() {
    Read在庫一覧();
    Cn集計条件->hide();
    focusGrid();
}

// Only the panel's own controls are reset, and nothing is read again. The grid keeps its rows
// until 集計 runs.
void ZaikoList::Cmd集計条件クリア_Click() {
    cmb商品区分選択->SetText({});
    Cmb表示順->SetText({});
    Chk適正在庫->setChecked(false);
    Chk在庫あり->setChecked(false);
}

void ZaikoList::Cmd集計条件閉じる_Click() {
    Cn集計条件->hide();
    focusGrid();
}

// Keys still reach the handlers of these buttons, so the disabling only affects the mouse.
void ZaikoList::setMainButtons(bool enabled) {
    for (const char16_t* name : kPanelDisables) Button(QString::fromUtf16(name))->setEnabled(enabled);
}

// The buttons are disabled before the panel shows. cmd商品詳細ESC_Click enables them again, and
// Entry商品詳細 calls it after a save.
void ZaikoList::cmd商品詳細_Click() {
    setMainButtons(false);
    Cn商品詳細->show();
    Cn商品詳細->raise();
    const int row = Grid在庫一覧->CurrentRow();
    const Value name = row < 0 ? Value() : Grid在庫一覧->Cell(row, c名称);
    // No row, or a nameless one: the panel keeps what it holds.
    if (!name.isNull()) {
        // The name is set before Seek商品, which empties it again when loading fails.
        Current商品.名称 = name.toString();
        Seek商品();
        panel.Fill(name.toString());
    }
    panel.txt品名->setFocus();
}

void ZaikoList::Seek商品() {
    try {
        Load商品マスタ();
    } catch (const DbError& e) {
        Current商品.名称.clear();
        ReportDbFailure(e, u"商品情報の読み込み"_s);
    }
}

// Focus goes back to the grid directly, without focusGrid, so the current cell is left as it was.
void ZaikoList::cmd商品詳細ESC_Click() {
    setMainButtons(true);
    Cn商品詳細->hide();
    Grid在庫一覧->setFocus();
}

// Reading 商品区分 again also empties the filter panel's 商品区分 choice.
void ZaikoList::Clear商品詳細(bool withName) {
    panel.Clear(withName);
    panel.txt品名->setFocus();
    Read商品区分();
}

void ZaikoList::Entry商品詳細() {
    // An empty name does nothing and shows no message, unlike a delete.
    if (panel.txt品名->text().isEmpty()) return;
    const 商品詳細 p = panel.Gather();
    // A failed save keeps the panel filled and open, and the list as it was.
    if (RunEntry(u"商品情報"_s, [&] { ::Entry商品詳細(p); }) != EntryResult::Done) return;
    // After a save the list is read again with the current filter, and the panel is then emptied
    // and closed.
    Read在庫一覧();
    Clear商品詳細(true);
    cmd商品詳細ESC_Click();
}

// The panel stays open after a delete. The grid is rebound but not read again, so snapshot_ and
// the total stay from the last read.
void ZaikoList::Delete商品詳細() {
    const QString name = panel.txt品名->text();
    if (name.isEmpty()) {
        ShowMsg(Msg::その他メッセージ, u"品名が記入されていません。"_s);
        panel.txt品名->setFocus();
        return;
    }
    if (RunEntry({.subject = name, .ask = Msg::削除伝票確認2, .notice = EntryDesc::Notice::Never,
                  .what = name + u" の削除"_s},
                 [&] { Delete在庫商品(name); }) != EntryResult::Done)
        return;
    // The total keeps its value until the next read.
    try {
        Grid在庫一覧->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, kZaikoListRead);
    }
    Clear商品詳細(true);
}

void ZaikoList::cmd印刷_Click() {
    SelEnt->show();
    SelEnt->raise();
}

void ZaikoList::cmd印刷サブ_Click(int index) {
    SelEnt->hide();
    if (index == 2) return;
    Prn在庫一覧(index == 1);
}

void ZaikoList::Prn在庫一覧(bool preview) {
    // The class chosen now and the total shown now, whatever was read.
    一覧印刷データ.集計区分 = cmb商品区分選択->Text();
    const Value total = num在庫金額合計->GetValue();
    // A non-Null total is printed with no decimals and rounded: 12345.6 becomes "12346". An empty
    // box prints "0".
    一覧印刷データ.合計 = total.isNull() ? u"0"_s : QString::number(total.toDouble(), 'f', 0);
    RunMasterLayout(u"rpt在庫一覧"_s, preview);
}

// Only key presses are handled. panel.MoveKey gets them first for the detail panel's combos.
// Returning true consumes a key that moved focus along the chain cmb商品区分選択, Cmb表示順, Chk適正在庫.
bool ZaikoList::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (panel.MoveKey(o, key)) return true;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The filter combos: Enter or Right moves on, Left moves back; both are
    // pick-only (the combo refuses typing and Delete itself).
    if (o == cmb商品区分選択 && (enter || key == Qt::Key_Right)) return Cmb表示順->setFocus(), true;
    if (o == Cmb表示順 && (enter || key == Qt::Key_Right)) return Chk適正在庫->setFocus(), true;
    if (o == Cmb表示順 && key == Qt::Key_Left) return cmb商品区分選択->setFocus(), true;
    return Form::eventFilter(o, e);
}

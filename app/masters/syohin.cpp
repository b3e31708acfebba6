/*
 * Runs the product master screen: an editable grid over the work table w商品マスタ, read by kind and
 * name filters into snapshot_, edited in place and saved back from that snapshot, plus a detail
 * panel for one product built by ProductPanelFields. Grid edits pass through beforeColUpdate and
 * afterColUpdate, which cut names, check prices and register new kinds and units. Enter in the
 * purchase price column moves to the next row's name or appends a row. The panel borrows the panel
 * struct's widgets and disables list buttons while open; its save rereads the list and closes the
 * panel.
 */
#include "app/masters/syohin.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/core/codes.h"
#include "app/core/masters.h"
#include "app/masters/MasterPrinting.h"
#include "app/masters/MasterLookups.h"
#include "app/printing/PrintHandOver.h"
#include "app/shell/Hint.h"
#include "platform/os/Services.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QStyle>
#include <QLabel>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(syohin);

namespace {

// Column indexes into kSyohinColumns, in the same order; the two must stay in step, because the
// grid is addressed by these numbers.
enum Col { cチェック, c名称, c商品区分, c単位, c単価, c仕入単価, c売上非課税, c仕入非課税, cふりがな, cクイック,
           c在庫管理, c在庫数, c適正在庫数, c在庫単価, c在庫金額, c売上回数 };

// The number pattern with no decimals, used by the grid columns and panel boxes; ApplyDecimals
// gives the two-decimal pattern to the columns and boxes the settings name.
constexpr QStringView kNumber = u"##,###,###";
// Widths in twips: each figure holds the widest the master takes
// ("-999,999,999.99" a price, "-9,999,999,999.99" a quantity); the name gives
// up what keeps the prices in view.
constexpr GridColumn kSyohinColumns[] = {
    {.field = u"チェック", .caption = u"", .widthTwips = 435, .align = GridAlign::Centre, .kind = CellKind::Check, .frozen = true, .ime = Ime::Off},
    {.field = u"名称", .caption = u"品　　　　名", .widthTwips = 4410, .frozen = true, .ime = Ime::On},
    {.field = u"商品区分", .caption = u"商品区分", .widthTwips = 1500, .dropDown = true, .ime = Ime::On},
    {.field = u"単位", .caption = u"単位", .widthTwips = 915, .align = GridAlign::Centre, .dropDown = true, .ime = Ime::On},
    {.field = u"単価", .caption = u"売単価", .widthTwips = 1560, .align = GridAlign::Right, .format = kNumber, .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"仕入単価", .caption = u"仕入単価", .widthTwips = 1560, .align = GridAlign::Right, .format = kNumber, .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"売上非課税", .caption = u"売上非課税", .widthTwips = 1200, .align = GridAlign::Centre, .kind = CellKind::Check, .ime = Ime::Off},
    {.field = u"仕入非課税", .caption = u"仕入非課税", .widthTwips = 1200, .align = GridAlign::Centre, .kind = CellKind::Check, .ime = Ime::Off},
    {.field = u"ふりがな", .caption = u"ふりがな", .widthTwips = 2160, .ime = Ime::On},
    {.field = u"クイック", .caption = u"クイック", .widthTwips = 1110, .align = GridAlign::Centre, .kind = CellKind::Check, .ime = Ime::Off},
    {.field = u"在庫管理", .caption = u"在庫管理", .widthTwips = 1125, .align = GridAlign::Centre, .kind = CellKind::Check, .ime = Ime::Off},
    {.field = u"在庫数", .caption = u"在庫数", .widthTwips = 1725, .align = GridAlign::Right, .format = kNumber, .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"適正在庫数", .caption = u"適正在庫数", .widthTwips = 1725, .align = GridAlign::Right, .format = kNumber, .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"在庫単価", .caption = u"在庫単価", .widthTwips = 1575, .align = GridAlign::Right, .format = kNumber, .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"在庫金額", .caption = u"在庫金額", .widthTwips = 1680, .align = GridAlign::Right, .format = kNumber, .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"売上回数", .caption = u"売上回数", .widthTwips = 1575, .align = GridAlign::Right, .format = kNumber, .kind = CellKind::Number, .ime = Ime::Off},
};

// Which grid columns and panel boxes show two decimals, by the decimals
// settings 売上小数 and 仕入小数 (a value not listed changes nothing).
const ProductDecimalsRule kDecimals[] = {
    {true, u"数量＋単価", {c単価, c在庫数, c適正在庫数, c在庫単価}, {u"num単価", u"num在庫数", u"num在庫単価", u"num適正在庫数"}},
    {true, u"数量", {c在庫数, c適正在庫数}, {u"num在庫数", u"num適正在庫数"}},
    {true, u"単価", {c単価, c在庫単価}, {u"num単価", u"num在庫単価"}},
    {false, u"数量＋単価", {c仕入単価, c在庫数, c適正在庫数}, {u"num仕入単価", u"num在庫数", u"num在庫単価", u"num適正在庫数"}},
    {false, u"数量", {c在庫数, c適正在庫数}, {u"num在庫数", u"num適正在庫数"}},
    {false, u"単価", {c仕入単価}, {u"num仕入単価", u"num在庫単価"}},
};

// Buttons stand 600 twips apart from x = 4800; Esc unloads the form at once, even with the panel
// open.
const FormButton<syohin> ksyohinButtons[] = {
    {0, u"cmd読込", u"読込", &syohin::cmd読込_Click, {4800, 60, 600, 600}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {5400, 60, 600, 600}, true},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {6000, 60, 600, 600}, true},
    {Qt::Key_F3, u"cmd商品参照", u"商品", &syohin::cmd商品参照_Click, {6600, 60, 600, 600}, true},
    {Qt::Key_F5, u"cmd登録", u"登録", &syohin::cmd登録_Click, {7200, 60, 600, 600}, true},
    {Qt::Key_F6, u"cmd削除", u"行削除", &syohin::cmd削除_Click, {7800, 60, 600, 600}, true},
    {Qt::Key_F7, u"cmd印刷", u"印刷", &syohin::cmd印刷_Click, {8400, 60, 600, 600}, true},
    {Qt::Key_F8, u"cmd詳細", u"詳細", &syohin::cmd詳細_Click, {9000, 60, 600, 600}, true},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &syohin::cmdクリア_Click, {9600, 60, 600, 600}, true},
    {Qt::Key_F10, u"cmd新規", u"新規", &syohin::cmd新規_Click, {10200, 60, 600, 600}, true},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {10800, 60, 600, 600}},
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
};

// The buttons the open panel disables.
constexpr const char16_t* kSyohinPanelDisables[] = {u"cmd読込", u"cmd登録", u"cmd印刷", u"cmd削除", u"cmd新規"};

// The action named in the failure reports of list reads, rebinds, deletes and count updates.
const QString kSyohinListRead = u"商品一覧の読み込み"_s;

}  // namespace

// The font loop reaches only the labels made before it; the panel's title is given its own font
// when the panel is built.
syohin::syohin() : Form(u"syohin"_s) {
    Setup(u"商品一覧"_s, 11430, 7380);
    // The labels as wide as " 登録商品数" needs at their 12 points, the
    // boxes after them.
    MakeLabel(this, u"lbl商品区分"_s, u" 商品区分"_s, {60, 100, 1300, 330});
    cmb商品区分選択 = Place<ComboBox>(this, u"cmb商品区分選択"_s, {1400, 100, 2400, 330});
    cmb商品区分選択->SetTypingAllowed(true);
    SetInputPalette(cmb商品区分選択);
    MakeLabel(this, u"lbl品名"_s, u"商 品 名"_s, {60, 500, 1300, 330});
    txt品名検索 = Place<TextBox>(this, u"txt品名検索"_s, {1400, 500, 2400, 330});
    txt品名検索->SetMaxChars(100);
    SetInputPalette(txt品名検索);
    MakeLabel(this, u"lbl商品数"_s, u" 登録商品数"_s, {60, 900, 1300, 330});
    txt商品数 = Place<TextBox>(this, u"txt商品数"_s, {1400, 900, 1400, 330});
    txt商品数->setReadOnly(true);
    txt商品数->setAlignment(Qt::AlignRight);
    auto* hint = MakeButton(this, u"cmdHint"_s, QString(), {2900, 900, 400, 330});
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    hint->setToolTip(u"ヒント"_s);
    connect(hint, &QPushButton::clicked, this, &syohin::cmdHint_Click);
    for (QLabel* l : findChildren<QLabel*>()) l->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12));

    SetButtons(this, ksyohinButtons);
    MakeKeyLegend(MakeFrame(this, u"lblKeys"_s, {5400, 680, 6000, 240}),
                  u"    F1      F2      F3      F5        F6        F7      F8       F9      F10    ESC",
                  {u"cmd戻る", u"cmdメニュー", u"cmd商品参照", u"cmd登録", u"cmd削除", u"cmd印刷", u"cmd詳細", u"cmdクリア",
                   u"cmd新規", u"cmd閉じる"});

    Grid商品マスタ = Place<DataGrid>(this, u"Grid商品マスタ"_s, {240, 1320, 10900, 5290});
    buildGrid();

    PBar = new ProgressBar(this);
    PBar->setObjectName(u"PBar"_s);
    PlaceTwips(PBar, 3000, 3600, 5400, 400);
    PBar->hide();

    SelEnt = MakePrintChoice(this, {8400, 680, 2900, 560}, {60, 60, 900, 440}, 940, [this](int i) { cmd印刷サブ_Click(i); });

    buildPanel();
}

// Wires the grid's edit hooks. The Enter handler takes over only in the 仕入単価 column: on the last
// row it appends a record and goes to that record's name, on any other row to the next row's name.
// For example, Enter on row 4 of 5 rows appends a row, because 4 + 1 >= 5.
void syohin::buildGrid() {
    DataGrid* g = Grid商品マスタ;
    g->SetColumns(kSyohinColumns);
    g->SetEditable(true);
    connect(g, &DataGrid::BeforeColUpdate, this, &syohin::beforeColUpdate);
    connect(g, &DataGrid::AfterColUpdate, this, &syohin::afterColUpdate);
    connect(g, &DataGrid::DoubleClick, this, &syohin::doubleClick);
    connect(g, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"商品一覧の変更"_s); });
    connect(g, &DataGrid::EnterKey, this, [this](int row, int col, bool& handled) {
        if (col != c仕入単価) return;
        handled = true;
        if (row + 1 >= Grid商品マスタ->RowCount()) {
            AddNewRec商品情報();
            Grid商品マスタ->SetCurrentCell(Grid商品マスタ->RowCount() - 1, c名称);
        } else {
            Grid商品マスタ->SetCurrentCell(row + 1, c名称);
        }
    });
}

// Builds the detail frame, lets panel_ build its fields, then copies its widget pointers into the
// screen's own members so the rest of the screen and the event filter can use them.
void syohin::buildPanel() {
    Cn商品詳細 = MakeFrame(this, u"Cn商品詳細"_s, {1400, 1800, 8400, 4200});
    QWidget* p = Cn商品詳細;
    auto* title = MakeLabel(p, u"lbl商品詳細"_s, u"商品詳細"_s, {120, 60, 2000, 330});
    title->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12, true));
    panel_.Build(p, u"txtふりがな"_s);
    txt品名 = panel_.txt品名;
    txtふりがな = panel_.txtふりがな;
    cmb商品区分 = panel_.cmb商品区分;
    cmb単位 = panel_.cmb単位;
    num単価 = panel_.num単価;
    num仕入単価 = panel_.num仕入単価;
    num売上回数 = panel_.num売上回数;
    num在庫数 = panel_.num在庫数;
    num適正在庫数 = panel_.num適正在庫数;
    num在庫単価 = panel_.num在庫単価;
    num在庫金額 = panel_.num在庫金額;
    chk在庫管理 = panel_.chk在庫管理;
    chkクイック = panel_.chkクイック;
    chk売上非課税 = panel_.chk売上非課税;
    chk仕入非課税 = panel_.chk仕入非課税;
    // This screen shows a zero price or quantity blank.
    for (NumberBox* b : {num単価, num仕入単価, num在庫数, num適正在庫数, num在庫単価, num在庫金額}) b->SetPattern(kNumber.toString());

    // Panel buttons stand in a column at x = 7100, 600 twips apart.
    auto* close = MakeButton(p, u"cmd詳細閉じる"_s, u"閉じる"_s, {7100, 300, 1100, 500});
    auto* save = MakeButton(p, u"cmd詳細登録"_s, u"登録"_s, {7100, 900, 1100, 500});
    auto* clear = MakeButton(p, u"cmd詳細クリア"_s, u"クリア"_s, {7100, 1500, 1100, 500});
    connect(close, &QPushButton::clicked, this, &syohin::cmd詳細閉じる_Click);
    // Save goes straight to Entry商品詳細, which ignores a click while the name is empty.
    connect(save, &QPushButton::clicked, this, &syohin::Entry商品詳細);
    connect(clear, &QPushButton::clicked, this, [this] { Clear商品詳細(true); });
    // Only these four need this form's filter: the drop-downs for MoveKey and the two check boxes
    // for the local key table.
    for (QWidget* w : std::initializer_list<QWidget*>{cmb商品区分, cmb単位, chkクイック, chk在庫管理}) w->installEventFilter(this);
    Cn商品詳細->hide();
}

// The grid is bound before the work table is emptied and the drop-downs are reset; the list is
// then read and focus goes to a name cell.
void syohin::Form_Load() {
    CenterOnOwner();
    FormInit();
    Clear商品マスタ();
    Read商品マスタ();
    focusGrid();
}

// Applies the decimals rules from the sales and purchase settings to the grid columns and panel
// boxes, then binds the grid; a failed bind is reported and the screen stays open.
void syohin::FormInit() {
    panel_.ApplyDecimals(kDecimals, 自社情報Settings.売上小数, 自社情報Settings.仕入小数, Grid商品マスタ,
                         u"##,###,###.##"_s);
    try {
        Grid商品マスタ->BindTable([] { return DataEnv.WorkDB; }, u"w商品マスタ"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, kSyohinListRead);
    }
}

void syohin::rebind() {
    try {
        Grid商品マスタ->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, kSyohinListRead);
    }
}

// Puts focus in the name column of the current row, or of row 0 when no row is current.
void syohin::focusGrid() {
    Grid商品マスタ->setFocus();
    const int row = Grid商品マスタ->CurrentRow();
    Grid商品マスタ->SetCurrentCell(row < 0 ? 0 : row, c名称);
}

// A failed clear is reported but the rest still runs: the snapshot is dropped, the grid rebound,
// the unit and kind words read again and the name filter and count emptied.
void syohin::Clear商品マスタ() {
    try {
        ClearList(u"w商品マスタ"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品一覧のクリア"_s);
    }
    snapshot_ = {};
    rebind();
    Read商品マスタ単位();
    Read商品区分();
    txt品名検索->clear();
    txt商品数->clear();
}

// Reads the list for the kind and name filters with progress from 10 to 100. On success the
// snapshot and the kind it was read with are kept for the save and the print; on failure the
// snapshot is emptied and the count shows 0. The grid is rebound in both cases.
void syohin::Read商品マスタ() {
    PBar->Show(10);
    PBar->show();
    const 商品一覧Filter filter{cmb商品区分選択->Text(), txt品名検索->text()};
    try {
        snapshot_ = ::Read商品マスタ(filter, [this](qint64 p) { PBar->Show(p); });
        readKind_ = filter.商品区分;
        txt商品数->setText(QString::number(商品一覧Count()));
    } catch (const DbError& e) {
        snapshot_ = {};
        txt商品数->setText(u"0"_s);
        ReportDbFailure(e, kSyohinListRead);
    }
    PBar->Show(100);
    PBar->hide();
    rebind();
    focusGrid();
}

// The open cell edit is committed before the save from snapshot_; confirm selects Notice::Always,
// otherwise Never. Returns true only when the save is Done.
bool syohin::Entry商品マスタ(bool confirm) {
    Grid商品マスタ->CommitEdit();
    return RunEntry({.subject = u"商品マスタ"_s,
                     .notice = confirm ? EntryDesc::Notice::Always : EntryDesc::Notice::Never},
                    [this] { ::Entry商品マスタ(snapshot_); }) == EntryResult::Done;
}

// Nothing is saved when no row is current, or when the current row is the top visible row with no
// name: focus goes to 読込. Otherwise the save asks for confirmation, and the list is reread only
// when it is Done.
void syohin::cmd登録_Click() {
    DataGrid* g = Grid商品マスタ;
    const int row = g->CurrentRow();
    const bool top = row < 0 || row == g->rowAt(0);
    if (top && (row < 0 || g->Cell(row, c名称).isNull())) {
        Button(u"cmd読込"_s)->setFocus();
        return;
    }
    // A failed or declined save keeps the grid's edits for another try.
    if (Entry商品マスタ(true)) Read商品マスタ();
}

// With no current row, focus goes to 読込; otherwise the open edit is committed before the delete
// looks for marks.
void syohin::cmd削除_Click() {
    if (Grid商品マスタ->CurrentRow() < 0) {
        Button(u"cmd読込"_s)->setFocus();
        return;
    }
    Grid商品マスタ->CommitEdit();
    LineDelete商品マスタ();
    focusGrid();
}

// A failed check for marked rows is reported and stops here; a declined or failed delete returns
// before the count and the rebind.
void syohin::LineDelete商品マスタ() {
    bool marked = false;
    try {
        marked = HasMarkedRows(u"w商品マスタ"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, kSyohinListRead);
        return;
    }
    // Without marks nothing is asked; the count is shown again all the same.
    if (marked && RunEntry({.subject = u"指定されたデータ"_s,
                            .ask = Msg::削除伝票確認2,
                            .notice = EntryDesc::Notice::Never,
                            .what = u"商品の削除"_s},
                           [] { ::LineDelete商品マスタ(); }) != EntryResult::Done)
        return;
    // The count is taken for the kind box's current text, which can differ from the kind the list
    // was last read with.
    try {
        txt商品数->setText(商品数Text(cmb商品区分選択->Text()));
    } catch (const DbError& e) {
        ReportDbFailure(e, kSyohinListRead);
    }
    rebind();
}

// The panel's unit box gets the words with no text chosen; the grid's unit column takes its
// drop-down list from DropDownCodes.
void syohin::Read商品マスタ単位() {
    try {
        const QStringList words = ReadCodeList(u"単位"_s, 101);
        cmb単位->SetWords(words);
        cmb単位->SetText({});
        Grid商品マスタ->SetDropDownWords(c単位, DropDownCodes(u"単位"_s));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"単位の読み込み"_s);
    }
}

// The kind filter's list starts with an empty word ahead of the kinds; the panel box and the grid
// column get the kinds alone.
void syohin::Read商品区分() {
    try {
        const QStringList words = ReadCodeList(u"商品区分"_s, 101);
        cmb商品区分->SetWords(words);
        cmb商品区分->SetText({});
        cmb商品区分選択->SetWords(QStringList{QString()} + words);
        cmb商品区分選択->SetText({});
        Grid商品マスタ->SetDropDownWords(c商品区分, DropDownCodes(u"商品区分"_s));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品区分の読み込み"_s);
    }
}

// Appends a row to the work table; a failure is reported, and the grid is rebound in either case.
void syohin::AddNewRec商品情報() {
    try {
        ::AddNewRec商品情報();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品一覧への行の追加"_s);
    }
    rebind();
}

// Before a cell is written, a price passes through 売単価Check and a text name through 商品名Cut, and
// their results replace the typed value.
void syohin::beforeColUpdate(CellUpdate& u) {
    if (u.col == c単価) u.newValue = 売単価Check(u.newValue);
    if (u.col == c名称 && u.newValue.isText()) u.newValue = 商品名Cut(u.newValue.toString());
}

// After a kind or unit cell is written, a non-empty value is registered as a code; when AddCmdコード
// reports an addition, that code list is read again so the panel box and the grid drop-down offer
// it.
void syohin::afterColUpdate(int row, int col) {
    if (col != c商品区分 && col != c単位) return;
    const Value v = Grid商品マスタ->Cell(row, col);
    if (v.isNull() || v.toString().isEmpty()) return;
    const QString kind = col == c単位 ? u"単位"_s : u"商品区分"_s;
    try {
        if (AddCmdコード(kind, v.toString()).value_or(false)) col == c単位 ? Read商品マスタ単位() : Read商品区分();
    } catch (const DbError& e) {
        ReportDbFailure(e, kind + u"の登録"_s);
    }
}

void syohin::doubleClick(int row, int col) {
    // Check cells have been flipped once by the grid itself.
    switch (col) {
    // A double-click on a name, kind, unit, price or reading cell opens the detail panel for the
    // current row; other columns do nothing more.
    case c名称: case c商品区分: case c単位: case c単価: case c仕入単価: case cふりがな:
        cmd詳細_Click();
        break;
    default:
        break;
    }
}

// Finds the picked name in the list, ignoring case, and makes its row current; with no match the
// grid moves past its last row.
void syohin::cmd商品参照_Click() {
    const auto name = LookupProduct(this);
    if (!name) return;
    Grid商品マスタ->clearSelection();
    if (!Grid商品マスタ->MoveToRow([&](int r) {
            const Value v = Grid商品マスタ->Cell(r, c名称);
            return !v.isNull() && v.toString().compare(*name, Qt::CaseInsensitive) == 0;
        }))
        Grid商品マスタ->MovePastLastRow();
    Grid商品マスタ->setFocus();
}

void syohin::cmd印刷_Click() { SelEnt->show(); }

// Index 2 only closes the choice; 0 prints and 1 previews.
void syohin::cmd印刷サブ_Click(int index) {
    SelEnt->hide();
    if (index == 2) return;
    // The list's kind filter as last read names the 区分 of the header.
    一覧印刷データ.顧客区分選択 = readKind_;
    RunMasterLayout(u"rpt商品リスト"_s, index == 1, /*printOnly=*/index == 0);
}

// F9 empties the whole list; the panel's fields are not touched.
void syohin::cmdクリア_Click() {
    Clear商品マスタ();
    focusGrid();
}

void syohin::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

// The panel's open state shows only in these buttons' enabled flags and the frame's visibility.
void syohin::setListButtons(bool enabled) {
    for (const char16_t* name : kSyohinPanelDisables) Button(QString::fromUtf16(name))->setEnabled(enabled);
}

// Opens the panel on the current row. A blank name only puts focus in the name box and keeps the
// panel's prior contents; otherwise Current商品 gets the name, the product is loaded, and Fill shows
// the stored product or a new one of that name.
void syohin::cmd詳細_Click() {
    setListButtons(false);
    Cn商品詳細->show();
    Cn商品詳細->raise();
    const int row = Grid商品マスタ->CurrentRow();
    const Value name = row < 0 ? Value() : Grid商品マスタ->Cell(row, c名称);
    if (name.isNull() || name.toString().isEmpty()) {
        txt品名->setFocus();
        return;
    }
    Current商品.名称 = name.toString();
    Seek仕入商品with商品名();
    panel_.Fill(name.toString());
    txt品名->setFocus();
}

// On a failed load the name in Current商品 is cleared and the failure is reported.
void syohin::Seek仕入商品with商品名() {
    try {
        Load商品マスタ();
    } catch (const DbError& e) {
        Current商品.名称.clear();
        ReportDbFailure(e, u"商品情報の読み込み"_s);
    }
}

void syohin::cmd新規_Click() {
    setListButtons(false);
    Cn商品詳細->show();
    Cn商品詳細->raise();
    Clear商品詳細(true);
    txt品名->setFocus();
}

void syohin::cmd詳細閉じる_Click() {
    Cn商品詳細->hide();
    setListButtons(true);
    Grid商品マスタ->setFocus();
}

// Resets the panel fields and focuses the name, then reads the kind words again, which also leaves
// the kind filter and the kind box with no text.
void syohin::Clear商品詳細(bool withName) {
    panel_.Clear(withName);
    txt品名->setFocus();
    Read商品区分();
}

// Ignores an empty name; otherwise it gathers the fields, saves them with RunEntry, then rereads
// the list, resets the panel and closes it.
void syohin::Entry商品詳細() {
    if (txt品名->text().isEmpty()) return;
    const 商品詳細 p = panel_.Gather();
    // A failed save keeps the panel filled for another try.
    if (RunEntry(u"商品情報"_s, [&] { ::Entry商品詳細(p); }) != EntryResult::Done) return;
    Read商品マスタ();
    Clear商品詳細(true);
    cmd詳細閉じる_Click();
}

// Key presses only: MoveKey handles the drop-downs first, then the local table moves between the
// two check boxes, with Enter on each check box moving like Right.
bool syohin::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (panel_.MoveKey(o, key)) return true;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The panel's key table: field, keys, where the focus goes.
    struct Move { QObject* from; std::initializer_list<int> keys; QWidget* to; };
    const Move moves[] = {
        {chkクイック, {Qt::Key_Right}, chk在庫管理}, {chkクイック, {Qt::Key_Left}, chk売上非課税},
        {chk在庫管理, {Qt::Key_Right}, num在庫数},  {chk在庫管理, {Qt::Key_Left}, chkクイック},
    };
    // Pairs of sender and target for Enter, compared as pointers, so only these exact widgets
    // match.
    const QObject* enterTo[][2] = {{chkクイック, chk在庫管理}, {chk在庫管理, num在庫数}};
    if (enter)
        for (auto& pair : enterTo)
            if (pair[0] == o) {
                const_cast<QWidget*>(static_cast<const QWidget*>(pair[1]))->setFocus();
                return true;
            }
    for (const Move& m : moves)
        if (m.from == o && std::find(m.keys.begin(), m.keys.end(), key) != m.keys.end()) {
            m.to->setFocus();
            return true;
        }
    return Form::eventFilter(o, e);
}

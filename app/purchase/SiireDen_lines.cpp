// The line side of the slip: the line grid over w仕伝明細, products in lines,
// line operations, the totals, the product lookup and the product-detail
// panel. The table work is in PurchaseLines and app/core/lines.
#include "app/purchase/SiireDen.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/base/Messages.h"
#include "app/core/codes.h"
#include "app/core/lines.h"
#include "app/core/masters.h"
#include "app/lines/SlipLook.h"
#include "app/masters/MasterLookups.h"
#include "app/purchase/PurchaseLines.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EventHook.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Place.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace 仕伝;

namespace {

// Enter by column: the name to the quantity; the quantity to the unit (with
// 仕入単価入力スキップ on, to the first empty of unit, price and amount, else
// the next line); the unit likewise from the price; the price to an empty
// amount, else the next line; the amount to the next line's name.
constexpr EnterMove kEnterName{EnterMove::ToColumn, 数量, 数量};
// On the quantity column gridEnter chooses the target itself, from the cells as they stood when
// Enter was pressed.
constexpr EnterMove kEnterQuantity{EnterMove::ToColumn, 単位, 金額, EnterSkip::BySetting};
constexpr EnterMove kEnterUnit{EnterMove::ToColumn, 単価, 金額, EnterSkip::BySetting};
// The price always skips a filled amount and goes on to the next line.
constexpr EnterMove kEnterPrice{EnterMove::ToColumn, 金額, 金額, EnterSkip::Always};
// From the amount, Enter goes to the name cell of the next line.
constexpr EnterMove kEnterAmount{EnterMove::NextLine, 商品名};

// One column per column of w仕伝明細 in its order; widths in twips: each
// figure holds the widest its cell takes ("-99,999,999.99" a price), the name
// gives up what keeps the line in view through its amount. Number formats
// change by 仕入小数 and 売上小数 at set-up. A column without a caption shows
// its field name.
constexpr GridColumn kLineColumns[] = {
    {.field = u"行番号", .hidden = true, .kind = CellKind::Number},
    {.field = u"商品名", .caption = u"品　　　名", .widthTwips = 4275, .frozen = true, .dropDown = true,
     .enter = kEnterName, .ime = Ime::On},
    {.field = u"数量", .caption = u"数　量", .widthTwips = 1530, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = kEnterQuantity, .ime = Ime::Off},
    {.field = u"単位", .caption = u"単位", .widthTwips = 795, .align = GridAlign::Centre, .dropDown = true,
     .enter = kEnterUnit, .ime = Ime::On},
    {.field = u"単価", .caption = u"単　価", .widthTwips = 1905, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = kEnterPrice, .ime = Ime::Off},
    {.field = u"金額", .caption = u"金　額", .widthTwips = 1905, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = kEnterAmount, .ime = Ime::Off},
    {.field = u"売単価", .caption = u"売単価", .widthTwips = 1905, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"商品区分", .caption = u"商品区分", .widthTwips = 1350, .dropDown = true, .ime = Ime::On},
    {.field = u"仕入非課税", .caption = u"仕入非課税", .widthTwips = 500, .align = GridAlign::Centre,
     .kind = CellKind::Check, .ime = Ime::Off},
    {.field = u"ふりがな", .caption = u"ふりがな", .widthTwips = 2160, .ime = Ime::On},
    {.field = u"メモ", .hidden = true, .kind = CellKind::Check},
    {.field = u"Bold", .hidden = true, .kind = CellKind::Check},
    {.field = u"実績取得", .hidden = true, .kind = CellKind::Check},
};

// The purchase history is used only when the list kind is 仕入実績品 and the 仕入実績 setting is on; with
// either missing, the product list of the kind is used.
bool historyList() { return 仕入商品参照List() == u"仕入実績品" && 自社情報Settings.仕入実績; }

}  // namespace

// ---------------------------------------------------------------- building

void SiireDen::buildLineGrid() {
    // The frame and the grid inside it are placed in twips, the unit of the column widths.
    Frame3D* area = MakeFrame(this, u"ImFrame3D13"_s, {120, 4500, 11100, 2700});
    Grid明細 = new 明細Grid(area, u"Grid明細"_s);
    PlaceTwips(Grid明細, 60, 60, 10980, 2580);
    Grid明細->SetColumns(kLineColumns);
    // Each cell change runs gridBeforeUpdate, which can alter or refuse the value, and then
    // gridAfterUpdate, which fills the line and recomputes.
    connect(Grid明細, &DataGrid::BeforeColUpdate, this, &SiireDen::gridBeforeUpdate);
    connect(Grid明細, &DataGrid::AfterColUpdate, this, &SiireDen::gridAfterUpdate);
    connect(Grid明細, &DataGrid::EnterKey, this, &SiireDen::gridEnter);
    // The third argument of the pick is not used; only the row and column matter.
    connect(Grid明細, &DataGrid::DropDownPick, this, [this](int row, int col, int) { gridPick(row, col); });
    // A double click anywhere in the grid opens the product-detail panel for the current line.
    connect(Grid明細, &DataGrid::DoubleClick, this, [this](int, int) { cmd商品詳細_Click(); });
    // The caption of the mode button decides whether dropped lines are moved or copied; only a
    // copy that succeeded recomputes the totals.
    connect(Grid明細, &明細Grid::LineDropped, this, [this] {
        if (cmd行モード->text() == 明細Grid::MoveCaption) LineMove();
        else LineCopy();
    });
    // A failed write of a line is reported here, under one subject for every write.
    connect(Grid明細, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"明細の書き込み"_s); });
}

void SiireDen::buildProductPanel() {
    Cn商品詳細 = MakeFrame(this, u"Cn商品詳細"_s, {1800, 900, 7500, 4410});
    Cn商品詳細->setAutoFillBackground(true);
    QLabel* title = MakeLabel(Cn商品詳細, u"lbl商品詳細"_s, u"商品詳細"_s, {60, 60, 7380, 375}, Qt::AlignCenter);
    title->setAutoFillBackground(true);
    SetBackColor(title, FormGrey);
    商品Panel.Build(Cn商品詳細, u"txt商品ふりがな"_s);
    CommandButton* entry = MakeButton(Cn商品詳細, u"cmd商品詳細登録"_s, u"登録"_s, {3480, 3840, 1200, 450});
    CommandButton* clear = MakeButton(Cn商品詳細, u"cmd商品詳細クリア"_s, u"クリア"_s, {4740, 3840, 1200, 450});
    CommandButton* close = MakeButton(Cn商品詳細, u"cmd商品詳細ESC"_s, u"閉じる"_s, {6000, 3840, 1200, 450});
    connect(entry, &QPushButton::clicked, this, &SiireDen::Entry商品詳細);
    connect(clear, &QPushButton::clicked, this, [this] { Clear商品詳細(true); });
    connect(close, &QPushButton::clicked, this, &SiireDen::cmd商品詳細ESC_Click);
    // The drop-downs move by the panel's own table; the two check boxes by
    // this screen's.
    const ProductPanelFields& p = 商品Panel;
    struct Move { QObject* from; int key; QWidget* to; };
    const std::vector<Move> checks = {
        {p.chkクイック, Qt::Key_Return, p.chk在庫管理}, {p.chkクイック, Qt::Key_Right, p.chk在庫管理},
        {p.chkクイック, Qt::Key_Left, p.chk売上非課税}, {p.chk在庫管理, Qt::Key_Return, p.num在庫数},
        {p.chk在庫管理, Qt::Key_Right, p.num在庫数},    {p.chk在庫管理, Qt::Key_Left, p.chkクイック},
    };
    // The hook sees only key presses; the keypad Enter is mapped to Return, the check-box moves
    // are tried first, then the panel's own table, and a true result consumes the key.
    auto* keys = new EventHook(this, [this, checks](QObject* o, QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter ? int(Qt::Key_Return)
                                                                          : static_cast<QKeyEvent*>(e)->key();
        for (const Move& m : checks)
            if (m.from == o && m.key == k) {
                m.to->setFocus(Qt::OtherFocusReason);
                return true;
            }
        return 商品Panel.MoveKey(o, k);
    });
    // The hook is installed on these four fields only; the panel's other fields keep their own
    // keys.
    for (QObject* o : std::initializer_list<QObject*>{p.cmb商品区分, p.cmb単位, p.chkクイック, p.chk在庫管理})
        o->installEventFilter(keys);
    // The panel stays hidden until cmd商品詳細_Click shows it for the name of a line.
    Cn商品詳細->hide();
}

void SiireDen::Setup明細() {
    try {
        // A failed bind is reported and the set-up goes on with the formats.
        Grid明細->BindLines(仕伝明細Table());
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細の読み込み"_s);
    }
    // The skip setting is passed to the grid so that its Enter moves skip filled cells.
    Grid明細->SetEnterSkipsFilled(自社情報Settings.仕入単価入力スキップ);
    // Number formats by the decimals settings: the grid, the name list and
    // the panel; the sales setting only adds decimals.
    const QString purchase = 自社情報Settings.仕入小数, sales = 自社情報Settings.売上小数;
    Grid明細->SetColumnFormat(数量, kLineFormat(DecimalQuantity(purchase)));
    Grid明細->SetColumnFormat(単価, kLineFormat(DecimalPrice(purchase)));
    Grid明細->SetColumnFormat(売単価, kLineFormat(DecimalPrice(sales)));
    // The amount column always uses the whole-number format, whatever the decimals settings.
    Grid明細->SetColumnFormat(金額, kLineFormat.whole);
    const auto pattern = [&](const char16_t* box, bool decimals) {
        商品Panel.Box(QString::fromUtf16(box))->SetPattern(kPanelFormat(decimals));
    };
    pattern(u"num仕入単価", DecimalPrice(purchase));
    // The stock price takes decimals also when the sales setting is 単価.
    pattern(u"num在庫単価", DecimalPrice(purchase) || sales == u"単価");
    // The stock quantities take decimals when either the purchase or the sales setting allows
    // them.
    pattern(u"num在庫数", DecimalQuantity(purchase) || DecimalQuantity(sales));
    pattern(u"num適正在庫数", DecimalQuantity(purchase) || DecimalQuantity(sales));
    pattern(u"num単価", DecimalPrice(sales));
    // The cursor starts on the name of the first line.
    Grid明細->SetCurrentCell(0, 商品名);
}

// ---------------------------------------------------------------- lists

void SiireDen::Clear伝票明細() {
    try {
        Grid明細->ClearLines({u"w仕入伝票商品修正"_s});
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細のクリア"_s);
    }
}

namespace {
DropDownList productList(std::vector<std::vector<Value>> rows) {
    DropDownList l;
    // Three columns: name, unit and purchase price; only the price column is formatted, by the
    // purchase decimals.
    l.captions = {u"品　　　　名"_s, u"単位"_s, u"仕入単価"_s};
    l.rows = std::move(rows);
    l.formats = {QString(), QString(), kLineFormat(DecimalPrice(自社情報Settings.仕入小数))};
    l.aligns = {GridAlign::Left, GridAlign::Centre, GridAlign::Right};
    return l;
}
}  // namespace

void SiireDen::Read仕入商品名(const QString& list) {
    try {
        // The rows of the list kind are read in the order 仕入商品実績Order gives and replace the name
        // drop-down.
        Grid明細->SetDropDown(商品名, productList(Read仕入商品名Rows(list, 仕入商品実績Order())));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品一覧の読み込み"_s);
    }
}

void SiireDen::Read仕入実績(const QString& supplier) {
    try {
        // No rows for the supplier leave the name drop-down as it was.
        if (auto rows = Read仕入実績Rows(supplier, 仕入商品実績Order()))
            Grid明細->SetDropDown(商品名, productList(std::move(*rows)));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"仕入実績の読み込み"_s);
    }
}

void SiireDen::refill商品名() {
    // With the history list in use and no supplier name, the drop-down is left as it was.
    if (!historyList()) Read仕入商品名(仕入商品参照List());
    else if (!cmb仕入先名->Text().isEmpty()) Read仕入実績(cmb仕入先名->Text());
}

void SiireDen::readCodeList(const QString& kind, int col, ComboBox* panelBox) {
    QStringList names;
    try {
        names = ReadコードList(kind);
    } catch (const DbError& e) {
        ReportDbFailure(e, kind + u"一覧の読み込み"_s);
        return;
    }
    // No code leaves the combo's items as they were.
    if (!names.isEmpty()) {
        panelBox->SetWords(names);
        panelBox->SetText(QString());
    }
    // The grid's drop-down is set even to an empty list, unlike the panel's box.
    Grid明細->SetWordDropDown(col, names);
}

void SiireDen::Read単位() { readCodeList(u"単位"_s, 単位, 商品Panel.cmb単位); }
void SiireDen::Read仕伝商品区分() { readCodeList(u"商品区分"_s, 商品区分, 商品Panel.cmb商品区分); }

// ---------------------------------------------------------------- amounts and totals

int SiireDen::currentLine() const { return Grid明細->CurrentRow(); }

bool SiireDen::setLineCells(int row, const std::vector<std::pair<int, Value>>& cells) {
    return Grid明細->WriteLine(row, cells);
}

void SiireDen::lineAmount(int row) {
    // The amount comes from the line's quantity and price with the rounding rule of 仕伝行金額Rounding.
    setLineCells(row, {{金額, 明細行金額(Grid明細->Cell(row, 数量), Grid明細->Cell(row, 単価), 仕伝行金額Rounding())}});
}

void SiireDen::仕伝金額計算() {
    const int row = currentLine();
    // With no current line there is nothing to recompute.
    if (row < 0) return;
    // The edit still open in the cell is committed first, so the value being typed counts in the
    // amount.
    Grid明細->CommitEdit();
    lineAmount(row);
}

void SiireDen::Calc仕入明細行() {
    // The amount first, so that the totals include the line's new amount.
    仕伝金額計算();
    Calc明細();
}

void SiireDen::Calc明細() {
    // The totals take the three tax settings of the header and the slip date, so a change to any
    // of them needs Calc明細 again; fieldLeft does this for the tax boxes.
    Grid明細->ShowTotals({txt税抜計, txt税計, txt合計}, u"仕入非課税"_s,
                         {cmb税区分->Text(), cmb税端数->Text(), cmb税処理->Text()}, slipDateText(),
                         TotalsRule::Purchase, QString(), this);
}

// ---------------------------------------------------------------- cell events

void SiireDen::gridBeforeUpdate(CellUpdate& u) {
    // An emptied cell is stored as Null, never as an empty text.
    if (u.newValue.isText() && u.newValue.toString().isEmpty()) u.newValue = Value();
    switch (u.col) {
    case 数量:
    case 単価:
    case 金額:
        // Not a number (emptied included): refused, the line keeps its value.
        if (!CellNumber(u.newValue)) u.cancel = true;
        else Grid明細->RefuseAmountBeyondLimit(u, 数量, 単価);
        return;
    case 商品名:
        // A name longer than 50 is cut by the grid.
        Grid明細->CutNameCell(u, 50);
        return;
    default: return;
    }
}

void SiireDen::gridAfterUpdate(int row, int col) {
    // The flag is reset on every update, so only the latest update decides whether the next Enter
    // stays on its cell.
    keepCell_ = false;
    switch (col) {
    // A name change resolves the product, which also recomputes the line amount.
    case 商品名: read仕入商品(row); break;
    case 数量:
    case 単価:
        // A quantity or price beyond its limit is emptied and the amount recomputed from what is
        // left.
        keepCell_ = Grid明細->EmptyBeyondLimit(row, col);
        lineAmount(row);
        break;
    // A typed amount is only checked against its limit; it is not recomputed from quantity and
    // price.
    case 金額: keepCell_ = Grid明細->EmptyBeyondLimit(row, col); break;
    case 単位:
        // A new unit word registered in the cell rereads the unit lists of the grid and the panel.
        if (Grid明細->RegisterCellWord(row, col, u"単位"_s, u"単位の登録"_s)) Read単位();
        break;
    case 商品区分:
        if (Grid明細->RegisterCellWord(row, col, u"商品区分"_s, u"商品区分の登録"_s)) Read仕伝商品区分();
        break;
    default: break;
    }
    // The totals are recomputed after every column update, whatever the column.
    Calc明細();
}

void SiireDen::read仕入商品(int row) {
    // A nonzero 商品参照済Flag means the line was already filled by a lookup: the resolve is skipped
    // once and the flag is cleared to 0.
    if (!std::exchange(商品参照済Flag, std::int16_t(0))) {
        try {
            // The name is resolved against the list kind in use and the supplier shown; no result
            // leaves the line's other cells as they were.
            const auto f = Resolve仕入商品(Grid明細->Cell(row, 商品名).toString(), 仕入商品参照List(), cmb仕入先名->Text());
            if (f) {
                std::vector<std::pair<int, Value>> cells = {{単位, f->単位},         {単価, f->単価},
                                                            {仕入非課税, f->仕入非課税}, {商品区分, f->商品区分},
                                                            {ふりがな, f->ふりがな},   {売単価, f->売単価}};
                // 実績取得 is written only when set; a line that already had it keeps it.
                if (f->実績取得) cells.push_back({実績取得, true});
                setLineCells(row, cells);
            }
        } catch (const DbError& e) {
            ReportDbFailure(e, u"商品の読み込み"_s);
        }
    }
    lineAmount(row);
}

void SiireDen::gridEnter(int row, int col, bool& handled) {
    // The flag is used once: the Enter right after a value beyond its limit was emptied stays on
    // that cell, and the next Enter moves on.
    if (std::exchange(keepCell_, false)) {
        handled = true;
        return;
    }
    // Without a current row the grid's own Enter handling is left to run.
    if (row < 0) return;
    if (col == 商品名 && Grid明細->Cell(row, メモ).toBool()) {
        // A memo line goes on to the next line's name.
        Grid明細->SetCurrentCell(std::min(row + 1, Grid明細->RowCount() - 1), 商品名);
        handled = true;
    } else if (col == 数量) {
        // The cells are tested as they stood when Enter was pressed, before
        // the amount is recomputed.
        std::pair<int, int> to{row, 単位};
        // With the skip setting, the first empty of unit, price and amount is chosen: unit filled
        // and price empty gives the price; all three filled gives the next line's name.
        if (自社情報Settings.仕入単価入力スキップ) {
            to = {std::min(row + 1, Grid明細->RowCount() - 1), 商品名};
            for (const int c : {単位, 単価, 金額}) {
                const Value v = Grid明細->Cell(row, c);
                if (v.isNull() || (v.isText() && v.toString().isEmpty())) {
                    to = {row, c};
                    break;
                }
            }
        }
        // The amount is recomputed before the move, as the amount cell the cursor may land on
        // shows it.
        仕伝金額計算();
        Grid明細->SetCurrentCell(to.first, to.second);
        handled = true;
    }
}

void SiireDen::gridPick(int row, int col) {
    // Picking a product from the name drop-down goes on to its quantity.
    if (col == 商品名) Grid明細->SetCurrentCell(row, 数量);
}

// ---------------------------------------------------------------- line operations

void SiireDen::cmd行挿入_Click() {
    InsertLine();
    Grid明細->setFocus(Qt::OtherFocusReason);
}

void SiireDen::InsertLine() { Grid明細->InsertLineCommand(); }

void SiireDen::cmd行削除_Click() { DeleteLine(); }

void SiireDen::DeleteLine() {
    // The totals are recomputed only when a line was deleted.
    if (Grid明細->DeleteLineCommand()) Calc明細();
}

void SiireDen::cmd行モード_Click() { cmd行モード->setText(明細Grid::NextMode(cmd行モード->text())); }

void SiireDen::LineMove() { Grid明細->DropCommand(明細Grid::MoveCaption); }

void SiireDen::LineCopy() {
    if (Grid明細->DropCommand(明細Grid::CopyCaption)) Calc明細();
}

// ---------------------------------------------------------------- product lookup

bool SiireDen::placeProductLine(int row, std::vector<std::pair<int, Value>> cells) {
    // A default quantity of 0 leaves the line's quantity untouched.
    const double quantity = 自社情報Settings.商品検索入力数量;
    // A placed line is neither a memo line nor taken from the history.
    cells.push_back({メモ, false});
    cells.push_back({実績取得, false});
    if (quantity != 0) cells.push_back({数量, quantity});
    // A failed write leaves the amount as it was.
    if (!setLineCells(row, cells)) return false;
    lineAmount(row);
    return true;
}

void SiireDen::PlaceProducts(const QStringList& names, int first) {
    const 自社情報Rec& s = 自社情報Settings;
    // The indent is 商品インデント数 spaces, a negative setting giving none: a setting of 2 puts two
    // spaces before each name.
    const QString indent(std::max<int>(0, s.商品インデント数), u' ');
    // One transaction for all the lines; a failed read undoes them all.
    Grid明細->PlaceNames(names, first, [&](int at, const QString& name) {
        // Current商品 is the shared product record; Load商品マスタ fills it by the name just set.
        Current商品.名称 = name;
        Load商品マスタ();
        const Current商品Rec& p = Current商品;
        // Fields the product lacks go in as Null, and a missing 仕入非課税 as false.
        placeProductLine(at, {{商品名, indent + p.名称}, {商品区分, p.商品区分}, {単位, p.単位 ? Value(*p.単位) : Value()},
                              {単価, Value(p.仕入単価)}, {売単価, Value(p.単価)}, {仕入非課税, p.仕入非課税.value_or(false)}});
        // A quantity of zero on the placed line is shown empty.
        Grid明細->EmptyZero(at, 数量);
    });
}

void SiireDen::cmd商品_Click() {
    const 自社情報Rec& s = 自社情報Settings;
    const QString indent(std::max<int>(0, s.商品インデント数), u' ');
    Grid明細->CommitEdit();
    const int first = std::max(0, currentLine());
    try {
        // The product lookup allows several products only with the 複数商品参照 setting, and shows
        // prices with the purchase decimals.
        const auto pick = PickProducts(this, s.複数商品参照, DecimalPrice(s.仕入小数));
        if (pick && pick->multiple) {
            PlaceProducts(pick->names, first);
        } else if (pick && !pick->商品名.isEmpty()) {
            placeProductLine(first, {{商品名, indent + pick->商品名}, {商品区分, pick->商品区分}, {単位, pick->単位},
                                     {単価, pick->仕入単価}, {売単価, pick->単価}, {仕入非課税, pick->仕入非課税}});
        } else if (Grid明細->RowCount()) {
            lineAmount(first);
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品の読み込み"_s);
    }
    // The lines were written without the column update: the next name typed
    // is resolved.
    商品参照済Flag = 0;
    Calc明細();
    if (Grid明細->RowCount()) {
        // With no default quantity the cursor goes to the first line's quantity; with several
        // products to its name; otherwise to the next line's name, within the grid.
        if (s.商品検索入力数量 == 0) Grid明細->SetCurrentCell(first, 数量);
        else if (s.複数商品参照) Grid明細->SetCurrentCell(first, 商品名);
        else Grid明細->SetCurrentCell(std::min(first + 1, Grid明細->RowCount() - 1), 商品名);
    }
    Grid明細->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- product-detail panel

void SiireDen::cmd商品詳細_Click() {
    // The row is taken before the edit is committed, and the name is then read from the committed
    // cell.
    const int row = currentLine();
    Grid明細->CommitEdit();
    const Value name = row >= 0 ? Grid明細->Cell(row, 商品名) : Value();
    // An empty name opens no panel.
    if (name.isNull() || name.toString().isEmpty()) return;
    Cn商品詳細->show();
    Cn商品詳細->raise();
    // The lookup's indentation is no part of the product's name.
    Current商品.名称 = 商品Key(name.toString());
    try {
        Seek仕入商品with商品名();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品の読み込み"_s);
        // A failed read leaves Current商品 empty rather than holding the previous product.
        Current商品 = {};
    }
    // The panel is filled from the name without the indentation, the same key Current商品 was given.
    商品Panel.Fill(商品Key(name.toString()));
    商品Panel.txt品名->setFocus(Qt::OtherFocusReason);
}

void SiireDen::cmd商品詳細ESC_Click() {
    Cn商品詳細->hide();
    Grid明細->setFocus(Qt::OtherFocusReason);
}

void SiireDen::Clear商品詳細(bool nameToo) {
    商品Panel.Clear(nameToo);
    商品Panel.txt品名->setFocus(Qt::OtherFocusReason);
}

void SiireDen::Entry商品詳細() {
    const 商品詳細 p = 商品Panel.Gather();
    if (p.名称.isEmpty()) return;
    const int row = currentLine();
    // The line number of the current row goes with the saved detail; 0 when no row is current.
    const int line = row >= 0 ? int(Grid明細->Cell(row, 行番号).toInt()) : 0;
    const EntryResult r = RunEntry(EntryDesc{.subject = u"商品情報"_s, .notice = EntryDesc::Notice::Always},
                                   [&] { Entry仕入商品詳細(p, line); });
    if (r != EntryResult::Done) return;  // declined, or reported and rolled back: the panel stays
    try {
        // The grid is bound again so that the lines show what the save wrote.
        Grid明細->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細の読み込み"_s);
    }
    // The product drop-down and the unit lists are read again after the save.
    refill商品名();
    Read単位();
    Cn商品詳細->hide();
    Grid明細->setFocus(Qt::OtherFocusReason);
}

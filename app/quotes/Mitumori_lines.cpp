// The quotation's lines: the grid over w見積明細, products into lines, the
// line operations and subtotals, the totals and the product-detail panel.
// The table work is in quote_calc and app/core/lines.
#include "app/quotes/Mitumori.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/base/Messages.h"
#include "app/core/codes.h"
#include "app/core/masters.h"
#include "app/masters/ProductMaster.h"
#include "app/quotes/quote_calc.h"
#include "app/sales/SalesLines.h"
#include "finders/LookupClasses.h"
#include "platform/com/Com.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QCheckBox>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace 見積;

namespace {

// Enter: from the name to the quantity; from the quantity, unit and price to
// the first empty cell up to the amount, or the next line's name.
constexpr EnterMove kEnterName{EnterMove::ToColumn, 数量, 数量};
constexpr EnterMove kEnterQuantity{EnterMove::ToColumn, 単位, 金額, EnterSkip::Always};
constexpr EnterMove kEnterUnit{EnterMove::ToColumn, 単価, 金額, EnterSkip::Always};
constexpr EnterMove kEnterPrice{EnterMove::ToColumn, 金額, 金額, EnterSkip::Always};
constexpr EnterMove kEnterAmount{EnterMove::NextLine, 商品名};

// The line grid, one column per column of w見積明細 in its order; widths in
// twips: each figure holds the widest its cell takes ("-99,999,999.99" a
// price), the name gives up what keeps the line in view through its amount.
// The number formats change by 売上小数 and 仕入小数 at set-up.
constexpr GridColumn kLineColumns[] = {
    {.field = u"行番号", .hidden = true, .kind = CellKind::Number},
    {.field = u"商品名", .caption = u"品　　  　名", .widthTwips = 3975, .frozen = true, .dropDown = true,
     .enter = kEnterName, .ime = Ime::On},
    {.field = u"数量", .caption = u"数　量", .widthTwips = 1530, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = kEnterQuantity, .ime = Ime::Off},
    {.field = u"単位", .caption = u"単位", .widthTwips = 930, .align = GridAlign::Centre, .dropDown = true,
     .enter = kEnterUnit, .ime = Ime::On},
    {.field = u"単価", .caption = u"単　価", .widthTwips = 1905, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = kEnterPrice, .ime = Ime::Off},
    {.field = u"金額", .caption = u"金　額", .widthTwips = 1905, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = kEnterAmount, .ime = Ime::Off},
    {.field = u"粗利", .caption = u"粗利", .widthTwips = 1905, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"仕入単価", .caption = u"仕入単価", .widthTwips = 1905, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"商品区分", .caption = u"商品区分", .widthTwips = 1680, .dropDown = true, .ime = Ime::On},
    {.field = u"売上非課税", .caption = u"非課税", .widthTwips = 500, .align = GridAlign::Centre,
     .kind = CellKind::Check, .ime = Ime::Off},
    {.field = u"メモ", .hidden = true, .kind = CellKind::Check},
    {.field = u"Bold", .hidden = true, .kind = CellKind::Check},
    {.field = u"実績取得", .hidden = true, .kind = CellKind::Check},
    {.field = u"小計", .hidden = true, .kind = CellKind::Check},
};

// The rounding setting that is passed to every line amount and profit calculation.
QString lineRounding() { return 自社情報Settings.売伝行金額端数; }

// An empty order setting falls back to 使用頻度順.
QString orderSetting() {
    const QString s = 自社情報Settings.商品実績読込順;
    return s.isEmpty() ? u"使用頻度順"_s : s;
}

// The four columns are name, unit, price and purchase price, in the order gridPick reads them back
// by index. The two prices take the sales and purchase decimal formats.
DropDownList productList(std::vector<std::vector<Value>> rows) {
    const QString sales = 自社情報Settings.売上小数, purchase = 自社情報Settings.仕入小数;
    DropDownList l;
    l.captions = {u"名      称"_s, u"単位"_s, u"単  価"_s, u"仕入単価"_s};
    l.rows = std::move(rows);
    l.formats = {QString(), QString(), kLineFormat(DecimalPrice(sales)), kLineFormat(DecimalPrice(purchase))};
    l.aligns = {GridAlign::Left, GridAlign::Centre, GridAlign::Right, GridAlign::Right};
    return l;
}

}  // namespace

// ---------------------------------------------------------------- building and set-up

void Mitumori::buildLines() {
    // Builds the line grid and the totals row. The grid's update, Enter, pick and write-failure
    // signals go to handlers in this file. A dropped line is moved or copied according to the mode
    // button's present caption.
    Frame3D* lines = MakeFrame(this, u"fra明細"_s, {120, 4920, 10860, 2580});
    Grid明細 = new 明細Grid(lines, u"Grid明細"_s);
    PlaceTwips(Grid明細, 60, 60, 10740, 2460);
    Grid明細->SetColumns(kLineColumns);
    connect(Grid明細, &DataGrid::BeforeColUpdate, this, &Mitumori::gridBeforeUpdate);
    connect(Grid明細, &DataGrid::AfterColUpdate, this, &Mitumori::gridAfterUpdate);
    connect(Grid明細, &DataGrid::EnterKey, this, &Mitumori::gridEnter);
    connect(Grid明細, &DataGrid::DropDownPick, this, &Mitumori::gridPick);
    connect(Grid明細, &明細Grid::LineDropped, this, [this] {
        if (cmd行モード->text() == 明細Grid::MoveCaption) LineMove();
        else LineCopy();
    });
    connect(Grid明細, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"明細の書き込み"_s); });

    Frame3D* totals = MakeFrame(this, u"fra合計"_s, {120, 7560, 10860, 615});
    const auto total = [](Frame3D* parent, const QString& name, const QString& caption, int labelWidth) {
        // The label is named after the box without its first three characters, so num粗利 gives
        // lbl粗利 and txt税抜計 gives lbl税抜計.
        QLabel* l = MakeLabel(parent, u"lbl"_s + name.mid(3), caption, {60, 60, labelWidth, 375}, Qt::AlignCenter);
        l->setAutoFillBackground(true);
        SetBackColor(l, FormGrey);
        // Placed 80 twips right of the label. Each total is read-only and takes no focus, so only
        // the code sets it.
        auto* n = Place<NumberBox>(parent, name, {labelWidth + 80, 60, 1700, 375});
        n->SetPattern(u"#,##0"_s);
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        n->setReadOnly(true);
        n->setFocusPolicy(Qt::NoFocus);
        return n;
    };
    Cn粗利表示 = MakeFrame(totals, u"Cn粗利表示"_s, {60, 60, 2520, 495});
    num粗利 = total(Cn粗利表示, u"num粗利"_s, u"粗利"_s, 700);
    Cn税抜計 = MakeFrame(totals, u"Cn税抜計"_s, {2640, 60, 2760, 495});
    txt税抜計 = total(Cn税抜計, u"txt税抜計"_s, u"税抜計"_s, 900);
    Cn税 = MakeFrame(totals, u"Cn税"_s, {5460, 60, 2400, 495});
    txt税計 = total(Cn税, u"txt税計"_s, u"税"_s, 560);
    Frame3D* sum = MakeFrame(totals, u"fra合計金額"_s, {7920, 60, 2880, 495});
    txt合計 = total(sum, u"txt合計"_s, u"合計"_s, 1000);
}

// Applies the decimal settings to the number columns, then binds the grid to the work table. A
// bind failure is reported, and the cursor is still put on the first line's name.
void Mitumori::Setup明細() {
    const QString sales = 自社情報Settings.売上小数, purchase = 自社情報Settings.仕入小数;
    Grid明細->SetColumnFormat(数量, kLineFormat(DecimalQuantity(sales)));
    Grid明細->SetColumnFormat(単価, kLineFormat(DecimalPrice(sales)));
    // The purchase price also takes decimals when the sales setting is 数量＋単価.
    Grid明細->SetColumnFormat(仕入単価, kLineFormat(DecimalPrice(purchase) || sales == u"数量＋単価"));
    try {
        Grid明細->BindLines(見積明細Table());
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細の読み込み"_s);
    }
    Grid明細->SetCurrentCell(0, 商品名);
}

void Mitumori::Clear見積明細() {
    try {
        Grid明細->ClearLines();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細のクリア"_s);
    }
}

// ---------------------------------------------------------------- lists

void Mitumori::Read商品名in見積() {
    try {
        // Replaces the name drop-down with the master's products, following the reference-list and
        // order settings.
        Grid明細->SetDropDown(商品名, productList(Read商品名Rows(自社情報Settings.売上商品参照リスト, orderSetting())));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品一覧の読み込み"_s);
    }
}

void Mitumori::Read売上実績(const QString& customer) {
    // An empty customer leaves the drop-down as it was.
    if (customer.isEmpty()) return;
    try {
        Grid明細->SetDropDown(商品名, productList(Read売上実績Rows(customer, orderSetting())));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"売上実績の読み込み"_s);
    }
}

// At most the first 100 words go to both the panel's box and the grid column's drop-down. After a
// reported failure, both are emptied.
void Mitumori::readCodeList(const QString& kind, int col, ComboBox* panelBox) {
    QStringList names;
    try {
        names = ReadコードList(kind).mid(0, 100);
    } catch (const DbError& e) {
        ReportDbFailure(e, kind + u"一覧の読み込み"_s);
    }
    panelBox->ReplaceWords(names);
    Grid明細->SetWordDropDown(col, names);
}

void Mitumori::Read単位in見積() { readCodeList(u"単位"_s, 単位, 商品詳細Fields.cmb単位); }
void Mitumori::Read商品区分() { readCodeList(u"商品区分"_s, 商品区分, 商品詳細Fields.cmb商品区分); }

// ---------------------------------------------------------------- cells, amounts and totals

int Mitumori::currentLine() const { return Grid明細->CurrentRow(); }

// Returns whether the grid took the write; callers recompute only when it did.
bool Mitumori::setLineCells(int row, const std::vector<std::pair<int, Value>>& cells) {
    return Grid明細->WriteLine(row, cells);
}

// Example: a quantity of 0 under "#,###" shows as nothing, so it is read as Null rather than 0.
Value Mitumori::shownCell(int row, int col) const {
    // A value its format shows as nothing (0 under "#,###") counts as none.
    if (Grid明細->CellText(row, col).isEmpty()) return Value();
    return Grid明細->Cell(row, col);
}

// Commits the typed cell, then writes the current line's amount from the shown quantity and price.
// It also writes the profit from the quantity, purchase price and that amount, both rounded by the
// company setting. With no current line it does nothing.
void Mitumori::明細行金額計算() {
    const int row = currentLine();
    if (row < 0) return;
    Grid明細->CommitEdit();
    const Value q = shownCell(row, 数量);
    const Value amount = 見積行金額(q, shownCell(row, 単価), lineRounding());
    setLineCells(row, {{金額, amount}, {粗利, 明細行粗利(q, shownCell(row, 仕入単価), amount, lineRounding())}});
}

void Mitumori::Calc明細() {
    // Only these three are emptied first, so a failed calculation leaves them blank while 粗利 keeps
    // its last value. The date goes as yyyy/MM/dd text, or as Null when it is empty.
    for (NumberBox* n : {txt税計, txt合計, txt税抜計}) n->SetValue(Value());
    const Value day = txt日付->GetValue();
    見積Totals t;
    try {
        t = Calc見積明細(自社情報Settings.見積税計算, cmb税区分->Text(), cmb税端数->Text(),
                         day.isNull() ? Value() : Value(day.toDate().date().toString(u"yyyy/MM/dd"_s)));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"合計の計算"_s);
        return;
    }
    txt税抜計->SetValue(Value(t.税抜計));
    txt税計->SetValue(t.税計);
    txt合計->SetValue(Value(t.合計));
    num粗利->SetValue(Value(t.粗利));
}

// Runs before a cell change is kept. In quantity, price or amount, a non-number empties the cell
// and cancels the change, while a number goes through the limit check on quantity and price. A
// name is cut at 40.
void Mitumori::gridBeforeUpdate(CellUpdate& u) {
    if (u.col == 数量 || u.col == 単価 || u.col == 金額) {
        if (!CellNumber(u.newValue)) {
            // Not a number (pasted text too): emptied in place, the user stays.
            setLineCells(u.row, {{u.col, Value()}});
            u.cancel = true;
        } else {
            Grid明細->RefuseAmountBeyondLimit(u, 数量, 単価);
        }
    } else if (u.col == 商品名) {
        Grid明細->CutNameCell(u, 40);
    }
}

// After a cell change, handled by column. Apart from a pick in the name, each change ends with the
// totals recomputed.
void Mitumori::gridAfterUpdate(int row, int col) {
    switch (col) {
    case 商品名:
        // A pick is the pick rule's: its history prices stay.
        if (Grid明細->Picking()) return;
        // A typed name on a non-memo line takes the product's unit, price and exemption, with a
        // zero price shown empty. Memo lines keep their cells. The amount is recomputed in both
        // cases.
        if (!Grid明細->Cell(row, メモ).toBool()) {
            seekLineProduct(row);
            const Current商品Rec& p = Current商品;
            setLineCells(row, {{単位, p.単位 ? Value(*p.単位) : Value()},
                               {単価, p.単価 == Money() ? Value() : Value(p.単価)},
                               {売上非課税, p.売上非課税.value_or(false)}});
        }
        明細行金額計算();
        break;
    case 数量:
    case 単価:
        // A value beyond the limit is emptied and the amount recomputed, and only then is a zero
        // emptied. So a quantity of 0 still gives an amount computed from it.
        Grid明細->EmptyBeyondLimit(row, col);
        明細行金額計算();
        Grid明細->EmptyZero(row, col);
        break;
    case 金額:
        // A typed amount is kept as typed; quantity and price are not used to recompute it here.
        Grid明細->EmptyBeyondLimit(row, col);
        Grid明細->EmptyZero(row, col);
        break;
    case 単位:
        // A newly registered unit word reloads the unit lists.
        if (Grid明細->RegisterCellWord(row, col, u"単位"_s)) Read単位in見積();
        break;
    case 商品区分:
        if (Grid明細->RegisterCellWord(row, col, u"商品区分"_s)) Read商品区分();
        break;
    default: break;
    }
    Calc明細();
}

// Seeks the product by the key form of the line's name. A failure is reported and the caller goes
// on regardless.
void Mitumori::seekLineProduct(int row) {
    Current商品.名称 = 商品Key(Grid明細->Cell(row, 商品名).toString());
    try {
        Seek商品with商品名();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品の読み込み"_s);
    }
}

// Enter in the quantity recomputes the line; the flag passed in is left untouched.
void Mitumori::gridEnter(int row, int col, bool&) {
    if (col == 数量 && row >= 0) 明細行金額計算();
}

// A picked index outside the drop-down gives an empty row. Category and exemption come from the
// product master either way. With 売上実績 on, unit, price and purchase price come from the picked
// row's columns 1 to 3; otherwise they come from the master, and 実績取得 records which was used. The
// cursor then moves to the quantity.
void Mitumori::gridPick(int row, int col, int listRow) {
    if (col != 商品名) return;
    const DropDownList* list = Grid明細->DropDown(商品名);
    const std::vector<Value> picked = list && listRow >= 0 && listRow < int(list->rows.size())
                                          ? list->rows[size_t(listRow)]
                                          : std::vector<Value>{};
    seekLineProduct(row);
    const Current商品Rec& p = Current商品;
    std::vector<std::pair<int, Value>> cells{{商品区分, p.商品区分}, {売上非課税, p.売上非課税.value_or(false)}};
    if (自社情報Settings.売上実績) {
        const auto at = [&](size_t i) { return i < picked.size() ? picked[i] : Value(); };
        cells.insert(cells.end(), {{実績取得, true}, {単位, at(1)}, {単価, at(2)}, {仕入単価, at(3)}});
    } else {
        cells.insert(cells.end(), {{実績取得, false}, {単価, Value(p.単価)}, {単位, p.単位 ? Value(*p.単位) : Value()},
                                   {仕入単価, Value(p.仕入単価)}});
    }
    setLineCells(row, cells);
    Grid明細->SetCurrentCell(row, 数量);
}

// ---------------------------------------------------------------- product lookup

std::vector<std::pair<int, Value>> Mitumori::lineSums(int row, bool withProfit) const {
    // From the cells' values, rounded by 売伝行金額端数.
    const Value q = Grid明細->Cell(row, 数量);
    // Reads the raw cells, not shownCell as 明細行金額計算 does.
    const Value amount = 見積行金額(q, Grid明細->Cell(row, 単価), lineRounding());
    std::vector<std::pair<int, Value>> sums{{金額, amount}};
    if (withProfit) sums.push_back({粗利, 明細行粗利(q, Grid明細->Cell(row, 仕入単価), amount, lineRounding())});
    return sums;
}

// Each name is sought in the master and written with 商品インデント数 spaces before it, plus the default
// quantity when one is set. Amount and profit are then computed from what was just written.
void Mitumori::PlaceProducts(const QStringList& names, int first) {
    const 自社情報Rec& s = 自社情報Settings;
    const QString indent(std::max<int>(0, s.商品インデント数), u' ');
    // One transaction for all the lines; a failed read undoes them all.
    Grid明細->PlaceNames(names, first, [&](int at, const QString& name) {
        Current商品.名称 = name;
        Seek商品with商品名();
        const Current商品Rec& p = Current商品;
        std::vector<std::pair<int, Value>> cells{
            {商品名, indent + p.名称}, {商品区分, p.商品区分}, {単位, p.単位 ? Value(*p.単位) : Value()},
            {単価, Value(p.単価)}, {仕入単価, Value(p.仕入単価)}, {売上非課税, p.売上非課税.value_or(false)},
            {メモ, false}, {実績取得, false}};
        if (s.商品検索入力数量 != 0) cells.push_back({数量, s.商品検索入力数量});
        Grid明細->Model()->WriteRow(at, cells);
        std::vector<std::pair<int, Value>> sums = lineSums(at, true);
        const auto quantity = CellNumber(Grid明細->Cell(at, 数量));
        // A quantity of 0 is emptied in the same write when 単価数量ゼロ表示 is off.
        if (!s.単価数量ゼロ表示 && quantity && *quantity == 0) sums.push_back({数量, Value()});
        Grid明細->Model()->WriteRow(at, sums);
    });
}

// Opens the product lookup object, in multiple-pick mode when 複数商品参照 is on. The select mode read
// back after show decides the path: several names go to PlaceProducts from the current line, and a
// single name fills the current line. Lookup-object and database failures are reported.
void Mitumori::cmd商品_Click() {
    const 自社情報Rec& s = 自社情報Settings;
    Grid明細->CommitEdit();
    const int first = currentLine();
    if (first < 0) return;
    const QString indent(std::max<int>(0, s.商品インデント数), u' ');
    try {
        ComObject o = Com::create(ItemLookupClass.clsid, ItemLookupClass.iid);
        // The properties are set before show, and SetRetVal is called after it, before anything is
        // read back.
        o.put(u"pcFrmStyle"_s, 0);
        o.put(u"pcSelectMode"_s, s.複数商品参照 ? 2 : 1);
        o.put(u"pcSyosuMode"_s, DecimalPrice(s.売上小数));
        o.put(u"pcDataFileName"_s, DataEnv.DataFilePath);
        o.call(u"show"_s);
        o.call(u"SetRetVal"_s);
        if (o.get(u"pcSelectMode"_s).toInt() == 2) {
            // The names one by one, each whole (a name may hold a comma).
            QStringList names;
            const int count = int(o.get(u"pcMarkCnt"_s).toInt());
            for (int i = 0; i < count; ++i) names << o.call(u"GetCode"_s, i).toString();
            PlaceProducts(names, first);
        } else {
            const QString name = o.get(u"pc商品名"_s).toString();
            std::vector<std::pair<int, Value>> cells;
            if (!name.isEmpty()) {
                cells = {{商品名, indent + name},
                         {商品区分, o.get(u"pc商品区分"_s)},
                         {単位, o.get(u"pc単位"_s)},
                         {単価, o.get(u"pc単価"_s)},
                         {仕入単価, o.get(u"pc仕入単価"_s)},
                         {売上非課税, o.get(u"pc売上非課税"_s).toBool()},
                         {メモ, false},
                         {実績取得, false}};
                if (s.商品検索入力数量 != 0) cells.push_back({数量, s.商品検索入力数量});
            }
            // The sums are written only if the cells were. With an empty name the cell list is
            // empty, and only the amount is written, without profit.
            if (setLineCells(first, cells)) setLineCells(first, lineSums(first, !name.isEmpty()));
        }
    } catch (const ComError& e) {
        ShowMsg(Msg::その他注意, ItemLookupClass.className + u" を使えません。"_s + e.message());
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品の読み込み"_s);
    }
    // Set whether or not a product was taken.
    商品参照済Flag = 1;
    Calc明細();
    if (s.商品検索入力数量 != 0) {
        // With a default quantity, the cursor goes to the next line's name, capped at the last
        // row: among rows 0 to 9, row 3 goes to 4 and row 9 stays at 9. After a multiple pick it
        // stays on the first line; otherwise it goes to the quantity.
        const int next = s.複数商品参照 ? first : std::min(first + 1, Grid明細->RowCount() - 1);
        Grid明細->SetCurrentCell(next, 商品名);
    } else {
        Grid明細->SetCurrentCell(first, 数量);
    }
    Grid明細->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- line operations

void Mitumori::cmd行挿入_Click() { InsertLine(); }
void Mitumori::cmd行削除_Click() { DeleteLine(); }

void Mitumori::InsertLine() {
    // Needs a current line.
    if (currentLine() >= 0) Grid明細->InsertLineCommand();
}

void Mitumori::DeleteLine() {
    // The totals are recomputed only when DeleteLineCommand returns true.
    if (Grid明細->DeleteLineCommand()) Calc明細();
}

// Steps the caption to the next mode; the line-drop handler reads it to choose between move and
// copy.
void Mitumori::cmd行モード_Click() { cmd行モード->setText(明細Grid::NextMode(cmd行モード->text())); }

// A move leaves the totals as they are, whereas a copy recomputes them when it succeeds.
void Mitumori::LineMove() { Grid明細->DropCommand(明細Grid::MoveCaption); }

void Mitumori::LineCopy() {
    if (Grid明細->DropCommand(明細Grid::CopyCaption)) Calc明細();
}

void Mitumori::cmd小計_Click() { Create小計(); }

// Needs a current line with a 行番号. The grid view is kept before the database work and restored
// after it. A refusal shows its message and returns before the view is restored and the totals
// recomputed.
void Mitumori::Create小計() {
    Grid明細->CommitEdit();
    const int row = currentLine();
    if (row < 0) return;
    const Value n = Grid明細->Cell(row, 行番号);
    if (n.isNull()) return;
    const 明細Grid::View view = Grid明細->CurrentView();
    小計Result r;
    try {
        r = ::Create小計(int(n.toInt()));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"小計の作成"_s);
        return;
    }
    switch (r) {
    case 小計Result::FirstLine: ShowMsg(Msg::その他注意, u"1行目には小計は作成できません。"_s); return;
    case 小計Result::AfterSubtotal: ShowMsg(Msg::その他注意, u"小計の次行には小計は作成できません。"_s); return;
    case 小計Result::BeforeSubtotal: ShowMsg(Msg::その他注意, u"小計の前行には小計は作成できません。"_s); return;
    case 小計Result::NoRoom: ShowMsg(Msg::行指定余白なし); return;
    case 小計Result::Done: break;
    }
    try {
        Grid明細->RestoreView(view);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細の読み込み"_s);
    }
    Calc明細();
    Grid明細->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- product-detail panel

void Mitumori::cmd商品詳細_Click() {
    // Needs a line with a name. A non-empty key fills the panel from it; when no product with that
    // key is found, stock control starts from the company setting.
    Grid明細->CommitEdit();
    const int row = currentLine();
    if (row < 0) return;
    const Value name = Grid明細->Cell(row, 商品名);
    if (name.isNull()) return;
    Cn商品詳細->show();
    Cn商品詳細->raise();
    ProductPanelFields& f = 商品詳細Fields;
    const QString key = 商品Key(name.toString());
    if (!key.isEmpty()) {
        Current商品.名称 = key;
        bool found = false;
        try {
            found = Seek商品with商品名();
        } catch (const DbError& e) {
            ReportDbFailure(e, u"商品の読み込み"_s);
        }
        f.Fill(key);
        if (!found) f.chk在庫管理->setChecked(自社情報Settings.在庫管理);
    } else {
        // A line whose name is the empty text: the panel from the line; the
        // purchase exemption stays as it was.
        const bool purchaseExempt = f.chk仕入非課税->isChecked();
        f.Fill(QString());
        f.cmb商品区分->SetText(Grid明細->Cell(row, 商品区分).toString());
        f.cmb単位->SetText(Grid明細->Cell(row, 単位).toString());
        const Value price = Grid明細->Cell(row, 単価);
        // An empty price shows as zero money in the panel.
        f.num単価->SetValue(price.isNull() ? Value(Money()) : price);
        f.chk売上非課税->setChecked(Grid明細->Cell(row, 売上非課税).toBool());
        f.chk仕入非課税->setChecked(purchaseExempt);
    }
    f.txt品名->setFocus(Qt::OtherFocusReason);
}

void Mitumori::cmd商品詳細ESC_Click() {
    Grid明細->setFocus(Qt::OtherFocusReason);
    Cn商品詳細->hide();
}

void Mitumori::cmd商品詳細クリア_Click() { Clear商品詳細(true); }

void Mitumori::Clear商品詳細(bool nameToo) {
    商品詳細Fields.Clear(nameToo);
    商品詳細Fields.txt品名->setFocus(Qt::OtherFocusReason);
}

void Mitumori::cmd商品詳細登録_Click() { Entry商品詳細(); }

// Saves the panel's product while keeping its sales count; nothing happens without a name or a
// current line. Only a completed save writes the panel to the current line, recomputing its amount
// if the write succeeds. It then reloads the name, unit and category lists, recomputes the totals
// and closes the panel.
void Mitumori::Entry商品詳細() {
    ::商品詳細 p = 商品詳細Fields.Gather();
    p.名称 = 商品Key(p.名称);
    p.keep売上回数 = true;
    const int row = currentLine();
    if (p.名称.isEmpty() || row < 0) return;
    const EntryResult r = RunEntry(EntryDesc{.subject = u"商品情報"_s, .notice = EntryDesc::Notice::Always},
                                   [&] { ::Entry商品詳細(p); });
    if (r != EntryResult::Done) return;  // declined, or reported and rolled back: the panel stays
    // A Null price stays Null, and any other price becomes money.
    const auto price = [](const Value& x) { return x.isNull() ? Value() : Value(x.toMoney()); };
    if (setLineCells(row, {{商品名, p.名称}, {単位, p.単位}, {単価, price(p.単価)}, {仕入単価, price(p.仕入単価)},
                           {商品区分, p.商品区分}, {売上非課税, p.売上非課税}}))
        明細行金額計算();
    Read商品名in見積();
    Read単位in見積();
    Read商品区分();
    Calc明細();
    Grid明細->setFocus(Qt::OtherFocusReason);
    Cn商品詳細->hide();
}

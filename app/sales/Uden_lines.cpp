// The line side of the slip: the line grid over w売伝明細, products in lines,
// line operations, the totals, the product lookup and memo, and the
// product-detail panel. The table work is in SalesLines and app/core/lines.
#include "app/sales/Uden.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/base/Messages.h"
#include "app/core/codes.h"
#include "app/core/lines.h"
#include "app/core/masters.h"
#include "app/lines/LineGrid.h"
#include "app/lines/SlipLook.h"
#include "app/masters/MasterLookups.h"
#include "app/sales/SalesLines.h"
#include "finders/LookupClasses.h"
#include "platform/com/Com.h"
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
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {

// Enter moves for the editable columns, each used by its column's entry in kLineColumns below; a
// move names the column that Enter goes to, and the quantity, unit and price moves also carry 金額
// and a skip rule, which the grid applies.
constexpr EnterMove kEnterName{EnterMove::ToColumn, col数量, col数量};
constexpr EnterMove kEnterQuantity{EnterMove::ToColumn, col単位, col金額, EnterSkip::BySetting};
constexpr EnterMove kEnterUnit{EnterMove::ToColumn, col単価, col金額, EnterSkip::BySetting};
constexpr EnterMove kEnterPrice{EnterMove::ToColumn, col金額, col金額, EnterSkip::Always};
// Enter in an amount cell goes on to the next line, at its name cell, so a line is typed left to
// right and the next one starts on its name.
constexpr EnterMove kEnterAmount{EnterMove::NextLine, col商品名};

// The line grid, one column per column of w売伝明細 in its order. Widths in
// twips: each figure holds the widest its cell takes ("-99,999,999.99" a
// price), the name gives up what keeps the line in view through its amount.
// Number formats change by 売上小数 and 仕入小数 at set-up.
constexpr GridColumn kLineColumns[] = {
    {.field = u"行番号", .hidden = true, .kind = CellKind::Number},
    {.field = u"商品名", .caption = u"品  　　名", .widthTwips = 4020, .frozen = true, .dropDown = true,
     .enter = kEnterName, .ime = Ime::On},
    {.field = u"数量", .caption = u"数　量", .widthTwips = 1530, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = kEnterQuantity, .ime = Ime::Off},
    {.field = u"単位", .caption = u"単位", .widthTwips = 825, .align = GridAlign::Centre, .dropDown = true,
     .enter = kEnterUnit, .ime = Ime::On},
    {.field = u"単価", .caption = u"単　価", .widthTwips = 1905, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = kEnterPrice, .ime = Ime::Off},
    {.field = u"金額", .caption = u"金　額", .widthTwips = 1905, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .enter = kEnterAmount, .ime = Ime::Off},
    {.field = u"粗利", .caption = u"粗利", .widthTwips = 1905, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"仕入単価", .caption = u"仕入単価", .widthTwips = 1905, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number, .ime = Ime::Off},
    {.field = u"商品区分", .caption = u"商品区分", .widthTwips = 2160, .dropDown = true, .ime = Ime::On},
    {.field = u"売上非課税", .caption = u"非", .widthTwips = 500, .align = GridAlign::Centre, .kind = CellKind::Check,
     .ime = Ime::Off},
    {.field = u"仕入非課税", .hidden = true, .kind = CellKind::Check},
    {.field = u"メモ", .hidden = true, .kind = CellKind::Check},
    {.field = u"Bold", .hidden = true, .kind = CellKind::Check},
    {.field = u"実績取得", .hidden = true, .kind = CellKind::Check},
    {.field = u"小計", .hidden = true, .kind = CellKind::Check},
};

// A purchase price beyond what Money holds (whole yen, four decimals).
constexpr double kMoneyLimit = 900000000000000.0;

// The rounding of line amounts, 四捨五入 when the setting is empty; both 明細行金額 and 明細行粗利 get it, so an
// amount and its gross profit round the same way.
QString lineRounding() {
    const QString m = 自社情報Settings.売伝行金額端数;
    return m.isEmpty() ? u"四捨五入"_s : m;
}

// The kind of product list behind the name drop-down, 全商品 when unset; read by historyMode, read商品
// and Entry商品詳細.
QString listSetting() {
    const QString s = 自社情報Settings.売上商品参照リスト;
    return s.isEmpty() ? u"全商品"_s : s;
}

// The order of the product rows in the drop-down, 使用頻度順 when unset; both product readers pass it
// on.
QString orderSetting() {
    const QString s = 自社情報Settings.商品実績読込順;
    return s.isEmpty() ? u"使用頻度順"_s : s;
}

// True only when the list is the sales history and 売上実績 is on; gridPick then marks a picked line
// 実績取得, which read商品 passes to the product read.
bool historyMode() { return listSetting() == u"売上実績品" && 自社情報Settings.売上実績; }

}  // namespace

// ---------------------------------------------------------------- building

void Uden::buildLineGrid() {
    // The grid lives inside fra明細 and is placed in twips like the other controls.
    Grid明細 = new 明細Grid(fra明細, u"Grid明細"_s);
    PlaceTwips(Grid明細, 60, 60, 10695, 2200);
    Grid明細->SetColumns(kLineColumns);
    // BeforeColUpdate comes before a value is written, so gridBeforeUpdate can refuse it;
    // AfterColUpdate comes after, to fill the line and the totals.
    connect(Grid明細, &DataGrid::BeforeColUpdate, this, &Uden::gridBeforeUpdate);
    connect(Grid明細, &DataGrid::AfterColUpdate, this, &Uden::gridAfterUpdate);
    connect(Grid明細, &DataGrid::EnterKey, this, &Uden::gridEnter);
    connect(Grid明細, &DataGrid::DropDownPick, this, [this](int row, int col, int) { gridPick(row, col); });
    connect(Grid明細, &DataGrid::DoubleClick, this, &Uden::gridDoubleClick);
    // A line dropped by dragging is moved or copied by the caption that cmd行モード shows at that
    // moment; cmd行モード_Click steps the caption.
    connect(Grid明細, &明細Grid::LineDropped, this, [this] {
        if (cmd行モード->text() == 明細Grid::MoveCaption) LineMove();
        else LineCopy();
    });
    // A failed write is reported here; nothing goes back to the caller.
    connect(Grid明細, &DataGrid::WriteFailed, this,
            [](const DbError& e) { ReportDbFailure(e, u"明細の書き込み"_s); });

    // The mode button starts on the move caption, so a drop moves a line until the user switches
    // it.
    cmd行モード = MakeButton(this, u"cmd行モード"_s, 明細Grid::MoveCaption, {10140, 3360, 840, 1200});
    connect(cmd行モード, &QPushButton::clicked, this, &Uden::cmd行モード_Click);

    // A press anywhere on Cn粗利表示 toggles the profit; the hook returns false so the press still
    // reaches the control.
    Cn粗利表示->installEventFilter(new EventHook(this, [this](QObject*, QEvent* e) {
        if (e->type() == QEvent::MouseButtonPress) Cn粗利表示_Click();
        return false;
    }));
}

// The panel is built hidden (see the end of this method) and shown over the grid by cmd商品詳細_Click.
void Uden::buildProductPanel() {
    Cn商品詳細 = MakeFrame(this, u"Cn商品詳細"_s, {1140, 840, 7620, 4530});
    // Filling its background keeps the grid behind from showing through once the panel is raised
    // over it.
    Cn商品詳細->setAutoFillBackground(true);
    QLabel* title = MakeLabel(Cn商品詳細, u"lbl商品詳細"_s, u"商品詳細"_s, {60, 60, 7500, 375}, Qt::AlignCenter);
    title->setAutoFillBackground(true);
    SetBackColor(title, 0x00800000);
    // White text on the coloured title strip.
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(p);
    // Helpers for the panel's parts: grey centred labels, right-aligned number boxes with the
    // input palette, and check boxes with a caption.
    const auto label = [this](const QString& name, const QString& text, const Twips& r) {
        QLabel* l = MakeLabel(Cn商品詳細, name, text, r, Qt::AlignCenter);
        l->setAutoFillBackground(true);
        SetBackColor(l, FormGrey);
    };
    const auto number = [this](const QString& name, const Twips& r) {
        auto* n = Place<NumberBox>(Cn商品詳細, name, r);
        SetInputPalette(n);
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return n;
    };
    const auto check = [this](const QString& name, const QString& text, const Twips& r) {
        auto* c = Place<QCheckBox>(Cn商品詳細, name, r);
        c->setText(text);
        return c;
    };
    label(u"lbl品名"_s, u"品　名"_s, {120, 540, 1200, 375});
    txt品名 = Place<TextBox>(Cn商品詳細, u"txt品名"_s, {1380, 540, 6060, 375});
    SetInputPalette(txt品名);
    label(u"lbl商品区分"_s, u"商品区分"_s, {120, 960, 1200, 375});
    cmb商品区分 = Place<ComboBox>(Cn商品詳細, u"cmb商品区分"_s, {1380, 960, 2400, 375});
    SetInputPalette(cmb商品区分, SlipFreeCombo);
    label(u"lbl単位"_s, u"単位"_s, {3900, 960, 1000, 375});
    cmb単位 = Place<ComboBox>(Cn商品詳細, u"cmb単位"_s, {4980, 960, 1500, 375});
    SetInputPalette(cmb単位, SlipFreeCombo);
    label(u"lbl単価"_s, u"売単価"_s, {120, 1380, 1200, 375});
    num単価 = number(u"num単価"_s, {1380, 1380, 1800, 375});
    label(u"lbl仕入単価"_s, u"仕入単価"_s, {3300, 1380, 1200, 375});
    num仕入単価 = number(u"num仕入単価"_s, {4560, 1380, 1800, 375});
    label(u"lbl商品ふりがな"_s, u"ふりがな"_s, {120, 1800, 1200, 375});
    txt商品ふりがな = Place<TextBox>(Cn商品詳細, u"txt商品ふりがな"_s, {1380, 1800, 3200, 375});
    SetInputPalette(txt商品ふりがな);
    label(u"lbl売上回数"_s, u"売上回数"_s, {4680, 1800, 1000, 375});
    num売上回数 = number(u"num売上回数"_s, {5760, 1800, 1680, 375});
    chk売上非課税 = check(u"chk売上非課税"_s, u"非課税　売上"_s, {120, 2280, 1900, 375});
    chk仕入非課税 = check(u"chk仕入非課税"_s, u"仕入"_s, {2040, 2280, 1000, 375});
    chkクイック = check(u"chkクイック"_s, u"クイック"_s, {3300, 2280, 1300, 375});
    chk在庫管理 = check(u"chk在庫管理"_s, u"在庫管理"_s, {4700, 2280, 1500, 375});
    label(u"lbl在庫数"_s, u"在庫数"_s, {120, 2760, 1200, 375});
    num在庫数 = number(u"num在庫数"_s, {1380, 2760, 1800, 375});
    label(u"lbl適正在庫数"_s, u"適正在庫"_s, {3300, 2760, 1200, 375});
    num適正在庫数 = number(u"num適正在庫数"_s, {4560, 2760, 1800, 375});
    label(u"lbl在庫単価"_s, u"在庫単価"_s, {120, 3180, 1200, 375});
    num在庫単価 = number(u"num在庫単価"_s, {1380, 3180, 1800, 375});
    label(u"lbl在庫金額"_s, u"在庫金額"_s, {3300, 3180, 1200, 375});
    num在庫金額 = number(u"num在庫金額"_s, {4560, 3180, 1800, 375});
    CommandButton* entry = MakeButton(Cn商品詳細, u"cmd商品詳細登録"_s, u"登録"_s, {3600, 3840, 1200, 495});
    CommandButton* clear = MakeButton(Cn商品詳細, u"cmd商品詳細クリア"_s, u"クリア"_s, {4920, 3840, 1200, 495});
    CommandButton* close = MakeButton(Cn商品詳細, u"cmd商品詳細ESC"_s, u"閉じる"_s, {6240, 3840, 1200, 495});
    connect(entry, &QPushButton::clicked, this, &Uden::cmd商品詳細登録_Click);
    connect(clear, &QPushButton::clicked, this, &Uden::cmd商品詳細クリア_Click);
    connect(close, &QPushButton::clicked, this, &Uden::cmd商品詳細ESC_Click);
    // The stock value follows every change of either box.
    for (NumberBox* n : {num在庫数, num在庫単価})
        connect(n, &QLineEdit::textChanged, this, [this] {
            // Panel在庫金額 gives no value when none can be derived, and then the stock value box
            // keeps what it shows.
            if (const auto v = Panel在庫金額(num在庫数->GetValue(), num在庫単価->GetValue())) num在庫金額->SetValue(Value(*v));
        });
    // The other fields take the focus in layout order.
    QWidget* order[] = {txt品名, cmb商品区分, cmb単位, num単価, num仕入単価, txt商品ふりがな, num売上回数, chk売上非課税,
                        chk仕入非課税, chkクイック, chk在庫管理, num在庫数, num適正在庫数, num在庫単価, num在庫金額};
    // Each call links a widget to the next, so n widgets need n-1 calls; Tab then follows the
    // layout.
    for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
    // One hook serves the four widgets below; only key presses reach productPanelKey, and a true
    // result eats the key.
    auto* keys = new EventHook(this, [this](QObject* o, QEvent* e) {
        return e->type() == QEvent::KeyPress && productPanelKey(o, static_cast<QKeyEvent*>(e));
    });
    // Only these four take the arrow and Enter moves; the other fields keep their own key
    // handling.
    for (QObject* o : std::initializer_list<QObject*>{cmb商品区分, cmb単位, chkクイック, chk在庫管理}) o->installEventFilter(keys);
    Cn商品詳細->hide();
}

bool Uden::productPanelKey(QObject* o, QKeyEvent* e) {
    // Keypad Enter is folded into Return so one table serves both keys.
    const int k = e->key() == Qt::Key_Enter ? int(Qt::Key_Return) : e->key();
    struct Move { QObject* from; int key; QWidget* to; };
    const Move moves[] = {
        {cmb商品区分, Qt::Key_Return, cmb単位}, {cmb商品区分, Qt::Key_Right, cmb単位}, {cmb商品区分, Qt::Key_Left, txt品名},
        {cmb単位, Qt::Key_Return, num単価},     {cmb単位, Qt::Key_Down, num単価},      {cmb単位, Qt::Key_Up, cmb商品区分},
        {chkクイック, Qt::Key_Return, chk在庫管理}, {chkクイック, Qt::Key_Right, chk在庫管理}, {chkクイック, Qt::Key_Left, chk売上非課税},
        {chk在庫管理, Qt::Key_Return, num在庫数}, {chk在庫管理, Qt::Key_Right, num在庫数}, {chk在庫管理, Qt::Key_Left, chkクイック},
    };
    // The first entry matching the widget and key moves the focus and swallows the key; a key with
    // no entry, such as Down in 商品区分, returns false and the widget handles it.
    for (const Move& m : moves) {
        if (m.from != o || m.key != k) continue;
        m.to->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- set-up and lists

void Uden::Setup明細() {
    const QString sales = 自社情報Settings.売上小数, purchase = 自社情報Settings.仕入小数;
    // Quantity and price columns show decimals by 売上小数; the purchase price column shows them when
    // sales use 数量＋単価 or when 仕入小数 gives price decimals.
    Grid明細->SetColumnFormat(col数量, kLineFormat(DecimalQuantity(sales)));
    Grid明細->SetColumnFormat(col単価, kLineFormat(DecimalPrice(sales)));
    Grid明細->SetColumnFormat(col仕入単価, kLineFormat(sales == u"数量＋単価" || DecimalPrice(purchase)));
    // Amounts and profits are always whole figures.
    Grid明細->SetColumnFormat(col金額, kLineFormat.whole);
    Grid明細->SetColumnFormat(col粗利, kLineFormat.whole);
    Grid明細->SetEnterSkipsFilled(自社情報Settings.売上単価入力スキップ);
    try {
        // On a failed bind the failure is reported and the grid is left without lines.
        Grid明細->BindLines(売伝明細Table());
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細の読み込み"_s);
    }
    // The panel's number formats follow the same settings.
    for (NumberBox* n : {num仕入単価, num在庫数, num在庫単価, num適正在庫数}) n->SetPattern(kPanelFormat.whole);
    if (sales == u"数量＋単価") {
        for (NumberBox* n : {num在庫単価, num在庫数, num適正在庫数}) n->SetPattern(kPanelFormat.decimals);
    } else if (sales == u"単価") {
        num在庫単価->SetPattern(kPanelFormat.decimals);
    } else if (sales == u"数量") {
        for (NumberBox* n : {num在庫数, num適正在庫数}) n->SetPattern(kPanelFormat.decimals);
    }
    if (DecimalPrice(purchase)) num仕入単価->SetPattern(kPanelFormat.decimals);
    num単価->SetPattern(kPanelFormat(DecimalPrice(sales)));
    num売上回数->SetPattern(kPanelFormat.whole);
    num在庫金額->SetPattern(kPanelFormat.whole);
    // The cursor starts on the first line's name cell.
    Grid明細->SetCurrentCell(0, col商品名);
}

void Uden::Clear伝票明細() {
    try {
        // A failed clear is reported and not rethrown, so the caller goes on as if it had cleared.
        Grid明細->ClearLines({u"w売上伝票商品修正"_s});
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細のクリア"_s);
    }
}

int Uden::GetLineNum売伝明細() {
    try {
        // The count of lines that hold something; a failed read reports and gives 0, so a caller
        // sees an empty slip.
        return Grid明細->FilledLines();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"明細行数の読み込み"_s);
        return 0;
    }
}

namespace {

// A four-column drop-down of name, unit, price and purchase price; the two price formats are the
// grid's own for 単価 and 仕入単価, so a row shows the same decimals as the cell it fills.
DropDownList productList(std::vector<std::vector<Value>> rows) {
    const QString sales = 自社情報Settings.売上小数, purchase = 自社情報Settings.仕入小数;
    DropDownList l;
    l.captions = {u"品　　名"_s, u"単位"_s, u"単　　価"_s, u"仕入単価"_s};
    l.rows = std::move(rows);
    l.formats = {QString(), QString(), kLineFormat(DecimalPrice(sales)),
                 kLineFormat(sales == u"数量＋単価" || DecimalPrice(purchase))};
    l.aligns = {GridAlign::Left, GridAlign::Centre, GridAlign::Right, GridAlign::Right};
    return l;
}

}  // namespace

void Uden::Read商品名(const QString& list) {
    try {
        // A failed read is reported and the drop-down keeps what it had.
        Grid明細->SetDropDown(col商品名, productList(Read商品名Rows(list, orderSetting())));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品一覧の読み込み"_s);
    }
}

void Uden::Read売上実績(const QString& customer) {
    // An empty customer leaves the current drop-down as it is.
    if (customer.isEmpty()) return;
    try {
        Grid明細->SetDropDown(col商品名, productList(Read売上実績Rows(customer, orderSetting())));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"売上実績の読み込み"_s);
    }
}

void Uden::readCodeList(const QString& kind, int col, ComboBox* panelBox) {
    QStringList names;
    try {
        // At most the first 100 words are kept.
        names = ReadコードList(kind).mid(0, 100);
    } catch (const DbError& e) {
        ReportDbFailure(e, kind + u"一覧の読み込み"_s);
    }
    // After a failed read names is empty, so both the panel combo and the grid drop-down are
    // emptied, not left with an older list.
    panelBox->SetWords(names);
    Grid明細->SetWordDropDown(col, names);
}

void Uden::Read単位() { readCodeList(u"単位"_s, col単位, cmb単位); }
void Uden::Read商品区分() { readCodeList(u"商品区分"_s, col商品区分, cmb商品区分); }

// ---------------------------------------------------------------- amounts and totals

int Uden::currentLine() const { return Grid明細->CurrentRow(); }

bool Uden::setLineCells(int row, const std::vector<std::pair<int, Value>>& cells) {
    // The write's result goes back so callers can skip the sums that follow when a line could not
    // be written.
    return Grid明細->WriteLine(row, cells);
}

void Uden::明細行金額計算() {
    const int row = currentLine();
    if (row < 0) return;
    // Committing first makes the cell still under edit count in the sum; a missing current line
    // (row below 0) does nothing.
    Grid明細->CommitEdit();
    // Only the amount; 明細行計算 also refreshes the gross profit.
    setLineCells(row, {{col金額, 明細行金額(Grid明細->Cell(row, col数量), Grid明細->Cell(row, col単価), lineRounding())}});
}

void Uden::明細行計算() {
    const int row = currentLine();
    if (row < 0) return;
    Grid明細->CommitEdit();
    const Value q = Grid明細->Cell(row, col数量);
    // The profit is computed from this fresh amount, not from the 金額 cell, which still holds the
    // old one until the write below.
    const Value amount = 明細行金額(q, Grid明細->Cell(row, col単価), lineRounding());
    setLineCells(row, {{col金額, amount}, {col粗利, 明細行粗利(q, Grid明細->Cell(row, col仕入単価), amount, lineRounding())}});
}

void Uden::Calc明細() {
    // The totals come from the lines, with 売上非課税 marking the exempt lines, the three tax combos
    // and the slip date; the profit total comes from the 粗利 column.
    Grid明細->ShowTotals({txt税抜計, txt税計, txt合計, num粗利}, u"売上非課税"_s,
                         {cmb税区分->Text(), cmb税端数->Text(), cmb税処理->Text()}, slipDateText(),
                         TotalsRule::Sales, u"粗利"_s, this);
}

void Uden::Cn粗利表示_Click() {
    // The new state is the opposite of the number box's, and its label follows it; without a lbl粗利
    // child only the number toggles.
    const bool show = num粗利->isHidden();
    num粗利->setVisible(show);
    if (QLabel* l = Cn粗利表示->findChild<QLabel*>(u"lbl粗利"_s)) l->setVisible(show);
}

// ---------------------------------------------------------------- cell events

void Uden::gridBeforeUpdate(CellUpdate& u) {
    switch (u.col) {
    case col数量:
    case col単価:
    case col金額:
    case col仕入単価: {
        const auto v = CellNumber(u.newValue);
        // A purchase price may be empty or any number under the limit, and at 900,000,000,000,000
        // or beyond, either sign, it is refused; the other three columns refuse anything
        // CellNumber cannot read.
        const bool refuse = u.col == col仕入単価 ? v && std::abs(*v) >= kMoneyLimit : !v;
        if (refuse) {
            // A value that is no number (or beyond what a price can hold) is
            // emptied and the change refused.
            setLineCells(u.row, {{u.col, Value()}});
            u.cancel = true;
            return;
        }
        // A number that passes still goes through the grid's amount check, which is given the
        // quantity and price columns.
        Grid明細->RefuseAmountBeyondLimit(u, col数量, col単価);
        return;
    }
    case col商品名:
        // Names are cut to 50 by CutNameCell.
        Grid明細->CutNameCell(u, 50);
        return;
    default: return;
    }
}

void Uden::gridAfterUpdate(int row, int col) {
    // keepCell_ is set again only when EmptyBeyondLimit empties the cell; gridEnter then holds the
    // next Enter so the cursor stays on that cell.
    keepCell_ = false;
    switch (col) {
    case col商品名: read商品(row); break;
    case col数量:
    case col単価:
        keepCell_ = Grid明細->EmptyBeyondLimit(row, col);
        // The line is recomputed before a zero is blanked, so a zero quantity gives a zero amount
        // and then shows as an empty cell.
        明細行計算();
        Grid明細->EmptyZero(row, col);
        break;
    // A typed amount is kept as typed; recomputing from quantity and price here would overwrite
    // it.
    case col金額:
        keepCell_ = Grid明細->EmptyBeyondLimit(row, col);
        Grid明細->EmptyZero(row, col);
        break;
    case col仕入単価: {
        // The profit is written only when the cost is a non-zero number and the quantity can be
        // read; otherwise the 粗利 cell keeps its value.
        const Value profit = 明細行粗利(Grid明細->Cell(row, col数量), Grid明細->Cell(row, col仕入単価),
                                     Grid明細->Cell(row, col金額), lineRounding());
        const auto cost = CellNumber(Grid明細->Cell(row, col仕入単価));
        if (cost && *cost != 0 && CellNumber(Grid明細->Cell(row, col数量))) setLineCells(row, {{col粗利, profit}});
        Grid明細->EmptyZero(row, col);
        break;
    }
    case col単位:
        // A unit new to the code list is registered, and the lists are read again only when that
        // happened.
        if (Grid明細->RegisterCellWord(row, col, u"単位"_s, u"単位の登録"_s)) Read単位();
        break;
    case col商品区分:
        if (Grid明細->RegisterCellWord(row, col, u"商品区分"_s, u"商品区分の登録"_s)) Read商品区分();
        break;
    default: break;
    }
    // Every column update ends with fresh totals, columns without a case included.
    Calc明細();
}

void Uden::read商品(int row) {
    // The flag is read and reset to 0 in one step: after cmd商品_Click sets it to 1, the next name
    // update skips the master read once, and later ones read again.
    if (!std::exchange(商品参照済Flag, std::int16_t(0))) {
        try {
            const auto f = Read商品ForLine(Grid明細->Cell(row, col商品名).toString(), Grid明細->Cell(row, col実績取得).toBool(),
                                          listSetting(), 自社情報Settings.売上実績, cmb顧客名->Text());
            // With no product found the line keeps what was typed; either way the line is
            // recomputed below.
            if (f)
                setLineCells(row, {{col商品区分, f->商品区分}, {col単位, f->単位}, {col単価, f->単価},
                                   {col売上非課税, f->売上非課税}, {col仕入単価, f->仕入単価}});
        } catch (const DbError& e) {
            ReportDbFailure(e, u"商品の読み込み"_s);
        }
    }
    明細行計算();
}

void Uden::gridEnter(int row, int col, bool& handled) {
    // Clearing keepCell_ here means only one Enter is held on the emptied cell.
    if (std::exchange(keepCell_, false)) {
        handled = true;
        return;
    }
    // Enter in a quantity cell settles the amount before the cursor moves on.
    if (col == col数量 && row >= 0) 明細行金額計算();
}

void Uden::gridPick(int row, int col) {
    if (col != col商品名) return;
    // In history mode the picked line is marked 実績取得, so read商品 passes it on to the product read.
    if (historyMode()) setLineCells(row, {{col実績取得, true}});
    // After a pick the cursor goes to the line's quantity.
    Grid明細->SetCurrentCell(row, col数量);
}

void Uden::gridDoubleClick(int, int) {
    // A check cell has been flipped and its totals recomputed by then.
    cmd商品詳細_Click();
}

void Uden::Focus明細(int column) {
    // A negative column only gives the grid the focus; otherwise the row is the current one, or 0
    // when there is none.
    Grid明細->setFocus(Qt::OtherFocusReason);
    if (column >= 0) Grid明細->SetCurrentCell(std::max(0, currentLine()), column);
}

// ---------------------------------------------------------------- line operations

void Uden::cmd行挿入_Click() { InsertLine(); }

void Uden::InsertLine() { Grid明細->InsertLineCommand(); }

void Uden::cmd行削除_Click() { DeleteLine(); }

void Uden::DeleteLine() {
    // The totals are redone only when a line was deleted.
    if (Grid明細->DeleteLineCommand()) Calc明細();
}

void Uden::cmd行モード_Click() {
    // NextMode gives the caption after the one shown, and the drop handler in buildLineGrid reads
    // it.
    cmd行モード->setText(明細Grid::NextMode(cmd行モード->text()));
}

// Moving a line leaves the totals as they are; a copy, when it succeeds, adds a line and so redoes
// them.
void Uden::LineMove() { Grid明細->DropCommand(明細Grid::MoveCaption); }

void Uden::LineCopy() {
    if (Grid明細->DropCommand(明細Grid::CopyCaption)) Calc明細();
}

// ---------------------------------------------------------------- memo and product lookup

void Uden::cmdメモ_Click() {
    // A cancelled lookup gives an empty phrase and writes nothing, but the grid still gets the
    // focus back.
    const QString phrase = LookupMemo(this).value_or(QString());
    const int row = currentLine();
    const int indent = 自社情報Settings.メモインデント数;
    // The memo replaces the line: for instance indent 2 and phrase X give a name of two spaces and
    // X, with empty unit, price, quantity and amount, not exempt, marked メモ and bold by メモ太字.
    if (!phrase.isEmpty() && row >= 0 && indent >= 0) {
        setLineCells(row, {{col商品名, QString(indent, u' ') + phrase}, {col商品区分, Value()}, {col単位, Value()},
                           {col単価, Value()}, {col数量, Value()}, {col金額, Value()}, {col売上非課税, false},
                           {colメモ, true}, {colBold, 自社情報Settings.メモ太字}});
    }
    Grid明細->setFocus(Qt::OtherFocusReason);
}

// The cells come by value so the memo and history flags and the default quantity can be added.
bool Uden::placeProductLine(int row, std::vector<std::pair<int, Value>> cells) {
    const double quantity = 自社情報Settings.商品検索入力数量;
    cells.push_back({colメモ, false});
    cells.push_back({col実績取得, false});
    // A default quantity of 0 leaves the line's quantity as it is.
    if (quantity != 0) cells.push_back({col数量, quantity});
    // The amount is worked only after the product cells are written, since it is read back from
    // the cells; with a default quantity of 1 and a price of 500 the line gets 500, rounded by
    // lineRounding.
    if (!setLineCells(row, cells)) return false;
    // Every placed line gets its amount and gross profit.
    const Value q = Grid明細->Cell(row, col数量);
    const Value amount = 明細行金額(q, Grid明細->Cell(row, col単価), lineRounding());
    return setLineCells(row, {{col金額, amount},
                              {col粗利, 明細行粗利(q, Grid明細->Cell(row, col仕入単価), amount, lineRounding())}});
}

void Uden::PlaceProducts(const QStringList& names, int first) {
    const 自社情報Rec& s = 自社情報Settings;
    // A negative indent setting counts as 0, so no negative length reaches the string.
    const QString indent(std::max<int>(0, s.商品インデント数), u' ');
    // One transaction for all the lines; a failed read undoes them all.
    Grid明細->PlaceNames(names, first, [&](int at, const QString& name) {
        Current商品.名称 = name;
        // Load商品マスタ reads Current商品 by the name set just above; the panel and this callback share
        // that record.
        Load商品マスタ();
        const Current商品Rec& p = Current商品;
        placeProductLine(at, {{col商品名, indent + p.名称}, {col商品区分, p.商品区分}, {col単位, p.単位}, {col単価, p.単価},
                              {col仕入単価, p.仕入単価}, {col売上非課税, p.売上非課税.value_or(false)}});
        // A zero quantity shows as an empty cell.
        Grid明細->EmptyZero(at, col数量);
    });
}

void Uden::cmd商品_Click() {
    const 自社情報Rec& s = 自社情報Settings;
    const QString indent(std::max<int>(0, s.商品インデント数), u' ');
    const double quantity = s.商品検索入力数量;
    // The edit is committed so the current line is the one the user is on.
    Grid明細->CommitEdit();
    // Without a current line the products go from the first line.
    const int first = std::max(0, currentLine());
    try {
        const auto pick = PickProducts(this, s.複数商品参照, DecimalPrice(s.売上小数));
        if (pick && pick->multiple) {
            // Several names go through PlaceProducts; a single pick fills one line directly, and
            // an empty name places nothing.
            PlaceProducts(pick->names, first);
        } else if (pick && !pick->商品名.isEmpty()) {
            placeProductLine(first, {{col商品名, indent + pick->商品名}, {col商品区分, pick->商品区分},
                                     {col単位, pick->単位}, {col単価, pick->単価}, {col仕入単価, pick->仕入単価},
                                     {col売上非課税, pick->売上非課税}});
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品の読み込み"_s);
    }
    // Set whatever the pick gave, so the next name update on a line skips its master read once
    // (see read商品).
    商品参照済Flag = 1;
    if (Grid明細->RowCount()) Grid明細->SetCurrentCell(first, Grid明細->CurrentColumn() >= 0 ? Grid明細->CurrentColumn() : col商品名);
    明細行計算();
    Calc明細();
    // With a default quantity the cursor goes to a name cell: the first line's after several
    // products, else the next line's, held at the last row; with 3 rows and first 2, min(3, 2)
    // keeps it on row 2.
    if (quantity != 0) {
        if (s.複数商品参照) Grid明細->SetCurrentCell(first, col商品名);
        else Grid明細->SetCurrentCell(std::min(first + 1, std::max(0, Grid明細->RowCount() - 1)), col商品名);
    } else {
        // Without a default quantity the user types the quantity of the first placed line next.
        Grid明細->SetCurrentCell(first, col数量);
    }
    Grid明細->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- product-detail panel

void Uden::cmd商品詳細_Click() {
    const int row = currentLine();
    Grid明細->CommitEdit();
    const Value name = row >= 0 ? Grid明細->Cell(row, col商品名) : Value();
    // A line without a name opens no panel; an open panel just gets the focus on its name.
    if (name.isNull() || name.toString().isEmpty()) {
        if (Cn商品詳細->isVisible()) txt品名->setFocus(Qt::OtherFocusReason);
        return;
    }
    Cn商品詳細->show();
    Cn商品詳細->raise();
    // The product is looked up by the key 商品Key builds from the cell.
    Current商品.名称 = 商品Key(name.toString());
    try {
        Load商品マスタ();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"商品の読み込み"_s);
        // After a failed read Current商品 is emptied, so the panel is filled from the line as for an
        // unknown product.
        Current商品 = {};
    }
    const Current商品Rec& p = Current商品;
    // A known product shows its master values; an unknown one shows the line's name, code, unit,
    // price and exempt flag, with zeros and empty boxes for the rest.
    if (!p.名称.isEmpty()) {
        txt品名->setText(p.名称);
        cmb商品区分->SetText(p.商品区分);
        cmb単位->SetText(p.単位.value_or(QString()));
        num単価->SetValue(Value(p.単価));
        num仕入単価->SetValue(Value(p.仕入単価));
        txt商品ふりがな->setText(p.ふりがな.value_or(QString()));
        num売上回数->SetValue(Value(qint64(p.売上回数)));
        chk売上非課税->setChecked(p.売上非課税.value_or(false));
        chk仕入非課税->setChecked(p.仕入非課税.value_or(false));
        chk在庫管理->setChecked(p.在庫管理);
        chkクイック->setChecked(p.クイック);
        num在庫数->SetValue(Value(p.在庫数));
        num適正在庫数->SetValue(Value(p.適正在庫数));
        num在庫単価->SetValue(Value(p.在庫単価));
        num在庫金額->SetValue(Value(p.在庫金額));
    } else {
        const auto cellText = [&](int c) { return Grid明細->Cell(row, c).toString(); };
        txt品名->setText(商品Key(name.toString()));
        cmb商品区分->SetText(cellText(col商品区分));
        cmb単位->SetText(cellText(col単位));
        const Value price = Grid明細->Cell(row, col単価);
        num単価->SetValue(price.isNull() ? Value(Money()) : price);
        num仕入単価->SetValue(Value(Money()));
        txt商品ふりがな->clear();
        num売上回数->SetValue(Value(0));
        chk売上非課税->setChecked(Grid明細->Cell(row, col売上非課税).toBool());
        chk仕入非課税->setChecked(false);
        chk在庫管理->setChecked(false);
        chkクイック->setChecked(false);
        num在庫数->SetValue(Value(0.0));
        num適正在庫数->SetValue(Value(0.0));
        num在庫単価->SetValue(Value(Money()));
        num在庫金額->SetValue(Value(Money()));
    }
    txt品名->setFocus(Qt::OtherFocusReason);
}

bool Uden::Close商品詳細() {
    // False tells the caller no panel was open; true means it was open and has been closed.
    if (!Cn商品詳細->isVisible()) return false;
    cmd商品詳細ESC_Click();
    return true;
}

void Uden::cmd商品詳細ESC_Click() {
    // The cursor goes back to the current line's name cell, or the first line's, before the panel
    // hides.
    Grid明細->SetCurrentCell(std::max(0, currentLine()), col商品名);
    Grid明細->setFocus(Qt::OtherFocusReason);
    Cn商品詳細->hide();
}

void Uden::cmd商品詳細クリア_Click() { Clear商品詳細(true); }

void Uden::Clear商品詳細(bool nameToo) {
    // The clear button passes true; false keeps the name.
    if (nameToo) txt品名->clear();
    cmb商品区分->SetText(QString());
    txt商品ふりがな->clear();
    cmb単位->SetText(QString());
    for (NumberBox* n : {num単価, num仕入単価, num売上回数, num在庫数, num適正在庫数, num在庫単価, num在庫金額})
        n->SetValue(Value());
    for (QCheckBox* c : {chk売上非課税, chk仕入非課税, chkクイック, chk在庫管理}) c->setChecked(false);
    txt品名->setFocus(Qt::OtherFocusReason);
}

void Uden::cmd商品詳細登録_Click() { Entry商品詳細(); }

void Uden::Entry商品詳細() {
    // Nothing is written for an empty name.
    if (txt品名->text().isEmpty()) return;
    商品詳細Values v;
    v.名称 = txt品名->text();
    v.商品区分 = cmb商品区分->Text();
    v.単位 = cmb単位->Text();
    v.単価 = num単価->GetValue();
    v.仕入単価 = num仕入単価->GetValue();
    v.ふりがな = txt商品ふりがな->text();
    v.売上非課税 = chk売上非課税->isChecked();
    v.仕入非課税 = chk仕入非課税->isChecked();
    v.クイック = chkクイック->isChecked();
    v.在庫管理 = chk在庫管理->isChecked();
    v.在庫数 = num在庫数->GetValue();
    v.適正在庫数 = num適正在庫数->GetValue();
    v.在庫単価 = num在庫単価->GetValue();
    v.在庫金額 = num在庫金額->GetValue();
    v.売上回数 = num売上回数->GetValue();
    // The write runs inside RunEntry, which always gives a notice.
    const EntryResult r = RunEntry(EntryDesc{.subject = u"商品情報"_s, .notice = EntryDesc::Notice::Always},
                                   [&] { Write商品詳細(v); });
    if (r != EntryResult::Done) return;  // declined, or reported and rolled back: the panel stays
    const int row = currentLine();
    const auto price = [](const Value& x) { return x.isNull() ? Value() : Value(x.toMoney()); };
    // Prices are turned into money and empty ones stay empty; the line is recomputed only when the
    // write worked.
    if (setLineCells(row, {{col商品名, v.名称}, {col単位, v.単位}, {col単価, price(v.単価)},
                           {col仕入単価, price(v.仕入単価)}, {col商品区分, v.商品区分}, {col売上非課税, v.売上非課税}}))
        明細行計算();
    try {
        // Only non-empty unit and product code words are registered, and a failed registration is
        // reported after the product was already written.
        if (!v.単位.isEmpty()) AddCmdコード(u"単位"_s, v.単位);
        if (!v.商品区分.isEmpty()) AddCmdコード(u"商品区分"_s, v.商品区分);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"コードの登録"_s);
    }
    // The product, unit and code lists are read again so the drop-downs show what was just
    // registered.
    Read商品名(listSetting());
    Read単位();
    Read商品区分();
    Calc明細();
    Grid明細->setFocus(Qt::OtherFocusReason);
    // The panel hides last, after the line and totals show the saved product.
    Cn商品詳細->hide();
}

void Uden::Refresh明細() {
    // After a rebind the grid is scrolled back to its first line.
    Grid明細->Rebind();
    Grid明細->SetTopRow(0);
}

// The cursor goes to the name cell of the given row.
void Uden::Set明細Row(int row) { Grid明細->SetCurrentCell(row, col商品名); }

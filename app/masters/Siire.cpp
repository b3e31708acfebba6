/*
 * Runs the supplier master screen: a grid bound to the work table w仕入先一覧, read with the kind
 * filter and order chosen at the top, marked by its check column, deleted by marks and printed,
 * plus a hidden detail frame for one supplier. The list work goes through shared party helpers
 * given k仕入先. The panel moves a PartyDetail between its fields through show and gather, loads it
 * by name and saves it through RunEntry. While the panel is open, setListControls disables the
 * list buttons, and the event filter drives the panel's focus moves and the lookups that run when
 * a field loses focus.
 */
#include "app/masters/Siire.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/base/Messages.h"
#include "app/core/codes.h"
#include "app/core/postal.h"
#include "app/masters/MasterLookups.h"
#include "app/masters/MasterPrinting.h"
#include "app/masters/MasterPrints.h"
#include "app/masters/PartyFields.h"
#include "app/shell/ControlHelpers.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QLabel>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(Siire);

namespace {

// Columns of the supplier list: every column after the check column is locked, so the marks are
// the only cells a user edits here; the check and name columns are marked frozen.
constexpr GridColumn kSiireColumns[] = {
    {.field = u"チェック", .caption = u"", .widthTwips = 435, .align = GridAlign::Centre, .kind = CellKind::Check, .frozen = true, .ime = Ime::Off},
    {.field = u"名称", .caption = u"仕入先名", .widthTwips = 3000, .locked = true, .frozen = true, .ime = Ime::Off},
    {.field = u"ふりがな", .caption = u"ふりがな", .widthTwips = 2000, .locked = true, .ime = Ime::Off},
    {.field = u"郵便番号", .caption = u"郵便番号", .widthTwips = 1100, .locked = true, .ime = Ime::Off},
    {.field = u"住所1", .caption = u"住所1", .widthTwips = 3600, .locked = true, .ime = Ime::Off},
    {.field = u"住所2", .caption = u"住所2", .widthTwips = 3000, .locked = true, .ime = Ime::Off},
    {.field = u"電話番号", .caption = u"電話番号", .widthTwips = 1600, .locked = true, .ime = Ime::Off},
};

// Buttons sit in one row at y = 1000 twips, each 800 wide from x = 240, so the n-th button starts
// at 240 + n x 800; the twelfth (閉じる, n = 11) spans 9040 to 9840.
constexpr int kSiireTop = 1000, kSiireW = 800;
// Entries with no name and caption bind only a key: F5 saves the open panel and Esc backs out one
// layer at a time.
const FormButton<Siire> kSiireButtons[] = {
    {0, u"cmd読込", u"読込", &Siire::cmd読込_Click, {240, kSiireTop, kSiireW, 600}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {240 + kSiireW, kSiireTop, kSiireW, 600}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {240 + 2 * kSiireW, kSiireTop, kSiireW, 600}},
    {Qt::Key_F3, u"cmd仕入先参照", u"仕入先", &Siire::cmd仕入先参照_Click, {240 + 3 * kSiireW, kSiireTop, kSiireW, 600}},
    {Qt::Key_F6, u"cmd削除", u"行削除", &Siire::cmd削除_Click, {240 + 4 * kSiireW, kSiireTop, kSiireW, 600}},
    {Qt::Key_F7, u"cmd印刷", u"印刷", &Siire::cmd印刷_Click, {240 + 5 * kSiireW, kSiireTop, kSiireW, 600}},
    {Qt::Key_F8, u"cmd詳細", u"詳細", &Siire::cmd詳細_Click, {240 + 6 * kSiireW, kSiireTop, kSiireW, 600}},
    // With the detail panel shown, F9 clears the panel (the button is disabled then).
    {Qt::Key_F9, u"cmdクリア", u"クリア", &Siire::cmdクリア_Key, {240 + 7 * kSiireW, kSiireTop, kSiireW, 600}, true},
    {Qt::Key_F11, u"cmd全選択", u"全選択", &Siire::cmd全選択_Click, {240 + 8 * kSiireW, kSiireTop, kSiireW, 600}},
    {Qt::Key_F12, u"cmd全解除", u"全解除", &Siire::cmd全解除_Click, {240 + 9 * kSiireW, kSiireTop, kSiireW, 600}},
    {0, u"cmd新規", u"新規", &Siire::cmd新規_Click, {240 + 10 * kSiireW, kSiireTop, kSiireW, 600}},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {240 + 11 * kSiireW, kSiireTop, kSiireW, 600}},
    {Qt::Key_F5, nullptr, nullptr, &Siire::keyF5},
    {Qt::Key_Escape, nullptr, nullptr, &Siire::keyEsc},
};

// The list buttons that showPanel disables and the panel's close enables again; cmd仕入先参照 is not
// among them and stays enabled in both modes.
constexpr const char16_t* kSiirePanelDisables[] = {u"cmdクリア", u"cmd詳細", u"cmd削除", u"cmd全解除", u"cmd全選択", u"cmd読込"};

// Keys of the panel's fields.
constexpr PanelKey kSiirePanelKeys[] = {
    {u"cmb仕入先区分", kEnter, u"chkクイック読込"}, {u"cmb仕入先区分", Qt::Key_Right, u"chkクイック読込"},
    {u"cmb仕入先区分", Qt::Key_Left, u"txt仕入先名"},
    {u"chkクイック読込", kEnter, u"txtふりがな"}, {u"chkクイック読込", Qt::Key_Right, u"txtふりがな"},
    {u"chkクイック読込", Qt::Key_Left, u"cmb仕入区分"},
    {u"cmb税区分", kEnter, u"cmb税端数"}, {u"cmb税区分", Qt::Key_Right, u"cmb税端数"}, {u"cmb税区分", Qt::Key_Left, u"txt住所2"},
    {u"cmb税端数", kEnter, u"cmb税処理"}, {u"cmb税端数", Qt::Key_Right, u"cmb税処理"}, {u"cmb税端数", Qt::Key_Left, u"cmb税区分"},
    {u"cmb税処理", kEnter, u"txt締日"}, {u"cmb税処理", Qt::Key_Right, u"txt締日"}, {u"cmb税処理", Qt::Key_Left, u"cmb税端数"},
    {u"cmb仕入区分", kEnter, u"txt締日"}, {u"cmb仕入区分", Qt::Key_Right, u"txt締日"}, {u"cmb仕入区分", Qt::Key_Left, u"cmb税処理"},
    {u"cmb支払月", kEnter, u"txt仕入先名"}, {u"cmb支払月", Qt::Key_Up, u"txt締日"}, {u"cmb支払月", Qt::Key_Down, u"txt仕入先名"},
};

// The action named in the failure reports of every list read, rebind and clear.
const QString kSiireListRead = u"仕入先一覧の読み込み"_s;

}  // namespace

// Builds the screen in twips: the filter and order boxes at the top, the count box, the hint
// button, the button row with its key legend, the grid, a hidden progress bar and the print
// choice, then the hidden detail panel.
Siire::Siire() : Form(u"Siire"_s) {
    Setup(u"仕入先情報"_s, 10245, 8040);
    MakeLabel(this, u"lbl仕入先区分"_s, u"仕入先区分"_s, {240, 120, 1100, 360});
    cmb仕入先区分選択 = Place<ComboBox>(this, u"cmb仕入先区分選択"_s, {1400, 120, 2400, 360});
    cmb仕入先区分選択->SetTypingAllowed(true);
    MakeLabel(this, u"lbl表示順"_s, u"表示順"_s, {4000, 120, 800, 360});
    Cmb表示順 = Place<ComboBox>(this, u"Cmb表示順"_s, {4800, 120, 1800, 360});
    Cmb表示順->SetTypingAllowed(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmb仕入先区分選択, Cmb表示順}) SetInputPalette(w);
    MakeLabel(this, u"lbl仕入先数"_s, u"仕入先数"_s, {240, 540, 1100, 360});
    txt仕入先数 = Place<TextBox>(this, u"txt仕入先数"_s, {1400, 540, 1200, 360});
    // Output only; Read仕入先一覧 writes the row count it gets back.
    txt仕入先数->setReadOnly(true);
    txt仕入先数->setAlignment(Qt::AlignRight);
    auto* hint = MakeButton(this, u"cmdHint"_s, QString(), {9600, 120, 420, 420});
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    hint->setToolTip(u"ヒント"_s);
    connect(hint, &QPushButton::clicked, this, &Siire::cmdHint_Click);
    SetButtons(this, kSiireButtons);
    // The legend spans twelve buttons' width, 12 x 800 = 9600 twips, just below the row at 1000 +
    // 620.
    MakeKeyLegend(MakeFrame(this, u"lblKeys"_s, {240, kSiireTop + 620, 12 * kSiireW, 240}), u"F1 F2 F3 F6 F7 F8 F9 F11 F12 ESC",
                  {u"cmd戻る", u"cmdメニュー", u"cmd仕入先参照", u"cmd削除", u"cmd印刷", u"cmd詳細", u"cmdクリア", u"cmd全選択",
                   u"cmd全解除", u"cmd閉じる"});

    Grid仕入先一覧 = Place<DataGrid>(this, u"Grid仕入先一覧"_s, {240, 2000, 9700, 5650});
    Grid仕入先一覧->SetColumns(kSiireColumns);
    Grid仕入先一覧->SetEditable(true);
    // Only the check column is unlocked, so the writes that can fail here are mark changes; each
    // failure is reported instead of being thrown.
    connect(Grid仕入先一覧, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"仕入先一覧の変更"_s); });

    PBar = new ProgressBar(this);
    PBar->setObjectName(u"PBar"_s);
    PlaceTwips(PBar, 2200, 4200, 6000, 400);
    // Hidden here; the list read is handed this bar for its progress.
    PBar->hide();

    // Each entry of the print choice calls cmd印刷サブ_Click with its index.
    SelEnt = MakePrintChoice(this, {5000, 480, 2900, 500}, {40, 40, 900, 420}, 940, [this](int i) { cmd印刷サブ_Click(i); });
    buildPanel();
}

// Lays out the detail frame row by row, 470 twips apart from top = 200, so the ninth row (支払月)
// sits at 200 + 8 x 470 = 3960; the three panel buttons stand in a column at x = 7100, 700 twips
// apart.
void Siire::buildPanel() {
    Con仕入先詳細 = MakeFrame(this, u"Con仕入先詳細"_s, {900, 2200, 8400, 5200});
    QWidget* p = Con仕入先詳細;
    auto label = [p](const QString& name, const QString& text, int left, int top) {
        MakeLabel(p, u"lbl"_s + name, text, {left, top, 1000, 330});
    };
    int top = 200;
    label(u"仕入先名"_s, u"仕入先名"_s, 120, top);
    txt仕入先名 = PartyTextBox(p, u"txt仕入先名"_s, {1140, top, 5300, 330}, 40);
    top += 470;
    label(u"仕入先区分"_s, u"仕入先区分"_s, 120, top);
    cmb仕入先区分 = Place<ComboBox>(p, u"cmb仕入先区分"_s, {1140, top, 2400, 330});
    cmb仕入先区分->SetTypingAllowed(true);
    chkクイック読込 = Place<QCheckBox>(p, u"chkクイック読込"_s, {3800, top, 1800, 330});
    chkクイック読込->setText(u"クイック読込"_s);
    top += 470;
    label(u"ふりがな"_s, u"ふりがな"_s, 120, top);
    txtふりがな = PartyTextBox(p, u"txtふりがな"_s, {1140, top, 2400, 330}, 30);
    label(u"電話番号"_s, u"電話番号"_s, 3700, top);
    txt電話番号 = PartyTextBox(p, u"txt電話番号"_s, {4720, top, 1700, 330}, 14);
    top += 470;
    label(u"FAX"_s, u" Ｆ Ａ Ｘ"_s, 120, top);
    txtFAX = PartyTextBox(p, u"txtFAX"_s, {1140, top, 2400, 330}, 14);
    label(u"郵便番号"_s, u"郵便番号"_s, 3700, top);
    txt郵便番号 = PartyTextBox(p, u"txt郵便番号"_s, {4720, top, 1300, 330}, 14, true);
    auto* postal = MakeButton(p, u"cmd郵便番号"_s, u"〒"_s, {6050, top, 400, 330});
    connect(postal, &QPushButton::clicked, this, &Siire::cmd郵便番号_Click);
    top += 470;
    label(u"住所1"_s, u"住所１"_s, 120, top);
    txt住所1 = PartyTextBox(p, u"txt住所1"_s, {1140, top, 5300, 330}, 40);
    top += 470;
    label(u"住所2"_s, u"住所２"_s, 120, top);
    txt住所2 = PartyTextBox(p, u"txt住所2"_s, {1140, top, 5300, 330}, 40);
    top += 470;
    label(u"税処理"_s, u"税処理"_s, 120, top);
    cmb税区分 = Place<ComboBox>(p, u"cmb税区分"_s, {1140, top, 1300, 330});
    cmb税端数 = Place<ComboBox>(p, u"cmb税端数"_s, {2500, top, 1300, 330});
    cmb税処理 = Place<ComboBox>(p, u"cmb税処理"_s, {3860, top, 1300, 330});
    top += 470;
    label(u"仕入区分"_s, u"仕入区分"_s, 120, top);
    cmb仕入区分 = Place<ComboBox>(p, u"cmb仕入区分"_s, {1140, top, 1300, 330});
    label(u"締日"_s, u"締　日"_s, 2600, top);
    txt締日 = PartyTextBox(p, u"txt締日"_s, {3400, top, 600, 330}, 0, true);
    label(u"支払日"_s, u"支払日"_s, 4100, top);
    txt支払日 = PartyTextBox(p, u"txt支払日"_s, {4900, top, 600, 330}, 0, true);
    top += 470;
    label(u"支払月"_s, u"支払月"_s, 120, top);
    cmb支払月 = Place<ComboBox>(p, u"cmb支払月"_s, {1140, top, 1300, 330});
    cmb支払月->SetTypingAllowed(true);
    label(u"登録日"_s, u"登録日"_s, 2600, top);
    Dt登録日 = Place<DateBox>(p, u"Dt登録日"_s, {3400, top, 1575, 330});
    const std::pair<const char16_t*, const char16_t*> buttons[] = {
        {u"cmd詳細閉じる", u"閉じる"}, {u"cmd登録", u"登録"}, {u"cmd仕入先詳細クリア", u"クリア"}};
    // Handlers pair with the button names by index; the panel's クリア runs the same routine as F9,
    // which resets only the panel while it is visible.
    void (Siire::*handlers[])() = {&Siire::cmd詳細閉じる_Click, &Siire::cmd登録_Click, &Siire::cmdクリア_Key};
    for (int i = 0; i < 3; ++i) {
        auto* b = MakeButton(p, QString::fromUtf16(buttons[i].first), QString::fromUtf16(buttons[i].second),
                             {7100, 200 + i * 700, 1100, 600});
        connect(b, &QPushButton::clicked, this, handlers[i]);
    }
    // Every control named as a source in the key table gets this form's filter; findChild searches
    // by object name, so each source name must be a control that was built.
    for (const PanelKey& k : kSiirePanelKeys) findChild<QWidget*>(QString::fromUtf16(k.from))->installEventFilter(this);
    // These three also need the filter for their focus-out work: loading the supplier, filling the
    // address from the postal code and registering a new kind.
    for (QWidget* w : std::initializer_list<QWidget*>{txt仕入先名, txt郵便番号, cmb仕入先区分}) w->installEventFilter(this);
    Con仕入先詳細->hide();
}

// The boxes and the grid are set up and bound in FormInit before the first read fills the list.
void Siire::Form_Load() {
    CenterOnOwner();
    FormInit();
    Read仕入先一覧();
}

// Leaves the order box with no choice, enables the list controls, picks the date patterns by the
// era setting and binds the grid to w仕入先一覧; a failed bind is reported and the form stays open.
void Siire::FormInit() {
    Cmb表示順->SetWords({u"登録順"_s, u"ふりがな"_s});
    Cmb表示順->SetText({});
    setListControls(true);
    if (自社情報Settings.年号 == u"和暦") {
        Dt登録日->SetPatterns(u"gggee年mm月dd日"_s, u"gggee年mm月dd日"_s, u"gggee年mm月"_s);
        // The era pattern needs a wider box: it keeps its position and grows from 1575 to 2295
        // twips.
        PlaceTwips(Dt登録日, PixelsToTwips(Dt登録日->x()), PixelsToTwips(Dt登録日->y()), 2295, 330);
    } else {
        Dt登録日->SetPatterns(u"yyyy/mm/dd"_s, u"yyyy/mm/dd"_s, u"yyyy/mm"_s);
    }
    SetComb仕入先();
    try {
        // The grid receives a function that returns DataEnv.WorkDB, so the database is fetched by
        // the grid rather than passed here.
        Grid仕入先一覧->BindTable([] { return DataEnv.WorkDB; }, u"w仕入先一覧"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, kSiireListRead);
    }
}

// Reads the supplier kinds once and gives the same words to the filter and to the panel's kind
// box, both with no text chosen; when the read fails, neither box is changed.
void Siire::SetComb仕入先() {
    try {
        const QStringList kinds = ReadCodeList(u"仕入先区分"_s);
        cmb仕入先区分選択->SetWords(kinds);
        cmb仕入先区分選択->SetText({});
        cmb仕入先区分->SetWords(kinds);
        cmb仕入先区分->SetText({});
    } catch (const DbError& e) {
        ReportDbFailure(e, u"コード表の読み込み"_s);
    }
}

// Refreshes only the panel's kind box, after a new kind is registered; unlike SetComb仕入先 it sets
// no text and leaves the filter's words as they were.
void Siire::Read仕入先区分() {
    try {
        cmb仕入先区分->SetWords(ReadCodeList(u"仕入先区分"_s));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"コード表の読み込み"_s);
    }
}

void Siire::rebind() { RebindPartyList(Grid仕入先一覧, kSiireListRead); }

// Empties the list through the shared helper and returns to list mode, hiding the panel if it was
// open.
void Siire::Clear仕入先一覧() {
    ClearPartyList(Grid仕入先一覧, k仕入先, u"仕入先一覧のクリア"_s, kSiireListRead);
    Con仕入先詳細->hide();
    setListControls(true);
}

// Reads the list for the current filter and order, showing progress in PBar, and puts the row
// count it returns in the count box; focus then goes to the grid so the keys act on the list.
void Siire::Read仕入先一覧() {
    const qint64 count = ReadPartyListShown(Grid仕入先一覧, k仕入先, cmb仕入先区分選択->Text(), Cmb表示順->Text(), PBar, kSiireListRead);
    txt仕入先数->setText(QString::number(count));
    Grid仕入先一覧->setFocus();
}

// Sets the marks through the shared helper: on for 全選択, off for 全解除.
void Siire::OnOff仕入先リスト(bool on) { MarkPartyList(Grid仕入先一覧, k仕入先, on, u"仕入先一覧の変更"_s, kSiireListRead); }

// Callers test the result as a truth value.
int Siire::ChkMarkLine() {
    // A list that could not be read counts as one without a mark.
    return AnyMarked(Grid仕入先一覧, k仕入先, kSiireListRead).value_or(false) ? 1 : 0;
}

// An empty list does nothing, and with no marked row focus goes to the order box without asking.
// Otherwise RunEntry asks 削除伝票確認2 and deletes the marked suppliers, and the list is read again
// only when that is Done, so the count and rows agree.
void Siire::Delete仕入先削除() {
    if (Grid仕入先一覧->CurrentRow() < 0) return;
    if (!ChkMarkLine()) {
        Cmb表示順->setFocus();
        return;
    }
    const EntryResult r = RunEntry({.subject = u"指定された仕入先"_s,
                                    .ask = Msg::削除伝票確認2,
                                    .notice = EntryDesc::Notice::Never,
                                    .what = u"仕入先の削除"_s},
                                   [] { DeleteMarkedParties(k仕入先); });
    if (r == EntryResult::Done) Read仕入先一覧();
}

// Makes current the list row whose name column holds name.
void Siire::SetFocusTargetLine仕入先リスト(const QString& name) { MovePartyListTo(Grid仕入先一覧, cPartyName, name); }

// A cancelled lookup returns nothing and changes nothing. The list follows the pick in both modes;
// with the panel open the pick is also loaded into it and focus goes to the reading box.
void Siire::cmd仕入先参照_Click() {
    const auto name = LookupSupplier(this);
    if (!name) return;
    SetFocusTargetLine仕入先リスト(*name);
    if (Con仕入先詳細->isVisible()) {
        txt仕入先名->setText(*name);
        Read仕入先詳細();
        txtふりがな->setFocus();
    } else {
        Grid仕入先一覧->setFocus();
    }
}

// cmd仕入先参照 is enabled afterwards in both cases, so the lookup also works with the panel open.
void Siire::setListControls(bool enabled) {
    for (const char16_t* name : kSiirePanelDisables) Button(QString::fromUtf16(name))->setEnabled(enabled);
    Cmb表示順->setEnabled(enabled);
    Button(u"cmd仕入先参照"_s)->setEnabled(true);
}

// Hides the print choice first so it cannot sit over the panel, then raises the frame above the
// grid.
void Siire::showPanel() {
    SelEnt->hide();
    Con仕入先詳細->show();
    Con仕入先詳細->raise();
    setListControls(false);
}

// Opens the panel on the current row: a row with a non-empty name is loaded, while an empty list
// or a blank name leaves the fields as they were. Focus starts at the kind box in either case.
void Siire::cmd詳細_Click() {
    showPanel();
    const int row = Grid仕入先一覧->CurrentRow();
    const Value name = row < 0 ? Value() : Grid仕入先一覧->Cell(row, cPartyName);
    if (!name.isNull() && !name.toString().isEmpty()) {
        txt仕入先名->setText(name.toString());
        Read仕入先詳細();
    }
    cmb仕入先区分->setFocus();
}

// Opens the panel for a new supplier: every field is reset to the defaults and the name is cleared
// too.
void Siire::cmd新規_Click() {
    showPanel();
    仕入先詳細クリア(true);
    txt仕入先名->setFocus();
}

void Siire::cmd詳細閉じる_Click() {
    Con仕入先詳細->hide();
    setListControls(true);
    Grid仕入先一覧->setFocus();
}

// F9 and the panel's クリア share this: with the panel visible it resets only the panel, otherwise it
// empties the whole list.
void Siire::cmdクリア_Key() {
    if (Con仕入先詳細->isVisible()) {
        仕入先詳細クリア(true);
        txt仕入先名->setFocus();
        return;
    }
    Clear仕入先一覧();
    Cmb表示順->setFocus();
}

// F5 saves only while the panel is visible; in list mode it does nothing.
void Siire::keyF5() {
    if (Con仕入先詳細->isVisible()) cmd登録_Click();
}

// Esc steps back one layer: an open print choice closes first. With the panel open, focus returns
// to the grid and the panel stays shown. Only in plain list mode is the form unloaded.
void Siire::keyEsc() {
    if (SelEnt->isVisible()) SelEnt->hide();
    else if (Con仕入先詳細->isVisible()) Grid仕入先一覧->setFocus();
    else UnloadNow();
}

void Siire::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

// Resets the panel to a new supplier's defaults: the fixed word lists are set again each time,
// then a detail with closing day 31, 買掛, 外税, 切り捨て, 伝票 and today's date is shown. withName false
// keeps the typed name, so Read仕入先詳細 can load by it.
void Siire::仕入先詳細クリア(bool withName) {
    cmb税区分->SetWords({u"外税"_s, u"内税"_s, u"非課税"_s});
    cmb税端数->SetWords({u"切り捨て"_s, u"四捨五入"_s, u"切り上げ"_s});
    cmb税処理->SetWords({u"伝票"_s, u"請求書"_s});
    cmb仕入区分->SetWords({u"買掛"_s, u"現金"_s, u"その他"_s});
    cmb支払月->SetWords({u"当月"_s, u"翌月"_s, u"翌々月"_s, u"３カ月"_s});
    PartyDetail p;
    p.名称 = withName ? QString() : txt仕入先名->text();
    p.締日 = u"31"_s;  // the month end
    p.取引区分 = u"買掛"_s;
    p.税区分 = u"外税"_s;
    p.税端数 = u"切り捨て"_s;
    p.税処理 = u"伝票"_s;
    p.登録日 = Today();
    show(p);
}

// Copies every field of p into the panel; a missing 登録日 blanks the date box.
void Siire::show(const PartyDetail& p) {
    txt仕入先名->setText(p.名称);
    txtふりがな->setText(p.ふりがな);
    txt電話番号->setText(p.電話番号);
    txtFAX->setText(p.fax);
    txt郵便番号->setText(p.郵便番号);
    txt住所1->setText(p.住所1);
    txt住所2->setText(p.住所2);
    txt締日->setText(p.締日);
    txt支払日->setText(p.支払日);
    chkクイック読込->setChecked(p.クイック);
    cmb税区分->SetText(p.税区分);
    cmb税端数->SetText(p.税端数);
    cmb税処理->SetText(p.税処理);
    cmb仕入区分->SetText(p.取引区分);
    cmb支払月->SetText(p.支払月);
    Dt登録日->SetValue(p.登録日 ? Value(*p.登録日) : Value());
    cmb仕入先区分->SetText(p.区分);
}

// Reads the panel back into a PartyDetail, the inverse of show; a blank date box leaves 登録日 unset.
PartyDetail Siire::gather() const {
    PartyDetail p;
    p.名称 = txt仕入先名->text();
    p.ふりがな = txtふりがな->text();
    p.電話番号 = txt電話番号->text();
    p.fax = txtFAX->text();
    p.郵便番号 = txt郵便番号->text();
    p.住所1 = txt住所1->text();
    p.住所2 = txt住所2->text();
    p.締日 = txt締日->text();
    p.支払日 = txt支払日->text();
    p.クイック = chkクイック読込->isChecked();
    p.税区分 = cmb税区分->Text();
    p.税端数 = cmb税端数->Text();
    p.税処理 = cmb税処理->Text();
    p.取引区分 = cmb仕入区分->Text();
    p.支払月 = cmb支払月->Text();
    p.区分 = cmb仕入先区分->Text();
    const Value d = Dt登録日->GetValue();
    if (!d.isNull()) p.登録日 = d.toDate().date();
    return p;
}

// An empty name does nothing. Otherwise the panel is first reset with the name kept, and that
// reset detail is passed to LoadPartyDetail; when a detail comes back the panel shows it and the
// name is set back to the text as typed. A failed read is reported and the reset fields stay.
void Siire::Read仕入先詳細() {
    const QString name = txt仕入先名->text();
    if (name.isEmpty()) return;
    仕入先詳細クリア(false);
    try {
        if (const auto p = LoadPartyDetail(k仕入先, name, gather())) {
            show(*p);
            txt仕入先名->setText(name);
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, u"仕入先情報の読み込み"_s);
    }
}

// An empty name saves nothing and returns true, so cmd登録_Click still rereads the list and closes
// the panel. On Done the panel resets for the next entry; every result except Failed returns true.
bool Siire::Entry仕入先詳細() {
    if (txt仕入先名->text().isEmpty()) return true;
    const PartyDetail p = gather();
    const EntryResult r =
        RunEntry({.subject = p.名称, .notice = EntryDesc::Notice::Never}, [&] { EntryPartyDetail(k仕入先, p); });
    if (r == EntryResult::Done) {
        仕入先詳細クリア(true);
        txt仕入先名->setFocus();
    }
    return r != EntryResult::Failed;
}

// The current row is taken before the save and the reread.
void Siire::cmd登録_Click() {
    const int row = Grid仕入先一覧->CurrentRow();
    // A failed save keeps the panel open and filled for another try.
    if (!Entry仕入先詳細()) return;
    Read仕入先一覧();
    // The row remembered before the save, clamped to the list read again.
    if (row >= 0 && Grid仕入先一覧->RowCount() > 0) Grid仕入先一覧->SetCurrentRow(std::min(row, Grid仕入先一覧->RowCount() - 1));
    cmd詳細閉じる_Click();
}

// Picks a postal code and fills the postal box and address 1 through the shared picker.
void Siire::cmd郵便番号_Click() { PickPostal(this, txt郵便番号, txt住所1); }

void Siire::cmd印刷_Click() { SelEnt->show(); SelEnt->raise(); }

// Every print needs a marked row; without one a message is shown. Index 0 prints and 1 previews;
// any other index only closes the choice.
void Siire::cmd印刷サブ_Click(int index) {
    SelEnt->hide();
    if (!ChkMarkLine()) {
        ShowMsg(Msg::行指定指定なし);
        return;
    }
    if (index < 2) SetData仕入先情報(index == 1);
}

// The print data is filled first; if that fails, the report is not run.
void Siire::SetData仕入先情報(bool preview) {
    try {
        Fill仕入先マスタ印刷();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"仕入先リストの印刷"_s);
        return;
    }
    RunMasterLayout(u"rpt仕入先一覧"_s, preview);
}

// Handles focus-out for the three lookup fields and key presses for the key table; every event
// still reaches Form's filter unless a key move consumed it.
bool Siire::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Focus lost to another window or to a popup, such as a combo's list, is not a real leave,
        // so no lookup runs.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (o == txt仕入先名) {
                Read仕入先詳細();
            } else if (o == txt郵便番号) {
                AddressFromPostal(txt郵便番号, txt住所1);
            } else if (o == cmb仕入先区分 && ChkTextLength(cmb仕入先区分, 40)) {
                const QString text = cmb仕入先区分->Text();
                if (!text.isEmpty() && 自社情報Settings.仕入先区分) {
                    try {
                        if (AddCmdコード(u"仕入先区分"_s, text).value_or(false)) {
                            Read仕入先区分();
                            cmb仕入先区分->SetText(text);
                        }
                    } catch (const DbError& err) {
                        ReportDbFailure(err, u"仕入先区分の登録"_s);
                    }
                }
            }
        }
        return Form::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Space toggles the quick-read box here and is consumed, so the check box's own key handling
    // never sees it.
    if (o == chkクイック読込 && key == Qt::Key_Space) {
        chkクイック読込->setChecked(!chkクイック読込->isChecked());
        return true;
    }
    // The first matching row wins: the sender's object name must equal the row's source, and
    // kEnter matches both Return and Enter; a row with no target swallows the key.
    for (const PanelKey& pk : kSiirePanelKeys) {
        if (o->objectName() != QStringView(pk.from)) continue;
        if (pk.key == kEnter ? !enter : pk.key != key) continue;
        if (!pk.to) return true;
        findChild<QWidget*>(QString::fromUtf16(pk.to))->setFocus();
        return true;
    }
    return Form::eventFilter(o, e);
}

/*
 * The purchase slip screen: it builds its widgets in twips, sizes the date boxes to the company's
 * 年号 setting, and wires buttons, keys and box events to slip reads, clears and deletes. The
 * constructor builds every widget and only then does Form_Load run FormInit, clear the slip and
 * put the next slip number in the box. Form_Activate opens a slip handed over by another screen,
 * and the ◀ ▶ buttons and the number box read slips. loaded_, activatePending_ and backFromModal_
 * decide whether an activation is acted on, deferred or ignored. Key presses and focus loss of the
 * filtered boxes go to fieldKey and fieldLeft through eventFilter.
 */
#include "app/purchase/SiireDen.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/core/counters.h"
#include "app/core/lines.h"
#include "app/lines/SlipLook.h"
#include "app/lines/SlipStep.h"
#include "app/purchase/PurchaseHeader.h"
#include "app/purchase/PurchaseLines.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QWindow>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(SiireDen);

namespace {

// The button row, left to right, with the keys that press them. F4 and F11
// run the supplier lookup, F10 and F12 the line delete; cmd仕入先詳細 has no key.
const FormButton<SiireDen> kSiireDenButtons[] = {
    {Qt::Key_F1, u"cmd戻る", u"戻る", &SiireDen::cmd戻る_Click, {60, 60, 750, 780}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &SiireDen::cmdメニュー_Click, {810, 60, 750, 780}},
    {Qt::Key_F3, u"cmd商品", u"商品", &SiireDen::cmd商品_Click, {1560, 60, 750, 780}},
    {Qt::Key_F4, u"cmd仕入先参照", u"仕入先", &SiireDen::cmd仕入先参照_Click, {2310, 60, 750, 780}},
    {Qt::Key_F5, u"cmd登録", u"登録", &SiireDen::cmd登録_Click, {3060, 60, 750, 780}},
    {Qt::Key_F6, u"cmd削除", u"削除", &SiireDen::cmd削除_Click, {3810, 60, 750, 780}},
    {Qt::Key_F7, u"cmd元帳", u"仕入一覧", &SiireDen::cmd元帳_Click, {4560, 60, 750, 780}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &SiireDen::cmdクリア_Click, {5310, 60, 750, 780}},
    {Qt::Key_F10, u"cmd行削除", u"行削除", &SiireDen::cmd行削除_Click, {6060, 60, 750, 780}},
    {0, u"cmd行挿入", u"行挿入", &SiireDen::cmd行挿入_Click, {6810, 60, 750, 780}},
    {0, u"cmd商品詳細", u"商品詳細", &SiireDen::cmd商品詳細_Click, {7560, 60, 750, 780}},
    {0, u"cmd仕入先詳細", u"仕入先詳細", &SiireDen::cmd仕入先詳細_Click, {8310, 60, 900, 780}},
    {0, u"cmd閉じる", u"閉じる", &SiireDen::cmd閉じる_Click, {9210, 60, 750, 780}},
    // Esc unloads at once: no screen stack, no menu.
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
    {Qt::Key_F11, nullptr, nullptr, &SiireDen::cmd仕入先参照_Click},
    {Qt::Key_F12, nullptr, nullptr, &SiireDen::cmd行削除_Click},
};

// The register and print choice, top to bottom.
struct Choice {
    const char16_t* name;
    const char16_t* caption;
    void (SiireDen::*handler)();
};
// buildPanels stacks these at 540 + i × 420 twips, so the fifth (閉じる) starts at 2220 and ends at
// 2595, inside the 2700-high panel.
const Choice kChoices[] = {
    {u"cmd登録印刷", u"登録+印刷", &SiireDen::cmd登録印刷_Click},
    {u"cmd登録なし印刷", u"印刷", &SiireDen::cmd登録なし印刷_Click},
    {u"cmd印刷なし登録", u"登録", &SiireDen::cmd印刷なし登録_Click},
    {u"cmdプレビュー", u"ﾌﾟﾚﾋﾞｭｰ", &SiireDen::cmdプレビュー_Click},
    {u"cmd印刷選択閉じる", u"閉じる", &SiireDen::cmd印刷選択閉じる_Click},
};

// The key legend under the buttons names these keys under these buttons; it
// is only a text (F11 and F12 press the supplier lookup and the line delete,
// F4 and F10 nothing), and 仕入先詳細 has no name.
constexpr QStringView kLegend = u"F1 F2 F3 F4 F5 F6 F7 F9 F10 F11 F12 ESC";
// Twelve names against the twelve key words of kLegend.
const QList<QStringView> kLegendButtons = {u"cmd戻る",   u"cmdメニュー", u"cmd商品",     u"cmd仕入先参照",
                                           u"cmd登録",   u"cmd削除",     u"cmd元帳",     u"cmdクリア",
                                           u"cmd行削除", u"cmd行挿入",   u"cmd商品詳細", u"cmd閉じる"};

// Date layout by 年号: widths and lefts in twips, the patterns of each box.
// The Gregorian due and payment boxes are 1590 wide rather than 1560: a date
// "yyyy/mm/dd" of the screen's 12-point face needs that, and the frame holds it.
struct DateLayout {
    // Each DateLayout field is a twips width or left. staffLeft keeps the staff frame 5 twips
    // right of the date frame, which starts at 3420: 3420 + 3075 = 6495 against 6500 for the era,
    // and 3420 + 2115 = 5535 against 5540 for the Gregorian layout.
    int staffLeft, dateFrame, dateBox;
    const char16_t *datePattern, *dateTitle;
    int registerFrame, registerBox;
    const char16_t *registerEntry, *registerShow, *registerTitle;
    int dueFrame, dueLeft, paidLabelLeft, dueBox, paidBox, paidLeft;
    const char16_t *duePattern, *dueTitle;
};
// These are the same sizes the build steps use, so on the era layout FormInit leaves every box
// where it was built and only sets the patterns.
constexpr DateLayout kEra{6500, 3075, 2340, u"ggg ee年mm月dd日", u"ggg ee年mm月",
                          3555, 2355, u"ggg ee年mm月dd日", u"ggg ee年mm月dd日", u"ggg ee年mm月",
                          7035, 3720, 3840, 2340, 2340, 4620, u"ggg ee年mm月dd日", u"ggg ee年mm月"};
// Chosen only when 年号 is exactly "西暦". It narrows the boxes, and the due frame ends at 3000 + 5460
// = 8460, with the paid box at 3800 + 1590 = 5390 inside it.
constexpr DateLayout kWestern{5540, 2115, 1335, u"yy/mm/dd", u"yyyy年mm月",
                              2835, 1575, u"yy/mm/dd", u"yyyy/mm/dd", u"yyyy/mm",
                              5460, 3000, 3020, 1590, 1590, 3800, u"yyyy/mm/dd", u"yyyy/mm"};

// Turns the char16_t literals of the tables into QString, reading up to the terminating zero.
QString S(const char16_t* s) { return QString::fromUtf16(s); }

}  // namespace

// ---------------------------------------------------------------- building the window

SiireDen::SiireDen() : Form(u"SiireDen"_s) {
    Setup(u"仕入伝票"_s, 11340, 7935);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    SetFormBackColor(SlipBackground);
    setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12));
    // The build steps must run before FormInit, which moves and resizes widgets they create.
    buildTopRow();
    buildTabs();
    buildButtonRow();
    buildBottomRow();
    buildLineGrid();
    buildPanels();
    buildSupplierPanel();
    buildProductPanel();
    buildFocusMoves();
    // Records whether focus went to another window that is modal. Focus moving to a non-modal
    // window clears the flag, and Form_Activate consumes it so that closing a message box or
    // lookup does not re-read a handed-over slip.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (w && w != windowHandle()) backFromModal_ = w->modality() != Qt::NonModal;
    });
}

SiireDen::~SiireDen() = default;

void SiireDen::buildTopRow() {
    // ◀ and ▶ step the slip number down and up through StepSlip.
    cmdMonBef = MakeButton(this, u"cmdMonBef"_s, u"◀"_s, {120, 120, 315, 480});
    cmdMonNext = MakeButton(this, u"cmdMonNext"_s, u"▶"_s, {480, 120, 315, 480});
    connect(cmdMonBef, &QPushButton::clicked, this, &SiireDen::cmdMonBef_Click);
    connect(cmdMonNext, &QPushButton::clicked, this, &SiireDen::cmdMonNext_Click);

    Frame3D* no = MakeFrame(this, u"ImFrame3D2"_s, {900, 120, 2460, 495});
    MakeCaption(no, u"lbl伝票番号"_s, u"伝票番号"_s, {60, 60, 980, 375});
    txt伝票番号 = PlaceInput<TextBox>(no, u"txt伝票番号"_s, {1060, 60, 1360, 375});
    // Half-width digits, at most eight (as many as the box shows whole at the
    // screen's 12-point face); pasted text passes the same check.
    txt伝票番号->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,8}"_s), txt伝票番号));

    ImFrame3D3 = MakeFrame(this, u"ImFrame3D3"_s, {3420, 120, 3075, 495});
    MakeCaption(ImFrame3D3, u"lbl日付"_s, u"日付"_s, {60, 60, 600, 375});
    txt日付 = PlaceInput<DateBox>(ImFrame3D3, u"txt日付"_s, {675, 60, 2340, 375});

    ImFrame3D4 = MakeFrame(this, u"ImFrame3D4"_s, {6500, 120, 2235, 495});
    MakeCaption(ImFrame3D4, u"lbl担当"_s, u"担当"_s, {60, 60, 600, 375});
    cmb担当 = PlaceCombo(ImFrame3D4, u"cmb担当"_s, {675, 60, 1500, 375}, true, SlipFreeCombo);

    cmdHint = MakeButton(this, u"cmdHint"_s, u"?"_s, {10560, 120, 615, 570});
    connect(cmdHint, &QPushButton::clicked, this, &SiireDen::cmdHint_Click);
}

void SiireDen::buildTabs() {
    // The strip spans 700 to 3260 twips, ending just above the button row at 3300.
    SSTab1 = Place<TabStrip>(this, u"SSTab1"_s, {120, 700, 11100, 2560});
    QWidget* p1 = SSTab1->AddPage(u"仕入先情報　１"_s);
    QWidget* p2 = SSTab1->AddPage(u"仕入先情報　２"_s);
    QWidget* p3 = SSTab1->AddPage(u"仕入先情報　３"_s);
    QWidget* p4 = SSTab1->AddPage(u"仕入先情報　４"_s);

    // The rows of a page stand 440 twips apart below the supplier row that
    // lies over the pages, the third ending inside the page (the strip less
    // its row of tabs).
    // Tab 1: category, reading, telephone, fax.
    MakeCaption(p1, u"lbl仕入先区分"_s, u"区分"_s, {120, 640, 1000, 375});
    cmb仕入先区分 = PlaceCombo(p1, u"cmb仕入先区分"_s, {1140, 640, 2400, 375}, true, SlipFreeCombo);
    MakeCaption(p1, u"lblふりがな"_s, u"ふりがな"_s, {3660, 640, 1000, 375});
    txtふりがな = PlaceInput<TextBox>(p1, u"txtふりがな"_s, {4680, 640, 3600, 375});
    MakeCaption(p1, u"lbl電話番号"_s, u"電話番号"_s, {120, 1080, 1000, 375});
    txt電話番号 = PlaceInput<TextBox>(p1, u"txt電話番号"_s, {1140, 1080, 2400, 375});
    MakeCaption(p1, u"lblFAX"_s, u" FAX"_s, {3660, 1080, 1000, 375});
    txtFAX = PlaceInput<TextBox>(p1, u"txtFAX"_s, {4680, 1080, 2400, 375});

    // Tab 2: postal code and address.
    MakeCaption(p2, u"lbl郵便番号"_s, u"郵便番号"_s, {120, 640, 1000, 375});
    txt郵便番号 = PlaceInput<TextBox>(p2, u"txt郵便番号"_s, {1140, 640, 1300, 375});
    cmd郵便番号 = MakeButton(p2, u"cmd郵便番号"_s, u"〒"_s, {2460, 640, 420, 375});
    MakeCaption(p2, u"lbl住所1"_s, u"住所１"_s, {120, 1080, 1000, 375});
    txt住所1 = PlaceInput<TextBox>(p2, u"txt住所1"_s, {1140, 1080, 6000, 375});
    MakeCaption(p2, u"lbl住所2"_s, u"住所２"_s, {120, 1520, 1000, 375});
    txt住所2 = PlaceInput<TextBox>(p2, u"txt住所2"_s, {1140, 1520, 6000, 375});

    // Tab 3: purchase kind, tax, terms, memo.
    MakeCaption(p3, u"lbl仕入区分"_s, u"仕入区分"_s, {120, 640, 1000, 375});
    cmb仕入区分 = PlaceCombo(p3, u"cmb仕入区分"_s, {1140, 640, 1400, 375}, false, SlipPickCombo);
    MakeCaption(p3, u"lbl税処理"_s, u"税処理"_s, {2700, 640, 900, 375});
    cmb税区分 = PlaceCombo(p3, u"cmb税区分"_s, {3620, 640, 1300, 375}, false, SlipPickCombo);
    cmb税端数 = PlaceCombo(p3, u"cmb税端数"_s, {4940, 640, 1500, 375}, false, SlipPickCombo);
    cmb税処理 = PlaceCombo(p3, u"cmb税処理"_s, {6460, 640, 1300, 375}, false, SlipPickCombo);
    MakeCaption(p3, u"lbl締日"_s, u"締日"_s, {120, 1080, 700, 375});
    txt締日 = PlaceInput<NumberBox>(p3, u"txt締日"_s, {840, 1080, 600, 375});
    MakeCaption(p3, u"lbl支払日"_s, u"支払日"_s, {1560, 1080, 800, 375});
    txt支払日 = PlaceInput<NumberBox>(p3, u"txt支払日"_s, {2400, 1080, 600, 375});
    SetDayBoxes({txt締日, txt支払日});
    MakeCaption(p3, u"lbl支払月"_s, u"支払月"_s, {3120, 1080, 800, 375});
    cmb支払月 = PlaceCombo(p3, u"cmb支払月"_s, {3960, 1080, 1320, 375}, false, SlipPickCombo);
    cmd伝票メモ = MakeButton(p3, u"cmd伝票メモ"_s, u"メモ"_s, {5520, 1080, 900, 375});
    connect(cmd伝票メモ, &QPushButton::clicked, this, &SiireDen::cmd伝票メモ_Click);

    // Tab 4: quick flag, registration date, due date and payment date.
    chkクイック読込 = Place<QCheckBox>(p4, u"chkクイック読込"_s, {120, 640, 1800, 375});
    chkクイック読込->setText(u"クイック読込"_s);
    Cn登録日 = MakeFrame(p4, u"Cn登録日"_s, {120, 1080, 3555, 495});
    MakeCaption(Cn登録日, u"lbl登録日"_s, u"登 録 日"_s, {60, 60, 1000, 375});
    Dt登録日 = PlaceInput<DateBox>(Cn登録日, u"Dt登録日"_s, {1100, 60, 2355, 375});
    Cn出金予定日 = MakeFrame(p4, u"Cn出金予定日"_s, {3720, 1080, 7035, 495});
    MakeCaption(Cn出金予定日, u"lbl出金予定日"_s, u"出金予定日"_s, {60, 60, 1300, 375});
    Dt出金予定日 = PlaceInput<DateBox>(Cn出金予定日, u"Dt出金予定日"_s, {1400, 60, 2340, 375});
    lbl出金日 = MakeCaption(Cn出金予定日, u"lbl出金日"_s, u"出金日"_s, {3840, 60, 740, 375});
    Dt出金日付 = PlaceInput<DateBox>(Cn出金予定日, u"Dt出金日付"_s, {4620, 60, 2340, 375});

    // The supplier row lies over the tabs, the same on each.
    Frame3D* line = MakeFrame(this, u"ImFrame3D5"_s, {240, 1120, 7500, 495});
    // The supplier row is a child of the window, not of a page, so it shows whichever page is
    // current. raise keeps it above the strip.
    line->raise();
    MakeCaption(line, u"lbl仕入先名"_s, u"仕入先名"_s, {60, 60, 1000, 375});
    cmb仕入先名 = PlaceCombo(line, u"cmb仕入先名"_s, {1100, 60, 4600, 375}, true, SlipFreeCombo);
    cmb敬称 = PlaceCombo(line, u"cmb敬称"_s, {5760, 60, 1650, 375}, true, SlipFreeCombo);

    connect(cmd郵便番号, &QPushButton::clicked, this, &SiireDen::cmd郵便番号_Click);
    // Only these boxes are filtered, so only their key presses and focus loss reach fieldKey and
    // fieldLeft.
    for (QWidget* w : std::initializer_list<QWidget*>{txt伝票番号, cmb担当, cmb仕入先名, cmb敬称, cmb仕入先区分,
                                                      txt郵便番号, cmb仕入区分, cmb税区分, cmb税端数, cmb税処理, txt締日,
                                                      txt支払日, cmb支払月})
        w->installEventFilter(this);
}

void SiireDen::buildButtonRow() {
    Frame3D* row = MakeFrame(this, u"ImFrame3D12"_s, {120, 3300, 10080, 1140});
    SetButtons(row, kSiireDenButtons);
    Label37 = MakeLegendStrip(row, u"Label37"_s, {60, 860, 9960, 255});
    MakeKeyLegend(Label37, kLegend, kLegendButtons);
    // FormInit sets the same caption again on every load.
    cmd行モード = MakeButton(this, u"cmd行モード"_s, 明細Grid::MoveCaption, {10260, 3300, 960, 1140});
    connect(cmd行モード, &QPushButton::clicked, this, &SiireDen::cmd行モード_Click);
}

void SiireDen::buildBottomRow() {
    Frame3D* bottom = MakeFrame(this, u"ImFrame3D14"_s, {120, 7260, 11100, 615});
    MakeCaption(bottom, u"lbl出金"_s, u"出金"_s, {60, 120, 700, 375});
    num出金 = PlaceInput<NumberBox>(bottom, u"num出金"_s, {780, 120, 1700, 375});
    num出金->SetPattern(u"#,##0"_s);
    num出金->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmd出金 = MakeButton(bottom, u"cmd出金"_s, u"全"_s, {2500, 120, 420, 375});
    connect(cmd出金, &QPushButton::clicked, this, &SiireDen::cmd出金_Click);
    // Each total is its caption and its box, the caption as wide as its word
    // needs: the three boxes and their captions share the row without one
    // lying over the next.
    const auto total = [bottom](const QString& name, const QString& caption, int left, int captionWidth) {
        MakeCaption(bottom, u"lbl"_s + name.mid(3), caption, {left, 120, captionWidth, 375});
        auto* n = Place<NumberBox>(bottom, name, {left + captionWidth + 20, 120, 1760, 375});
        n->SetPattern(u"#,##0"_s);
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The totals are shown only: read-only and outside the focus chain, so Tab passes them by.
        n->setReadOnly(true);
        n->setFocusPolicy(Qt::NoFocus);
        return n;
    };
    txt税抜計 = total(u"txt税抜計"_s, u"税抜計"_s, 3120, 900);
    txt税計 = total(u"txt税計"_s, u"税"_s, 5880, 480);
    txt合計 = total(u"txt合計"_s, u"合計"_s, 8220, 900);
}

void SiireDen::buildPanels() {
    // The register and print choice, its print title.
    Cont印刷選択 = MakeFrame(this, u"Cont印刷選択"_s, {2100, 2880, 2835, 2700});
    MakeCaption(Cont印刷選択, u"lbl印刷タイトル"_s, u"印刷タイトル"_s, {90, 90, 1300, 375});
    cmb印刷タイトル = PlaceCombo(Cont印刷選択, u"cmb印刷タイトル"_s, {1420, 90, 1320, 375}, true, SlipFreeCombo);
    for (size_t i = 0; i < std::size(kChoices); ++i) {
        const Choice& c = kChoices[i];
        CommandButton* b = MakeButton(Cont印刷選択, S(c.name), S(c.caption), {90, 540 + int(i) * 420, 2655, 375});
        // Each choice connects its member handler directly, so the table order decides only the
        // position.
        connect(b, &QPushButton::clicked, this, c.handler);
    }
    Cont印刷選択->hide();

    // The slip memo.
    Cnメモ = MakeFrame(this, u"Cnメモ"_s, {2460, 2520, 6000, 2400});
    MakeCaption(Cnメモ, u"lblメモ"_s, u"メモ"_s, {60, 60, 5880, 375});
    txtメモ = PlaceInput<QPlainTextEdit>(Cnメモ, u"txtメモ"_s, {60, 480, 5880, 1300});
    // Tab leaves the memo rather than typing a tab character into it.
    txtメモ->setTabChangesFocus(true);
    CommandButton* close = MakeButton(Cnメモ, u"CSCmdBtn1"_s, u"閉じる"_s, {4740, 1860, 1200, 450});
    connect(close, &QPushButton::clicked, this, &SiireDen::CSCmdBtn1_Click);
    Cnメモ->hide();

    // A hidden box holding text state only; Clear仕入伝票 sets it to "0".
    txtTime = Place<TextBox>(this, u"txtTime"_s, {0, 0, 100, 100});
    txtTime->hide();
    PBar = Place<ProgressBar>(this, u"PBar"_s, {4980, 2820, 2655, 375});
    PBar->hide();
}

// ---------------------------------------------------------------- life cycle

void SiireDen::Form_Load() {
    // While loaded_ is false, an activation arriving during show() is only noted in
    // activatePending_ and replayed once the load has finished.
    loaded_ = false;
    FormInit();
    show();
    CenterOnScreen();
    Clear仕入伝票(true);
    // An empty box results when next伝票番号 finds no number or fails.
    txt伝票番号->setText(next伝票番号());
    txt日付->setFocus();
    loaded_ = true;
    if (std::exchange(activatePending_, false)) Form_Activate();
}

void SiireDen::Form_Activate() {
    if (!loaded_) {
        activatePending_ = true;
        return;
    }
    // The end of a message box or of a lookup window shown from here is no
    // return to the screen.
    if (std::exchange(backFromModal_, false)) return;
    // Checked on each activation, so the list button follows whether SiireList is registered.
    Button(u"cmd元帳"_s)->setEnabled(IsFormRegistered(u"SiireList"_s));
    const QString number = TakeHandOver(&FormHandOverRec::Open仕入伝票番号);
    // An empty number means nothing was handed over, and the screen keeps what it shows.
    if (number.isEmpty()) return;
    txt伝票番号->setText(number);
    // A partial clear keeps the handed-over number in the box and the loaded lists, then reads
    // that slip.
    Clear仕入伝票(false);
    Read仕入伝票();
}

// Drops the supplier name cmd元帳 handed to the list screen.
void SiireDen::Form_Unload() { FormHandOver.List名称.clear(); }

void SiireDen::FormInit() {
    // The detail panels and the print choice return to their home positions on every load.
    Con仕入先詳細->move(TwipsToPixels(1680), TwipsToPixels(660));
    Cn商品詳細->move(TwipsToPixels(1800), TwipsToPixels(900));
    Cont印刷選択->move(TwipsToPixels(2100), TwipsToPixels(2880));
    Setup明細();

    const QString 年号 = 自社情報Settings.年号;
    // Any other 年号, including an empty one, takes the era layout.
    const DateLayout& d = 年号 == u"西暦" ? kWestern : kEra;
    // Only the width changes; the height stays as built.
    const auto width = [](QWidget* w, int twips) { w->resize(TwipsToPixels(twips), w->height()); };
    ImFrame3D4->move(TwipsToPixels(d.staffLeft), ImFrame3D4->y());
    width(ImFrame3D3, d.dateFrame);
    width(txt日付, d.dateBox);
    txt日付->SetPatterns(S(d.datePattern), S(d.datePattern), S(d.dateTitle));
    // The registration frame and box of the second pair get the same width and patterns as those
    // on tab 4.
    for (Frame3D* f : {Cn登録日, CnS登録日}) width(f, d.registerFrame);
    for (DateBox* b : {Dt登録日, DtS登録日}) {
        width(b, d.registerBox);
        b->SetPatterns(S(d.registerEntry), S(d.registerShow), S(d.registerTitle));
    }
    width(Cn出金予定日, d.dueFrame);
    Cn出金予定日->move(TwipsToPixels(d.dueLeft), Cn出金予定日->y());
    lbl出金日->move(TwipsToPixels(d.paidLabelLeft), lbl出金日->y());
    width(Dt出金予定日, d.dueBox);
    Dt出金予定日->SetPatterns(S(d.duePattern), S(d.duePattern), S(d.dueTitle));
    width(Dt出金日付, d.paidBox);
    Dt出金日付->move(TwipsToPixels(d.paidLeft), Dt出金日付->y());
    Dt出金日付->SetPatterns(S(d.duePattern), S(d.duePattern), S(d.dueTitle));

    cmd行モード->setText(明細Grid::MoveCaption);
}

// With full, the number box is emptied and every pick list is reloaded. Without it, the typed
// number and the lists stay, for a read that follows. Both reset the loaded number, the date to
// today, the lines, the supplier boxes and the totals.
void SiireDen::Clear仕入伝票(bool full) {
    loadedNumber_.reset();
    if (full) txt伝票番号->clear();
    SSTab1->SetTab(0);
    txt日付->SetValue(Value(Today()));
    Clear伝票明細();
    Clear個人情報_仕入伝票();
    // Number boxes become Null, not 0.
    for (NumberBox* n : {txt税計, txt税抜計, txt合計, txt締日, txt支払日, num出金}) n->SetValue(Value());
    txtTime->setText(u"0"_s);
    txtメモ->clear();
    Cnメモ->hide();
    商品参照済Flag = 0;
    if (full) {
        AddCmd仕入先名();
        Read担当();
        Read敬称();
        Read仕入先区分();
        Read仕入伝票印刷タイトル();
        Read単位();
        Read仕伝商品区分();
    }
    const QString list = 仕入商品参照List();
    // The product names are preloaded on every clear, but only for the 全商品 and クイック指定品 lists;
    // other choices load nothing here.
    if (list == u"全商品" || list == u"クイック指定品") Read仕入商品名(list);
}

// Empties the supplier boxes and refills each pick list with its words. The tax combos, on both
// the screen and the S panel, return to the company's purchase defaults, 支払月 to nothing, cmb仕入区分
// to the company's 仕入区分 and cmbS仕入区分 to "買掛".
void SiireDen::Clear個人情報_仕入伝票() {
    for (TextBox* t : {txtふりがな, txt電話番号, txtFAX, txt郵便番号, txt住所1, txt住所2}) t->clear();
    for (ComboBox* c : {cmb仕入先名, cmb税区分, cmb税端数, cmb税処理, cmb担当}) c->SetText(QString());
    for (DateBox* d : {Dt登録日, Dt出金日付, Dt出金予定日}) d->SetValue(Value());
    const 自社情報Rec& s = 自社情報Settings;
    // The struct holds references to the word lists for the loop, which sets the words of each box
    // and then its chosen text.
    const struct {
        ComboBox* box;
        const QStringList& words;
        QString chosen;
    } lists[] = {
        {cmb税区分, 仕入税区分Words, s.仕入税区分},   {cmb税端数, 仕入税端数Words, s.仕入税端数},
        {cmb税処理, 仕入税処理Words, s.仕入税処理},   {cmb仕入区分, 仕入区分Words, s.仕入区分},
        {cmb支払月, 仕入支払月Words, QString()},      {cmbS税区分, 仕入税区分Words, s.仕入税区分},
        {cmbS税端数, 仕入税端数Words, s.仕入税端数},  {cmbS税処理, 仕入税処理Words, s.仕入税処理},
        {cmbS支払月, 仕入支払月Words, QString()},     {cmbS仕入区分, 仕入区分Words, u"買掛"_s},
    };
    for (const auto& l : lists) {
        l.box->SetWords(l.words);
        l.box->SetText(l.chosen);
    }
}

// Asks the 仕伝番号 counter, with "Get" and a Null value, for the next number and returns it as
// decimal text. The result is empty when the counter gives no number, or after a DbError has been
// reported.
QString SiireDen::next伝票番号() {
    try {
        if (const auto n = Get伝票番号(u"仕伝番号"_s, u"Get"_s, Value())) return QString::number(*n);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"仕入伝票番号の読み込み"_s);
    }
    return QString();
}

// ---------------------------------------------------------------- buttons and keys

void SiireDen::cmd戻る_Click() { BackButton(); }
void SiireDen::cmdメニュー_Click() { MenuButton(); }
void SiireDen::cmd閉じる_Click() { CloseToMenu(); }

// A full clear starts a new slip under the next number, with focus on the number box rather than
// the date.
void SiireDen::cmdクリア_Click() {
    Clear仕入伝票(true);
    txt伝票番号->setText(next伝票番号());
    txt伝票番号->setFocus();
}

void SiireDen::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

// Both directions hand StepSlip the same read callback and the date box.
void SiireDen::cmdMonBef_Click() { StepSlip(txt伝票番号, -1, [this] { Read仕入伝票(); }, txt日付); }
void SiireDen::cmdMonNext_Click() { StepSlip(txt伝票番号, +1, [this] { Read仕入伝票(); }, txt日付); }

// An empty box gets the next free number with no read; a typed number reads that slip. Focus moves
// to the date either way.
void SiireDen::txt伝票番号_Enter() {
    if (txt伝票番号->text().isEmpty()) txt伝票番号->setText(next伝票番号());
    else Read仕入伝票();
    txt日付->setFocus();
}

void SiireDen::cmd削除_Click() { DeleteSden(); }

// Hands the supplier, the slip date (an empty Date when the box is Null) and the closing day to
// SiireList. A closing day outside 1 to 31, or Null, goes as 0: 35 gives 0, 20 gives 20.
void SiireDen::cmd元帳_Click() {
    FormHandOver.List名称 = cmb仕入先名->Text();
    const Value date = txt日付->GetValue();
    FormHandOver.List日付 = date.isNull() ? Date() : date.toDate();
    const Value closing = txt締日->GetValue();
    FormHandOver.List締日 =
        !closing.isNull() && closing.toInt() >= 1 && closing.toInt() <= 31 ? int(closing.toInt()) : 0;
    OpenScreen(u"SiireList"_s);
}

// Pays the whole total: an empty total box gives a Null payment. The payment date becomes today
// only when it is empty, so a typed date is kept.
void SiireDen::cmd出金_Click() {
    num出金->SetValue(txt合計->text().isEmpty() ? Value() : txt合計->GetValue());
    if (Dt出金日付->GetValue().isNull()) Dt出金日付->SetValue(Value(Today()));
    num出金->setFocus();
}

void SiireDen::cmd伝票メモ_Click() {
    Cnメモ->show();
    Cnメモ->raise();
    txtメモ->setFocus();
}

// Closing the memo returns focus to the supplier name.
void SiireDen::CSCmdBtn1_Click() {
    Cnメモ->hide();
    cmb仕入先名->setFocus();
}

// A key press that fieldKey handles is consumed (true). Focus loss always reaches fieldLeft and
// still passes on to Form::eventFilter.
bool SiireDen::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        if (fieldKey(o, static_cast<QKeyEvent*>(e))) return true;
    } else if (e->type() == QEvent::FocusOut) {
        fieldLeft(o, e);
    }
    return Form::eventFilter(o, e);
}

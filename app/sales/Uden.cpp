/*
 * Builds and runs the sales slip window. The constructor lays out the top bar, three customer
 * tabs, the button row, the totals and the register-choice and proviso panels, then binds each
 * function key to a button of the main row or of the customer-detail panel. Form_Load clears or
 * restores the slip and passes any activation that arrived meanwhile on to Form_Activate.
 * Form_Activate takes a slip number or an estimate transfer handed over through FormHandOver, each
 * only once. Keys reach Form_KeyDown and, for the header controls, eventFilter, whose focus-out
 * handling reads a typed slip number or fills an empty date with today. 伝票番号読込済Flag records
 * whether the number shown has already been read, so leaving the number box does not read it
 * twice.
 */
#include "app/sales/Uden.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/core/counters.h"
#include "app/core/ledger.h"
#include "app/lines/SlipLook.h"
#include "app/lines/SlipStep.h"
#include "app/sales/SlipHeader.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWindow>
#include <QRegularExpressionValidator>

VKT_REGISTER_FORM(Uden);

namespace {

// The button row, left to right. The keys are dispatched by kKeys, which
// knows the customer-detail panel's state.
const FormButton<Uden> kUdenButtons[] = {
    {0, u"cmd戻る", u"戻る", &Uden::cmd戻る_Click, {60, 60, 690, 800}},
    {0, u"cmdメニュー", u"", &Uden::cmdメニュー_Click, {750, 60, 690, 800}},
    {0, u"cmd商品", u"商品", &Uden::cmd商品_Click, {1440, 60, 690, 800}},
    {0, u"cmd顧客参照", u"顧客", &Uden::cmd顧客参照_Click, {2130, 60, 690, 800}},
    {0, u"cmd登録", u"登録", &Uden::cmd登録_Click, {2820, 60, 690, 800}},
    {0, u"cmd削除", u"削除", &Uden::cmd削除_Click, {3510, 60, 690, 800}},
    {0, u"cmd元帳", u"売上一覧", &Uden::cmd元帳_Click, {4200, 60, 690, 800}},
    {0, u"cmdメモ", u"メモ", &Uden::cmdメモ_Click, {4890, 60, 690, 800}},
    {0, u"cmdクリア", u"クリア", &Uden::cmdクリア_Click, {5580, 60, 690, 800}},
    {0, u"cmd行削除", u"行削除", &Uden::cmd行削除_Click, {6270, 60, 690, 800}},
    {0, u"cmd行挿入", u"行挿入", &Uden::cmd行挿入_Click, {6960, 60, 690, 800}},
    {0, u"cmd商品詳細", u"商品詳細", &Uden::cmd商品詳細_Click, {7650, 60, 690, 800}},
    {0, u"cmd顧客詳細", u"顧客詳細", &Uden::cmd顧客詳細_Click, {8400, 60, 690, 800}},
    {0, u"cmd閉じる", u"閉じる", &Uden::cmd閉じる_Click, {9180, 60, 690, 800}},
};

// What each function key presses: with the customer-detail panel hidden, and
// while it is shown (nullptr: the key does nothing then).
struct KeyRow {
    // The Qt key code compared with QKeyEvent::key(); the modifiers play no part.
    int key;
    const char16_t* main;
    const char16_t* panel;
};
// F1 to F12 only: ESC is handled separately in Form_KeyDown. The constructor turns these names
// into buttons once.
constexpr KeyRow kKeys[] = {
    {Qt::Key_F1, u"cmd戻る", nullptr},
    {Qt::Key_F2, u"cmdメニュー", nullptr},
    {Qt::Key_F3, u"cmd商品", u"cmdS請求先"},
    {Qt::Key_F4, u"cmd顧客参照", u"cmdS顧客"},
    {Qt::Key_F5, u"cmd登録", u"cmdS顧客詳細登録"},
    {Qt::Key_F6, u"cmd削除", nullptr},
    {Qt::Key_F7, u"cmd元帳", nullptr},
    {Qt::Key_F8, u"cmdメモ", nullptr},
    {Qt::Key_F9, u"cmdクリア", u"cmdS顧客詳細クリア"},
    {Qt::Key_F10, u"cmd行削除", nullptr},
    {Qt::Key_F11, u"cmd行挿入", nullptr},
    {Qt::Key_F12, u"cmd商品詳細", nullptr},
};

// The register choice, top to bottom; the last closes the panel.
constexpr const char16_t* kChoices[] = {u"登録+印刷", u"印刷", u"登録", u"日付なし印刷", u"ﾌﾟﾚﾋﾞｭｰ", u"閉じる"};

// The key legend under the buttons, with the buttons its names belong to:
// F1 to F12 from 戻る to 商品詳細, ESC under 閉じる; 顧客詳細 has none.
constexpr QStringView kLegend =
    u"   F1     F2      F3       F4         F5        F6         F7         F8       F9        F10      F11        F12"
    u"                     ESC";
// Thirteen names, one for each key label of kLegend in the same order, so the order must follow
// the labels one to one.
const QList<QStringView> kLegendButtons = {u"cmd戻る",   u"cmdメニュー", u"cmd商品",   u"cmd顧客参照", u"cmd登録",
                                           u"cmd削除",   u"cmd元帳",     u"cmdメモ",   u"cmdクリア",   u"cmd行削除",
                                           u"cmd行挿入", u"cmd商品詳細", u"cmd閉じる"};

// Date display by 年号: patterns of the three date boxes and the widths of
// the boxes, of the date frame and the left of the person-in-charge frame.
struct DateLayout {
    const char16_t* pattern;
    const char16_t* yearMonth;
    int boxWidth, frameWidth, staffLeft;
};
constexpr DateLayout kWestern{u"yy/mm/dd", u"yyyy年 mm月", 1335, 2115, 5670};
constexpr DateLayout kEra{u"ggg ee年mm月dd日", u"ggg ee年 mm月", 2340, 3075, 6600};

}  // namespace

// ---------------------------------------------------------------- building the window

Uden::Uden() : Form(QStringLiteral("Uden")) {
    // Size in twips, the unit used by every placement on this form.
    Setup(QStringLiteral("売上伝票"), 11100, 7770);
    SetFormBackColor(SlipBackground);
    setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    buildTopBar();
    buildTabs();
    buildButtonRow();
    buildLineArea();
    buildPanels();
    buildCustomerPanel();
    buildLineGrid();
    buildProductPanel();
    buildHeaderMoves();
    buildPanelMoves();
    // Another window taking focus records whether it is modal. Form_Activate then ignores the one
    // activation that follows closing it, so a message box or lookup does not count as a return to
    // the screen.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (w && w != windowHandle()) backFromModal_ = w->modality() != Qt::NonModal;
    });
    // The buttons are looked up by object name after every build step. A panel name that is not
    // found leaves nullptr, and that key then does nothing while the panel is shown.
    for (const KeyRow& k : kKeys) {
        keys_.push_back({k.key, Button(QString::fromUtf16(k.main)),
                         k.panel ? findChild<CommandButton*>(QString::fromUtf16(k.panel)) : nullptr});
    }
}

Uden::~Uden() = default;

void Uden::buildTopBar() {
    cmdMonBef = MakeButton(this, QStringLiteral("cmdMonBef"), QStringLiteral("◀"), {180, 120, 315, 480});
    cmdMonNext = MakeButton(this, QStringLiteral("cmdMonNext"), QStringLiteral("▶"), {540, 120, 315, 480});
    connect(cmdMonBef, &QPushButton::clicked, this, &Uden::cmdMonBef_Click);
    connect(cmdMonNext, &QPushButton::clicked, this, &Uden::cmdMonNext_Click);

    fra伝票番号 = MakeFrame(this, QStringLiteral("fra伝票番号"), {960, 120, 2460, 495});
    MakeCaption(fra伝票番号, QStringLiteral("lbl伝票番号"), QStringLiteral("伝票番号"), {60, 60, 980, 375});
    txt伝票番号 = PlaceInput<TextBox>(fra伝票番号, QStringLiteral("txt伝票番号"), {1060, 60, 1360, 375});
    // Half-width digits, at most eight: as many as the box shows whole at the
    // screen's 12-point face; the previous/next arithmetic never overflows.
    txt伝票番号->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), txt伝票番号));
    // Any edit of the number marks it as not yet read, so a user leaving the box reads the slip of
    // the new number.
    connect(txt伝票番号, &QLineEdit::textChanged, this, &Uden::txt伝票番号_Change);

    fra日付 = MakeFrame(this, QStringLiteral("fra日付"), {3465, 120, 3075, 495});
    MakeCaption(fra日付, QStringLiteral("lbl日付"), QStringLiteral("日付"), {60, 60, 600, 375});
    txt日付 = PlaceInput<DateBox>(fra日付, QStringLiteral("txt日付"), {675, 60, 2340, 375});

    fra担当 = MakeFrame(this, QStringLiteral("fra担当"), {6600, 120, 2235, 495});
    MakeCaption(fra担当, QStringLiteral("lbl担当"), QStringLiteral("担当"), {60, 60, 600, 375});
    cmb担当 = PlaceCombo(fra担当, QStringLiteral("cmb担当"), {675, 60, 1500, 375}, true, SlipFreeCombo);

    cmdHint = MakeButton(this, QStringLiteral("cmdHint"), QString(), {10320, 120, 615, 570});
    cmdHint->setText(QStringLiteral("?"));
    connect(cmdHint, &QPushButton::clicked, this, &Uden::cmdHint_Click);

    // Their focus-outs go through eventFilter, which reads the number or fills the date only on a
    // user move.
    for (QWidget* w : {static_cast<QWidget*>(txt伝票番号), static_cast<QWidget*>(txt日付)}) w->installEventFilter(this);
}

void Uden::buildTabs() {
    SSTab1 = Place<TabStrip>(this, QStringLiteral("SSTab1"), {120, 680, 10845, 2625});
    QWidget* p1 = SSTab1->AddPage(QStringLiteral("顧客情報 1"));
    QWidget* p2 = SSTab1->AddPage(QStringLiteral("顧客情報 2"));
    QWidget* p3 = SSTab1->AddPage(QStringLiteral("顧客情報 3"));

    // The rows of a page stand 390 twips apart below the customer line that
    // lies over the pages, so that the fourth ends inside the page (the strip
    // less its row of tabs).
    // Tab 1: phone, postal code, address, the payment frame, sales kind.
    MakeCaption(p1, QStringLiteral("lbl電話番号"), QStringLiteral("電話番号"), {120, 660, 1000, 375});
    // Rows stand at 660, 1050, 1440 and 1830; the fourth ends at 1830 + 375 = 2205 twips.
    txt電話番号 = PlaceInput<TextBox>(p1, QStringLiteral("txt電話番号"), {1140, 660, 2000, 375});
    MakeCaption(p1, QStringLiteral("lbl郵便番号"), QStringLiteral("郵便番号"), {3300, 660, 1000, 375});
    txt郵便番号 = PlaceInput<TextBox>(p1, QStringLiteral("txt郵便番号"), {4320, 660, 1200, 375});
    cmd郵便 = MakeButton(p1, QStringLiteral("cmd郵便"), QStringLiteral("〒"), {5540, 660, 420, 375});
    MakeCaption(p1, QStringLiteral("lbl住所1"), QStringLiteral("住 所 １"), {120, 1050, 1000, 375});
    txt住所1 = PlaceInput<TextBox>(p1, QStringLiteral("txt住所1"), {1140, 1050, 4820, 375});
    MakeCaption(p1, QStringLiteral("lbl住所2"), QStringLiteral("住 所 ２"), {120, 1440, 1000, 375});
    txt住所2 = PlaceInput<TextBox>(p1, QStringLiteral("txt住所2"), {1140, 1440, 4820, 375});
    MakeCaption(p1, QStringLiteral("lbl売上区分"), QStringLiteral("売上区分"), {120, 1830, 1000, 375});
    cmb売上区分 = PlaceCombo(p1, QStringLiteral("cmb売上区分"), {1140, 1830, 1400, 375}, false, SlipPickCombo);
    Frame3D* pay = MakeFrame(p1, QStringLiteral("fra入金"), {6120, 640, 4560, 1560});
    MakeCaption(pay, QStringLiteral("lbl入金予定日"), QStringLiteral("入金予定日"), {60, 60, 1300, 375});
    Dt入金予定日 = PlaceInput<DateBox>(pay, QStringLiteral("Dt入金予定日"), {1400, 60, 2340, 375});
    MakeCaption(pay, QStringLiteral("lbl入金日付"), QStringLiteral("入　金　日"), {60, 480, 1300, 375});
    txt入金日付 = PlaceInput<DateBox>(pay, QStringLiteral("txt入金日付"), {1400, 480, 2340, 375});
    MakeCaption(pay, QStringLiteral("lbl入金"), QStringLiteral("入　金　額"), {60, 900, 1300, 375});
    // Whole amounts with thousands separators, right-aligned like the totals.
    txt入金 = PlaceInput<NumberBox>(pay, QStringLiteral("txt入金"), {1400, 900, 1700, 375});
    txt入金->SetPattern(QStringLiteral("#,##0"));
    txt入金->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmd入金 = MakeButton(pay, QStringLiteral("cmd入金"), QStringLiteral("入金"), {3200, 900, 1000, 375});
    Dt登録日 = Place<DateBox>(p1, QStringLiteral("Dt登録日"), {6120, 1830, 1600, 375});
    Dt登録日->hide();

    // Tab 2: reading, class, fax, quick flag, terms, tax, mail.
    MakeCaption(p2, QStringLiteral("lblふりがな"), QStringLiteral("ふりがな"), {120, 660, 1000, 375});
    txtふりがな = PlaceInput<TextBox>(p2, QStringLiteral("txtふりがな"), {1140, 660, 3000, 375});
    MakeCaption(p2, QStringLiteral("lbl顧客区分"), QStringLiteral("顧客区分"), {4260, 660, 1000, 375});
    cmb顧客区分 = PlaceCombo(p2, QStringLiteral("cmb顧客区分"), {5280, 660, 2000, 375}, true, SlipFreeCombo);
    MakeCaption(p2, QStringLiteral("lblFAX"), QStringLiteral("Ｆ Ａ Ｘ"), {120, 1050, 1000, 375});
    txtFAX = PlaceInput<TextBox>(p2, QStringLiteral("txtFAX"), {1140, 1050, 2000, 375});
    chkクイック読込 = Place<QCheckBox>(p2, QStringLiteral("chkクイック読込"), {3300, 1050, 1800, 375});
    chkクイック読込->setText(QStringLiteral("クイック読込"));
    MakeCaption(p2, QStringLiteral("lbl締日"), QStringLiteral("締日"), {120, 1440, 700, 375});
    txt締日 = PlaceInput<NumberBox>(p2, QStringLiteral("txt締日"), {840, 1440, 600, 375});
    MakeCaption(p2, QStringLiteral("lbl支払日"), QStringLiteral("支払日"), {1560, 1440, 800, 375});
    txt支払日 = PlaceInput<NumberBox>(p2, QStringLiteral("txt支払日"), {2400, 1440, 600, 375});
    SetDayBoxes({txt締日, txt支払日});
    MakeCaption(p2, QStringLiteral("lbl支払月"), QStringLiteral("支払月"), {3120, 1440, 800, 375});
    cmb支払月 = PlaceCombo(p2, QStringLiteral("cmb支払月"), {3960, 1440, 1320, 375}, true, SlipPickCombo);
    MakeCaption(p2, QStringLiteral("lblMail"), QStringLiteral("E-Mail"), {120, 1830, 1000, 375});
    txtMail = PlaceInput<TextBox>(p2, QStringLiteral("txtMail"), {1140, 1830, 4140, 375});
    Frame3D* tax = MakeFrame(p2, QStringLiteral("fra税処理"), {7440, 640, 3000, 1560});
    MakeCaption(tax, QStringLiteral("lbl税処理"), QStringLiteral("税処理"), {60, 40, 2880, 300});
    // The three tax combos stand 375 twips apart (360, 735, 1110) inside the tax frame.
    cmb税区分 = PlaceCombo(tax, QStringLiteral("cmb税区分"), {150, 360, 2700, 360}, false, SlipPickCombo);
    cmb税端数 = PlaceCombo(tax, QStringLiteral("cmb税端数"), {150, 735, 2700, 360}, false, SlipPickCombo);
    cmb税処理 = PlaceCombo(tax, QStringLiteral("cmb税処理"), {150, 1110, 2700, 360}, false, SlipPickCombo);

    // Tab 3: remark, print name, bill-to.
    MakeCaption(p3, QStringLiteral("lbl備考"), QStringLiteral("備    考"), {120, 660, 1000, 375});
    txt備考 = PlaceInput<QPlainTextEdit>(p3, QStringLiteral("txt備考"), {1140, 660, 9300, 720});
    // Tab moves focus out of the remark box instead of typing a tab character.
    txt備考->setTabChangesFocus(true);
    MakeCaption(p3, QStringLiteral("lbl印刷名"), QStringLiteral("印 刷 名"), {120, 1440, 1000, 375});
    txt印刷名 = PlaceInput<TextBox>(p3, QStringLiteral("txt印刷名"), {1140, 1440, 4820, 375});
    MakeCaption(p3, QStringLiteral("lbl請求先名"), QStringLiteral("請求先名"), {120, 1830, 1000, 375});
    txt請求先名 = PlaceInput<TextBox>(p3, QStringLiteral("txt請求先名"), {1140, 1830, 4820, 375});
    cmd請求先 = MakeButton(p3, QStringLiteral("cmd請求先"), QStringLiteral("請求先"), {6080, 1830, 900, 375});

    // The customer line lies over the tabs, the same on each.
    Frame3D* line = MakeFrame(this, QStringLiteral("fra顧客名"), {240, 1130, 7275, 495});
    // Raised above the tab strip so the pages do not cover it.
    line->raise();
    MakeCaption(line, QStringLiteral("lbl顧客名"), QStringLiteral("顧 客 名"), {60, 60, 1000, 375});
    cmb顧客名 = PlaceCombo(line, QStringLiteral("cmb顧客名"), {1100, 60, 4400, 375}, true, SlipFreeCombo);
    cmb敬称 = PlaceCombo(line, QStringLiteral("cmb敬称"), {5560, 60, 1650, 375}, true, SlipFreeCombo);

    // Hidden fields of a loaded slip.
    txtTime = Place<TextBox>(this, QStringLiteral("txtTime"), {0, 0, 100, 100});
    txt見積番号 = Place<TextBox>(this, QStringLiteral("txt見積番号"), {0, 0, 100, 100});
    txtTime->hide();
    txt見積番号->hide();

    connect(cmd郵便, &QPushButton::clicked, this, &Uden::cmd郵便_Click);
    connect(cmd入金, &QPushButton::clicked, this, &Uden::cmd入金_Click);
    connect(cmd請求先, &QPushButton::clicked, this, &Uden::cmd請求先_Click);
    connect(cmb売上区分, &QComboBox::currentTextChanged, this, [this] { Get入金予定日(); });
    // Keys and focus-outs of these controls pass through eventFilter to headerKey and headerLeft.
    for (QWidget* w : std::initializer_list<QWidget*>{cmb担当, cmb顧客名, cmb敬称, cmb売上区分, txt郵便番号, cmb顧客区分,
                                                      cmb税区分, cmb税端数, cmb税処理, txt締日, cmb支払月, chkクイック読込,
                                                      txt住所2})
        w->installEventFilter(this);
}

void Uden::buildButtonRow() {
    fraボタン = MakeFrame(this, QStringLiteral("fraボタン"), {120, 3360, 9960, 1200});
    SetButtons(fraボタン, kUdenButtons);
    lblKeys = MakeLegendStrip(fraボタン, QStringLiteral("lblKeys"), {60, 885, 9840, 255});
    MakeKeyLegend(lblKeys, kLegend, kLegendButtons);
}

void Uden::buildLineArea() {
    // The line grid and the line-mode button are the line side's; the frame
    // holds the grid.
    fra明細 = MakeFrame(this, QStringLiteral("fra明細"), {120, 4620, 10850, 2340});

    fra合計 = MakeFrame(this, QStringLiteral("fra合計"), {120, 7020, 10860, 615});
    // Each total is a read-only, unfocusable number box, so totals are shown but never typed into.
    auto total = [this](Frame3D* parent, const QString& name, const QString& caption, const Twips& label,
                        const Twips& at) {
        // The caption's name replaces the three-letter prefix with lbl: num粗利 gives lbl粗利, and
        // txt税抜計 gives lbl税抜計.
        MakeCaption(parent, QStringLiteral("lbl") + name.mid(3), caption, label);
        auto* n = Place<NumberBox>(parent, name, at);
        n->SetPattern(QStringLiteral("#,##0"));
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        n->setReadOnly(true);
        n->setFocusPolicy(Qt::NoFocus);
        return n;
    };
    // FormInit shows or hides this frame according to 売伝粗利表示.
    Cn粗利表示 = MakeFrame(fra合計, QStringLiteral("Cn粗利表示"), {60, 60, 2520, 495});
    num粗利 = total(Cn粗利表示, QStringLiteral("num粗利"), QStringLiteral("粗利"), {60, 60, 700, 375},
                    {780, 60, 1680, 375});
    Con税抜計 = MakeFrame(fra合計, QStringLiteral("Con税抜計"), {2640, 60, 2760, 495});
    txt税抜計 = total(Con税抜計, QStringLiteral("txt税抜計"), QStringLiteral("税抜計"), {60, 60, 900, 375},
                      {980, 60, 1720, 375});
    con税計 = MakeFrame(fra合計, QStringLiteral("con税計"), {5460, 60, 2400, 495});
    txt税計 = total(con税計, QStringLiteral("txt税計"), QStringLiteral("税"), {60, 60, 560, 375},
                    {640, 60, 1700, 375});
    Frame3D* sum = MakeFrame(fra合計, QStringLiteral("fra税込金額"), {7920, 60, 2880, 495});
    txt合計 = total(sum, QStringLiteral("txt合計"), QStringLiteral("税込金額"), {60, 60, 1000, 375},
                    {1080, 60, 1740, 375});
}

void Uden::buildPanels() {
    // Register choice: the six choices and the stationery of the print.
    SelEnt = MakeFrame(this, QStringLiteral("SelEnt"), {1620, 3840, 2835, 2745});
    MakeCaption(SelEnt, QStringLiteral("lbl売上伝票用紙"), QStringLiteral("売上伝票用紙"), {90, 90, 1440, 375});
    cmb売上伝票用紙 = PlaceCombo(SelEnt, QStringLiteral("cmb売上伝票用紙"), {1560, 90, 1180, 375}, false, SlipPickCombo);
    // Six buttons, one per kChoices entry, 350 twips apart starting at 540; the last, 閉じる, stands
    // at 540 + 5 × 350 = 2290.
    for (int i = 0; i < 6; ++i) {
        CommandButton* b = MakeButton(SelEnt, QStringLiteral("cmd登録サブ%1").arg(i), QString::fromUtf16(kChoices[i]),
                                      {90, 540 + i * 350, 2655, 330});
        // The index is passed on, so Exec登録Choice gets 0 for 登録+印刷 through 5 for 閉じる.
        connect(b, &QPushButton::clicked, this, [this, i] { cmd登録サブ_Click(i); });
    }
    // The stationery combo's keys go through eventFilter as well.
    cmb売上伝票用紙->installEventFilter(this);
    SelEnt->hide();

    // Beside the choice, level with it: over it, it would hide the choice's
    // stationery and first button.
    Cn但書 = MakeFrame(this, QStringLiteral("Cn但書"), {4515, 3840, 5055, 975});
    MakeCaption(Cn但書, QStringLiteral("lbl但書"), QStringLiteral("売上伝票 N-420 但し書き"), {90, 60, 4875, 375});
    cmb但書 = PlaceCombo(Cn但書, QStringLiteral("cmb但書"), {90, 480, 4875, 375}, true, SlipFreeCombo);
    Cn但書->hide();

    PBar = Place<ProgressBar>(this, QStringLiteral("PBar"), {4980, 2820, 2655, 375});
    PBar->hide();
}

// ---------------------------------------------------------------- life cycle

void Uden::Form_Load() {
    // While loaded_ is false, a Form_Activate only sets activatePending_.
    loaded_ = false;
    FormInit();
    // Visible while the rest of the load runs; an activation meanwhile waits
    // for the end of the load.
    show();
    const bool restore = WatchCenterInfo.売上伝票再表示;
    if (restore) {
        txt日付->setFocus();
        Restore売上伝票();
    } else if (FormHandOver.Open売上伝票番号.isEmpty() && !FormHandOver.見積転記Flag) {
        Clear売上伝票(true);
        txt伝票番号->setText(next伝票番号());
        if (txt日付->GetValue().isNull()) txt日付->SetValue(Value(Today()));
    }
    txt日付->setFocus();
    // Cleared so that leaving the number box reads the number shown; a restore sets it again just
    // below.
    伝票番号読込済Flag = false;
    if (restore) {
        // A restore is taken once: the next load starts a new slip, and the
        // number shown is not read again by finishing the number box.
        WatchCenterInfo.売上伝票再表示 = false;
        伝票番号読込済Flag = true;
    }
    loaded_ = true;
    // An activation that came during the load runs now, and only once.
    if (std::exchange(activatePending_, false)) Form_Activate();
}

void Uden::Form_Activate() {
    if (!loaded_) {
        activatePending_ = true;
        return;
    }
    // The end of a message box or of a lookup window shown from here is no
    // return to the screen.
    if (std::exchange(backFromModal_, false)) return;
    // The ledger button is enabled only while a form named UriageList is registered.
    Button(QStringLiteral("cmd元帳"))->setEnabled(IsFormRegistered(QStringLiteral("UriageList")));
    // A slip number that was handed over is read and then cleared, so a later activation does not
    // read it again.
    if (!FormHandOver.Open売上伝票番号.isEmpty()) {
        txt伝票番号->setText(FormHandOver.Open売上伝票番号);
        Read売上伝票();
        FormHandOver.Open売上伝票番号.clear();
        txt日付->setFocus();
    }
    if (FormHandOver.見積転記Flag) {
        Read見積転記();
        // A transfer is taken once: the numbers now stand in the number boxes,
        // and a return to the screen keeps the user's edits.
        FormHandOver.Clear見積転記();
        伝票番号読込済Flag = true;
        txt日付->setFocus();
    }
    // Each activation that gets this far opens on the first customer tab.
    SSTab1->SetTab(0);
}

void Uden::FormInit() {
    Setup明細();
    PlaceTwips(Con顧客詳細, 1260, 180, 9060, 6630);

    const QString 年号 = 自社情報Settings.年号;
    // 西暦 or an empty setting picks kWestern; any other 年号 picks kEra. kEra's boxes are wider (2340
    // twips against 1335), so the date frame grows to 3075 and the staff frame moves right to 6600
    // to stay clear of it.
    const DateLayout& d = (年号 == u"西暦" || 年号.isEmpty()) ? kWestern : kEra;
    for (DateBox* b : {txt日付, txt入金日付, Dt入金予定日}) {
        b->SetPatterns(QString::fromUtf16(d.pattern), QString::fromUtf16(d.pattern), QString::fromUtf16(d.yearMonth));
        b->resize(TwipsToPixels(d.boxWidth), b->height());
    }
    fra日付->resize(TwipsToPixels(d.frameWidth), fra日付->height());
    fra担当->move(TwipsToPixels(d.staffLeft), fra担当->y());

    cmb支払月->SetWords(支払月Words);
    cmb支払月->SetText(QString());
    cmb売上区分->SetWords(売上区分Words);
    // The sales kind starts at the company's setting, not empty.
    cmb売上区分->SetText(自社情報Settings.売上区分);

    Cn粗利表示->setVisible(自社情報Settings.売伝粗利表示);

    cmb売上伝票用紙->SetWords(売上伝票用紙Words);
    // The stationery combo starts at the stored paper choice.
    cmb売上伝票用紙->SetText(用紙Settings.売上伝票用紙);
}

// A full clear also empties the number box and reloads every pick list; a partial clear keeps the
// number text and the lists.
void Uden::Clear売上伝票(bool full) {
    loadedNumber_.reset();
    if (full) txt伝票番号->clear();
    txt日付->SetValue(Value(Today()));
    Clear伝票明細();
    Clear個人情報_売上伝票();
    for (NumberBox* n : {txt税計, txt税抜計, txt合計, num粗利}) n->SetValue(Value());
    txtTime->clear();
    txt入金日付->SetValue(Value());
    Dt入金予定日->SetValue(Value());
    txtMail->clear();
    Read商品名(自社情報Settings.売上商品参照リスト);
    if (full) {
        AddCmd顧客名();
        Read担当();
        Read敬称();
        Read但書();
        Read顧客区分();
        Read単位();
        Read商品区分();
    }
    // Set so that leaving the number box right after a clear does not read it; Form_Load and
    // cmdクリア_Click reset it when they want the read.
    伝票番号読込済Flag = true;
}

void Uden::Clear個人情報_売上伝票() {
    for (TextBox* t : {txtふりがな, txt住所1, txt住所2, txt電話番号, txtFAX, txt郵便番号}) t->clear();
    for (ComboBox* c : {cmb敬称, cmb顧客名, cmb顧客区分, cmb税区分, cmb税端数}) c->SetText(QString());
    txt請求先名->clear();
    cmb税処理->SetText(QString());
    txt締日->SetValue(Value());
    txt支払日->SetValue(Value());
    cmb支払月->SetText(QString());
    txt入金->SetValue(Value());
    chkクイック読込->setChecked(false);
    // 売上区分 returns to the company's setting, not to empty.
    cmb売上区分->SetText(自社情報Settings.売上区分);
    // Repaints between steps, so the cleared boxes show while the combos are refilled.
    processPaint();
    cmb税区分->SetWords(税区分Words);
    cmb税区分->SetText(自社情報Settings.税区分);
    processPaint();
    cmb税端数->SetWords(税端数Words);
    cmb税端数->SetText(自社情報Settings.税端数);
    processPaint();
    cmb税処理->SetWords(税処理Words);
    cmb税処理->SetText(自社情報Settings.税処理);
    con税計->show();
    Con税抜計->show();
    processPaint();
}

void Uden::processPaint() {
    // Repaint only: keys and clicks wait until the clear has finished.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString Uden::next伝票番号() {
    try {
        // An absent number or a DbError gives an empty string; a DbError is reported to the user
        // first.
        if (const auto n = Get伝票番号(QStringLiteral("売伝番号"), QStringLiteral("Get"), Value())) return QString::number(*n);
    } catch (const DbError& e) {
        ReportDbFailure(e, QStringLiteral("売上伝票番号の読み込み"));
    }
    return QString();
}

// ---------------------------------------------------------------- keys and buttons

bool Uden::Form_KeyDown(QKeyEvent* e) {
    // The modifiers are ignored, and the key goes on to the focused control.
    const bool panel = Con顧客詳細->isVisible();
    // ESC closes the topmost thing that is open: first the customer-detail panel, then whatever
    // Close売商品詳細 closes, then the register choice with its proviso. Only when none is open does it
    // unload the window.
    if (e->key() == Qt::Key_Escape) {
        if (panel) cmdS顧客詳細閉じる_Click();
        else if (Close商品詳細()) {
        } else if (SelEnt->isVisible()) {
            SelEnt->hide();
            Cn但書->hide();
            txt日付->setFocus();
        } else {
            UnloadNow();
            // True only here, after the window has been unloaded; on every other path the key goes
            // on to the focused control.
            return true;
        }
        return false;
    }
    for (const KeyTarget& k : keys_) {
        if (k.key != e->key()) continue;
        // The first row for the key decides: its panel button while the panel shows, its main
        // button otherwise. A nullptr or disabled button makes the key do nothing.
        CommandButton* b = panel ? k.panel : k.main;
        if (b && b->isEnabled()) b->click();
        break;
    }
    return false;
}

void Uden::cmd戻る_Click() { BackButton(); }
void Uden::cmdメニュー_Click() { MenuButton(); }
void Uden::cmd閉じる_Click() { CloseToMenu(); }

void Uden::cmdクリア_Click() {
    Clear売上伝票(true);
    txt伝票番号->setText(next伝票番号());
    if (txt日付->GetValue().isNull()) txt日付->SetValue(Value(Today()));
    // The freshly generated number is marked unread, so a user leaving the number box reads that
    // number.
    伝票番号読込済Flag = false;
    // setFocus uses OtherFocusReason, which leftByUser does not count, so passing through the
    // number box here triggers no read.
    txt伝票番号->setFocus();
    txt日付->setFocus();
}

void Uden::cmdHint_Click() { ShowHint(this, QStringLiteral("cmdHint")); }

void Uden::cmdMonBef_Click() { StepSlip(txt伝票番号, -1, [this] { Read売上伝票(); }, txt日付); }
void Uden::cmdMonNext_Click() { StepSlip(txt伝票番号, +1, [this] { Read売上伝票(); }, txt日付); }

void Uden::cmd登録_Click() {
    SelEnt->show();
    SelEnt->raise();
    cmb売上伝票用紙->SetText(用紙Settings.売上伝票用紙);
    // The proviso frame shows only for N-420, the one stationery with receipt set in 売上伝票用紙List.
    Cn但書->setVisible(cmb売上伝票用紙->Text() == u"N-420");
    Cn但書->raise();
}

void Uden::cmd登録サブ_Click(int index) { Exec登録Choice(index); }

void Uden::cmd削除_Click() { Delete売上伝票(); }

void Uden::txt伝票番号_Change() { 伝票番号読込済Flag = false; }

// A pending estimate transfer is only cleared, and a pending restore does nothing. Otherwise an
// empty box gets the next number, and a number not yet read is read once.
void Uden::txt伝票番号_LostFocus() {
    if (FormHandOver.見積転記Flag) {
        FormHandOver.Clear見積転記();
    } else if (WatchCenterInfo.売上伝票再表示) {
    } else if (txt伝票番号->text().isEmpty()) {
        txt伝票番号->setText(next伝票番号());
    } else if (!伝票番号読込済Flag) {
        Read売上伝票();
    }
    txt日付->setFocus();
}

void Uden::txt日付_LostFocus() {
    // Runs before the box takes its text: an empty text, or one that is no
    // date while the box holds none, would leave the box empty.
    const std::optional<Value> typed = txt日付->TextValue();
    if (typed ? typed->isNull() : txt日付->GetValue().isNull()) txt日付->SetValue(Value(Today()));
}

// Only Tab, Shift+Tab, mouse and shortcut moves count. Focus moved by setFocus or by a window
// switch does not, so moving focus in code never triggers the number read or the date fill.
bool Uden::leftByUser(QEvent* e) const {
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

bool Uden::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A key that headerKey or panelKey handles is consumed here and reaches neither
        // Form::eventFilter nor the control.
        if (headerKey(o, k) || panelKey(o, k)) return true;
    } else if (e->type() == QEvent::FocusOut) {
        // The number and date boxes get their handlers only on a user move. Every other focus-out,
        // including theirs for any other reason, goes to headerLeft.
        if (o == txt伝票番号 && leftByUser(e)) txt伝票番号_LostFocus();
        else if (o == txt日付 && leftByUser(e)) txt日付_LostFocus();
        else {
            headerLeft(o, e);
        }
    }
    // Every event not consumed above continues to Form::eventFilter.
    return Form::eventFilter(o, e);
}

/*
 * Builds and drives the quotation entry window. The constructor lays out the header, two customer
 * tabs, the function-key button row, the line grid and hidden overlays for conditions, memo,
 * product detail and register choices. When FormHandOver carries a quotation number, Form_Load
 * only fills the lists and leaves the read to Form_Activate, which is postponed and replayed if it
 * arrives before loading ends; otherwise it clears the screen to a fresh number. Clear見積書 resets
 * the boxes to company defaults, and FormHandOver also carries the customer, date and linked sales
 * slip to the list and sales-slip screens.
 */
#include "app/quotes/Mitumori.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/core/counters.h"
#include "app/lines/SlipLook.h"
#include "app/quotes/quote_calc.h"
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
#include "platform/ui/Units.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(Mitumori);

namespace {

// The button row, left to right, with the keys that press them.
const FormButton<Mitumori> kMitumoriButtons[] = {
    {0, u"cmd戻る", u"戻る", &Mitumori::cmd戻る_Click, {60, 330, 690, 690}},
    {Qt::Key_F1, u"cmdメニュー", u"ﾒﾆｭｰ", &Mitumori::cmdメニュー_Click, {760, 330, 690, 690}},
    {Qt::Key_F2, u"cmd商品", u"商品", &Mitumori::cmd商品_Click, {1460, 330, 690, 690}},
    {Qt::Key_F3, u"cmd顧客参照", u"顧客", &Mitumori::cmd顧客参照_Click, {2160, 330, 690, 690}},
    {Qt::Key_F4, u"cmdメモ", u"メモ", &Mitumori::cmdメモ_Click, {2860, 330, 690, 690}},
    {Qt::Key_F5, u"cmd登録", u"登録", &Mitumori::cmd登録_Click, {3560, 330, 690, 690}},
    {Qt::Key_F6, u"cmd削除", u"削除", &Mitumori::cmd削除_Click, {4260, 330, 690, 690}},
    {Qt::Key_F7, u"cmd見積一覧", u"見積一覧", &Mitumori::cmd見積一覧_Click, {4960, 330, 690, 690}},
    {Qt::Key_F8, u"cmd売上伝票", u"売上伝票", &Mitumori::cmd売上伝票_Click, {5660, 330, 690, 690}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &Mitumori::cmdクリア_Click, {6360, 330, 690, 690}},
    {Qt::Key_F10, u"cmd転記", u"転記", &Mitumori::cmd転記_Click, {7060, 330, 690, 690}},
    {Qt::Key_F11, u"cmd行削除", u"行削除", &Mitumori::cmd行削除_Click, {7760, 330, 690, 690}},
    {Qt::Key_F12, u"cmd行挿入", u"行挿入", &Mitumori::cmd行挿入_Click, {8460, 330, 690, 690}},
    {0, u"cmd閉じる", u"閉じる", &Mitumori::cmd閉じる_Click, {9160, 330, 690, 690}},
    {Qt::Key_Escape, nullptr, nullptr, &Mitumori::EscKey},
};

// The register panel's choices, 0 to 4.
constexpr const char16_t* kChoices[] = {u"登録+印刷", u"登録", u"ﾌﾟﾚﾋﾞｭｰ", u"印刷", u"閉じる"};

// Date display by 年号: the date box's patterns and width, the date frame's
// width and the left of the staff frame, in twips. The Gregorian display's
// four-digit year does not fit a box of 1335 at the screen's 12-point face:
// that box and its frame are widened to the right, short of the staff frame.
struct DateLayout {
    const char16_t* entry;
    const char16_t* display;
    const char16_t* heading;
    // boxWidth and frameWidth resize txt日付 and its frame ImFrame3D3, and staffLeft moves
    // ImFrame3D4; FormInit picks one set by the 年号 setting.
    int boxWidth, frameWidth, staffLeft;
};
// Narrower than built: the date box goes from 2340 to 1575 and its frame from 3075 to 2355. The
// staff frame moves from 7080 to 6135, still right of the date frame's end at 3465 + 2355 = 5820.
constexpr DateLayout kWestern{u"yy/mm/dd", u"yyyy/mm/dd", u"yyyy年 mm月", 1575, 2355, 6135};
constexpr DateLayout kEra{u"ggg ee年mm月dd日", u"ggg ee年mm月dd日", u"ggg ee年 mm月", 2340, 3075, 7080};

// Clear見積書 loads these into the paper combo, replacing the list FormInit sets, and then selects
// the saved paper.
const QStringList kPapers{u"Ａ４白紙"_s, u"Q-310"_s};

// A combo with the ground of its kind: typed text taken, or only picked.
ComboBox* combo(QWidget* parent, const QString& name, const Twips& r, bool typing) {
    // typing true gives a free-text combo, false a pick-only one.
    return PlaceCombo(parent, name, r, typing, typing ? SlipFreeCombo : SlipPickCombo);
}

}  // namespace

// ---------------------------------------------------------------- building the window

Mitumori::Mitumori() : Form(u"Mitumori"_s) {
    // The window is 11100 by 8280 twips. The header, tabs and button row come first, then the line
    // grid and hidden panels, and buildMoves last.
    Setup(u"見積書"_s, 11100, 8280);
    setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12));
    buildHeader();
    buildTabs();
    Frame3D* row = MakeFrame(this, u"fraボタン"_s, {120, 3780, 10860, 1080});
    SetButtons(row, kMitumoriButtons);
    MakeKeyLegend(MakeFrame(row, u"fraKeys"_s, {60, 40, 9790, 255}), u"F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 ESC",
                  {u"cmdメニュー", u"cmd商品", u"cmd顧客参照", u"cmdメモ", u"cmd登録", u"cmd削除", u"cmd見積一覧",
                   u"cmd売上伝票", u"cmdクリア", u"cmd転記", u"cmd行削除", u"cmd行挿入", u"cmd閉じる"});
    // The row-mode button sits right of the others at x 9900, with its caption taken from
    // 明細Grid::MoveCaption.
    cmd行モード = MakeButton(row, u"cmd行モード"_s, 明細Grid::MoveCaption, {9900, 330, 900, 690});
    connect(cmd行モード, &QPushButton::clicked, this, &Mitumori::cmd行モード_Click);
    buildLines();
    buildPanels();
    buildMoves();
}

Mitumori::~Mitumori() = default;

// Lays out the top: month arrows, number, date, staff and hint in one row, the customer and title
// combos below, the tax frame to their right, and two hidden holders.
void Mitumori::buildHeader() {
    cmdMonBef = MakeButton(this, u"cmdMonBef"_s, u"◀"_s, {180, 120, 315, 480});
    cmdMonNext = MakeButton(this, u"cmdMonNext"_s, u"▶"_s, {540, 120, 315, 480});
    connect(cmdMonBef, &QPushButton::clicked, this, &Mitumori::cmdMonBef_Click);
    connect(cmdMonNext, &QPushButton::clicked, this, &Mitumori::cmdMonNext_Click);

    Frame3D* number = MakeFrame(this, u"fra伝票番号"_s, {960, 120, 2460, 495});
    MakeCaption(number, u"lbl伝票番号"_s, u"伝票番号"_s, {60, 60, 980, 375});
    txt伝票番号 = PlaceInput<TextBox>(number, u"txt伝票番号"_s, {1060, 60, 1360, 375});
    // Half-width digits, at most eight: as many as the box shows whole at the
    // screen's 12-point face.
    txt伝票番号->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,8}"_s), txt伝票番号));
    // textEdited fires only for the user's edits, never for setText, so filling in a number from
    // code leaves numberTyped_ as it is.
    connect(txt伝票番号, &QLineEdit::textEdited, this, [this] { numberTyped_ = true; });

    ImFrame3D3 = MakeFrame(this, u"ImFrame3D3"_s, {3465, 120, 3075, 495});
    MakeCaption(ImFrame3D3, u"lbl日付"_s, u"日付"_s, {60, 60, 600, 375});
    // Placed at the era width; FormInit narrows it and its frame for the Western display.
    txt日付 = PlaceInput<DateBox>(ImFrame3D3, u"txt日付"_s, {675, 60, 2340, 375});

    ImFrame3D4 = MakeFrame(this, u"ImFrame3D4"_s, {7080, 120, 2235, 495});
    MakeCaption(ImFrame3D4, u"lbl担当"_s, u"担当"_s, {60, 60, 600, 375});
    cmb担当 = combo(ImFrame3D4, u"cmb担当"_s, {675, 60, 1500, 375}, true);

    cmdHint = MakeButton(this, u"cmdHint"_s, u"?"_s, {10320, 120, 615, 570});
    connect(cmdHint, &QPushButton::clicked, this, &Mitumori::cmdHint_Click);

    Frame3D* customer = MakeFrame(this, u"fra顧客名"_s, {120, 690, 7275, 495});
    MakeCaption(customer, u"lbl顧客名"_s, u"顧客名"_s, {60, 60, 1000, 375});
    cmb顧客名 = combo(customer, u"cmb顧客名"_s, {1100, 60, 4400, 375}, true);
    cmb敬称 = combo(customer, u"cmb敬称"_s, {5560, 60, 1650, 375}, true);

    Cn税処理 = MakeFrame(this, u"Cn税処理"_s, {7500, 690, 3465, 495});
    MakeCaption(Cn税処理, u"lbl税処理"_s, u"税処理"_s, {60, 60, 800, 375});
    cmb税区分 = combo(Cn税処理, u"cmb税区分"_s, {900, 60, 1200, 375}, false);
    cmb税端数 = combo(Cn税処理, u"cmb税端数"_s, {2140, 60, 1260, 375}, false);
    // Never shown: a new customer's registration takes its (empty) text.
    cmb税処理 = Place<ComboBox>(this, u"cmb税処理"_s, {0, 0, 100, 100});
    cmb税処理->hide();
    // Hidden holder for the sales slip linked to the quotation; cmd売上伝票_Click hands its text to
    // that screen.
    txt売上伝票番号 = Place<TextBox>(this, u"txt売上伝票番号"_s, {0, 0, 100, 100});
    txt売上伝票番号->hide();
}

// Builds two customer pages. The first holds reading, postal code, addresses and the action
// buttons. The second holds phone, fax, class, sales kind, closing and payment days, print name
// and the quick flag.
void Mitumori::buildTabs() {
    SSTab1 = Place<TabStrip>(this, u"SSTab1"_s, {120, 1260, 10860, 2460});
    QWidget* p1 = SSTab1->AddPage(u"顧客情報1"_s);
    QWidget* p2 = SSTab1->AddPage(u"顧客情報2"_s);

    MakeCaption(p1, u"lblふりがな"_s, u"ふりがな"_s, {120, 120, 1000, 375});
    txtふりがな = PlaceInput<TextBox>(p1, u"txtふりがな"_s, {1140, 120, 4820, 375});
    MakeCaption(p1, u"lbl郵便番号"_s, u"郵便番号"_s, {120, 540, 1000, 375});
    txt郵便番号 = PlaceInput<TextBox>(p1, u"txt郵便番号"_s, {1140, 540, 1400, 375});
    cmd郵便番号 = MakeButton(p1, u"cmd郵便番号"_s, u"〒"_s, {2580, 540, 420, 375});
    MakeCaption(p1, u"lbl住所1"_s, u"住所１"_s, {120, 960, 1000, 375});
    txt住所1 = PlaceInput<TextBox>(p1, u"txt住所1"_s, {1140, 960, 4820, 375});
    MakeCaption(p1, u"lbl住所2"_s, u"住所２"_s, {120, 1380, 1000, 375});
    txt住所2 = PlaceInput<TextBox>(p1, u"txt住所2"_s, {1140, 1380, 4820, 375});
    cmd支払条件 = MakeButton(p1, u"cmd支払条件"_s, u"支払条件"_s, {6300, 120, 1300, 450});
    cmd伝票メモ = MakeButton(p1, u"cmd伝票メモ"_s, u"メモ"_s, {7700, 120, 1300, 450});
    cmd税計算 = MakeButton(p1, u"cmd税計算"_s, u"税計算"_s, {6300, 660, 1300, 450});
    cmd小計 = MakeButton(p1, u"cmd小計"_s, u"小計"_s, {7700, 660, 1300, 450});
    cmd商品詳細 = MakeButton(p1, u"cmd商品詳細"_s, u"商品詳細"_s, {6300, 1200, 1300, 450});

    MakeCaption(p2, u"lbl電話番号"_s, u"電話番号"_s, {120, 120, 1000, 375});
    txt電話番号 = PlaceInput<TextBox>(p2, u"txt電話番号"_s, {1140, 120, 2000, 375});
    MakeCaption(p2, u"lblFAX"_s, u"ＦＡＸ"_s, {3300, 120, 1000, 375});
    txtFAX = PlaceInput<TextBox>(p2, u"txtFAX"_s, {4320, 120, 2000, 375});
    MakeCaption(p2, u"lbl顧客区分"_s, u"顧客区分"_s, {120, 540, 1000, 375});
    // The class combo takes typed text; sales kind and payment month only pick.
    cmb顧客区分 = combo(p2, u"cmb顧客区分"_s, {1140, 540, 2000, 375}, true);
    MakeCaption(p2, u"lbl売上区分"_s, u"売上区分"_s, {3300, 540, 1000, 375});
    cmb売上区分 = combo(p2, u"cmb売上区分"_s, {4320, 540, 1400, 375}, false);
    MakeCaption(p2, u"lbl締日"_s, u"締日"_s, {120, 960, 700, 375});
    txt締日 = PlaceInput<NumberBox>(p2, u"txt締日"_s, {840, 960, 600, 375});
    MakeCaption(p2, u"lbl支払日"_s, u"支払日"_s, {1560, 960, 800, 375});
    txt支払日 = PlaceInput<NumberBox>(p2, u"txt支払日"_s, {2400, 960, 600, 375});
    SetDayBoxes({txt締日, txt支払日});
    MakeCaption(p2, u"lbl支払月"_s, u"支払月"_s, {3120, 960, 800, 375});
    cmb支払月 = combo(p2, u"cmb支払月"_s, {3960, 960, 1320, 375}, false);
    MakeCaption(p2, u"lbl印刷名"_s, u"印刷名"_s, {120, 1380, 1000, 375});
    txt印刷名 = PlaceInput<TextBox>(p2, u"txt印刷名"_s, {1140, 1380, 4820, 375});
    chk顧客クイック = Place<QCheckBox>(p2, u"chk顧客クイック"_s, {6120, 1380, 1800, 375});
    chk顧客クイック->setText(u"クイック読込"_s);

    connect(cmd郵便番号, &QPushButton::clicked, this, &Mitumori::cmd郵便番号_Click);
    connect(cmd支払条件, &QPushButton::clicked, this, &Mitumori::cmd支払条件_Click);
    connect(cmd伝票メモ, &QPushButton::clicked, this, &Mitumori::cmd伝票メモ_Click);
    connect(cmd税計算, &QPushButton::clicked, this, &Mitumori::cmd税計算_Click);
    connect(cmd小計, &QPushButton::clicked, this, &Mitumori::cmd小計_Click);
    connect(cmd商品詳細, &QPushButton::clicked, this, &Mitumori::cmd商品詳細_Click);
}

// Builds the hidden overlays shown on demand: payment conditions, memo, product detail, and the
// register choices with paper. It also places the hidden progress bar.
void Mitumori::buildPanels() {
    Ct見積条件 = MakeFrame(this, u"Ct見積条件"_s, {1320, 300, 6900, 2700});
    Ct見積条件->setAutoFillBackground(true);
    MakeCaption(Ct見積条件, u"lbl見積条件"_s, u"支払条件"_s, {60, 60, 6780, 330});
    const auto condition = [this](const QString& name, const QString& caption, int top) {
        // Caption names follow the input's, with its three-letter prefix replaced: txt納期 gives
        // lbl納期 and cmb有効期限 gives lbl有効期限.
        MakeCaption(Ct見積条件, u"lbl"_s + name.mid(3), caption, {120, top, 1200, 375});
    };
    condition(u"txt納期"_s, u"納　期"_s, 480);
    txt納期 = PlaceInput<TextBox>(Ct見積条件, u"txt納期"_s, {1380, 480, 3900, 375});
    condition(u"txt件名"_s, u"件　　名"_s, 900);
    txt件名 = PlaceInput<TextBox>(Ct見積条件, u"txt件名"_s, {1380, 900, 3900, 375});
    condition(u"cmb有効期限"_s, u"有効期限"_s, 1320);
    cmb有効期限 = combo(Ct見積条件, u"cmb有効期限"_s, {1380, 1320, 3900, 375}, true);
    condition(u"cmb支払条件"_s, u"支払条件"_s, 1740);
    cmb支払条件 = combo(Ct見積条件, u"cmb支払条件"_s, {1380, 1740, 3900, 375}, true);
    condition(u"cmb受渡場所"_s, u"受渡場所"_s, 2160);
    cmb受渡場所 = combo(Ct見積条件, u"cmb受渡場所"_s, {1380, 2160, 3900, 375}, true);
    CommandButton* ok = MakeButton(Ct見積条件, u"cmd条件確定"_s, u"確定"_s, {5460, 480, 1300, 495});
    CommandButton* clear = MakeButton(Ct見積条件, u"cmd支払条件クリア"_s, u"クリア"_s, {5460, 1080, 1300, 495});
    connect(ok, &QPushButton::clicked, this, &Mitumori::cmd条件確定_Click);
    connect(clear, &QPushButton::clicked, this, &Mitumori::cmd支払条件クリア_Click);
    Ct見積条件->hide();

    Cnメモ = MakeFrame(this, u"Cnメモ"_s, {1320, 1260, 6900, 2280});
    Cnメモ->setAutoFillBackground(true);
    MakeCaption(Cnメモ, u"lblメモ"_s, u"メモ"_s, {60, 60, 6780, 330});
    txtメモ = PlaceInput<QPlainTextEdit>(Cnメモ, u"txtメモ"_s, {120, 480, 6660, 1140});
    // Tab leaves the memo instead of typing a tab character.
    txtメモ->setTabChangesFocus(true);
    CommandButton* close = MakeButton(Cnメモ, u"cmdメモ閉じる"_s, u"閉じる"_s, {5460, 1700, 1300, 450});
    connect(close, &QPushButton::clicked, this, &Mitumori::cmdメモ閉じる_Click);
    Cnメモ->hide();

    Cn商品詳細 = MakeFrame(this, u"Cn商品詳細"_s, {1740, 120, 7260, 4500});
    Cn商品詳細->setAutoFillBackground(true);
    MakeCaption(Cn商品詳細, u"lbl商品詳細"_s, u"商品詳細"_s, {60, 60, 7140, 375});
    商品詳細Fields.Build(Cn商品詳細, u"txt商品ふりがな"_s);
    CommandButton* entry = MakeButton(Cn商品詳細, u"cmd商品詳細登録"_s, u"登録"_s, {3360, 3900, 1200, 495});
    CommandButton* clearPanel = MakeButton(Cn商品詳細, u"cmd商品詳細クリア"_s, u"クリア"_s, {4680, 3900, 1200, 495});
    CommandButton* esc = MakeButton(Cn商品詳細, u"cmd商品詳細ESC"_s, u"閉じる"_s, {6000, 3900, 1200, 495});
    connect(entry, &QPushButton::clicked, this, &Mitumori::cmd商品詳細登録_Click);
    connect(clearPanel, &QPushButton::clicked, this, &Mitumori::cmd商品詳細クリア_Click);
    connect(esc, &QPushButton::clicked, this, &Mitumori::cmd商品詳細ESC_Click);
    Cn商品詳細->hide();

    SelEnt = MakeFrame(this, u"SelEnt"_s, {1620, 3840, 2835, 2460});
    MakeCaption(SelEnt, u"lbl見積書用紙"_s, u"見積書用紙"_s, {90, 90, 1200, 375});
    cmb見積書用紙 = combo(SelEnt, u"cmb見積書用紙"_s, {1320, 90, 1420, 375}, false);
    // Five buttons 360 twips apart from y 540, each passing its index to cmd登録サブ_Click. The order
    // of kChoices therefore fixes what an index means: 0 is 登録+印刷 and 4 is 閉じる.
    for (int i = 0; i < 5; ++i) {
        CommandButton* b =
            MakeButton(SelEnt, u"cmd登録サブ%1"_s.arg(i), QString::fromUtf16(kChoices[i]), {90, 540 + i * 360, 2655, 330});
        connect(b, &QPushButton::clicked, this, [this, i] { cmd登録サブ_Click(i); });
    }
    SelEnt->hide();
    PBar = Place<ProgressBar>(this, u"PBar"_s, {4980, 2820, 2655, 375});
    PBar->hide();
}

// ---------------------------------------------------------------- life cycle

void Mitumori::Form_Load() {
    // loaded_ stays false until the end, so an activation during FormInit or show() is only noted
    // for later.
    loaded_ = false;
    FormInit();
    show();
    // With no handed-over number, the screen gets a full clear and the next quotation number. With
    // one, only the lists are filled here and Form_Activate reads the quotation.
    if (FormHandOver.Open見積番号.isEmpty()) {
        Clear見積書(true);
        txt伝票番号->setText(next見積番号());
    } else {
        // The quotation is read by the activation; the lists are filled now.
        readLists();
    }
    loaded_ = true;
    // std::exchange resets the flag as it tests it, so the postponed activation runs once, now
    // that loading is done.
    if (std::exchange(activatePending_, false)) Form_Activate();
}

void Mitumori::Form_Activate() {
    // An activation before Form_Load finishes is postponed and replayed at its end.
    if (!loaded_) {
        activatePending_ = true;
        return;
    }
    // The list and sales-slip buttons are enabled only when those screens are registered.
    Button(u"cmd見積一覧"_s)->setEnabled(IsFormRegistered(u"MitumoriList"_s));
    Button(u"cmd売上伝票"_s)->setEnabled(IsFormRegistered(u"Uden"_s));
    // The quotation is read only when a number was handed over. The number is cleared after the
    // read, so a later activation does not read it again.
    if (FormHandOver.Open見積番号.isEmpty()) return;
    txt伝票番号->setText(FormHandOver.Open見積番号);
    Read見積書();
    FormHandOver.Open見積番号.clear();
    txt伝票番号->setFocus();
}

// Applies company settings to the layout: date patterns and widths by 年号, tax frames by 見積税計算, and
// the gross-profit frame by 売伝粗利表示.
void Mitumori::FormInit() {
    Setup明細();
    // Only the exact value 和暦 selects the era layout; any other value, empty included, gives the
    // Western one.
    const DateLayout& d = 自社情報Settings.年号 == u"和暦" ? kEra : kWestern;
    txt日付->SetPatterns(QString::fromUtf16(d.entry), QString::fromUtf16(d.display), QString::fromUtf16(d.heading));
    txt日付->resize(TwipsToPixels(d.boxWidth), txt日付->height());
    ImFrame3D3->resize(TwipsToPixels(d.frameWidth), ImFrame3D3->height());
    ImFrame3D4->move(TwipsToPixels(d.staffLeft), ImFrame3D4->y());

    const bool tax = 自社情報Settings.見積税計算;
    for (QWidget* w : {Cn税, Cn税抜計, Cn税処理}) w->setVisible(tax);
    Cn粗利表示->setVisible(自社情報Settings.売伝粗利表示);
    cmb見積書用紙->SetWords({u"Q-310"_s, u"A4白紙"_s});
    cmb見積書用紙->SetText(u"A4白紙"_s);
}

// full also empties the number box and reloads the lookup lists; false keeps the number and the
// lists. Either way the loaded quotation is forgotten.
void Mitumori::Clear見積書(bool full) {
    loadedNumber_.reset();
    if (full) txt伝票番号->clear();
    for (TextBox* t : {txtふりがな, txt住所1, txt住所2, txt電話番号}) t->clear();
    txt日付->SetValue(Value(Today()));
    txt郵便番号->clear();
    for (ComboBox* c : {cmb敬称, cmb顧客名, cmb税区分, cmb税端数, cmb担当, cmb税処理}) c->SetText(QString());
    for (TextBox* t : {txt売上伝票番号, txt印刷名}) t->clear();
    for (NumberBox* n : {txt締日, txt支払日}) n->SetValue(Value());
    cmb支払月->SetWords(支払月Words);
    cmb支払月->SetText(QString());
    Clear見積明細();
    cmb税区分->SetWords(税区分Words);
    cmb税区分->SetText(u"外税"_s);
    cmb税端数->SetWords(税端数Words);
    cmb税端数->SetText(u"切り捨て"_s);
    cmb売上区分->SetWords(売上区分Words);
    // An empty company 売上区分 falls back to 売掛.
    cmb売上区分->SetText(自社情報Settings.売上区分.isEmpty() ? u"売掛"_s : 自社情報Settings.売上区分);
    txt合計->SetValue(Value());
    // The tax totals are emptied only when their frames are in use.
    if (自社情報Settings.見積税計算) {
        txt税計->SetValue(Value());
        txt税抜計->SetValue(Value());
    }
    txt納期->clear();
    // With sales history off, the product list is reloaded on each clear; with it on, the list is
    // left alone.
    if (!自社情報Settings.売上実績) Read商品名in見積();
    if (full) readLists();
    // Each condition combo starts on its first item; one with an empty list keeps its text.
    for (ComboBox* c : {cmb支払条件, cmb受渡場所, cmb有効期限})
        if (c->count() > 0) c->SetText(c->itemText(0));
    txt件名->clear();
    txtメモ->clear();
    Cnメモ->hide();
    Ct見積条件->hide();
    cmb顧客区分->SetText(QString());
    txtFAX->clear();
    // Quick load starts checked only when the company setting reads exactly クイック.
    chk顧客クイック->setChecked(自社情報Settings.顧客クイック == u"クイック");
    SSTab1->SetTab(0);
    num粗利->SetValue(Value());
    cmb見積書用紙->SetWords(kPapers);
    cmb見積書用紙->SetText(用紙Settings.見積書用紙);
}

// Fills the customer, class, staff, title, condition, unit and product-class lists; called on a
// full clear and when a quotation is handed over.
void Mitumori::readLists() {
    AddCmd顧客名in見積();
    Read顧客区分();
    Read担当in見積();
    Read敬称in見積();
    Read支払条件();
    Read受渡場所();
    Read有効期限();
    Read単位in見積();
    Read商品区分();
}

// Clears only the customer fields, leaving number, date, lines and totals. Tax class and rounding
// come from the company settings, not the fixed 外税 and 切り捨て of Clear見積書.
void Mitumori::Clear個人情報_見積() {
    for (TextBox* t : {txtふりがな, txt住所1, txt住所2, txt電話番号, txt郵便番号}) t->clear();
    for (ComboBox* c : {cmb敬称, cmb顧客名, cmb税区分, cmb税端数, cmb担当}) c->SetText(QString());
    cmb税区分->SetWords(税区分Words);
    cmb税区分->SetText(自社情報Settings.税区分);
    cmb税端数->SetWords(税端数Words);
    cmb税端数->SetText(自社情報Settings.税端数);
}

// ---------------------------------------------------------------- buttons and keys

void Mitumori::cmd戻る_Click() { BackButton(); }
void Mitumori::cmdメニュー_Click() { MenuButton(); }
void Mitumori::cmd閉じる_Click() { CloseToMenu(); }
void Mitumori::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

void Mitumori::cmdクリア_Click() {
    Clear見積書(true);
    txt伝票番号->setText(next見積番号());
    txt伝票番号->setFocus();
}

void Mitumori::cmd見積一覧_Click() {
    // The list takes the customer and the date only when both are set.
    if (!cmb顧客名->Text().isEmpty()) FormHandOver.List名称 = cmb顧客名->Text();
    if (const Value d = txt日付->GetValue(); !d.isNull()) FormHandOver.List日付 = d.toDate();
    OpenScreen(u"MitumoriList"_s);
}

void Mitumori::cmd売上伝票_Click() {
    // The sales slip made from this quotation; with none the slip shows as it is.
    FormHandOver.Open売上伝票番号 = txt売上伝票番号->text();
    OpenScreen(u"Uden"_s);
}

// Esc first closes the register choice panel and returns to the date box; only with that panel
// hidden does it close the window.
void Mitumori::EscKey() {
    if (SelEnt->isVisible()) {
        SelEnt->hide();
        txt日付->setFocus();
        return;
    }
    UnloadNow();
}

void Mitumori::cmd税計算_Click() {
    // For the rest of the run; the company row is not written.
    bool& on = 自社情報Settings.見積税計算;
    // Flipping the setting in memory shows or hides the tax and untaxed-total frames and
    // recalculates the lines under the new mode.
    on = !on;
    Cn税->setVisible(on);
    Cn税抜計->setVisible(on);
    Calc明細();
}

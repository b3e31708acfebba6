/*
 * The customer screen. A grid over w顧客一覧 lists customers, filtered by kind and sorted by the
 * chosen order, and its marks drive deletion and printing. A two-page detail panel edits one
 * customer: it is read when the name box loses focus and saved by 登録. A print panel offers tack
 * labels, a list or a detailed list, each printed or previewed. Shared party helpers called with
 * k顧客 do the database work. Focus moves follow the PanelKey table in eventFilter. TackForm9146
 * picks the starting cell of the 12-cell label sheet, which is kept in TackStartPos for the next
 * tack print.
 */
#include "app/masters/Kokyaku.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/base/Messages.h"
#include "app/core/codes.h"
#include "app/core/masters.h"
#include "app/core/postal.h"
#include "app/masters/MasterLookups.h"
#include "app/masters/MasterPrinting.h"
#include "app/masters/MasterPrints.h"
#include "app/masters/PartyFields.h"
#include "app/printing/PrintHandOver.h"
#include "app/shell/ControlHelpers.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(Kokyaku);
VKT_REGISTER_FORM(TackForm9146);

namespace {

// Column 0 is the mark and column 1 the name; these two stay frozen while the rest scroll. Every
// column but the mark is locked, so marks are the only edit the grid allows.
constexpr GridColumn kKokyakuColumns[] = {
    {.field = u"チェック", .caption = u"", .widthTwips = 435, .align = GridAlign::Centre, .kind = CellKind::Check, .frozen = true, .ime = Ime::Off},
    {.field = u"名称", .caption = u"顧客名", .widthTwips = 3000, .locked = true, .frozen = true, .ime = Ime::Off},
    {.field = u"電話番号", .caption = u"電話番号", .widthTwips = 1600, .locked = true, .ime = Ime::Off},
    {.field = u"郵便番号", .caption = u"郵便番号", .widthTwips = 1100, .locked = true, .ime = Ime::Off},
    {.field = u"住所1", .caption = u"住所1", .widthTwips = 3600, .locked = true, .ime = Ime::Off},
    {.field = u"住所2", .caption = u"住所2", .widthTwips = 3000, .locked = true, .ime = Ime::Off},
    {.field = u"敬称", .caption = u"敬称", .widthTwips = 800, .locked = true, .ime = Ime::Off},
};

// Buttons are laid out kW twips apart from x 600, all in the row at kTop.
constexpr int kTop = 700, kW = 840;
const FormButton<Kokyaku> kKokyakuButtons[] = {
    {0, u"cmd読込", u"読込", &Kokyaku::cmd読込_Click, {600, kTop, kW, 600}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {600 + kW, kTop, kW, 600}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {600 + 2 * kW, kTop, kW, 600}},
    {Qt::Key_F3, u"cmd顧客参照", u"顧客", &Kokyaku::cmd顧客参照_Click, {600 + 3 * kW, kTop, kW, 600}},
    {Qt::Key_F6, u"cmd削除", u"行削除", &Kokyaku::cmd削除_Click, {600 + 4 * kW, kTop, kW, 600}},
    {Qt::Key_F7, u"cmd印刷", u"印刷", &Kokyaku::cmd印刷_Click, {600 + 5 * kW, kTop, kW, 600}},
    {Qt::Key_F8, u"cmd詳細", u"詳細", &Kokyaku::cmd詳細_Click, {600 + 6 * kW, kTop, kW, 600}},
    // With the detail panel shown, F9 clears the panel (the button is disabled then).
    {Qt::Key_F9, u"cmdクリア", u"クリア", &Kokyaku::cmdクリア_Key, {600 + 7 * kW, kTop, kW, 600}, true},
    {Qt::Key_F11, u"cmd全選択", u"全選択", &Kokyaku::cmd全選択_Click, {600 + 8 * kW, kTop, kW, 600}},
    {Qt::Key_F12, u"cmd全解除", u"全解除", &Kokyaku::cmd全解除_Click, {600 + 9 * kW, kTop, kW, 600}},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {600 + 10 * kW, kTop, kW, 600}},
    {Qt::Key_F5, nullptr, nullptr, &Kokyaku::keyF5},
    {Qt::Key_Escape, nullptr, nullptr, &Kokyaku::keyEsc},
};

// The controls the detail panel disables while it is shown.
constexpr const char16_t* kKokyakuPanelDisables[] = {u"cmdクリア", u"cmd詳細", u"cmd削除", u"cmd全解除", u"cmd全選択", u"cmd読込"};

// Keys of the panel's fields.
constexpr PanelKey kKokyakuPanelKeys[] = {
    {u"cmb敬称", kEnter, u"cmb顧客区分", -1}, {u"cmb敬称", Qt::Key_Right, u"cmb顧客区分", -1},
    {u"cmb敬称", Qt::Key_Left, u"txt顧客名", -1}, {u"cmb敬称", Qt::Key_Delete, nullptr, -1},
    {u"cmb顧客区分", kEnter, u"txtふりがな", -1}, {u"cmb顧客区分", Qt::Key_Right, u"txtふりがな", -1},
    {u"cmb顧客区分", Qt::Key_Left, u"cmb敬称", -1},
    {u"chkクイック読込", kEnter, u"txt郵便番号", -1}, {u"chkクイック読込", Qt::Key_Down, u"txt郵便番号", -1},
    {u"chkクイック読込", Qt::Key_Up, u"txtFAX", -1},
    {u"cmb税区分", kEnter, u"cmb税端数", -1}, {u"cmb税区分", Qt::Key_Right, u"cmb税端数", -1},
    {u"cmb税区分", Qt::Key_Left, u"txt住所2", -1},
    {u"cmb税端数", kEnter, u"cmb税処理", -1}, {u"cmb税端数", Qt::Key_Right, u"cmb税処理", -1},
    {u"cmb税端数", Qt::Key_Left, u"cmb税区分", -1},
    {u"cmb税処理", kEnter, u"txt締日", 1}, {u"cmb税処理", Qt::Key_Right, u"txt締日", 1},
    {u"cmb税処理", Qt::Key_Left, u"cmb税端数", -1},
    {u"txt締日", kEnter, u"cmb支払月", -1}, {u"txt締日", Qt::Key_Right, u"cmb支払月", -1},
    {u"txt締日", Qt::Key_Left, u"cmb税処理", 0},
    {u"cmb支払月", kEnter, u"txt備考", -1}, {u"cmb支払月", Qt::Key_Right, u"txt備考", -1},
    {u"cmb支払月", Qt::Key_Left, u"txt締日", -1},
    {u"txt備考", kEnter, u"txt顧客名", 0}, {u"txt備考", Qt::Key_Right, u"txt顧客名", 0},
    {u"txt備考", Qt::Key_Left, u"cmb支払月", -1}, {u"txt備考", Qt::Key_Delete, nullptr, -1},
};

// The subject given to ReportDbFailure for any failed read or bind of the list.
const QString kKokyakuListRead = u"顧客一覧の読み込み"_s;
// The three word lists are set on the tax boxes by FormInit and again by each panel clear.
const QStringList kTax区分{u"外税"_s, u"内税"_s, u"非課税"_s};
const QStringList kTax端数{u"切り捨て"_s, u"四捨五入"_s, u"切り上げ"_s};
const QStringList kTax処理{u"伝票"_s, u"請求書"_s};

}  // namespace

Kokyaku::Kokyaku() : Form(u"Kokyaku"_s) {
    Setup(u"顧客情報"_s, 10860, 8040);
    MakeLabel(this, u"lbl顧客区分"_s, u"顧客区分"_s, {600, 180, 900, 360});
    cmb顧客区分選択 = Place<ComboBox>(this, u"cmb顧客区分選択"_s, {1500, 180, 2400, 360});
    MakeLabel(this, u"lbl表示順"_s, u"表示順"_s, {4100, 180, 800, 360});
    Cmb表示順 = Place<ComboBox>(this, u"Cmb表示順"_s, {4900, 180, 1800, 360});
    MakeLabel(this, u"lbl顧客数"_s, u"顧客数"_s, {6900, 180, 800, 360});
    txt顧客数 = Place<TextBox>(this, u"txt顧客数"_s, {7700, 180, 1200, 360});
    txt顧客数->setReadOnly(true);
    txt顧客数->setAlignment(Qt::AlignRight);
    // Both boxes above the list are filtered, so Enter and the arrows move between them.
    for (QWidget* w : std::initializer_list<QWidget*>{cmb顧客区分選択, Cmb表示順}) {
        SetInputPalette(w);
        w->installEventFilter(this);
    }
    auto* hint = MakeButton(this, u"cmdHint"_s, QString(), {120, kTop, 420, 600});
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    hint->setToolTip(u"ヒント"_s);
    connect(hint, &QPushButton::clicked, this, &Kokyaku::cmdHint_Click);
    SetButtons(this, kKokyakuButtons);
    MakeKeyLegend(MakeFrame(this, u"lblKeys"_s, {600, kTop + 620, 11 * kW, 240}), u"F1 F2 F3 F6 F7 F8 F9 F11 F12 ESC",
                  {u"cmd戻る", u"cmdメニュー", u"cmd顧客参照", u"cmd削除", u"cmd印刷", u"cmd詳細", u"cmdクリア", u"cmd全選択",
                   u"cmd全解除", u"cmd閉じる"});

    Grid顧客一覧 = Place<DataGrid>(this, u"Grid顧客一覧"_s, {300, 1980, 10260, 5715});
    Grid顧客一覧->SetColumns(kKokyakuColumns);
    Grid顧客一覧->SetEditable(true);
    connect(Grid顧客一覧, &DataGrid::DoubleClick, this, [this](int row, int col) {
        // The mark cell has flipped once by itself; elsewhere the row's mark toggles.
        if (col == cPartyMark || row < 0) return;
        // The toggled mark is written through the grid; a failure is reported.
        try {
            Grid顧客一覧->SetCell(row, cPartyMark, !Grid顧客一覧->Cell(row, cPartyMark).toBool());
        } catch (const DbError& e) {
            ReportDbFailure(e, u"顧客一覧の変更"_s);
        }
    });
    connect(Grid顧客一覧, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"顧客一覧の変更"_s); });
    // The filter swallows printable keys typed into the grid.
    Grid顧客一覧->installEventFilter(this);

    PBar = new ProgressBar(this);
    PBar->setObjectName(u"PBar"_s);
    PlaceTwips(PBar, 2400, 4200, 6000, 400);
    PBar->hide();
    // The panels are created after the grid; as later siblings they are drawn over it, and each is
    // hidden until it is shown.
    buildPanel();
    buildPrintPanel();
}

void Kokyaku::buildPanel() {
    Cn顧客詳細 = MakeFrame(this, u"Cn顧客詳細"_s, {1440, 2220, 8385, 5205});
    SSTab1 = Place<TabStrip>(Cn顧客詳細, u"SSTab1"_s, {60, 60, 8265, 5085});
    QWidget* p1 = SSTab1->AddPage(u"顧客詳細 １"_s);
    QWidget* p2 = SSTab1->AddPage(u"顧客詳細 ２"_s);
    // Each label is named "lbl" plus the field name and has a fixed 1000×330 twip size.
    auto label = [](QWidget* p, const QString& name, const QString& text, int left, int top) {
        MakeLabel(p, u"lbl"_s + name, text, {left, top, 1000, 330});
    };
    // The page's rows start at 180 twips and lie 450 twips apart.
    int top = 180;
    label(p1, u"顧客名"_s, u"顧客名"_s, 120, top);
    txt顧客名 = PartyTextBox(p1, u"txt顧客名"_s, {1140, top, 4000, 330}, 40);
    cmb敬称 = Place<ComboBox>(p1, u"cmb敬称"_s, {5200, top, 1200, 330});
    top += 450;
    label(p1, u"顧客区分"_s, u"顧客区分"_s, 120, top);
    cmb顧客区分 = Place<ComboBox>(p1, u"cmb顧客区分"_s, {1140, top, 2000, 330});
    label(p1, u"ふりがな"_s, u"ふりがな"_s, 3300, top);
    txtふりがな = PartyTextBox(p1, u"txtふりがな"_s, {4300, top, 2100, 330}, 30);
    top += 450;
    label(p1, u"電話番号"_s, u"電話番号"_s, 120, top);
    txt電話番号 = PartyTextBox(p1, u"txt電話番号"_s, {1140, top, 2000, 330}, 14);
    label(p1, u"FAX"_s, u"FAX"_s, 3300, top);
    txtFAX = PartyTextBox(p1, u"txtFAX"_s, {4300, top, 2100, 330}, 14);
    top += 450;
    chkクイック読込 = Place<QCheckBox>(p1, u"chkクイック読込"_s, {1140, top, 1800, 330});
    chkクイック読込->setText(u"クイック読込"_s);
    label(p1, u"郵便番号"_s, u"郵便番号"_s, 3300, top);
    txt郵便番号 = PartyTextBox(p1, u"txt郵便番号"_s, {4300, top, 1500, 330}, 14, true);
    auto* postal = MakeButton(p1, u"cmd郵便番号"_s, u"〒"_s, {5850, top, 450, 330});
    connect(postal, &QPushButton::clicked, this, &Kokyaku::cmd郵便番号_Click);
    top += 450;
    label(p1, u"住所1"_s, u"住所１"_s, 120, top);
    txt住所1 = PartyTextBox(p1, u"txt住所1"_s, {1140, top, 5300, 330}, 40);
    top += 450;
    label(p1, u"住所2"_s, u"住所２"_s, 120, top);
    txt住所2 = PartyTextBox(p1, u"txt住所2"_s, {1140, top, 5300, 330}, 40);
    top += 450;
    label(p1, u"Mail"_s, u"E-Mail"_s, 120, top);
    txtMail = PartyTextBox(p1, u"txtMail"_s, {1140, top, 5300, 330}, 40);
    top += 450;
    label(p1, u"税処理"_s, u"税処理"_s, 120, top);
    cmb税区分 = Place<ComboBox>(p1, u"cmb税区分"_s, {1140, top, 1300, 330});
    cmb税端数 = Place<ComboBox>(p1, u"cmb税端数"_s, {2500, top, 1300, 330});
    cmb税処理 = Place<ComboBox>(p1, u"cmb税処理"_s, {3860, top, 1300, 330});
    const std::pair<const char16_t*, const char16_t*> buttons1[] = {
        {u"cmd詳細閉じる", u"閉じる"}, {u"cmd登録", u"登録"}, {u"cmd顧客詳細クリア", u"クリア"}};
    // Three buttons are stacked at x 6900, 700 twips apart, and the index picks each one's
    // handler.
    for (int i = 0; i < 3; ++i) {
        auto* b = MakeButton(p1, QString::fromUtf16(buttons1[i].first), QString::fromUtf16(buttons1[i].second),
                             {6900, 180 + i * 700, 1100, 600});
        if (i == 0) connect(b, &QPushButton::clicked, this, &Kokyaku::cmd詳細閉じる_Click);
        if (i == 1) connect(b, &QPushButton::clicked, this, &Kokyaku::cmd登録_Click);
        // This clear also empties the name, and the focus goes back to it.
        if (i == 2) connect(b, &QPushButton::clicked, this, [this] { 顧客詳細クリア(true); txt顧客名->setFocus(); });
    }

    top = 180;
    label(p2, u"売上区分"_s, u"売上区分"_s, 120, top);
    cmb売上区分 = Place<ComboBox>(p2, u"cmb売上区分"_s, {1140, top, 1300, 330});
    label(p2, u"締日"_s, u"締日"_s, 2600, top);
    txt締日 = PartyTextBox(p2, u"txt締日"_s, {3200, top, 600, 330}, 2, true);
    label(p2, u"支払日"_s, u"支払日"_s, 3900, top);
    txt支払日 = PartyTextBox(p2, u"txt支払日"_s, {4600, top, 600, 330}, 2, true);
    label(p2, u"支払月"_s, u"支払月"_s, 5300, top);
    cmb支払月 = Place<ComboBox>(p2, u"cmb支払月"_s, {5900, top, 1000, 330});
    top += 450;
    // The frame holds the label and the box; both widen for era dates.
    Cn登録日 = MakeFrame(p2, u"Cn登録日"_s, {60, top - 60, 2355, 450});
    label(Cn登録日, u"登録日"_s, u"登録日"_s, 60, 60);
    dt登録日 = Place<DateBox>(Cn登録日, u"dt登録日"_s, {960, 60, 1335, 330});
    label(p2, u"請求先名"_s, u"請求先名"_s, 3240, top);
    txt請求先名 = PartyTextBox(p2, u"txt請求先名"_s, {4200, top, 2700, 330}, 100);
    top += 450;
    label(p2, u"印刷名"_s, u"印刷名"_s, 120, top);
    txt印刷名 = PartyTextBox(p2, u"txt印刷名"_s, {1140, top, 5700, 330}, 30);
    top += 450;
    label(p2, u"備考"_s, u"備考"_s, 120, top);
    txt備考 = Place<QPlainTextEdit>(p2, u"txt備考"_s, {1140, top, 5700, 2600});
    const std::pair<const char16_t*, const char16_t*> buttons2[] = {
        {u"cmd請求先", u"請求先"}, {u"cmd登録2", u"登録"}, {u"cmd詳細閉じる2", u"閉じる"}};
    for (int i = 0; i < 3; ++i) {
        auto* b = MakeButton(p2, QString::fromUtf16(buttons2[i].first), QString::fromUtf16(buttons2[i].second),
                             {6900, 180 + i * 700, 1100, 600});
        if (i == 0) connect(b, &QPushButton::clicked, this, &Kokyaku::cmd請求先_Click);
        if (i == 1) connect(b, &QPushButton::clicked, this, &Kokyaku::cmd登録_Click);
        if (i == 2) connect(b, &QPushButton::clicked, this, &Kokyaku::cmd詳細閉じる_Click);
    }
    // Both boxes take typed text. A value not yet in the list is registered on focus-out by
    // registerCode.
    for (ComboBox* c : {cmb敬称, cmb顧客区分}) c->SetTypingAllowed(true);
    // Every control the key table starts from gets the filter, so its Enter and arrow keys reach
    // eventFilter.
    for (const PanelKey& k : kKokyakuPanelKeys) findChild<QWidget*>(QString::fromUtf16(k.from))->installEventFilter(this);
    // These four also need focus-out handling: the detail read, the postal lookup and the
    // registration of codes.
    for (QWidget* w : std::initializer_list<QWidget*>{txt顧客名, txt郵便番号, cmb敬称, cmb顧客区分}) w->installEventFilter(this);
    Cn顧客詳細->hide();
}

void Kokyaku::buildPrintPanel() {
    Cn印刷選択 = MakeFrame(this, u"Cn印刷選択"_s, {3840, 1740, 4200, 2600});
    const char16_t* captions[] = {u"タックシール", u"顧客リスト", u"顧客リスト詳細",
                                  u"タックシールプレビュー", u"顧客リストプレビュー", u"詳細プレビュー"};
    for (int i = 0; i < 6; ++i) {
        // Six options. Options 0–2 print and options 3–5 preview the same three layouts (see
        // cmd印刷開始_Click).
        opt印刷種類1[i] = Place<QRadioButton>(Cn印刷選択, u"opt印刷種類1_"_s + QString::number(i), {120, 120 + i * 400, 2600, 360});
        opt印刷種類1[i]->setText(QString::fromUtf16(captions[i]));
    }
    const std::pair<const char16_t*, const char16_t*> buttons[] = {
        {u"cmd印刷開始", u"印刷"}, {u"cmdオプション", u"位置"}, {u"cmd選択閉じる", u"閉じる"}};
    // Parallel to buttons: button i calls handlers[i].
    void (Kokyaku::*handlers[])() = {&Kokyaku::cmd印刷開始_Click, &Kokyaku::cmdオプション_Click, &Kokyaku::cmd選択閉じる_Click};
    for (int i = 0; i < 3; ++i) {
        auto* b = MakeButton(Cn印刷選択, QString::fromUtf16(buttons[i].first), QString::fromUtf16(buttons[i].second),
                             {2900, 120 + i * 700, 1100, 600});
        connect(b, &QPushButton::clicked, this, handlers[i]);
    }
    Cn印刷選択->hide();
}

void Kokyaku::Form_Load() {
    CenterOnOwner();
    FormInit();
    Read顧客一覧();
    // Each load starts tack printing again at cell 0.
    TackStartPos = 0;
    // The list is read before the code boxes are filled; SetComb顧客 then leaves the filter empty.
    SetComb顧客();
}

void Kokyaku::FormInit() {
    // The era pattern needs a wider box: box and frame both grow by 720 twips (2055 against 1335,
    // 3075 against 2355). The other branch puts them back, so a change of setting shows on the
    // next init.
    if (自社情報Settings.年号 == u"和暦") {
        dt登録日->SetPatterns(u"gggee年mm月dd日"_s, u"gggee年mm月dd日"_s, u"gggee年mm月"_s);
        dt登録日->resize(TwipsToPixels(2055), dt登録日->height());
        Cn登録日->resize(TwipsToPixels(3075), Cn登録日->height());
    } else {
        dt登録日->SetPatterns(u"yyyy/mm/dd"_s, u"yyyy/mm/dd"_s, u"yyyy/mm"_s);
        dt登録日->resize(TwipsToPixels(1335), dt登録日->height());
        Cn登録日->resize(TwipsToPixels(2355), Cn登録日->height());
    }
    Cmb表示順->SetWords({u"登録順"_s, u"ふりがな"_s, u"新規登録順"_s});
    // The order of the list comes from the company settings.
    Cmb表示順->SetText(自社情報Settings.顧客情報読込順);
    cmb税区分->SetWords(kTax区分);
    cmb税処理->SetWords(kTax処理);
    cmb税端数->SetWords(kTax端数);
    // This list has an empty entry. Each panel clear replaces it with the five-word list of
    // 顧客詳細クリア.
    cmb支払月->SetWords({u"同月"_s, u"翌月"_s, u"翌々月"_s, u"３ヶ月"_s, QString()});
    cmb支払月->SetText({});
    setListControls(true);
    try {
        Grid顧客一覧->BindTable([] { return DataEnv.WorkDB; }, u"w顧客一覧"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, kKokyakuListRead);
    }
}

void Kokyaku::rebind() { RebindPartyList(Grid顧客一覧, kKokyakuListRead); }

// Besides emptying the list, hides the panel and enables the list's controls again.
void Kokyaku::Clear顧客一覧() {
    ClearPartyList(Grid顧客一覧, k顧客, u"顧客一覧のクリア"_s, kKokyakuListRead);
    Cn顧客詳細->hide();
    setListControls(true);
}

void Kokyaku::Read顧客一覧() {
    // The count returned by the shared read is shown beside the list.
    const qint64 count = ReadPartyListShown(Grid顧客一覧, k顧客, cmb顧客区分選択->Text(), Cmb表示順->Text(), PBar, kKokyakuListRead);
    txt顧客数->setText(QString::number(count));
    Grid顧客一覧->setFocus();
}

void Kokyaku::OnOff顧客リスト(bool on) { MarkPartyList(Grid顧客一覧, k顧客, on, u"顧客一覧の変更"_s, kKokyakuListRead); }

void Kokyaku::Delete顧客削除() {
    // An empty list, with no current row, ends at once.
    if (Grid顧客一覧->CurrentRow() < 0) return;
    // With no answer (nullopt) the action ends without deleting.
    const std::optional<bool> marked = AnyMarked(Grid顧客一覧, k顧客, kKokyakuListRead);
    if (!marked) return;
    // The search for a mark leaves the grid back on its first row.
    Grid顧客一覧->SetCurrentRow(0);
    // With nothing marked the focus goes to the order box, without a message.
    if (!*marked) {
        Cmb表示順->setFocus();
        return;
    }
    PartyDeleteResult result;
    const EntryResult r = RunEntry({.subject = u"指定された顧客"_s,
                                    .ask = Msg::削除伝票確認2,
                                    .notice = EntryDesc::Notice::Never,
                                    .what = u"顧客の削除"_s},
                                   [&] { result = DeleteMarkedParties(k顧客); });
    // After a failure the names refused before it are still told, but the list is not read again.
    if (r == EntryResult::Declined) return;
    // A refused customer is no failure: each is told, the others are gone.
    for (const QString& name : result.refused) ShowMsg(Msg::削除削除不可能, name + u"は売上一覧で登録済みなので"_s);
    if (r == EntryResult::Done) Read顧客一覧();
}

void Kokyaku::SetComb顧客() {
    try {
        // Both lists come from the code table. The filter box gets a leading empty entry, which
        // stands for all kinds.
        cmb敬称->SetWords(ReadCodeList(u"敬称"_s));
        cmb敬称->SetText({});
        const QStringList kinds = ReadCodeList(u"顧客区分"_s);
        cmb顧客区分選択->SetWords(QStringList{QString()} + kinds);
        cmb顧客区分選択->SetText({});
        cmb顧客区分->SetWords(kinds);
        cmb顧客区分->SetText({});
    } catch (const DbError& e) {
        ReportDbFailure(e, u"コード表の読み込み"_s);
    }
}

void Kokyaku::SetFocusTargetLine顧客リスト(const QString& name) { MovePartyListTo(Grid顧客一覧, cPartyName, name); }

// A cancelled lookup does nothing. With the panel open, the chosen customer is also loaded into
// it.
void Kokyaku::cmd顧客参照_Click() {
    const auto name = LookupCustomer(this);
    if (!name) return;
    SetFocusTargetLine顧客リスト(*name);
    if (Cn顧客詳細->isVisible()) {
        txt顧客名->setText(*name);
        Read顧客詳細();
        cmb敬称->setFocus();
    } else {
        Grid顧客一覧->setFocus();
    }
}

// Disables the controls that conflict with the detail panel; 顧客参照 stays enabled in both states.
void Kokyaku::setListControls(bool enabled) {
    for (const char16_t* name : kKokyakuPanelDisables) Button(QString::fromUtf16(name))->setEnabled(enabled);
    Cmb表示順->setEnabled(enabled);
    Button(u"cmd顧客参照"_s)->setEnabled(true);
}

// Opens on page 1 and hides the print panel. The current row's customer is loaded when the row has
// a name; with no row, Null is used and the panel stays as it was.
void Kokyaku::cmd詳細_Click() {
    SSTab1->SetTab(0);
    Cn印刷選択->hide();
    Cn顧客詳細->show();
    Cn顧客詳細->raise();
    setListControls(false);
    const int row = Grid顧客一覧->CurrentRow();
    const Value name = row < 0 ? Value() : Grid顧客一覧->Cell(row, cPartyName);
    if (!name.isNull() && !name.toString().isEmpty()) {
        txt顧客名->setText(name.toString());
        Read顧客詳細();
    }
    txt顧客名->setFocus();
}

void Kokyaku::cmd詳細閉じる_Click() {
    Cn顧客詳細->hide();
    setListControls(true);
    Grid顧客一覧->setFocus();
}

// The F9 handler. With the panel shown it clears the panel, because the button is disabled then;
// otherwise it clears the list.
void Kokyaku::cmdクリア_Key() {
    if (Cn顧客詳細->isVisible()) {
        顧客詳細クリア(true);
        txt顧客名->setFocus();
        return;
    }
    Clear顧客一覧();
    Cmb表示順->setFocus();
}

// F5 saves only while the panel is shown; otherwise it only focuses the list.
void Kokyaku::keyF5() {
    if (Cn顧客詳細->isVisible()) cmd登録_Click();
    else Grid顧客一覧->setFocus();
}

// Escape closes the print panel first. With the detail panel shown it only moves the focus to the
// list and leaves the panel open. Otherwise it unloads the form.
void Kokyaku::keyEsc() {
    if (Cn印刷選択->isVisible()) Cn印刷選択->hide();
    else if (Cn顧客詳細->isVisible()) Grid顧客一覧->setFocus();
    else UnloadNow();
}

void Kokyaku::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

// The defaults of a new customer: 売掛, plus the company's tax class, rounding and handling.
PartyDetail Kokyaku::cleared() const {
    PartyDetail p;
    p.取引区分 = u"売掛"_s;
    p.税区分 = 自社情報Settings.税区分;
    p.税端数 = 自社情報Settings.税端数;
    p.税処理 = 自社情報Settings.税処理;
    return p;
}

// withName false keeps the typed name. Read顧客詳細 relies on this, so the defaults show under the
// name when the customer has no record.
void Kokyaku::顧客詳細クリア(bool withName) {
    const QString name = txt顧客名->text();
    cmb税区分->SetWords(kTax区分);
    cmb税端数->SetWords(kTax端数);
    cmb税処理->SetWords(kTax処理);
    cmb売上区分->SetWords({u"売掛"_s, u"現金"_s, u"その他"_s});
    cmb支払月->SetWords({u"当月"_s, u"翌月"_s, u"翌々月"_s, u"３カ月"_s, u"６カ月"_s});
    PartyDetail p = cleared();
    p.名称 = withName ? QString() : name;
    show(p);
    // Runs after show, so the honorific and kind boxes end empty, and so does the list's filter
    // box.
    SetComb顧客();
}

void Kokyaku::show(const PartyDetail& p) {
    txt顧客名->setText(p.名称);
    txtふりがな->setText(p.ふりがな);
    cmb敬称->SetText(p.敬称);
    cmb顧客区分->SetText(p.区分);
    txt電話番号->setText(p.電話番号);
    txtFAX->setText(p.fax);
    txt郵便番号->setText(p.郵便番号);
    txt住所1->setText(p.住所1);
    txt住所2->setText(p.住所2);
    txtMail->setText(p.mail);
    chkクイック読込->setChecked(p.クイック);
    cmb税区分->SetText(p.税区分);
    cmb税端数->SetText(p.税端数);
    cmb税処理->SetText(p.税処理);
    cmb売上区分->SetText(p.取引区分);
    txt締日->setText(p.締日);
    txt支払日->setText(p.支払日);
    cmb支払月->SetText(p.支払月);
    // No registration date shows as an empty box.
    dt登録日->SetValue(p.登録日 ? Value(*p.登録日) : Value());
    txt請求先名->setText(p.請求先名);
    txt印刷名->setText(p.印刷名);
    txt備考->setPlainText(p.備考);
}

PartyDetail Kokyaku::gather() const {
    PartyDetail p;
    p.名称 = txt顧客名->text();
    p.ふりがな = txtふりがな->text();
    p.敬称 = cmb敬称->Text();
    p.区分 = cmb顧客区分->Text();
    p.電話番号 = txt電話番号->text();
    p.fax = txtFAX->text();
    p.郵便番号 = txt郵便番号->text();
    p.住所1 = txt住所1->text();
    p.住所2 = txt住所2->text();
    p.mail = txtMail->text();
    p.クイック = chkクイック読込->isChecked();
    p.税区分 = cmb税区分->Text();
    p.税端数 = cmb税端数->Text();
    p.税処理 = cmb税処理->Text();
    p.取引区分 = cmb売上区分->Text();
    p.締日 = txt締日->text();
    p.支払日 = txt支払日->text();
    p.支払月 = cmb支払月->Text();
    const Value d = dt登録日->GetValue();
    // Keeps only the date part; an empty box leaves 登録日 unset.
    if (!d.isNull()) p.登録日 = d.toDate().date();
    p.請求先名 = txt請求先名->text();
    p.印刷名 = txt印刷名->text();
    p.備考 = txt備考->toPlainText();
    return p;
}

void Kokyaku::Read顧客詳細() {
    const QString name = txt顧客名->text();
    // An empty name loads nothing and leaves the panel as it is.
    if (name.isEmpty()) return;
    顧客詳細クリア(false);
    try {
        // With no stored customer nothing is shown, and the cleared defaults stay.
        if (const auto p = LoadPartyDetail(k顧客, name, gather())) show(*p);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客情報の読み込み"_s);
    }
}

bool Kokyaku::Entry顧客詳細() {
    // An empty name counts as success: nothing is saved, but cmd登録_Click still reads the list
    // again.
    if (txt顧客名->text().isEmpty()) return true;
    const PartyDetail p = gather();
    const EntryResult r =
        RunEntry({.subject = p.名称, .notice = EntryDesc::Notice::Never}, [&] { EntryPartyDetail(k顧客, p); });
    if (r == EntryResult::Done) {
        顧客詳細クリア(true);
        txt顧客名->setFocus();
    }
    // Only a failure returns false; a declined save still lets the caller read the list.
    return r != EntryResult::Failed;
}

void Kokyaku::cmd登録_Click() {
    // The name is taken before saving, because a completed save clears the panel.
    const QString name = txt顧客名->text();
    // A failed save keeps the panel filled for another try: the list is not
    // read again, which would move the focus out of the name box and reload it.
    if (!Entry顧客詳細()) return;
    Read顧客一覧();
    if (!name.isEmpty()) SetFocusTargetLine顧客リスト(name);
    txt顧客名->setFocus();
}

void Kokyaku::registerCode(ComboBox* box, const QString& kind) {
    // An honorific must pass the 40-length check first; if it does not, nothing is registered.
    if (kind == u"敬称" && !ChkTextLength(box, 40)) return;
    const QString text = box->Text();
    // Registration runs only when the company setting for that kind is on: 敬称登録 for honorifics,
    // 顧客区分 for customer kinds.
    const bool on = kind == u"敬称" ? 自社情報Settings.敬称登録 : 自社情報Settings.顧客区分;
    if (text.isEmpty() || !on) return;
    try {
        // Only a true result refreshes the lists; false or no answer leaves the boxes as they are.
        if (AddCmdコード(kind, text).value_or(false)) {
            // SetComb顧客 empties all three boxes: their texts go back.
            const QString honorific = cmb敬称->Text(), kindText = cmb顧客区分->Text(),
                          filter = cmb顧客区分選択->Text();
            SetComb顧客();
            cmb敬称->SetText(honorific);
            cmb顧客区分->SetText(kindText);
            cmb顧客区分選択->SetText(filter);
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, kind + u"の登録"_s);
    }
}

void Kokyaku::cmd請求先_Click() {
    // Cleared before the lookup, so a cancel leaves Current顧客 without a name while the billing box
    // keeps its text.
    Current顧客.名称.clear();
    if (const auto name = LookupCustomer(this)) {
        Current顧客.名称 = *name;
        txt請求先名->setText(*name);
    }
    txt請求先名->setFocus();
}

void Kokyaku::cmd郵便番号_Click() { PickPostal(this, txt郵便番号, txt住所1); }

void Kokyaku::txt郵便番号_LostFocus() {
    AddressFromPostal(txt郵便番号, txt住所1);
}

void Kokyaku::cmd印刷_Click() {
    Cn顧客詳細->hide();
    Cn印刷選択->show();
    Cn印刷選択->raise();
    // Each opening preselects the first option, tack labels.
    opt印刷種類1[0]->setChecked(true);
}

void Kokyaku::cmd印刷開始_Click() {
    // Printing needs at least one marked row; without one a message is shown and the panel stays
    // open.
    const std::optional<bool> marked = AnyMarked(Grid顧客一覧, k顧客, kKokyakuListRead);
    if (!marked) return;
    if (!*marked) {
        ShowMsg(Msg::行指定指定なし);
        return;
    }
    // Option i runs actions[i % 3] with preview i >= 3. Example: option 4, 顧客リストプレビュー, calls
    // Prn顧客一覧(true).
    void (Kokyaku::*actions[])(bool) = {&Kokyaku::ExecTackPrn, &Kokyaku::Prn顧客一覧, &Kokyaku::Prn顧客詳細};
    for (int i = 0; i < 6; ++i)
        if (opt印刷種類1[i]->isChecked()) {
            (this->*actions[i % 3])(i >= 3);
            break;
        }
    // The panel hides after any printing attempt, including one with no option checked.
    Cn印刷選択->hide();
}

// Closing the print panel re-enables the list controls and returns to the order box.
void Kokyaku::cmd選択閉じる_Click() {
    Cn印刷選択->hide();
    setListControls(true);
    Cmb表示順->setFocus();
}

void Kokyaku::cmdオプション_Click() { ShowForm(u"TackForm9146"_s); }

void Kokyaku::Prn顧客一覧(bool preview) {
    try {
        Fill顧客一覧印刷();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客リストの印刷"_s);
        return;
    }
    // The filter text travels to the layout through 一覧印刷データ; a failed fill returns before the
    // layout runs.
    一覧印刷データ.顧客区分選択 = cmb顧客区分選択->Text();
    RunMasterLayout(u"rpt顧客一覧"_s, preview);
}

void Kokyaku::Prn顧客詳細(bool preview) {
    try {
        // The detail fill takes the kind filter directly, and the layout also gets it through
        // 一覧印刷データ.
        Fill顧客マスタ印刷(cmb顧客区分選択->Text());
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客リスト詳細の印刷"_s);
        return;
    }
    一覧印刷データ.顧客区分選択 = cmb顧客区分選択->Text();
    RunMasterLayout(u"rpt顧客詳細"_s, preview);
}

void Kokyaku::ExecTackPrn(bool preview) {
    try {
        // The sheet is filled from the cell chosen in TackForm9146.
        FillTackSheet(TackStartPos);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"タックシールの印刷"_s);
        return;
    }
    RunMasterLayout(u"rptTack9146"_s, preview);
}

bool Kokyaku::eventFilter(QObject* o, QEvent* e) {
    // Focus-outs are always passed on to Form once handled.
    if (e->type() == QEvent::FocusOut) {
        // Only a move within this window, not to another window or a popup.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (o == txt顧客名) Read顧客詳細();
            else if (o == txt郵便番号) txt郵便番号_LostFocus();
            else if (o == cmb敬称) registerCode(cmb敬称, u"敬称"_s);
            else if (o == cmb顧客区分) registerCode(cmb顧客区分, u"顧客区分"_s);
        }
        return Form::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress) return Form::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Printable keys in the list are swallowed, so typing never starts an edit there.
    if (o == Grid顧客一覧 && !k->text().isEmpty() && k->text().at(0).isPrint()) return true;
    // Enter, Up and Down alternate between the order box and the filter box.
    if (o == Cmb表示順) {
        if (enter || key == Qt::Key_Down || key == Qt::Key_Up) {
            cmb顧客区分選択->setFocus();
            return true;
        }
        return Form::eventFilter(o, e);
    }
    if (o == cmb顧客区分選択) {
        if (enter || key == Qt::Key_Down) {
            Cmb表示順->setFocus();
            return true;
        }
        // Delete erases the filter: back to all kinds.
        if (key == Qt::Key_Delete) {
            cmb顧客区分選択->SetText({});
            return true;
        }
        return Form::eventFilter(o, e);
    }
    // Enter in an empty honorific box with a list takes the list's first entry.
    if (o == cmb敬称 && enter && cmb敬称->Text().isEmpty() && cmb敬称->count() > 0) cmb敬称->setCurrentIndex(0);
    // The first matching entry wins. kEnter matches Return or Enter. An entry with no target
    // swallows the key, such as Delete in cmb敬称 or txt備考. A page of 0 or more switches the tab
    // first. Example: Enter in cmb税処理 turns to page 2 (index 1) and focuses txt締日.
    for (const PanelKey& pk : kKokyakuPanelKeys) {
        if (o->objectName() != QStringView(pk.from)) continue;
        if (pk.key == kEnter ? !enter : pk.key != key) continue;
        if (!pk.to) return true;
        if (pk.page >= 0) SSTab1->SetTab(pk.page);
        findChild<QWidget*>(QString::fromUtf16(pk.to))->setFocus();
        return true;
    }
    return Form::eventFilter(o, e);
}

// Cell k sits in column k % 2 and row k / 2 of a 2×6 sheet; for example cell 5 lies in column 1,
// row 2.
TackForm9146::TackForm9146() : Form(u"TackForm9146"_s) {
    Setup(u"タックシール印字位置指定"_s, 4200, 5600);
    // The close button is taken off the title bar, so the window closes by its 閉じる button or by an
    // unload.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    MakeLabel(this, u"Label1"_s, u"Morvex K-210 2 x 6"_s, {240, 120, 3700, 360});
    auto* frame = MakeFrame(this, u"Frame1"_s, {240, 540, 3720, 4080});
    for (int k = 0; k < 12; ++k) {
        auto* cell = Place<Frame3D>(frame, u"tacks"_s + QString::number(k), {120 + (k % 2) * 1760, 120 + (k / 2) * 640, 1700, 600});
        cell->setFrameShadow(QFrame::Raised);
        cell->setAutoFillBackground(true);
        cell->installEventFilter(this);
        tacks[k] = cell;
    }
    MakeLabel(this, u"Label2"_s, u"印刷開始位置をクリックしてください"_s, {240, 4740, 2700, 600});
    auto* close = MakeButton(this, u"cmd閉じる"_s, u"閉じる"_s, {3000, 4740, 960, 600});
    connect(close, &QPushButton::clicked, this, [this] { Unload(); });
    CenterOnScreen();
    // The picker shows the cell the next print begins on.
    paint(TackStartPos);
}

void TackForm9146::paint(int selected) {
    // The chosen cell gets the highlight colour and the rest white. A value outside 0–11 leaves
    // every cell white.
    for (int k = 0; k < 12; ++k) SetBackColor(tacks[k], k == selected ? 0x0072AF7B : 0x00FFFFFF);
}

// The choice takes effect at once: TackStartPos is set without a confirmation, and the next tack
// print starts there.
void TackForm9146::tacks_Click(int k) {
    paint(k);
    TackStartPos = k;
}

bool TackForm9146::eventFilter(QObject* o, QEvent* e) {
    // A mouse release on a cell selects it and is consumed; other events go on to Form.
    if (e->type() == QEvent::MouseButtonRelease)
        for (int k = 0; k < 12; ++k)
            if (o == tacks[k]) {
                tacks_Click(k);
                return true;
            }
    return Form::eventFilter(o, e);
}

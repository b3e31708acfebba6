/*
 * Builds the maintenance screen as a tab strip with one page per kHosyuTabs entry. Each page gets
 * a hint button and a tab widget, and each tab widget reaches the frame through the shared
 * HosyuContext. The context carries the progress bar and a BindKey callback that records buttons
 * by name in keyButtons_. Form_KeyDown matches those buttons against kHosyuKeys, so a function key
 * clicks a button only while its own tab is showing. Form_Load shows the form, runs FormInit,
 * brings each tab back to its starting state and data, and selects the opening-balance tab.
 */
#include "app/maintenance/Hosyu.h"

#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/maintenance/HosyuBalanceTabs.h"
#include "app/maintenance/HosyuConversionTab.h"
#include "app/maintenance/HosyuDeleteTab.h"
#include "app/maintenance/HosyuFileTabs.h"
#include "app/maintenance/HosyuImportTab.h"
#include "app/maintenance/HosyuRenameTabs.h"
#include "app/shell/Hint.h"
#include "platform/db/Database.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

VKT_REGISTER_FORM(Hosyu);

using namespace Qt::StringLiterals;

namespace {

// The navigation, in a frame at the top right of the first tab; F1, F2 and
// Esc work on every tab.
const FormButton<Hosyu> kNavigation[] = {
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {120, 300, 900, 600}, true},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {1080, 300, 900, 600}, true},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {2040, 300, 900, 600}},
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
};

// In twips. The form is made 120 larger each way than this area.
constexpr Twips kTabArea{60, 60, 13500, 8400};
constexpr Twips kHintAt{12300, 120, 900, 420};

}  // namespace

Hosyu::Hosyu() : Form(u"Hosyu"_s) {
    Setup(u"保守"_s, kTabArea.width + 120, kTabArea.height + 120);
    build();
}

void Hosyu::build() {
    SSTab1 = Place<TabStrip>(this, u"SSTab1"_s, kTabArea);
    ctx_.form = this;
    // Set before any tab is built, because the tab constructors call BindKey to register their
    // buttons.
    ctx_.BindKey = [this](const QString& name, CommandButton* b) { keyButtons_.insert(name, b); };

    QWidget* pages[kHosyuTabCount];
    for (int i = 0; i < kHosyuTabCount; ++i) {
        pages[i] = SSTab1->AddPage(QString::fromUtf16(kHosyuTabs[i].caption));
        const QString hint = QString::fromUtf16(kHosyuTabs[i].hint);
        CommandButton* b = MakeButton(pages[i], hint, u"ヒント"_s, kHintAt);
        // The hint text is captured by value, so each button shows its own page's text.
        connect(b, &QPushButton::clicked, this, [this, hint] { ShowHint(this, hint); });
        hintButtons << b;
    }

    Frame3D* nav = MakeFrame(pages[HosyuTab::期首登録], u"FrameNavigation"_s, {9000, 600, 3060, 1020});
    SetButtons(nav, kNavigation);
    MakeKeyLegend(MakeLegendStrip(nav, u"lblNavigationKeys"_s, {120, 60, 2820, 240}), u"F1 F2 ESC",
                  {u"cmd戻る", u"cmdメニュー", u"cmd閉じる"});

    // Every tab body shares this one rectangle, starting below the hint button row.
    constexpr Twips body{0, 600, 13380, 7500};
    tab商品実績 = new HosyuHistoryTab(pages[HosyuTab::商品実績], ctx_);
    PlaceTwips(tab商品実績, body);
    tab締日消費税保守 = new HosyuPeriodTaxTab(pages[HosyuTab::締日消費税保守], ctx_);
    PlaceTwips(tab締日消費税保守, body);
    tab一括削除 = new HosyuDeleteTab(pages[HosyuTab::一括削除], ctx_);
    PlaceTwips(tab一括削除, body);
    tab顧客名変更 = new HosyuCustomerRenameTab(pages[HosyuTab::顧客名変更], ctx_);
    PlaceTwips(tab顧客名変更, body);
    tab仕入先品名変更 = new HosyuRenameTab(pages[HosyuTab::仕入先品名変更], ctx_);
    PlaceTwips(tab仕入先品名変更, body);
    tab期首登録 = new HosyuOpeningTab(pages[HosyuTab::期首登録], ctx_);
    PlaceTwips(tab期首登録, body);
    nav->raise();  // over the tab's own controls
    tabデータコピー = new HosyuCopyTab(pages[HosyuTab::データコピー], ctx_);
    PlaceTwips(tabデータコピー, body);
    tabデータ分割 = new HosyuSplitTab(pages[HosyuTab::データ分割], ctx_);
    PlaceTwips(tabデータ分割, body);
    tab旧データ = new HosyuOldDataTab(pages[HosyuTab::旧データ], ctx_);
    PlaceTwips(tab旧データ, body);
    tabデータコンバータ = new HosyuConversionTab(pages[HosyuTab::データコンバータ], ctx_);
    PlaceTwips(tabデータコンバータ, body);
    tabデータインポート = new HosyuImportTab(pages[HosyuTab::データインポート], ctx_);
    PlaceTwips(tabデータインポート, body);

    PBar = new ProgressBar(this);
    PBar->setObjectName(u"PBar"_s);
    // Centres the bar in the tab area. It sits a quarter of the width in and half the height down,
    // and is half the width wide: with 13500×8400 that is x 3435, y 4260, width 6750.
    PlaceTwips(PBar, kTabArea.left + kTabArea.width / 4, kTabArea.top + kTabArea.height / 2, kTabArea.width / 2, 360);
    PBar->hide();
    // Filled in only after the tabs are built, so a tab constructor still sees a null PBar and
    // must not use it.
    ctx_.PBar = PBar;
}

void Hosyu::Form_Load() {
    show();
    FormInit();
    // Clears the split tab's date and file name, which FormInit does not reset.
    tabデータ分割->dt分割日付->SetValue(Value());
    tabデータ分割->txt分割ファイル名->clear();
    tab期首登録->Clear期首();
    tab商品実績->Clear売上実績();
    // Clear期首 empties the work table and sets today's date; Read売上期首 then refills the table from
    // the sales side.
    tab期首登録->Read売上期首();
    // The clear handler doubles as the reset here: it empties the name, both dates and the tax
    // work table, and sets the side back to 売上.
    tab締日消費税保守->cmd消費税保守クリア_Click();
    tabデータコピー->RefreshFDD();
    // Picks the first entry of the freshly refreshed drive list.
    tabデータコピー->cmbFDD->setCurrentIndex(0);
    tab旧データ->ShowCurrentFileName();
    // The opening-balance tab is selected last, after all the reads above have run.
    SSTab1->SetTab(HosyuTab::期首登録);
}

void Hosyu::applyDateFormats() {
    // The formats follow the era setting, with kHosyuDateFormatCount entries, each naming one
    // control.
    const HosyuDateFormat* f = HosyuDateFormats(自社情報Settings.年号);
    for (int i = 0; i < kHosyuDateFormatCount; ++i) {
        // If the name belongs to a grid, only its date column's display format changes. Otherwise
        // the name is looked up as a date box.
        if (auto* grid = findChild<DataGrid*>(QString::fromUtf16(f[i].control))) {
            grid->SetColumnFormat(HosyuPeriodTaxTab::Col日付, QString::fromUtf16(f[i].display));
            continue;
        }
        auto* box = findChild<DateBox*>(QString::fromUtf16(f[i].control));
        if (!box) continue;  // on a tab not built yet
        box->SetPatterns(QString::fromUtf16(f[i].entry), QString::fromUtf16(f[i].display),
                         QString::fromUtf16(f[i].title));
        QRect g = box->geometry();
        g.setWidth(TwipsToPixels(f[i].width));
        // A zero left keeps the box where it was built; only the width always changes.
        if (f[i].left) g.moveLeft(TwipsToPixels(f[i].left));
        box->setGeometry(g);
    }
    // The tilde label between the period dates moves only for non-Western eras. With 西暦 it stays
    // where it was built.
    if (!Is西暦(自社情報Settings.年号)) {
        QRect g = tab締日消費税保守->Label30->geometry();
        g.moveLeft(TwipsToPixels(kLabel30EraLeft));
        tab締日消費税保守->Label30->setGeometry(g);
    }
}

void Hosyu::FormInit() {
    // The steps of the tabs, in the set-up's order: the date formats, the
    // opening-balance side and grid, the class lists, the conversion source,
    // the import panels, the split explanation.
    const std::function<void()> steps[] = {
        [this] { applyDateFormats(); },
        [this] { tab期首登録->FormInit(); },
        [this] { tab締日消費税保守->FormInit(); },
        [this] {
            tab仕入先品名変更->Read商品区分();
            tab顧客名変更->Read顧客区分();
            tab仕入先品名変更->Read仕入先区分();
        },
        [this] { tabデータコンバータ->FormInit(); },
        [this] { tabデータインポート->FormInit(); },
        [this] { tabデータ分割->txt分割説明->setPlainText(分割説明Text()); },
    };
    bool reported = false;
    for (const auto& step : steps) {
        try {
            step();
        } catch (const DbError& e) {
            if (!reported) ReportDbFailure(e, u"保守画面の準備"_s);
            reported = true;
        }
    }
}

bool Hosyu::Form_KeyDown(QKeyEvent* e) {
    for (const HosyuKeyDesc& k : kHosyuKeys) {
        // The first entry with this key and the current tab decides. A missing or disabled button
        // returns false, so the key goes on to normal handling.
        if (k.key != e->key() || k.tab != SSTab1->Tab()) continue;
        CommandButton* b = keyButtons_.value(QString::fromUtf16(k.button));
        if (!b || !b->isEnabled()) return false;
        b->click();
        return true;
    }
    return false;
}

#include "app/shell/MainMenu.h"

#include "app/base/Compaction.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/shell/Hint.h"
#include "app/base/Messages.h"
#include "app/base/SharedState.h"
#include "app/base/StartUp.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/Units.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace {

struct Group {
    int left, top, width, height;
    std::vector<std::pair<const char*, const char*>> buttons;  // control, caption
};

// The seven groups, positions in twips; the buttons of a group stand side by
// side, 855 twips high.
const Group kGroups[] = {
    {135, 840, 4410, 990, {{"cmd売上伝票", "売上伝票"}, {"cmd入金", "入金"}, {"cmd売上一覧", "売上一覧"}, {"cmd入金一覧", "入金一覧"}}},
    {4665, 840, 3210, 990, {{"cmd情報", "情報"}, {"cmd保守", "保守"}, {"cmd閉じる", "終了"}}},
    {135, 1905, 4410, 990, {{"cmd仕入伝票", "仕入伝票"}, {"cmd出金伝票", "出金伝票"}, {"cmd仕入一覧", "仕入一覧"}, {"cmd出金一覧", "出金一覧"}}},
    {4665, 1905, 3210, 990, {{"cmd自社情報", "自社情報"}, {"cmd設定", "設定"}, {"cmd伝票設定", "伝票設定"}}},
    {135, 2970, 4395, 990, {{"cmd顧客情報", "顧客情報"}, {"cmd商品情報", "商品情報"}, {"cmd仕入先情報", "仕入先情報"}, {"cmdコード表", "コード表"}}},
    {4665, 2970, 3210, 990, {{"cmd見積", "見積"}, {"cmd見積一覧", "見積一覧"}, {"cmdHint", "ヒント"}}},
    {135, 4040, 7740, 980, {{"cmd請求一覧", "請求一覧"}, {"cmd顧客別売上順位", "顧客順位"}, {"cmd商品売上順位", "商品順位"}, {"cmd売上日計", "日計"}, {"cmd売上月計", "月計"}, {"cmd在庫一覧", "在庫一覧"}, {"cmd予定表", "予定表"}, {"cmd残高一覧", "残高一覧"}}},
};

constexpr int kButtonHeight = 855;
constexpr int kMargin = 60;  // inside a frame, left and right
constexpr int kGap = 30;     // between two buttons

// The decorations are drawn: a band with the program's name, and a row of
// tiles along the bottom.
QPixmap bannerPicture(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(0, 51, 128));
    g.setColorAt(1, QColor(209, 209, 205));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    p.setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 18, true));
    p.drawText(pm.rect().adjusted(14, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("VKTⅡ 販売・仕入・在庫管理"));
    return pm;
}

QPixmap tilePicture(QSize size, int i) {
    static const QColor colours[] = {QColor(96, 128, 176), QColor(112, 160, 128), QColor(192, 160, 96),
                                     QColor(176, 112, 112), QColor(128, 112, 176), QColor(96, 160, 176),
                                     QColor(160, 160, 160)};
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, colours[i % 7].lighter(140));
    g.setColorAt(1, colours[i % 7]);
    p.fillRect(pm.rect(), g);
    return pm;
}

// Every loaded screen goes, and with them the way back to any of them.
const SharedStateReset screensReset(
    [] {
        Form::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FormStack.clear();
    },
    ResetStep::Windows);

}  // namespace

const QList<std::pair<QString, QString>>& MainMenu::ScreenButtons() {
    static const QList<std::pair<QString, QString>> table = {
        {QStringLiteral("cmd売上伝票"), QStringLiteral("Uden")},
        {QStringLiteral("cmd入金"), QStringLiteral("Nden")},
        {QStringLiteral("cmd売上一覧"), QStringLiteral("UriageList")},
        {QStringLiteral("cmd入金一覧"), QStringLiteral("NyukinList")},
        {QStringLiteral("cmd保守"), QStringLiteral("Hosyu")},
        {QStringLiteral("cmd仕入伝票"), QStringLiteral("SiireDen")},
        {QStringLiteral("cmd出金伝票"), QStringLiteral("Oden")},
        {QStringLiteral("cmd仕入一覧"), QStringLiteral("SiireList")},
        {QStringLiteral("cmd出金一覧"), QStringLiteral("OdenList")},
        {QStringLiteral("cmd自社情報"), QStringLiteral("JisyaInfo")},
        {QStringLiteral("cmd設定"), QStringLiteral("SettingInfo")},
        {QStringLiteral("cmd伝票設定"), QStringLiteral("SetDenpyo")},
        {QStringLiteral("cmd顧客情報"), QStringLiteral("Kokyaku")},
        {QStringLiteral("cmd商品情報"), QStringLiteral("syohin")},
        {QStringLiteral("cmd仕入先情報"), QStringLiteral("Siire")},
        {QStringLiteral("cmdコード表"), QStringLiteral("CodeMaster")},
        {QStringLiteral("cmd見積"), QStringLiteral("Mitumori")},
        {QStringLiteral("cmd見積一覧"), QStringLiteral("MitumoriList")},
        {QStringLiteral("cmd請求一覧"), QStringLiteral("SeikyuList")},
        {QStringLiteral("cmd顧客別売上順位"), QStringLiteral("JuniList")},
        {QStringLiteral("cmd商品売上順位"), QStringLiteral("SyohinJuni")},
        {QStringLiteral("cmd売上日計"), QStringLiteral("DaysList")},
        {QStringLiteral("cmd売上月計"), QStringLiteral("MonthList")},
        {QStringLiteral("cmd在庫一覧"), QStringLiteral("ZaikoList")},
        {QStringLiteral("cmd予定表"), QStringLiteral("NsYotei")},
        {QStringLiteral("cmd残高一覧"), QStringLiteral("ZanList")},
    };
    return table;
}

MainMenu::MainMenu(const QString& programFolder, QWidget* parent) : Form(QStringLiteral("MainMenu"), parent) {
    setWindowTitle(QStringLiteral("VKTⅡ メインメニュー   "));
    buildLayout();

    // The compaction paints its message on the panel before it starts.
    SetCompactionPanelHook([this](const QString& text) {
        paintBanner();
        ShowPanel(text);
    });
    startUpErrors_ = RunStartUp(programFolder);
    startUpDone_ = true;
    // Drawn after the files are open: its text is the first the program
    // draws, and the font list is read meanwhile on a thread of its own.
    paintBanner();
    lblVersion->setText(QStringLiteral("Ver ") + AppVersion);
    RefreshButtons();
    // A compaction may have brought the menu up while the start-up ran.
    if (isVisible()) tellStartUpErrors();
}

MainMenu::~MainMenu() { SetCompactionPanelHook({}); }

void MainMenu::buildLayout() {
    SetClientSizeTwips(8040, 6375);
    setFixedSize(size());
    SetFormBackColor(FormGrey);

    banner_ = new QLabel(this);
    banner_->setObjectName(QStringLiteral("imgBanner"));
    PlaceTwips(banner_, 300, 60, 5850, 810);
    banner_->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    PlaceTwips(lblVersion, 6480, 420, 1215, 255);
    lblVersion->setAlignment(Qt::AlignCenter);
    SetBackColor(lblVersion, 0x00FFFFFF);
    SetForeColor(lblVersion, 0x002D3A23);
    lblVersion->setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 14.25, true));

    int g = 0;
    for (const Group& group : kGroups) {
        auto* frame = new Frame3D(this, QStringLiteral("Frame%1").arg(++g));
        PlaceTwips(frame, group.left, group.top, group.width, group.height);
        const int n = int(group.buttons.size());
        const int width = (group.width - 2 * kMargin - (n - 1) * kGap) / n;
        const int top = (group.height - kButtonHeight) / 2;
        int left = kMargin;
        for (const auto& [name, caption] : group.buttons) {
            auto* b = new CommandButton(QString::fromUtf8(name), QString::fromUtf8(caption), frame);
            b->setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 10.5, true));
            PlaceTwips(b, left, top, width, kButtonHeight);
            left += width + kGap;
            buttons_.insert(b->objectName(), b);
        }
    }

    for (int i = 0; i < 7; ++i) {
        auto* tile = new QLabel(this);
        tile->setObjectName(QStringLiteral("imgTile%1").arg(i + 1));
        PlaceTwips(tile, 398 + i * 1035, 5160, 1035, 1065);
        tile->setPixmap(tilePicture(tile->size(), i));
        tile->setScaledContents(true);
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    Cnデータ更新表示 = new Frame3D(this, QStringLiteral("Cnデータ更新表示"));
    PlaceTwips(Cnデータ更新表示, 1860, 2400, 4575, 1215);
    SetBackColor(Cnデータ更新表示, FormGrey);
    auto* title = new QLabel(QStringLiteral("システムメッセージ"), Cnデータ更新表示);
    title->setObjectName(QStringLiteral("lblシステムメッセージ"));
    title->setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 14.25, true));
    SetForeColor(title, 0x00800000);
    PlaceTwips(title, 120, 90, 4335, 375);
    lblメッセージ = new QLabel(QStringLiteral("データを更新中です・・・"), Cnデータ更新表示);
    lblメッセージ->setObjectName(QStringLiteral("lblメッセージ"));
    lblメッセージ->setAlignment(Qt::AlignCenter);
    lblメッセージ->setWordWrap(true);
    lblメッセージ->setFont(UiFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    SetForeColor(lblメッセージ, 0x00C00000);
    PlaceTwips(lblメッセージ, 120, 480, 4335, 675);
    Cnデータ更新表示->hide();
    Cnデータ更新表示->setToolTip(QStringLiteral("クリックすると閉じます"));
    for (QWidget* w : {Cnデータ更新表示, static_cast<QWidget*>(title), static_cast<QWidget*>(lblメッセージ)})
        w->installEventFilter(this);

    for (const auto& [name, target] : ScreenButtons()) {
        CommandButton* b = buttons_.value(name);
        if (name == QStringLiteral("cmd残高一覧"))
            connect(b, &QPushButton::clicked, this, &MainMenu::cmd残高一覧_Click);
        else
            connect(b, &QPushButton::clicked, this, [this, t = target] { pushAndShow(t); });
    }
    connect(buttons_.value(QStringLiteral("cmd情報")), &QPushButton::clicked, this, [this] {
        ShowPanel(QString());
        ShowForm(QStringLiteral("FrmInfo"), false);
    });
    connect(buttons_.value(QStringLiteral("cmdHint")), &QPushButton::clicked, this, &MainMenu::cmdHint_Click);
    connect(buttons_.value(QStringLiteral("cmd閉じる")), &QPushButton::clicked, this, &MainMenu::Shutdown);
}

void MainMenu::paintBanner() {
    if (banner_->pixmap().isNull()) banner_->setPixmap(bannerPicture(banner_->size()));
}

void MainMenu::RefreshButtons() {
    for (const auto& [name, target] : ScreenButtons()) buttons_.value(name)->setEnabled(IsFormRegistered(target));
    buttons_.value(QStringLiteral("cmd情報"))->setEnabled(IsFormRegistered(QStringLiteral("FrmInfo")));
    buttons_.value(QStringLiteral("cmdHint"))->setEnabled(IsFormRegistered(QStringLiteral("Hint")));
}

void MainMenu::pushAndShow(const QString& target) {
    // A screen that fails while loading does not take the menu down.
    try {
        if (!IsFormRegistered(target) && !Form::Find(target)) return;
        ShowPanel(QString());
        MoveFormStack(QStringLiteral("PUSH"), this);
        ShowForm(target);
    } catch (const DbError& e) {
        ReportDbFailure(e, QStringLiteral("画面「%1」の表示").arg(target));
    } catch (const std::exception& e) {
        PresentMsg({QStringLiteral("画面「%1」を開けませんでした。\n詳細: %2").arg(target, QString::fromUtf8(e.what())),
                    windowTitle().trimmed(), MsgBoxDesc::Icon::Exclamation});
    }
}

void MainMenu::cmd残高一覧_Click() {
    pushAndShow(QStringLiteral("ZanList"));
    try {
        Load自社情報();
    } catch (const DbError& e) {
        ReportDbFailure(e, QStringLiteral("自社情報の読み込み"));
    }
}

void MainMenu::cmdHint_Click() {
    HintContext.HintFormName = formName();
    HintContext.HintCtlName = QStringLiteral("cmdHint");
    HintContext.HintFormTitle = windowTitle();
    ShowPanel(QString());
    ShowForm(QStringLiteral("Hint"), false);
}

void MainMenu::ShowPanel(const QString& text) {
    if (text.isEmpty()) {
        Cnデータ更新表示->hide();
        return;
    }
    // A path breaks after each separator, so that a long one wraps too.
    QString shown = text;
    shown.replace(u'/', QStringLiteral("/\u200B"));
    shown.replace(u'\\', QStringLiteral("\\\u200B"));
    lblメッセージ->setText(shown);
    // The panel grows downwards to hold the whole text, within the menu.
    const int needed = lblメッセージ->heightForWidth(lblメッセージ->width());
    const int room = height() - Cnデータ更新表示->y() - lblメッセージ->y() - TwipsToPixels(60);
    lblメッセージ->resize(lblメッセージ->width(), std::clamp(needed, TwipsToPixels(675), std::max(room, TwipsToPixels(675))));
    Cnデータ更新表示->resize(Cnデータ更新表示->width(), lblメッセージ->y() + lblメッセージ->height() + TwipsToPixels(60));
    Cnデータ更新表示->show();
    Cnデータ更新表示->raise();
    // During start-up the menu is not up yet: bring it up so the message is
    // seen, and paint it before the work starts.
    if (!isVisible()) show();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainMenu::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        CenterOnScreen();
    }
    tellStartUpErrors();
}

bool MainMenu::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && Cnデータ更新表示->isVisible()) {
        ShowPanel(QString());
        return true;
    }
    return Form::eventFilter(o, e);
}

void MainMenu::tellStartUpErrors() {
    // Once the start-up is over and the menu is up, whichever comes last.
    if (startUpTold_ || !startUpDone_ || !isVisible()) return;
    startUpTold_ = true;
    if (startUpErrors_.isEmpty()) return;
    // Told once the menu is up, so that the user can correct the location on
    // the settings screen.
    QTimer::singleShot(0, this, [this] {
        PresentMsg({startUpErrors_.join(u'\n'), windowTitle().trimmed(), MsgBoxDesc::Icon::Exclamation});
    });
}

bool MainMenu::Form_QueryUnload() {
    // Closing the menu's window ends the program, as 終了 does; the menu
    // itself is never unloaded but goes with the process.
    Shutdown();
    return false;
}

void MainMenu::Shutdown() {
    if (shuttingDown_) return;
    shuttingDown_ = true;
    // The other windows go first, while the files are still open for what
    // their unload does and none holds a statement on them any more. One that
    // refuses to close stops the shutdown there: the files stay open and the
    // menu stays usable.
    if (Form::UnloadAll(this)) {
        CloseDatabases();
        // exit, not quit: quit first asks every window to close, the menu
        // among them, whose close is this very routine and refuses.
        QCoreApplication::exit(0);
    }
    shuttingDown_ = false;
}

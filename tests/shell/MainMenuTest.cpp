/*
 * Checks the main menu: its layout in twips, which buttons are enabled by the screens registered,
 * and how a button opens a screen while the form stack leads back to the menu. It also covers the
 * panel that shows long messages, and shutdown. The shutdown tests run the real event loop through
 * runEventLoop. They expect every other window unloaded, the last opened first, and both database
 * files closed. Start-up errors gathered while the menu is built are told in one message box after
 * it is shown, and only once.
 */
#include "ShellFixture.h"

#include "app/base/CompanySettings.h"
#include "app/shell/FrmInfo.h"
#include "app/shell/Hint.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/Units.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

namespace {

// The smallest registrable screen: a bare form under the given name, enough for the menu to open
// it and the stack to track it.
class Screen : public Form {
public:
    explicit Screen(const QString& name) : Form(name) {}
};

// A screen that refuses to close until it is let go.
class Stubborn : public Form {
public:
    explicit Stubborn(const QString& name) : Form(name) {}
    bool letGo = false;
protected:
    // Refuses every unload while letGo is false, which keeps the program's shutdown from
    // finishing.
    bool Form_QueryUnload() override { return letGo; }
};

// Runs the event loop as the program's main does, with `act` as its first
// event. The loop's exit status; nullopt when the loop still turned seconds
// later (it is then ended, so that the test goes on).
std::optional<int> runEventLoop(const std::function<void()>& act) {
    // Only the guard sets this flag, so a status of -1 from the loop itself is not mistaken for a
    // hang.
    bool stillTurning = false;
    // Queued with a zero delay, act runs as the first event once exec has started the loop.
    QTimer::singleShot(0, act);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stillTurning = true;
        QCoreApplication::exit(-1);
    });
    // Five seconds is the limit before the loop is taken as hung.
    guard.start(5000);
    const int status = QCoreApplication::exec();
    if (stillTurning) return std::nullopt;
    return status;
}

void clickQuit(MainMenu& menu) { QTest::mouseClick(menu.button(QStringLiteral("cmd閉じる")), Qt::LeftButton); }

// Name and caption of each of the 29 menu buttons, listed left to right within each frame. The
// layout test relies on that order when it compares neighbours.
const std::pair<const char*, const char*> kButtons[] = {
    {"cmd売上伝票", "売上伝票"}, {"cmd入金", "入金"}, {"cmd売上一覧", "売上一覧"}, {"cmd入金一覧", "入金一覧"},
    {"cmd情報", "情報"}, {"cmd保守", "保守"}, {"cmd閉じる", "終了"},
    {"cmd仕入伝票", "仕入伝票"}, {"cmd出金伝票", "出金伝票"}, {"cmd仕入一覧", "仕入一覧"}, {"cmd出金一覧", "出金一覧"},
    {"cmd自社情報", "自社情報"}, {"cmd設定", "設定"}, {"cmd伝票設定", "伝票設定"},
    {"cmd顧客情報", "顧客情報"}, {"cmd商品情報", "商品情報"}, {"cmd仕入先情報", "仕入先情報"}, {"cmdコード表", "コード表"},
    {"cmd見積", "見積"}, {"cmd見積一覧", "見積一覧"}, {"cmdHint", "ヒント"},
    {"cmd請求一覧", "請求一覧"}, {"cmd顧客別売上順位", "顧客順位"}, {"cmd商品売上順位", "商品順位"},
    {"cmd売上日計", "日計"}, {"cmd売上月計", "月計"}, {"cmd在庫一覧", "在庫一覧"}, {"cmd予定表", "予定表"},
    {"cmd残高一覧", "残高一覧"},
};

using ShellMenu = ShellFixture;

TEST_F(ShellMenu, CaptionSizeFramesButtonsAndHiddenPanel) {
    menu->show();
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("VKTⅡ メインメニュー   "));
    EXPECT_EQ(menu->size(), QSize(TwipsToPixels(8040), TwipsToPixels(6375)));
    EXPECT_EQ(menu->lblVersion->text(), QStringLiteral("Ver 3.42"));
    EXPECT_FALSE(menu->Cnデータ更新表示->isVisible());
    EXPECT_EQ(menu->lblメッセージ->text(), QStringLiteral("データを更新中です・・・"));

    const auto frames = menu->findChildren<Frame3D*>(QRegularExpression(QStringLiteral("^Frame\\d$")));
    EXPECT_EQ(frames.size(), 7);
    const auto all = menu->findChildren<CommandButton*>();
    // All 29 buttons are found, matching kButtons entry for entry.
    EXPECT_EQ(all.size(), 29);
    int previousRight = -1;
    QWidget* previousFrame = nullptr;
    for (const auto& [name, caption] : kButtons) {
        SCOPED_TRACE(name);
        CommandButton* b = menu->button(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
        EXPECT_EQ(b->height(), TwipsToPixels(855));
        EXPECT_TRUE(b->isVisible());
        // Side by side, left to right, inside their frame.
        EXPECT_TRUE(b->parentWidget()->rect().contains(b->geometry()));
        // Only neighbours that share a frame are compared. A change of frame starts afresh, so the
        // first button of a frame may lie left of the last one seen.
        if (b->parentWidget() == previousFrame) EXPECT_GT(b->x(), previousRight);
        previousFrame = b->parentWidget();
        previousRight = b->geometry().right();
    }
    // The sales group stands at (135, 840) twips.
    EXPECT_EQ(menu->button(QStringLiteral("cmd売上伝票"))->parentWidget()->geometry(), TwipsRect(135, 840, 4410, 990));
    EXPECT_EQ(menu->button(QStringLiteral("cmd残高一覧"))->parentWidget()->geometry(), TwipsRect(135, 4040, 7740, 980));
}

TEST_F(ShellMenu, ButtonsOfScreensNotBuiltAreDisabledAndARegisteredOneOpens) {
    // Every button whose target screen is not registered must be disabled. 情報, ヒント and 終了 are
    // checked to be enabled in any case.
    for (const auto& [name, target] : MainMenu::ScreenButtons())
        if (!IsFormRegistered(target)) EXPECT_FALSE(menu->button(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(menu->button(QStringLiteral("cmd情報"))->isEnabled());
    EXPECT_TRUE(menu->button(QStringLiteral("cmdHint"))->isEnabled());
    EXPECT_TRUE(menu->button(QStringLiteral("cmd閉じる"))->isEnabled());

    // One line makes a screen reachable.
    RegisterForm(QStringLiteral("Nden"), [] { return new Screen(QStringLiteral("Nden")); });
    // RefreshButtons runs after the registration so that the 入金 button reflects it before the
    // click.
    menu->RefreshButtons();
    menu->show();
    ASSERT_TRUE(menu->button(QStringLiteral("cmd入金"))->isEnabled());
    QTest::mouseClick(menu->button(QStringLiteral("cmd入金")), Qt::LeftButton);
    Form* nden = Form::Find(QStringLiteral("Nden"));
    ASSERT_NE(nden, nullptr);
    EXPECT_TRUE(nden->isVisible());
    EXPECT_TRUE(menu->isVisible());
    // Opening the screen puts the menu's name in the first stack slot. The back button below takes
    // it out and leaves the slot empty.
    EXPECT_EQ(FormStack.slot[0], QStringLiteral("MainMenu"));
    // Its back button finds the menu on the stack and unloads the screen.
    nden->BackButton();
    EXPECT_EQ(Form::Find(QStringLiteral("Nden")), nullptr);
    EXPECT_EQ(FormStack.slot[0], QString());
}

TEST_F(ShellMenu, PopOnAnEmptyStackShowsTheMenuAndLeavesTheScreenLoaded) {
    RegisterForm(QStringLiteral("Oden"), [] { return new Screen(QStringLiteral("Oden")); });
    Form* oden = ShowForm(QStringLiteral("Oden"));
    menu->hide();
    // With nothing on the stack, POP returns false yet still shows the menu. A later back button
    // finds nothing to pop and leaves the screen loaded.
    EXPECT_EQ(MoveFormStack(QStringLiteral("POP"), oden), std::optional<bool>(false));
    EXPECT_TRUE(menu->isVisible());
    oden->BackButton();
    EXPECT_EQ(Form::Find(QStringLiteral("Oden")), oden);
}

TEST_F(ShellMenu, BalanceListButtonReloadsTheCompanySettingsEveryTime) {
    RegisterForm(QStringLiteral("ZanList"), [] { return new Screen(QStringLiteral("ZanList")); });
    menu->RefreshButtons();
    menu->show();
    // The company row is replaced with another name between clicks. Each click must read it again,
    // so a value kept from the first click would fail the second.
    for (const char* name : {"一番商事", "二番商事"}) {
        DataEnv.DataDB.execute(QStringLiteral("delete from 自社情報"));
        DataEnv.DataDB.execute(QStringLiteral("insert into 自社情報 (Version, 自社名) values ('3.42', ?)"),
                               {QString::fromUtf8(name)});
        QTest::mouseClick(menu->button(QStringLiteral("cmd残高一覧")), Qt::LeftButton);
        EXPECT_EQ(自社情報Settings.自社名, QString::fromUtf8(name));
    }
    EXPECT_NE(Form::Find(QStringLiteral("ZanList")), nullptr);
}

TEST_F(ShellMenu, HintButtonPassesTheCaptionWithItsBlanks) {
    menu->show();
    QTest::mouseClick(menu->button(QStringLiteral("cmdHint")), Qt::LeftButton);
    // The caption reaches the hint window with its trailing blanks, and opening the hint pushes
    // nothing on the stack.
    EXPECT_EQ(HintContext.HintFormName, QStringLiteral("MainMenu"));
    EXPECT_EQ(HintContext.HintCtlName, QStringLiteral("cmdHint"));
    EXPECT_EQ(HintContext.HintFormTitle, QStringLiteral("VKTⅡ メインメニュー   "));
    auto* hint = qobject_cast<Hint*>(Form::Find(QStringLiteral("Hint")));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->lblFormTitle->text(), QStringLiteral("VKTⅡ メインメニュー   "));
    EXPECT_TRUE(FormStack.slot[0].isEmpty());
}

TEST_F(ShellMenu, InformationButtonShowsOneWindowWithTheVersionLine) {
    menu->show();
    QTest::mouseClick(menu->button(QStringLiteral("cmd情報")), Qt::LeftButton);
    // The second click reuses the open window, so only one FrmInfo is loaded.
    QTest::mouseClick(menu->button(QStringLiteral("cmd情報")), Qt::LeftButton);
    int infos = 0;
    for (Form* f : Form::LoadedForms()) infos += f->formName() == QLatin1String("FrmInfo");
    EXPECT_EQ(infos, 1);
    auto* info = qobject_cast<FrmInfo*>(Form::Find(QStringLiteral("FrmInfo")));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowTitle(), QStringLiteral("情報"));
    EXPECT_EQ(info->lblVersion->text(), QStringLiteral("VKTⅡ販売・仕入・在庫管理 Pro Ver 3.42 LastUpdate 2007/07/12"));
    EXPECT_TRUE(info->lblNotice->text().endsWith(QStringLiteral("質問、専用伝票購入、その他は上のバナーをクリックしてください\n\n")));
    EXPECT_TRUE(info->pnlInfo->isVisible());
    EXPECT_TRUE(FormStack.slot[0].isEmpty());
}

TEST_F(ShellMenu, CompactionPanelShowsItsTextAndHides) {
    menu->hide();
    // ShowPanel shows a hidden menu together with the panel; an empty text hides the panel again.
    menu->ShowPanel(QStringLiteral("作業ファイルを最適化しています･･･"));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->Cnデータ更新表示->isVisible());
    EXPECT_EQ(menu->lblメッセージ->text(), QStringLiteral("作業ファイルを最適化しています･･･"));
    menu->ShowPanel(QString());
    EXPECT_FALSE(menu->Cnデータ更新表示->isVisible());
}

// A long message wraps inside the panel, which stays inside the menu; a click
// on it or opening a screen puts it away.
TEST_F(ShellMenu, CompactionPanelWrapsAndGetsOutOfTheWay) {
    menu->show();
    const QString text = QStringLiteral("データファイル「/home/利用者/とても/長い/フォルダの/名前/Vkt2Data.mdb」の最適化に失敗しました。"
                                        "ファイルは元のままです。\n最適化したファイルのテーブル「売上明細」の行数が元のファイルと合いません");
    menu->ShowPanel(text);
    QLabel* label = menu->lblメッセージ;
    EXPECT_TRUE(label->wordWrap());
    // The label is at least as tall as its wrapped text needs at its width, so no line is cut off.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_TRUE(menu->Cnデータ更新表示->rect().contains(label->geometry()));
    EXPECT_TRUE(menu->rect().contains(menu->Cnデータ更新表示->geometry()));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(menu->Cnデータ更新表示->isVisible());

    RegisterForm(QStringLiteral("Uden"), [] { return new Screen(QStringLiteral("Uden")); });
    menu->RefreshButtons();
    // Uden is registered so that 売上伝票 is enabled and its click really opens a screen.
    for (const char* button : {"cmd売上伝票", "cmd情報", "cmdHint"}) {
        menu->ShowPanel(text);
        QTest::mouseClick(menu->button(QString::fromUtf8(button)), Qt::LeftButton);
        EXPECT_FALSE(menu->Cnデータ更新表示->isVisible()) << button;
    }
}

TEST_F(ShellMenu, ShutdownClosesTheDatabasesAndUnloadsEveryOtherWindowLastFirst) {
    RegisterForm(QStringLiteral("Uden"), [] { return new Screen(QStringLiteral("Uden")); });
    ShowForm(QStringLiteral("Uden"));
    ShowForm(QStringLiteral("Hint"));
    ShowForm(QStringLiteral("FrmInfo"));
    QStringList order;
    for (Form* f : Form::LoadedForms())
        if (f != menu.get()) QObject::connect(f, &QObject::destroyed, [&order, n = f->formName()] { order << n; });
    ASSERT_TRUE(DataEnv.DataDB.isOpen());
    QTest::mouseClick(menu->button(QStringLiteral("cmd閉じる")), Qt::LeftButton);
    flush();
    // Windows are unloaded in reverse order of opening, the menu itself stays loaded, and both
    // files are closed without a message box.
    EXPECT_EQ(order, QStringList({"FrmInfo", "Hint", "Uden"}));
    EXPECT_EQ(Form::LoadedForms(), QList<Form*>({menu.get()}));
    EXPECT_FALSE(DataEnv.DataDB.isOpen());
    EXPECT_FALSE(DataEnv.WorkDB.isOpen());
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

// In the program's own event loop, 終了 and the close box both end it with
// status 0, once every other window is unloaded and both files are closed.
TEST_F(ShellMenu, QuitAndTheCloseBoxEndTheEventLoopWithTheFilesClosed) {
    RegisterForm(QStringLiteral("Uden"), [] { return new Screen(QStringLiteral("Uden")); });
    const std::pair<const char*, std::function<void(MainMenu&)>> ways[] = {
        {"終了", clickQuit},
        {"close box", [](MainMenu& m) { m.close(); }},
    };
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        // After the first way the files are closed, so a fresh menu over a restarted program is
        // built for the next way.
        if (!DataEnv.DataDB.isOpen()) {  // the program starts again
            menu.reset();
            stop();
            menu = std::make_unique<MainMenu>(folder.path());
        }
        menu->show();
        ShowForm(QStringLiteral("Uden"));
        ShowForm(QStringLiteral("Hint"));
        // This is SQLite's rollback journal beside the data file. Its absence after the loop means
        // no write transaction was left open.
        const QString journal = DataEnv.DataFilePath + QStringLiteral("-journal");
        // act is copied into the lambda because a structured binding cannot be captured before
        // C++20. A status of 0 rules out both a hang and the guard's -1.
        EXPECT_EQ(runEventLoop([&, act = act] { act(*menu); }), std::optional<int>(0));
        flush();
        EXPECT_EQ(Form::LoadedForms(), QList<Form*>({menu.get()}));
        EXPECT_FALSE(DataEnv.DataDB.isOpen());
        EXPECT_FALSE(DataEnv.WorkDB.isOpen());
        EXPECT_FALSE(QFile::exists(journal));
        EXPECT_TRUE(boxes.Shown().isEmpty());
    }
}

// A window that will not close keeps the program running with its files open
// and the menu usable; once it lets go, 終了 ends the loop.
TEST_F(ShellMenu, AWindowThatWillNotCloseKeepsTheFilesOpenAndTheMenuUsable) {
    RegisterForm(QStringLiteral("Uden"), [] { return new Stubborn(QStringLiteral("Uden")); });
    auto* uden = static_cast<Stubborn*>(ShowForm(QStringLiteral("Uden")));
    menu->show();
    bool filesOpen = false, udenLoaded = false, menuUsable = false;
    // Uden refuses the first quit click, and the checks run while the loop still turns. Uden is
    // then let go and a second click is queued as a new event.
    const std::optional<int> status = runEventLoop([&] {
        clickQuit(*menu);
        filesOpen = DataEnv.DataDB.isOpen() && DataEnv.WorkDB.isOpen() &&
                    DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 自社情報")).toInt() == 1;
        udenLoaded = Form::Find(QStringLiteral("Uden")) == uden;
        menuUsable = menu->isVisible() && menu->button(QStringLiteral("cmd閉じる"))->isEnabled();
        uden->letGo = true;
        // The second quit is queued rather than called here, so it runs after this first event has
        // returned.
        QTimer::singleShot(0, [&] { clickQuit(*menu); });
    });
    EXPECT_TRUE(filesOpen);
    EXPECT_TRUE(udenLoaded);
    EXPECT_TRUE(menuUsable);
    EXPECT_EQ(status, std::optional<int>(0));
    flush();
    EXPECT_EQ(Form::LoadedForms(), QList<Form*>({menu.get()}));
    EXPECT_FALSE(DataEnv.DataDB.isOpen());
}

class ShellStartUp : public AppFixture {
protected:
    // Each test here builds its own MainMenu over the fixture's folder.
    ShellStartUp() : AppFixture(Start::ByTest) {}
};

TEST_F(ShellStartUp, ErrorsAreToldThroughTheMessageBoxOnceTheMenuIsUp) {
    QDir().mkpath(folder.dataFolder());
    QFile bad(folder.dataFolder() + QStringLiteral("Vkt2Data.mdb"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are not a database, so opening the data file fails during start-up.
    bad.write(QByteArray(4096, 'x'));
    bad.close();
    {
        MainMenu menu(folder.path());
        ASSERT_FALSE(menu.startUpErrors().isEmpty());
        // While the menu is built the errors are only gathered. The box comes after show and one
        // turn of events, with every error joined by newlines.
        EXPECT_TRUE(boxes.Shown().isEmpty());
        menu.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.Shown().size(), 1);
        EXPECT_EQ(boxes.Last().text, menu.startUpErrors().join(u'\n'));
        EXPECT_TRUE(boxes.Last().text.contains(QStringLiteral("Vkt2Data.mdb")));
        EXPECT_EQ(boxes.Last().icon, MessageBox::Icon::Exclamation);
        // Told once only.
        menu.hide();
        menu.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.Shown().size(), 1);
    }
}

// On a compaction day the menu comes up while the start-up still runs; what
// the start-up gathered is told all the same, once, after it.
TEST_F(ShellStartUp, ErrorsAreToldOnACompactionDayToo) {
    ASSERT_TRUE(start().isEmpty());
    // A first start makes the files, and stopping it lets the work file be opened alone. Its
    // DataPath is then pointed at a folder that does not exist, with a blank and quotes in the
    // folder's name.
    stop();
    const QString missing = folder.file(QStringLiteral("別の 'フォルダ'/Vkt2Data.mdb"));
    {
        Workspace ws;
        ASSERT_TRUE(ws.open(QString(), folder.dataFolder() + QStringLiteral("Vkt2Work.mdb")).workError.isEmpty());
        ws.work().execute(QStringLiteral("insert into 管理 (DataPath) values (?)"), {missing});
    }
    setToday(QDate(2024, 6, 1));  // the 1st: "月１回" compacts the work file
    MainMenu menu(folder.path());
    // On the compaction day the menu is already visible when construction returns.
    EXPECT_TRUE(menu.isVisible());
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_TRUE(boxes.Last().text.contains(QDir::toNativeSeparators(missing))) << boxes.Last().text.toStdString();
    menu.hide();
    menu.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.Shown().size(), 1);
    // The menu is local to this test, so its windows and both files are closed here.
    Form::UnloadAll(&menu);
    CloseDatabases();
}

}  // namespace

// Every window of the program opens wholly inside the available area of the
// screen, through the way a user opens it (a menu button, another screen's
// button or key, a modal window), however near an edge the window that opens
// it stands. ctest runs this on a 1024 × 768 screen at 96 and at 120 dpi.
#include "app/sales/FrmWatchCenter.h"
#include "platform/ui/DateBox.h"
#include "shell/ShellFixture.h"
#include "support/KeyLegend.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QPoint middle(const QRect& r) { return r.topLeft() + QPoint(r.width() / 2, r.height() / 2); }

// The frame stands centred on `on`, or as near as the area lets it.
bool centredOn(const QWidget* w, const QRect& on) {
    const QRect f = w->frameGeometry();
    return (PlaceInside(f.size(), middle(on), area()) - f.topLeft()).manhattanLength() <= 2;
}

// The frame lies inside the available area; along a side where the window is
// longer than the area, it starts at the area's edge.
bool inside(const QWidget* w) {
    const QRect f = w->frameGeometry(), a = area();
    auto along = [](int at, int length, int areaAt, int areaLength) {
        return length > areaLength ? at == areaAt : at >= areaAt && at + length <= areaAt + areaLength;
    };
    return along(f.x(), f.width(), a.x(), a.width()) && along(f.y(), f.height(), a.y(), a.height());
}

// The frame's top lefts the opener is tried at: beyond the bottom right
// corner, beyond the top left one, and half over the right edge.
QList<QPoint> edges(const QWidget* opener) {
    const QRect a = area();
    const QSize s = opener->frameGeometry().size();
    return {a.bottomRight() - QPoint(80, 60), a.topLeft() - QPoint(s.width() / 2, 20),
            QPoint(a.right() - s.width() / 2, a.center().y())};
}

std::string where(const QWidget* w) {
    const QRect f = w->frameGeometry(), a = area();
    return w->objectName().toStdString() + " at " + std::to_string(f.x()) + "," + std::to_string(f.y()) + " " +
           std::to_string(f.width()) + "x" + std::to_string(f.height()) + " in " + std::to_string(a.width()) + "x" +
           std::to_string(a.height());
}

// A button of a screen that opens a window.
struct Way {
    const char16_t* opener;
    const char16_t* button;
};

class Placement : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(start().isEmpty());
        menu->show();
    }

    // Puts the opener at `at` and makes it the active window.
    static void standAt(QWidget* opener, QPoint at) {
        opener->move(at);
        QApplication::setActiveWindow(opener);
        ASSERT_TRUE(QTest::qWaitForWindowActive(opener));
    }

    // Runs `open` and returns the form it loaded, or else the one it brought
    // to the front.
    static Form* opened(const std::function<void()>& open) {
        const QList<Form*> before = Form::LoadedForms();
        QWidget* was = QApplication::activeWindow();
        open();
        flush();
        for (Form* f : Form::LoadedForms())
            if (!before.contains(f)) return f;
        auto* front = qobject_cast<Form*>(QApplication::activeWindow());
        return front != was ? front : nullptr;
    }

    // The form that `open` loads opens inside the screen, centred on the
    // window that opens it or on the screen as far as the screen lets it;
    // it is unloaded.
    static void expectOpensInside(const QString& what, const std::function<void()>& open) {
        const QRect opener = QApplication::activeWindow()->frameGeometry();
        Form* f = opened(open);
        ASSERT_NE(f, nullptr) << what.toStdString() << " opened nothing";
        EXPECT_TRUE(f->isVisible()) << what.toStdString();
        EXPECT_TRUE(inside(f)) << what.toStdString() << ": " << where(f);
        EXPECT_TRUE(centredOn(f, opener) || centredOn(f, area())) << what.toStdString() << ": " << where(f);
        f->Unload();
        flush();
    }

    // A modal window that `open` shows is inside the screen while it is up;
    // it is then closed.
    static void expectModalInside(const QString& what, const std::function<void()>& open) {
        const QRect opener = QApplication::activeWindow()->frameGeometry();
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<Form*>(QApplication::activeModalWidget());
            if (!f) return;
            seen = true;
            EXPECT_TRUE(inside(f)) << what.toStdString() << ": " << where(f);
            EXPECT_TRUE(centredOn(f, opener) || centredOn(f, area())) << what.toStdString() << ": " << where(f);
            f->Unload();
        });
        open();
        flush();
        EXPECT_TRUE(seen) << what.toStdString() << " showed no modal window";
    }

    // Shows the way's screen and presses its button with the screen at each
    // edge in turn, through `expect`.
    static void fromEachEdge(const Way& way, void (*expect)(const QString&, const std::function<void()>&)) {
        const QString name = QString::fromUtf16(way.opener), button = QString::fromUtf16(way.button);
        Form* opener = ShowForm(name);
        ASSERT_NE(opener, nullptr) << name.toStdString();
        for (const QPoint at : edges(opener)) {
            standAt(opener, at);
            expect(name + u'.' + button, [&] { click(opener, button); });
        }
    }

    static void click(QWidget* w, const QString& button) {
        auto* b = w->findChild<QAbstractButton*>(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        ASSERT_TRUE(b->isEnabled()) << button.toStdString();
        b->click();
    }
};

TEST_F(Placement, ScreensFromTheMenu) {
    QList<std::pair<QString, QString>> buttons = MainMenu::ScreenButtons();
    buttons << std::pair{u"cmd情報"_s, u"FrmInfo"_s} << std::pair{u"cmdHint"_s, u"Hint"_s};
    for (const QPoint at : edges(menu.get())) {
        for (const auto& [button, screen] : std::as_const(buttons)) {
            ASSERT_TRUE(IsFormRegistered(screen)) << screen.toStdString();
            standAt(menu.get(), at);
            expectOpensInside(screen + u" from the menu"_s, [&] { click(menu.get(), button); });
        }
    }
}

TEST_F(Placement, ScreensFromOtherScreens) {
    const Way ways[] = {
        {u"Mitumori", u"cmd売上伝票"}, {u"Mitumori", u"cmd見積一覧"}, {u"Uden", u"cmd元帳"},
        {u"Uden", u"cmdHint"},        {u"Nden", u"cmd入金一覧"},    {u"Oden", u"cmd出金一覧"},
        {u"SiireDen", u"cmd元帳"},     {u"Kokyaku", u"cmdオプション"}, {u"SetDenpyo", u"cmd伝票リスト"},
    };
    for (const Way& way : ways) {
        fromEachEdge(way, expectOpensInside);
        if (Form* opener = Form::Find(QString::fromUtf16(way.opener))) opener->Unload();
        flush();
    }

    // The twenty layout editors, from the stationery screen.
    Form* stationery = ShowForm(u"SetDenpyo"_s);
    const QList<QAbstractButton*> editors =
        stationery->findChild<QWidget*>(u"Frm伝票タイトル指定"_s)->findChildren<QAbstractButton*>();
    int n = 0;
    for (QAbstractButton* b : editors) {
        if (!b->isEnabled() || b->objectName().startsWith(u"chk"_s)) continue;
        ++n;
        standAt(stationery, edges(stationery)[n % 3]);
        expectOpensInside(b->objectName(), [b] { b->click(); });
    }
    EXPECT_EQ(n, 20);
}

TEST_F(Placement, ModalWindowsAndTheCalendar) {
    const Way lookups[] = {
        {u"Uden", u"cmd商品"}, {u"Uden", u"cmd顧客参照"}, {u"Uden", u"cmdメモ"},
        {u"Uden", u"cmd郵便"}, {u"SiireDen", u"cmd仕入先参照"},
    };
    for (const Way& way : lookups) fromEachEdge(way, expectModalInside);

    Form* slip = Form::Find(u"Uden"_s);
    for (const QPoint at : edges(slip)) {
        standAt(slip, at);
        expectModalInside(u"recovery window"_s, [] { FrmWatchCenter::ShowRecovery(); });

        // The calendar drops down from the date box, or up where the screen
        // ends below it.
        standAt(slip, at);
        auto* date = slip->findChild<DateBox*>(u"txt日付"_s);
        date->ShowCalendar();
        ASSERT_NE(date->Calendar(), nullptr);
        EXPECT_TRUE(inside(date->Calendar())) << where(date->Calendar());
        date->Calendar()->hide();
    }
}

// Each key legend names, from the screen's legend text, the key of each
// button it names, centred on that button; one entry a name and its button.
TEST_F(Placement, KeyLegendsStandOnTheirButtons) {
    const std::pair<const char16_t*, QStringList> legends[] = {
        {u"Uden", {"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd商品", "F4 cmd顧客参照", "F5 cmd登録", "F6 cmd削除", "F7 cmd元帳",
                   "F8 cmdメモ", "F9 cmdクリア", "F10 cmd行削除", "F11 cmd行挿入", "F12 cmd商品詳細", "ESC cmd閉じる"}},
        {u"SiireDen", {"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd商品", "F4 cmd仕入先参照", "F5 cmd登録", "F6 cmd削除",
                       "F7 cmd元帳", "F9 cmdクリア", "F10 cmd行削除", "F11 cmd行挿入", "F12 cmd商品詳細", "ESC cmd閉じる"}},
        {u"Nden", {"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd顧客参照", "F5 cmd登録", "F6 cmd削除", "F7 cmd入金一覧",
                   "F8 cmd元帳", "F9 cmdクリア", "F12 cmd行削除"}},
        {u"Oden", {"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd仕入先参照", "F5 cmd登録", "F6 cmd削除", "F7 cmd出金一覧",
                   "F8 cmd仕入一覧", "F9 cmdクリア", "F12 cmd行削除", "ESC cmd閉じる"}},
        {u"UriageList", {"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd顧客参照", "F4 cmd品名", "F6 cmd請求書", "F7 cmd印刷",
                         "F8 cmd売上伝票", "F9 cmdクリア", "ESC cmd閉じる"}},
        {u"SeikyuList", {"F1 cmd戻る", "F2 cmdメニュー", "F7 cmd印刷", "F8 cmd元帳", "F9 cmdクリア", "F11 cmd全選択",
                         "F12 cmd全解除", "ESC cmd閉じる"}},
        {u"DaysList", {"F1 cmd戻る", "F2 cmdメニュー", "F7 cmd印刷", "F9 cmdクリア", "ESC cmd閉じる"}},
        {u"MonthList", {"F1 cmd戻る", "F2 cmdメニュー", "F7 cmd印刷", "F9 cmdクリア", "ESC cmd閉じる"}},
        {u"JuniList", {"F1 cmd戻る", "F2 cmdメニュー", "F7 cmd印刷", "F9 cmdクリア", "ESC cmd閉じる"}},
        {u"SyohinJuni", {"F1 cmd戻る", "F2 cmdメニュー", "F7 cmd印刷", "F9 cmdクリア", "ESC cmd閉じる"}},
        {u"NsYotei", {"F1 cmd戻る", "F2 cmdメニュー", "F7 cmd印刷", "F9 cmdクリア", "ESC cmd閉じる"}},
        {u"ZanList", {"F1 cmd戻る", "F2 cmdメニュー", "F7 cmd印刷", "F9 cmdクリア", "ESC cmd閉じる"}},
        {u"Hosyu", {"F1 cmd戻る", "F2 cmdメニュー", "ESC cmd閉じる", "F3 cmd期首参照", "F5 cmd登録", "F6 cmd削除",
                    "F3 cmd消費税保守参照"}},
        {u"Mitumori", {"F1 cmdメニュー", "F2 cmd商品", "F3 cmd顧客参照", "F4 cmdメモ", "F5 cmd登録", "F6 cmd削除",
                       "F7 cmd見積一覧", "F8 cmd売上伝票", "F9 cmdクリア", "F10 cmd転記", "F11 cmd行削除", "F12 cmd行挿入",
                       "ESC cmd閉じる"}},
        {u"MitumoriList", {"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd顧客参照", "F6 cmd削除", "F7 cmd印刷", "F8 cmd見積",
                           "F9 cmdクリア", "F10 cmd検索条件", "F11 cmd全選択", "F12 cmd全解除", "ESC cmd閉じる"}},
        {u"NyukinList", {"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd顧客参照", "F7 cmd印刷", "F8 cmd伝票", "F9 cmdクリア",
                         "ESC cmd閉じる"}},
        {u"SiireList", {"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd仕入先参照", "F4 cmd品名", "F7 cmd印刷", "F8 cmd仕入伝票",
                        "F9 cmdクリア", "ESC cmd閉じる"}},
        {u"ZaikoList", {"F1 cmd戻る", "F2 cmdメニュー", "F5 cmd登録", "F7 cmd印刷", "F9 cmdクリア", "ESC cmd閉じる"}},
        {u"Kokyaku", {"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd顧客参照", "F6 cmd削除", "F7 cmd印刷", "F8 cmd詳細",
                      "F9 cmdクリア", "F11 cmd全選択", "F12 cmd全解除", "ESC cmd閉じる"}},
        {u"Siire", {"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd仕入先参照", "F6 cmd削除", "F7 cmd印刷", "F8 cmd詳細",
                    "F9 cmdクリア", "F11 cmd全選択", "F12 cmd全解除", "ESC cmd閉じる"}},
        {u"syohin", {"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd商品参照", "F5 cmd登録", "F6 cmd削除", "F7 cmd印刷", "F8 cmd詳細",
                     "F9 cmdクリア", "F10 cmd新規", "ESC cmd閉じる"}},
        {u"CodeMaster", {"F1 cmd戻る", "F2 cmdメニュー", "F5 cmd登録", "F6 cmd削除", "F9 cmdクリア", "ESC cmd閉じる"}},
    };
    for (const auto& [screen, expected] : legends) {
        const QString name = QString::fromUtf16(screen);
        Form* f = ShowForm(name);
        ASSERT_NE(f, nullptr) << name.toStdString();
        QList<const QWidget*> strips;
        for (const QLabel* l : f->findChildren<QLabel*>())
            if (l->objectName().startsWith(u"lblKey"_s) && !strips.contains(l->parentWidget())) strips << l->parentWidget();
        QStringList shown;
        for (const QWidget* strip : std::as_const(strips)) shown << KeyLegend(strip);
        // Each entry pairs a name with its button: the order of the strips does not matter.
        QStringList want = expected;
        shown.sort();
        want.sort();
        EXPECT_EQ(shown, want) << name.toStdString();
        f->Unload();
        flush();
    }
}

}  // namespace

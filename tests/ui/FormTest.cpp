#include "TestForms.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/FunctionKeyBar.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct FormFixture : ::testing::Test {
    void SetUp() override {
        FormLog().clear();
        FormStack.clear();
        for (const char* n : {"MainMenu", "A", "B", "C"})
            RegisterForm(QString::fromLatin1(n), [n] { return new TestForm(QString::fromLatin1(n)); });
    }
    void TearDown() override {
        UnloadAllForms();
        FormStack.clear();
    }
};

QStringList names(const QList<Form*>& forms) {
    QStringList out;
    for (Form* f : forms) out << f->formName();
    return out;
}

TEST(Units, TwipsAndColours) {
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    EXPECT_EQ(TwipsToPixels(1440), qRound(dpi));
    EXPECT_EQ(TwipsToPixels(0), 0);
    EXPECT_EQ(PixelsToTwips(TwipsToPixels(2880)), 2880);
    // 0x00BBGGRR: red in the low byte.
    EXPECT_EQ(VbColor(0x00CDD1D1), QColor(209, 209, 205));
    EXPECT_EQ(VbColor(0x00C7FEF5), QColor(245, 254, 199));
    EXPECT_EQ(VbColor(0x008080FF), QColor(255, 128, 128));
    EXPECT_EQ(ToVbColor(QColor(255, 128, 128)), 0x008080FFu);
}

TEST_F(FormFixture, LoadedOnFirstShowKeptUntilClosedInLoadOrder) {
    EXPECT_EQ(ShowForm(QStringLiteral("nothing such")), nullptr);
    Form* a = ShowForm(QStringLiteral("A"));
    ASSERT_NE(a, nullptr);
    Form* b = ShowForm(QStringLiteral("B"));
    EXPECT_TRUE(a->isVisible());
    // Showing again brings the loaded form back; it is not loaded twice.
    a->hide();
    EXPECT_EQ(ShowForm(QStringLiteral("A")), a);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(FormLog(), QStringList({"A:load", "B:load"}));
    EXPECT_EQ(names(Form::LoadedForms()), QStringList({"A", "B"}));
    EXPECT_EQ(Form::LoadedCount(), 2);

    ASSERT_TRUE(a->Unload());
    EXPECT_EQ(names(Form::LoadedForms()), QStringList({"B"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Loaded afresh after its close.
    Form* a2 = ShowForm(QStringLiteral("A"));
    EXPECT_EQ(names(Form::LoadedForms()), QStringList({"B", "A"}));
    EXPECT_EQ(FormLog().count(QStringLiteral("A:load")), 2);
    (void)b; (void)a2;
}

// Registrations put off run once, when a name they hold is first asked for
// (or the names are listed); names registered already never run them.
TEST_F(FormFixture, RegistrationsPutOffRunWhenANameTheyHoldIsAskedFor) {
    int runs = 0;
    RegisterFormsLater([&runs] {
        ++runs;
        RegisterForm(QStringLiteral("Later"), [] { return new TestForm(QStringLiteral("Later")); });
    });
    EXPECT_TRUE(IsFormRegistered(QStringLiteral("A")));
    EXPECT_EQ(runs, 0);
    Form* later = ShowForm(QStringLiteral("Later"));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->formName(), QStringLiteral("Later"));
    EXPECT_TRUE(IsFormRegistered(QStringLiteral("Later")));
    EXPECT_FALSE(IsFormRegistered(QStringLiteral("nothing such")));
    EXPECT_EQ(runs, 1);

    RegisterFormsLater([&runs] {
        ++runs;
        RegisterForm(QStringLiteral("Listed"), [] { return new TestForm(QStringLiteral("Listed")); });
    });
    EXPECT_TRUE(RegisteredFormNames().contains(QStringLiteral("Listed")));
    EXPECT_EQ(runs, 2);
}

TEST_F(FormFixture, UnloadAllGoesLastLoadedFirstAndSparesTheOneKept) {
    Form* menu = ShowForm(QStringLiteral("MainMenu"));
    ShowForm(QStringLiteral("A"));
    ShowForm(QStringLiteral("B"));
    ShowForm(QStringLiteral("C"));
    FormLog().clear();
    EXPECT_TRUE(Form::UnloadAll(menu));
    EXPECT_EQ(FormLog(), QStringList({"C:unload", "B:unload", "A:unload"}));
    EXPECT_EQ(names(Form::LoadedForms()), QStringList({"MainMenu"}));
}

TEST_F(FormFixture, RefusedUnloadKeepsTheFormLoaded) {
    auto* a = static_cast<TestForm*>(ShowForm(QStringLiteral("A")));
    a->refuseUnload = true;
    EXPECT_FALSE(a->Unload());
    EXPECT_EQ(Form::LoadedCount(), 1);
    // Unloading all reports the one that stayed.
    ShowForm(QStringLiteral("B"));
    EXPECT_FALSE(Form::UnloadAll());
    EXPECT_EQ(names(Form::LoadedForms()), QStringList({"A"}));
    a->refuseUnload = false;
}

TEST_F(FormFixture, FunctionKeysAndEscReachTheFormWhateverHasFocus) {
    auto* a = static_cast<TestForm*>(ShowForm(QStringLiteral("A")));
    auto* box = new TextBox(a, QStringLiteral("txt"));
    box->show();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F5);
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_F12, Qt::ShiftModifier);
    QTest::keyClicks(box, QStringLiteral("ab"));
    EXPECT_EQ(a->keys, QList<int>({Qt::Key_F5, Qt::Key_Escape, Qt::Key_F12}));
    EXPECT_EQ(box->text(), QStringLiteral("ab"));

    // A key the form lets through is offered to it once only, even when the
    // control ignores it and it travels on to the parents.
    a->keys.clear();
    a->consume = false;
    auto* frame = new QWidget(a);
    auto* inner = new QLineEdit(frame);
    QTest::keyClick(inner, Qt::Key_F3);
    EXPECT_EQ(a->keys, QList<int>({Qt::Key_F3}));
}

// A screen declared by a button table.
class TableForm : public TestForm {
public:
    TableForm() : TestForm(QStringLiteral("T")) {
        static const FormButton<TableForm> kButtons[] = {
            {Qt::Key_F5, u"cmd登録", u"登録", &TableForm::entry, {100, 100, 800, 600}},
            {0, u"cmd印刷", u"印刷", &TableForm::print, {1000, 100, 800, 600}},
            {Qt::Key_F9, u"cmdクリア", u"クリア", &TableForm::clear, {1900, 100, 800, 600}},
            {Qt::Key_F11, u"cmd全選択", u"全選択", &TableForm::all, {2800, 100, 800, 600}, true},
            {Qt::Key_Escape, nullptr, nullptr, &TableForm::escape},
        };
        SetButtons(this, kButtons);
        CreateFunctionKeyBar(0, 1000, 6000, 400);
        // The legend names a key that no binding has (F10) and leaves 印刷 without a name.
        MakeKeyLegend(MakeLegendStrip(this, QStringLiteral("Legend"), {100, 720, 3500, 240}), u"  F5      F9   F10  ",
                      {u"cmd登録", u"cmdクリア", u"cmd全選択"});
    }
    QStringList done;
    void entry() { done << QStringLiteral("登録"); }
    void print() { done << QStringLiteral("印刷"); }
    void clear() { done << QStringLiteral("クリア"); }
    void escape() { done << QStringLiteral("Esc"); }
    void all() { done << QStringLiteral("全選択"); }
};

TEST_F(FormFixture, AButtonTableMakesTheButtonsTheKeysAndTheLegend) {
    TableForm f;
    f.show();
    auto* box = new TextBox(&f, QStringLiteral("txt"));
    box->show();
    box->setFocus();
    CommandButton* entry = f.Button(QStringLiteral("cmd登録"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("登録"));
    EXPECT_EQ(entry->geometry(), TwipsRect(100, 100, 800, 600));
    EXPECT_EQ(f.Button(QStringLiteral("cmdなし")), nullptr);

    // Click and key run the same handler; a key the table does not name goes
    // on to Form_KeyDown, a button without a key answers clicks only.
    QTest::mouseClick(entry, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_F5);
    QTest::mouseClick(f.Button(QStringLiteral("cmd印刷")), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_F6);
    EXPECT_EQ(f.done, QStringList({"登録", "登録", "印刷", "Esc"}));
    EXPECT_EQ(f.keys, QList<int>({Qt::Key_F6}));

    // A disabled button's key does nothing either.
    f.Button(QStringLiteral("cmdクリア"))->setEnabled(false);
    QTest::keyClick(box, Qt::Key_F9);
    EXPECT_EQ(f.done.size(), 4);
    // ...unless the table keeps the key working while the button is disabled.
    f.Button(QStringLiteral("cmd全選択"))->setEnabled(false);
    QTest::keyClick(box, Qt::Key_F11);
    EXPECT_EQ(f.done.last(), QStringLiteral("全選択"));
    f.done.removeLast();

    // The tab order follows the table.
    EXPECT_EQ(entry->nextInFocusChain(), f.Button(QStringLiteral("cmd印刷")));

    // The legend puts its names, in order, on the buttons given, each
    // centred on its button; the function-key bar shows the captions.
    for (const auto& [button, name] : {std::pair{"cmd登録", "F5"}, {"cmdクリア", "F9"}, {"cmd全選択", "F10"}}) {
        auto* key = f.findChild<QLabel*>(QStringLiteral("lblKey") + QString::fromUtf8(button));
        ASSERT_NE(key, nullptr) << button;
        EXPECT_EQ(key->text(), QString::fromUtf8(name));
        const QWidget* b = f.Button(QString::fromUtf8(button));
        EXPECT_NEAR(key->mapTo(&f, key->rect().center()).x(), b->mapTo(&f, b->rect().center()).x(), 1) << button;
    }
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblKeycmd印刷")), nullptr);
    EXPECT_EQ(f.functionKeyBar()->Key(5), QStringLiteral("登録"));
    EXPECT_EQ(f.functionKeyBar()->Key(9), QStringLiteral("クリア"));
    EXPECT_EQ(f.functionKeyBar()->Key(1), QString());
}

TEST_F(FormFixture, FormStackKeepsTheLastFiveNames) {
    TestForm a(QStringLiteral("A"));
    for (const char* n : {"S1", "S2", "S3", "S4", "S5", "S6"}) {
        a.setObjectName(QString::fromLatin1(n));
        EXPECT_EQ(MoveFormStack(QStringLiteral("PUSH"), &a), std::optional<bool>(true));
    }
    EXPECT_EQ(std::vector<QString>(FormStack.slot.begin(), FormStack.slot.end()),
              std::vector<QString>({"S6", "S5", "S4", "S3", "S2"}));
    // POP drops the top, slot 4 empties; the popped name opens nothing.
    a.setObjectName(QStringLiteral("A"));
    EXPECT_EQ(MoveFormStack(QStringLiteral("POP"), &a), std::optional<bool>(true));
    EXPECT_EQ(std::vector<QString>(FormStack.slot.begin(), FormStack.slot.end()),
              std::vector<QString>({"S5", "S4", "S3", "S2", ""}));
    EXPECT_EQ(Form::Find(QStringLiteral("S6")), nullptr);
    // Exact operation words; anything else changes nothing and gives true.
    const auto before = FormStack.slot;
    EXPECT_EQ(MoveFormStack(QStringLiteral("push"), &a), std::optional<bool>(true));
    EXPECT_EQ(MoveFormStack(QStringLiteral("Pop"), &a), std::optional<bool>(true));
    EXPECT_EQ(FormStack.slot, before);
    // A nameless screen: no result, no change.
    a.setObjectName(QString());
    EXPECT_EQ(MoveFormStack(QStringLiteral("PUSH"), &a), std::nullopt);
    EXPECT_EQ(MoveFormStack(QStringLiteral("POP"), nullptr), std::nullopt);
    EXPECT_EQ(FormStack.slot, before);
    a.setObjectName(QStringLiteral("A"));
}

TEST_F(FormFixture, BackButtonOnEmptyStackShowsTheMenuAndStaysLoaded) {
    Form* a = ShowForm(QStringLiteral("A"));
    a->BackButton();
    Form* menu = Form::Find(HomeFormName);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(Form::Find(QStringLiteral("A")), a);
    EXPECT_TRUE(a->isVisible());
}

TEST_F(FormFixture, OpenBackAndMenuButtonsFollowTheStack) {
    Form* menu = ShowForm(HomeFormName);
    // The menu opens A, A opens B: the stack holds A over MainMenu.
    Form* a = menu->OpenScreen(QStringLiteral("A"));
    ASSERT_NE(a, nullptr);
    Form* b = a->OpenScreen(QStringLiteral("B"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FormStack.slot[0], QStringLiteral("A"));
    EXPECT_EQ(FormStack.slot[1], QStringLiteral("MainMenu"));
    // An unknown screen opens nothing and pushes nothing.
    EXPECT_EQ(b->OpenScreen(QStringLiteral("Z")), nullptr);
    EXPECT_EQ(FormStack.slot[0], QStringLiteral("A"));

    // Back from B: B is unloaded, A stays.
    b->BackButton();
    EXPECT_EQ(Form::Find(QStringLiteral("B")), nullptr);
    EXPECT_EQ(FormStack.slot[0], QStringLiteral("MainMenu"));
    // Menu from A: A pushed and kept loaded behind the menu.
    a->MenuButton();
    EXPECT_EQ(FormStack.slot[0], QStringLiteral("A"));
    EXPECT_EQ(Form::Find(QStringLiteral("A")), a);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(FormFixture, BackButtonShowsTheMenuFirstWhenItIsTheLastForm) {
    Form* a = ShowForm(QStringLiteral("A"));
    MoveFormStack(QStringLiteral("PUSH"), a);
    a->BackButton();
    EXPECT_EQ(Form::Find(QStringLiteral("A")), nullptr);
    ASSERT_NE(Form::Find(HomeFormName), nullptr);
    EXPECT_TRUE(Form::Find(HomeFormName)->isVisible());
}

// A frame of 400 × 300 in an area of 1000 × 700 from (0, 40): centred where
// it fits, moved in where it sticks out, from the area's top left when it is
// larger than the area.
TEST(Placement, AFrameStaysInsideTheArea) {
    const QRect area(0, 40, 1000, 700);
    struct Case {
        QSize size;
        QPoint centre;
        QPoint topLeft;
    } cases[] = {
        {{400, 300}, {500, 390}, {300, 240}},    // fits where centred
        {{400, 300}, {950, 390}, {600, 240}},    // off the right edge
        {{400, 300}, {500, 735}, {300, 440}},    // off the bottom
        {{400, 300}, {20, 10}, {0, 40}},         // off the left and the top
        {{400, 300}, {990, 735}, {600, 440}},    // off a corner
        {{1200, 300}, {500, 390}, {0, 240}},     // wider than the area
        {{1200, 900}, {900, 700}, {0, 40}},      // larger than the area
    };
    for (const Case& c : cases) {
        const QPoint at = PlaceInside(c.size, c.centre, area);
        EXPECT_EQ(at, c.topLeft) << c.size.width() << "x" << c.size.height() << " at " << c.centre.x() << "," << c.centre.y();
    }
}

// A form shown by ShowForm or ShowModal opens centred on the window that
// opens it, and wholly inside the screen when that window stands at an edge.
TEST_F(FormFixture, FormsOpenOnTheirOwnerInsideTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    auto* owner = ShowForm(QStringLiteral("A"));
    owner->resize(area.width() / 2, area.height() / 2);
    auto inside = [&](const QWidget* w) { return area.contains(w->frameGeometry()); };
    auto activate = [](QWidget* w) {
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    };

    owner->move(area.center() - QPoint(owner->width() / 2, owner->height() / 2));
    activate(owner);
    Form* b = LoadForm(QStringLiteral("B"));
    b->resize(200, 100);
    ShowForm(QStringLiteral("B"));
    EXPECT_LE((b->frameGeometry().center() - owner->frameGeometry().center()).manhattanLength(), 2);
    b->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const QPoint corner : {area.bottomRight() - QPoint(50, 50), area.topLeft() - QPoint(200, 200)}) {
        owner->move(corner);
        activate(owner);
        Form* c = LoadForm(QStringLiteral("C"));
        c->resize(300, 200);
        ShowForm(QStringLiteral("C"));
        EXPECT_TRUE(inside(c)) << c->frameGeometry().x() << "," << c->frameGeometry().y();
        c->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        activate(owner);
        auto* modal = new ModalForm([&](Form* f) {
            EXPECT_TRUE(inside(f)) << f->frameGeometry().x() << "," << f->frameGeometry().y();
            f->Unload();
        });
        modal->resize(300, 200);
        Form::ShowModal(modal, true);
    }

    // A form larger than the screen starts at the top left of its area.
    Form* big = LoadForm(QStringLiteral("C"));
    big->resize(area.width() + 100, area.height() + 100);
    ShowForm(QStringLiteral("C"));
    EXPECT_EQ(big->frameGeometry().topLeft(), area.topLeft());
}

// A load that shows its window and raises a box finds the window already
// where ShowForm leaves it: centred on its opener, inside the screen, even
// with the opener at an edge.
TEST_F(FormFixture, ABoxRaisedWhileLoadingStandsBesideTheWindowInPlace) {
    class Loud : public Form {
    public:
        Loud() : Form(QStringLiteral("Loud")) { resize(500, 400); }
    protected:
        void Form_Load() override {
            show();
            MessageBox::Show({QStringLiteral("読み込めませんでした。")});
        }
    };
    RegisterForm(QStringLiteral("Loud"), [] { return new Loud; });
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    auto* owner = ShowForm(QStringLiteral("A"));
    owner->resize(300, 200);
    owner->move(area.bottomRight() - QPoint(100, 80));
    QApplication::setActiveWindow(owner);
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner));

    MessageBoxScript boxes;
    QRect atBox;
    boxes.OnShown([&](const MessageBox::Desc&) { atBox = Form::Find(QStringLiteral("Loud"))->frameGeometry(); });
    Form* loud = ShowForm(QStringLiteral("Loud"));
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_TRUE(area.contains(atBox)) << atBox.x() << "," << atBox.y();
    EXPECT_EQ(atBox, loud->frameGeometry());
}

}  // namespace

/*
 * Checks the message-box wrapper end to end. MessageBox::Build turns a Desc (text, title, icon,
 * button set, index of the default button) into a QMessageBox, and ResultOf maps the button that
 * was clicked back to a Result. InstallQtJapanese loads Qt's own Japanese catalogue only where it
 * is installed. A MessageBoxScript answers MessageBox::Show from a queue of results and records
 * every Desc it is shown. Scripts nest: an inner script answers and records while it lives, and
 * the outer one takes over again once it is gone.
 */
#include "platform/ui/MessageBox.h"
#include "platform/ui/Language.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using R = MessageBox::Result;

// A default of 1 names the second button of YesNo, which is No.
TEST(MessageBox, TheRealBoxCarriesTextTitleIconAndDefault) {
    MessageBox::Desc s{QStringLiteral("伝票 123 を削除します。よろしいですか"), QStringLiteral("削除の確認"),
                       MessageBox::Icon::Question, MessageBox::Buttons::YesNo, 1};
    std::unique_ptr<QMessageBox> box(MessageBox::Build(s));
    EXPECT_EQ(box->text(), s.text);
    EXPECT_EQ(box->windowTitle(), s.title);
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    // Enter at once answers with the default button.
    box->show();
    QTest::keyClick(box.get(), Qt::Key_Return);
    // Asserted first, because ResultOf reads the clicked button.
    ASSERT_NE(box->clickedButton(), nullptr);
    EXPECT_EQ(MessageBox::ResultOf(box.get()), R::No);

    s.defaultButton = 0;
    std::unique_ptr<QMessageBox> yes(MessageBox::Build(s));
    yes->show();
    QTest::keyClick(yes.get(), Qt::Key_Return);
    EXPECT_EQ(MessageBox::ResultOf(yes.get()), R::Yes);

    // The Exclamation icon comes out as QMessageBox::Warning, and an empty title stays empty.
    std::unique_ptr<QMessageBox> ok(MessageBox::Build(
        {QStringLiteral("x"), QString(), MessageBox::Icon::Exclamation, MessageBox::Buttons::Ok, 0}));
    EXPECT_EQ(ok->icon(), QMessageBox::Warning);
    EXPECT_EQ(ok->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(ok->windowTitle(), QString());
}

// Every button reads in Japanese, whether or not Qt's catalogue is installed.
TEST(MessageBox, ButtonsReadInJapanese) {
    const struct {
        MessageBox::Buttons buttons;
        QStringList captions;
    } cases[] = {
        {MessageBox::Buttons::YesNo, {QStringLiteral("はい"), QStringLiteral("いいえ")}},
        {MessageBox::Buttons::YesNoCancel, {QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("キャンセル")}},
        {MessageBox::Buttons::Ok, {QStringLiteral("OK")}},
        {MessageBox::Buttons::OkCancel, {QStringLiteral("OK"), QStringLiteral("キャンセル")}},
        {MessageBox::Buttons::RetryCancel, {QStringLiteral("再試行"), QStringLiteral("キャンセル")}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QMessageBox> box(MessageBox::Build({QStringLiteral("q"), QString(), MessageBox::Icon::Question, c.buttons, 0}));
        QStringList shown;
        for (QAbstractButton* b : box->buttons()) shown << b->text();
        // Both lists are sorted so the check does not depend on the order in which the box lays
        // out its buttons.
        shown.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
    // Clicking a named button still answers with its meaning.
    std::unique_ptr<QMessageBox> box(MessageBox::Build({QStringLiteral("q"), QString(), MessageBox::Icon::Question, MessageBox::Buttons::YesNo, 0}));
    box->show();
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    EXPECT_EQ(MessageBox::ResultOf(box.get()), R::No);
}

// Qt's own dialogs speak Japanese when Debian's catalogue is installed (the
// dependencies install it); without it the program runs in Qt's English.
TEST(MessageBox, QtsCatalogueTranslatesTheStandardDialogs) {
    const QString catalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm");
    QTranslator* t = InstallQtJapanese();
    // Without the catalogue no translator may be returned, and the rest of the test is skipped.
    if (!QFileInfo::exists(catalogue)) {
        EXPECT_EQ(t, nullptr);
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    }
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    // The translator is removed and deleted here, so later tests see no Japanese from Qt.
    QCoreApplication::removeTranslator(t);
    delete t;
}

TEST(MessageBox, ScriptRecordsBoxesAndAnswersInTurnThenByDefault) {
    MessageBoxScript script({R::Yes});
    const MessageBox::Desc q{QStringLiteral("q"), QStringLiteral("t"), MessageBox::Icon::Question,
                             MessageBox::Buttons::YesNo, 1};
    EXPECT_EQ(MessageBox::Show(q), R::Yes);
    EXPECT_EQ(MessageBox::Show(q), R::No);  // queue empty: the default button
    {
        // While the inner script lives it answers and records; the outer script sees nothing of
        // this box.
        MessageBoxScript inner({R::Cancel});
        EXPECT_EQ(MessageBox::Show({QStringLiteral("i"), {}, MessageBox::Icon::None,
                                    MessageBox::Buttons::OkCancel, 0}),
                  R::Cancel);
        EXPECT_EQ(inner.Shown().size(), 1);
    }
    EXPECT_EQ(MessageBox::Show({QStringLiteral("o"), {}, MessageBox::Icon::Information,
                                MessageBox::Buttons::Ok, 0}),
              R::Ok);
    // Three boxes: two before the inner script and one after it, with the inner script's box left
    // out.
    ASSERT_EQ(script.Shown().size(), 3);
    EXPECT_EQ(script.Shown()[0], q);
    EXPECT_EQ(script.Last().text, QStringLiteral("o"));
}

}  // namespace

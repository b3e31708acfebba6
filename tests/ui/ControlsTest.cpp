#include "TestForms.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/FunctionKeyBar.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TextBox, EnterAndDownGoToTheNextFieldUpToThePrevious) {
    TestForm f(QStringLiteral("T"));
    auto* t1 = new TextBox(&f, QStringLiteral("t1"));
    auto* t2 = new TextBox(&f, QStringLiteral("t2"));
    auto* t3 = new TextBox(&f, QStringLiteral("t3"));
    t1->move(0, 0); t2->move(0, 30); t3->move(0, 60);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    t1->setFocus();
    int enters = 0;
    QObject::connect(t1, &TextBox::enterPressed, [&] { ++enters; });
    QTest::keyClick(t1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t2);
    EXPECT_EQ(enters, 1);
    QTest::keyClick(t2, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), t3);
    QTest::keyClick(t3, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), t2);
    QTest::keyClick(t2, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), t3);
}

TEST(TextBox, MaxCharacters) {
    TextBox t;
    t.SetMaxChars(3);
    t.insert(QStringLiteral("あいうえ"));
    EXPECT_EQ(t.text(), QStringLiteral("あいう"));
}

// The limit bounds what the user types or pastes, in characters as seen;
// a longer text set by the program is shown and kept whole, and typing into
// it never cuts what was there.
TEST(TextBox, LimitBoundsEditingNotStoredText) {
    TextBox t;
    t.SetMaxChars(3);
    t.insert(QStringLiteral("😀あ😀い"));  // an emoji is one character
    EXPECT_EQ(t.text(), QStringLiteral("😀あ😀"));
    const QString stored(150, u'社');
    t.SetMaxChars(100);
    t.setText(stored);
    EXPECT_EQ(t.text(), stored);
    t.setCursorPosition(150);
    QTest::keyClicks(&t, QStringLiteral("x"));
    EXPECT_EQ(t.text(), stored);
    t.setCursorPosition(10);
    QTest::keyClick(&t, Qt::Key_Backspace);
    QTest::keyClicks(&t, QStringLiteral("ab"));  // one character freed, one fits
    EXPECT_EQ(t.text(), stored.left(9) + u'a' + stored.mid(10));
    // A text set after a cut edit is again kept whole.
    t.setText(stored + stored);
    EXPECT_EQ(t.text().size(), 300);
    t.clear();
    QTest::keyClicks(&t, QString(101, u'x'));
    EXPECT_EQ(t.text(), QString(100, u'x'));

    TextBox b;
    b.SetMaxBytes(4);
    b.setText(QStringLiteral("全角六字分"));  // 10 bytes, stored
    EXPECT_EQ(b.text(), QStringLiteral("全角六字分"));
}

TEST(TextBox, MaxBytesCountsFullWidthAsTwo) {
    TextBox t;
    t.SetMaxBytes(6);
    t.insert(QStringLiteral("あいうえ"));
    EXPECT_EQ(t.text(), QStringLiteral("あいう"));
    t.clear();
    t.insert(QStringLiteral("aあいｱ"));  // 1 + 2 + 2 + 1 (half-width kana)
    EXPECT_EQ(t.text(), QStringLiteral("aあいｱ"));
    t.clear();
    t.insert(QStringLiteral("abcdeあ"));  // never half a character
    EXPECT_EQ(t.text(), QStringLiteral("abcde"));
    // Typing in the middle keeps the tail and drops what does not fit.
    t.setText(QStringLiteral("ab"));
    t.setCursorPosition(1);
    t.insert(QStringLiteral("日本語"));
    EXPECT_EQ(t.text(), QStringLiteral("a日本b"));
    EXPECT_EQ(t.cursorPosition(), 3);
}

TEST(Controls, LegendButtonAndProgress) {
    FunctionKeyBar bar;
    bar.SetKey(1, QStringLiteral("登録"));
    EXPECT_EQ(bar.Key(1), QStringLiteral("登録"));
    EXPECT_EQ(bar.Key(2), QString());
    EXPECT_EQ(bar.findChild<QLabel*>(QStringLiteral("lblF1"))->text(), QStringLiteral("F1\n登録"));

    CommandButton b(QStringLiteral("cmd登録"), QStringLiteral("登録"));
    EXPECT_EQ(b.BackColor(), 0x00CDD1D1u);
    b.SetBackColor(0x008080FF);
    EXPECT_EQ(b.BackColor(), 0x008080FFu);
    int clicks = 0;
    QObject::connect(&b, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    ProgressBar p;
    p.Show(130);
    EXPECT_EQ(p.value(), 100);
    p.Show(40);
    EXPECT_EQ(p.value(), 40);
}

}  // namespace

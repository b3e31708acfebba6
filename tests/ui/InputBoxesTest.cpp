// The number, date and list boxes: what they take from the keyboard and what
// they give back.
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumberBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window holding the box under test and a second box to move the focus to.
struct Host {
    QWidget window;
    QLineEdit other;
    explicit Host(QWidget* box) {
        auto* v = new QVBoxLayout(&window);
        v->addWidget(box);
        v->addWidget(&other);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }
};

// What cannot be held is refused keystroke by keystroke, with a beep; what
// was typed is never changed into another number.
TEST(NumberBox, RefusesWhatThePatternAndRangeCannotHold) {
    const struct { const char* pattern; int min, max; const char* typed; const char* shown; Value value; int refused; } cases[] = {
        {"##", 0, 99, "1a2", "12", 12, 1},
        {"##", 0, 99, "123", "12", 12, 1},
        {"##", 0, 99, "8.", "8", 8, 1},  // no decimals: the point is refused
        {"#0.##", 0, 99, "8.5", "8.5", 8.5, 0},
        {"#0.##", 0, 99, "8", "8", 8.0, 0},
        {"#0.##", 0, 99, "12.345", "12.34", 12.34, 1},
        {"####0", 0, 6, "7", "", Value(), 1},
        {"####0", 0, 6, "-1", "1", 1, 1},
        {"####0", -99999, 99999, "-42", "-42", -42, 0},
        {"####0", 0, 32767, "40000", "4000", 4000, 1},
        {"###,###,###", 0, 999999999, "1234567890", "123,456,789", 123456789, 1},
        {"#,##0.00", 0, 1000, "12.5", "12.50", 12.5, 0},
    };
    for (const auto& c : cases) {
        auto* n = new NumberBox;
        Host host(n);
        n->SetPattern(QString::fromUtf8(c.pattern));
        n->SetRange(c.min, c.max);
        int refused = 0;
        QObject::connect(n, &NumberBox::refused, [&] { ++refused; });
        QTest::keyClicks(n, QString::fromUtf8(c.typed));
        n->clearFocus();
        host.other.setFocus();
        EXPECT_EQ(n->text(), c.shown) << c.pattern << " " << c.typed;
        EXPECT_EQ(n->GetValue(), c.value) << c.pattern << " " << c.typed;
        EXPECT_EQ(refused, c.refused) << c.pattern << " " << c.typed;
    }
}

TEST(NumberBox, NullAndNumbersRoundTrip) {
    NumberBox n;
    n.SetPattern(QStringLiteral("###,###,###"));
    n.SetValue(Value());
    EXPECT_TRUE(n.IsEmpty());
    EXPECT_TRUE(n.GetValue().isNull());
    n.SetValue(0);
    EXPECT_EQ(n.text(), "0");
    EXPECT_EQ(n.GetValue(), 0);
    n.SetValue(1234567);
    EXPECT_EQ(n.text(), "1,234,567");
    EXPECT_EQ(n.GetValue(), 1234567);
}

TEST(DateBox, TakesGregorianEraAndDigitsAndRefusesTheRest) {
    auto* d = new DateBox;
    Host host(d);
    d->SetPatterns(QStringLiteral("yyyy/mm/dd"), QStringLiteral("yyyy/mm/dd"), QStringLiteral("yyyy年 mm月"));
    const struct { const char* typed; Value want; const char* shown; } cases[] = {
        {"2019/10/01", Value(Date(2019, 10, 1)), "2019/10/01"},
        {"2027/02/30", Value(Date(2019, 10, 1)), "2019/10/01"},  // no such day: the last date stays
        {"20200229", Value(Date(2020, 2, 29)), "2020/02/29"},
        {"R1/05/01", Value(Date(2019, 5, 1)), "2019/05/01"},
        {"平成31年4月30日", Value(Date(2019, 4, 30)), "2019/04/30"},
        {"1850/01/01", Value(Date(2019, 4, 30)), "2019/04/30"},  // before the first era
        {"日付", Value(Date(2019, 4, 30)), "2019/04/30"},
        {"", Value(), ""},
    };
    for (const auto& c : cases) {
        d->setFocus();
        d->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(d, Qt::Key_Return);
        EXPECT_EQ(d->GetValue(), c.want) << c.typed;
        EXPECT_EQ(d->text(), c.shown) << c.typed;
    }
    d->SetPatterns(QStringLiteral("ggg ee年mm月dd日"), QStringLiteral("ggg ee年mm月dd日"), QStringLiteral("ggg ee年 mm月"));
    d->SetValue(Date(2019, 10, 1));
    EXPECT_EQ(d->text(), "令和 01年10月01日");
    d->SetValue(Date(1989, 1, 7));
    EXPECT_EQ(d->text(), "昭和 64年01月07日");
}

TEST(ComboBox, TakesPicksButNoTyping) {
    auto* c = new ComboBox;
    Host host(c);
    c->SetWords({QStringLiteral("売掛"), QStringLiteral("現金"), QStringLiteral("その他")});
    c->SetText(QStringLiteral("掛売り"));  // a stored word outside the list
    EXPECT_EQ(c->Text(), "掛売り");
    QApplication::clipboard()->setText(QStringLiteral("貼り付け"));
    QTest::keyClicks(c, QStringLiteral("a1 "));
    QTest::keyClick(c, Qt::Key_Backspace);
    QTest::keyClick(c, Qt::Key_Delete);
    QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("入力"));
    QCoreApplication::sendEvent(c->lineEdit(), &ime);
    EXPECT_EQ(c->Text(), "掛売り");

    c->SetText(QStringLiteral("売掛"));
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(c->Text(), "現金");
    c->setCurrentIndex(2);
    EXPECT_EQ(c->Text(), "その他");
    EXPECT_EQ(c->count(), 3);
}

}  // namespace

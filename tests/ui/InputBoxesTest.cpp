// The number, date and list boxes: what they take from the keyboard and what
// they give back.
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/text/DateText.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window holding the box under test and a second box to move the focus to.
struct Host {
    // Declared before `other` so that `other` is destroyed first and leaves the window's children.
    // In the other order the window would delete `other`, a member it does not own.
    QWidget window;
    QLineEdit other;
    // Adding `box` to the layout reparents it to the window, which deletes it, so callers pass a
    // box made with new and never delete it themselves.
    explicit Host(QWidget* box) {
        auto* v = new QVBoxLayout(&window);
        v->addWidget(box);
        v->addWidget(&other);
        window.show();
        // The window is made active and waited for so that focus changes send the focus events the
        // boxes act on when they are left.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }
};

// What cannot be held is refused keystroke by keystroke, with a beep; what
// was typed is never changed into another number.
TEST(NumberBox, RefusesWhatThePatternAndRangeCannotHold) {
    // Each case sets a pattern and range, types the keys, leaves the box, then checks the text
    // shown, the value and how many keys were refused. "####0" with range 0..6 and "7" typed: 7 is
    // above 6, so it is refused and the box stays empty with a null value. With max 32767 and
    // "40000" typed, the last 0 would make 40000, so it is refused and 4000 is left. "#,##0.00"
    // shows "12.5" as "12.50" once the box is left.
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
    // A fresh box and host for each case, so no text or connection carries over; both go at the
    // end of the iteration.
    for (const auto& c : cases) {
        auto* n = new NumberBox;
        Host host(n);
        n->SetPattern(QString::fromUtf8(c.pattern));
        n->SetRange(c.min, c.max);
        int refused = 0;
        QObject::connect(n, &NumberBox::refused, [&] { ++refused; });
        QTest::keyClicks(n, QString::fromUtf8(c.typed));
        // Moving the focus away makes the box finish the entry and reformat it, which is what the
        // text check reads.
        n->clearFocus();
        host.other.setFocus();
        EXPECT_EQ(n->text(), c.shown) << c.pattern << " " << c.typed;
        EXPECT_EQ(n->GetValue(), c.value) << c.pattern << " " << c.typed;
        EXPECT_EQ(refused, c.refused) << c.pattern << " " << c.typed;
    }
}

// No window is needed: values are only set by the program here. A null value leaves the box empty,
// 0 shows as "0" rather than empty, and separators follow the pattern.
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

// Every date form, read by the shared reader and by the date box alike: as
// a day (ReadDateText, DateBox::Parse, typed into a day box) and as a month
// (ReadMonthText, DateBox::ParseMonth, typed into a month box). An invalid
// QDate means no date; a box then keeps its last date.
TEST(DateEntry, BothReadersTakeTheSameForms) {
    // An invalid QDate stands for "no date" in both columns of the table.
    const QDate none;
    const struct { const char* text; QDate day; QDate month; } cases[] = {
        {"2027/03/05", QDate(2027, 3, 5), QDate(2027, 3, 5)},
        {"2027/3/5", QDate(2027, 3, 5), QDate(2027, 3, 5)},
        {" 2027 / 3 / 5 ", QDate(2027, 3, 5), QDate(2027, 3, 5)},
        {"27/03/05", QDate(2027, 3, 5), QDate(2027, 3, 5)},
        {"29/12/31", QDate(2029, 12, 31), QDate(2029, 12, 31)},
        {"30/01/01", QDate(1930, 1, 1), QDate(1930, 1, 1)},
        {"99/02/28", QDate(1999, 2, 28), QDate(1999, 2, 28)},
        {"20270305", QDate(2027, 3, 5), QDate(2027, 3, 5)},
        {"050331", QDate(2005, 3, 31), QDate(2005, 3, 31)},
        {"2027年3月5日", QDate(2027, 3, 5), QDate(2027, 3, 5)},
        {"H17/03/31", QDate(2005, 3, 31), QDate(2005, 3, 31)},
        {"H 17/03/31", QDate(2005, 3, 31), QDate(2005, 3, 31)},
        {"h17/3/31", QDate(2005, 3, 31), QDate(2005, 3, 31)},
        {"平成17年3月31日", QDate(2005, 3, 31), QDate(2005, 3, 31)},
        {"平成 17年03月31日", QDate(2005, 3, 31), QDate(2005, 3, 31)},
        {"平17年3月31日", QDate(2005, 3, 31), QDate(2005, 3, 31)},
        {"令和元年5月1日", QDate(2019, 5, 1), QDate(2019, 5, 1)},
        {"R元/05/01", QDate(2019, 5, 1), QDate(2019, 5, 1)},
        {"S64/01/07", QDate(1989, 1, 7), QDate(1989, 1, 7)},
        {"H31/05/01", QDate(2019, 5, 1), QDate(2019, 5, 1)},  // past the era's end, as Windows converts it
        {"明治45年7月29日", QDate(1912, 7, 29), QDate(1912, 7, 29)},
        // Months: only where a box takes a month.
        {"2003/04", none, QDate(2003, 4, 1)},
        {"03/4", none, QDate(2003, 4, 1)},
        {"200304", QDate(2020, 3, 4), QDate(2003, 4, 1)},
        {"2003年4月", none, QDate(2003, 4, 1)},
        {"H15/04", none, QDate(2003, 4, 1)},
        {"H 15/04", none, QDate(2003, 4, 1)},
        {"平成15年4月", none, QDate(2003, 4, 1)},
        {"平成 15年 04月", none, QDate(2003, 4, 1)},
        {"2003/13", none, none},
        {"H15/13", none, none},
        // No date.
        {"2027/02/30", none, none},
        {"H17/02/29", none, none},
        {"20270230", none, none},
        {"2027/13/01", none, none},
        {"2027-03-05", none, none},
        {"2027.03.05", none, none},
        {"202/03/05", none, none},
        {"2703051", none, none},
        {"2027/03/05x", none, none},
        {"X01/01/01", none, none},
        {"R00/01/01", none, none},
        {"令和0年1月1日", none, none},
        {"天平01年01月01日", none, none},
        {"日付", none, none},
    };
    // Both boxes sit in one active window so that Return reaches whichever box has the focus.
    auto* day = new DateBox;
    auto* month = new DateBox;
    QWidget window;
    auto* v = new QVBoxLayout(&window);
    v->addWidget(day);
    v->addWidget(month);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    day->SetPatterns("yyyy/mm/dd", "yyyy/mm/dd", "yyyy年 mm月");
    month->SetPatterns("yy/mm", "yy/mm", "yyyy年 mm月");
    // Confirms that one box takes days and the other months before any case relies on it.
    ASSERT_FALSE(day->TakesMonth());
    ASSERT_TRUE(month->TakesMonth());
    // A date that no case reads, so a date the box kept can be told from a date it read.
    const Date last(1999, 9, 9);
    // Resets the box to `last` each time, so a refused text leaves `last` rather than the previous
    // case's date. Return makes the box read the text that was set.
    const auto typed = [&](DateBox* box, const QString& text) {
        box->SetValue(last);
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
        return box->GetValue().toDate().date();
    };
    // Six checks per text: the shared readers and the box's static parsers must give the table's
    // date, and typing must give it too or keep `last`.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto read = ReadDateText(text);
        EXPECT_EQ(read.value_or(QDate()), c.day) << c.text;
        EXPECT_EQ(DateBox::Parse(text).date(), c.day) << c.text;
        EXPECT_EQ(typed(day, text), c.day.isValid() ? c.day : last.date()) << c.text;
        EXPECT_EQ(ReadMonthText(text).value_or(QDate()), c.month) << c.text;
        EXPECT_EQ(DateBox::ParseMonth(text).date(), c.month) << c.text;
        EXPECT_EQ(typed(month, text), c.month.isValid() ? c.month : last.date()) << c.text;
    }
}

// The first pattern is used while the box has the focus, the second once it has lost it.
// valueEdited counts only what the user changed.
TEST(DateBox, ShowsEntryPatternWhileEditingAndRefusesWhatItCannotShow) {
    auto* d = new DateBox;
    Host host(d);
    QSignalSpy edited(d, &DateBox::valueEdited);
    d->SetPatterns("yy/mm/dd", "yyyy/mm/dd", "yyyy年 mm月");
    d->SetValue(Date(2019, 10, 1));
    EXPECT_EQ(d->text(), "19/10/01");  // it has the focus
    host.other.setFocus();
    EXPECT_EQ(d->text(), "2019/10/01");
    EXPECT_EQ(edited.count(), 0);  // set by the program, not edited

    d->setFocus();
    d->setText("1850/01/01");  // the Gregorian calendar shows it
    host.other.setFocus();
    EXPECT_EQ(d->text(), "1850/01/01");
    EXPECT_EQ(edited.count(), 1);
    // Passing through the box keeps the century its two-digit entry text hides.
    d->setFocus();
    EXPECT_EQ(d->text(), "50/01/01");
    host.other.setFocus();
    EXPECT_EQ(d->GetValue(), Value(Date(1850, 1, 1)));
    EXPECT_EQ(edited.count(), 1);

    d->SetPatterns("ggg ee年mm月dd日", "ggg ee年mm月dd日", "ggg ee年 mm月");
    EXPECT_TRUE(d->GetValue().isNull());  // the era calendar cannot
    // 1989/01/07 falls in the era that the display pattern names, as 64年.
    d->SetValue(Date(1989, 1, 7));
    EXPECT_EQ(d->text(), "昭和 64年01月07日");
    d->setFocus();
    // The era box refuses a date before its calendar; the previous date stays.
    d->setText("1850/01/01");
    host.other.setFocus();
    EXPECT_EQ(d->GetValue(), Value(Date(1989, 1, 7)));
    // Created here, so it counts only the leaving that follows.
    QSignalSpy leftEmpty(d, &DateBox::leftEmpty);
    d->setFocus();
    d->setText("");
    host.other.setFocus();
    EXPECT_TRUE(d->GetValue().isNull());
    EXPECT_EQ(d->text(), "");
    // Leaving it empty tells the screen; leaving it with a date does not.
    EXPECT_EQ(leftEmpty.count(), 1);
    d->SetValue(Date(2019, 10, 1));
    d->setFocus();
    host.other.setFocus();
    EXPECT_EQ(leftEmpty.count(), 1);
}

TEST(DateBox, DropDownCalendarTitledByTheYearMonthPatternPicksADay) {
    auto* d = new DateBox;
    Host host(d);
    QSignalSpy edited(d, &DateBox::valueEdited);
    d->SetPatterns("yy/mm/dd", "yy/mm/dd", "yyyy年 mm月");
    d->SetValue(Date(2019, 10, 1));
    // Alt+Down opens the drop-down; its title uses the third, year-month pattern.
    QTest::keyClick(d, Qt::Key_Down, Qt::AltModifier);
    DateBoxCalendar* cal = d->Calendar();
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->Title(), "2019年 10月");
    // Right moves the selection from 10/01 to 10/02, and Return picks that day and closes the
    // calendar.
    QTest::keyClick(cal->Days()->focusWidget(), Qt::Key_Right);
    QTest::keyClick(cal->Days()->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d->Calendar(), nullptr);
    EXPECT_EQ(d->GetValue(), Value(Date(2019, 10, 2)));
    EXPECT_EQ(d->text(), "19/10/02");
    EXPECT_EQ(edited.count(), 1);

    // The era calendar, across the change of era.
    d->SetPatterns("ggg ee年mm月dd日", "ggg ee年mm月dd日", "ggg ee年 mm月");
    d->SetValue(Date(2019, 5, 1));
    d->ShowCalendar();
    cal = d->Calendar();
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->Title(), "令和 01年 05月");
    // Stepping back a month from 2019/05 crosses into the earlier era, and the title follows.
    QTest::mouseClick(cal->findChild<QToolButton*>("previousMonth"), Qt::LeftButton);
    EXPECT_EQ(cal->Title(), "平成 31年 04月");
    QTest::mouseClick(cal->findChild<QToolButton*>("nextMonth"), Qt::LeftButton);
    EXPECT_EQ(cal->Title(), "令和 01年 05月");
    // Left from 05/01 moves to 04/30, which changes the month and the era shown in the title.
    QTest::keyClick(cal->Days()->focusWidget(), Qt::Key_Left);
    EXPECT_EQ(cal->Title(), "平成 31年 04月");
    QTest::keyClick(cal->Days()->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d->GetValue(), Value(Date(2019, 4, 30)));
    EXPECT_EQ(d->text(), "平成 31年04月30日");

    // Escape takes nothing.
    d->ShowCalendar();
    // Escape closes the calendar without taking a day. The edit count stays at 2: one for each day
    // picked.
    QTest::keyClick(d->Calendar()->Days()->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(d->Calendar(), nullptr);
    EXPECT_EQ(d->GetValue(), Value(Date(2019, 4, 30)));
    EXPECT_EQ(edited.count(), 2);
}

// Typed characters, Backspace, Delete, a paste and an input-method commit all leave the text as it
// was, even when that text is a word outside the list.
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
    // Sent straight to the line edit, where committed input-method text arrives.
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("入力"));
    QCoreApplication::sendEvent(c->lineEdit(), &ime);
    EXPECT_EQ(c->Text(), "掛売り");

    c->SetText(QStringLiteral("売掛"));
    // Down steps from 売掛 (index 0) to the next word, 現金.
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(c->Text(), "現金");
    c->setCurrentIndex(2);
    EXPECT_EQ(c->Text(), "その他");
    // Still three: showing a word outside the list did not add it as an item.
    EXPECT_EQ(c->count(), 3);

    // A new list keeps the text shown, in the list or not.
    c->ReplaceWords({QStringLiteral("現金")});
    EXPECT_EQ(c->Text(), "その他");
    EXPECT_EQ(c->count(), 1);
    c->SetText(QStringLiteral("現金"));
    // After the new list, the current index follows the text shown, 現金, to index 1.
    c->ReplaceWords({QStringLiteral("売掛"), QStringLiteral("現金")});
    EXPECT_EQ(c->Text(), "現金");
    EXPECT_EQ(c->currentIndex(), 1);
}

}  // namespace

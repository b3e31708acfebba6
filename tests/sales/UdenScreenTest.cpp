// The sales-slip screen: life cycle, keys and moves between slips.
#include "SalesFixture.h"

#include "app/base/FormHandOver.h"
#include "app/core/ledger.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "support/KeyLegend.h"

#include <QInputMethodEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// With the counter setting at 41 the screen offers 42, and the code lists come from the codes and
// the one customer inserted here.
TEST_F(UdenTest, OpensWithTheNextNumberTodayTheFirstTabAndTheLists) {
    settings(u"売上伝票番号MAX = 41, 売伝粗利表示 = 1"_s);
    code(u"売上担当"_s, u"02"_s, u"鈴木"_s);
    code(u"売上担当"_s, u"01"_s, u"佐藤"_s);
    code(u"売上担当"_s, u"03"_s, Value());
    code(u"敬称"_s, u"01"_s, u"様"_s);
    code(u"顧客区分"_s, u"01"_s, u"小売"_s);
    code(u"但書"_s, u"01"_s, u"お品代"_s);
    customer(u"山田商店"_s);
    Uden* s = openUden();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "売上伝票");
    // The expected size is given in twips and converted to pixels, as are the geometries checked
    // at the end.
    EXPECT_EQ(s->size(), QSize(TwipsToPixels(11100), TwipsToPixels(7770)));
    EXPECT_EQ(s->txt伝票番号->text(), "42");
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), today());
    EXPECT_EQ(s->SSTab1->Tab(), 0);
    EXPECT_EQ(s->SSTab1->tabText(0), "顧客情報 1");
    EXPECT_EQ(s->SSTab1->tabText(2), "顧客情報 3");
    EXPECT_EQ(focus(), s->txt日付);
    EXPECT_FALSE(s->伝票番号読込済Flag);

    EXPECT_EQ(items(s->cmb担当), QStringList({u"佐藤"_s, u"鈴木"_s})) << "code order, Null words left out";
    EXPECT_EQ(items(s->cmb敬称), QStringList{u"様"_s});
    EXPECT_EQ(items(s->cmb顧客区分), QStringList{u"小売"_s});
    EXPECT_EQ(items(s->cmbS顧客区分), QStringList{u"小売"_s});
    EXPECT_EQ(items(s->cmb但書), QStringList{u"お品代"_s});
    EXPECT_EQ(items(s->cmb顧客名), QStringList{u"山田商店"_s});
    // The payment-month list ends with an empty entry, and that empty entry is also the text the
    // box starts with.
    EXPECT_EQ(items(s->cmb支払月), QStringList({u"同月"_s, u"翌月"_s, u"翌々月"_s, u"３ヶ月"_s, QString()}));
    EXPECT_EQ(s->cmb支払月->Text(), "");
    EXPECT_EQ(items(s->cmb税端数), QStringList({u"切り捨て"_s, u"四捨五入"_s, u"切り上げ"_s}));
    EXPECT_EQ(s->cmb税区分->Text(), "外税");
    EXPECT_EQ(s->cmb売上区分->Text(), "売掛");
    // Six stationery entries are listed, and N-410 is chosen while no stationery setting is made.
    EXPECT_EQ(items(s->cmb売上伝票用紙).size(), 6);
    EXPECT_EQ(s->cmb売上伝票用紙->Text(), "N-410");
    // The gross-profit frame is shown because 売伝粗利表示 = 1 was set above.
    EXPECT_TRUE(s->Cn粗利表示->isVisible());
    EXPECT_FALSE(s->Con顧客詳細->isVisible());
    EXPECT_FALSE(s->SelEnt->isVisible());
    EXPECT_FALSE(s->Cn但書->isVisible());
    EXPECT_FALSE(s->txtTime->isVisible());
    EXPECT_FALSE(s->txt見積番号->isVisible());
    // F1 to F12 under 戻る to 商品詳細, ESC under 閉じる, none under 顧客詳細.
    EXPECT_EQ(KeyLegend(s->lblKeys),
              QStringList({"F1 cmd戻る", "F2 cmdメニュー", "F3 cmd商品", "F4 cmd顧客参照", "F5 cmd登録", "F6 cmd削除", "F7 cmd元帳",
                           "F8 cmdメモ", "F9 cmdクリア", "F10 cmd行削除", "F11 cmd行挿入", "F12 cmd商品詳細", "ESC cmd閉じる"}));
    EXPECT_EQ(s->Con顧客詳細->geometry(), TwipsRect(1260, 180, 9060, 6630));
    EXPECT_EQ(s->SelEnt->geometry(), TwipsRect(1620, 3840, 2835, 2745));
    EXPECT_EQ(s->SSTab1->geometry(), TwipsRect(120, 680, 10845, 2625));
}

// Each case gives the era setting, the date text shown, and the widths in twips of the date box
// and its frame along with the staff frame's left edge; an empty 年号 behaves like 西暦.
TEST_F(UdenTest, DateDisplayByEra) {
    struct Case {
        QString 年号, shown;
        int box, frame, staffLeft;
    };
    const Case cases[] = {
        {u"西暦"_s, u"24/05/02"_s, 1335, 2115, 5670},
        {QString(), u"24/05/02"_s, 1335, 2115, 5670},
        {u"和暦"_s, u"令和 06年05月02日"_s, 2340, 3075, 6600},
    };
    for (const Case& c : cases) {
        // Turns the case into the setting text, for example 年号 = '和暦', or 年号 = Null for an empty
        // era.
        settings(u"年号 = ?"_s.replace(u"?"_s, c.年号.isEmpty() ? u"Null"_s : u"'"_s + c.年号 + u"'"_s));
        Uden* s = openUden();
        ASSERT_TRUE(s);
        // The focus is moved to another box before the shown date text is checked.
        s->cmb担当->setFocus();
        EXPECT_EQ(s->txt日付->text(), c.shown) << c.年号.toStdString();
        EXPECT_EQ(s->txt日付->width(), TwipsToPixels(c.box));
        EXPECT_EQ(s->Dt入金予定日->width(), TwipsToPixels(c.box));
        EXPECT_EQ(s->fra日付->width(), TwipsToPixels(c.frame));
        EXPECT_EQ(s->fra担当->x(), TwipsToPixels(c.staffLeft));
        // Only 和暦 gives the era pattern for year and month; 西暦 and Null both give the plain
        // four-digit year.
        EXPECT_EQ(s->txt日付->YearMonthPattern(), c.年号 == u"和暦" ? u"ggg ee年 mm月"_s : u"yyyy年 mm月"_s);
        // The screen is unloaded and the events flushed, so the next case opens a new screen that
        // reads the new setting.
        s->Unload();
        flush();
    }
    // The two-digit year the Gregorian box shows is taken as typed.
    settings(u"年号 = '西暦'"_s);
    Uden* s = openUden();
    s->txt日付->setFocus();
    s->txt日付->selectAll();
    // The typed year 05 is kept as 2005, so the whole entry becomes 2005-03-31.
    QTest::keyClicks(s->txt日付, u"05/03/31"_s);
    press(Qt::Key_Tab);
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), QDate(2005, 3, 31));
    // An emptied date becomes today's when the box is left.
    s->txt日付->setFocus();
    s->txt日付->clear();
    press(Qt::Key_Tab);
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), today());
}

// The hand-over number 77 wins over the counter's 42, is read at once, so the flag is set, and is
// then emptied so it is taken only once.
TEST_F(UdenTest, HandOverBeforeTheFirstShowOpensThatNumber) {
    settings(u"売上伝票番号MAX = 41"_s);
    FormHandOver.Open売上伝票番号 = u"77"_s;
    Uden* s = openUden();
    EXPECT_EQ(s->txt伝票番号->text(), "77") << "the activation after the load takes the hand-over";
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), today());
    EXPECT_EQ(FormHandOver.Open売上伝票番号, "");
    EXPECT_TRUE(s->伝票番号読込済Flag);
    EXPECT_EQ(focus(), s->txt日付);
}

// F2 puts Uden on the form stack and shows the main menu; opening Uden again returns the same
// instance with its entries kept and the first tab shown.
TEST_F(UdenTest, ReturnFromTheMenuOrTheHintKeepsTheSlipAndShowsTabOne) {
    Uden* s = openUden();
    s->cmb顧客名->SetText(u"新しい客"_s);
    s->txt伝票番号->setText(u"9"_s);
    s->SSTab1->SetTab(2);
    press(Qt::Key_F2);
    flush();
    EXPECT_EQ(FormStack.slot[0], "Uden");
    ASSERT_TRUE(Form::Find(u"MainMenu"_s));
    EXPECT_TRUE(Form::Find(u"Uden"_s)) << "the slip stays loaded";
    EXPECT_EQ(open<Uden>(), s);
    EXPECT_EQ(s->txt伝票番号->text(), "9");
    EXPECT_EQ(s->cmb顧客名->Text(), "新しい客");
    EXPECT_EQ(s->SSTab1->Tab(), 0);

    s->SSTab1->SetTab(1);
    // The hint button records in HintContext the form's name, the button's name and the window
    // title before the Hint window opens.
    s->cmdHint->click();
    flush();
    EXPECT_EQ(HintContext.HintFormName, "Uden");
    EXPECT_EQ(HintContext.HintCtlName, "cmdHint");
    EXPECT_EQ(HintContext.HintFormTitle, "売上伝票");
    ASSERT_TRUE(Form::Find(u"Hint"_s));
    EXPECT_EQ(open<Uden>(), s);
    EXPECT_EQ(s->SSTab1->Tab(), 0);
    EXPECT_EQ(s->txt伝票番号->text(), "9");

    // A modal window (a message box, a lookup) closing is no return.
    s->SSTab1->SetTab(2);
    QWidget dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The screen becomes active again after the modal window closes, and the third tab stays
    // selected.
    dialog.close();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    EXPECT_EQ(s->SSTab1->Tab(), 2);
}

// The quotation hand-over is cleared on the first activation, so neither a second activation nor
// leaving the unchanged number box reads over the user's edits.
TEST_F(UdenTest, AQuotationTransferIsTakenOnce) {
    FormHandOver.見積転記Flag = true;
    FormHandOver.見積転記伝票番号 = u"50"_s;
    FormHandOver.見積転記見積番号 = u"7"_s;
    Uden* s = openUden();
    EXPECT_FALSE(FormHandOver.見積転記Flag);
    EXPECT_EQ(FormHandOver.見積転記伝票番号, "");
    EXPECT_EQ(FormHandOver.見積転記見積番号, "");
    EXPECT_TRUE(s->伝票番号読込済Flag) << "finishing the unchanged number reads nothing";
    s->cmb顧客名->SetText(u"編集中"_s);
    press(Qt::Key_F2);
    flush();
    open<Uden>();
    EXPECT_EQ(s->cmb顧客名->Text(), "編集中") << "a second activation keeps the user's edits";
    leave(s->txt伝票番号);
    EXPECT_EQ(s->cmb顧客名->Text(), "編集中");
}

// A pending restore is cleared on opening; it sets the read flag but takes no number and fills no
// code lists, and the next opening takes 3 + 1 = 4.
TEST_F(UdenTest, ARestoreIsTakenOnce) {
    settings(u"売上伝票番号MAX = 3"_s);
    WatchCenterInfo.売上伝票再表示 = true;
    Uden* s = openUden();
    EXPECT_FALSE(WatchCenterInfo.売上伝票再表示);
    EXPECT_TRUE(s->伝票番号読込済Flag);
    EXPECT_EQ(s->txt伝票番号->text(), "") << "a restore takes no number";
    EXPECT_EQ(s->cmb担当->count(), 0) << "nor fills the code lists";
    s->Unload();
    flush();
    s = openUden();
    EXPECT_EQ(s->txt伝票番号->text(), "4") << "the next load starts a new slip";
}

TEST_F(UdenTest, PreviousAndNextSlip) {
    Uden* s = openUden();
    // Leading zeros are dropped when moving, so 0012 plus one shows 13.
    s->txt伝票番号->setText(u"0012"_s);
    s->cmdMonNext->click();
    EXPECT_EQ(s->txt伝票番号->text(), "13");
    EXPECT_TRUE(s->伝票番号読込済Flag);
    EXPECT_EQ(focus(), s->txt日付);
    s->cmdMonNext->click();
    EXPECT_EQ(s->txt伝票番号->text(), "14");
    s->cmdMonBef->click();
    EXPECT_EQ(s->txt伝票番号->text(), "13");

    // From 1 or 0 the previous button shows 1 and reads no slip, which the kept customer name
    // confirms.
    for (const QString& number : {u"1"_s, u"0"_s}) {
        s->cmb顧客名->SetText(u"残る客"_s);
        s->txt伝票番号->setText(number);
        s->cmdMonBef->click();
        EXPECT_EQ(s->txt伝票番号->text(), "1");
        EXPECT_EQ(s->cmb顧客名->Text(), "残る客") << "nothing is read";
    }

    // With the number box empty, neither button changes the number or moves the focus away from
    // the staff box.
    s->txt伝票番号->clear();
    s->cmb担当->setFocus();
    for (QPushButton* b : {static_cast<QPushButton*>(s->cmdMonBef), static_cast<QPushButton*>(s->cmdMonNext)}) {
        b->click();
        EXPECT_EQ(s->txt伝票番号->text(), "");
        EXPECT_EQ(focus(), s->cmb担当) << "an empty number does nothing";
    }
}

TEST_F(UdenTest, FinishingTheNumberBox) {
    settings(u"売上伝票番号MAX = 20"_s);
    Uden* s = openUden();
    // A typed number is read once.
    s->txt伝票番号->setFocus();
    s->txt伝票番号->selectAll();
    QTest::keyClicks(s->txt伝票番号, u"5x"_s);
    // A full-width digit sent as a committed input-method string is refused, just as the typed x
    // is.
    QInputMethodEvent ime;
    ime.setCommitString(u"６"_s);
    QCoreApplication::sendEvent(s->txt伝票番号, &ime);
    EXPECT_EQ(s->txt伝票番号->text(), "5") << "half-width digits only";
    QTest::keyClicks(s->txt伝票番号, u"1234567890"_s);
    // Only eight digits are kept, so the existing 5 takes the first seven typed digits and the
    // rest are dropped.
    EXPECT_EQ(s->txt伝票番号->text(), "51234567") << "at most eight";
    s->txt伝票番号->setText(u"5"_s);
    s->cmb顧客名->SetText(u"読む前"_s);
    // Tab finishes the box with 5, which reads slip 5; as nothing is stored under it, the customer
    // box is emptied.
    press(Qt::Key_Tab);
    EXPECT_EQ(s->cmb顧客名->Text(), "") << "read: the empty slip of that number";
    EXPECT_EQ(focus(), s->txt日付);
    s->cmb顧客名->SetText(u"読んだ後"_s);
    leave(s->txt伝票番号);
    EXPECT_EQ(s->cmb顧客名->Text(), "読んだ後") << "not read again";

    // An emptied number takes the counter and leaves the slip as it is.
    s->txt伝票番号->clear();
    // With the counter at 20 the emptied box takes 21, and the loaded slip's entries stay.
    leave(s->txt伝票番号);
    EXPECT_EQ(s->txt伝票番号->text(), "21");
    EXPECT_EQ(s->cmb顧客名->Text(), "読んだ後");

    // While a restore is asked for, finishing the box only moves on.
    WatchCenterInfo.売上伝票再表示 = true;
    s->txt伝票番号->setText(u"6"_s);
    leave(s->txt伝票番号);
    EXPECT_EQ(s->cmb顧客名->Text(), "読んだ後");
    EXPECT_EQ(focus(), s->txt日付);
}

// F9 takes the counter 8 + 1 = 9, clears the read flag, empties the slip's boxes and sets the tax
// kind back to 外税, while the print name stays.
TEST_F(UdenTest, ClearButtonTakesTheCounterAndKeepsTheRemark) {
    settings(u"売上伝票番号MAX = 8"_s);
    Uden* s = openUden();
    s->txt伝票番号->setText(u"3"_s);
    s->cmb顧客名->SetText(u"客"_s);
    s->txt印刷名->setText(u"印刷"_s);
    s->txt入金->SetValue(Value(500));
    s->cmb税区分->SetText(u"内税"_s);
    s->cmb担当->SetText(u"佐藤"_s);
    press(Qt::Key_F9);
    EXPECT_EQ(s->txt伝票番号->text(), "9");
    EXPECT_FALSE(s->伝票番号読込済Flag);
    EXPECT_EQ(s->cmb顧客名->Text(), "");
    EXPECT_EQ(s->txt入金->text(), "");
    EXPECT_EQ(s->cmb税区分->Text(), "外税");
    EXPECT_EQ(s->txt印刷名->text(), "印刷") << "the print name stays";
    EXPECT_EQ(focus(), s->txt日付);

    s->cmb顧客名->SetText(u"客"_s);
    // Passing false clears the entries but leaves the number box as it is.
    s->Clear売上伝票(false);
    EXPECT_EQ(s->txt伝票番号->text(), "9") << "not full: the number stays";
    EXPECT_EQ(s->cmb顧客名->Text(), "");
}

TEST_F(UdenTest, FunctionKeysInTheirTwoStates) {
    settings(u"売上伝票番号MAX = 8"_s);
    Uden* s = openUden();
    // Shift and Ctrl leave the key's meaning.
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        s->txt伝票番号->setText(u"3"_s);
        press(Qt::Key_F9, m);
        EXPECT_EQ(s->txt伝票番号->text(), "9");
    }

    s->Button(u"cmd顧客詳細"_s)->click();
    ASSERT_TRUE(s->Con顧客詳細->isVisible());
    s->txtS顧客名->setText(u"パネル客"_s);
    s->txtS電話番号->setText(u"03"_s);
    // These keys are pressed while the customer panel is shown; neither the screen nor the panel's
    // phone box changes, and no menu opens.
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12})
        press(k);
    EXPECT_TRUE(Form::Find(u"Uden"_s));
    EXPECT_FALSE(Form::Find(u"MainMenu"_s)) << "F1 and F2 do nothing while the panel is shown";
    EXPECT_EQ(s->txtS電話番号->text(), "03");
    press(Qt::Key_F9);
    EXPECT_EQ(s->txtS顧客名->text(), "") << "F9 clears the panel";
    EXPECT_EQ(focus(), s->txtS顧客名);
    s->txtS顧客名->setText(u"パネル客"_s);
    boxes.Answer(R::No);
    // With the panel shown, F5 asks to register the panel's customer, and the No answer stops it.
    press(Qt::Key_F5);
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, "パネル客 を登録します。よろしいですか");
    // Esc hides the panel, puts the focus on the honorific box and keeps the screen open.
    press(Qt::Key_Escape);
    EXPECT_FALSE(s->Con顧客詳細->isVisible());
    EXPECT_EQ(focus(), s->cmb敬称);
    EXPECT_TRUE(Form::Find(u"Uden"_s));
}

TEST_F(UdenTest, EscHidesTheRegisterChoiceThenCloses) {
    settings(u"売上伝票用紙 = 'N-420'"_s);
    Uden* s = openUden();
    s->cmd登録_Click();
    EXPECT_TRUE(s->SelEnt->isVisible());
    EXPECT_EQ(s->cmb売上伝票用紙->Text(), "N-420");
    EXPECT_TRUE(s->Cn但書->isVisible());
    s->cmb担当->setFocus();
    // The first Esc hides the register panel and the proviso frame and moves the focus to the date
    // box; the second closes the screen without showing the menu.
    press(Qt::Key_Escape);
    EXPECT_FALSE(s->SelEnt->isVisible());
    EXPECT_FALSE(s->Cn但書->isVisible());
    EXPECT_EQ(focus(), s->txt日付);
    EXPECT_TRUE(Form::Find(u"Uden"_s));
    press(Qt::Key_Escape);
    flush();
    EXPECT_FALSE(Form::Find(u"Uden"_s));
    EXPECT_FALSE(Form::Find(u"MainMenu"_s)) << "Esc shows no menu";
}

TEST_F(UdenTest, BackWithAnEmptyStackShowsTheMenuAndKeepsTheSlip) {
    Uden* s = openUden();
    // F1 with nothing on the form stack shows the main menu and keeps this screen's instance,
    // which 閉じる then closes.
    press(Qt::Key_F1);
    EXPECT_TRUE(Form::Find(u"MainMenu"_s));
    EXPECT_EQ(Form::Find(u"Uden"_s), s);
    open<Uden>();
    s->Button(u"cmd閉じる"_s)->click();
    flush();
    EXPECT_FALSE(Form::Find(u"Uden"_s));
}

}  // namespace

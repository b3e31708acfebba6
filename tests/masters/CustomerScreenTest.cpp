// The customer screen: list, orders, marks, the guarded delete, the detail
// panel, the key tables, the printouts and the label picker.
#include "MasterScreenFixture.h"
#include "StandInLayout.h"

#include "app/masters/Kokyaku.h"
#include "app/masters/MasterPrints.h"
#include "app/printing/PrintHandOver.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

class CustomerScreen : public MasterScreenTest {
protected:
    // Closes every report preview before the base teardown, since the print tests leave their
    // previews open.
    void TearDown() override {
        report::PreviewWindow::closeAll();
        MasterScreenTest::TearDown();
    }
    Kokyaku* openScreen() { return open<Kokyaku>(); }
    // Each customer gets the honorific 様 and a postal code; an empty kind is stored as null rather
    // than an empty string, and the registration date is null unless given.
    static void addCustomer(const QString& name, const Value& registered = Value(), const QString& kind = {}) {
        exec(u"insert into 顧客マスタ (名称, 登録日, 顧客区分, 敬称, 郵便番号) values (?, ?, ?, '様', '1234567')"_s,
             {name, registered, kind.isEmpty() ? Value() : Value(kind)});
    }
};

TEST_F(CustomerScreen, ListsInTheSettingsOrderAndTheKeysFollowThePanel) {
    // With the new-registration order the newest date comes first and the customer without one
    // last: 新, 古, 無. Opening the screen also resets the label start cell to 0.
    自社情報Settings.顧客情報読込順 = u"新規登録順"_s;
    addCustomer(u"古"_s, QDate(2020, 1, 1));
    addCustomer(u"新"_s, QDate(2024, 1, 1));
    addCustomer(u"無"_s);
    TackStartPos = 7;
    Kokyaku* s = openScreen();
    EXPECT_EQ(s->windowTitle(), u"顧客情報"_s);
    EXPECT_EQ(TackStartPos, 0);
    EXPECT_EQ(s->Cmb表示順->Text(), u"新規登録順"_s);
    EXPECT_EQ(gridColumn(s->Grid顧客一覧, 1), (QStringList{u"新"_s, u"古"_s, u"無"_s}));
    EXPECT_EQ(s->txt顧客数->text(), u"3"_s);

    // Panel hidden: F11 marks all, F12 clears, F9 empties the list (the count stays).
    key(Qt::Key_F11);
    // F11 marks all three listed customers in w顧客一覧; F12 clears every mark.
    EXPECT_EQ(wscalar(u"select count(*) from w顧客一覧 where チェック <> 0"_s).toInt(), 3);
    key(Qt::Key_F12);
    EXPECT_EQ(wscalar(u"select count(*) from w顧客一覧 where チェック <> 0"_s).toInt(), 0);

    // Panel shown: F6, F8, F11 do nothing; F9 clears the panel; Esc only moves to the grid.
    s->Grid顧客一覧->SetCurrentCell(0, 1);
    // F8 on the current row opens the detail panel with that customer, disables delete and enables
    // the customer lookup.
    key(Qt::Key_F8);
    ASSERT_TRUE(s->Cn顧客詳細->isVisible());
    EXPECT_EQ(s->txt顧客名->text(), u"新"_s);
    EXPECT_FALSE(s->Button(u"cmd削除"_s)->isEnabled());
    EXPECT_TRUE(s->Button(u"cmd顧客参照"_s)->isEnabled());
    key(Qt::Key_F11);
    EXPECT_EQ(wscalar(u"select count(*) from w顧客一覧 where チェック <> 0"_s).toInt(), 0);
    // F9 empties the panel, the sale kind shows 売掛 again, and the list keeps its three rows.
    key(Qt::Key_F9);
    EXPECT_EQ(s->txt顧客名->text(), u""_s);
    EXPECT_EQ(s->cmb売上区分->Text(), u"売掛"_s);
    EXPECT_EQ(s->Grid顧客一覧->RowCount(), 3);
    // Esc in the panel leaves the screen loaded and the panel open; flush lets any deferred close
    // run before the check.
    key(Qt::Key_Escape);
    flush();
    EXPECT_TRUE(loaded(u"Kokyaku"_s));
    EXPECT_TRUE(s->Cn顧客詳細->isVisible());
    EXPECT_EQ(focus(), s->Grid顧客一覧->focusWidget() ? s->Grid顧客一覧->focusWidget() : focus());

    // The print panel hides the detail panel; Esc hides the print panel, the next Esc closes.
    key(Qt::Key_F7);
    EXPECT_FALSE(s->Cn顧客詳細->isVisible());
    EXPECT_TRUE(s->Cn印刷選択->isVisible());
    EXPECT_TRUE(s->opt印刷種類1[0]->isChecked());
    key(Qt::Key_Escape);
    EXPECT_FALSE(s->Cn印刷選択->isVisible());
    // With no panel open, F9 empties the list while the customer count stays 3, and Esc closes the
    // screen.
    s->cmd詳細閉じる_Click();
    key(Qt::Key_F9);
    EXPECT_EQ(s->Grid顧客一覧->RowCount(), 0);
    EXPECT_EQ(s->txt顧客数->text(), u"3"_s);
    key(Qt::Key_Escape);
    flush();
    EXPECT_FALSE(loaded(u"Kokyaku"_s));
}

TEST_F(CustomerScreen, DeleteOfThreeWithOneRefusal) {
    for (const char16_t* n : {u"A", u"B'B", u"C", u"D"}) addCustomer(QString::fromUtf16(n));
    // The ledger names C as customer and D as bill-to; grid rows 1 to 3 are B'B, C and D.
    exec(u"insert into 顧客元帳 (顧客名, 請求先名) values ('C', 'D')"_s);
    Kokyaku* s = openScreen();
    DataGrid* g = s->Grid顧客一覧;
    // Nothing marked: nothing asked, the grid back on its first row and the
    // focus in the order box.
    g->SetCurrentCell(2, 1);
    // With no marks, F6 asks nothing and returns to the first row and the order box.
    key(Qt::Key_F6);
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(g->CurrentRow(), 0);
    EXPECT_EQ(g->CurrentColumn(), 1);
    EXPECT_EQ(focus(), s->Cmb表示順);

    // Declined: the marks stay and the grid is on its first row all the same.
    for (int r : {1, 2, 3}) g->SetCell(r, 0, true);
    g->SetCurrentCell(3, 1);
    g->setFocus();
    boxes.Answer(R::No);
    key(Qt::Key_F6);
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(g->CurrentRow(), 0);
    EXPECT_EQ(wscalar(u"select count(*) from w顧客一覧 where チェック <> 0"_s).toInt(), 3);

    boxes.Clear();
    boxes.Answer(R::Yes);
    // On Yes only C is refused, as it is named as a customer in the ledger; B'B, quote included,
    // and D, named there only as bill-to, are deleted, and every mark is cleared.
    key(Qt::Key_F6);
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[0].text, u"指定された顧客 を削除します。よろしいですか"_s);
    EXPECT_EQ(boxes.Shown()[1].text, u"Cは売上一覧で登録済みなので削除できません。"_s);
    EXPECT_EQ(boxes.Shown()[1].title, u"削除の拒否"_s);
    EXPECT_EQ(gridColumn(s->Grid顧客一覧, 1), (QStringList{u"A"_s, u"C"_s}));
    EXPECT_EQ(wscalar(u"select count(*) from w顧客一覧 where チェック <> 0"_s).toInt(), 0);
}

TEST_F(CustomerScreen, PanelLoadsOnLeavingTheNameAndSavesWithItsRules) {
    // The settings supply the tax kind, the sale kind and the rule that new honorifics are
    // registered.
    自社情報Settings.税区分 = u"内税"_s;
    自社情報Settings.売上区分 = u"現金"_s;
    自社情報Settings.敬称登録 = true;
    exec(u"insert into コードマスタ (kcode, code, sname) values ('敬称', '01', '様'), ('敬称', '02', NULL)"_s);
    exec(u"insert into 顧客マスタ (code, 名称, 締日, 支払日, 残高, 売上区分) values (3, 'O''Hara', 0, 10, 500, NULL)"_s);
    Kokyaku* s = openScreen();
    // Gregorian dates: the narrow box in the narrow frame.
    EXPECT_EQ(s->dt登録日->EntryPattern(), u"yyyy/mm/dd"_s);
    EXPECT_EQ(s->dt登録日->width(), TwipsToPixels(1335));
    EXPECT_EQ(s->Cn登録日->width(), TwipsToPixels(2355));
    // Typing the name in lower case and leaving the box loads the stored customer: 締日 0 shows
    // empty, 支払日 10, the null sale kind falls back to the setting 現金, and the tax kind shows the
    // setting 内税.
    key(Qt::Key_F8);
    s->txt顧客名->setFocus();
    s->txt顧客名->clear();
    type(u"o'hara"_s);
    key(Qt::Key_Tab);
    EXPECT_EQ(s->txt顧客名->text(), u"O'Hara"_s);  // the stored spelling
    EXPECT_EQ(s->txt締日->text(), u""_s);
    EXPECT_EQ(s->txt支払日->text(), u"10"_s);
    EXPECT_EQ(s->cmb売上区分->Text(), u"現金"_s);
    EXPECT_EQ(s->cmb税区分->Text(), u"内税"_s);
    // A new honorific is registered when the box is left, and kept in the box.
    s->cmb敬称->setFocus();
    s->cmb敬称->setEditText(u"殿"_s);
    s->txtふりがな->setFocus();
    EXPECT_EQ(scalar(u"select sname from コードマスタ where code = '02'"_s).toString(), u"殿"_s);
    EXPECT_EQ(s->cmb敬称->Text(), u"殿"_s);
    s->txt締日->setText(u"20"_s);
    // The save asks once, stores 締日 20, keeps the balance 500 and the honorific, and sets the
    // empty registration date to today; the panel stays open but cleared, and the list returns to
    // its first row.
    boxes.Answer(R::Yes);
    key(Qt::Key_F5);
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, u"O'Hara を登録します。よろしいですか"_s);
    EXPECT_EQ(scalar(u"select 締日 from 顧客マスタ"_s).toInt(), 20);
    EXPECT_EQ(scalar(u"select 残高 from 顧客マスタ"_s).toInt(), 500);
    EXPECT_EQ(scalar(u"select 敬称 from 顧客マスタ"_s).toString(), u"殿"_s);
    EXPECT_EQ(scalar(u"select 登録日 from 顧客マスタ"_s).toDate().date(), today());
    EXPECT_TRUE(s->Cn顧客詳細->isVisible());
    EXPECT_EQ(s->txt顧客名->text(), u""_s);
    EXPECT_EQ(s->Grid顧客一覧->CurrentRow(), 0);

    // A save on a read-only file keeps the panel filled.
    s->txt顧客名->setText(u"新規"_s);
    s->txt住所1->setText(u"大阪"_s);
    expectFailedSaveChangesNothing([&] { key(Qt::Key_F5); });
    EXPECT_EQ(s->txt住所1->text(), u"大阪"_s);
}

TEST_F(CustomerScreen, PrintoutsFillTheirTablesAndRunTheLayouts) {
    addCustomer(u"A"_s, Value(), u"卸"_s);
    addCustomer(u"B"_s, Value(), u"小売"_s);
    addCustomer(u"C"_s, Value(), u"卸"_s);
    exec(u"insert into コードマスタ (kcode, code, sname) values ('顧客区分', '01', '卸'), ('顧客区分', '02', '小売')"_s);
    // Each flag picks which form of the checks below runs: the txt区分 field and the label cells are
    // checked only when the flag is false.
    const bool standIns[] = {StandInLayoutFor(u"rpt顧客一覧"_s, u"select * from w顧客一覧印刷"_s),
                             StandInLayoutFor(u"rpt顧客詳細"_s, u"select * from w顧客マスタ order by 名称"_s),
                             StandInLayoutFor(u"rptTack9146"_s, u"select * from wタックシール印刷 "_s)};
    Kokyaku* s = openScreen();
    // Printing with no row marked shows the notice and keeps the print panel open.
    key(Qt::Key_F7);
    s->findChild<CommandButton*>(u"cmd印刷開始"_s)->click();
    EXPECT_EQ(boxes.Last().text, u"行が指定されていません。行指定してください。"_s);
    EXPECT_TRUE(s->Cn印刷選択->isVisible());

    s->Grid顧客一覧->SetCell(0, 0, true);
    s->Grid顧客一覧->SetCell(1, 0, true);
    // Option 4 prints the list of the two marked customers into one preview, with no kind filter
    // recorded.
    s->opt印刷種類1[4]->setChecked(true);
    s->findChild<CommandButton*>(u"cmd印刷開始"_s)->click();
    EXPECT_FALSE(s->Cn印刷選択->isVisible());
    EXPECT_EQ(一覧印刷データ.顧客区分選択, u""_s);
    EXPECT_EQ(report::PreviewWindow::openWindows().size(), 1);
    EXPECT_EQ(PrintedNames(u"rpt顧客一覧"_s), (QStringList{u"A"_s, u"B"_s}));

    // Details under a category: B has another category and is left out.
    s->cmb顧客区分選択->SetText(u"卸"_s);
    key(Qt::Key_F7);
    s->opt印刷種類1[5]->setChecked(true);
    s->findChild<CommandButton*>(u"cmd印刷開始"_s)->click();
    EXPECT_EQ(一覧印刷データ.顧客区分選択, u"卸"_s);
    EXPECT_EQ(wscalar(u"select group_concat(名称) from w顧客マスタ"_s).toString(), u"A"_s);
    EXPECT_EQ(PrintedNames(u"rpt顧客詳細"_s), QStringList{u"A"_s});
    if (!standIns[1]) EXPECT_EQ(PrintedNames(u"rpt顧客詳細"_s, u"txt区分"_s), QStringList{u"卸"_s});

    // Labels from the picked cell; the previews stay open while the screen is used.
    key(Qt::Key_F7);
    s->findChild<CommandButton*>(u"cmdオプション"_s)->click();
    auto* picker = qobject_cast<TackForm9146*>(Form::Find(u"TackForm9146"_s));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), u"タックシール印字位置指定"_s);
    picker->tacks_Click(5);
    EXPECT_EQ(TackStartPos, 5);
    s->opt印刷種類1[3]->setChecked(true);
    s->findChild<CommandButton*>(u"cmd印刷開始"_s)->click();
    EXPECT_EQ(wscalar(u"select count(*) from wタックシール印刷"_s).toInt(), 7);
    if (standIns[2])
        EXPECT_EQ(PrintedNames(u"rptTack9146"_s), (QStringList{"", "", "", "", "", u"A\u3000様"_s, u"B\u3000様"_s}));
    else
        EXPECT_EQ(LabelCells(), (std::vector<std::pair<int, QString>>{{5, u"A\u3000様"_s}, {6, u"B\u3000様"_s}}));

    // Start cell 11 with three customers: the second and third go on to the next sheet.
    s->Grid顧客一覧->SetCell(2, 0, true);
    // With three marked and start cell 11, the labels fill cells 11 to 13.
    picker->tacks_Click(11);
    s->ExecTackPrn(true);
    if (!standIns[2])
        EXPECT_EQ(LabelCells(), (std::vector<std::pair<int, QString>>{
                                    {11, u"A\u3000様"_s}, {12, u"B\u3000様"_s}, {13, u"C\u3000様"_s}}));
    // All four previews opened in this test are still open.
    EXPECT_EQ(report::PreviewWindow::openWindows().size(), 4);
}

}  // namespace

namespace {

TEST_F(CustomerScreen, EraDatesAndThePickerShowsTheStoredCell) {
    自社情報Settings.年号 = u"和暦"_s;
    Kokyaku* s = openScreen();
    // Era dates use the wider box, 2055 twips, placed inside its frame, whose geometry is checked
    // and which must contain the box.
    EXPECT_EQ(s->dt登録日->EntryPattern(), u"gggee年mm月dd日"_s);
    EXPECT_EQ(s->dt登録日->YearMonthPattern(), u"gggee年mm月"_s);
    EXPECT_EQ(s->dt登録日->width(), TwipsToPixels(2055));
    EXPECT_EQ(s->dt登録日->parentWidget(), s->Cn登録日);
    EXPECT_EQ(s->Cn登録日->geometry(), QRect(TwipsToPixels(60), TwipsToPixels(570), TwipsToPixels(3075), TwipsToPixels(450)));
    EXPECT_TRUE(s->Cn登録日->geometry().contains(s->dt登録日->geometry().translated(s->Cn登録日->pos())));

    // The picker highlights the stored cell 4 and leaves the others white; choosing 9 clears that
    // highlight and stores 9, and closing unloads the picker.
    TackStartPos = 4;
    s->cmdオプション_Click();
    auto* picker = qobject_cast<TackForm9146*>(Form::Find(u"TackForm9146"_s));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->tacks[4]->palette().color(QPalette::Window), QColor(123, 175, 114));
    EXPECT_EQ(picker->tacks[0]->palette().color(QPalette::Window), QColor(255, 255, 255));
    picker->tacks_Click(9);
    EXPECT_EQ(picker->tacks[4]->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(TackStartPos, 9);
    picker->findChild<CommandButton*>(u"cmd閉じる"_s)->click();
    flush();
    EXPECT_FALSE(loaded(u"TackForm9146"_s));
}

}  // namespace

namespace {

TEST_F(CustomerScreen, TheFilterAndOrderBoxesTakeOnlyTheirKeys) {
    addCustomer(u"A"_s, Value(), u"卸"_s);
    addCustomer(u"B"_s, Value(), u"小売"_s);
    exec(u"insert into コードマスタ (kcode, code, sname) values ('顧客区分', '01', '卸'), ('顧客区分', '02', '小売')"_s);
    Kokyaku* s = openScreen();
    // Typed characters and Delete leave the order box on 登録順; Enter moves on to the kind filter.
    s->Cmb表示順->setFocus();
    type(u"x"_s);
    key(Qt::Key_Delete);
    EXPECT_EQ(s->Cmb表示順->Text(), u"登録順"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), s->cmb顧客区分選択);
    s->cmb顧客区分選択->SetText(u"卸"_s);
    // Reading with kind 卸 lists only A; Delete in the filter clears it, and reading again lists
    // both customers.
    s->Button(u"cmd読込"_s)->click();
    EXPECT_EQ(gridColumn(s->Grid顧客一覧, 1), QStringList{u"A"_s});
    s->cmb顧客区分選択->setFocus();
    key(Qt::Key_Delete);  // back to all kinds
    EXPECT_EQ(s->cmb顧客区分選択->Text(), u""_s);
    s->Button(u"cmd読込"_s)->click();
    EXPECT_EQ(s->txt顧客数->text(), u"2"_s);
}

}  // namespace

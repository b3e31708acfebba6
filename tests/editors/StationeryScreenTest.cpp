// The stationery screen, the catalogue and its picture window.
#include "EditorFixture.h"

#include "app/base/CompanySettings.h"
#include "app/base/SchemaUpgrade.h"
#include "app/editors/DenpyoImg.h"
#include "app/editors/SenyoDenpyoList.h"
#include "app/editors/SetDenpyo.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormStack.h"

#include <QClipboard>
#include <QLabel>

namespace {

class StationeryScreen : public EditorTest {
protected:
    void SetUp() override {
        RegisterForm(QStringLiteral("MainMenu"), [] { return new StandInForm(QStringLiteral("MainMenu")); });
        EditorTest::SetUp();
        DataEnv.DataDB.execute(QStringLiteral("delete from 自社情報"));
    }
    // Unloads every form and flushes pending events before the base tear-down. Without this,
    // windows a test leaves open, such as DenpyoImg, which outlives its list, would still be
    // loaded when the next test starts.
    void TearDown() override {
        Form::UnloadAll();
        flush();
        EditorTest::TearDown();
    }
    // The screen is made the active window, and the test waits for it, because key() sends to
    // QApplication::focusWidget(), which follows the active window.
    SetDenpyo* openScreen() {
        auto* s = qobject_cast<SetDenpyo*>(ShowForm(QStringLiteral("SetDenpyo")));
        EXPECT_NE(s, nullptr);
        QApplication::setActiveWindow(s);
        EXPECT_TRUE(QTest::qWaitForWindowActive(s));
        return s;
    }
    // The texts of the five lists, always in the order 売上伝票, 請求書, 見積書, 売上一覧, 仕入一覧, which is the
    // order every expected QStringList below uses.
    static QStringList shown(SetDenpyo* s) {
        return {s->cmb売上伝票用紙->Text(), s->cmb請求書用紙->Text(), s->cmb見積書用紙->Text(), s->cmb売上一覧用紙->Text(),
                s->cmb仕入一覧用紙->Text()};
    }
    // Reads the column from the first row by rowid only. The two-row test relies on this, and
    // checks its second row with a separate query.
    static Value company(const QString& column) {
        return DataEnv.DataDB.scalar(QStringLiteral("select %1 from 自社情報 order by rowid").arg(quoteIdent(column)));
    }
    static int companyRows() { return int(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 自社情報")).toInt()); }
    // Keys go to whatever has focus, so each shortcut is tested as it arrives through the focused
    // control.
    static void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
};

TEST_F(StationeryScreen, AnEmptyCompanyTableShowsTheDefaultsAndYesAddsOneRow) {
    SetDenpyo* s = openScreen();
    EXPECT_EQ(s->windowTitle(), "伝票設定");
    EXPECT_EQ(s->lblはじめに->text(),
              "印刷が早くて綺麗な専用伝票をぜひご利用ください。\r\n\r\n専用伝票については、お買い求めの販売店にお問い合わせください。\r\n\r\n"
              "これらの専用伝票を無断で複製したりすると法律で罰せられます。くれぐれもご注意ください。\r\n"
              "専用伝票のリストおよびフォームの詳細は下のボタンをクリックしてください。");
    EXPECT_EQ(shown(s), QStringList({"N-410", "B-610", "Q-310", "LG-910", "LG-910"}));
    EXPECT_TRUE(s->chk仕伝A4空白行印刷->isChecked());
    QStringList invoice;
    for (int i = 0; i < s->cmb請求書用紙->count(); ++i) invoice << s->cmb請求書用紙->itemText(i);
    // Seven entries, so index 4 picked below is "B-640B", the value expected back in both the row
    // and 用紙Settings.
    EXPECT_EQ(invoice, QStringList({"B-610", "B-620", "B-630", "B-640", "B-640B", "B-650", "A4白紙"}));
    EXPECT_EQ(s->findChild<QPushButton*>(QStringLiteral("CSCmdBtn6"))->text(), "B810");

    s->cmb請求書用紙->setCurrentIndex(4);
    s->chk仕伝A4空白行印刷->setChecked(false);
    // Yes is answered in advance. It answers the confirmation, and the completion notice is the
    // second box counted.
    boxes.Answer(R::Yes);
    s->chk仕伝A4空白行印刷->setFocus();
    key(Qt::Key_F5);
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[0].text, "伝票設定 を登録します。よろしいですか");
    EXPECT_EQ(boxes.Last().text, "伝票設定 を登録しました。");
    EXPECT_EQ(boxes.Last().title, "登録完了");
    // After saving from the checkbox, focus is back on the first list.
    EXPECT_EQ(QApplication::focusWidget(), s->cmb売上伝票用紙);
    EXPECT_EQ(companyRows(), 1);
    EXPECT_EQ(company("請求書用紙").toString(), "B-640B");
    EXPECT_EQ(company("売上伝票用紙").toString(), "N-410");
    EXPECT_FALSE(company("仕入伝票空白行印刷").toBool());
    // Only the screen's columns are written into the new row, so 自社名 stays null.
    EXPECT_TRUE(company("自社名").isNull());
    EXPECT_EQ(用紙Settings.請求書用紙, "B-640B");
    EXPECT_EQ(用紙Settings.売上一覧用紙, "LG-910");
}

// A row holding only Version shows N-410 and B-610 for the first two lists but A4白紙 for the other
// three, and an unchecked box. This differs from an empty table, which gives Q-310, LG-910, LG-910
// and a checked box.
TEST_F(StationeryScreen, NullAndForeignValuesNoAndClear) {
    DataEnv.DataDB.execute(QStringLiteral("insert into 自社情報 (Version) values ('3.42')"));
    SetDenpyo* s = openScreen();
    EXPECT_EQ(shown(s), QStringList({"N-410", "B-610", "A4白紙", "A4白紙", "A4白紙"}));
    EXPECT_FALSE(s->chk仕伝A4空白行印刷->isChecked());
    // Unloaded and flushed so that the next openScreen builds a fresh screen that reads the
    // changed rows.
    s->Unload();
    flush();

    DataEnv.DataDB.execute(QStringLiteral(
        "update 自社情報 set 売上伝票用紙 = 'Ａ４白紙', 請求書用紙 = 'B-999', 見積書用紙 = '', 売上一覧用紙 = 'LG-920'"));
    DataEnv.DataDB.execute(QStringLiteral("insert into 自社情報 (Version, 請求書用紙) values ('3.42', 'B-620')"));
    s = openScreen();
    EXPECT_EQ(shown(s), QStringList({"Ａ４白紙", "B-999", "", "LG-920", "A4白紙"}));
    // No writes nothing, yet the shared settings take the row as it now is.
    DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set 仕入一覧用紙 = 'LG-910' where 請求書用紙 = 'B-999'"));
    boxes.Answer(R::No);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(用紙Settings.仕入一覧用紙, "LG-910");
    // The first row is written back unchanged, the second not at all.
    s->cmb仕入一覧用紙->SetText(QStringLiteral("A4白紙"));
    boxes.Answer(R::Yes);
    key(Qt::Key_F5);
    EXPECT_EQ(company("売上伝票用紙").toString(), "Ａ４白紙");
    EXPECT_EQ(company("請求書用紙").toString(), "B-999");
    EXPECT_EQ(company("見積書用紙").toString(), "");
    // The second row keeps the B-620 it was inserted with.
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 請求書用紙 from 自社情報 where rowid = 2")).toString(), "B-620");

    // F9 resets only the lists on screen, to the empty-table defaults. Closing without saving must
    // then leave everything snapshot() reports unchanged.
    const QStringList before = snapshot();
    key(Qt::Key_F9);
    EXPECT_EQ(shown(s), QStringList({"N-410", "B-610", "Q-310", "LG-910", "LG-910"}));
    s->Button(QStringLiteral("cmd閉じる"))->click();
    flush();
    EXPECT_EQ(snapshot(), before);
}

// In each of the five lists, typed characters, Delete, Backspace and pasting B-999 all leave the
// text as it was, while picking the last item gives A4白紙.
TEST_F(StationeryScreen, ListsRefuseTypingAndTakeAPick) {
    SetDenpyo* s = openScreen();
    QApplication::clipboard()->setText(QStringLiteral("B-999"));
    for (ComboBox* c : {s->cmb売上伝票用紙, s->cmb請求書用紙, s->cmb見積書用紙, s->cmb売上一覧用紙, s->cmb仕入一覧用紙}) {
        const QString before = c->Text();
        c->setFocus();
        QTest::keyClicks(c, QStringLiteral("x9"));
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClick(c, Qt::Key_Backspace);
        QTest::keySequence(c, QKeySequence::Paste);
        EXPECT_EQ(c->Text(), before) << c->objectName().toStdString();
        c->setCurrentIndex(c->count() - 1);
        EXPECT_EQ(c->Text(), "A4白紙");
    }
}

TEST_F(StationeryScreen, KeysButtonsEditorsAndHints) {
    SetDenpyo* s = openScreen();
    // 戻る with an empty stack: the menu shows and the screen stays loaded.
    s->cmb見積書用紙->setFocus();
    key(Qt::Key_F1);
    flush();
    EXPECT_NE(Form::Find(QStringLiteral("MainMenu")), nullptr);
    EXPECT_NE(Form::Find(QStringLiteral("SetDenpyo")), nullptr);

    // An editor opens modeless, one instance, the stack untouched.
    const auto stack = FormStack.slot;
    // CSCmdBtn12 opens SetPrnB640B. A second click returns the same instance rather than another
    // one.
    auto* button = s->findChild<QPushButton*>(QStringLiteral("CSCmdBtn12"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    Form* editor = Form::Find(QStringLiteral("SetPrnB640B"));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isModal());
    button->click();
    EXPECT_EQ(Form::Find(QStringLiteral("SetPrnB640B")), editor);
    EXPECT_EQ(FormStack.slot, stack);
    // Every button whose name starts with Cmd or CSCmd, or ends with A4, must be enabled.
    for (QPushButton* b : s->findChildren<QPushButton*>())
        if (b->objectName().startsWith(u"Cmd") || b->objectName().startsWith(u"CSCmd") || b->objectName().endsWith(u"A4"))
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // The hint button records the form name, the control name and the window title in HintContext.
    s->findChild<QPushButton*>(QStringLiteral("cmdHint2"))->click();
    EXPECT_EQ(HintContext.HintFormName, "SetDenpyo");
    EXPECT_EQ(HintContext.HintCtlName, "cmdHint2");
    EXPECT_EQ(HintContext.HintFormTitle, "伝票設定");

    // F2 pushes the screen and shows the menu; it stays loaded.
    QApplication::setActiveWindow(s);
    s->chk仕伝A4空白行印刷->setFocus();
    key(Qt::Key_F2);
    EXPECT_EQ(FormStack.slot[0], "SetDenpyo");
    EXPECT_NE(Form::Find(QStringLiteral("SetDenpyo")), nullptr);

    // Esc unloads even the last loaded screen, without the menu.
    Form::UnloadAll(s);
    flush();
    // Reactivated so that the Escape key reaches the focused list of this screen.
    QApplication::setActiveWindow(s);
    s->cmb請求書用紙->setFocus();
    key(Qt::Key_Escape);
    flush();
    EXPECT_EQ(Form::LoadedCount(), 0);

    // 閉じる shows the menu first when it is the last.
    s = openScreen();
    s->Button(QStringLiteral("cmd閉じる"))->click();
    flush();
    EXPECT_EQ(Form::Find(QStringLiteral("SetDenpyo")), nullptr);
    EXPECT_NE(Form::Find(QStringLiteral("MainMenu")), nullptr);
}

// The save fails, and afterwards 用紙Settings.見積書用紙, set to "変" just before, holds the row's Q-310
// again, not the screen's A4白紙.
TEST_F(StationeryScreen, AReadOnlyFileIsReportedAndTheSettingsReread) {
    DataEnv.DataDB.execute(QStringLiteral("insert into 自社情報 (Version, 見積書用紙) values ('3.42', 'Q-310')"));
    SetDenpyo* s = openScreen();
    s->cmb見積書用紙->SetText(QStringLiteral("A4白紙"));
    用紙Settings.見積書用紙 = QStringLiteral("変");
    expectFailedSaveChangesNothing([&] { s->Button(QStringLiteral("cmd登録"))->click(); });
    EXPECT_EQ(用紙Settings.見積書用紙, "Q-310");
}

// Fill専用伝票 puts 16 rows back into the emptied table. Three extra rows with No 0, 33 and 2 then
// test numbers without pictures of their own.
TEST_F(StationeryScreen, TheCatalogueAndItsPictures) {
    DataEnv.WorkDB.execute(QStringLiteral("delete from 専用伝票"));
    // An older work file without rows gets the shipped ones at start.
    Fill専用伝票();
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from 専用伝票")).toInt(), 16);
    // Price 1200 shows as ¥1,200 in row 0, column 3, and 備考 becomes the second line of the picture
    // caption.
    DataEnv.WorkDB.execute(QStringLiteral("update 専用伝票 set 価格 = 1200, 備考 = '３枚複写' where 伝票名 = 'N-410'"));
    DataEnv.WorkDB.execute(QStringLiteral(
        "insert into 専用伝票 (ボタン, 伝票区分, 伝票名, No) values (0, '見本', 'X-0', 0), (0, '見本', 'X-33', 33), (0, '見本', 'X-2', 2)"));
    // The fixture folder holds plain-coloured pictures, so colour() can tell which file was
    // loaded.
    DataEnv.DenpyoImgFolder = QStringLiteral(VKT_FIXTURES_DIR "/denpyoimg/");

    auto* list = qobject_cast<SenyoDenpyoList*>(ShowForm(QStringLiteral("SenyoDenpyoList")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "専用伝票リスト");
    EXPECT_EQ(list->Label1->text(),
              "下表はモルベクスの専用伝票リストです。VKTⅡで使用可能なものは左端にチェックマークがあるものです。明細行をダブルクリックすると伝票フォームが見れます。"
              "   伝票の規格、価格は変更される場合もあります。最新情報はモルベクスのホームページで確認して下さい。");
    DataGrid* g = list->TDBGrid;
    // 19 is the 16 shipped rows plus the 3 inserted ones. The inserted rows are 16 to 18 (X-0,
    // X-33, X-2), as the activations below rely on.
    ASSERT_EQ(g->RowCount(), 19);
    EXPECT_EQ(g->CellText(0, 2), "N-410");
    EXPECT_EQ(g->CellText(0, 3), "¥1,200");
    EXPECT_EQ(g->CellText(12, 2), "Q-310");
    EXPECT_TRUE(g->Cell(0, 0).toBool());
    EXPECT_EQ(g->Model()->data(g->Model()->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(g->Model()->data(g->Model()->index(16, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Every column is locked and the grid as a whole is not editable.
    for (int c = 0; c < g->ColumnCount(); ++c) EXPECT_TRUE(g->Column(c).desc.locked) << c;
    EXPECT_FALSE(g->IsEditable());

    // Samples the centre pixel and turns each channel into 1 if it is above 127, otherwise 0. For
    // example, pure red gives "100", and a label without a pixmap gives "none".
    auto colour = [](QLabel* box) -> QString {
        if (box->pixmap().isNull()) return QStringLiteral("none");
        const QImage i = box->pixmap().toImage();
        const QColor c = i.pixelColor(i.width() / 2, i.height() / 2);
        return QStringLiteral("%1%2%3").arg(c.red() > 127).arg(c.green() > 127).arg(c.blue() > 127);
    };
    emit g->RowActivated(0);
    auto* img = qobject_cast<DenpyoImg*>(Form::Find(QStringLiteral("DenpyoImg")));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->Label1->text(), "売上伝票  N-410\r\n３枚複写");
    EXPECT_EQ(colour(img->Picture1), "100");  // n410k.jpg, red
    EXPECT_EQ(colour(img->Picture2), "001");  // n410.jpg, blue
    // No 13 takes b640-2.jpg for Picture2.
    emit g->RowActivated(8);  // B-640, No 13
    EXPECT_EQ(colour(img->Picture1), "010");
    EXPECT_EQ(colour(img->Picture2), "110");  // b640-2.jpg
    // Picture2 keeps the "110" from the B-640 row, so a row without pictures changes the caption
    // only.
    emit g->RowActivated(16);  // No 0: the caption only
    EXPECT_EQ(img->Label1->text(), "見本  X-0\r\n");
    EXPECT_EQ(colour(img->Picture2), "110");
    // No 33 loads nothing, so Picture1 keeps the "010" it has had since the B-640 row.
    emit g->RowActivated(17);  // No 33
    EXPECT_EQ(colour(img->Picture1), "010");
    // No 2 shares its pictures with No 1, so Picture1 shows N-410's red again.
    emit g->RowActivated(18);  // No 2: N-410 as 1
    EXPECT_EQ(colour(img->Picture1), "100");
    // Without b610k.jpg Picture1 stays; b610.jpg loads.
    emit g->RowActivated(5);
    EXPECT_EQ(colour(img->Picture1), "100");
    EXPECT_EQ(colour(img->Picture2), "101");
    // b620k.jpg is no picture: Picture1 stays as it was.
    emit g->RowActivated(6);
    EXPECT_EQ(colour(img->Picture1), "100");
    // All these activations reuse the one DenpyoImg window.
    EXPECT_EQ(Form::Find(QStringLiteral("DenpyoImg")), img);

    // Closing the list leaves the picture window open, and it needs its own close.
    list->Button(QStringLiteral("cmd閉じる"))->click();
    flush();
    EXPECT_EQ(Form::Find(QStringLiteral("SenyoDenpyoList")), nullptr);
    ASSERT_EQ(Form::Find(QStringLiteral("DenpyoImg")), img);
    img->Button(QStringLiteral("cmd閉じる"))->click();
    flush();
    EXPECT_EQ(Form::Find(QStringLiteral("DenpyoImg")), nullptr);
}

// With no 専用伝票 table the grid is empty, and exactly one message box is shown, whose text starts
// with the expected sentence.
TEST_F(StationeryScreen, AWorkFileWithoutTheCatalogueShowsAnEmptyGrid) {
    DataEnv.WorkDB.execute(QStringLiteral("drop table 専用伝票"));
    auto* list = qobject_cast<SenyoDenpyoList*>(ShowForm(QStringLiteral("SenyoDenpyoList")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->TDBGrid->RowCount(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_TRUE(boxes.Last().text.startsWith(QStringLiteral("専用伝票リストの読み込みができませんでした。")));
}

}  // namespace

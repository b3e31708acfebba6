// The company-information screen: keys, buttons, what lands in 自社情報.
#include "ScreenFixture.h"

#include "app/settings/JisyaInfo.h"
#include "app/shell/Hint.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QDir>
#include <QLabel>
#include <QTabBar>

namespace {

// Shared fixture for the JisyaInfo tests: each test starts from an empty 自社情報 table, emptied by
// ScreenTest::SetUp, and adds its own rows with addRow.
class JisyaInfoScreen : public ScreenTest {
protected:
    // ScreenTest::open does not use the string argument; the template class alone picks the
    // screen, so the name passed here only has to read well.
    JisyaInfo* openScreen() { return open<JisyaInfo>(QStringLiteral("JisyaInfo")); }
};

// Two rows are stored: the screen must show and write back the first by rowid, leave 税区分 and
// 売上伝票番号MAX as they were, and keep the row count at 2 rather than appending.
TEST_F(JisyaInfoScreen, ShowsTheFirstRowAndRegistersTheNineColumnsOnly) {
    // The column is spelled fax while the box is txtFAX, and 住所1 is stored as Null, so this one
    // row exercises both the name mapping and the Null-to-text path.
    addRow(QStringLiteral("自社名 = '山田商店', 郵便番号 = '1000001', 住所1 = Null, fax = '03-1111', 税区分 = '内税', "
                          "売上伝票番号MAX = 57"));
    addRow(QStringLiteral("自社名 = '二行目'"));
    JisyaInfo* s = openScreen();
    EXPECT_EQ(s->windowTitle(), "自社情報");
    EXPECT_FALSE(s->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(s->SSTab1->tabText(0), "自社情報");
    EXPECT_EQ(s->txt自社名->text(), "山田商店");
    EXPECT_EQ(s->findChild<TextBox*>(QStringLiteral("txtFAX"))->text(), "03-1111");
    // A Null column reaches the box as an empty string.
    EXPECT_EQ(s->txt住所1->text(), "");
    EXPECT_EQ(s->Button(QStringLiteral("cmdメニュー"))->text(), "ﾒﾆｭｰ");
    const std::pair<const char*, const char*> labels[] = {
        {"lbl自社名", "自　社　名"}, {"lbl住所1", "住　　　所"}, {"lblFAX", "ＦＡＸ"}, {"lbl取引銀行3", "取引銀行３"}};
    for (const auto& [label, text] : labels) {
        const auto* l = s->findChild<QLabel*>(QString::fromUtf8(label));
        ASSERT_NE(l, nullptr) << label;
        EXPECT_EQ(l->text(), text);
    }
    // MaxChars limits only what is typed; the next test shows that a longer stored value survives.
    EXPECT_EQ(s->txt自社名->MaxChars(), 100);
    EXPECT_EQ(s->txt郵便番号->MaxChars(), 10);

    // An apostrophe, an ampersand, a percent sign and a character outside the Basic Multilingual
    // Plane are typed to show that the value reaches the row without quoting damage or encoding
    // loss.
    s->txt自社名->setText(QStringLiteral("O'Brien & 100% 😀"));
    s->findChild<TextBox*>(QStringLiteral("txt取引銀行2"))->setText(QStringLiteral("三井住友銀行"));
    s->findChild<TextBox*>(QStringLiteral("txtFAX"))->clear();
    s->findChild<TextBox*>(QStringLiteral("txt電話番号"))->setFocus();
    // boxes.Answer queues the reply for the next message box, which is the register question, so
    // it has to be set before the key is pressed.
    boxes.Answer(R::Yes);
    // F5 registers from whichever box has focus, here one that is not the first.
    QTest::keyClick(s->findChild<TextBox*>(QStringLiteral("txt電話番号")), Qt::Key_F5);
    ASSERT_EQ(boxes.Shown().size(), 1);  // no completion message
    EXPECT_EQ(boxes.Last().text, "自社情報 を登録します。よろしいですか");
    EXPECT_EQ(col("自社名").toString(), "O'Brien & 100% 😀");
    EXPECT_EQ(col("取引銀行2").toString(), "三井住友銀行");
    EXPECT_TRUE(col("fax").isText());
    EXPECT_EQ(col("fax").toString(), "");
    EXPECT_EQ(col("税区分").toString(), "内税");
    EXPECT_EQ(col("売上伝票番号MAX").toInt(), 57);
    // Registering updates the existing first row in place, so the count stays at the two rows
    // added above.
    EXPECT_EQ(rows(), 2);
    // After a register, focus goes back to the first box.
    EXPECT_EQ(QApplication::focusWidget(), s->txt自社名);
    // The shared settings are reloaded from the row after the write.
    EXPECT_EQ(自社情報Settings.自社名, "O'Brien & 100% 😀");
}

// The boxes limit what is typed, not what is stored: a longer stored name
// (written by an earlier version, say) survives opening and registering.
TEST_F(JisyaInfoScreen, AStoredTextLongerThanTheBoxIsKept) {
    const QString name = QString(148, u'商') + QStringLiteral("😀");
    addRow(QStringLiteral("自社名 = '%1'").arg(name));
    JisyaInfo* s = openScreen();
    EXPECT_EQ(s->txt自社名->text(), name);
    boxes.Answer(R::Yes);
    // Clicking cmd登録 takes the same path as F5 in the previous test.
    s->Button(QStringLiteral("cmd登録"))->click();
    EXPECT_EQ(col("自社名").toString(), name);
}

// Answering No writes nothing, yet the shared settings are read again from the table.
TEST_F(JisyaInfoScreen, RegisterAnsweredNoStoresNothingButReloadsTheSharedSettings) {
    addRow(QStringLiteral("自社名 = '旧'"));
    JisyaInfo* s = openScreen();
    // A second writer changes the row after the screen has read it, the way another screen would.
    DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set 自社名 = '他の画面で変更', 税区分 = '非課税'"));
    s->txt自社名->setText(QStringLiteral("入力中"));
    boxes.Answer(R::No);
    s->Button(QStringLiteral("cmd登録"))->click();
    EXPECT_EQ(col("自社名").toString(), "他の画面で変更");
    // Even on No, 自社情報Settings reflects the other writer's values, including 税区分, which this
    // screen never touched.
    EXPECT_EQ(自社情報Settings.自社名, "他の画面で変更");
    EXPECT_EQ(自社情報Settings.税区分, "非課税");
    // The text typed but not registered stays in the box.
    EXPECT_EQ(s->txt自社名->text(), "入力中");
}

TEST_F(JisyaInfoScreen, DeleteResetsTheRowButNotTheSharedSettings) {
    addRow(QStringLiteral("自社名 = '旧', 税区分 = '内税', 売上伝票番号MAX = 57, 領収書番号Max = 4"));
    // A second row with only Version set, so that the delete can be seen to remove every row.
    addRow();
    Load自社情報();
    JisyaInfo* s = openScreen();

    // F6 asks before deleting; with No, both rows and the box contents stay.
    boxes.Answer(R::No);
    QTest::keyClick(s->txt自社名, Qt::Key_F6);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(s->txt自社名->text(), "旧");

    // boxes.Clear forgets the boxes already shown, so messages() holds only this attempt's
    // question and notice.
    boxes.Clear();
    boxes.Answer(R::Yes);
    QTest::keyClick(s->txt自社名, Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList({"すべてのデータを削除します。よろしいですか", "データ 自社情報 を削除しました。"}));
    // Delete leaves exactly one row: 自社名 Null, 税区分 外税, 売上伝票用紙 A4白紙, while the counters 57 and 4
    // are carried over from the first row.
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(col("自社名").isNull());
    EXPECT_EQ(col("税区分").toString(), "外税");
    EXPECT_EQ(col("売上伝票用紙").toString(), "A4白紙");
    EXPECT_EQ(col("売上伝票番号MAX").toInt(), 57);
    EXPECT_EQ(col("領収書番号Max").toInt(), 4);
    EXPECT_EQ(s->txt自社名->text(), "");
    EXPECT_EQ(自社情報Settings.自社名, "旧");
    EXPECT_EQ(自社情報Settings.税区分, "内税");
}

TEST_F(JisyaInfoScreen, ClearStoresNothingAndKeysMoveTheFocus) {
    addRow(QStringLiteral("自社名 = '旧', 取引銀行3 = '銀行'"));
    JisyaInfo* s = openScreen();
    // snapshot lists every column of every row of 自社情報 and 管理, so an equal snapshot after F9
    // proves nothing was written.
    const QStringList before = snapshot();
    s->txt取引銀行3->setFocus();
    // F9 clears the boxes and moves focus to the first one without showing any box.
    QTest::keyClick(s->txt取引銀行3, Qt::Key_F9);
    EXPECT_EQ(s->txt取引銀行3->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), s->txt自社名);
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(snapshot(), before);

    // Return and Down move focus to the next box and Up to the previous one.
    QTest::keyClick(s->txt自社名, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->findChild<TextBox*>(QStringLiteral("txt自社名2")));
    QTest::keyClick(s->findChild<TextBox*>(QStringLiteral("txt自社名2")), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), s->txt郵便番号);
    QTest::keyClick(s->txt郵便番号, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), s->findChild<TextBox*>(QStringLiteral("txt自社名2")));
    s->txt取引銀行3->setFocus();
    // Return on 取引銀行3 wraps focus back to 自社名.
    QTest::keyClick(s->txt取引銀行3, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->txt自社名);
}

TEST_F(JisyaInfoScreen, EscUnloadsWithoutAskingAndTheMenuKeepsEdits) {
    addRow(QStringLiteral("自社名 = '旧'"));
    JisyaInfo* s = openScreen();
    s->txt自社名->setText(QStringLiteral("編集中"));
    // F2 opens the menu and pushes this screen's name into FormStack.slot[0], while the screen
    // stays loaded.
    QTest::keyClick(s->txt自社名, Qt::Key_F2);
    EXPECT_EQ(FormStack.slot[0], "JisyaInfo");
    EXPECT_TRUE(loaded("MainMenu"));
    // Reopening shows the typed text rather than the stored row.
    s = openScreen();
    EXPECT_EQ(s->txt自社名->text(), "編集中");

    // Esc unloads the screen without asking, so the edit is lost and the row keeps 旧.
    QTest::keyClick(s->txt自社名, Qt::Key_Escape);
    // flush() runs before loaded() is checked, so the unload has taken effect by then.
    flush();
    EXPECT_FALSE(loaded("JisyaInfo"));
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(col("自社名").toString(), "旧");
    s = openScreen();
    EXPECT_EQ(s->txt自社名->text(), "旧");

    // F1 with the menu's name on the stack: back to the menu, the screen unloaded.
    FormStack.slot[0] = QStringLiteral("MainMenu");
    // F1 returns to the form named in slot 0 and unloads this screen.
    QTest::keyClick(s->txt自社名, Qt::Key_F1);
    flush();
    EXPECT_FALSE(loaded("JisyaInfo"));
}

TEST_F(JisyaInfoScreen, LeavingThePostalCodeFillsOnlyAnEmptyAddress) {
    {
        // The dictionary Workspace lives only inside this block, which ends before the screen
        // opens and looks anything up.
        Workspace dict;
        ASSERT_TRUE(dict.open(DataEnv.YubinFilePath, QString()).dataError.isEmpty());
        // One entry; the expected address is its three kanji columns joined: 東京都 + 千代田区 + 千代田.
        dict.data().execute(QStringLiteral("insert into 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) values "
                                           "('1000001', '東京都', '千代田区', '千代田')"));
    }
    JisyaInfo* s = openScreen();
    s->txt郵便番号->setFocus();
    s->txt郵便番号->setText(QStringLiteral("1000001"));
    // Leaving the postal box with Return triggers the lookup, which fills the empty 住所1.
    QTest::keyClick(s->txt郵便番号, Qt::Key_Return);
    EXPECT_EQ(s->txt住所1->text(), "東京都千代田区千代田");

    s->txt住所1->setText(QStringLiteral("入力済みの住所"));
    s->txt郵便番号->setFocus();
    // Leaving with Down also triggers the lookup, but an address already typed is not overwritten.
    QTest::keyClick(s->txt郵便番号, Qt::Key_Down);
    EXPECT_EQ(s->txt住所1->text(), "入力済みの住所");

    s->txt住所1->clear();
    s->txt郵便番号->setFocus();
    s->txt郵便番号->clear();
    // An empty postal code looks nothing up and shows no message.
    QTest::keyClick(s->txt郵便番号, Qt::Key_Return);
    EXPECT_EQ(s->txt住所1->text(), "");
    EXPECT_TRUE(boxes.Shown().isEmpty());

    // Closing the screen from the postal box looks nothing up.
    QFile::remove(DataEnv.YubinFilePath);
    s->txt郵便番号->setFocus();
    s->txt郵便番号->setText(QStringLiteral("1000001"));
    // With the dictionary file gone, any lookup would fail; Esc from the postal box closes the
    // screen with no box, so no lookup ran.
    QTest::keyClick(s->txt郵便番号, Qt::Key_Escape);
    flush();
    EXPECT_FALSE(loaded("JisyaInfo"));
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(JisyaInfoScreen, DoubleClickOnTheTabOpensTheHint) {
    JisyaInfo* s = openScreen();
    QTabBar* bar = s->SSTab1->tabBar();
    // Double-click at the centre of the first tab's rectangle, where the tab bar receives it.
    QTest::mouseDClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    // HintContext records the form, the control and the window title for the hint window.
    EXPECT_EQ(HintContext.HintFormName, "JisyaInfo");
    EXPECT_EQ(HintContext.HintCtlName, "SSTab1");
    EXPECT_EQ(HintContext.HintFormTitle, "自社情報");
    EXPECT_TRUE(loaded("Hint"));
}

// On a data file that is not open: one message naming it, empty boxes, and
// 登録 and 削除 refusing with the same reason, asking nothing.
TEST_F(JisyaInfoScreen, AnUnopenedDataFileIsToldAndNothingIsStored) {
    // A path inside a folder that does not exist, so the data file cannot be opened.
    const QString missing = folder.file(QStringLiteral("無い/Vkt2Data.mdb"));
    // Stored as the location in 管理, so the restart tries to open this file.
    DataEnv.WorkDB.execute(QStringLiteral("insert into 管理 (DataPath) values (?)"), {missing});
    // restart returns the startup errors; exactly one is expected, for the data file.
    ASSERT_EQ(restart().size(), 1);
    // The message shows the path with native separators, as the user would see it.
    const QString expected = QStringLiteral("データファイル「%1」が開かれていません（ファイルが見つかりません）。\n自社情報は表示も登録もできません。")
                                 .arg(QDir::toNativeSeparators(missing));
    JisyaInfo* s = openScreen();
    // On opening, the reason is prefixed with what failed, here the read of 自社情報.
    EXPECT_EQ(messages(), QStringList({QStringLiteral("自社情報の読み込みができませんでした。\n") + expected}));
    EXPECT_EQ(s->txt自社名->text(), "");
    // Each button refuses with the same reason and asks no question first, so messages() holds
    // only the error.
    for (const auto& [button, what] : {std::pair{"cmd登録", "自社情報の登録"}, std::pair{"cmd削除", "自社情報の削除"}}) {
        boxes.Clear();
        s->txt自社名->setText(QStringLiteral("入力"));
        s->Button(QString::fromUtf8(button))->click();
        EXPECT_EQ(messages(), QStringList({QString::fromUtf8(what) + QStringLiteral("ができませんでした。\n") + expected}))
            << button;
    }
}

// Another program in the middle of a write to the data file: the save is
// reported by file and reason and the file is byte for byte as it was.
TEST_F(JisyaInfoScreen, ADataFileBusyElsewhereIsReportedAndLeftAsItWas) {
    addRow(QStringLiteral("自社名 = '旧'"));
    JisyaInfo* s = openScreen();
    const QString file = DataEnv.DataFilePath;
    // The file's bytes are read before the attempt so they can be compared afterwards.
    QFile live(file);
    ASSERT_TRUE(live.open(QIODevice::ReadOnly));
    const QByteArray before = live.readAll();
    live.close();
    Workspace other;
    other.open(file, QString());
    // In SQLite, begin immediate takes the write lock on the file, so the screen's write fails
    // with database is locked.
    other.data().execute(QStringLiteral("begin immediate"));
    s->txt自社名->setText(QStringLiteral("新"));
    boxes.Answer(R::Yes);
    s->Button(QStringLiteral("cmd登録"))->click();
    // Two messages: the register question, then the failure.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1], QStringLiteral("自社情報の登録ができませんでした。\nデータファイル「%1」は他で使用中のため書き込めません"
                                            "（しばらくしてからやり直してください）。\n詳細: database is locked")
                                 .arg(QDir::toNativeSeparators(file)));
    // The rollback releases the lock so the file can be read back.
    other.data().execute(QStringLiteral("rollback"));
    ASSERT_TRUE(live.open(QIODevice::ReadOnly));
    // The bytes are identical, so no partial write reached the file.
    EXPECT_EQ(live.readAll(), before);
    EXPECT_EQ(col("自社名").toString(), "旧");
    EXPECT_EQ(s->txt自社名->text(), "新");  // what was typed stays for another try
}

TEST_F(JisyaInfoScreen, AReadOnlyDataFileIsReportedAndNothingChanges) {
    addRow(QStringLiteral("自社名 = '旧', 売上伝票番号MAX = 3"));
    JisyaInfo* s = openScreen();
    s->txt自社名->setText(QStringLiteral("新"));
    // Register and delete each go through the same failed-save check while the data file is
    // read-only.
    expectFailedSaveChangesNothing([&] { s->Button(QStringLiteral("cmd登録"))->click(); });
    expectFailedSaveChangesNothing([&] { s->Button(QStringLiteral("cmd削除"))->click(); });
    EXPECT_EQ(s->txt自社名->text(), "新");  // what was typed stays
}

}  // namespace

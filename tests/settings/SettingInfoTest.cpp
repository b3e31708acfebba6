// The settings screen: what each control shows, what 登録 and 削除 store,
// the locations, the lists that take no typing, navigation and hints.
#include "ScreenFixture.h"

#include "app/settings/SettingInfo.h"
#include "app/settings/Locations.h"
#include "app/shell/MainMenu.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace {

// Fixture for the settings screen, built on ScreenTest, with a helper that compares every control
// against an expected value per 設定Table entry.
class SettingInfoScreen : public ScreenTest {
protected:
    SettingInfo* openScreen() { return open<SettingInfo>(QStringLiteral("SettingInfo")); }
    // Each control's value, by control name, for messages.
    static std::string name(const 設定Desc& s) { return s.control.toStdString(); }
    // Walks 設定Table in order and compares what each control shows (valueOf) with want(def), naming
    // the control and its shown value when they differ.
    void expectShows(SettingInfo* s, const std::function<Value(const 設定Desc&)>& want) {
        for (const auto& def : 設定Table()) {
            // Entries with an empty column are skipped, since they have no stored value to
            // compare.
            if (def.column.isEmpty()) continue;
            const Value got = s->valueOf(def);
            EXPECT_EQ(got, want(def)) << name(def) << " shows " << debugString(got).toStdString();
        }
    }
};

// With no row at all, every control shows its entry's cleared value.
TEST_F(SettingInfoScreen, AnEmptyTableShowsTheClearedValues) {
    SettingInfo* s = openScreen();
    EXPECT_EQ(s->windowTitle(), "設定");
    EXPECT_FALSE(s->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Three tabs; index 2 is 仕入・在庫関連.
    EXPECT_EQ(s->SSTab1->count(), 3);
    EXPECT_EQ(s->SSTab1->tabText(2), "仕入・在庫関連");
    expectShows(s, [](const 設定Desc& def) { return def.cleared; });
    // Lists come from fixed words: the consumption-tax display list holds 5 items, and 仕入区分 has
    // その他 at index 2.
    EXPECT_EQ(s->list("cmb売上内税消費税表示")->count(), 5);
    EXPECT_EQ(s->list("cmb仕入区分")->itemText(2), "その他");
    EXPECT_EQ(s->txtDataPath->text(), "");
    for (const auto& def : 設定Table())
        if (def.kind == 設定Kind::Number) EXPECT_EQ(s->number(def.control)->Pattern(), def.pattern) << name(def);
    EXPECT_EQ(s->number("txt売上伝票番号MAX")->Pattern(), "###,###,###");
}

// A row whose columns are all Null shows each entry's onNull value, which is not always the
// cleared value.
TEST_F(SettingInfoScreen, AnAllNullRowShowsTheValuesInForce) {
    addRow();
    SettingInfo* s = openScreen();
    expectShows(s, [](const 設定Desc& def) { return def.onNull; });
    // The mended Null rules, as the shared settings read them.
    EXPECT_EQ(s->list("cmb税区分")->Text(), "外税");
    EXPECT_EQ(s->list("cmb仕入内税消費税表示")->Text(), "(消費税相当額)");
    EXPECT_TRUE(s->check("chk完了メッセージ表示")->isChecked());
    EXPECT_TRUE(s->check("chk在庫管理")->isChecked());
    // Null numbers show as 0.
    EXPECT_EQ(s->number("num商品検索数量")->text(), "0");
    EXPECT_EQ(s->number("txt売上伝票番号MAX")->text(), "0");
}

TEST_F(SettingInfoScreen, AStoredRowShowsAsStored) {
    addRow(QStringLiteral("税率 = 8, 税率2 = 10, 税実施 = '2019-10-01 00:00:00', 年号 = '和暦', 仕入区分 = 'その他', "
                          "売上区分 = '掛売り', 売上小数 = '数量＋単価', 完了メッセージ表示 = 0, 在庫管理 = 0, "
                          "メモ太字 = 1, 売上伝票番号MAX = 1234567, 最大入金数 = 50, YubinLocalEria = '関東', "
                          "仕入内税消費税表示 = 'しない', 商品インデント数 = 2"));
    // A second row with a different 年号 is ignored; only the first row by rowid is shown.
    addRow(QStringLiteral("年号 = '西暦'"));
    SettingInfo* s = openScreen();
    EXPECT_EQ(s->txt税率->text(), "8");
    EXPECT_EQ(s->txt税率2->text(), "10");
    // The stored date-time text 2019-10-01 00:00:00 reaches the box as a Date with the time
    // dropped.
    EXPECT_EQ(s->txt税実施->GetValue(), Value(Date(2019, 10, 1)));
    EXPECT_EQ(s->list("cmb年号")->Text(), "和暦");
    EXPECT_EQ(s->list("cmb仕入区分")->Text(), "その他");
    EXPECT_EQ(s->list("cmb売上区分")->Text(), "掛売り");
    EXPECT_EQ(s->list("cmb売上小数")->Text(), "数量＋単価");
    EXPECT_EQ(s->list("cmb仕入内税消費税表示")->Text(), "しない");
    EXPECT_FALSE(s->check("chk完了メッセージ表示")->isChecked());
    EXPECT_FALSE(s->check("chk在庫管理")->isChecked());
    EXPECT_TRUE(s->check("chkメモ太字")->isChecked());
    // 1234567 formatted with ###,###,### gives 1,234,567.
    EXPECT_EQ(s->number("txt売上伝票番号MAX")->text(), "1,234,567");
    EXPECT_EQ(s->number("num最大入金数")->text(), "50");
    EXPECT_EQ(s->number("num商品インデント数")->GetValue(), 2);
    EXPECT_EQ(s->txtYubinEriaName->text(), "関東");
}

// The row says 和暦, but the date box follows 自社情報Settings.年号 as it stands when the screen opens:
// the 西暦 case uses the western pattern regardless.
TEST_F(SettingInfoScreen, TheDateBoxFollowsTheDateDisplayInForce) {
    addRow(QStringLiteral("税実施 = '2019-10-01 00:00:00', 年号 = '和暦'"));
    // Width is in twips: 1545 for the western pattern and 2115 for the era pattern; an empty era
    // falls back to the era pattern, and 2019-10-01 is in the first year of 令和, so it shows 令和
    // 01年.
    const struct { const char* era; const char* pattern; const char* shown; int width; } cases[] = {
        {"西暦", "yyyy/mm/dd", "2019/10/01", 1545},
        {"", "ggg ee年mm月dd日", "令和 01年10月01日", 2115},
        {"和暦", "ggg ee年mm月dd日", "令和 01年10月01日", 2115},
    };
    for (const auto& c : cases) {
        自社情報Settings.年号 = QString::fromUtf8(c.era);
        SettingInfo* s = openScreen();
        EXPECT_EQ(s->txt税実施->DisplayPattern(), c.pattern) << c.era;
        EXPECT_EQ(s->txt税実施->text(), c.shown) << c.era;
        EXPECT_EQ(s->txt税実施->width(), TwipsToPixels(c.width)) << c.era;
        // The year-month pattern follows the same choice, keyed here by the western width 1545.
        EXPECT_EQ(s->txt税実施->YearMonthPattern(), c.width == 1545 ? "yyyy年 mm月" : "ggg ee年 mm月");
        // Unloading and flushing makes the next iteration open a new screen that reads the new 年号.
        s->Unload();
        flush();
    }
}

TEST_F(SettingInfoScreen, RegisterStoresByTheRulesAndReportsByTheSwitchLoadedBefore) {
    addRow(QStringLiteral("完了メッセージ表示 = 0, 顧客情報読込順 = 'ふりがな', 売上伝票番号MAX = 57, 見積書番号MAX = 9, "
                          "自社名 = '会社'"));
    // Loads the shared settings with 完了メッセージ表示 off, which governs the completion message below.
    Load自社情報();
    SettingInfo* s = openScreen();

    // No: nothing stored, nothing more shown.
    const QStringList before = snapshot();
    // Checking the box and then answering No stores nothing: the snapshot is unchanged and only
    // the question was shown.
    s->check("chk完了メッセージ表示")->setChecked(true);
    boxes.Answer(R::No);
    s->Button(QStringLiteral("cmd登録"))->click();
    EXPECT_EQ(messages(), QStringList({"設定 を登録します。よろしいですか"}));
    EXPECT_EQ(snapshot(), before);

    // Yes with the switch off when loaded: no completion message.
    boxes.Clear();
    s->txt税率->SetValue(Value());
    s->number("num最大入金数")->SetValue(0);
    s->number("num仕入伝票番号MAX")->SetValue(0);
    s->list("cmb税区分")->SetText(QStringLiteral("非課税"));
    boxes.Answer(R::Yes);
    s->Button(QStringLiteral("cmd登録"))->click();
    // Only the question appears: the switch in force was still the one loaded, which was off,
    // although the box is now checked.
    EXPECT_EQ(boxes.Shown().size(), 1);
    EXPECT_TRUE(col("税率").isNull());
    EXPECT_EQ(col("最大入金数").toInt(), 100);
    EXPECT_TRUE(col("仕入伝票番号MAX").isNull());
    EXPECT_EQ(col("税区分").toString(), "非課税");
    EXPECT_EQ(col("完了メッセージ表示"), true);
    // Columns outside this screen's edits keep their values: the read order, the untouched
    // 見積書番号MAX counter and 自社名.
    EXPECT_EQ(col("顧客情報読込順").toString(), "ふりがな");
    EXPECT_EQ(col("売上伝票番号MAX").toInt(), 57);  // untouched counter
    EXPECT_EQ(col("見積書番号MAX").toInt(), 9);
    EXPECT_EQ(col("自社名").toString(), "会社");
    // After registering, focus goes to txt税率.
    EXPECT_EQ(QApplication::focusWidget(), s->txt税率);
    EXPECT_EQ(自社情報Settings.税区分, "非課税");  // reloaded

    // Now the switch in force is on: one completion message, titled for the company row.
    boxes.Clear();
    // The last save turned the switch on in the shared settings, so this save shows a completion
    // notice even while storing it off; the reload then turns it off.
    s->check("chk完了メッセージ表示")->setChecked(false);
    boxes.Answer(R::Yes);
    s->Button(QStringLiteral("cmd登録"))->click();
    EXPECT_EQ(messages(), QStringList({"設定 を登録します。よろしいですか", "自社情報 を登録しました。"}));
    EXPECT_FALSE(自社情報Settings.完了メッセージ表示);
}

TEST_F(SettingInfoScreen, ACounterGoesUpButIsNeverLowered) {
    addRow(QStringLiteral("売上伝票番号MAX = 57, 領収書番号Max = 8"));
    SettingInfo* s = openScreen();
    // Another screen issues slips while this one waits behind the menu.
    DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set 売上伝票番号MAX = 60"));
    // 58 is below the stored 60, so register refuses with no question, keeps 60 and puts focus on
    // the counter box: the check compares against the row as it is now.
    s->number("txt売上伝票番号MAX")->SetValue(58);
    s->Button(QStringLiteral("cmd登録"))->click();
    EXPECT_EQ(messages(), QStringList({"売上伝票最大番号が指定範囲外です。確認してください"}));
    EXPECT_EQ(col("売上伝票番号MAX").toInt(), 60);
    EXPECT_EQ(QApplication::focusWidget(), s->number("txt売上伝票番号MAX"));

    boxes.Clear();
    // 100 exceeds 60 and is stored after Yes; 領収書番号Max, not edited, keeps 8.
    s->number("txt売上伝票番号MAX")->SetValue(100);
    boxes.Answer(R::Yes);
    s->Button(QStringLiteral("cmd登録"))->click();
    EXPECT_EQ(col("売上伝票番号MAX").toInt(), 100);
    EXPECT_EQ(col("領収書番号Max").toInt(), 8);
}

TEST_F(SettingInfoScreen, DeleteStoresTheDefaultsButKeepsCountersAndSharedSettings) {
    addRow(QStringLiteral("税区分 = '外税', 売上伝票番号MAX = 57, 仕入伝票番号MAX = 5, 領収書番号Max = 8, "
                          "商品検索入力数量 = 3, 最適化 = '最適化しない'"));
    DataEnv.WorkDB.execute(QStringLiteral("insert into 管理 (DataPath) values (?)"), {DataEnv.DataFilePath});
    Load自社情報();
    SettingInfo* s = openScreen();

    boxes.Answer(R::No);
    // With No, nothing is stored, but the screen already shows the defaults, including an empty
    // location box.
    s->Button(QStringLiteral("cmd削除"))->click();
    EXPECT_EQ(col("最適化").toString(), "最適化しない");
    EXPECT_EQ(s->list("cmb最適化")->Text(), "月１回");  // the screen shows the defaults all the same
    EXPECT_EQ(s->txtDataPath->text(), "");

    boxes.Clear();
    boxes.Answer(R::Yes);
    s->Button(QStringLiteral("cmd削除"))->click();
    // Delete asks the register question and reports that 自社情報 was registered: it stores the
    // defaults rather than removing the row.
    EXPECT_EQ(messages(), QStringList({"設定 を登録します。よろしいですか", "自社情報 を登録しました。"}));
    // Defaults written: 内税 (unlike the 外税 shown for Null), 月１回 and 商品検索入力数量 1.0, while the three
    // counters keep 57, 5 and 8.
    EXPECT_EQ(col("税区分").toString(), "内税");
    EXPECT_EQ(col("最適化").toString(), "月１回");
    EXPECT_EQ(col("商品検索入力数量").toDouble(), 1.0);
    EXPECT_EQ(col("売上伝票番号MAX").toInt(), 57);
    EXPECT_EQ(col("仕入伝票番号MAX").toInt(), 5);
    EXPECT_EQ(col("領収書番号Max").toInt(), 8);
    // The shared settings are not reloaded by delete and keep the loaded 外税 and 最適化しない.
    EXPECT_EQ(自社情報Settings.税区分, "外税");
    EXPECT_EQ(自社情報Settings.最適化, "最適化しない");
    EXPECT_EQ(ReadEnvPaths().DataPath, DataEnv.DataFilePath);  // locations not stored by 削除
}

TEST_F(SettingInfoScreen, LocationsAreStoredOnlyAfterYesAndOnlyWhenUsable) {
    addRow();
    SettingInfo* s = openScreen();
    EXPECT_EQ(s->txtDataPath->text(), "");
    EXPECT_EQ(s->txtYubinPath->text(), "");
    const QString running = DataEnv.DataFilePath;
    // A copy of the data file in a folder whose name contains a space, so that paths with spaces
    // are stored intact.
    const QString other = folder.file(QStringLiteral("別の フォルダ/Vkt2Data.mdb"));
    QDir().mkpath(QFileInfo(other).path());
    ASSERT_TRUE(QFile::copy(DataEnv.DataFilePath, other));

    s->txtDataPath->setText(other);
    boxes.Answer(R::No);
    // Answering No adds no 管理 row.
    s->Button(QStringLiteral("cmd登録"))->click();
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from 管理")).toInt(), 0);

    boxes.Clear();
    s->txtDataPath->setText(folder.file("missing.mdb"));
    // A path to a file that does not exist is refused before any question: the only message names
    // the path.
    s->Button(QStringLiteral("cmd登録"))->click();
    EXPECT_EQ(messages(), QStringList({folder.file("missing.mdb") + "がありません。確認してください。"}));
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from 管理")).toInt(), 0);

    boxes.Clear();
    s->txtDataPath->setText(other);
    boxes.Answer(R::Yes);
    s->Button(QStringLiteral("cmd登録"))->click();
    // Yes stores the new path; the empty Yubin box is stored as Null, and the running file stays
    // open until the next start.
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select DataPath from 管理")).toString(), other);
    EXPECT_TRUE(DataEnv.WorkDB.scalar(QStringLiteral("select YubinPath from 管理")).isNull());
    EXPECT_EQ(DataEnv.DataFilePath, running);
    EXPECT_EQ(DataEnv.DataDB.filePath(), running);

    // クリア empties both boxes; the next 登録 returns to the default locations.
    s->Button(QStringLiteral("cmdクリア"))->click();
    EXPECT_EQ(s->txtDataPath->text(), "");
    boxes.Answer(R::Yes);
    s->Button(QStringLiteral("cmd登録"))->click();
    // Empty boxes store Null, which stands for the default location.
    EXPECT_TRUE(DataEnv.WorkDB.scalar(QStringLiteral("select DataPath from 管理")).isNull());
}

TEST_F(SettingInfoScreen, TheFileButtonsPickAFileAndCancelKeepsTheBox) {
    SettingInfo* s = openScreen();
    const QString picked = DataEnv.YubinFilePath;
    // The file dialog is modal and blocks inside click(), so the answer is queued with a
    // zero-delay timer that fires inside the dialog's own event loop; an empty file means Cancel.
    auto answerDialog = [](const QString& file) {
        QTimer::singleShot(0, [file] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), "郵便番号辞書を指定する");
            if (file.isEmpty()) {
                d->reject();
            } else {
                d->selectFile(file);
                // QFileDialog declares accept() protected, so the call goes through the public
                // QDialog declaration; virtual dispatch still runs QFileDialog's override.
                static_cast<QDialog*>(d)->accept();
            }
        });
    };
    answerDialog(picked);
    s->Command4->click();
    // QFileInfo comparison tolerates differences in separators between the box and the picked
    // path.
    EXPECT_EQ(QFileInfo(s->txtYubinPath->text()), QFileInfo(picked));
    answerDialog(QString());
    // Cancel leaves the box with the file picked before.
    s->Command4->click();
    EXPECT_EQ(QFileInfo(s->txtYubinPath->text()), QFileInfo(picked));
}

TEST_F(SettingInfoScreen, ListsTakeNoTypingAndTheScreenHasNoKeys) {
    addRow(QStringLiteral("売上区分 = '現金'"));
    SettingInfo* s = openScreen();
    const QStringList before = snapshot();
    // Clipboard text for the Ctrl+V paste attempt below.
    QApplication::clipboard()->setText(QStringLiteral("貼り付け"));
    for (const auto& def : 設定Table()) {
        if (def.kind != 設定Kind::List) continue;
        ComboBox* c = s->list(def.control);
        // Switching to the control's tab first lets the control take focus.
        s->SSTab1->setCurrentIndex(def.tab);
        c->setFocus();
        const QString was = c->Text();
        // Typing, Backspace, Delete and a paste all leave the shown text unchanged.
        QTest::keyClicks(c, QStringLiteral("a1"));
        QTest::keyClick(c, Qt::Key_Backspace);
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c->Text(), was) << name(def);
        // Choosing the last item still works and shows the table's last word.
        c->setCurrentIndex(c->count() - 1);
        EXPECT_EQ(c->Text(), def.words.last()) << name(def);
    }
    ComboBox* kind = s->list("cmb売上区分");
    kind->setCurrentIndex(0);
    kind->setFocus();
    // Arrow keys still change the choice: Down from index 0 gives 現金.
    QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_EQ(kind->Text(), "現金");

    // F1 to F12 and Esc do nothing on this screen: it stays loaded, shows no box, writes nothing
    // and pushes nothing onto FormStack.
    for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k) QTest::keyClick(s->txt税率, Qt::Key(k));
    QTest::keyClick(s->txt税率, Qt::Key_Escape);
    flush();
    EXPECT_TRUE(loaded("SettingInfo"));
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(FormStack.slot[0], "");
}

TEST_F(SettingInfoScreen, NumberBoxesHoldTheirColumnsRanges) {
    SettingInfo* s = openScreen();
    // Indents 0 to 6, line counts within 16 bits, counters to 999,999,999.
    const struct { const char* box; const char* typed; const char* shown; } cases[] = {
        {"txt税率", "123", "12"},          {"numメモインデント数", "7", ""},   {"num商品インデント数", "12", "1"},
        {"num最大入金数", "40000", "4000"}, {"num最大出金数", "99999", "9999"},
        {"txt売上伝票番号MAX", "1234567890", "123,456,789"}, {"num領収書番号MAX", "100000", "100000"},
    };
    // A keystroke that would leave the range is dropped: 123 stops at 12, 7 alone exceeds the 0 to
    // 6 indent range and leaves the box empty, 40000 stops at 4000, and 1234567890 stops at
    // 123,456,789.
    for (const auto& c : cases) {
        NumberBox* n = s->number(QString::fromUtf8(c.box));
        // The box's tab is selected first so it can take focus.
        s->SSTab1->setCurrentIndex(Find設定ByControl(QString::fromUtf8(c.box))->tab);
        n->setFocus();
        n->clear();
        QTest::keyClicks(n, QString::fromUtf8(c.typed));
        QTest::keyClick(n, Qt::Key_Return);
        EXPECT_EQ(n->text(), c.shown) << c.box << " " << c.typed;
    }
}

// A typed rate is stored as typed, decimals included.
TEST_F(SettingInfoScreen, ATypedRateIsStoredAsTyped) {
    addRow();
    SettingInfo* s = openScreen();
    s->txt税率->setFocus();
    s->txt税率->clear();
    QTest::keyClicks(s->txt税率, QStringLiteral("8.5"));
    QTest::keyClick(s->txt税率, Qt::Key_Return);
    EXPECT_EQ(s->txt税率->text(), "8.5");
    boxes.Answer(R::Yes);
    s->Button(QStringLiteral("cmd登録"))->click();
    EXPECT_EQ(col("税率").toDouble(), 8.5);
    // Reading the row again shows 8.5 unrounded, so the stored value keeps its decimals.
    s->Read設定();
    EXPECT_EQ(s->txt税率->text(), "8.5");
}

TEST_F(SettingInfoScreen, MenuKeepsEditsWhileBackAndCloseDropThem) {
    addRow(QStringLiteral("税率 = 8"));
    SettingInfo* s = openScreen();
    s->txt税率->SetValue(10);
    // The menu button keeps the screen loaded with its edit and records its name in slot 0.
    s->Button(QStringLiteral("cmdメニュー"))->click();
    EXPECT_EQ(FormStack.slot[0], "SettingInfo");
    s = openScreen();
    EXPECT_EQ(s->txt税率->text(), "10");

    // Close unloads and drops the edit: reopening shows the stored 8.
    s->Button(QStringLiteral("cmd閉じる"))->click();
    flush();
    EXPECT_FALSE(loaded("SettingInfo"));
    s = openScreen();
    EXPECT_EQ(s->txt税率->text(), "8");
    s->txt税率->SetValue(10);
    FormStack.slot[0] = QStringLiteral("MainMenu");
    // Back, with MainMenu on the stack, also unloads without asking and stores nothing.
    s->Button(QStringLiteral("cmd戻る"))->click();
    flush();
    EXPECT_FALSE(loaded("SettingInfo"));
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(col("税率").toDouble(), 8.0);
}

TEST_F(SettingInfoScreen, TheSalesTabHintButtonOpensItsHint) {
    SettingInfo* s = openScreen();
    s->SSTab1->setCurrentIndex(1);
    // The sales tab's own hint button fills HintContext with its name, not the tab strip's.
    s->cmdHint2->click();
    EXPECT_EQ(HintContext.HintFormName, "SettingInfo");
    EXPECT_EQ(HintContext.HintCtlName, "cmdHint2");
    EXPECT_EQ(HintContext.HintFormTitle, "設定");
    EXPECT_TRUE(loaded("Hint"));
}

TEST_F(SettingInfoScreen, AReadOnlyDataFileIsReportedAndNothingChanges) {
    addRow(QStringLiteral("完了メッセージ表示 = 1, 税区分 = '外税'"));
    Load自社情報();
    SettingInfo* s = openScreen();
    const QStringList before = snapshot();
    DataEnv.DataDB.execute(QStringLiteral("pragma query_only = 1"));
    s->list("cmb税区分")->SetText(QStringLiteral("内税"));
    // Both buttons report the failure under 設定の登録, since delete also stores the defaults.
    for (CommandButton* b : {s->Button(QStringLiteral("cmd登録")), s->Button(QStringLiteral("cmd削除"))}) {
        boxes.Clear();
        boxes.Answer(R::Yes);
        b->click();
        ASSERT_EQ(boxes.Shown().size(), 2) << b->text().toStdString();
        // The failure, by file and reason; no completion message.
        EXPECT_EQ(boxes.Last().text, QStringLiteral("設定の登録ができませんでした。\nデータファイル「%1」に書き込めません（読み取り専用です）。\n"
                                                    "詳細: attempt to write a readonly database")
                                         .arg(QDir::toNativeSeparators(DataEnv.DataFilePath)));
    }
    // Writes are allowed again; the equal snapshot shows neither button changed anything.
    DataEnv.DataDB.execute(QStringLiteral("pragma query_only = 0"));
    EXPECT_EQ(snapshot(), before);
}

}  // namespace

namespace {

TEST_F(SettingInfoScreen, TheMenuOpensBothScreens) {
    // The menu is built directly over the test folder, apart from the screens it opens.
    auto menu = std::make_unique<MainMenu>(folder.path());
    menu->show();
    const std::pair<const char*, const char*> buttons[] = {{"cmd自社情報", "JisyaInfo"}, {"cmd設定", "SettingInfo"}};
    for (const auto& [button, screen] : buttons) {
        // FormStack is emptied before each button so slot 0 shows that the opened screen recorded
        // MainMenu.
        FormStack.clear();
        ASSERT_TRUE(menu->button(QString::fromUtf8(button))->isEnabled()) << button;
        menu->button(QString::fromUtf8(button))->click();
        EXPECT_TRUE(loaded(QString::fromUtf8(screen))) << button;
        EXPECT_EQ(FormStack.slot[0], "MainMenu");
    }
    // Closing the menu would end the program: the screens go first, the menu by hand.
    Form::UnloadAll(menu.get());
    flush();
    // The menu object is destroyed only after its screens have been unloaded and flushed.
    menu.reset();
}

}  // namespace

namespace {

// A value of each setting unlike its cleared value and its Null value, so
// that a control wired to the wrong column shows.
Value unlikeDefault(const 設定Desc& s, int i) {
    // Builds a value differing from the entry's cleared value; i makes each number distinct across
    // entries.
    switch (s.kind) {
    case 設定Kind::Check: return !s.cleared.toBool();
    // A list takes its word 1 when the cleared word is word 0, and word 0 otherwise, including
    // when the cleared word is not in the list.
    case 設定Kind::List: return s.words.at(s.words.indexOf(s.cleared.toString()) == 0 ? 1 : 0);
    // Numbers with a maximum over 1000 get 1000 + i; the others get maximum - 1, so an indent
    // count with maximum 6 gets 5.
    case 設定Kind::Number: return qint64(s.maximum > 1000 ? 1000 + i : s.maximum - 1);
    case 設定Kind::Date: return Value(Date(2014, 4, 1));
    case 設定Kind::Text: return QStringLiteral("関東エリア");
    }
    // Reached only by a kind not listed above; gives Null.
    return Value();
}

// A 管理 row that names no usable data file: the program starts and says
// so; the settings screen opens empty, names the file, refuses to store the
// settings, and stores the corrected location, which the next start uses.
TEST_F(SettingInfoScreen, AWrongDataFileLocationIsCorrectedHere) {
    addRow(QStringLiteral("税区分 = '内税'"));
    const QString folderPath = folder.file(QStringLiteral("a folder"));
    const QString textFile = folder.file(QStringLiteral("メモ.txt"));
    QDir().mkpath(folderPath);
    {
        QFile f(textFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A text file at a database path, which fails to open as a database.
        f.write("これはデータファイルではありません\n");
    }
    // A copy of the data file elsewhere, with a row of its own.
    const QString defaultFile = DataEnv.DataFilePath;
    const QString moved = folder.file(QStringLiteral("正しい 場所/Vkt2Data.mdb"));
    QDir().mkpath(QFileInfo(moved).path());
    ASSERT_TRUE(QFile::copy(defaultFile, moved));
    {
        Workspace ws;
        ASSERT_TRUE(ws.open(moved, QString()).dataError.isEmpty());
        // The moved copy's row gets 非課税, so the tax column tells which file the next start opened.
        ws.data().execute(QStringLiteral("update 自社情報 set 税区分 = '非課税'"));
    }
    const struct {
        const char* what;
        QString path;
        QString reason;
        QString correctTo;  // "" for the default location
        const char* tax;    // in the row of the file opened next
    } cases[] = {
        {"a folder", folderPath, QStringLiteral("フォルダです（ファイルではありません）"), QString(), "内税"},
        {"a text file", textFile, QStringLiteral("データベースファイルではないか、壊れています"), moved, "非課税"},
        {"a missing file", folder.file(QStringLiteral("無い.mdb")), QStringLiteral("ファイルが見つかりません"), QString(), "内税"},
        {"spaces, quotes and Japanese", folder.file(QStringLiteral("別の \"場所\" 'x'/Vkt2Data.mdb")),
         QStringLiteral("ファイルが見つかりません"), moved, "非課税"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shown = QDir::toNativeSeparators(c.path);
        // The bad location is written to 管理, and the restart reports exactly one error naming it.
        WriteEnvPaths({c.path, QString()});
        const QStringList errors = restart();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(shown)) << errors[0].toStdString();
        // The data connection stays closed after the failed open.
        EXPECT_FALSE(DataEnv.DataDB.isOpen());

        boxes.Clear();
        SettingInfo* s = openScreen();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith(
            QStringLiteral("設定の読み込みができませんでした。\nデータファイル「%1」が開かれていません（%2）。").arg(shown, c.reason)))
            << messages()[0].toStdString();
        // Empty boxes, not defaults passing for stored values.
        EXPECT_EQ(s->txt税率->text(), "");
        EXPECT_EQ(s->list("cmb税区分")->Text(), "");
        EXPECT_FALSE(s->check("chk完了メッセージ表示")->isChecked());
        // The location box shows the stored bad path so it can be corrected here.
        EXPECT_EQ(s->txtDataPath->text(), c.path);

        // 削除 refuses, naming the file.
        boxes.Clear();
        // Delete refuses with one message naming the file.
        s->Button(QStringLiteral("cmd削除"))->click();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].contains(shown));

        // 登録 stores the location alone and says when it takes effect.
        boxes.Clear();
        // An empty correctTo stores the default location; otherwise it stores the moved copy.
        s->txtDataPath->setText(c.correctTo);
        boxes.Answer(R::Yes);
        s->Button(QStringLiteral("cmd登録"))->click();
        EXPECT_EQ(messages(), QStringList({"ファイルの場所 を登録します。よろしいですか",
                                          "ファイルの場所を登録しました。次回の起動から使われます。\n"
                                          "ほかの設定はデータファイルを読めないため登録していません。"}));
        EXPECT_EQ(ReadEnvPaths().DataPath, c.correctTo);
        s->Button(QStringLiteral("cmd閉じる"))->click();
        flush();

        // The next start opens the file named, whose row is untouched.
        EXPECT_TRUE(restart().isEmpty());
        // The path in force is compared in native separators; an empty location means the default
        // file, whose row has 内税.
        EXPECT_EQ(DataEnv.DataFilePath, c.correctTo.isEmpty() ? defaultFile : QDir::toNativeSeparators(c.correctTo));
        EXPECT_EQ(col("税区分").toString(), QString::fromUtf8(c.tax));
    }
}

// A damaged work file is told by name and blocks only the locations: the
// settings, in the data file, are shown and stored.
TEST_F(SettingInfoScreen, ADamagedWorkFileBlocksOnlyTheLocations) {
    addRow(QStringLiteral("税区分 = '内税'"));
    const QString work = DataEnv.WorkFilePath;
    // The program is stopped before the work file is overwritten with 8192 bytes of w, which is
    // not a database.
    stop();
    {
        QFile f(work);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'w'));
    }
    const QStringList errors = start();
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("作業ファイル「%1」を開けません").arg(QDir::toNativeSeparators(work))));
    // The data file still opens, so the settings remain usable.
    ASSERT_TRUE(DataEnv.DataDB.isOpen());

    SettingInfo* s = openScreen();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("ファイルの場所の読み込みができませんでした。\n作業ファイル「%1」が開かれていません")
                                             .arg(QDir::toNativeSeparators(work))))
        << messages()[0].toStdString();
    // The settings show as stored even though the locations could not be read.
    EXPECT_EQ(s->list("cmb税区分")->Text(), "内税");
    boxes.Clear();
    s->list("cmb税区分")->SetText(QStringLiteral("外税"));
    boxes.Answer(R::Yes);
    s->Button(QStringLiteral("cmd登録"))->click();
    // The settings are written; the message after the question and the notice reports that only
    // the locations could not be stored.
    EXPECT_EQ(col("税区分").toString(), "外税");
    // The question, the completion notice, then what could not be stored.
    ASSERT_EQ(messages().size(), 3) << messages().join("\n---\n").toStdString();
    EXPECT_TRUE(messages()[2].startsWith(QStringLiteral("ファイルの場所の登録ができませんでした。"))) << messages()[2].toStdString();
    EXPECT_TRUE(messages()[2].endsWith(QStringLiteral("ほかの設定は登録しました。")));
}

TEST_F(SettingInfoScreen, EveryControlShowsItsOwnColumnAndSavesItBackUnchanged) {
    addRow();
    int i = 0;
    for (const auto& s : 設定Table())
        if (!s.column.isEmpty())
            DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set %1 = ?").arg(quoteIdent(s.column)),
                                   {unlikeDefault(s, i++)});
    // The shared settings are loaded from the altered row before the screen opens.
    Load自社情報();
    const QStringList stored = snapshot();
    SettingInfo* s = openScreen();
    i = 0;
    expectShows(s, [&i](const 設定Desc& def) { return unlikeDefault(def, i++); });
    // Each label stands beside its control; the three tax lists share one.
    QString previous;
    for (const auto& def : 設定Table()) {
        // std::exchange stores this label as previous and returns the old one; an entry with the
        // same label that joins the previous one is skipped, since one label serves both.
        if (std::exchange(previous, def.label) == def.label && def.joinsPrevious) continue;
        // The label's name is the control's name with its three-letter prefix replaced: txt税率
        // gives lbl税率 and cmb税区分 gives lbl税区分.
        const auto* label = s->findChild<QLabel*>(QStringLiteral("lbl") + def.control.mid(3));
        ASSERT_NE(label, nullptr) << name(def);
        EXPECT_EQ(label->text(), def.label) << name(def);
    }

    boxes.Answer(R::Yes);
    s->Button(QStringLiteral("cmd登録"))->click();
    ASSERT_EQ(messages(), QStringList({"設定 を登録します。よろしいですか"}));  // the switch was off
    // The row as it was; 管理 now holds the (empty) locations after it.
    const QStringList after = snapshot();
    // 管理 is listed after 自社情報 in snapshot, so its new row's two entries come after the unchanged
    // ones.
    ASSERT_EQ(after.size(), stored.size() + 2);
    // Each entry is compared as std::string so a failure prints the differing column and value.
    for (int k = 0; k < stored.size(); ++k) EXPECT_EQ(after[k].toStdString(), stored[k].toStdString());
}

}  // namespace

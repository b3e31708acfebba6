// The maintenance screen's frame: tabs, keys, navigation, set-up, and the
// rename and deletion tabs driven through their controls.
#include "MaintenanceFixture.h"

#include "app/base/CompanySettings.h"
#include "app/maintenance/Hosyu.h"
#include "app/maintenance/HosyuDeleteTab.h"
#include "app/maintenance/HosyuFileTabs.h"
#include "app/maintenance/HosyuRenameTabs.h"
#include "app/shell/Hint.h"
#include "app/shell/MainMenu.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

using HosyuScreen = MaintenanceFixture<Hosyu>;

// The screen opens from its menu button onto the first of eleven tabs, with the captions, lists
// and split explanation filled in.
TEST_F(HosyuScreen, OpensFromTheMenuOnTheFirstTabWithElevenTabs) {
    // The menu's button opens the screen by this name, pushing the menu.
    bool mapped = false;
    // Scans the menu's button-to-screen pairs for the maintenance button mapped to this screen.
    for (const auto& [button, screen] : MainMenu::ScreenButtons())
        mapped = mapped || (button == QStringLiteral("cmd保守") && screen == QStringLiteral("Hosyu"));
    EXPECT_TRUE(mapped);
    EXPECT_TRUE(IsFormRegistered(QStringLiteral("Hosyu")));
    Hosyu* h = open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->windowTitle(), "保守");
    // kHosyuTabCount must match the eleven captions listed below.
    ASSERT_EQ(h->SSTab1->count(), kHosyuTabCount);
    const char* captions[] = {"期首登録", "データコピー", "データの一括削除", "商品実績", "データコンバータ", "締日消費税保守",
                              "顧客名変更", "仕入先・品名変更", "データインポート", "データ分割", "旧データ"};
    for (int i = 0; i < kHosyuTabCount; ++i) EXPECT_EQ(h->SSTab1->tabText(i), captions[i]);
    EXPECT_EQ(h->SSTab1->Tab(), 0);
    for (int i = 0; i < kHosyuTabCount; ++i) EXPECT_TRUE(h->SSTab1->isTabEnabled(i)) << i;
    // The menu button's caption is in half-width kana.
    EXPECT_EQ(h->Button(QStringLiteral("cmdメニュー"))->text(), "ﾒﾆｭｰ");
    // Set-up: the class lists, empty texts; the split explanation.
    EXPECT_EQ(h->tab顧客名変更->cmb新顧客区分->count(), 2);
    EXPECT_EQ(h->tab顧客名変更->cmb新顧客区分->Text(), "");
    EXPECT_EQ(h->tab仕入先品名変更->cmb新商品区分->itemText(1), "野菜");
    const QString text = 分割説明Text();
    // The text box shows the explanation without carriage returns, so they are stripped before
    // comparing.
    EXPECT_EQ(h->tabデータ分割->txt分割説明->toPlainText(), QString(text).remove(u'\r'));
    EXPECT_TRUE(text.startsWith(QStringLiteral("　　　　データ分割\r\n\r\n　データの蓄積")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("ねんのためバックアップをとってから作業を行ってください。\r\n")));
    // Seven CRLF pairs in all, counting the two after the heading and the final one.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 7);
}

// F2 leaves the screen with its tab and text intact, and Esc unloads it; neither step touches the
// form stack's first slot.
TEST_F(HosyuScreen, MenuButtonKeepsTheTabAndEscUnloadsWithoutTouchingTheStack) {
    Hosyu* h = open();
    h->SSTab1->SetTab(HosyuTab::顧客名変更);
    h->tab顧客名変更->txt旧顧客名->setText(QStringLiteral("A商店"));
    QTest::keyClick(h->tab顧客名変更->txt旧顧客名, Qt::Key_F2);
    EXPECT_EQ(FormStack.slot[0], "Hosyu");
    // A second open returns the same screen, showing it again rather than loading it again.
    ASSERT_EQ(open(), h);  // shown again, not loaded again
    EXPECT_EQ(h->SSTab1->Tab(), HosyuTab::顧客名変更);
    EXPECT_EQ(h->tab顧客名変更->txt旧顧客名->text(), "A商店");

    // QPointer nulls itself once the screen object is destroyed, so isNull shows that Esc unloaded
    // it.
    QPointer<Hosyu> alive(h);
    QTest::keyClick(h->tab顧客名変更->txt旧顧客名, Qt::Key_Escape);
    flush();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(FormStack.slot[0], "Hosyu");
}

// Keys owned by other tabs are sent to the screen from three tabs that have no such buttons.
TEST_F(HosyuScreen, TabKeysPassOnOutsideTheirTabs) {
    Hosyu* h = open();
    // F3, F5 and F6 belong to the buttons of the first tab (and F3 to the
    // period-tax tab's): on the other tabs they reach the focused control
    // and do nothing.
    for (int tab : {HosyuTab::一括削除, HosyuTab::顧客名変更, HosyuTab::データ分割}) {
        h->SSTab1->SetTab(tab);
        for (int key : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6}) QTest::keyClick(h, Qt::Key(key));
    }
    // No message box appeared, and the screen is still found open.
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(Form::Find(QStringLiteral("Hosyu")), h);
}

// Each case sets the era display, then checks the split date box's entry, display and year-month
// patterns and its width in twips; an empty setting behaves like 西暦.
TEST_F(HosyuScreen, DateFormatsFollowTheDateDisplay) {
    struct Case {
        QString 年号;
        const char *entry, *display, *title;
        int width;
    } cases[] = {{QStringLiteral("西暦"), "yy/mm/dd", "yyyy/mm/dd", "yyyy/mm", 1335},
                 {QString(), "yy/mm/dd", "yyyy/mm/dd", "yyyy/mm", 1335},
                 {QStringLiteral("和暦"), "ggg ee年mm月dd日", "ggg ee年mm月dd日", "gee/mm", 2340}};
    for (const Case& c : cases) {
        // Set before open so that the screen's set-up reads it.
        自社情報Settings.年号 = c.年号;
        Hosyu* h = open();
        DateBox* d = h->tabデータ分割->dt分割日付;
        EXPECT_EQ(d->EntryPattern(), c.entry);
        EXPECT_EQ(d->DisplayPattern(), c.display);
        EXPECT_EQ(d->YearMonthPattern(), c.title);
        EXPECT_EQ(d->width(), TwipsToPixels(c.width));
        EXPECT_TRUE(d->GetValue().isNull());
        // Unloaded and flushed so the next case opens a screen built from the new setting.
        h->Unload();
        flush();
    }
    // The table for an era name is indexed by control; entry 2 is txt終了, placed 3720 twips from
    // the left.
    const HosyuDateFormat* era = HosyuDateFormats(QStringLiteral("令和"));
    EXPECT_EQ(QString::fromUtf16(era[2].control), "txt終了");
    EXPECT_EQ(era[2].left, 3720);
    EXPECT_EQ(QString::fromUtf16(HosyuDateFormats(QString())[2].display), "yy/mm/dd");
    EXPECT_EQ(QString::fromUtf16(era[4].display), "gee/mm/dd");
}

// One hint button per tab, each named after its tab; a click records the screen, the button and
// the title in the hint context.
TEST_F(HosyuScreen, HintButtonsNameThemselves) {
    Hosyu* h = open();
    ASSERT_EQ(h->hintButtons.size(), kHosyuTabCount);
    EXPECT_EQ(h->hintButtons[HosyuTab::データ分割]->objectName(), "cmdHint11");
    EXPECT_EQ(h->hintButtons[HosyuTab::一括削除]->objectName(), "cmdHint1");
    h->SSTab1->SetTab(HosyuTab::顧客名変更);
    h->hintButtons[HosyuTab::顧客名変更]->click();
    EXPECT_EQ(HintContext.HintFormName, "Hosyu");
    EXPECT_EQ(HintContext.HintCtlName, "cmdHint7");
    EXPECT_EQ(HintContext.HintFormTitle, "保守");
    // The hint form is closed if it opened, so later tests do not find it.
    if (Form* hint = Form::Find(QStringLiteral("Hint"))) hint->Unload();
}

TEST_F(HosyuScreen, RenameTabsGatherTheirBoxesAndClearAsTold) {
    Hosyu* h = open();
    HosyuRenameTab* t = h->tab仕入先品名変更;
    h->SSTab1->SetTab(HosyuTab::仕入先品名変更);
    t->txt旧品名->setText(QStringLiteral("りんご"));
    t->txt新品名->setText(QStringLiteral("林檎"));
    t->cmb新商品区分->SetText(QStringLiteral("野菜"));
    t->chk仕入伝票品名->setChecked(true);
    // Clicked before the new reading is filled in, so the missing field is named and gets the
    // focus.
    t->cmd品名変更->click();  // the reading is missing
    EXPECT_EQ(boxes.Last().text, "「新ふりがな」を指定してください");
    EXPECT_EQ(QApplication::focusWidget(), t->txt新品名ふりがな);
    t->txt新品名ふりがな->setText(QStringLiteral("りんご"));
    t->cmd品名変更->click();
    EXPECT_EQ(boxes.Last().text, "品名を変更しました。");
    // Only the purchase ledger's slip 1 takes the new name and class; the customer ledger keeps
    // the old name.
    EXPECT_EQ(cell("select 商品名 || 商品区分 from 仕入元帳 where 伝票番号 = 1"), "林檎野菜");
    EXPECT_EQ(cell("select 商品名 from 顧客元帳 where 伝票番号 = 1"), "りんご");
    t->cmd品名変更クリア->click();
    EXPECT_EQ(t->txt旧品名->text(), "");
    EXPECT_FALSE(t->chk仕入伝票品名->isChecked());
    // The goods clear keeps the class, whereas the customer clear below empties it.
    EXPECT_EQ(t->cmb新商品区分->Text(), "野菜");  // kept for the next rename
    EXPECT_EQ(t->txt旧品名->MaxChars(), 100);

    HosyuCustomerRenameTab* c = h->tab顧客名変更;
    c->cmb新顧客区分->SetText(QStringLiteral("卸"));
    c->txt新顧客名->setText(QStringLiteral("x"));
    c->cmd顧客名変更クリア->click();
    EXPECT_EQ(c->txt新顧客名->text(), "");
    EXPECT_EQ(c->cmb新顧客区分->Text(), "");
}

// Each button of the deletion tab asks first; an empty customer name stops the deletion and
// focuses the name box.
TEST_F(HosyuScreen, DeleteTabAsksAndFocusesTheEmptyName) {
    Hosyu* h = open();
    HosyuDeleteTab* t = h->tab一括削除;
    h->SSTab1->SetTab(HosyuTab::一括削除);
    t->button(1)->click();
    EXPECT_EQ(boxes.Last().text, "顧客名が指定されていません。確認してください");
    EXPECT_EQ(QApplication::focusWidget(), t->txt顧客名);
    // With no queued answer the default is No, so the one estimate row stays.
    t->button(5)->click();  // No by default
    EXPECT_EQ(boxes.Last().text, "すべての見積書 を削除します。よろしいですか");
    EXPECT_EQ(rows(QStringLiteral("見積書")), 1);
    boxes.Answer(R::Yes);
    // After Yes, the supplier deletion empties 商品仕入実績 and leaves the three 商品売上実績 rows.
    t->button(9)->click();
    EXPECT_EQ(boxes.Last().text, "すべての仕入先情報、仕入伝票 を削除しました。");
    EXPECT_EQ(rows(QStringLiteral("商品仕入実績")), 0);
    EXPECT_EQ(rows(QStringLiteral("商品売上実績")), 3);
}

}  // namespace

// The master screens with the real lookup components: the customer and
// product lookups, the postal dictionary's dialog and the typed postal code.
#include "MasterScreenFixture.h"
#include "tests/finders/Drive.h"

#include "app/masters/Kokyaku.h"
#include "app/masters/syohin.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TextBox.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Fixture for tests that drive the Kokyaku and syohin screens through their lookup windows. Each
// whenShown handler is registered before the key or click that opens the window, so it runs once
// that window appears.
class LookupScreens : public MasterScreenTest {
protected:
    // The screen active again after a lookup window closed.
    static void activate(Form* f) {
        // After a lookup window closes, the screen has to be the active window again before later
        // key presses and text checks can reach it. The EXPECT fails the test if it never becomes
        // active within QTest's wait.
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    }
    static void postal(const QString& number, const QString& pref, const QString& city, const QString& town) {
        Workspace y;
        // Opens the file at DataEnv.YubinFilePath in a Workspace of its own, so the row goes into
        // that file and not into the DataDB that exec writes to.
        y.open(DataEnv.YubinFilePath, QString());
        y.data().execute(u"insert into 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) values (?, ?, ?, ?)"_s,
                         {number, pref, city, town});
    }
};

TEST_F(LookupScreens, CustomerLookupFillsTheOpenPanel) {
    // Only 山本 contains 山, so the typed filter leaves one row for cmd選択 to take.
    exec(u"insert into 顧客マスタ (名称, ふりがな, 住所1) values ('川田商店', 'かわた', '東京都'), ('山本', 'やまもと', '大阪府')"_s);
    Kokyaku* s = open<Kokyaku>();
    key(Qt::Key_F8);
    whenShown(u"FrmKokyakuST"_s, [](Form* w) {
        ::type(w, u"txt顧客名"_s, u"山"_s);
        ::click(w, u"cmd顧客参照"_s);
        ::click(w, u"cmd選択"_s);
    });
    // F3 opens FrmKokyakuST, and the handler armed above operates it.
    key(Qt::Key_F3);
    activate(s);
    EXPECT_EQ(s->txt顧客名->text(), u"山本"_s);
    EXPECT_EQ(s->txt住所1->text(), u"大阪府"_s);
    // The choice also moves Grid顧客一覧's current row to the chosen customer, whose name is in column
    // 1.
    EXPECT_EQ(s->Grid顧客一覧->Cell(s->Grid顧客一覧->CurrentRow(), 1).toString(), u"山本"_s);

    // Closed without a choice: nothing changes.
    whenShown(u"FrmKokyakuST"_s, [](Form* w) { ::key(w, Qt::Key_Escape); });
    key(Qt::Key_F3);
    activate(s);
    EXPECT_EQ(s->txt顧客名->text(), u"山本"_s);

    // The bill-to customer comes from the same lookup.
    whenShown(u"FrmKokyakuST"_s, [](Form* w) {
        ::type(w, u"txt顧客名"_s, u"川"_s);
        ::click(w, u"cmd顧客参照"_s);
        ::click(w, u"cmd選択"_s);
    });
    // cmd請求先 opens the same lookup, and 川 narrows it to 川田商店 alone.
    s->findChild<CommandButton*>(u"cmd請求先"_s)->click();
    activate(s);
    EXPECT_EQ(s->txt請求先名->text(), u"川田商店"_s);
    // Queues a Yes for the confirmation box that F5 raises, then checks that the save reached
    // 顧客マスタ.
    boxes.Answer(R::Yes);
    key(Qt::Key_F5);
    EXPECT_EQ(scalar(u"select 請求先名 from 顧客マスタ where 名称 = '山本'"_s).toString(), u"川田商店"_s);
}

TEST_F(LookupScreens, ProductLookupOfAFilteredOutProductLeavesNoCurrentRow) {
    // The コードマスタ rows supply the 商品区分 values that cmb商品区分選択 filters on below.
    exec(u"insert into 商品マスタ (名称, ふりがな, 商品区分) values ('ボルト', 'ぼると', '部品'), ('ペンチ', 'ぺんち', '工具')"_s);
    exec(u"insert into コードマスタ (kcode, code, sname) values ('商品区分', '01', '部品'), ('商品区分', '02', '工具')"_s);
    syohin* s = open<syohin>();
    ASSERT_EQ(s->Grid商品マスタ->RowCount(), 2);
    // Returns no value. It only arms the handler, which searches for the given name and selects
    // the first result. An ASSERT inside the handler ends only that lambda.
    auto pick = [](const QString& name) {
        whenShown(u"FrmSyohinSanST"_s, [name](Form* w) {
            ::type(w, u"txt商品名"_s, name);
            ::click(w, u"cmd検索"_s);
            auto* g = w->findChild<DataGrid*>();
            ASSERT_NE(g, nullptr);
            g->SetCurrentRow(0);
            ::click(w, u"cmd選択"_s);
        });
    };
    pick(u"ボルト"_s);
    key(Qt::Key_F3);
    activate(s);
    // Picking ボルト moves the screen's grid to ボルト's row, which is index 1 here.
    EXPECT_EQ(s->Grid商品マスタ->CurrentRow(), 1);
    // Filters the list to 工具 and rereads it, so only ペンチ remains. Looking up ボルト then finds no row
    // in the grid to select.
    s->cmb商品区分選択->SetText(u"工具"_s);
    s->Read商品マスタ();
    pick(u"ボルト"_s);
    key(Qt::Key_F3);
    EXPECT_EQ(s->Grid商品マスタ->CurrentRow(), -1);
}

TEST_F(LookupScreens, PostalDialogAndTypedPostalCode) {
    postal(u"1234567"_s, u"東京都"_s, u"千代田区"_s, u"丸の内"_s);
    Kokyaku* s = open<Kokyaku>();
    key(Qt::Key_F8);
    // Return in txt郵便番号 runs the search, and Return on Grid郵便番号 takes the found row.
    whenShown(u"Frm郵便番号検索"_s, [](Form* w) {
        ::type(w, u"txt郵便番号"_s, u"1234567"_s);
        ::key(::child(w, u"txt郵便番号"_s), Qt::Key_Return);
        ::key(::child<DataGrid>(w, u"Grid郵便番号"_s), Qt::Key_Return);
    });
    s->findChild<CommandButton*>(u"cmd郵便番号"_s)->click();
    activate(s);
    EXPECT_EQ(s->txt郵便番号->text(), u"1234567"_s);
    // The address is 県漢字, 市町村漢字 and 町名漢字 joined with no separator.
    EXPECT_EQ(s->txt住所1->text(), u"東京都千代田区丸の内"_s);

    // Closed without a choice: both boxes keep what they hold.
    whenShown(u"Frm郵便番号検索"_s, [](Form* w) { ::key(w, Qt::Key_Escape); });
    s->findChild<CommandButton*>(u"cmd郵便番号"_s)->click();
    activate(s);
    EXPECT_EQ(s->txt郵便番号->text(), u"1234567"_s);
    EXPECT_EQ(s->txt住所1->text(), u"東京都千代田区丸の内"_s);

    // A typed code fills an empty address when the box is left; a filled one stays.
    s->txt住所1->clear();
    s->txt郵便番号->setFocus();
    s->txt郵便番号->setText(u"1234567"_s);
    s->txt住所2->setFocus();
    EXPECT_EQ(s->txt住所1->text(), u"東京都千代田区丸の内"_s);

    // No dictionary: the notice, and nothing changes.
    QFile::remove(DataEnv.YubinFilePath);
    s->txt郵便番号->setText(u"999"_s);
    s->findChild<CommandButton*>(u"cmd郵便番号"_s)->click();
    EXPECT_EQ(boxes.Last().text, u"郵便番号辞書がありません。確認してください。"_s);
    EXPECT_EQ(s->txt郵便番号->text(), u"999"_s);
}

}  // namespace

// The conversion tab of the maintenance screen, driven through its controls.
#include "MaintenanceFixture.h"
#include "conversion/ConversionSource.h"

#include "app/maintenance/Hosyu.h"
#include "app/maintenance/HosyuConversionTab.h"
#include "platform/os/Dialogs.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QDir>
#include <QLabel>

namespace {

using namespace Qt::StringLiterals;

// Fixture for the conversion tab, whose helpers open the screen, build source databases in the
// fixture's folder and run one read through the tab's own controls.
class ConversionTab : public MaintenanceFixture<Hosyu> {
protected:
    // Opens the maintenance screen and switches its tab strip to the converter before handing back
    // that tab, so each test starts with the tab shown.
    HosyuConversionTab* tab() {
        Hosyu* h = open();
        h->SSTab1->SetTab(HosyuTab::データコンバータ);
        return h->tabデータコンバータ;
    }
    // Builds a source for one product at folder/<product>.mdb; for example, source("zoh") gives
    // .../zoh.mdb. The extra list carries SQL statements, as the ledger-clearing call further down
    // passes.
    QString source(const char* product, const QStringList& extra = {}) {
        return MakeConversionSource(folder.path() + u"/"_s + QString::fromLatin1(product) + u".mdb"_s, product, extra);
    }
    // Fills the entry and the path, then presses 読込 with the mouse; texts() is called and its
    // result dropped before the click, so the list read afterwards holds this read's messages.
    void read(HosyuConversionTab* t, const QString& entry, const QString& path) {
        t->cmbアプリ名->SetText(entry);
        t->txtSrcPath->setText(path);
        texts();
        QTest::mouseClick(t->cmdCnv読込, Qt::LeftButton);
    }
};

// The list offers six products with VKT Pro chosen and its path filled in. Typed keys change
// nothing, while arrow keys still move through the list.
TEST_F(ConversionTab, StartsOnVktAndTakesNoTypedText) {
    HosyuConversionTab* t = tab();
    EXPECT_TRUE(t->isVisible());
    // Asserted first so the loop below never reads past the list.
    ASSERT_EQ(t->cmbアプリ名->count(), 6);
    const char* entries[] = {"ZOH Pro", "ROV Pro", "ROV2 Pro", "WUX Pro", "TIG Pro", "VKT Pro"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t->cmbアプリ名->itemText(i), entries[i]);
    EXPECT_EQ(t->cmbアプリ名->Text(), "VKT Pro");
    EXPECT_EQ(t->txtSrcPath->text(), u"c:\\ZedoriVKT\\data\\VktData2K.mdb"_s);
    EXPECT_EQ(t->lblコンバート2->text(), QString());
    EXPECT_EQ(t->cmdCnv参照->text(), u"パス参照"_s);
    EXPECT_EQ(t->cmdCnv読込->text(), u"読込"_s);

    t->cmbアプリ名->setFocus();
    // Delete and the letters are ignored: the text is still VKT Pro after them.
    QTest::keyClick(t->cmbアプリ名, Qt::Key_Delete);
    QTest::keyClicks(t->cmbアプリ名, u"zr"_s);
    EXPECT_EQ(t->cmbアプリ名->Text(), "VKT Pro");
    // Up moves from the last item (index 5) to index 4, TIG Pro.
    QTest::keyClick(t->cmbアプリ名, Qt::Key_Up);
    EXPECT_EQ(t->cmbアプリ名->Text(), "TIG Pro");
}

// Focus leaving the product list rewrites the path box, whatever was typed there before.
TEST_F(ConversionTab, LeavingTheListProposesALocationOrEmptiesTheBox) {
    HosyuConversionTab* t = tab();
    // Unchanged "VKT Pro": the set-up's location goes all the same.
    t->cmbアプリ名->setFocus();
    t->txtSrcPath->setFocus();
    EXPECT_EQ(t->txtSrcPath->text(), QString());
    // Typed text is overwritten once another product is chosen and focus moves on to the browse
    // button.
    t->txtSrcPath->setText(u"typed"_s);
    t->cmbアプリ名->setFocus();
    t->cmbアプリ名->SetText(u"ROV2 Pro"_s);
    t->cmdCnv参照->setFocus();
    EXPECT_EQ(t->txtSrcPath->text(), u"c:\\Program Files\\Rov2Pro\\data\\Rov2Data2K.mdb"_s);
}

// The folder name holds a space, a quote and Japanese text, so the joined path must keep it as it
// stands.
TEST_F(ConversionTab, BrowsingJoinsTheProductsFileToTheFolder) {
    HosyuConversionTab* t = tab();
    const QString folderPath = folder.path() + u"/ソース 'a'"_s;
    QDir().mkpath(folderPath);
    t->cmbアプリ名->SetText(u"TIG Pro"_s);
    {
        // A script that answers one folder; exactly one dialog must appear, with the folder prompt
        // as its title.
        FileDialogScript picks({folderPath});
        QTest::mouseClick(t->cmdCnv参照, Qt::LeftButton);
        ASSERT_EQ(picks.Shown().size(), 1);
        EXPECT_EQ(picks.Shown()[0].DialogTitle, u"フォルダを指定して下さい。"_s);
    }
    EXPECT_EQ(t->txtSrcPath->text(), QDir::toNativeSeparators(folderPath + u"/TigData2K.mdb"_s));
    // A copy from Windows in another letter case is taken as it is named.
    QFile(folderPath + u"/tigdata2k.MDB"_s).open(QIODevice::WriteOnly);
    {
        // The trailing slash must not double the separator in the joined path.
        FileDialogScript picks({folderPath + u"/"_s});
        QTest::mouseClick(t->cmdCnv参照, Qt::LeftButton);
    }
    EXPECT_EQ(t->txtSrcPath->text(), QDir::toNativeSeparators(folderPath + u"/tigdata2k.MDB"_s));
    {
        // A script with no answers; the box must keep its text afterwards.
        FileDialogScript cancels;
        t->txtSrcPath->setText(u"kept"_s);
        QTest::mouseClick(t->cmdCnv参照, Qt::LeftButton);
    }
    EXPECT_EQ(t->txtSrcPath->text(), u"kept"_s);
}

TEST_F(ConversionTab, ReadRefusesPathsThatAreNoSourceOfTheProduct) {
    HosyuConversionTab* t = tab();
    // A plain text file given a source's name, to reach the not-a-Jet-database refusal.
    const QString textFile = folder.path() + u"/RovData2K.mdb"_s;
    { QFile f(textFile); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("a,b\r\n"); }
    // Taken before the refusals so the end can show that none of them wrote anything.
    const QStringList before = snapshot();
    const struct { const char* entry; QString path; QString message; } cases[] = {
        {"ZOH Pro", QString(), u"インポートデータを指定してください。"_s},
        {"ZOH Pro", folder.path() + u"/none.mdb"_s, u"指定された場所にデータはありません。"_s},
        {"ROV Pro", textFile, textFile + u" を開けません。（Jet データベースではありません）"_s},
        {"TIG Pro", source("zoh"), u"指定されたデータは TIG Pro のデータではありません。\n仕入先マスタ、仕入元帳ヘッダ、仕入元帳"_s},
    };
    for (const auto& c : cases) {
        read(t, QString::fromLatin1(c.entry), c.path);
        EXPECT_EQ(texts(), QStringList({c.message})) << c.entry;
        // The progress bar must be hidden again after each refusal.
        EXPECT_FALSE(t->window()->findChild<QWidget*>(u"PBar"_s)->isVisible());
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ConversionTab, SalesProductsOfferTheCustomerRecalculation) {
    HosyuConversionTab* t = tab();
    // A source without ledger rows, so the ledger holds only the rows below.
    const QString rov = source("rov", {u"delete from 顧客元帳"_s});
    // Joins three values with '|': the customer ledger balances in rowid order, A商店's master
    // balance, and the supplier ledger balances, with null written out so it stays visible.
    auto balances = [] {
        return cell("select group_concat(残高) from (select 残高 from 顧客元帳 order by rowid)") + u'|' +
               cell("select 残高 from 顧客マスタ where 名称 = 'A商店'") + u'|' +
               cell("select group_concat(coalesce(残高, 'null')) from 仕入元帳");
    };
    const QString before = balances();
    // Queued answers: Ok for the completion box, then No to the recalculation question.
    boxes.Answer(MessageBox::Result::Ok);
    boxes.Answer(MessageBox::Result::No);
    read(t, u"ROV Pro"_s, rov);
    EXPECT_EQ(texts(), QStringList({u"コンバートが終了しました"_s, u"残高再計算をします、よろしいですか"_s}));
    // With No, the balances are exactly as before the read.
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(cell("select 住所1 from 顧客マスタ where 名称 = 'A商店'"), u"東京都"_s);
    EXPECT_EQ(t->lblコンバート2->text(), u""_s) << "the last history row had no customer";

    // Yes: the customer ledger is walked again (its rows carry no amounts,
    // so every balance becomes 0, C商店's too, a bill-to without a slip
    // header); the supplier ledger is left alone.
    boxes.Answer(MessageBox::Result::Ok);
    // This time Yes, so the recalculation runs and reports its end.
    boxes.Answer(MessageBox::Result::Yes);
    read(t, u"ROV Pro"_s, rov);
    EXPECT_EQ(texts(), QStringList({u"コンバートが終了しました"_s, u"残高再計算をします、よろしいですか"_s,
                                    u"残高の再計算を終わりました"_s}));
    const QString after = balances();
    // Three customer ledger rows and the master balance all come out 0.
    EXPECT_TRUE(after.startsWith(u"0,0,0|0|"_s)) << after.toStdString();
    // section(2) is the supplier part, which must match its value before the read.
    EXPECT_TRUE(after.endsWith(before.section(u'|', 2))) << after.toStdString();
    EXPECT_FALSE(t->window()->findChild<QWidget*>(u"PBar"_s)->isVisible());
}

// Purchasing products raise only the completion box; no recalculation question follows.
TEST_F(ConversionTab, PurchasingProductsNeverAsk) {
    HosyuConversionTab* t = tab();
    for (const char* product : {"wux", "tig", "vkt"}) {
        // Builds the list entry from the product, e.g. "wux" becomes "WUX Pro".
        QString entry = QString::fromLatin1(product).toUpper() + u" Pro"_s;
        boxes.Answer(MessageBox::Result::Ok);
        read(t, entry, source(product));
        EXPECT_EQ(texts(), QStringList({u"コンバートが終了しました"_s})) << product;
    }
    // After the three conversions X物産 has an empty 仕入区分, and the label names it.
    EXPECT_EQ(cell("select 仕入区分 from 仕入先マスタ where 名称 = 'X物産'"), u""_s);
    EXPECT_EQ(t->lblコンバート2->text(), u"X物産"_s);
}

}  // namespace

// The purchase-slip screen: set-up, clearing, keys, moves between slips, the
// supplier and its terms, the code lists, the supplier-detail panel and the
// postal code.
#include "PurchaseFixture.h"

#include "../finders/Drive.h"
#include "app/base/FormHandOver.h"
#include "app/core/lines.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the purchase-slip screen tests; it adds a way to choose a supplier as a user does
// and a date formatter for comparing date boxes as text.
class SiireDenScreen : public SiireDenTest {
protected:
    // Focus goes to the name box before the text is set, and the Tab then moves focus away, so the
    // box's leave handling runs and fills the supplier fields the tests check.
    void choose(SiireDen* s, const QString& name) {
        s->cmb仕入先名->setFocus();
        s->cmb仕入先名->SetText(name);
        press(Qt::Key_Tab);
    }
    // A Null value gives "-" and any date gives yyyy/MM/dd, so an empty date box and a filled one
    // can both be compared as plain strings.
    static QString date(const DateBox* d) {
        return d->GetValue().isNull() ? u"-"_s : d->GetValue().toDate().date().toString(u"yyyy/MM/dd"_s);
    }
};

TEST_F(SiireDenScreen, OpensWithTheNextNumberTodayTheFirstTabAndTheLists) {
    // The slip number shown on open is MAX + 1, so 41 here gives 42 below; the other four words
    // become the defaults of the header's purchase kind and tax boxes.
    settings(u"仕入伝票番号MAX = 41, 仕入区分 = '現金', 仕入税区分 = '内税', 仕入税端数 = '四捨五入', 仕入税処理 = '請求書'"_s);
    // Codes are inserted out of order (02 before 01) and with one Null word, so the staff list
    // must come back sorted by code with the Null entry left out.
    code(u"仕入担当"_s, u"02"_s, u"鈴木"_s);
    code(u"仕入担当"_s, u"01"_s, u"佐藤"_s);
    code(u"仕入担当"_s, u"03"_s, Value());
    // A row of the 売上担当 kind checks that only the 仕入担当 kind reaches the staff list.
    code(u"売上担当"_s, u"01"_s, u"売る人"_s);
    code(u"敬称"_s, u"01"_s, u"御中"_s);
    code(u"仕入先区分"_s, u"01"_s, u"卸"_s);
    // An empty-string word, unlike a Null one, is kept as an empty entry in both category lists.
    code(u"仕入先区分"_s, u"02"_s, u""_s);
    code(u"仕入伝票印刷タイトル"_s, u"01"_s, u"仕入伝票"_s);
    // The readings おつ and こう sort 乙 before 甲, which is the order the name list must show.
    supplier(u"乙商事"_s, {{u"ふりがな"_s, u"おつ"_s}});
    supplier(u"甲商事"_s, {{u"ふりがな"_s, u"こう"_s}});
    SiireDen* s = openSlip();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "仕入伝票");
    // Sizes and positions are given in twips and converted, as in the panel positions below.
    EXPECT_EQ(s->size(), QSize(TwipsToPixels(11340), TwipsToPixels(7935)));
    EXPECT_EQ(s->txt伝票番号->text(), "42");
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), today());
    EXPECT_EQ(s->SSTab1->Tab(), 0);
    EXPECT_EQ(s->SSTab1->tabText(0), "仕入先情報　１");
    EXPECT_EQ(s->SSTab1->tabText(3), "仕入先情報　４");
    // The detail grid has 100 rows on open even though no slip has been read.
    EXPECT_EQ(s->Grid明細->RowCount(), 100);
    EXPECT_EQ(s->txtTime->text(), "0");
    EXPECT_FALSE(s->txtTime->isVisible());
    EXPECT_FALSE(s->PBar->isVisible());
    // Every popup panel starts hidden; the object name in the failure message tells which one did
    // not.
    for (QWidget* w : {static_cast<QWidget*>(s->Con仕入先詳細), static_cast<QWidget*>(s->Cn商品詳細),
                       static_cast<QWidget*>(s->Cont印刷選択), static_cast<QWidget*>(s->Cnメモ)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(s->Con仕入先詳細->pos(), QPoint(TwipsToPixels(1680), TwipsToPixels(660)));
    EXPECT_EQ(s->Cn商品詳細->pos(), QPoint(TwipsToPixels(1800), TwipsToPixels(900)));
    EXPECT_EQ(s->Cont印刷選択->pos(), QPoint(TwipsToPixels(2100), TwipsToPixels(2880)));

    // Captions and names are parallel lists: captions[i] is the text expected on the button named
    // names[i].
    const QStringList captions{u"戻る"_s, u"ﾒﾆｭｰ"_s, u"商品"_s, u"仕入先"_s, u"登録"_s, u"削除"_s, u"仕入一覧"_s,
                               u"クリア"_s, u"行削除"_s, u"行挿入"_s, u"商品詳細"_s, u"仕入先詳細"_s, u"閉じる"_s};
    const QStringList names{u"cmd戻る"_s, u"cmdメニュー"_s, u"cmd商品"_s, u"cmd仕入先参照"_s, u"cmd登録"_s, u"cmd削除"_s,
                            u"cmd元帳"_s, u"cmdクリア"_s, u"cmd行削除"_s, u"cmd行挿入"_s, u"cmd商品詳細"_s,
                            u"cmd仕入先詳細"_s, u"cmd閉じる"_s};
    for (int i = 0; i < names.size(); ++i) EXPECT_EQ(s->Button(names[i])->text(), captions[i]);
    EXPECT_EQ(s->cmd行モード->text(), "行移動");

    EXPECT_EQ(items(s->cmb担当), QStringList({u"佐藤"_s, u"鈴木"_s})) << "kind 仕入担当 in code order, Null left out";
    EXPECT_EQ(items(s->cmb敬称), QStringList{u"御中"_s});
    EXPECT_EQ(items(s->cmb仕入先区分), QStringList({u"卸"_s, u""_s})) << "an empty word gives an empty entry";
    EXPECT_EQ(items(s->cmbS仕入先区分), QStringList({u"卸"_s, u""_s}));
    EXPECT_EQ(items(s->cmb印刷タイトル), QStringList{u"仕入伝票"_s});
    EXPECT_EQ(items(s->cmb仕入先名), QStringList({u"乙商事"_s, u"甲商事"_s})) << "by reading";
    // The payment month list holds four words while its box starts empty.
    EXPECT_EQ(items(s->cmb支払月), QStringList({u"当月"_s, u"翌月"_s, u"翌々月"_s, u"３カ月"_s}));
    EXPECT_EQ(items(s->cmbS支払月).size(), 4);
    EXPECT_EQ(s->cmb支払月->Text(), "");
    EXPECT_EQ(items(s->cmb仕入区分), QStringList({u"買掛"_s, u"現金"_s, u"その他"_s}));
    EXPECT_EQ(s->cmb仕入区分->Text(), "現金");
    // The panel's purchase kind shows 買掛 although the company setting is 現金, so the panel does not
    // take that setting on open.
    EXPECT_EQ(s->cmbS仕入区分->Text(), "買掛");
    EXPECT_EQ(s->cmb税区分->Text(), "内税");
    EXPECT_EQ(s->cmb税端数->Text(), "四捨五入");
    EXPECT_EQ(s->cmb税処理->Text(), "請求書");
    EXPECT_EQ(s->cmbS税区分->Text(), "内税");
    EXPECT_EQ(items(s->cmb税端数), QStringList({u"切り捨て"_s, u"四捨五入"_s, u"切り上げ"_s}));
    EXPECT_EQ(items(s->cmb税処理), QStringList({u"伝票"_s, u"請求書"_s}));
}

// The era setting changes both the text of the slip date and the widths and positions of the date
// controls; a Null era lays out exactly like 和暦.
TEST_F(SiireDenScreen, DateLayoutByEra) {
    // Each case holds the era value, the shown date text, twip positions and widths, then the
    // year-month patterns of the slip date and the registration date.
    struct Case {
        Value 年号;
        QString shown;
        int staffLeft, dateBox, registerBox, dueBox, dueLeft, paidLeft;
        QString title, registerTitle;
    };
    const Case cases[] = {
        {Value(u"西暦"_s), u"24/05/02"_s, 5540, 1335, 1575, 1590, 3000, 3800, u"yyyy年mm月"_s, u"yyyy/mm"_s},
        {Value(u"和暦"_s), u"令和 06年05月02日"_s, 6500, 2340, 2355, 2340, 3720, 4620, u"ggg ee年mm月"_s,
         u"ggg ee年mm月"_s},
        {Value(), u"令和 06年05月02日"_s, 6500, 2340, 2355, 2340, 3720, 4620, u"ggg ee年mm月"_s, u"ggg ee年mm月"_s},
    };
    for (const Case& c : cases) {
        // The era is written to the company table and reloaded before each open, because the
        // screen reads it while setting itself up.
        DataEnv.DataDB.execute(u"update 自社情報 set 年号 = ?"_s, {c.年号});
        Load自社情報();
        SiireDen* s = openSlip();
        ASSERT_TRUE(s);
        s->cmb担当->setFocus();
        const std::string what = debugString(c.年号).toStdString();
        EXPECT_EQ(s->txt日付->text(), c.shown) << what;
        EXPECT_EQ(s->txt日付->width(), TwipsToPixels(c.dateBox)) << what;
        EXPECT_EQ(s->ImFrame3D4->x(), TwipsToPixels(c.staffLeft)) << what;
        EXPECT_EQ(s->Dt登録日->width(), TwipsToPixels(c.registerBox)) << what;
        EXPECT_EQ(s->DtS登録日->width(), TwipsToPixels(c.registerBox)) << what;
        EXPECT_EQ(s->Dt出金予定日->width(), TwipsToPixels(c.dueBox)) << what;
        EXPECT_EQ(s->Cn出金予定日->x(), TwipsToPixels(c.dueLeft)) << what;
        EXPECT_EQ(s->Dt出金日付->x(), TwipsToPixels(c.paidLeft)) << what;
        EXPECT_EQ(s->txt日付->YearMonthPattern(), c.title) << what;
        EXPECT_EQ(s->Dt登録日->YearMonthPattern(), c.registerTitle) << what;
        // Each case unloads the slip and flushes pending events so that the next openSlip builds a
        // fresh screen under the new era.
        s->Unload();
        flush();
    }
    // The registration date is typed with a two-digit year and shown with four.
    settings(u"年号 = '西暦'"_s);
    SiireDen* s = openSlip();
    // The registration date box sits on the fourth tab, so that tab is selected before the box
    // takes focus.
    s->SSTab1->SetTab(3);
    s->Dt登録日->setFocus();
    QTest::keyClicks(s->Dt登録日, u"05/03/31"_s);
    press(Qt::Key_Tab);
    EXPECT_EQ(s->Dt登録日->text(), "2005/03/31");
}

TEST_F(SiireDenScreen, ClearingTwiceOffersOneNumberAndEmptiesTheSlip) {
    // With MAX 7 the clear offers 8; the values set next are the ones the clear must empty.
    settings(u"仕入伝票番号MAX = 7"_s);
    SiireDen* s = openSlip();
    s->SSTab1->SetTab(2);
    s->cmb仕入先名->SetText(u"甲"_s);
    s->txt締日->SetValue(Value(20));
    s->num出金->SetValue(Value(Money::fromInt(500)));
    s->cmb支払月->SetText(u"翌月"_s);
    // The memo button opens the memo panel, which the clear must hide again and whose text it must
    // empty.
    s->cmd伝票メモ->click();
    EXPECT_TRUE(s->Cnメモ->isVisible());
    QTest::keyClicks(s->txtメモ, u"memo"_s);
    // F9 clears the slip here; the second clear below goes through the click handler directly and
    // must give the same number.
    press(Qt::Key_F9);
    EXPECT_EQ(s->txt伝票番号->text(), "8");
    EXPECT_EQ(focus(), s->txt伝票番号);
    EXPECT_EQ(s->SSTab1->Tab(), 0);
    EXPECT_EQ(s->cmb仕入先名->Text(), "");
    EXPECT_TRUE(s->txt締日->GetValue().isNull());
    EXPECT_TRUE(s->num出金->GetValue().isNull());
    EXPECT_EQ(s->cmb支払月->Text(), "");
    EXPECT_FALSE(s->Cnメモ->isVisible());
    EXPECT_EQ(s->txtメモ->toPlainText(), "");
    s->cmdクリア_Click();
    EXPECT_EQ(s->txt伝票番号->text(), "8") << "the counter moves only with a save";
}

// The arrows step the typed number by one, dropping leading zeros, never go below 1, and do
// nothing on an empty box, while Enter on an empty box takes MAX + 1.
TEST_F(SiireDenScreen, BrowsingAndTheNumberBox) {
    settings(u"仕入伝票番号MAX = 20"_s);
    SiireDen* s = openSlip();
    // "0012" is taken as 12, so Next shows 13 and moves focus on to the date.
    s->txt伝票番号->setText(u"0012"_s);
    s->cmdMonNext->click();
    EXPECT_EQ(s->txt伝票番号->text(), "13");
    EXPECT_EQ(focus(), s->txt日付);
    s->cmdMonBef->click();
    EXPECT_EQ(s->txt伝票番号->text(), "12");
    // A header name is set so that a read, which would replace it, can be told apart from no read.
    s->cmb仕入先名->SetText(u"残る"_s);
    s->txt伝票番号->setText(u"1"_s);
    // At 1 the previous arrow stops: the number stays 1 and the header keeps 残る.
    s->cmdMonBef->click();
    EXPECT_EQ(s->txt伝票番号->text(), "1");
    EXPECT_EQ(s->cmb仕入先名->Text(), "残る") << "nothing is read on 1";

    s->txt伝票番号->clear();
    s->cmb担当->setFocus();
    s->cmdMonNext->click();
    EXPECT_EQ(s->txt伝票番号->text(), "") << "an empty number does nothing";
    s->txt伝票番号->setFocus();
    // The box takes only half-width digits, so typing "5x" leaves "5".
    QTest::keyClicks(s->txt伝票番号, u"5x"_s);
    EXPECT_EQ(s->txt伝票番号->text(), "5") << "half-width digits only";
    s->txt伝票番号->clear();
    // Enter in the empty box gives MAX + 1 = 21 and moves focus to the date without reading a
    // slip.
    press(Qt::Key_Return);
    EXPECT_EQ(s->txt伝票番号->text(), "21");
    EXPECT_EQ(s->cmb仕入先名->Text(), "残る") << "an empty box takes the next number and reads nothing";
    EXPECT_EQ(focus(), s->txt日付);
    s->txt伝票番号->setFocus();
    // Down in the number box reads slip 21; none is stored, so the header name is emptied.
    press(Qt::Key_Down);
    EXPECT_EQ(s->cmb仕入先名->Text(), "") << "the slip of the number is read";
}

TEST_F(SiireDenScreen, NavigationHandOversAndHint) {
    SiireDen* s = openSlip();
    s->cmb仕入先名->SetText(u"甲"_s);
    s->txt日付->SetValue(Value(Date(QDate(2003, 4, 10))));
    // A closing day of 20 is handed to the list as 20, while 35 and Null are both handed as 0.
    const std::pair<Value, int> closings[] = {{Value(20), 20}, {Value(35), 0}, {Value(), 0}};
    for (const auto& [closing, handed] : closings) {
        s->txt締日->SetValue(closing);
        s->cmd元帳_Click();
        EXPECT_EQ(FormHandOver.List名称, "甲");
        EXPECT_EQ(FormHandOver.List日付.date(), QDate(2003, 4, 10));
        EXPECT_EQ(FormHandOver.List締日, handed);
    }
    EXPECT_TRUE(s->Button(u"cmd元帳"_s)->isEnabled()) << "the program holds the purchase list";
    // With the name and date emptied, the hand-over carries an empty name and an invalid date.
    s->cmb仕入先名->SetText(QString());
    s->txt日付->SetValue(Value());
    s->cmd元帳_Click();
    EXPECT_EQ(FormHandOver.List名称, "");
    EXPECT_FALSE(FormHandOver.List日付.isValid());

    // The whole slip paid: an empty total empties the payment; the date stays.
    s->num出金->SetValue(Value(Money::fromInt(5)));
    // No total has been set here, so the payment becomes Null; the payment date already shows
    // today and keeps it.
    s->cmd出金_Click();
    EXPECT_TRUE(s->num出金->GetValue().isNull());
    EXPECT_EQ(date(s->Dt出金日付), today().toString(u"yyyy/MM/dd"_s));
    EXPECT_EQ(focus(), s->num出金);
    // A set payment date stays as it is while the total 1200 is copied into the payment.
    s->Dt出金日付->SetValue(Value(Date(QDate(2024, 1, 5))));
    s->txt合計->SetValue(Value(Money::fromInt(1200)));
    s->cmd出金_Click();
    EXPECT_EQ(s->num出金->GetValue().toMoney(), Money::fromInt(1200));
    EXPECT_EQ(date(s->Dt出金日付), "2024/01/05");

    // The hint button records the form name, the clicked control's name and the window title in
    // HintContext.
    s->cmdHint->click();
    flush();
    EXPECT_EQ(HintContext.HintFormName, "SiireDen");
    EXPECT_EQ(HintContext.HintCtlName, "cmdHint");
    EXPECT_EQ(HintContext.HintFormTitle, "仕入伝票");

    // A list's request is read once.
    open<SiireDen>();
    FormHandOver.Open仕入伝票番号 = u"12"_s;
    s->cmb仕入先名->SetText(u"前"_s);
    // After F2 and a flush, the first FormStack slot names SiireDen; reopening returns the same
    // form s, which reads the requested number 12, replaces the header name 前 with the stored
    // slip's empty one and empties the request.
    press(Qt::Key_F2);
    flush();
    EXPECT_EQ(FormStack.slot[0], "SiireDen");
    EXPECT_EQ(open<SiireDen>(), s);
    EXPECT_EQ(s->txt伝票番号->text(), "12");
    EXPECT_EQ(s->cmb仕入先名->Text(), "");
    EXPECT_EQ(FormHandOver.Open仕入伝票番号, "");
    s->cmb仕入先名->SetText(u"後"_s);
    // The request is now empty, so this second activation reads nothing and the header keeps 後.
    press(Qt::Key_F2);
    flush();
    open<SiireDen>();
    EXPECT_EQ(s->cmb仕入先名->Text(), "後") << "a second activation reads nothing";

    // Closing empties the list's supplier only; Esc unloads at once.
    FormHandOver.List名称 = u"残さない"_s;
    FormHandOver.List締日 = 5;
    press(Qt::Key_Escape);
    flush();
    // Esc unloads the form at once, so Form::Find no longer finds it.
    EXPECT_FALSE(Form::Find(u"SiireDen"_s));
    EXPECT_EQ(FormHandOver.List名称, "");
    EXPECT_EQ(FormHandOver.List締日, 5);
}

TEST_F(SiireDenScreen, LeavingTheSupplierTakesTheMasterOrTheDefaults) {
    // These company words are the defaults a supplier not in the master takes below.
    settings(u"仕入税区分 = '外税', 仕入税端数 = '切り上げ', 仕入税処理 = '伝票', 仕入区分 = 'その他'"_s);
    // The name holds a quote and a percent sign; the checks below pass only if the lookup matches
    // it exactly as typed. Several fields are empty strings, 0 or Null to test how each one falls
    // back.
    supplier(u"O'Brien 50%"_s, {{u"ふりがな"_s, u"おぶ"_s}, {u"郵便番号"_s, u"1000001"_s}, {u"住所1"_s, u"東京"_s},
                                {u"住所2"_s, u"1-2"_s}, {u"電話番号"_s, u"03"_s}, {u"fax"_s, u"04"_s}, {u"敬称"_s, u""_s},
                                {u"仕入先区分"_s, u""_s}, {u"税区分"_s, u""_s}, {u"税端数"_s, u"四捨五入"_s},
                                {u"税処理"_s, u"請求書"_s}, {u"締日"_s, 0}, {u"支払日"_s, 0}, {u"支払月"_s, u"翌月"_s},
                                {u"登録日"_s, Value()}, {u"クイック"_s, true}, {u"仕入区分"_s, u"現金"_s}});
    SiireDen* s = openSlip();
    s->cmb敬称->SetText(u"様"_s);
    s->cmb仕入先区分->SetText(u"卸"_s);
    s->txt締日->SetValue(Value(10));
    choose(s, u"O'Brien 50%"_s);
    EXPECT_EQ(s->txtふりがな->text(), "おぶ");
    EXPECT_EQ(s->txt住所1->text(), "東京");
    EXPECT_EQ(s->txtFAX->text(), "04");
    EXPECT_EQ(s->cmb敬称->Text(), "様") << "an empty honorific keeps the box";
    EXPECT_EQ(s->cmb仕入先区分->Text(), "") << "an empty category empties it";
    EXPECT_EQ(s->cmb税区分->Text(), "外税") << "the company's word for an empty one";
    EXPECT_EQ(s->cmb税端数->Text(), "四捨五入");
    EXPECT_EQ(s->cmb税処理->Text(), "請求書");
    // Stored 0 closing and payment days show as Null in the header, whereas the supplier panel
    // below shows a stored 0 closing day as 31.
    EXPECT_TRUE(s->txt締日->GetValue().isNull());
    EXPECT_TRUE(s->txt支払日->GetValue().isNull());
    EXPECT_EQ(s->cmb支払月->Text(), "翌月");
    EXPECT_TRUE(s->Dt登録日->GetValue().isNull());
    EXPECT_TRUE(s->chkクイック読込->isChecked());
    EXPECT_EQ(s->cmb仕入区分->Text(), "現金");
    // After a supplier found in the master, focus moves on to the honorific box.
    EXPECT_EQ(focus(), s->cmb敬称);

    // A new supplier: the company's terms; honorific and category stay.
    s->cmb仕入先区分->SetText(u"卸"_s);
    // An unknown name empties the reading and address, takes the terms from the company settings
    // (切り上げ, 伝票, その他), empties the payment month and unchecks quick-load.
    choose(s, u"新しい店"_s);
    EXPECT_EQ(s->txtふりがな->text(), "");
    EXPECT_EQ(s->txt住所1->text(), "");
    EXPECT_EQ(s->cmb税端数->Text(), "切り上げ");
    EXPECT_EQ(s->cmb税処理->Text(), "伝票");
    EXPECT_EQ(s->cmb仕入区分->Text(), "その他");
    EXPECT_EQ(s->cmb支払月->Text(), "");
    EXPECT_FALSE(s->chkクイック読込->isChecked());
    EXPECT_EQ(s->cmb敬称->Text(), "様");
    EXPECT_EQ(s->cmb仕入先区分->Text(), "卸");

    // An empty name empties only the closing day.
    s->txt締日->SetValue(Value(15));
    s->txt住所1->setText(u"残る"_s);
    choose(s, QString());
    EXPECT_TRUE(s->txt締日->GetValue().isNull());
    EXPECT_EQ(s->txt住所1->text(), "残る");

    // Over 40 bytes: beeped, cut and kept in the box.
    choose(s, QString(25, QChar(u'あ')));
    EXPECT_EQ(s->cmb仕入先名->Text(), QString(20, QChar(u'あ')));
    EXPECT_EQ(focus(), s->cmb仕入先名);
}

TEST_F(SiireDenScreen, TheHistoryListFollowsTheSupplier) {
    // With the reference list set to 仕入実績品 and the history switch on, the grid's product drop-down
    // follows the chosen supplier's purchase history.
    settings(u"仕入商品参照リスト = '仕入実績品', 仕入実績 = 1"_s);
    product(u"マスタ品"_s);
    exec(u"insert into 商品仕入実績 (仕入先名, 名称, 回数) values ('甲', 'H1', 1), ('乙', 'H2', 1)"_s);
    SiireDen* s = openSlip();
    // Joins the first column of each drop-down row with commas; "H1," means H1 followed by one
    // empty row.
    const auto listed = [&] {
        QStringList out;
        if (const DropDownList* l = s->Grid明細->DropDown(1))
            for (const auto& r : l->rows) out << r[0].toString();
        return out.join(u',');
    };
    // The master product マスタ品 never appears, since the drop-down here is the history list.
    EXPECT_EQ(listed(), "") << "nothing until a supplier is chosen";
    choose(s, u"甲"_s);
    EXPECT_EQ(listed(), "H1,");
    choose(s, u"丙"_s);
    EXPECT_EQ(listed(), "") << "a supplier without history leaves the empty row alone";
    s->cmdクリア_Click();
    EXPECT_EQ(listed(), "") << "the clear does not rebuild it";
    // The setting is changed while the slip is open, and 乙's H2 not appearing shows that the
    // switch is read when the supplier box is left.
    settings(u"仕入実績 = 0"_s);
    choose(s, u"乙"_s);
    EXPECT_EQ(listed(), "") << "without the history switch the supplier changes nothing";
}

// Payment due dates, each also with the other spelling of the month word.
TEST_F(SiireDenScreen, TheDueDateIsFilledOnceFromTheTerms) {
    // This switch turns on the filling of the due date; the last loop turns it off.
    settings(u"支払予定管理 = 1"_s);
    struct Case {
        QDate slip;
        Value closing;
        int payday;
        QString month;
        QString due;
    };
    // 4/10 with closing day 20 and 翌月 payday 10 gives 5/10; 4/25 with closing 20 gives 6/30, the
    // 31st cut to June's last day; January with a Null closing and payday 30 gives 2007/02/28; ３カ月
    // from 1/15 gives 4/10; payday 5 before closing 10 in the same month is refused with a message
    // and leaves the date empty.
    const Case cases[] = {
        {QDate(2007, 4, 10), Value(20), 10, u"翌月"_s, u"2007/05/10"_s},
        {QDate(2007, 4, 25), Value(20), 31, u"翌月"_s, u"2007/06/30"_s},
        {QDate(2007, 1, 10), Value(), 30, u"翌月"_s, u"2007/02/28"_s},
        {QDate(2007, 4, 10), Value(10), 25, u"当月"_s, u"2007/04/25"_s},
        {QDate(2007, 4, 10), Value(10), 25, u"同月"_s, u"2007/04/25"_s},
        {QDate(2007, 1, 15), Value(31), 10, u"３カ月"_s, u"2007/04/10"_s},
        {QDate(2007, 1, 15), Value(31), 10, u"３ヶ月"_s, u"2007/04/10"_s},
        {QDate(2007, 1, 15), Value(31), 10, u"６カ月"_s, u"2007/07/10"_s},
        {QDate(2007, 4, 10), Value(10), 5, u"当月"_s, u"-"_s},
    };
    SiireDen* s = openSlip();
    s->SSTab1->SetTab(2);
    s->cmb仕入先名->SetText(u"甲"_s);
    s->cmb仕入区分->SetText(u"買掛"_s);
    for (const Case& c : cases) {
        const QString what = c.slip.toString(u"yyyy/MM/dd "_s) + c.month;
        // Boxes are cleared so that the message check sees only this case's messages.
        boxes.Clear();
        s->Dt出金予定日->SetValue(Value());
        s->txt日付->SetValue(Value(Date(c.slip)));
        s->txt締日->SetValue(c.closing);
        s->txt支払日->SetValue(Value(c.payday));
        // The month box is emptied and given only this case's word, so spellings outside the usual
        // list, such as 同月, ３ヶ月 and ６カ月, can be set.
        s->cmb支払月->clear();
        s->cmb支払月->addItem(c.month);
        s->cmb支払月->SetText(c.month);
        // Leaving the payment-day box is what fills the due date.
        leave(s->txt支払日);
        EXPECT_EQ(date(s->Dt出金予定日), c.due) << what.toStdString();
        if (c.due == u"-") {
            ASSERT_FALSE(boxes.Shown().isEmpty());
            EXPECT_EQ(boxes.Last().text, "締日、支払日、支払月の設定が矛盾してます。確認してください");
        }
    }
    // Filled once: a date there stays when the terms change.
    s->Dt出金予定日->SetValue(Value(Date(QDate(2020, 1, 1))));
    leave(s->txt締日);
    EXPECT_EQ(date(s->Dt出金予定日), "2020/01/01");
    // Not for cash, nor with the switch off, nor without a date.
    for (const QString& setup : {u"kind"_s, u"switch"_s, u"date"_s}) {
        s->Dt出金予定日->SetValue(Value());
        s->txt日付->SetValue(Value(Date(QDate(2007, 4, 10))));
        s->txt締日->SetValue(Value(20));
        s->cmb仕入区分->SetText(setup == u"kind" ? u"現金"_s : u"買掛"_s);
        settings(setup == u"switch" ? u"支払予定管理 = 0"_s : u"支払予定管理 = 1"_s);
        if (setup == u"date") s->txt日付->SetValue(Value());
        leave(s->cmb支払月);
        EXPECT_EQ(date(s->Dt出金予定日), "-") << setup.toStdString();
    }
}

TEST_F(SiireDenScreen, CodeWordsAreRegisteredOnLeavingByTheirSwitch) {
    // Row 01 of 敬称 holds 様 and row 02 has a Null word, so 02 is the free slot a new word goes
    // into.
    code(u"敬称"_s, u"01"_s, u"様"_s);
    code(u"敬称"_s, u"02"_s, Value());
    code(u"仕入担当"_s, u"01"_s, Value());
    code(u"担当"_s, u"01"_s, Value());
    code(u"仕入先区分"_s, u"01"_s, Value());
    // The category switch has the same name, 仕入先区分, as the code kind.
    settings(u"敬称登録 = 1, 仕入担当登録 = 1, 仕入先区分 = 1"_s);
    SiireDen* s = openSlip();
    // Enter in an empty honorific takes the first and moves on.
    s->cmb敬称->setFocus();
    // Enter in an empty honorific fills in the first entry, 様, and moves focus to the category
    // box.
    press(Qt::Key_Return);
    EXPECT_EQ(s->cmb敬称->Text(), "様");
    EXPECT_EQ(focus(), s->cmb仕入先区分);
    s->cmb敬称->SetText(u"殿"_s);
    // 殿 goes into the free row 02, so the list reloads as 様 then 殿.
    leave(s->cmb敬称);
    EXPECT_EQ(items(s->cmb敬称), QStringList({u"様"_s, u"殿"_s}));
    EXPECT_EQ(s->cmb敬称->Text(), "殿");
    s->cmb担当->SetText(u"山本"_s);
    leave(s->cmb担当);
    // The staff word is stored under the 仕入担当 kind only, not under the separate 担当 kind.
    EXPECT_EQ(scalar(u"select sname from コードマスタ where kcode = '仕入担当'"_s).toString(), "山本");
    EXPECT_TRUE(scalar(u"select sname from コードマスタ where kcode = '担当'"_s).isNull());
    s->cmbS仕入先区分->SetText(u"パネル"_s);
    s->cmb仕入先区分->SetText(u"卸"_s);
    leave(s->cmb仕入先区分);
    // Storing from the header's category box also reloads the panel's category list, which then
    // holds only 卸 and loses the typed パネル.
    EXPECT_EQ(items(s->cmbS仕入先区分), QStringList{u"卸"_s});
    EXPECT_EQ(s->cmbS仕入先区分->Text(), "") << "the panel's box is refilled empty";
    // No free slot, or the switch off: the word stays in the box only.
    s->cmb仕入先区分->SetText(u"小売"_s);
    // Row 01 is the only 仕入先区分 row and now holds 卸, so 小売 finds no free slot.
    leave(s->cmb仕入先区分);
    EXPECT_EQ(s->cmb仕入先区分->Text(), "小売");
    settings(u"敬称登録 = 0"_s);
    // Row 02 of 敬称 is freed again, so only the switch, now 0, keeps 君 from being stored.
    exec(u"update コードマスタ set sname = null where kcode = '敬称' and code = '02'"_s);
    s->cmb敬称->SetText(u"君"_s);
    leave(s->cmb敬称);
    EXPECT_TRUE(scalar(u"select sname from コードマスタ where kcode = '敬称' and code = '02'"_s).isNull());
    // Left arrow in the staff box goes to the date.
    s->cmb担当->setFocus();
    press(Qt::Key_Left);
    EXPECT_EQ(focus(), s->txt日付);
}

TEST_F(SiireDenScreen, TheSupplierPanelOpensReadsAndRegisters) {
    supplier(u"甲"_s, {{u"ふりがな"_s, u"こう"_s}, {u"締日"_s, 0}, {u"支払日"_s, Value()}, {u"登録日"_s, Value()},
                       {u"仕入区分"_s, Value()}, {u"税区分"_s, u"内税"_s}, {u"クイック"_s, true}});
    settings(u"仕入区分 = '現金'"_s);
    SiireDen* s = openSlip();
    // A payment day typed into the panel before it opens survives the panel's clear.
    s->txtS支払日->SetValue(Value(7));
    s->cmd仕入先詳細_Click();
    EXPECT_TRUE(s->Con仕入先詳細->isVisible());
    EXPECT_EQ(focus(), s->txtS仕入先名);
    EXPECT_EQ(s->txtS仕入先名->text(), "");
    // The cleared panel shows closing day 31, 外税, 切り捨て, 伝票, 買掛 and today's registration date,
    // whatever the company's purchase kind says.
    EXPECT_EQ(s->txtS締日->text(), "31");
    EXPECT_EQ(s->txtS支払日->text(), "7") << "the payment day is kept";
    EXPECT_EQ(s->cmbS税区分->Text(), "外税");
    EXPECT_EQ(s->cmbS税端数->Text(), "切り捨て");
    EXPECT_EQ(s->cmbS税処理->Text(), "伝票");
    EXPECT_EQ(s->cmbS仕入区分->Text(), "買掛");
    // The panel offers five payment months against the header's four.
    EXPECT_EQ(items(s->cmbS支払月).size(), 5) << "the panel's clear adds ６カ月";
    EXPECT_EQ(s->DtS登録日->GetValue().toDate().date(), today());

    s->txtS仕入先名->setText(u"甲"_s);
    leave(s->txtS仕入先名);
    EXPECT_EQ(s->txtSふりがな->text(), "こう");
    EXPECT_EQ(s->txtS締日->text(), "31") << "a stored 0 shows 31";
    // The master's Null payment day leaves the typed 7, and its Null registration date empties the
    // panel's date.
    EXPECT_EQ(s->txtS支払日->text(), "7");
    EXPECT_TRUE(s->DtS登録日->GetValue().isNull());
    EXPECT_EQ(s->cmbS仕入区分->Text(), "現金") << "the company's purchase kind for a Null one";
    EXPECT_EQ(s->cmbS税区分->Text(), "内税");
    EXPECT_TRUE(s->chkSクイック読込->isChecked());

    // Declined: nothing is written; a read-only file: reported, the panel stays.
    boxes.Answer(R::No);
    // With No the master row keeps its stored 0 closing day.
    s->Entry仕入先詳細();
    EXPECT_EQ(scalar(u"select 締日 from 仕入先マスタ where 名称 = '甲'"_s).toInt(), 0);
    expectFailedSaveChangesNothing([&] { s->Entry仕入先詳細(); });
    EXPECT_EQ(s->txtS仕入先名->text(), "甲");

    boxes.Answer(R::Yes);
    // With Yes the shown 31 is written as the closing day, and the empty registration date is
    // stored as today.
    s->Entry仕入先詳細();
    EXPECT_EQ(boxes.Last().text, "甲 を登録します。よろしいですか");
    EXPECT_EQ(scalar(u"select 締日 from 仕入先マスタ where 名称 = '甲'"_s).toString(), "31");
    EXPECT_EQ(scalar(u"select 登録日 from 仕入先マスタ where 名称 = '甲'"_s).toDate().date(), today());
    // After storing, the header copies the panel's supplier, reading and tax kind, then the panel
    // is cleared and stays open with focus back on its name box.
    EXPECT_EQ(s->cmb仕入先名->Text(), "甲") << "the header takes the panel";
    EXPECT_EQ(s->txtふりがな->text(), "こう");
    EXPECT_EQ(s->cmb税区分->Text(), "内税");
    EXPECT_EQ(s->txtS仕入先名->text(), "") << "the panel is cleared";
    EXPECT_EQ(focus(), s->txtS仕入先名);
    EXPECT_TRUE(s->Con仕入先詳細->isVisible());

    // A new supplier with an emptied closing day: Null stored.
    s->txtS仕入先名->setText(u"新"_s);
    // An emptied closing day is stored as Null rather than the 31 a cleared panel shows, and the
    // purchase kind is stored as the panel's 買掛.
    s->txtS締日->SetValue(Value());
    boxes.Answer(R::Yes);
    s->Entry仕入先詳細();
    EXPECT_TRUE(scalar(u"select 締日 from 仕入先マスタ where 名称 = '新'"_s).isNull());
    EXPECT_EQ(scalar(u"select 仕入区分 from 仕入先マスタ where 名称 = '新'"_s).toString(), "買掛");

    // Opening with a supplier copies the header; Left in 税端数 goes back.
    s->cmd仕入先詳細_Click();
    EXPECT_EQ(s->txtS仕入先名->text(), "新");
    s->cmbS税端数->setFocus();
    press(Qt::Key_Left);
    EXPECT_EQ(focus(), s->cmbS税区分);
    // Closing the panel sends focus back to the header's reading box.
    s->cmdS仕入先詳細閉じる_Click();
    EXPECT_FALSE(s->Con仕入先詳細->isVisible());
    EXPECT_EQ(focus(), s->txtふりがな);
}

TEST_F(SiireDenScreen, PostalCodeTypedAndPicked) {
    {
        Workspace y;
        y.open(DataEnv.YubinFilePath, QString());
        y.data().execute(u"insert into 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) values ('1000001', '東京都', '千代田区', '千代田')"_s);
    }
    SiireDen* s = openSlip();
    s->SSTab1->SetTab(1);
    s->txt郵便番号->setText(u"1000001"_s);
    leave(s->txt郵便番号);
    EXPECT_EQ(s->txt住所1->text(), "東京都千代田区千代田");
    s->txt住所1->setText(u"手入力"_s);
    // With an address already in the box, leaving the code again keeps 手入力.
    leave(s->txt郵便番号);
    EXPECT_EQ(s->txt住所1->text(), "手入力") << "an address there stays";
    s->txt住所1->clear();
    // An unknown code leaves the empty address empty.
    s->txt郵便番号->setText(u"9999999"_s);
    leave(s->txt郵便番号);
    EXPECT_EQ(s->txt住所1->text(), "");

    // The search form is answered with Esc as soon as it shows, so the click comes back without a
    // choice: the address keeps 残る and focus goes to the address box.
    whenShown(u"Frm郵便番号検索"_s, [](Form* w) { key(w, Qt::Key_Escape); });
    s->txt住所1->setText(u"残る"_s);
    s->cmd郵便番号->click();
    EXPECT_EQ(s->txt住所1->text(), "残る");
    EXPECT_EQ(s->focusWidget(), s->txt住所1);

    // The panel's search closed without a choice keeps its boxes.
    s->cmd仕入先詳細_Click();
    s->txtS郵便番号->setText(u"123"_s);
    s->txtS住所1->setText(u"パネル"_s);
    whenShown(u"Frm郵便番号検索"_s, [](Form* w) { key(w, Qt::Key_Escape); });
    s->findChild<CommandButton*>(u"cmdS郵便"_s)->click();
    EXPECT_EQ(s->txtS郵便番号->text(), "123");
    EXPECT_EQ(s->txtS住所1->text(), "パネル");

    // With the dictionary file removed, the search button shows exactly one message and changes
    // neither the address nor the focus.
    QFile::remove(DataEnv.YubinFilePath);
    boxes.Clear();
    s->txt郵便番号->setFocus();
    s->cmd郵便番号->click();
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, "郵便番号辞書がありません。確認してください。");
    EXPECT_EQ(s->txt住所1->text(), "残る");
    EXPECT_EQ(s->focusWidget(), s->txt郵便番号) << "the focus does not move";
}

}  // namespace

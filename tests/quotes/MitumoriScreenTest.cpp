// The quotation screen's window, header, lists and keys.
#include "QuotesFixture.h"

#include "../finders/Drive.h"

#include "app/base/FormHandOver.h"
#include "app/quotes/MitumoriList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Opens the quotation screen and checks what it shows and does outside the line amounts. It covers
// the new-quotation defaults and number, the formats taken from settings, customer and code
// lookups, combos that refuse typing, the cursor-key field table, the conditions, memo and
// register panels, the postal lookup, Esc, and handing over to other forms through `FormHandOver`.
// Settings, code rows and master rows are written with `settings`, `code` and `exec`. Edits take
// effect through `leave`, which moves focus off the widget, and modal forms are answered by
// `whenShown` handlers registered before the click that opens them.
class MitumoriScreen : public MitumoriTest {};

// `見積書番号MAX = 41` makes the proposed number 42. Each code combo shows its first entry, for example
// `支払条件` code 01 "現金". The grid always starts with 100 lines numbered 1 to 100.
TEST_F(MitumoriScreen, ANewQuotationStartsFromTheCounterAndTheFixedDefaults) {
    settings(u"見積書番号MAX = 41, 顧客クイック = 'クイック', 見積書用紙 = 'Q-310'"_s);
    code(u"支払条件"_s, u"01"_s, u"現金"_s);
    code(u"支払条件"_s, u"02"_s, u"手形"_s);
    code(u"有効期限"_s, u"01"_s, u"30日"_s);
    openQuote();
    EXPECT_EQ(s->windowTitle(), u"見積書"_s);
    EXPECT_EQ(s->txt伝票番号->text(), u"42"_s);
    EXPECT_EQ(s->txt日付->text(), u"2024/05/02"_s);
    EXPECT_EQ(s->cmb税区分->Text(), u"外税"_s) << "not the company's 内税";
    EXPECT_EQ(s->cmb税端数->Text(), u"切り捨て"_s);
    EXPECT_EQ(s->cmb売上区分->Text(), u"現金"_s);
    EXPECT_EQ(s->cmb支払条件->Text(), u"現金"_s);
    EXPECT_EQ(s->cmb有効期限->Text(), u"30日"_s);
    EXPECT_EQ(s->cmb受渡場所->Text(), u""_s);
    EXPECT_EQ(s->cmb支払月->count(), 5);
    EXPECT_EQ(s->cmb支払月->itemText(3), u"３ヶ月"_s);
    EXPECT_TRUE(s->chk顧客クイック->isChecked());
    EXPECT_EQ(s->SSTab1->Tab(), 0);
    EXPECT_EQ(s->SSTab1->tabText(0), u"顧客情報1"_s);
    EXPECT_EQ(g->RowCount(), 100);
    EXPECT_EQ(g->Cell(99, 見積::行番号).toInt(), 100);
    EXPECT_EQ(s->cmb見積書用紙->Text(), u"Q-310"_s);
    EXPECT_EQ(s->cmd行モード->text(), u"行移動"_s);

    // Back from the menu: the screen shows as it was left, the counter unmoved.
    s->txt伝票番号->setText(u"7"_s);
    s->cmdメニュー_Click();
    EXPECT_EQ(open<Mitumori>(), s);
    EXPECT_EQ(s->txt伝票番号->text(), u"7"_s);
    // The clear asks nothing and proposes the same number again.
    s->cmdクリア_Click();
    EXPECT_EQ(s->txt伝票番号->text(), u"42"_s);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
}

// With `売上小数 = '数量＋単価'`, the quantity, the price and also the cost columns use "standard". The
// drop-down's fourth column (index 3) follows `仕入小数 = '使用しない'` instead. `見積税計算 = 0` and `売伝粗利表示 =
// 0` hide the tax and gross-profit boxes. `isVisibleTo(s)` judges visibility relative to the form,
// whether or not the form itself is shown.
TEST_F(MitumoriScreen, DateAndGridFormatsFollowTheSettings) {
    settings(u"年号 = '和暦', 売上小数 = '数量＋単価', 仕入小数 = '使用しない', 見積税計算 = 0, 売伝粗利表示 = 0"_s);
    openQuote();
    EXPECT_EQ(s->txt日付->text(), u"令和 06年05月02日"_s);
    EXPECT_EQ(g->Column(見積::数量).format, u"standard"_s);
    EXPECT_EQ(g->Column(見積::単価).format, u"standard"_s);
    EXPECT_EQ(g->Column(見積::仕入単価).format, u"standard"_s) << "the cost follows 数量＋単価";
    EXPECT_EQ(g->Column(見積::金額).format, u"#,###"_s);
    EXPECT_EQ(g->DropDown(見積::商品名)->formats.value(3), u"#,###"_s) << "the list's cost follows 仕入小数 only";
    EXPECT_EQ(g->Column(見積::商品名).caption, u"品　　  　名"_s);
    EXPECT_EQ(g->Column(見積::売上非課税).caption, u"非課税"_s);
    EXPECT_TRUE(g->Column(見積::商品名).desc.frozen);
    EXPECT_FALSE(s->Cn税->isVisibleTo(s));
    EXPECT_FALSE(s->Cn税処理->isVisibleTo(s));
    EXPECT_FALSE(s->Cn粗利表示->isVisibleTo(s));
}

// The two-digit year 24 is read as 2024, and the field is rewritten with four digits.
TEST_F(MitumoriScreen, TheWesternDateTakesTwoDigitYears) {
    openQuote();
    s->txt日付->setFocus();
    s->txt日付->selectAll();
    typeText(u"24/06/30"_s);
    leave(s->txt日付);
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), QDate(2024, 6, 30));
    EXPECT_EQ(s->txt日付->text(), u"2024/06/30"_s);
}

// The customer row has a null `締日`, which shows as "0", and a `支払日` of 0, which shows as nothing.
// The staff typed before the customer is kept, and the sales kind stays "現金" rather than the
// customer's "売掛".
TEST_F(MitumoriScreen, TakingACustomerFillsExactlyItsFields) {
    exec(u"insert into 顧客マスタ (名称, ふりがな, 住所1, 電話番号, 郵便番号, 敬称, 税区分, 税端数, 顧客区分, fax, 締日, "
         "支払日, 支払月, クイック, 印刷名, 売上区分) values ('甲商店', 'こう', '東京都', '03', '1000001', '御中', '内税', "
         "'四捨五入', '卸', '04', null, 0, '当月', 1, '甲', '売掛')"_s);
    exec(u"insert into 顧客マスタ (名称, 印刷名) values ('乙', 'おつ印刷')"_s);
    openQuote();
    s->cmb担当->SetText(u"山田"_s);
    s->cmb顧客名->setFocus();
    s->cmb顧客名->SetText(u"甲商店"_s);
    leave(s->cmb顧客名);
    EXPECT_EQ(s->txtふりがな->text(), u"こう"_s);
    EXPECT_EQ(s->txt住所1->text(), u"東京都"_s);
    EXPECT_EQ(s->cmb敬称->Text(), u"御中"_s);
    EXPECT_EQ(s->cmb税区分->Text(), u"内税"_s);
    EXPECT_EQ(s->cmb税端数->Text(), u"四捨五入"_s);
    EXPECT_EQ(s->txt締日->text(), u"0"_s) << "no closing day shows 0";
    EXPECT_EQ(s->txt支払日->text(), u""_s) << "a payment day of 0 shows nothing";
    EXPECT_EQ(s->cmb支払月->Text(), u"当月"_s) << "shown though the list lacks it";
    EXPECT_EQ(s->txt印刷名->text(), u"甲"_s);
    EXPECT_EQ(s->cmb担当->Text(), u"山田"_s);
    EXPECT_EQ(s->cmb売上区分->Text(), u"現金"_s) << "the sales kind is not the customer's";

    // A name not in the master keeps the block but not the print name.
    s->cmb顧客名->setFocus();
    s->cmb顧客名->SetText(u"新規"_s);
    leave(s->cmb顧客名);
    EXPECT_EQ(s->txt住所1->text(), u"東京都"_s);
    EXPECT_EQ(s->cmb税区分->Text(), u"内税"_s);
    EXPECT_EQ(s->txt印刷名->text(), u""_s);

    // Emptied: the block and the staff go, the tax words to the company's.
    s->txt印刷名->setText(u"残る"_s);
    s->cmb顧客名->setFocus();
    s->cmb顧客名->SetText(QString());
    leave(s->cmb顧客名);
    EXPECT_EQ(s->txt住所1->text(), u""_s);
    EXPECT_EQ(s->cmb担当->Text(), u""_s);
    EXPECT_EQ(s->cmb敬称->Text(), u""_s);
    EXPECT_EQ(s->cmb税区分->Text(), u"内税"_s);
    EXPECT_EQ(s->cmb税端数->Text(), u"四捨五入"_s);
    EXPECT_EQ(s->txt印刷名->text(), u"残る"_s);
    EXPECT_EQ(s->txtFAX->text(), u"04"_s);
    EXPECT_EQ(s->cmb支払月->Text(), u"当月"_s);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
}

// Code 02 of each kind exists with a null `sname`. For the staff, the typed "O'Neil" is written
// into that slot with its apostrophe intact, and the list grows from 1 to 2. For the honorific,
// nothing is stored while `敬称登録 = 0`. Once the setting becomes 1, just leaving the combo again
// registers the text.
TEST_F(MitumoriScreen, LeftWordsAreRegisteredUnderTheirKindsAndSwitches) {
    settings(u"担当登録 = 0, 敬称登録 = 0"_s);
    code(u"見積担当"_s, u"01"_s, u"佐藤"_s);
    code(u"見積担当"_s, u"02"_s, Value());
    code(u"敬称"_s, u"01"_s, u"様"_s);
    code(u"敬称"_s, u"02"_s, Value());
    openQuote();
    EXPECT_EQ(s->cmb担当->count(), 1) << "a Null word is not offered";
    s->cmb担当->setFocus();
    s->cmb担当->SetText(u"O'Neil"_s);
    leave(s->cmb担当);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select sname from コードマスタ where kcode = '見積担当' and code = '02'"_s).toString(),
              u"O'Neil"_s)
        << "the quotation's staff registers whatever 担当登録 says";
    EXPECT_EQ(s->cmb担当->count(), 2);
    EXPECT_EQ(s->cmb担当->Text(), u"O'Neil"_s);

    s->cmb敬称->setFocus();
    s->cmb敬称->SetText(u"殿"_s);
    leave(s->cmb敬称);
    EXPECT_TRUE(DataEnv.DataDB.scalar(u"select sname from コードマスタ where kcode = '敬称' and code = '02'"_s).isNull());
    EXPECT_EQ(s->cmb敬称->Text(), u"殿"_s) << "the typed text stays";
    settings(u"敬称登録 = 1"_s);
    s->cmb敬称->setFocus();
    leave(s->cmb敬称);
    EXPECT_EQ(s->cmb敬称->count(), 2);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
}

// 150 unit codes are written, numbered 001 to 150. The panel's unit combo stops at 100, and the
// grid's drop-down has 100 entries plus one empty one. After both kinds are deleted and the screen
// is cleared, the payment terms keep their old single entry and the honorifics empty.
TEST_F(MitumoriScreen, CodeListsCapUnitsAndEmptyOnlySomeKinds) {
    exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
         "insert into コードマスタ (kcode, code, sname) select '単位', printf('%03d', i), 'u' || i from n"_s);
    code(u"支払条件"_s, u"01"_s, u"現金"_s);
    code(u"敬称"_s, u"01"_s, u"様"_s);
    openQuote();
    EXPECT_EQ(s->商品詳細Fields.cmb単位->count(), 100);
    ASSERT_TRUE(g->DropDown(見積::単位));
    EXPECT_EQ(g->DropDown(見積::単位)->rows.size(), 101u) << "100 units and the empty entry";
    exec(u"delete from コードマスタ where kcode in ('支払条件', '敬称')"_s);
    s->cmdクリア_Click();
    EXPECT_EQ(s->cmb支払条件->count(), 1) << "an emptied kind keeps the payment terms";
    EXPECT_EQ(s->cmb支払条件->Text(), u"現金"_s);
    EXPECT_EQ(s->cmb敬称->count(), 0) << "but not the honorifics";
}

// Each fixed combo ignores typed letters, Delete and Backspace, so its text stays as it was before
// the keys.
TEST_F(MitumoriScreen, FixedCombosRefuseTypingAndDelete) {
    openQuote();
    for (ComboBox* c : {s->cmb支払月, s->cmb税区分, s->cmb税端数, s->cmb売上区分}) {
        const QString before = c->Text();
        c->setFocus();
        QTest::keyClicks(c, u"abc"_s);
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClick(c, Qt::Key_Backspace);
        EXPECT_EQ(c->Text(), before) << c->objectName().toStdString();
    }
}

// Each entry is a widget, a key and the expected target. Focus may land on the target or on a
// child of it, such as an editor inside a combo or the grid.
TEST_F(MitumoriScreen, CursorKeysMoveByTheFieldTable) {
    openQuote();
    struct Move {
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    } moves[] = {
        {s->cmb顧客名, Qt::Key_Return, s->cmb敬称}, {s->cmb顧客名, Qt::Key_Left, s->cmb担当},
        {s->cmb担当, Qt::Key_Right, s->cmb顧客名},  {s->cmb担当, Qt::Key_Left, s->txt日付},
        {s->cmb敬称, Qt::Key_Return, s->txtふりがな}, {s->cmb顧客区分, Qt::Key_Right, s->cmb売上区分},
        {s->cmb売上区分, Qt::Key_Return, s->txt締日}, {s->cmb支払月, Qt::Key_Left, s->txt支払日},
        {s->cmb税端数, Qt::Key_Return, s->cmb税区分}, {s->cmb税端数, Qt::Key_Left, s->cmb税区分},
        {s->cmb税区分, Qt::Key_Left, s->Grid明細}, {s->cmb受渡場所, Qt::Key_Return, s->txt納期},
    };
    // Page 1 is selected and `Ct見積条件` is shown so that the widgets on them can take focus.
    s->SSTab1->SetTab(1);
    s->Ct見積条件->show();
    for (const Move& m : moves) {
        m.from->setFocus();
        QTest::keyClick(m.from, m.key);
        QWidget* f = focus();
        EXPECT_TRUE(f == m.to || (f && m.to->isAncestorOf(f)))
            << m.from->objectName().toStdString() << " -> " << (f ? f->objectName().toStdString() : "none");
    }
    // Up from `txt納期` goes back to `cmb受渡場所`, the reverse of that row's Return move.
    s->txt納期->setFocus();
    QTest::keyClick(s->txt納期, Qt::Key_Up);
    EXPECT_EQ(focus(), s->cmb受渡場所);
    // Enter in the second address brings the second page forward.
    s->SSTab1->SetTab(0);
    s->txt住所2->setFocus();
    QTest::keyClick(s->txt住所2, Qt::Key_Return);
    EXPECT_EQ(s->SSTab1->Tab(), 1);
    EXPECT_EQ(focus(), s->txt電話番号);
}

// The conditions button shows the panel and focuses `txt納期`. Its clear empties `件名` and the
// delivery place but keeps the list entries and the panel. Confirming hides the panel and focuses
// the date. The memo text survives closing the memo panel. The screen's clear empties it and sets
// the delivery place back to its first entry "貴社".
TEST_F(MitumoriScreen, TheConditionsAndMemoPanels) {
    code(u"受渡場所"_s, u"01"_s, u"貴社"_s);
    openQuote();
    s->cmd支払条件_Click();
    EXPECT_TRUE(s->Ct見積条件->isVisible());
    EXPECT_EQ(focus(), s->txt納期);
    s->txt件名->setText(u"件"_s);
    s->cmd支払条件クリア_Click();
    EXPECT_EQ(s->txt件名->text(), u""_s);
    EXPECT_EQ(s->cmb受渡場所->Text(), u""_s);
    EXPECT_EQ(s->cmb受渡場所->count(), 1) << "the lists stay";
    EXPECT_TRUE(s->Ct見積条件->isVisible());
    s->cmd条件確定_Click();
    EXPECT_FALSE(s->Ct見積条件->isVisible());
    EXPECT_EQ(focus(), s->txt日付);

    s->cmd伝票メモ_Click();
    EXPECT_EQ(focus(), s->txtメモ);
    s->txtメモ->setPlainText(u"memo"_s);
    s->cmdメモ閉じる_Click();
    EXPECT_FALSE(s->Cnメモ->isVisible());
    EXPECT_EQ(s->txtメモ->toPlainText(), u"memo"_s);
    s->cmdクリア_Click();
    EXPECT_EQ(s->txtメモ->toPlainText(), u""_s);
    EXPECT_EQ(s->cmb受渡場所->Text(), u"貴社"_s);
}

TEST_F(MitumoriScreen, APostalCodeFillsOnlyAnEmptyAddress) {
    {
        Workspace y;
        y.open(DataEnv.YubinFilePath, QString());
        y.data().execute(u"insert into 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) values ('1000001', '東京都', '千代田区', '千代田')"_s);
    }
    openQuote();
    s->txt郵便番号->setFocus();
    s->txt郵便番号->setText(u"1000001"_s);
    leave(s->txt郵便番号);
    // The address is the prefecture, city and town columns joined without separators.
    EXPECT_EQ(s->txt住所1->text(), u"東京都千代田区千代田"_s);
    // The button: a pick replaces the address and the focus goes to it.
    whenShown(u"Frm郵便番号検索"_s, [](Form* w) {
        type(w, u"txt郵便番号"_s, u"100"_s);
        key(child(w, u"txt郵便番号"_s), Qt::Key_Return);
        key(child<DataGrid>(w, u"Grid郵便番号"_s), Qt::Key_Return);
    });
    s->txt住所1->setText(u"別"_s);
    s->cmd郵便番号_Click();
    EXPECT_EQ(s->txt住所1->text(), u"東京都千代田区千代田"_s);
    EXPECT_EQ(s->focusWidget(), s->txt住所1);
    // Leaving the postal code fills the address only when the address is empty, so the hand-typed
    // text stays.
    s->txt住所1->setText(u"手書き"_s);
    s->txt郵便番号->setFocus();
    s->txt郵便番号->setText(u"1000001"_s);
    leave(s->txt郵便番号);
    EXPECT_EQ(s->txt住所1->text(), u"手書き"_s);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    // Without a dictionary the button says so and changes nothing.
    QFile::remove(DataEnv.YubinFilePath);
    s->cmd郵便番号_Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().constFirst(), u"郵便番号辞書がありません。確認してください。"_s);
    EXPECT_EQ(s->txt郵便番号->text(), u"1000001"_s);
}

// The first Esc only hides `SelEnt` and moves focus to the date. The second Esc closes the form:
// after `flush` the `QPointer` reads null, so the widget was destroyed.
TEST_F(MitumoriScreen, EscHidesTheRegisterPanelThenCloses) {
    openQuote();
    s->SelEnt->show();
    QTest::keyClick(s->txt伝票番号, Qt::Key_Escape);
    EXPECT_FALSE(s->SelEnt->isVisible());
    EXPECT_EQ(focus(), s->txt日付);
    QPointer<Mitumori> alive(s);
    QTest::keyClick(s->txt日付, Qt::Key_Escape);
    flush();
    EXPECT_TRUE(alive.isNull());
}

// `Open見積番号` is consumed when the screen opens, and its 12 replaces the new number. The staff list
// and the 100 lines are filled all the same.
TEST_F(MitumoriScreen, APendingQuotationSkipsTheNewNumberButFillsTheLists) {
    code(u"見積担当"_s, u"01"_s, u"佐藤"_s);
    FormHandOver.Open見積番号 = u"12"_s;
    openQuote();
    EXPECT_EQ(s->txt伝票番号->text(), u"12"_s);
    EXPECT_TRUE(FormHandOver.Open見積番号.isEmpty());
    EXPECT_EQ(s->cmb担当->count(), 1);
    EXPECT_EQ(g->RowCount(), 100);
}

// 1001 × 0.05 = 50.05, cut down to 50. `cmd税計算` flips the in-memory `見積税計算`. When it is off the
// tax shows "-" and the total is the bare 1001. When it is on again the total is 1001 + 50 = 1051.
// Leaving `cmb税区分` at "非課税" recomputes without any button.
TEST_F(MitumoriScreen, TheTaxButtonFlipsTheSettingForTheRun) {
    openQuote();
    line(0, u"A"_s, Value(Money::fromInt(1001)));
    s->Calc明細();
    EXPECT_EQ(total(s->txt税計), u"50"_s);
    s->cmd税計算_Click();
    EXPECT_FALSE(自社情報Settings.見積税計算);
    EXPECT_FALSE(s->Cn税->isVisible());
    EXPECT_EQ(total(s->txt税計), u"-"_s);
    EXPECT_EQ(total(s->txt合計), u"1001"_s);
    s->cmd税計算_Click();
    EXPECT_TRUE(自社情報Settings.見積税計算);
    EXPECT_TRUE(s->Cn税抜計->isVisible());
    EXPECT_EQ(total(s->txt合計), u"1051"_s);
    // Leaving the tax kind recomputes at once.
    s->cmb税区分->setFocus();
    s->cmb税区分->SetText(u"非課税"_s);
    leave(s->cmb税区分);
    EXPECT_EQ(total(s->txt税計), u"-"_s);
    EXPECT_EQ(total(s->txt合計), u"1001"_s);
}

TEST_F(MitumoriScreen, AScreenshotShowsTheJapaneseTexts) {
    openQuote();
    const QImage shot = s->grab().toImage();
    EXPECT_EQ(shot.width(), s->width());
    // The caption strip of the grid and the button row carry their texts.
    EXPECT_EQ(s->Button(u"cmd行挿入"_s)->text(), u"行挿入"_s);
    // Every third pixel in both directions is sampled, and those with a gray level below 80 are
    // counted as drawn text.
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3) dark += qGray(shot.pixel(x, y)) < 80;
    EXPECT_GT(dark, 200) << "text was drawn";
}

}  // namespace

namespace {

// A form factory is registered under "Uden" so that F8 has something to open. F8 hands the
// sales-slip number 88 over through `FormHandOver` and opens that form.
TEST_F(MitumoriScreen, TheListAndSalesSlipButtonsHandOverAndPush) {
    RegisterForm(u"Uden"_s, [] { return new StandInForm(u"Uden"_s); });
    openQuote();
    QApplication::setActiveWindow(s);
    s->txt売上伝票番号->setText(u"88"_s);
    QTest::keyClick(s->txt伝票番号, Qt::Key_F8);
    EXPECT_EQ(FormHandOver.Open売上伝票番号, u"88"_s);
    EXPECT_TRUE(Form::Find(u"Uden"_s));
    // The list opens on the customer's month of the quotation date.
    s->cmb顧客名->SetText(u"甲"_s);
    // The list receives customer 甲 and starts on 2024-05-01, the first day of the quotation date's
    // month. `List名称` is empty afterwards.
    s->cmd見積一覧_Click();
    auto* list = qobject_cast<MitumoriList*>(Form::Find(u"MitumoriList"_s));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->cmb顧客名->Text(), u"甲"_s);
    EXPECT_EQ(list->txt開始->GetValue().toDate().date(), QDate(2024, 5, 1));
    EXPECT_TRUE(FormHandOver.List名称.isEmpty());
}

}  // namespace

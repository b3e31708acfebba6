// The sales-slip header: customer choice, postal code, terms and due date,
// payment, the ledger list, code lists and focus moves.
#include "SalesFixture.h"

#include "app/base/FormHandOver.h"
#include "platform/db/Database.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "tests/finders/Drive.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Adds to the sales-slip fixture a way to choose a customer as a user would, a way to seed the
// postal dictionary, and a reader for the proposed due date as a plain date.
class UdenHeader : public UdenTest {
protected:
    // The customer box is filled and left as the user does.
    void chooseCustomer(Uden* s, const QString& name) {
        s->cmb顧客名->setFocus();
        s->cmb顧客名->SetText(name);
        // Focus is set before the text so that the Tab press leaves the customer box; the loads
        // and cuts checked in these tests happen on that leave, not when the text is set.
        press(Qt::Key_Tab);
    }
    void postal(const QString& code, const QString& pref, const QString& city, const QString& town) {
        // Writes the row straight into the postal dictionary file the screen reads, so the typed
        // code and the 〒 lookup both find it; each call adds one row.
        Workspace y;
        y.open(DataEnv.YubinFilePath, QString());
        y.data().execute(u"insert into 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) values (?, ?, ?, ?)"_s,
                         {Value(code), Value(pref), Value(city), Value(town)});
    }
    // Gives only the date part; the tests that expect no date check GetValue().isNull() instead.
    static QDate due(const Uden* s) { return s->Dt入金予定日->GetValue().toDate().date(); }
};

TEST_F(UdenHeader, LeavingTheCustomerCopiesTheMaster) {
    customer(u"山田商店"_s, {{u"ふりがな"_s, u"やまだ"_s}, {u"印刷名"_s, u"山田商店御中"_s}, {u"住所1"_s, u"東京都"_s},
                             {u"住所2"_s, u"1-2"_s}, {u"電話番号"_s, u"03-1"_s}, {u"fax"_s, u"03-2"_s},
                             {u"郵便番号"_s, u"1000001"_s}, {u"敬称"_s, u"様"_s}, {u"顧客区分"_s, u"小売"_s},
                             {u"税区分"_s, u"内税"_s}, {u"税端数"_s, u"四捨五入"_s}, {u"税処理"_s, u"請求書"_s},
                             {u"締日"_s, 0}, {u"支払日"_s, 0}, {u"支払月"_s, u"３カ月"_s}, {u"売上区分"_s, u"現金"_s},
                             {u"クイック"_s, true}, {u"請求先名"_s, u"山田本社"_s}});
    // 川田 sells on account with closing day 20, payment day 10 and 翌月, the full set of terms a
    // due-date proposal needs in the steps below.
    customer(u"川田"_s, {{u"税区分"_s, Value()}, {u"締日"_s, 20}, {u"支払日"_s, 10}, {u"支払月"_s, u"翌月"_s},
                        {u"売上区分"_s, u"売掛"_s}});
    Uden* s = openUden();
    chooseCustomer(s, u"山田商店"_s);
    EXPECT_EQ(s->txtふりがな->text(), "やまだ");
    EXPECT_EQ(s->txt印刷名->text(), "山田商店御中");
    EXPECT_EQ(s->txt住所1->text(), "東京都");
    EXPECT_EQ(s->txt住所2->text(), "1-2");
    EXPECT_EQ(s->txt電話番号->text(), "03-1");
    EXPECT_EQ(s->txtFAX->text(), "03-2");
    EXPECT_EQ(s->txt郵便番号->text(), "1000001");
    EXPECT_EQ(s->cmb敬称->Text(), "様");
    EXPECT_EQ(s->cmb顧客区分->Text(), "小売");
    EXPECT_EQ(s->cmb税区分->Text(), "内税");
    EXPECT_EQ(s->cmb税端数->Text(), "四捨五入");
    EXPECT_EQ(s->cmb税処理->Text(), "請求書");
    EXPECT_EQ(s->txt締日->text(), "") << "0 shows empty";
    EXPECT_EQ(s->txt支払日->text(), "");
    EXPECT_EQ(s->cmb支払月->Text(), "３カ月") << "shown as stored";
    EXPECT_EQ(s->cmb売上区分->Text(), "現金");
    EXPECT_TRUE(s->chkクイック読込->isChecked());
    EXPECT_EQ(s->txt請求先名->text(), "山田本社");
    // 山田商店 sells for cash, so no due date is proposed even with a payment month stored.
    EXPECT_TRUE(s->Dt入金予定日->GetValue().isNull());

    // A name the master lacks keeps the address and terms, not the bill-to
    // and print names.
    chooseCustomer(s, u"新規の客"_s);
    EXPECT_EQ(s->txt住所1->text(), "東京都");
    EXPECT_EQ(s->cmb税区分->Text(), "内税");
    EXPECT_EQ(s->txt請求先名->text(), "");
    EXPECT_EQ(s->txt印刷名->text(), "");

    // On account with full terms: the due date is proposed (5/2 closes on
    // 5/20, paid the 10th of the next month), and it survives another
    // customer.
    chooseCustomer(s, u"川田"_s);
    EXPECT_EQ(s->cmb税区分->Text(), "外税") << "an empty tax word shows the company's";
    EXPECT_EQ(due(s), QDate(2024, 6, 10));
    s->Dt入金予定日->SetValue(Value(QDate(2024, 7, 1)));
    // Were the proposal recomputed, choosing 川田 again would put back 6/10; 7/1 staying shows that
    // a date already in the box wins.
    chooseCustomer(s, u"川田"_s);
    EXPECT_EQ(due(s), QDate(2024, 7, 1));

    // An empty name empties the block and puts the defaults back.
    chooseCustomer(s, QString());
    EXPECT_EQ(s->txt住所1->text(), "");
    EXPECT_EQ(s->txt締日->text(), "");
    EXPECT_EQ(s->cmb支払月->Text(), "");
    // The defaults differ from the blanks: the tax word goes to 外税, the sales kind to 売掛 and quick
    // reading is cleared, while address and terms go empty.
    EXPECT_EQ(s->cmb税区分->Text(), "外税");
    EXPECT_EQ(s->cmb売上区分->Text(), "売掛");
    EXPECT_FALSE(s->chkクイック読込->isChecked());
}

TEST_F(UdenHeader, LongNamesAreCutAndQuotedNamesFound) {
    customer(u"O'Brien_100%"_s, {{u"住所1"_s, u"大阪"_s}});
    // A second customer with another address, so a wrong match would show 違う instead of 大阪.
    customer(u"ob"_s, {{u"住所1"_s, u"違う"_s}});
    Uden* s = openUden();
    // 26 characters are typed and the box keeps the first 25.
    chooseCustomer(s, QString(26, u'あ'));
    EXPECT_EQ(s->cmb顧客名->Text(), QString(25, u'あ'));
    EXPECT_EQ(focus(), s->cmb顧客名) << "the focus stays; nothing is loaded yet";
    // Typed in lower case with a quote, an underscore and a percent sign, the name still finds
    // O'Brien_100%'s record.
    chooseCustomer(s, u"o'brien_100%"_s);
    EXPECT_EQ(s->txt住所1->text(), "大阪");
}

TEST_F(UdenHeader, CustomerListByTheSettings) {
    customer(u"古い"_s, {{u"登録日"_s, Value(QDate(2020, 1, 1))}, {u"ふりがな"_s, u"う"_s}, {u"クイック"_s, true}});
    customer(u"新しい"_s, {{u"登録日"_s, Value(QDate(2023, 1, 1))}, {u"ふりがな"_s, u"あ"_s}});
    customer(u"中間"_s, {{u"登録日"_s, Value(QDate(2021, 1, 1))}, {u"ふりがな"_s, u"い"_s}, {u"クイック"_s, true}});
    struct Case {
        QString quick, order;
        QStringList names;
    };
    // Traced: 登録順 sorts by registration date, 2020, 2021, 2023; 新規登録順 reverses that; ふりがな sorts あ,
    // い, う; クイック keeps only the two flagged customers in date order.
    const Case cases[] = {
        {u"すべて"_s, u"登録順"_s, {u"古い"_s, u"中間"_s, u"新しい"_s}},
        {u"しない"_s, u"新規登録順"_s, {u"新しい"_s, u"中間"_s, u"古い"_s}},
        {u"すべて"_s, u"ふりがな"_s, {u"新しい"_s, u"中間"_s, u"古い"_s}},
        {u"クイック"_s, u"登録順"_s, {u"古い"_s, u"中間"_s}},
    };
    for (const Case& c : cases) {
        settings(u"顧客クイック = '%1', 顧客情報読込順 = '%2'"_s.arg(c.quick, c.order));
        Uden* s = openUden();
        QStringList names;
        for (int i = 0; i < s->cmb顧客名->count(); ++i) names << s->cmb顧客名->itemText(i);
        EXPECT_EQ(names, c.names) << c.quick.toStdString() << " " << c.order.toStdString();
        // Only the quick-only case leaves a customer out of the list, so only there is loading an
        // unlisted name tried.
        if (c.quick == u"クイック") {
            chooseCustomer(s, u"新しい"_s);
            EXPECT_EQ(s->txtふりがな->text(), "あ") << "a customer outside the list still loads";
        }
        // Each case opens its own slip so the list is built from that case's settings; this one is
        // unloaded and its events flushed before the next opens.
        s->Unload();
        flush();
    }
}

TEST_F(UdenHeader, PostalCodeTypedAndPicked) {
    postal(u"1000001"_s, u"東京都"_s, u"千代田区"_s, u"千代田"_s);
    Uden* s = openUden();
    s->txt郵便番号->setText(u"1000001"_s);
    // Leaving the code box with an empty address looks the code up and joins prefecture, city and
    // town into the first address line.
    leave(s->txt郵便番号);
    EXPECT_EQ(s->txt住所1->text(), "東京都千代田区千代田");
    s->txt住所1->setText(u"手入力"_s);
    leave(s->txt郵便番号);
    EXPECT_EQ(s->txt住所1->text(), "手入力") << "an address already there stays";

    // The 〒 button: a pick replaces the address; nothing picked changes nothing.
    whenShown(u"Frm郵便番号検索"_s, [](Form* w) {
        // Drives the lookup window when it appears: the partial code 100, Enter to search, then
        // Enter on the result grid to take its current row.
        type(w, u"txt郵便番号"_s, u"100"_s);
        key(child(w, u"txt郵便番号"_s), Qt::Key_Return);
        key(child<DataGrid>(w, u"Grid郵便番号"_s), Qt::Key_Return);
    });
    s->cmd郵便->click();
    EXPECT_EQ(s->txt郵便番号->text(), "1000001");
    EXPECT_EQ(s->txt住所1->text(), "東京都千代田区千代田");
    // After a pick the focus moves on to the address line; after a cancel, below, it goes back to
    // the code box.
    EXPECT_EQ(s->focusWidget(), s->txt住所1);
    s->txt住所1->setText(u"残る"_s);
    whenShown(u"Frm郵便番号検索"_s, [](Form* w) { key(w, Qt::Key_Escape); });
    s->cmd郵便->click();
    EXPECT_EQ(s->txt住所1->text(), "残る");
    EXPECT_EQ(s->focusWidget(), s->txt郵便番号);

    // Without a dictionary: the notice, and nothing changes.
    QFile::remove(DataEnv.YubinFilePath);
    s->cmd郵便->click();
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, "郵便番号辞書がありません。確認してください。");
    EXPECT_EQ(boxes.Last().title, "キーチェック");
    EXPECT_EQ(s->txt住所1->text(), "残る");
}

TEST_F(UdenHeader, ClosingDayOutsideTheMonthIsEmptied) {
    Uden* s = openUden();
    s->SSTab1->SetTab(1);
    // Closing days run from 1 to 31: 0 and 32 are emptied on leaving, while both ends, 1 and 31,
    // are kept as typed.
    const std::pair<int, QString> cases[] = {{0, u""_s}, {32, u""_s}, {1, u"1"_s}, {31, u"31"_s}};
    for (const auto& [day, shown] : cases) {
        s->txt締日->SetValue(Value(day));
        leave(s->txt締日);
        EXPECT_EQ(s->txt締日->text(), shown) << day;
    }
}

TEST_F(UdenHeader, DueDateProposals) {
    settings(u"入金予定管理 = 1"_s);
    customer(u"現金客"_s, {{u"売上区分"_s, u"現金"_s}, {u"支払日"_s, 25}, {u"支払月"_s, u"翌月"_s}});
    Uden* s = openUden();
    chooseCustomer(s, u"現金客"_s);
    EXPECT_TRUE(s->Dt入金予定日->GetValue().isNull());
    // Changing the sales kind to on account proposes at once: the closing day counted as 31 makes
    // 5/2 close on 5/31, and 翌月 pays on 6/25.
    s->cmb売上区分->SetText(u"売掛"_s);
    EXPECT_EQ(due(s), QDate(2024, 6, 25)) << "an empty closing day counts as 31";
    s->Dt入金予定日->SetValue(Value());
    s->SSTab1->SetTab(1);
    s->cmb支払月->SetText(u"翌々月"_s);
    leave(s->cmb支払月);
    // 翌々月 moves the payment one month further, from 6/25 to 7/25.
    EXPECT_EQ(due(s), QDate(2024, 7, 25));
    s->cmb支払月->SetText(u"翌月"_s);
    leave(s->cmb支払月);
    EXPECT_EQ(due(s), QDate(2024, 7, 25)) << "a due date shown is kept";

    // 同月 with a closing day on or after the payment day: the message, no date.
    s->Dt入金予定日->SetValue(Value());
    // Closing day 25 meets payment day 25, the equal case of the conflict rule.
    s->txt締日->SetValue(Value(25));
    s->cmb支払月->SetText(u"同月"_s);
    leave(s->cmb支払月);
    EXPECT_TRUE(s->Dt入金予定日->GetValue().isNull());
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, "締日、支払日、支払月の設定が矛盾してます。確認してください");
    EXPECT_EQ(boxes.Last().title, "");

    // The same slip stays open, so the switch is read when the month is left, not only when the
    // slip opens.
    settings(u"入金予定管理 = 0"_s);
    s->cmb支払月->SetText(u"翌月"_s);
    leave(s->cmb支払月);
    EXPECT_TRUE(s->Dt入金予定日->GetValue().isNull()) << "not managed: leaving the month proposes nothing";
}

TEST_F(UdenHeader, PaymentOnAnEmptySlipAndTheLedgerList) {
    Uden* s = openUden();
    s->txt入金->SetValue(Value(100));
    // On a slip with no lines or customer, the click clears the amount rather than keeping it and
    // dates the payment box today.
    s->cmd入金->click();
    EXPECT_EQ(s->txt入金->text(), "");
    EXPECT_EQ(s->txt入金日付->GetValue().toDate().date(), today());
    EXPECT_EQ(focus(), s->txt入金);

    EXPECT_TRUE(s->Button(u"cmd元帳"_s)->isEnabled()) << "the program holds the sales list";
    // UriageList is registered under its name and the slip reopened, so F7 has a form to open and
    // the hand-over values can be read.
    RegisterForm(u"UriageList"_s, [] { return new StandInForm(u"UriageList"_s); });
    s->Unload();
    flush();
    s = openUden();
    ASSERT_TRUE(s->Button(u"cmd元帳"_s)->isEnabled());
    s->cmb顧客名->SetText(u"山田"_s);
    s->txt締日->SetValue(Value(20));
    press(Qt::Key_F7);
    EXPECT_EQ(FormHandOver.List名称, "山田");
    EXPECT_EQ(FormHandOver.List日付.date(), today());
    EXPECT_EQ(FormHandOver.List締日, 20);
    // The slip is recorded in slot 0 of the form stack when the list is opened.
    EXPECT_EQ(FormStack.slot[0], "Uden");
    EXPECT_TRUE(Form::Find(u"UriageList"_s));

    s->cmb顧客名->SetText(QString());
    s->txt日付->SetValue(Value());
    // Closing day 32 is handed over as 0, and the null slip date as an invalid date, so the list
    // receives no out-of-range values.
    s->txt締日->SetValue(Value(32));
    s->cmd元帳_Click();
    EXPECT_EQ(FormHandOver.List名称, "");
    EXPECT_FALSE(FormHandOver.List日付.date().isValid());
    EXPECT_EQ(FormHandOver.List締日, 0);
}

TEST_F(UdenHeader, TypedCodesAreRegisteredWhenTheSwitchIsOn) {
    code(u"売上担当"_s, u"01"_s, u"佐藤"_s);
    // Slot 02 exists with no name; it is the free slot a typed name can fill, while 顧客区分 gets
    // none.
    code(u"売上担当"_s, u"02"_s, Value());
    code(u"敬称"_s, u"01"_s, u"様"_s);
    code(u"敬称"_s, u"02"_s, u"殿"_s);
    code(u"顧客区分"_s, u"01"_s, u"小売"_s);
    // Reads the names of one code kind in code order, an empty slot coming back as an empty
    // string.
    auto words = [this](const QString& kind) {
        QStringList out;
        Recordset rs = DataEnv.DataDB.openRecordset(u"select sname from コードマスタ where kcode = ? order by code"_s, {kind});
        for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
        return out;
    };
    Uden* s = openUden();
    s->cmb担当->SetText(u"田中"_s);
    leave(s->cmb担当);
    EXPECT_EQ(words(u"売上担当"_s), QStringList({u"佐藤"_s, u""_s})) << "switch off";
    EXPECT_EQ(s->cmb担当->Text(), "田中");

    settings(u"担当登録 = 1, 顧客区分 = 1"_s);
    s->cmb担当->SetText(u"田中"_s);
    leave(s->cmb担当);
    // 田中 fills the empty slot 02 instead of adding a code, and the combo lists both names straight
    // away.
    EXPECT_EQ(words(u"売上担当"_s), QStringList({u"佐藤"_s, u"田中"_s}));
    EXPECT_EQ(s->cmb担当->count(), 2);
    EXPECT_EQ(s->cmb担当->Text(), "田中");
    s->cmb顧客区分->SetText(u"卸"_s);
    leave(s->cmb顧客区分);
    EXPECT_EQ(words(u"顧客区分"_s), QStringList{u"小売"_s}) << "no free slot: silently not registered";
    EXPECT_EQ(s->cmb顧客区分->Text(), "卸");
    // 21 characters are cut to 20 and the box keeps the focus, as the customer box does at 25.
    s->cmb担当->SetText(QString(21, u'あ'));
    leave(s->cmb担当);
    EXPECT_EQ(s->cmb担当->Text(), QString(20, u'あ'));
    EXPECT_EQ(focus(), s->cmb担当);

    // Enter in an empty honorific takes the first entry and moves to the sales kind.
    s->cmb敬称->setFocus();
    s->cmb敬称->SetText(QString());
    press(Qt::Key_Return);
    EXPECT_EQ(s->cmb敬称->Text(), "様");
    EXPECT_EQ(focus(), s->cmb売上区分);
}

TEST_F(UdenHeader, FocusMovesOfTheHeader) {
    Uden* s = openUden();
    struct Case {
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    };
    // Each entry is a start box, a key and where the focus must land; Return and Enter go forward,
    // Left back, Up and Down between the postal code and the boxes around it.
    const Case cases[] = {
        {s->cmb担当, Qt::Key_Return, s->cmb顧客名},    {s->cmb担当, Qt::Key_Left, s->txt日付},
        {s->cmb顧客名, Qt::Key_Right, s->cmb敬称},     {s->cmb顧客名, Qt::Key_Left, s->cmb担当},
        {s->cmb敬称, Qt::Key_Right, s->cmb売上区分},   {s->cmb売上区分, Qt::Key_Return, s->txt電話番号},
        {s->cmb売上区分, Qt::Key_Left, s->cmb敬称},    {s->txt郵便番号, Qt::Key_Down, s->txt住所1},
        {s->txt郵便番号, Qt::Key_Up, s->txt電話番号},   {s->cmb顧客区分, Qt::Key_Left, s->txtふりがな},
        {s->cmb税区分, Qt::Key_Enter, s->cmb税端数},   {s->cmb税端数, Qt::Key_Left, s->cmb税区分},
        {s->cmb税処理, Qt::Key_Right, s->txt伝票番号}, {s->chkクイック読込, Qt::Key_Return, s->txt締日},
        {s->chkクイック読込, Qt::Key_Left, s->txt住所2},
    };
    for (const Case& c : cases) {
        c.from->setFocus();
        press(c.key);
        EXPECT_EQ(focus(), c.to) << c.from->objectName().toStdString() << " " << c.key;
        EXPECT_EQ(s->SSTab1->Tab(), 0) << "the moves never switch the tab";
    }
    // The second address line goes on to the product name of the lines.
    s->txt住所2->setFocus();
    press(Qt::Key_Return);
    // The grid can hand the focus to its cell editor, so either the grid or one of its children
    // counts.
    EXPECT_TRUE(focus() == s->Grid明細 || s->Grid明細->isAncestorOf(focus()));
    EXPECT_EQ(s->Grid明細->currentIndex().column(), 1);
    // The pick-only combos take no typed characters, and the tax combos no Delete.
    s->cmb税区分->setFocus();
    press(Qt::Key_A);
    press(Qt::Key_Delete);
    // 外税 is what the tax combo opens with, so an unchanged 外税 shows neither A nor Delete reached
    // it.
    EXPECT_EQ(s->cmb税区分->Text(), "外税");
}

TEST_F(UdenHeader, CustomerLookupFillsTheHeader) {
    customer(u"山田商店"_s, {{u"ふりがな"_s, u"やまだ"_s}, {u"住所1"_s, u"東京都"_s}});
    Uden* s = openUden();
    // The slip date is emptied first so that the lookup's filling in today's date can be seen.
    s->txt日付->SetValue(Value());
    whenShown(u"FrmKokyakuST"_s, [](Form* w) {
        type(w, u"txtかな"_s, u"やま"_s);
        click(w, u"cmd顧客参照"_s);
        doubleClickRow(child<DataGrid>(w, u"Grid参照"_s), 0);
    });
    press(Qt::Key_F4);
    EXPECT_EQ(s->cmb顧客名->Text(), "山田商店");
    EXPECT_EQ(s->txt住所1->text(), "東京都");
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), today());
    EXPECT_TRUE(s->focusWidget() == s->Grid明細 || s->Grid明細->isAncestorOf(s->focusWidget())) << "on into the lines";

    // Closed without a choice: the box keeps its name and gets the focus.
    s->txt住所1->setFocus();
    whenShown(u"FrmKokyakuST"_s, [](Form* w) { key(w, Qt::Key_Escape); });
    s->cmd顧客参照_Click();
    EXPECT_EQ(s->cmb顧客名->Text(), "山田商店");
    EXPECT_EQ(s->focusWidget(), s->cmb顧客名);

    // A lookup library that cannot be loaded: told, and nothing changes.
    QTemporaryDir empty;
    // The component registry is pointed at a file absent from an empty folder, so ClsKokyakuST
    // cannot load; the path is reset right after the key press.
    Com::setRegistryPath(empty.filePath(u"components.reg"_s));
    // F4 is pressed in the first address line, away from the customer box.
    QTest::keyClick(s->txt住所1, Qt::Key_F4);
    Com::setRegistryPath(QString());
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_TRUE(boxes.Last().text.startsWith(u"ClsKokyakuST を使えません。"_s)) << boxes.Last().text.toStdString();
    EXPECT_EQ(s->cmb顧客名->Text(), "山田商店");

    // The bill-to lookup fills only the bill-to name.
    whenShown(u"FrmKokyakuST"_s, [](Form* w) {
        type(w, u"txtかな"_s, u"やま"_s);
        click(w, u"cmd顧客参照"_s);
        doubleClickRow(child<DataGrid>(w, u"Grid参照"_s), 0);
    });
    s->SSTab1->SetTab(2);
    s->cmd請求先->click();
    // Events left by the closing lookup are processed before the tab is checked.
    flush();
    EXPECT_EQ(s->SSTab1->Tab(), 2) << "back from the lookup window is no return to the screen";
    EXPECT_EQ(s->txt請求先名->text(), "山田商店");
    EXPECT_EQ(s->focusWidget(), s->txt請求先名);
}

}  // namespace

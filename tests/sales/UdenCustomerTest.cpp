// The customer-detail panel of the sales slip.
#include "SalesFixture.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

class UdenCustomer : public UdenTest {
protected:
    // The panel is opened the way a user would, by clicking its button.
    void openPanel(Uden* s) { s->Button(u"cmd顧客詳細"_s)->click(); }
};

TEST_F(UdenCustomer, OpensEmptyOrWithTheHeader) {
    // The company settings are changed before the slip opens.
    settings(u"税区分 = '内税', 売上区分 = '現金'"_s);
    Uden* s = openUden();
    openPanel(s);
    ASSERT_TRUE(s->Con顧客詳細->isVisible());
    EXPECT_EQ(s->txtS顧客名->text(), "");
    EXPECT_EQ(s->cmbS税区分->Text(), "内税");
    // The sales kind shows 売掛 although the company setting is 現金.
    EXPECT_EQ(s->cmbS売上区分->Text(), "売掛") << "not the company's sales kind";
    // 同月 is not in the panel's list, which the header case below relies on.
    EXPECT_EQ(items(s->cmbS支払月), QStringList({u"当月"_s, u"翌月"_s, u"翌々月"_s, u"３カ月"_s, u"６カ月"_s}));
    EXPECT_EQ(s->cmbS支払月->Text(), "");
    EXPECT_EQ(focus(), s->txtS顧客名);
    s->cmdS顧客詳細閉じる_Click();

    // From the header: its values, a payment month outside the panel's list
    // included; leaving the name box reads the master instead.
    customer(u"山田"_s, {{u"住所1"_s, u"東京都"_s}, {u"税区分"_s, Value()}, {u"売上区分"_s, Value()},
                         {u"締日"_s, 0}, {u"支払日"_s, 15}, {u"登録日"_s, Value(QDate(2020, 4, 1))},
                         {u"請求先名"_s, u"山田本社"_s}, {u"mail"_s, u"a@b"_s}});
    // The header is filled with values that differ from the master row, so the panel's first
    // contents can be traced to the header.
    s->cmb顧客名->SetText(u"山田"_s);
    s->txt住所1->setText(u"見出しの住所"_s);
    s->cmb支払月->SetText(u"同月"_s);
    s->txt締日->SetValue(Value(20));
    s->chkクイック読込->setChecked(true);
    openPanel(s);
    EXPECT_EQ(s->txtS顧客名->text(), "山田");
    EXPECT_EQ(s->txtS住所1->text(), "見出しの住所");
    EXPECT_EQ(s->cmbS支払月->Text(), "同月");
    EXPECT_EQ(s->txtS締日->text(), "20");
    EXPECT_TRUE(s->ChkS顧客クイック->isChecked());
    // Leaving the name box reads the master row and replaces what came from the header.
    press(Qt::Key_Tab);
    EXPECT_EQ(s->txtS住所1->text(), "東京都");
    EXPECT_EQ(s->cmbS支払月->Text(), "");
    EXPECT_EQ(s->txtS締日->text(), "") << "a stored 0 shows empty";
    EXPECT_EQ(s->txtS支払日->text(), "15");
    EXPECT_EQ(s->cmbS税区分->Text(), "内税") << "Null: the company's";
    EXPECT_EQ(s->cmbS売上区分->Text(), "現金") << "Null: the company's";
    EXPECT_EQ(s->DtS登録日->GetValue().toDate().date(), QDate(2020, 4, 1));
    EXPECT_EQ(s->txtS請求先名->text(), "山田本社");
    EXPECT_EQ(s->txtSMail->text(), "a@b");
    // The quick box is cleared by the read, even though the header had it checked.
    EXPECT_FALSE(s->ChkS顧客クイック->isChecked());
}

TEST_F(UdenCustomer, RegistersOneRowAndCopiesItIntoTheSlip) {
    // The company's sales kind is 現金 here, while the master row's is Null.
    settings(u"売上区分 = '現金'"_s);
    customer(u"山田"_s, {{u"締日"_s, 0}, {u"売上区分"_s, Value()}, {u"請求先名"_s, u"山田本社"_s},
                         {u"登録日"_s, Value(QDate(2020, 4, 1))}, {u"支払日"_s, 10}});
    Uden* s = openUden();
    openPanel(s);
    s->txtS顧客名->setText(u"山田"_s);
    press(Qt::Key_Tab);
    s->txtS住所1->setText(u"大阪"_s);
    s->txtS請求先名->setText(u"別の請求先"_s);
    // The sales-kind combo is blanked before the row is saved.
    s->cmbS売上区分->SetText(QString());
    boxes.Answer(R::Yes);
    s->Entry顧客詳細();
    // Only the confirmation box appears.
    ASSERT_EQ(boxes.Shown().size(), 1) << "no completion notice";
    EXPECT_EQ(boxes.Last().title, "登録の確認");
    EXPECT_EQ(master(u"山田"_s, u"住所1"_s).toString(), "大阪");
    EXPECT_EQ(master(u"山田"_s, u"締日"_s).toInt(), 0) << "an empty box leaves the stored 0";
    EXPECT_EQ(master(u"山田"_s, u"支払日"_s).toInt(), 10);
    // The master's 売上区分 comes out 現金 although the combo was blanked.
    EXPECT_EQ(master(u"山田"_s, u"売上区分"_s).toString(), "現金");
    EXPECT_EQ(master(u"山田"_s, u"請求先名"_s).toString(), "山田本社") << "never written";
    EXPECT_EQ(master(u"山田"_s, u"登録日"_s).toDate().date(), QDate(2020, 4, 1));
    EXPECT_EQ(s->cmb顧客名->Text(), "山田");
    EXPECT_EQ(s->txt住所1->text(), "大阪");
    // The header takes the panel's 請求先名, even though the master keeps its old one.
    EXPECT_EQ(s->txt請求先名->text(), "別の請求先");
    EXPECT_EQ(s->txtS顧客名->text(), "") << "the panel is emptied and stays shown";
    EXPECT_TRUE(s->Con顧客詳細->isVisible());
    EXPECT_EQ(focus(), s->txtS顧客名);

    // A new name adds a row, dated today; the closing day is written when given.
    s->txtS顧客名->setText(u"新規"_s);
    s->txtS締日->SetValue(Value(20));
    s->ChkS顧客クイック->setChecked(true);
    boxes.Answer(R::Yes);
    // F5 registers the panel's row the same way Entry顧客詳細 does.
    press(Qt::Key_F5);
    EXPECT_EQ(master(u"新規"_s, u"登録日"_s).toDate().date(), today());
    EXPECT_EQ(master(u"新規"_s, u"締日"_s).toInt(), 20);
    EXPECT_EQ(master(u"新規"_s, u"売上区分"_s).toString(), "売掛");
    EXPECT_TRUE(master(u"新規"_s, u"クイック"_s).toBool());
    EXPECT_TRUE(master(u"新規"_s, u"請求先名"_s).isNull());

    // No, or an empty name: nothing changes.
    s->txtS顧客名->setText(u"断る"_s);
    // Declining the confirmation leaves the master untouched.
    boxes.Answer(R::No);
    press(Qt::Key_F5);
    s->txtS顧客名->clear();
    // An empty name registers nothing, and no box answer is queued for it.
    press(Qt::Key_F5);
    // Only 山田 and 新規 are stored.
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 顧客マスタ"_s).toInt(), 2);
    EXPECT_EQ(s->cmb顧客名->Text(), "新規");
}

TEST_F(UdenCustomer, AFailedRegisterIsReportedAndChangesNothing) {
    Uden* s = openUden();
    openPanel(s);
    s->txtS顧客名->setText(u"書けない"_s);
    s->txtS住所1->setText(u"住所"_s);
    expectFailedSaveChangesNothing([&] { s->Entry顧客詳細(); });
    EXPECT_EQ(s->cmb顧客名->Text(), "") << "the header is not filled";
    EXPECT_EQ(s->txtS顧客名->text(), "書けない") << "the panel keeps its content";
}

TEST_F(UdenCustomer, KeysOfThePanelCombosAndTwoHeaderFields) {
    Uden* s = openUden();
    openPanel(s);
    struct Case {
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    };
    // Each case gives the focus target after one key press, from the starting widget.
    const Case cases[] = {
        {s->cmbS敬称, Qt::Key_Return, s->cmbS顧客区分}, {s->cmbS敬称, Qt::Key_Left, s->txtS顧客名},
        {s->cmbS顧客区分, Qt::Key_Right, s->txtSふりがな}, {s->cmbS税区分, Qt::Key_Left, s->txtSMail},
        {s->cmbS税端数, Qt::Key_Return, s->cmbS税処理},   {s->cmbS税処理, Qt::Key_Right, s->cmbS売上区分},
        {s->cmbS売上区分, Qt::Key_Return, s->txtS締日},   {s->cmbS売上区分, Qt::Key_Left, s->cmbS税処理},
    };
    for (const Case& c : cases) {
        c.from->setFocus();
        press(c.key);
        EXPECT_EQ(focus(), c.to) << c.from->objectName().toStdString();
    }
    // These three combos take no typed letter or Delete, so their text stays the same.
    for (ComboBox* c : {s->cmbS税区分, s->cmbS売上区分, s->cmbS支払月}) {
        const QString before = c->Text();
        c->setFocus();
        press(Qt::Key_A);
        press(Qt::Key_Delete);
        EXPECT_EQ(c->Text(), before) << c->objectName().toStdString();
    }
    s->cmbS敬称->setFocus();
    press(Qt::Key_A);
    EXPECT_EQ(s->cmbS敬称->Text(), "a") << "the honorific takes typing";
}

}  // namespace

// The quotation screen's saved quotations: the register panel, the save,
// loading by number and by the arrows, the delete and the transfer.
#include "QuotesFixture.h"

#include "app/base/FormHandOver.h"
#include "app/quotes/quote_store.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TextBox.h"

using namespace Qt::StringLiterals;
using namespace 見積;

namespace {

// Fixture for saved quotations; it builds a one-line quotation and clicks the register panel's
// buttons by index.
class MitumoriDocuments : public MitumoriTest {
protected:
    void quotation(const QString& customer) {
        s->cmb顧客名->SetText(customer);
        // The line A, 2 × 100 = 200, is written straight into the work table, so the grid is
        // rebound and the totals recalculated before the screen shows it.
        DataEnv.WorkDB.execute(u"update work.w見積明細 set 商品名 = 'A', 数量 = 2, 単価 = 100, 金額 = 200 where 行番号 = 1"_s);
        g->Rebind();
        s->Calc明細();
    }
    // The index picks which of the panel's cmd登録サブ buttons is clicked.
    void choose(int index) { QTest::mouseClick(s->findChild<CommandButton*>(u"cmd登録サブ%1"_s.arg(index)), Qt::LeftButton); }
    int saved() const { return int(DataEnv.DataDB.scalar(u"select count(*) from 見積書ヘッダ"_s).toInt()); }
};

TEST_F(MitumoriDocuments, TheRegisterPanelChecksThenSaves) {
    settings(u"見積書番号MAX = 4"_s);
    openQuote();
    s->Cnメモ->show();
    // F5 on the date box opens the register panel and hides the memo panel.
    QTest::keyClick(s->txt日付, Qt::Key_F5);
    EXPECT_TRUE(s->SelEnt->isVisible());
    EXPECT_FALSE(s->Cnメモ->isVisible());
    choose(1);
    // The checks come before any question: an empty customer gives the required-field message,
    // sends focus to the customer box and closes the panel.
    EXPECT_EQ(messages(), QStringList{u"入力必須項目が空白です。"_s}) << "no customer";
    EXPECT_EQ(focus(), s->cmb顧客名);
    EXPECT_FALSE(s->SelEnt->isVisible());

    s->cmb顧客名->SetText(u"甲"_s);
    s->cmd登録_Click();
    choose(1);
    EXPECT_EQ(messages().constLast(), u"登録商品データがありません。"_s) << "no line with a quantity";

    quotation(u"甲"_s);
    s->cmd登録_Click();
    boxes.Answer(R::No);
    // With No the panel stays open and nothing is saved.
    choose(0);
    EXPECT_EQ(messages().constLast(), u" 甲 を登録します。よろしいですか"_s);
    EXPECT_TRUE(s->SelEnt->isVisible()) << "No keeps the panel";
    EXPECT_EQ(saved(), 0);

    choose(1);
    EXPECT_EQ(saved(), 1);
    EXPECT_EQ(messages().constLast(), u" 甲 を登録しました。"_s);
    // With MAX 4 the saved quotation takes number 5, and the cleared screen offers 6.
    EXPECT_EQ(s->txt伝票番号->text(), u"6"_s) << "cleared with the next number";
    EXPECT_TRUE(s->cmb顧客名->Text().isEmpty());
    // The single line of 200 gives a stored header amount of 210.
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 金額 from 見積書ヘッダ where 伝票番号 = 5"_s).toMoney(), Money::fromInt(210));

    s->cmd登録_Click();
    // Esc on the date box closes the register panel.
    QTest::keyClick(s->txt日付, Qt::Key_Escape);
    EXPECT_FALSE(s->SelEnt->isVisible());
}

// The number shown was taken by another save meanwhile: the quotation is
// stored under the next free number and the user told; a loaded quotation
// saved again replaces itself.
TEST_F(MitumoriDocuments, ANumberTakenMeanwhileIsStoredUnderTheNextAndTold) {
    openQuote();
    ASSERT_EQ(s->txt伝票番号->text(), u"1"_s);
    // Another quotation under number 1 is stored straight through the store, taking the number the
    // screen still shows.
    見積書Header other;
    other.伝票番号 = 1, other.日付 = today(), other.名称 = u"他社"_s;
    Entry見積書(other, 自社情報Settings);
    quotation(u"甲"_s);
    boxes.Clear();
    s->Entry見積書(true);
    EXPECT_EQ(messages(), QStringList{u"伝票番号 1 は他の伝票で使われていたため、伝票番号 2 で登録しました。"_s});
    s->txt伝票番号->setText(u"2"_s);
    // Quotation 2 is read back and saved again; it replaces itself instead of taking 3, so the
    // headers in number order are 他社 then 甲.
    s->Read見積書();
    ASSERT_EQ(s->cmb顧客名->Text(), u"甲"_s);
    s->Entry見積書(true);
    const auto owners = [] { return DataEnv.DataDB.scalar(u"select group_concat(名称, ',') from (select 名称 from 見積書ヘッダ order by 伝票番号)"_s).toString(); };
    EXPECT_EQ(owners(), u"他社,甲"_s);
}

// Quantity × price beyond what the amount's rounding takes is refused where
// it is typed and at the save, naming the line and the limit.
TEST_F(MitumoriDocuments, AnAmountBeyondTheRoundingLimitIsRefused) {
    openQuote();
    quotation(u"甲"_s);
    g->setFocus();
    g->SetCurrentCell(0, 数量);
    // 999999 × 100 = 99,999,900 fits; the price 99999999 would give 99,999,899,000,001, past
    // ±9,999,999,999.99, so that entry is refused and the price stays 100.
    typeText(u"999999"_s);
    press(Qt::Key_Return);
    g->SetCurrentCell(0, 単価);
    typeText(u"99999999"_s);
    press(Qt::Key_Return);
    const QString beyond = u"1行目の金額（数量×単価）が上限 ±9,999,999,999.99 を超えています。"_s;
    EXPECT_EQ(messages(), QStringList{beyond});
    EXPECT_EQ(g->Cell(0, 単価).toMoney(), Money::fromInt(100));
    // The price is written past the grid's check, so that the save check must refuse it with the
    // same message.
    DataEnv.WorkDB.execute(u"update work.w見積明細 set 単価 = 99999999 where 行番号 = 1"_s);
    g->Rebind();
    boxes.Clear();
    EXPECT_FALSE(s->見積書EntryCheck());
    EXPECT_EQ(messages(), QStringList{beyond});
}

TEST_F(MitumoriDocuments, AFailedSaveIsReportedAndKeepsTheScreen) {
    openQuote();
    quotation(u"甲"_s);
    expectFailedSaveChangesNothing([&] { s->Entry見積書(true); });
    EXPECT_EQ(s->cmb顧客名->Text(), u"甲"_s);
}

TEST_F(MitumoriDocuments, NumbersLoadBrowseAndDelete) {
    // Quotation 7 has Null payment terms and tax kind and one detail line; 8 has terms but no
    // detail lines.
    exec(u"insert into 見積書ヘッダ (伝票番号, 名称, 支払条件, 件名, 売上伝票番号, 税区分) values "
         "(7, '乙', null, '件A', 55, null), (8, '丙', '月末', null, null, '内税')"_s);
    exec(u"insert into 見積書 (伝票番号, 伝票区分, 行番号, 日付, 商品名, 数量, 単価, 金額) values "
         "(7, 1, 0, '2024-03-01 00:00:00', 'P', 1, 300, 300)"_s);
    code(u"支払条件"_s, u"01"_s, u"現金"_s);
    openQuote();
    s->txt伝票番号->setFocus();
    s->txt伝票番号->clear();
    typeText(u"007"_s);
    // Leaving the box with 007 reads quotation 7, while the box keeps the zeros as typed.
    leave(s->txt伝票番号);
    EXPECT_EQ(s->txt伝票番号->text(), u"007"_s);
    EXPECT_EQ(s->cmb顧客名->Text(), u"乙"_s);
    EXPECT_EQ(s->cmb支払条件->Text(), u"現金"_s) << "Null: the list's first entry";
    EXPECT_EQ(s->cmb税区分->Text(), u"外税"_s) << "Null: as cleared";
    EXPECT_EQ(s->txt売上伝票番号->text(), u"55"_s);
    EXPECT_EQ(s->txt日付->GetValue().toDate().date(), QDate(2024, 3, 1));
    EXPECT_EQ(g->Cell(0, 商品名).toString(), u"P"_s);
    EXPECT_EQ(total(s->txt税抜計), u"300"_s);

    // Next from 7 reads 8; it has no lines, so the grid's first row is empty and its Null subject
    // shows as empty.
    s->cmdMonNext_Click();
    EXPECT_EQ(s->txt伝票番号->text(), u"8"_s);
    EXPECT_EQ(s->cmb支払条件->Text(), u"月末"_s);
    EXPECT_EQ(s->txt件名->text(), u""_s);
    EXPECT_TRUE(g->Cell(0, 商品名).isNull());
    s->cmdMonNext_Click();
    EXPECT_EQ(s->txt伝票番号->text(), u"9"_s);
    EXPECT_TRUE(s->cmb顧客名->Text().isEmpty()) << "past the last: a cleared screen";
    // From 1 the previous arrow stays at 1.
    s->txt伝票番号->setText(u"1"_s);
    s->cmdMonBef_Click();
    EXPECT_EQ(s->txt伝票番号->text(), u"1"_s);

    s->txt伝票番号->setText(u"8"_s);
    boxes.Answer(R::No);
    s->cmd削除_Click();
    EXPECT_EQ(messages().constLast(), u"8  を削除します。よろしいですか"_s);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 見積書ヘッダ where 伝票番号 = 8"_s).toInt(), 1);
    boxes.Answer(R::Yes);
    // F6 deletes after Yes; only the question is shown, and the screen clears to the counter's
    // next number, 1, since nothing has been saved.
    QTest::keyClick(s->txt日付, Qt::Key_F6);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 見積書ヘッダ where 伝票番号 = 8"_s).toInt(), 0);
    EXPECT_EQ(messages().size(), 2) << "no completion message";
    EXPECT_EQ(s->txt伝票番号->text(), u"1"_s) << "the next number of the counter";
}

TEST_F(MitumoriDocuments, TheTransferHandsTheQuotationToANewSalesSlip) {
    // A form named Uden is registered so that the transfer has a sales-slip screen to open.
    RegisterForm(u"Uden"_s, [] { return new StandInForm(u"Uden"_s); });
    settings(u"売上伝票番号MAX = 30"_s);
    openQuote();
    quotation(u"甲"_s);
    s->txt締日->SetValue(Value());
    boxes.Answer(R::No);
    // F10 asks first; after No the transfer flag stays false.
    QTest::keyClick(s->txt日付, Qt::Key_F10);
    EXPECT_EQ(messages().constLast(), u"見積書を売上伝票 に転記します。よろしいですか"_s);
    EXPECT_FALSE(FormHandOver.見積転記Flag);
    boxes.Answer(R::Yes);
    s->cmd転記_Click();
    EXPECT_TRUE(FormHandOver.見積転記Flag);
    // The sales number handed over is MAX + 1 = 31, while the stored MAX stays 30, as checked
    // below.
    EXPECT_EQ(FormHandOver.見積転記伝票番号, u"31"_s);
    EXPECT_EQ(FormHandOver.見積転記見積番号, s->txt伝票番号->text());
    EXPECT_TRUE(Form::Find(u"Uden"_s));
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select 名称 from work.w見積転記ヘッダ"_s).toString(), u"甲"_s);
    // The header's Null closing day reaches the transfer header as Null.
    EXPECT_TRUE(DataEnv.WorkDB.scalar(u"select 締日 from work.w見積転記ヘッダ"_s).isNull());
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 売上伝票番号MAX from 自社情報"_s).toInt(), 30) << "only reserved";
    // The transfer hand-over is cleared so that later tests start without a pending transfer.
    FormHandOver.Clear見積転記();
}

}  // namespace

// The quotation list: the search, marks and delete on a started program's
// files, and the list screen's keys, marks, delete, print panel and opening.
#include "QuotesFixture.h"

#include "../finders/Drive.h"
#include "app/base/FormHandOver.h"
#include "app/quotes/MitumoriList.h"
#include "app/quotes/quote_list.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// Adds 見積書ヘッダ rows to the data file and reads back the work table w見積一覧 that Read見積一覧 fills, as
// its 伝票番号 values joined by commas in the order the read inserted them.
class QuoteList : public MitumoriTest {
protected:
    // A header: number, day of May 2024, customer, staff, subject, amount, slip.
    void header(int n, int day, const QString& name, const QString& staff = u""_s, const Value& subject = Value(),
                const Value& amount = Value(Money::fromInt(100)), const Value& slip = Value()) {
        // Each call adds one header in May 2024, so `day` must lie between 1 and 31. The amount
        // defaults to 100 and the slip to Null, so a test passes Value(Money()) or Value(0) only
        // where it checks what the list makes of a zero.
        exec(u"insert into 見積書ヘッダ (伝票番号, 日付, 名称, 担当者, 件名, 金額, 売上伝票番号) values (?, ?, ?, ?, ?, ?, ?)"_s,
             {Value(n), Value(Date(QDate(2024, 5, day))), Value(name), Value(staff), subject, amount, slip});
    }
    QString numbers() const {
        QStringList out;
        // Ordering by rowid keeps the order the read wrote, so the string shows the sort the
        // filter asked for. An empty table gives an empty string.
        for (Cursor c = DataEnv.WorkDB.openCursor(u"select 伝票番号 from work.w見積一覧 order by rowid"_s); !c.eof(); c.moveNext())
            out << QString::number(c[0].toInt());
        return out.join(u',');
    }
    // Reads with the second argument false. The checks further down show that mode keeps a zero 金額
    // as zero, while true turns a zero 金額 and a zero 売上伝票番号 into Null.
    QString search(見積一覧Filter f) {
        Read見積一覧(f, false);
        return numbers();
    }
};

// The four headers are chosen so each filter keeps a different subset. Headers 1 and 2 differ only
// in the letter case of a name holding a quote, header 3 has no 件名, and header 4's 件名 holds both 机
// and 椅子.
TEST_F(QuoteList, TheSearchTakesItsConditionsAsTheyStand) {
    header(1, 3, u"O'Neil"_s, u"山田"_s, Value(u"机 100% off"_s));
    header(2, 1, u"o'neil"_s, u"佐藤"_s, Value(u"椅子"_s), Value(Money()), Value(0));
    header(3, 20, u"乙"_s, u"山田"_s, Value(), Value(Money::fromInt(5)), Value(44));
    header(4, 31, u"乙"_s, u"佐藤"_s, Value(u"机と椅子"_s));
    EXPECT_EQ(search({}), u"1,2,3,4"_s) << "no order: stored order";
    // The days are 3, 1, 20 and 31, so sorting by date puts header 2 first.
    EXPECT_EQ(search({.表示順 = u"日付順"_s}), u"2,1,3,4"_s);
    // The rows of 佐藤 (2, 4) come ahead of those of 山田 (1, 3), and within each name the rows keep
    // their stored order.
    EXPECT_EQ(search({.表示順 = u"担当者順"_s}), u"2,4,1,3"_s) << "ties in stored order";
    // The quote in the name does not break the query, and both O'Neil and o'neil match.
    EXPECT_EQ(search({.顧客名 = u"O'NEIL"_s}), u"1,2"_s) << "bound, without regard to case";
    // Both bounds count: days 3 and 20 are kept, and days 1 and 31 fall outside.
    EXPECT_EQ(search({.開始 = QDate(2024, 5, 3), .終了 = QDate(2024, 5, 20)}), u"1,3"_s);
    EXPECT_EQ(search({.終了 = QDate(2024, 5, 2)}), u"2"_s);
    EXPECT_EQ(search({.担当者 = u"佐藤"_s}), u"2,4"_s);
    // A 件名 matches on a part of its text. Header 3's Null 件名 and header 2's 椅子 do not match.
    EXPECT_EQ(search({.件名 = u"机"_s}), u"1,4"_s);
    EXPECT_EQ(search({.件名 = u"机*椅子"_s}), u"4"_s) << "* keeps its meaning";
    EXPECT_EQ(search({.件名 = u"%"_s}), u"1"_s) << "% matches itself";
    EXPECT_EQ(search({.件名 = u"_"_s}), u""_s);

    // With true, header 2's zero amount and zero slip read as Null, while header 3's slip 44
    // stays.
    Read見積一覧({}, true);
    EXPECT_TRUE(DataEnv.WorkDB.scalar(u"select 金額 from work.w見積一覧 where 伝票番号 = 2"_s).isNull());
    EXPECT_TRUE(DataEnv.WorkDB.scalar(u"select 売上伝票番号 from work.w見積一覧 where 伝票番号 = 2"_s).isNull());
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select 売上伝票番号 from work.w見積一覧 where 伝票番号 = 3"_s).toInt(), 44);
    Read見積一覧({}, false);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select 金額 from work.w見積一覧 where 伝票番号 = 2"_s).toMoney(), Money());
    // A fresh read leaves every チェック at 0, so no row starts marked.
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from work.w見積一覧 where チェック <> 0"_s).toInt(), 0);

    // Adds headers numbered 10 to 1006, which is 997 rows, for 1001 in all.
    exec(u"WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 1006) "
         "insert into 見積書ヘッダ (伝票番号, 名称) select i, 'x' from n"_s);
    // With 1001 headers stored, the read reports 1000.
    EXPECT_EQ(Read見積一覧({}, false), 1000);
}

TEST_F(QuoteList, MarkedQuotationsAreDeletedWhole) {
    header(1, 1, u"甲"_s);
    header(2, 2, u"乙"_s);
    // Quotation 1 has two lines, one of them with 伝票区分 5. Quotation 2 has one line.
    exec(u"insert into 見積書 (伝票番号, 伝票区分, 行番号, 商品名) values (1, 1, 0, 'A'), (1, 5, 1, ' 消費税'), (2, 1, 0, 'B')"_s);
    Read見積一覧({}, false);
    // With no row marked, the delete returns 0 and removes nothing.
    EXPECT_EQ(Delete見積一覧(), 0);
    DataEnv.WorkDB.execute(u"update work.w見積一覧 set チェック = 1 where 伝票番号 = 1"_s);
    EXPECT_EQ(Delete見積一覧(), 1);
    // Both of quotation 1's lines go, including the 伝票区分 5 row, while header 2 stays.
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 見積書 where 伝票番号 = 1"_s).toInt(), 0);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 見積書ヘッダ"_s).toInt(), 1);
    // OnOff見積一覧(true) sets チェック on every row that is left.
    OnOff見積一覧(true);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from work.w見積一覧 where チェック = 0"_s).toInt(), 0);
}

// MonthOf moves from the given date's month by the step and returns the first and last day of that
// month; the day of the month plays no part. For example, 31 January plus 1 gives 1 to 29 February
// 2024, and a step of -1 from January crosses into December of the year before.
TEST_F(QuoteList, MonthsStepFromTheStartDate) {
    EXPECT_EQ(MonthOf(QDate(2024, 4, 15), 1), std::pair(QDate(2024, 5, 1), QDate(2024, 5, 31)));
    EXPECT_EQ(MonthOf(QDate(2024, 1, 31), 1), std::pair(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(MonthOf(QDate(2024, 1, 10), -1), std::pair(QDate(2023, 12, 1), QDate(2023, 12, 31)));
}

TEST_F(QuoteList, TheScreenSearchesMarksDeletesAndOpens) {
    header(1, 3, u"甲"_s);
    header(2, 9, u"乙"_s);
    auto* l = open<MitumoriList>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), u"見積一覧"_s);
    EXPECT_EQ(l->Grid見積一覧->RowCount(), 0) << "opened from the menu: an empty list";
    // F10 on an empty list shows no message.
    QTest::keyClick(l, Qt::Key_F10);
    EXPECT_TRUE(messages().isEmpty());
    // Delete on an empty list: nothing said.
    QTest::keyClick(l, Qt::Key_F6);
    EXPECT_TRUE(messages().isEmpty());

    l->cmd読込_Click();
    EXPECT_EQ(l->txt開始->GetValue().toDate().date(), QDate(2024, 5, 1)) << "the current month";
    EXPECT_EQ(l->Grid見積一覧->RowCount(), 2);
    // With rows listed but none marked, F6 refuses with this message.
    QTest::keyClick(l, Qt::Key_F6);
    EXPECT_EQ(messages(), QStringList{u"行が指定されていません。行指定してください。"_s});

    // Double-clicking row 1, which holds quotation 2, sets its チェック in the work table.
    doubleClickRow(l->Grid見積一覧, 1, MitumoriList::C顧客名);
    EXPECT_TRUE(DataEnv.WorkDB.scalar(u"select チェック from work.w見積一覧 where 伝票番号 = 2"_s).toBool());
    // Queues the reply to the delete question. Answering No keeps both rows and their marks.
    boxes.Answer(R::No);
    l->cmd削除_Click();
    EXPECT_EQ(messages().constLast(), u"指定された見積書 を削除します。よろしいですか"_s);
    EXPECT_EQ(l->Grid見積一覧->RowCount(), 2) << "No keeps the marks";
    boxes.Answer(R::Yes);
    l->cmd削除_Click();
    EXPECT_EQ(l->Grid見積一覧->RowCount(), 1);
    // The three messages are F6's refusal and the two delete questions.
    EXPECT_EQ(messages().size(), 3) << "no completion message";

    // F11 marks row 0 and F12 clears it again.
    QTest::keyClick(l, Qt::Key_F11);
    EXPECT_TRUE(l->Grid見積一覧->Cell(0, MitumoriList::Cチェック).toBool());
    QTest::keyClick(l, Qt::Key_F12);
    EXPECT_FALSE(l->Grid見積一覧->Cell(0, MitumoriList::Cチェック).toBool());

    // Leaving the order empty shows 日付順; typing into it changes nothing.
    l->cmd検索条件_Click();
    l->Cmb表示順->setFocus();
    QTest::keyClicks(l->Cmb表示順, u"xy"_s);
    QTest::keyClick(l->Cmb表示順, Qt::Key_Tab);
    EXPECT_EQ(l->Cmb表示順->Text(), u"日付順"_s);

    // 印刷 shows the SelEnt panel, and choice 2 hides it.
    l->cmd印刷_Click();
    EXPECT_TRUE(l->SelEnt->isVisible());
    l->cmd印刷サブ_Click(2);
    EXPECT_FALSE(l->SelEnt->isVisible());

    // F8 opens Mitumori on the current row, which is quotation 1.
    l->Grid見積一覧->SetCurrentRow(0);
    QTest::keyClick(l, Qt::Key_F8);
    auto* q = qobject_cast<Mitumori*>(Form::Find(u"Mitumori"_s));
    ASSERT_TRUE(q);
    // The quotation is loaded only once the form is active. After that, FormHandOver.Open見積番号 is
    // emptied.
    QApplication::setActiveWindow(q);
    flush();
    EXPECT_EQ(q->txt伝票番号->text(), u"1"_s);
    EXPECT_EQ(q->cmb顧客名->Text(), u"甲"_s) << "the quotation is loaded";
    EXPECT_TRUE(FormHandOver.Open見積番号.isEmpty());
}

// F1 shows MainMenu while the list stays loaded. Esc then closes the list for good.
TEST_F(QuoteList, BackWithAnEmptyStackKeepsTheListEscClosesIt) {
    auto* l = open<MitumoriList>();
    ASSERT_TRUE(l);
    QTest::keyClick(l, Qt::Key_F1);
    EXPECT_TRUE(Form::Find(u"MainMenu"_s));
    EXPECT_EQ(Form::Find(u"MitumoriList"_s), l) << "stays loaded behind the menu";
    // The QPointer becomes null once the widget is destroyed, and flush lets the deferred deletion
    // run.
    QPointer<MitumoriList> alive(l);
    QTest::keyClick(l, Qt::Key_Escape);
    flush();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(QuoteList, AHandOverOpensOnTheCustomersMonth) {
    // Two March headers for different customers, so the name filter is seen to work.
    exec(u"insert into 見積書ヘッダ (伝票番号, 日付, 名称) values (5, '2024-03-10 00:00:00', '甲'), (6, '2024-03-11 00:00:00', '乙')"_s);
    FormHandOver.List名称 = u"甲"_s;
    auto* l = open<MitumoriList>();
    ASSERT_TRUE(l);
    // With List名称 set but no List日付, the list opens empty and keeps List名称.
    EXPECT_EQ(l->Grid見積一覧->RowCount(), 0) << "one field alone: nothing";
    EXPECT_EQ(FormHandOver.List名称, u"甲"_s);
    FormHandOver.List日付 = Date(QDate(2024, 3, 10));
    // Clearing the active window first makes the next activation a real change, so the list
    // handles it again.
    QApplication::setActiveWindow(nullptr);
    l->activateWindow();
    QApplication::setActiveWindow(l);
    flush();
    // The 10 March date gives the whole month: 1 to 31 March. Only 甲's quotation 5 is listed, and
    // both hand-over fields are emptied.
    EXPECT_EQ(l->txt開始->GetValue().toDate().date(), QDate(2024, 3, 1));
    EXPECT_EQ(l->txt終了->GetValue().toDate().date(), QDate(2024, 3, 31));
    EXPECT_EQ(l->Grid見積一覧->RowCount(), 1);
    EXPECT_TRUE(FormHandOver.List名称.isEmpty());
    EXPECT_FALSE(FormHandOver.List日付.isValid());
    l->txt開始->SetValue(Value(Date(QDate(2024, 3, 15))));
    // The next month is reckoned from the start date: 15 March steps to 1 April.
    l->cmdMonNext_Click();
    EXPECT_EQ(l->txt開始->GetValue().toDate().date(), QDate(2024, 4, 1));
}

}  // namespace

// The invoice list screen: the conditions, the ticks, the hand-over to the
// sales list, and the batch prints through the print dialog's script.
#include "PrintToPdf.h"
#include "SalesFixture.h"

#include "app/base/FormHandOver.h"
#include "app/core/dates.h"
#include "app/lists/SeikyuList.h"
#include "app/printing/PrintHandOver.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"
#include "report/EngineFixture.h"
#include "support/ScreenFixture.h"

#include <QButtonGroup>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class BatchScreen : public ScreenFixture<SeikyuList>, protected SalesRows {
protected:
    void SetUp() override {
        for (const char* name : {"MainMenu", "Hint", "UriageList"})
            RegisterForm(QString::fromLatin1(name), [name] { return new StandInForm(QString::fromLatin1(name)); });
        ScreenFixture::SetUp();
        setToday(QDate(2024, 3, 10));
    }
    void TearDown() override {
        report::PreviewWindow::closeAll();
        ScreenFixture::TearDown();
    }
    static void key(QWidget* w, int k) { QTest::keyClick(w, Qt::Key(k)); }
    // Three customers of closing day 20 owing at 2024/02/20, one paid up.
    static void customers() {
        const char* names[] = {"甲", "乙", "丙", "丁"};
        const int balances[] = {1000, 2000, 3000, 0};
        for (int i = 0; i < 4; ++i) {
            const QString name = QString::fromUtf8(names[i]);
            customer(name, 20, u"か%1"_s.arg(i));
            ledger({"2024-02-10 10:00:00", 100 + i, 1, 1, name, u"品"_s + name, 1, balances[i], balances[i], {}, {}, {},
                    {}, u"外税"_s, balances[i]});
        }
    }
    SeikyuList* read() {
        customers();
        SeikyuList* s = open();
        s->txt締日->setText(u"20"_s);
        s->Button(u"cmd読込"_s)->click();
        return s;
    }
    static void run(SeikyuList* s, int option) {
        s->Button(u"cmd印刷"_s)->click();
        s->opt印刷選択->button(option)->setChecked(true);
        s->cmd実行印刷_Click();
    }
};

TEST_F(BatchScreen, ClosingDayChecksPeriodAndList) {
    customers();
    SeikyuList* s = open();
    EXPECT_EQ(s->windowTitle(), u"請求一覧"_s);
    EXPECT_EQ(s->Grid請求一覧->Column(SeikyuList::C名称).caption, u"顧 客 名"_s);
    EXPECT_EQ(s->Grid請求一覧->RowCount(), 0);
    for (const char* bad : {"32", "-1", "abc", "5a"}) {
        boxes.Clear();
        s->txt締日->setText(QString::fromLatin1(bad));
        s->txt締日->setFocus();
        key(s->txt締日, Qt::Key_Return);
        ASSERT_EQ(boxes.Shown().size(), 1) << bad;
        EXPECT_EQ(boxes.Last().text, u"締日が指定範囲外です。確認してください"_s);
        EXPECT_EQ(s->txt締日->text(), QString()) << bad;
        EXPECT_TRUE(s->txt締日->hasFocus()) << bad;
        EXPECT_EQ(s->Grid請求一覧->RowCount(), 0);
    }
    // Enter in the closing-day box reads the period before today's.
    s->txt締日->setText(u"20"_s);
    s->txt締日->setFocus();
    key(s->txt締日, Qt::Key_Return);
    EXPECT_EQ(s->txt開始->GetValue(), Value(Date(2024, 1, 21)));
    EXPECT_EQ(s->txt終了->GetValue(), Value(Date(2024, 2, 20)));
    ASSERT_EQ(s->Grid請求一覧->RowCount(), 3);
    EXPECT_EQ(s->txt合計->text(), u"6,000"_s);
    // The buttons step without replacing the period; an empty list ticks into the start box.
    s->cmdMonNext->click();
    EXPECT_EQ(s->txt開始->GetValue(), Value(Date(2024, 2, 21)));
    EXPECT_EQ(s->txt終了->GetValue(), Value(Date(2024, 3, 20)));
    s->cmdMonBef->click();
    s->cmdMonBef->click();
    EXPECT_EQ(s->txt開始->GetValue(), Value(Date(2023, 12, 21)));
    EXPECT_EQ(s->Grid請求一覧->RowCount(), 0);
    EXPECT_EQ(s->txt合計->text(), QString());
    key(s, Qt::Key_F11);
    EXPECT_TRUE(s->txt開始->hasFocus());
}

TEST_F(BatchScreen, TicksAndTheHandOverToTheSalesList) {
    SeikyuList* s = read();
    DataGrid* g = s->Grid請求一覧;
    key(s, Qt::Key_F11);
    EXPECT_EQ(wscalar(u"select count(*) from w請求一覧 where prn = 1"_s).toInt(), 3);
    key(s, Qt::Key_F12);
    EXPECT_EQ(wscalar(u"select count(*) from w請求一覧 where prn = 1"_s).toInt(), 0);
    g->SetCurrentRow(1);
    g->setFocus();
    key(g, Qt::Key_Space);
    EXPECT_TRUE(g->Cell(1, SeikyuList::Cprn).toBool());
    EXPECT_EQ(wscalar(u"select 名称 from w請求一覧 where prn = 1"_s).toString(), u"乙"_s);

    key(g, Qt::Key_F8);
    flush();
    EXPECT_NE(Form::Find(u"UriageList"_s), nullptr);
    EXPECT_EQ(FormHandOver.List名称, u"乙"_s);
    EXPECT_EQ(FormHandOver.List開始日, Date(2024, 1, 21));
    EXPECT_EQ(FormHandOver.List終了日, Date(2024, 2, 20));
    EXPECT_FALSE(FormHandOver.List日付.isValid());
    EXPECT_EQ(FormHandOver.List締日, 20);
}

TEST_F(BatchScreen, DetailedInvoicesInListOrderAfterOneDialog) {
    SeikyuList* s = read();
    ToPdf pdf;
    // None ticked: nothing printed, no dialog.
    run(s, 0);
    EXPECT_EQ(pdf.script.dialogs(), 0);
    EXPECT_FALSE(s->Sel印刷->isVisible());

    key(s, Qt::Key_F11);
    s->cmb請求明細用紙->SetText(u"B-610"_s);
    run(s, 0);
    EXPECT_EQ(pdf.script.dialogs(), 1);
    ASSERT_EQ(pdf.jobs, 1);
    // Each customer's invoice on its own page, in list order.
    QStringList order;
    for (const Word& w : pdfWords(pdf.file(1)))
        if (w.text.startsWith(u"品"_s)) order << w.text;
    EXPECT_EQ(order, (QStringList{u"品甲"_s, u"品乙"_s, u"品丙"_s}));

    // A period box emptied after the reading refuses the run.
    s->txt終了->SetValue(Value());
    boxes.Clear();
    run(s, 0);
    EXPECT_EQ(boxes.Last().text, u"終了日付指定されていません。確認してください"_s);
    EXPECT_EQ(pdf.jobs, 1);
}

TEST_F(BatchScreen, B650ReceiptsNumberedOneAfterTheOther) {
    exec(u"insert into 印刷フォーム (型番, 領収書番号印刷) values ('B650', 1)"_s);
    exec(u"update 自社情報 set 領収書番号Max = 100"_s);
    SeikyuList* s = read();
    ToPdf pdf;
    key(s, Qt::Key_F11);
    s->cmb請求明細用紙->SetText(u"B-650"_s);
    s->Button(u"cmd印刷"_s)->click();
    ASSERT_TRUE(s->Cn但書->isVisible());
    EXPECT_EQ(s->num領収書番号MAX->text(), u"101"_s);
    // The paper combo takes no typing.
    s->cmb請求明細用紙->setFocus();
    QTest::keyClicks(s->cmb請求明細用紙, u"x"_s);
    key(s->cmb請求明細用紙, Qt::Key_Delete);
    EXPECT_EQ(s->cmb請求明細用紙->Text(), u"B-650"_s);
    s->opt印刷選択->button(0)->setChecked(true);
    s->cmd実行印刷_Click();
    EXPECT_EQ(pdf.script.dialogs(), 1);
    EXPECT_EQ(請求書印刷データ.領収書番号, 103);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 領収書番号Max from 自社情報"_s).toInt(), 103);
    // Another paper and the combo left: the receipt panel goes.
    s->Button(u"cmd印刷"_s)->click();
    s->cmb請求明細用紙->setFocus();
    s->cmb請求明細用紙->SetText(u"B-610"_s);
    s->nm印刷部数->setFocus();
    EXPECT_FALSE(s->Cn但書->isVisible());
}

// A database failure at any statement of a batch print, at the first
// customer or a later one, stops the run and is reported; the invoices
// already laid out go nowhere, and nothing says they were saved. The next
// run prints them all.
TEST_F(BatchScreen, AFailureAnywhereInTheBatchStopsItUnprinted) {
    SeikyuList* s = read();
    ToPdf pdf;
    key(s, Qt::Key_F11);
    s->cmb請求明細用紙->SetText(u"B-610"_s);
    auto invoices = [&](int job) {
        QStringList order;
        for (const Word& w : pdfWords(pdf.file(job)))
            if (w.text.startsWith(u"品"_s)) order << w.text;
        return order;
    };
    const QStringList all{u"品甲"_s, u"品乙"_s, u"品丙"_s};
    int failures = 0;
    for (std::int64_t k = 1;; ++k) {
        boxes.Clear();
        const int jobs = pdf.jobs;
        std::string sql;  // the failed statement, for the messages
        TestStatementSeam() = {0, k, 0, [&](const QString& text) {
                                   if (TestStatementSeam().count == k) sql = text.toStdString();
                               }};
        EXPECT_NO_THROW(run(s, 0)) << sql;
        const bool met = TestStatementSeam().count >= k;
        TestStatementSeam() = {};
        if (!met) break;
        ++failures;
        bool reported = false, claimed = false;
        for (const MessageBox::Desc& box : boxes.Shown()) {
            reported = reported || box.text.contains(u"できませんでした。"_s);
            claimed = claimed || box.text.contains(u"しました。"_s);
        }
        if (reported) {
            EXPECT_FALSE(claimed) << sql << " failed, yet the run says it saved";
            if (pdf.jobs > jobs) EXPECT_FALSE(QFile::exists(pdf.file(pdf.jobs))) << sql;
        } else {
            // Only a failure in the tidying after the invoices went out may
            // pass unreported: the run is then whole.
            ASSERT_GT(pdf.jobs, jobs) << sql << " failed unreported, nothing printed";
            EXPECT_EQ(invoices(pdf.jobs), all) << sql << " failed unreported";
        }
    }
    EXPECT_GT(failures, 6);
    ASSERT_TRUE(QFile::exists(pdf.file(pdf.jobs)));
    EXPECT_TRUE(boxes.Last().text.startsWith(u"PDFファイルに保存しました。"_s));
    EXPECT_EQ(invoices(pdf.jobs), all);
}

// A database failure at any statement of the list's read is reported as
// what was not done, the data file stays as it was, no list is left
// half-read, and the next read lists every customer again.
TEST_F(BatchScreen, AFailureAtAnyStatementOfTheReadIsReportedAndTheNextReadWorks) {
    SeikyuList* s = read();
    expectEachReadFailureReported([s] { s->Button(u"cmd読込"_s)->click(); }, [s] { return s->Grid請求一覧->RowCount(); },
                                  {u"請求一覧の読み込み"_s, u"一覧の消去"_s});
    EXPECT_EQ(s->txt合計->text(), u"6,000"_s);
}

TEST_F(BatchScreen, SummaryInvoicesAndTheListPrintout) {
    SeikyuList* s = read();
    ToPdf pdf;
    s->Grid請求一覧->SetCell(0, SeikyuList::Cprn, true);
    s->Grid請求一覧->SetCell(2, SeikyuList::Cprn, true);
    s->Button(u"cmd印刷"_s)->click();
    s->nm印刷部数->SetValue(2);
    s->opt印刷選択->button(1)->setChecked(true);
    s->cmd実行印刷_Click();
    EXPECT_EQ(column(u"w合計請求書印刷"_s, u"顧客名"_s),
              (QStringList{u"甲 御中"_s, u"甲 御中"_s, u"丙 御中"_s, u"丙 御中"_s}));
    EXPECT_EQ(column(u"w合計請求書印刷"_s, u"印刷日"_s).first(), u"2024/03/10"_s);
    EXPECT_EQ(pdf.jobs, 1);

    // The list: every row, ticked or not, with the total as plain digits.
    run(s, 2);
    EXPECT_EQ(一覧印刷データ.合計, u"6000"_s);
    const QStringList words = [&] {
        QStringList out;
        for (const Word& w : pdfWords(pdf.file(2))) out << w.text;
        return out;
    }();
    for (const char* name : {"甲", "乙", "丙"}) EXPECT_TRUE(words.contains(QString::fromUtf8(name))) << name;
    key(s, Qt::Key_F9);
    run(s, 2);
    EXPECT_EQ(一覧印刷データ.合計, QString());
}

}  // namespace

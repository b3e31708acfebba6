// The sales list screen: opening, hand-over, keys and buttons, the period,
// the slip action, and its printouts through the print dialog's script.
#include "PrintToPdf.h"
#include "SalesFixture.h"

#include "app/base/Clock.h"
#include "app/base/FormHandOver.h"
#include "app/core/dates.h"
#include "app/lists/UriageList.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/NumberBox.h"
#include "report/EngineFixture.h"
#include "support/ScreenFixture.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Fixture that opens UriageList through ScreenFixture and seeds customers and ledger rows with the
// SalesRows helpers.
class SalesScreen : public ScreenFixture<UriageList>, protected SalesRows {
protected:
    void SetUp() override {
        // These names are registered before the base SetUp, so any of them that the list opens
        // resolves to a StandInForm and never to the real screen.
        for (const char* name : {"MainMenu", "Hint", "Uden", "Nden"})
            RegisterForm(QString::fromLatin1(name), [name] { return new StandInForm(QString::fromLatin1(name)); });
        ScreenFixture::SetUp();
    }
    void TearDown() override {
        // Preview windows are closed before the base teardown, so none from a preview print
        // outlives its test.
        report::PreviewWindow::closeAll();
        ScreenFixture::TearDown();
    }
    // Returns the box's current value; an empty box gives a null Value, which the period checks
    // rely on.
    static Value date(const DateBox* b) { return b->GetValue(); }
    static void key(QWidget* w, int k) { QTest::keyClick(w, Qt::Key(k)); }
    // Slip 120 of two lines and two receipts on 2024/03/05, for 甲 (closing 20).
    static void march() {
        customer(u"甲"_s, 20, u"こう"_s);
        ledger({"2024-03-05 10:00:00", 120, 1, 1, u"甲"_s, u"りんご"_s, 2, 100, 200, {}, {}, 40, 60, u"外税"_s, 1200});
        ledger({"2024-03-05 10:00:00", 120, 1, 2, u"甲"_s, u"みかん"_s, 1, 50, 50, {}, {}, 10, 40, u"外税"_s, 1250});
        ledger({"2024-03-05 23:59:59", 入出金伝票番号, 21, 1, u"甲"_s, u"現金"_s, {}, {}, {}, 300, {}, {}, {}, {}, 950});
        ledger({"2024-03-05 23:59:59", 入出金伝票番号, 23, 2, u"甲"_s, u"値引"_s, {}, {}, {}, 50, {}, {}, {}, {}, 900});
        ledger({"2024-02-10 10:00:00", 110, 1, 1, u"甲"_s, u"前月分"_s, 1, 1000, 1000, {}, {}, {}, {}, u"外税"_s, 1000});
    }
    // The hand-over is filled before open, so the list takes the request on its first activation
    // and reads the period around 2024-03-05 for closing day 20.
    UriageList* openOn甲() {
        march();
        FormHandOver.List名称 = u"甲"_s;
        FormHandOver.List日付 = Date(2024, 3, 5);
        FormHandOver.List締日 = 20;
        return open();
    }
    // Only the text of each PDF word is kept, in the order pdfWords returns them.
    static QStringList texts(const QString& pdf) {
        QStringList out;
        for (const Word& w : pdfWords(pdf)) out << w.text;
        return out;
    }
};

// With no hand-over request the list opens unread; only the combos take their values from the
// settings.
TEST_F(SalesScreen, OpensEmptyFromTheMenu) {
    自社情報Settings.売上一覧読込順 = u"日付の新しいもの"_s;
    用紙Settings.売上一覧用紙 = u"LG-910"_s;
    用紙Settings.請求書用紙 = u"B-650"_s;
    customer(u"甲"_s, 0, u"こう"_s);
    customer(u"乙"_s, 20, u"おつ"_s);
    UriageList* s = open();
    EXPECT_EQ(s->windowTitle(), u"売上一覧"_s);
    EXPECT_EQ(s->cmb顧客名->currentText(), QString());
    EXPECT_EQ(s->cmb顧客名->count(), 2);
    // おつ comes before こう in kana order, so 乙 is first even though it was inserted second.
    EXPECT_EQ(s->cmb顧客名->itemText(0), u"乙"_s);  // by ふりがな
    EXPECT_TRUE(date(s->txt開始).isNull());
    EXPECT_TRUE(date(s->txt終了).isNull());
    EXPECT_EQ(s->Grid売上一覧->RowCount(), 0);
    EXPECT_EQ(s->cmb表示区分->Text(), u"請求先"_s);
    EXPECT_EQ(s->cmb読込順->Text(), u"日付の新しいもの"_s);
    EXPECT_EQ(s->cmb売上一覧用紙->Text(), u"LG-910"_s);
    EXPECT_EQ(s->cmb請求明細用紙->Text(), u"B-650"_s);
    // Before any read every figure box is blank, not zero, while the closing day already shows 0.
    for (NumberBox* b : {s->txt繰越, s->txt売上計, s->txt税計, s->txt売上合計, s->txt入金額, s->txt入金値引, s->txt残高,
                         s->txt伝票枚数, s->num粗利, s->num数量計})
        EXPECT_EQ(b->text(), QString()) << b->objectName().toStdString();
    EXPECT_EQ(s->txt締日->text(), u"0"_s);
    EXPECT_FALSE(s->SelEnt->isVisible());
    EXPECT_FALSE(s->Cn請求書印刷->isVisible());
    // 日付, No and 品名 stay in the left pane.
    for (int c : {UriageList::C日付, UriageList::C伝票番号, UriageList::C商品名})
        EXPECT_TRUE(s->Grid売上一覧->Column(c).desc.frozen);
    EXPECT_TRUE(s->Grid売上一覧->Column(UriageList::C伝票名).desc.hidden);
    // Pick-only combos ignore typing.
    s->cmb表示区分->setFocus();
    // Both a printable key and Delete are tried, since either one could edit an editable combo.
    QTest::keyClicks(s->cmb表示区分, u"n"_s);
    key(s->cmb表示区分, Qt::Key_Delete);
    EXPECT_EQ(s->cmb表示区分->Text(), u"請求先"_s);
}

TEST_F(SalesScreen, HandOverReadsTheBillingPeriodOnceAndF8OpensTheSlipBehindARow) {
    UriageList* s = openOn甲();
    // This is set after open, when the request has already been taken, so it must not move the
    // period checked next.
    FormHandOver.List開始日 = Date(2000, 1, 1);
    // The 5th is on or before the 20th, so the period ends 2024-03-20 and starts the day after the
    // previous close, 2024-02-21.
    EXPECT_EQ(date(s->txt開始), Value(Date(2024, 2, 21)));
    EXPECT_EQ(date(s->txt終了), Value(Date(2024, 3, 20)));
    EXPECT_EQ(s->txt締日->text(), u"20"_s);
    DataGrid* g = s->Grid売上一覧;
    // Four rows: the two lines of slip 120 and the two receipts. Slip 110 appears only inside 繰越.
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(s->txt入金額->text(), u"300"_s);
    EXPECT_EQ(s->txt繰越->text(), u"1,000"_s);
    EXPECT_EQ(s->txt残高->text(), u"900"_s);
    // Slips are counted, not lines, so the two lines of slip 120 make 1.
    EXPECT_EQ(s->txt伝票枚数->text(), u"1"_s);
    // The request is taken once: List名称 and List日付 go, the rest stays.
    EXPECT_TRUE(FormHandOver.List名称.isEmpty());
    EXPECT_FALSE(FormHandOver.List日付.isValid());
    EXPECT_EQ(FormHandOver.List締日, 20);

    struct Case {
        int row;
        const char* opens;  // nullptr: nothing
    };
    // Row 0 is slip 120's first line and opens Uden. Row 2 is the cash receipt and opens Nden. Row
    // 1 (the second line) and row 3 (the discount) open nothing.
    const Case cases[] = {{1, nullptr}, {3, nullptr}, {0, "Uden"}, {2, "Nden"}};
    for (const Case& c : cases) {
        // Both hand-over fields are cleared each round, so a check sees only what this F8 set.
        FormHandOver.Open売上伝票番号.clear();
        FormHandOver.Open入出金日付 = Date();
        g->SetCurrentRow(c.row);
        g->setFocus();
        key(g, Qt::Key_F8);
        flush();
        if (!c.opens) {
            EXPECT_EQ(Form::Find(u"Uden"_s), nullptr) << c.row;
            EXPECT_EQ(Form::Find(u"Nden"_s), nullptr) << c.row;
            continue;
        }
        Form* shown = Form::Find(QString::fromLatin1(c.opens));
        ASSERT_NE(shown, nullptr) << c.row;
        if (c.row == 0) EXPECT_EQ(FormHandOver.Open売上伝票番号, u"120"_s);
        else EXPECT_EQ(FormHandOver.Open入出金日付, Date(2024, 3, 5));
        // Slot 0 holding UriageList shows that the list pushed itself before the other screen
        // opened.
        EXPECT_EQ(FormStack.slot[0], u"UriageList"_s);
        shown->Unload();
        flush();
    }
    // Activation without a request leaves the list as it was.
    QApplication::setActiveWindow(s);
    flush();
    EXPECT_EQ(g->RowCount(), 4);
}

TEST_F(SalesScreen, ReadFillsTheDefaultPeriodAndThePeriodButtonsStep) {
    // Today 03-25 is past the close on the 20th, so the default period is 03-21..04-20. It holds
    // none of the March 5 rows, hence no rows.
    setToday(QDate(2024, 3, 25));
    march();
    UriageList* s = open();
    s->cmb顧客名->setEditText(u"甲"_s);
    s->Button(u"cmd読込"_s)->click();
    EXPECT_EQ(s->txt締日->text(), u"20"_s);
    EXPECT_EQ(date(s->txt開始), Value(Date(2024, 3, 21)));
    EXPECT_EQ(date(s->txt終了), Value(Date(2024, 4, 20)));
    EXPECT_EQ(s->Grid売上一覧->RowCount(), 0);
    // One period back, 02-21..03-20, does hold the four rows, and the step reads them.
    s->cmdMonBef->click();
    EXPECT_EQ(date(s->txt開始), Value(Date(2024, 2, 21)));
    EXPECT_EQ(date(s->txt終了), Value(Date(2024, 3, 20)));
    EXPECT_EQ(s->Grid売上一覧->RowCount(), 4);
    s->cmdMonNext->click();
    EXPECT_EQ(date(s->txt開始), Value(Date(2024, 3, 21)));

    // Cleared: no closing day, so the calendar month; no customer, so both
    // balance boxes grey and the list of all customers.
    key(s, Qt::Key_F9);
    EXPECT_EQ(s->txt締日->text(), u"0"_s);
    EXPECT_TRUE(date(s->txt開始).isNull());
    s->Button(u"cmd読込"_s)->click();
    // With closing day 0 the default is today's calendar month, 03-01..03-31.
    EXPECT_EQ(date(s->txt開始), Value(Date(2024, 3, 1)));
    EXPECT_EQ(date(s->txt終了), Value(Date(2024, 3, 31)));
    // The grey base colour marks a balance box that has no value without a customer.
    EXPECT_EQ(s->txt繰越->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    // Enter in the end box with no customer reads nothing.
    s->txt終了->setFocus();
    key(s->txt終了, Qt::Key_Return);
    // Focus goes back to the customer combo instead of a read.
    EXPECT_TRUE(s->cmb顧客名->hasFocus());
}

// With nothing on the stack to pop, Back shows MainMenu and leaves the list loaded.
TEST_F(SalesScreen, BackWithAnEmptyStackKeepsTheScreen) {
    UriageList* s = open();
    FormStack.clear();
    key(s, Qt::Key_F1);
    flush();
    EXPECT_NE(Form::Find(u"UriageList"_s), nullptr);
    EXPECT_NE(Form::Find(u"MainMenu"_s), nullptr);
}

TEST_F(SalesScreen, PrintPanelStartLinesFollowThePaperShown) {
    用紙Settings.売上一覧用紙 = u"A4白紙"_s;
    UriageList* s = open();
    // F7 shows the print panel. On A4白紙 the start-line combo is disabled but still shows 1.
    key(s, Qt::Key_F7);
    ASSERT_TRUE(s->SelEnt->isVisible());
    EXPECT_FALSE(s->cmb印刷開始行->isEnabled());
    EXPECT_EQ(s->cmb印刷開始行->Text(), u"1"_s);
    struct Case {
        const char* paper;
        bool enabled;
        int items;
        const char* text;
    };
    // LG-910 offers 30 start lines, LG-920 offers 25, and A4白紙 offers none, with the combo
    // disabled and blank.
    const Case cases[] = {{"LG-910", true, 30, "1"}, {"LG-920", true, 25, "1"}, {"A4白紙", false, 0, ""}};
    for (const Case& c : cases) {
        // Focus enters the paper combo and then leaves to Dt印刷日, because the start lines are
        // rebuilt when the combo is left.
        s->cmb売上一覧用紙->setFocus();
        s->cmb売上一覧用紙->SetText(QString::fromUtf8(c.paper));
        s->Dt印刷日->setFocus();
        EXPECT_EQ(s->cmb印刷開始行->isEnabled(), c.enabled) << c.paper;
        EXPECT_EQ(s->cmb印刷開始行->count(), c.items) << c.paper;
        EXPECT_EQ(s->cmb印刷開始行->Text(), QString::fromUtf8(c.text)) << c.paper;
    }
    // Reopened on LG-920: its own 25 lines, never 26 to 30.
    s->cmb売上一覧用紙->SetText(u"LG-920"_s);
    // Index 2 hides the panel without printing. Reopening with F7 must rebuild the lines from
    // LG-920, which is shown now.
    s->cmd売上一覧印刷_Click(2);
    EXPECT_FALSE(s->SelEnt->isVisible());
    key(s, Qt::Key_F7);
    EXPECT_EQ(s->cmb印刷開始行->count(), 25);
}

TEST_F(SalesScreen, A4ListHeadingShowsTheBoxesAndB610CarriesTheListedCustomer) {
    UriageList* s = openOn甲();
    ToPdf pdf;
    s->cmb売上一覧用紙->SetText(u"A4白紙"_s);
    // Index 0 prints. ToPdf captures this first job as file 1.
    s->cmd売上一覧印刷_Click(0);
    const QStringList list = texts(pdf.file(1));
    EXPECT_TRUE(list.contains(u"甲"_s));
    EXPECT_TRUE(list.contains(u"1,000"_s));  // 繰越 as the box shows it
    EXPECT_TRUE(list.contains(u"900"_s));

    // The detailed invoice after the question; the addressee is the listed customer.
    s->cmb請求明細用紙->SetText(u"B-610"_s);
    // F6 opens the invoice panel. On B-610 the 但書 frame stays hidden.
    key(s, Qt::Key_F6);
    ASSERT_TRUE(s->Cn請求書印刷->isVisible());
    EXPECT_FALSE(s->Cn但書->isVisible());
    // The queued Yes answers the question the invoice print asks first.
    boxes.Answer(R::Yes);
    s->cmd請求書印刷_Click(0);
    EXPECT_EQ(boxes.Last().text.isEmpty(), false);
    EXPECT_FALSE(s->Cn請求書印刷->isVisible());
    // Job 2 is the invoice, after the A4 list.
    ASSERT_EQ(pdf.jobs, 2);
    const QString joined = texts(pdf.file(2)).join(u' ');
    EXPECT_TRUE(joined.contains(u"甲"_s)) << joined;
    EXPECT_TRUE(joined.contains(u"御中"_s)) << joined;
    EXPECT_TRUE(joined.contains(u"りんご"_s)) << joined;
    EXPECT_TRUE(joined.contains(u"900"_s)) << joined;

    // No answered No prints nothing; no customer asks nothing.
    boxes.Answer(R::No);
    s->cmd請求書印刷_Click(0);
    EXPECT_EQ(pdf.jobs, 2);
    // With the customer emptied, the print returns before asking anything.
    s->cmb顧客名->setEditText({});
    boxes.Clear();
    s->cmd請求書印刷_Click(0);
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(pdf.jobs, 2);
}

TEST_F(SalesScreen, B810CopiesAreRowsThreeToASheet) {
    UriageList* s = openOn甲();
    ToPdf pdf;
    key(s, Qt::Key_F6);
    // Four copies give four rows in w合計請求書印刷. At three to a sheet that needs ceil(4/3) = 2 pages.
    s->nm印刷部数->SetValue(4);
    s->cmd合計請求書印刷_Click(0);
    EXPECT_EQ(wscalar(u"select count(*) from w合計請求書印刷"_s).toInt(), 4);
    // The layout is rebuilt from the work table here so its pages are counted apart from the PDF.
    auto layout = CreateLayout(u"rpt合計請求書B810"_s);
    ASSERT_TRUE(layout->Restart());
    EXPECT_EQ(layout->pages().size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(pdf.file(1)));
}

TEST_F(SalesScreen, LG920PrintsOneJobPerCardWithAMessageBetween) {
    UriageList* s = open();
    struct Case {
        int rows, startLine, jobs, messages;
    };
    const Case cases[] = {{25, 1, 1, 0}, {26, 1, 2, 1}, {51, 1, 3, 2}, {23, 4, 2, 1}, {0, 1, 0, 0}};
    for (const Case& c : cases) {
        work(u"delete from w売上一覧"_s);
        // Rows go straight into the work table without a read, so only the printing path runs.
        for (int i = 1; i <= c.rows; ++i)
            work(u"insert into w売上一覧 (日付, 伝票番号, 商品名, 金額, lno) values ('2024-03-05 00:00:00', 1, ?, 100, ?)"_s,
                 {u"品%1"_s.arg(i), i});
        ToPdf pdf;
        boxes.Clear();
        key(s, Qt::Key_F7);
        s->cmb売上一覧用紙->SetText(u"LG-920"_s);
        s->Dt印刷日->setFocus();
        s->cmb印刷開始行->SetText(QString::number(c.startLine));
        s->cmd売上一覧印刷_Click(0);
        EXPECT_EQ(pdf.jobs, c.jobs) << c.rows;
        EXPECT_EQ(pdf.names, QStringList(c.jobs, u"PrintLG920"_s)) << c.rows;
        // Only the message between cards is counted; any other message is ignored.
        int between = 0;
        for (const QString& m : messages())
            between += m == u"次ページを印刷します。用紙の準備を確認をしてください。";
        EXPECT_EQ(between, c.messages) << c.rows;
        // The start line's blank rows are numbered on LG-920.
        if (c.startLine == 4)
            EXPECT_EQ(column(u"w売上一覧印刷"_s, u"行番号"_s).first(4), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"-"_s}));
    }
}

TEST_F(SalesScreen, B650ProposesAndStoresReceiptNumbers) {
    // This form prints receipt numbers, and the stored highest is 100, so the proposal is 101.
    exec(u"insert into 印刷フォーム (型番, 領収書番号印刷) values ('B650', 1)"_s);
    exec(u"update 自社情報 set 領収書番号Max = 100"_s);
    用紙Settings.請求書用紙 = u"B-650"_s;
    UriageList* s = openOn甲();
    ToPdf pdf;
    key(s, Qt::Key_F6);
    ASSERT_TRUE(s->Cn但書->isVisible());
    EXPECT_TRUE(s->num領収書番号MAX->isVisible());
    EXPECT_EQ(s->num領収書番号MAX->text(), u"101"_s);
    s->cmd請求書印刷_Click(1);  // a preview stores nothing
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 領収書番号Max from 自社情報"_s).toInt(), 100);
    key(s, Qt::Key_F6);
    boxes.Answer(R::Yes);
    // Printing stores the number used, 101, as the new highest, so the next proposal is 102.
    s->cmd請求書印刷_Click(0);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 領収書番号Max from 自社情報"_s).toInt(), 101);
    EXPECT_EQ(請求書印刷データ.TotalPage, 1);
    key(s, Qt::Key_F6);
    EXPECT_EQ(s->num領収書番号MAX->text(), u"102"_s);
    // A lower number prints and leaves the highest.
    s->num領収書番号MAX->SetValue(50);
    boxes.Answer(R::Yes);
    s->cmd請求書印刷_Click(0);
    EXPECT_EQ(請求書印刷データ.領収書番号, 50);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 領収書番号Max from 自社情報"_s).toInt(), 101);
}

TEST_F(SalesScreen, B640BPrintsSheetsOfTenAfterOneDialog) {
    UriageList* s = open();
    s->cmb顧客名->setEditText(u"丁"_s);
    // Every fifth row (5, 10, ..., 25) has no product name, leaving 20 named rows: two sheets of
    // ten in one job after a single dialog.
    for (int i = 1; i <= 25; ++i)
        work(u"insert into w売上一覧 (日付, 伝票番号, 商品名, 金額, lno) values ('2024-03-05 00:00:00', 7, ?, 100, ?)"_s,
             {i % 5 == 0 ? Value() : Value(u"品%1"_s.arg(i)), i});
    s->cmb請求明細用紙->SetText(u"B-640B"_s);
    ToPdf pdf;
    key(s, Qt::Key_F6);
    boxes.Answer(R::Yes);
    s->cmd請求書印刷_Click(0);
    // 20 named rows: two sheets, one dialog, one file.
    EXPECT_EQ(pdf.script.dialogs(), 1);
    EXPECT_EQ(pdf.jobs, 1);
    EXPECT_EQ(請求書印刷データ.トータルページ, 2);
    EXPECT_EQ(請求書印刷データ.カレントページ, 2);
    // The table holds the last sheet. Rows 1–12 without 5 and 10 filled the first ten, so the
    // second sheet starts at lno 13.
    EXPECT_EQ(column(u"w請求明細印刷"_s, u"lno"_s).first(), u"13"_s);
    // Nothing listed and nothing owed: nothing printed.
    work(u"delete from w売上一覧"_s);
    key(s, Qt::Key_F6);
    boxes.Answer(R::Yes);
    s->cmd請求書印刷_Click(0);
    // The dialog count stays at 1, so the empty print opened no printer dialog.
    EXPECT_EQ(pdf.script.dialogs(), 1);
}

}  // namespace

namespace {

// A database failure at any statement of a read is reported as what was not
// done; the data file stays as it was, the list is never left half-read, and
// the next read lists everything again.
TEST_F(SalesScreen, AFailureAtAnyStatementOfAReadIsReportedAndTheNextReadWorks) {
    UriageList* s = openOn甲();
    // Each statement of the read is failed in turn. The row count is checked after each failure,
    // and these four labels are what the reports must name.
    expectEachReadFailureReported([s] { s->Button(u"cmd読込"_s)->click(); }, [s] { return s->Grid売上一覧->RowCount(); },
                                  {u"売上一覧の読み込み"_s, u"売上一覧の集計"_s, u"顧客情報の読み込み"_s, u"一覧の消去"_s});
    // The read after the failures restores the balance of 900.
    EXPECT_EQ(s->txt残高->text(), u"900"_s);
}

}  // namespace

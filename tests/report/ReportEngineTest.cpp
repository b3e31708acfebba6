// The engine's layout decisions on small synthetic layouts, asserted on the
// page lists.
#include "EngineFixture.h"

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace report_engine_test {
using namespace report;

namespace {

// A4 with 1440 margins: the body runs from 1440 + header to 16838 - 1440 - footer.
void bindTo(Report& r, const TempDataFile& f, const QString& source) {
    // Only the file and the record source are bound here; each test sets its own margins, paper
    // and sections before calling Restart.
    r.data.databaseName = f.path;
    r.data.recordSource = source;
}

}  // namespace

TEST(ReportEngine, EventsFireOnceEachInOrder) {
    TempDataFile f(numberedRows("t", 3));
    LoggingReport r;
    bindTo(r, f, "t");
    r.pageHeader().height = 1000;
    r.pageFooter().height = 1000;
    r.groupHeader1().height = 500;
    r.groupFooter1().height = 500;
    r.detail().height = 5000;  // two rows a page: the third is formatted, then moves on
    // Body runs from 1440 + 1000 = 2440 to 16838 - 1440 - 1000 = 14398; the group header takes
    // 2440 to 2940, so detail rows start at 2940 and 7940.
    ASSERT_TRUE(r.Restart()) << r.lastError().toStdString();
    const QStringList page = {"PageStart", "PH_F", "PH_B", "PH_A"};
    const QStringList footer = {"PF_F", "PF_B", "PF_A"};
    QStringList expected = QStringList{"Initialize", "ReportStart"} + page + QStringList{"GH_F", "GH_B", "GH_A"};
    // The second row ends at 12940, and a third would end at 17940, past 14398. So its D_F is
    // logged on page 1, but its D_B and D_A come only after page 2's header events. The group
    // header is not repeated on page 2.
    expected += QStringList{"D_F", "D_B", "D_A", "D_F", "D_B", "D_A", "D_F"} + footer + page;
    expected += QStringList{"D_B", "D_A", "GF_F", "GF_B", "GF_A"} + footer + QStringList{"ReportEnd"};
    EXPECT_EQ(r.log, expected);
    EXPECT_EQ(r.pages().size(), 2u);

    // A restart reruns from scratch; Initialize belongs to the instance.
    r.log.clear();
    ASSERT_TRUE(r.Restart());
    // Only the first entry, Initialize, is dropped: ReportStart and every later event fire again
    // on each Restart, and the page list is rebuilt rather than appended to.
    expected.removeFirst();
    EXPECT_EQ(r.log, expected);
    EXPECT_EQ(r.pages().size(), 2u);
}

TEST(ReportEngine, AnotherDatabaseFileIsOnlyRead) {
    TempDataFile f(numberedRows("t", 2));
    LoggingReport r;
    bindTo(r, f, "t");
    // The engine's own connection on a file other than the work file refuses writes.
    ASSERT_TRUE(r.Restart());
    // A source that would delete rows must make Restart fail. The count read afterwards through a
    // separate Workspace proves both rows are still in the file.
    r.data.recordSource = "delete from t returning n";
    EXPECT_FALSE(r.Restart());
    Workspace ws;
    ASSERT_TRUE(ws.open(f.path, {}).dataError.isEmpty());
    EXPECT_EQ(ws.data().scalar("select count(*) from t").toInt(), 2);
}

TEST(ReportEngine, WithoutSourceDetailPrintsOnceAndEmptySourceGivesOnePage) {
    LoggingReport noSource;
    noSource.detail().height = 300;
    noSource.detail().addLabel("lbl", 0, 0, 1000, 300, "x");
    // With no record source the detail is formatted exactly once, so a layout of fixed labels
    // still prints one copy.
    ASSERT_TRUE(noSource.Restart());
    EXPECT_EQ(noSource.log.count("D_F"), 1);
    ASSERT_EQ(noSource.pages().size(), 1u);
    EXPECT_EQ(noSource.pages()[0].itemsOf("lbl").size(), 1u);

    TempDataFile f(numberedRows("t", 0));
    LoggingReport empty;
    bindTo(empty, f, "t");
    empty.pageHeader().height = 500;
    empty.pageHeader().addLabel("head", 0, 0, 1000, 300, "h");
    // A source with no rows formats no detail, yet still yields one page carrying the page header.
    ASSERT_TRUE(empty.Restart());
    EXPECT_EQ(empty.log.count("D_F"), 0);
    ASSERT_EQ(empty.pages().size(), 1u);
    EXPECT_NE(empty.pages()[0].item("head"), nullptr);
}

// The capacities of two real stationery geometries: a detail ending exactly
// at the limit fits, one twip more does not.
struct Capacity {
    // Shown with each failing assertion, so the failing geometry can be told apart from the
    // others.
    const char* name;
    int paper;
    double top, bottom, header, footer, detail;
    // Added to the top margin at the start of the run; each pair of cases differs only by one twip
    // of it.
    int tm;
    // The expected row count on page 1; page 2 must then open with the next row, so no row is lost
    // or repeated at the break.
    int rowsOnFirstPage;
};

class CapacityTest : public ::testing::TestWithParam<Capacity> {};

TEST_P(CapacityTest, RowsOnFirstPage) {
    const Capacity c = GetParam();
    TempDataFile f(numberedRows("t", 30));
    Report r;
    bindTo(r, f, "select * from t");
    r.paperSize = c.paper;
    // The body starts at topMargin + header height; it ends at the paper height minus bottomMargin
    // and the footer.
    r.topMargin = c.tm + c.top;
    r.bottomMargin = c.bottom;
    r.pageHeader().height = c.header;
    r.pageFooter().height = c.footer;
    r.detail().height = c.detail;
    r.detail().addField("txtN", 0, 0, 800, 300, "n");
    ASSERT_TRUE(r.Restart()) << r.lastError().toStdString();
    // Thirty rows always overflow page 1 here, so the second-page check has a page to look at.
    ASSERT_GE(r.pages().size(), 2u);
    EXPECT_EQ(int(r.pages()[0].itemsOf("txtN").size()), c.rowsOnFirstPage) << c.name;
    EXPECT_EQ(r.pages()[1].itemsOf("txtN").front()->text, QString::number(c.rowsOnFirstPage + 1));
}

// B630 with TM 498: the body runs from 898 + 4900 = 5798 to 16838 - 400 = 16438, which is 10640
// twips, exactly 19 rows of 560. With TM 499 only 10639 remain, so 18 rows fit. The B640 pair
// behaves the same: ten rows of 340 fill from 4248 to 7648 at TM 98, and one twip more drops a
// row.
INSTANTIATE_TEST_SUITE_P(Stationery, CapacityTest,
                         ::testing::Values(Capacity{"B630 TM 498", PaperA4, 400, 400, 4900, 0, 560, 498, 19},
                                           Capacity{"B630 TM 499", PaperA4, 400, 400, 4900, 0, 560, 499, 18},
                                           Capacity{"B640 TM 98", PaperCustom, 380, 5, 3770, 765, 340, 98, 10},
                                           Capacity{"B640 TM 99", PaperCustom, 380, 5, 3770, 765, 340, 99, 9}));

TEST(ReportEngine, TallFieldsKeepTheBandPitchAndAreNotClipped) {
    TempDataFile f(numberedRows("t", 3));
    Report r;
    bindTo(r, f, "t");
    r.detail().height = 455;
    r.detail().addField("txt日付", 0, 0, 638, 496, "n");
    ASSERT_TRUE(r.Restart());
    // A single entry holding all three tops shows that every row stayed on the first page.
    const auto tops = topsOf(r, "txt日付");
    ASSERT_EQ(tops.size(), 1u);
    // Rows advance by the band height of 455 (1440, 1895, 2350), not by the 496-twip field. Each
    // field therefore overlaps the next row by 41 twips.
    EXPECT_EQ(tops[0], (std::vector<double>{1440, 1895, 2350}));
    // The placed field keeps its full 496 height instead of being cut to the 455 band.
    EXPECT_EQ(r.pages()[0].item("txt日付")->rect.height(), 496);
}

TEST(ReportEngine, PageTotalsCountOnlyRowsPlacedOnThePage) {
    TempDataFile f(numberedRows("t", 5));
    LoggingReport r;
    bindTo(r, f, "t");
    r.pageFooter().height = 500;
    // 13958 minus the 500 footer leaves 13458: two 5000 rows fit and a third would need 15000.
    r.detail().height = 5000;  // 13958 usable: two rows a page
    r.detail().addField("txtAmount", 0, 0, 1000, 300, "amount");
    Field* total = r.pageFooter().addField("txtTotal", 0, 0, 1500, 300);
    long long sum = 0;
    // Reset at report start so that a second Restart does not carry over the previous run's
    // running sum.
    r.onReportStart = [&](LoggingReport&) { sum = 0; };
    // Summed when the row is placed, not when it is formatted: the row that
    // moves to the next page counts there.
    r.onDetailBeforePrint = [&](LoggingReport& rep) { sum += rep.field("txtAmount")->value.toInt(); };
    // The footer is formatted after the page's last placed row, so it writes the page's sum and
    // then clears it for the next page.
    r.onPageFooterFormat = [&](LoggingReport&) {
        total->text = QString::number(sum);
        sum = 0;
    };
    ASSERT_TRUE(r.Restart());
    ASSERT_EQ(r.pages().size(), 3u);
    // 300, 700 and 500 are the sums of rows 1–2, 3–4 and 5. Row 3, formatted on page 1 but placed
    // on page 2, counts on page 2.
    EXPECT_EQ(r.pages()[0].item("txtTotal")->text, "300");
    EXPECT_EQ(r.pages()[1].item("txtTotal")->text, "700");
    EXPECT_EQ(r.pages()[2].item("txtTotal")->text, "500");
    // The footer stands at the foot of the page.
    EXPECT_EQ(r.pages()[0].item("txtTotal")->rect.top(), 16838 - 1440 - 500);
}

TEST(ReportEngine, GroupSectionsWrapTheRowsAndMoveOnWhenFull) {
    TempDataFile f(numberedRows("t", 2));
    Report r;
    bindTo(r, f, "t");
    r.groupHeader1().height = 1000;
    r.groupHeader1().addLabel("gh", 0, 0, 1000, 300, "head");
    r.detail().height = 5000;
    r.detail().addField("txtN", 0, 0, 800, 300, "n");
    r.groupFooter1().height = 3000;  // 1440 + 1000 + 10000 + 3000 > 15398: the footer opens page 2
    r.groupFooter1().addLabel("gf", 0, 0, 1000, 300, "foot");
    ASSERT_TRUE(r.Restart());
    ASSERT_EQ(r.pages().size(), 2u);
    EXPECT_EQ(r.pages()[0].item("gh")->rect.top(), 1440);
    // The rows start below the 1000 group header, at 2440 and 7440, and end at 12440. The 3000
    // footer would end at 15440, past 15398.
    EXPECT_EQ(topsOf(r, "txtN")[0], (std::vector<double>{2440, 7440}));
    EXPECT_EQ(r.pages()[0].item("gf"), nullptr);
    // The footer that did not fit opens page 2 at the body's top; the group header is not repeated
    // there.
    EXPECT_EQ(r.pages()[1].item("gf")->rect.top(), 1440);
    EXPECT_EQ(r.pages()[1].item("gh"), nullptr);
}

TEST(ReportEngine, ThirteenLabelsFillTwoColumnsAcrossThenDown) {
    TempDataFile f(numberedRows("t", 13));
    Report r;
    bindTo(r, f, "t");
    r.topMargin = 1000;
    r.bottomMargin = 0;
    r.leftMargin = 500;
    r.printWidth = 9790;
    // 16838 - 1000 leaves 15838, which holds six bands of 2408 (14448) but not seven, so 12 labels
    // fit on page 1.
    r.detail().height = 2408;
    r.detail().columnCount = 2;
    r.detail().addField("txtN", 100, 50, 4000, 300, "n");
    ASSERT_TRUE(r.Restart());
    ASSERT_EQ(r.pages().size(), 2u);
    const auto items = r.pages()[0].itemsOf("txtN");
    ASSERT_EQ(items.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(items[size_t(i)]->text, QString::number(i + 1));
        // Each column is 9790 / 2 = 4895 wide. For example, label 4 (i = 3) sits at left 500 + 100
        // + 4895 = 5495 and top 1000 + 50 + 2408 = 3458.
        EXPECT_EQ(items[size_t(i)]->rect.left(), 500 + 100 + (i % 2) * 4895) << i;
        EXPECT_EQ(items[size_t(i)]->rect.top(), 1000 + 50 + (i / 2) * 2408) << i;
    }
    ASSERT_EQ(r.pages()[1].itemsOf("txtN").size(), 1u);
    // The thirteenth label starts page 2 in the first column, at the same offsets as label 1.
    EXPECT_EQ(r.pages()[1].item("txtN")->rect.topLeft(), QPointF(600, 1050));
}

TEST(ReportEngine, PaddingFillsThePageWithBlankRows) {
    struct Case { int rows; std::vector<int> perPage; };
    // Five bands of 2790 take 13950 of the 13958 twips. So 3 rows pad to 5, 6 rows to two pages of
    // 5, 0 rows to one page of blanks, and 5 rows add none.
    for (const Case& c : {Case{3, {5}}, Case{6, {5, 5}}, Case{0, {5}}, Case{5, {5}}}) {
        TempDataFile f(numberedRows("t", c.rows));
        LoggingReport r;
        bindTo(r, f, "t");
        r.padAfterData = true;
        r.detail().height = 2790;  // 13958 usable: five rows a page
        r.detail().addField("txtN", 0, 0, 800, 300, "n");
        int blanks = 0;
        // Blank rows are formatted with eof() true, so this counts every blank row formatted,
        // whether placed or not.
        r.onDetailFormat = [&](LoggingReport& rep) { if (rep.eof()) ++blanks; };
        ASSERT_TRUE(r.Restart());
        std::vector<int> perPage;
        for (const auto& p : r.pages()) perPage.push_back(int(p.itemsOf("txtN").size()));
        EXPECT_EQ(perPage, c.perPage) << c.rows;
        // Blank rows print nothing in their bound fields.
        EXPECT_EQ(r.pages().back().itemsOf("txtN").back()->text, c.rows % 5 == 0 && c.rows ? QString::number(c.rows) : QString());
        // One blank row more is formatted: the one that would open a page.
        const int placed = int(c.perPage.size()) * 5 - c.rows;
        // For example, 6 rows: two pages hold 10 slots, 4 blanks are placed, and 5 are formatted.
        // With 5 rows, none are placed and one is formatted.
        EXPECT_EQ(blanks, placed + 1) << c.rows;
    }
}

TEST(ReportEngine, NewPageBeforeStopAndPageRemoval) {
    TempDataFile f(numberedRows("t", 10));
    LoggingReport r;
    bindTo(r, f, "t");
    r.detail().height = 300;
    r.detail().addField("txtN", 0, 0, 800, 300, "n");
    Field* no = r.pageHeader().addField("txtPage", 0, 0, 500, 300);
    no->summary = Summary::PageNumber;
    Field* count = r.pageHeader().addField("txtCount", 600, 0, 500, 300);
    count->summary = Summary::PageCount;
    r.pageHeader().height = 300;
    // Three rows a page; the eighth row ends the run unplaced.
    r.onDetailFormat = [](LoggingReport& rep) {
        const int n = int(rep.column("n").toInt());
        // Rows 1, 4 and 7 ask for a new page. The request on row 1 opens no blank page, since page
        // 1 holds 1, 2 and 3.
        if (n == 8) rep.stop();
        else if (n % 3 == 1) rep.newPageBefore();
    };
    bool removeLast = false;
    // The page being laid out cannot be removed from under the engine.
    r.onPageStart = [](LoggingReport& rep) { rep.removePage(int(rep.pages().size()) - 1); };
    r.onReportEnd = [&](LoggingReport& rep) { if (removeLast) rep.removePage(int(rep.pages().size()) - 1); };
    ASSERT_TRUE(r.Restart());
    ASSERT_EQ(r.pages().size(), 3u);
    EXPECT_EQ(textsOf(r.pages()[0], "txtN"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(textsOf(r.pages()[2], "txtN"), (QStringList{"7"}));
    EXPECT_EQ(r.log.count("D_B"), 7);
    EXPECT_EQ(r.log.count("ReportEnd"), 1);
    EXPECT_EQ(r.pages()[1].item("txtPage")->text, "2");
    // PageCount is filled in after the run ends, so every page shows the final total of 3.
    EXPECT_EQ(r.pages()[1].item("txtCount")->text, "3");

    // Pages removed at report end are not counted.
    removeLast = true;
    ASSERT_TRUE(r.Restart());
    ASSERT_EQ(r.pages().size(), 2u);
    EXPECT_EQ(r.pages()[1].item("txtPage")->text, "2");
    // Removing the last page at report end happens before the counts are filled in, so the total
    // drops to 2.
    EXPECT_EQ(r.pages()[1].item("txtCount")->text, "2");
    r.removePage(7);  // no such page: passed over
    // Removing a page afterwards leaves the remaining page's placed items as they were; only the
    // list shrinks.
    r.removePage(0);
    ASSERT_EQ(r.pages().size(), 1u);
    EXPECT_EQ(textsOf(r.pages()[0], "txtN"), (QStringList{"4", "5", "6"}));
}

TEST(ReportEngine, OutputFormatAppliesOnPlacementAfterBeforePrint) {
    // The formatter is global, shared by every report; it is cleared at the end of the test so
    // that later tests see unformatted text.
    setOutputFormatter([](const Value& v, const QString& pattern) {
        return pattern + u':' + (v.kind() == Value::Kind::Date ? v.toDate().toText() : v.toString());
    });
    Report r;
    r.detail().height = 300;
    Field* num = r.detail().addField("num", 0, 0, 1000, 300);
    Field* txt = r.detail().addField("txt", 0, 0, 1000, 300);
    Field* date = r.detail().addField("date", 0, 0, 1000, 300);
    Field* dateAsNum = r.detail().addField("dateAsNum", 0, 0, 1000, 300);
    num->text = "1234";
    num->outputFormat = "#,##0";
    txt->text = "abc";
    txt->outputFormat = "#,##0";
    date->text = "2005/03/31";
    date->outputFormat = "yy/mm/dd";
    dateAsNum->text = "2005/03/31";
    dateAsNum->outputFormat = "#,##0";
    ASSERT_TRUE(r.Restart());
    const Page& p = r.pages()[0];
    // Numeric text with a numeric pattern is formatted. Text that is not a number, or a date under
    // a numeric pattern, is left as typed.
    EXPECT_EQ(p.item("num")->text, "#,##0:1234");
    EXPECT_EQ(p.item("txt")->text, "abc");
    EXPECT_EQ(p.item("date")->text, "yy/mm/dd:2005/03/31");
    EXPECT_EQ(p.item("dateAsNum")->text, "2005/03/31");
    EXPECT_EQ(applyOutputFormat("123", "mm/dd"), "123");  // a date pattern leaves numbers alone
    // Grouping commas are accepted: "1,234" is read as the number 1234 before formatting.
    EXPECT_EQ(applyOutputFormat("1,234", "#,##0"), "#,##0:1234");
    // Formatting changes only the placed item; the control's own text stays raw for later runs.
    EXPECT_EQ(num->text, "1234");  // the control keeps its raw text
    setOutputFormatter({});
}

TEST(ReportEngine, FailingSourceOrEventEndsTheRunWithNoPages) {
    TempDataFile f(numberedRows("t", 2));
    {
        Report r;
        bindTo(r, f, "missing_table");
        EXPECT_FALSE(r.Restart());
        EXPECT_FALSE(r.lastError().isEmpty());
        EXPECT_TRUE(r.pages().empty());
    }
    {
        Report r;
        bindTo(r, f, "t");
        // A field bound to a column the source lacks fails the run, and the message names the
        // column.
        r.detail().addField("txtX", 0, 0, 100, 100, "no_such_column");
        EXPECT_FALSE(r.Restart());
        EXPECT_TRUE(r.lastError().contains("no_such_column"));
    }
    {
        LoggingReport r;
        bindTo(r, f, "t");
        // A missing column read inside an event also fails the run, and it leaves no partial pages
        // behind.
        r.onDetailFormat = [](LoggingReport& rep) { rep.column("nope"); };
        EXPECT_FALSE(r.Restart());
        EXPECT_TRUE(r.pages().empty());
    }
    {
        Report r;
        r.data.databaseName = f.dir.path() + "/absent.mdb";
        r.data.recordSource = "t";
        EXPECT_FALSE(r.Restart());
        // Opening a database file that is not there must fail without creating an empty file at
        // that path.
        EXPECT_FALSE(QFileInfo::exists(r.data.databaseName));  // never created
    }
}

// A copy layout that numbers itself when it starts, as the slip copies do.
class CopyReport : public Report {
public:
    // The counter is shared by every copy, so each copy's number depends on how many copies
    // started before it.
    explicit CopyReport(int* counter) : counter_(counter) {
        groupHeader1().height = 300;
        number_ = groupHeader1().addField("txtCopy", 0, 0, 1000, 300);
        detail().height = 290;
        detail().addField("txtN", 0, 0, 1000, 290, "n");
    }
protected:
    // Runs at each start of the copy's run, so the number is written before the group header is
    // laid out.
    void ReportStart() override {
        ++*counter_;
        number_->text = QString::number(*counter_);
    }

private:
    // Not owned; it must outlive every run of the copy.
    int* counter_;
    // Points at the field made in the constructor; its text is rewritten on each start.
    Field* number_;
};

TEST(ReportEngine, SubReportsRunTopToBottomAndPushDown) {
    TempDataFile f(numberedRows("t", 20));
    int printPageNo = 0;
    Report parent;
    parent.topMargin = 340;
    parent.bottomMargin = 0;
    parent.detail().height = 12000;
    // Added out of order; tops are set "at run time" before the section is laid out.
    SubReport* s3 = parent.detail().addSubReport("Sub3", 0, 7920, 10000, 3600);
    SubReport* s1 = parent.detail().addSubReport("Sub1", 0, 70, 10000, 3600);
    SubReport* s2 = parent.detail().addSubReport("Sub2", 0, 4040, 10000, 3600);
    parent.detail().addLabel("title2", 0, 4240, 2000, 300, "請求書");
    for (SubReport* s : {s1, s2, s3}) {
        auto copy = std::make_unique<CopyReport>(&printPageNo);
        copy->data.databaseName = f.path;
        copy->data.recordSource = "select * from t where n <= 13";
        // The parent's sub-report takes ownership of the copy through the unique_ptr.
        s->attach(std::move(copy));
    }
    ASSERT_TRUE(parent.Restart()) << parent.lastError().toStdString();
    ASSERT_EQ(parent.pages().size(), 1u);
    const Page& p = parent.pages()[0];
    // Added in the order 3, 1, 2, yet numbered 1, 2 and 3 by top: the copies run in order of
    // position, not of adding.
    EXPECT_EQ(textsOf(p, "txtCopy"), (QStringList{"1", "2", "3"}));
    // Each copy holds 300 + 13 x 290 = 4070 twips: 470 more than its frame.
    const auto copies = p.itemsOf("txtCopy");
    EXPECT_EQ(copies[0]->rect.top(), 340 + 70);
    // Sub2's frame at 4040 is pushed down by Sub1's 470-twip overflow; Sub3 is pushed by both
    // overflows above it.
    EXPECT_EQ(copies[1]->rect.top(), 340 + 4040 + 470);
    EXPECT_EQ(copies[2]->rect.top(), 340 + 7920 + 2 * 470);
    // The label at 4240 lies below Sub1's frame (70 + 3600 = 3670), so it moves down with the
    // overflow like Sub2.
    EXPECT_EQ(p.item("title2")->rect.top(), 340 + 4240 + 470);
    // Detaching releases the instance.
    s1->detach();
    EXPECT_EQ(s1->report(), nullptr);
}

TEST(ReportEngine, SubReportInDetailContinuesUnderHeaderAndFooter) {
    TempDataFile f(numberedRows("t", 20));
    LoggingReport parent;
    parent.topMargin = 380;
    parent.bottomMargin = 5;
    parent.pageHeader().height = 4950;
    parent.pageHeader().addLabel("head", 0, 0, 1000, 300, "h");
    parent.pageFooter().height = 6645;
    parent.pageFooter().addLabel("foot", 0, 0, 1000, 300, "f");
    parent.detail().height = 4185;
    auto lines = std::make_unique<Report>();
    lines->data.databaseName = f.path;
    lines->data.recordSource = "t";
    lines->detail().height = 340;
    lines->detail().addField("txtN", 240, 0, 600, 300, "n");
    parent.detail().addSubReport("SubRpt", 0, 0, 10559, 4110)->attach(std::move(lines));
    ASSERT_TRUE(parent.Restart()) << parent.lastError().toStdString();
    // The body runs from 380 + 4950 = 5330 to 16838 - 5 - 6645 = 10188. Those 4858 twips hold 14
    // rows of 340 (4760), which leaves 6 of the 20 rows for page 2.
    ASSERT_EQ(parent.pages().size(), 2u);
    EXPECT_EQ(parent.pages()[0].itemsOf("txtN").size(), 14u);
    EXPECT_EQ(textsOf(parent.pages()[1], "txtN").front(), "15");
    EXPECT_EQ(parent.pages()[1].itemsOf("txtN").size(), 6u);
    for (const Page& p : parent.pages()) {
        EXPECT_NE(p.item("head"), nullptr);
        EXPECT_NE(p.item("foot"), nullptr);
        EXPECT_EQ(p.item("txtN")->rect.top(), 380 + 4950);
    }
    // The parent's detail is formatted once; only the sub-report's rows continue onto page 2,
    // under a repeated header and footer.
    EXPECT_EQ(parent.log.count("D_F"), 1);
    EXPECT_EQ(parent.log.count("PH_F"), 2);
}

TEST(ReportEngine, ControlsAndBadInput) {
    Report r;
    Field* f = r.detail().addField("f", 0, 0, 100, 100);
    f->font.setSize(0);
    f->font.setSize(-3);
    // Neither non-positive size is taken, so the size stays at 12; fractional sizes such as 10.5
    // are kept.
    EXPECT_EQ(f->font.size(), 12);
    f->font.setSize(10.5);
    EXPECT_EQ(f->font.size(), 10.5);
    // The lowest byte is red and the highest is blue, so 0x0000FF is red; values outside 0 to
    // 0xFFFFFF give black.
    EXPECT_EQ(colorFromVb(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(colorFromVb(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(colorFromVb(-1), QColor(Qt::black));
    EXPECT_EQ(colorFromVb(0x1000000), QColor(Qt::black));
    EXPECT_EQ(resolveFace("ＭＳ 明朝"), "IPAMincho");
    EXPECT_EQ(resolveFace("ＭＳ Ｐ明朝"), "IPAPMincho");
    EXPECT_EQ(resolveFace("ＭＳ ゴシック"), "IPAGothic");
    EXPECT_EQ(resolveFace("ＭＳ Ｐゴシック"), "IPAPGothic");
    // Faces that match no known name fall back to the same face as the proportional Mincho.
    EXPECT_EQ(resolveFace("No Such Face 123"), "IPAPMincho");
    // A backslash is shown as the yen sign, and CRLF becomes a single LF.
    EXPECT_EQ(displayText("\\1,234\r\nx"), QString::fromUtf16(u"¥1,234\nx"));

    QTemporaryDir dir;
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString good = dir.path() + "/logo.png";
    ASSERT_TRUE(img.save(good));
    QFile broken(dir.path() + "/broken.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    Image* logo = r.detail().addImage("logo", 0, 0, 100, 100);
    EXPECT_TRUE(logo->load(good));
    EXPECT_FALSE(logo->load(broken.fileName()));
    EXPECT_FALSE(logo->load(dir.path() + "/absent.png"));
    // A failed load, whether the file is corrupt or missing, keeps the 20 x 10 picture from the
    // last good load.
    EXPECT_EQ(logo->picture.size(), QSize(20, 10));  // the previous picture stays
}

TEST(ReportEngine, WorkTablesAreReadFromTheWorkFileWhenTheDataFileHasTheSameName) {
    QTemporaryDir dir;
    const QString dataPath = dir.path() + "/data.mdb", workPath = dir.path() + "/work.mdb";
    createDatabaseFile(dataPath, "CREATE TABLE w明細 (n LONG, 名称 TEXT(20)); INSERT INTO w明細 VALUES (1, 'data');"
                                 "CREATE TABLE 商品 (n LONG, 単位 TEXT(5)); INSERT INTO 商品 VALUES (1, '個');");
    createDatabaseFile(workPath, "CREATE TABLE w明細 (n LONG, 名称 TEXT(20));"
                                 "INSERT INTO w明細 VALUES (1, 'work'), (2, 'work');");
    Workspace ws;
    ASSERT_TRUE(ws.open(dataPath, workPath).ok());
    // Only the work path is resolved to the workspace's work connection; every other path gets a
    // default Database.
    setDatabaseResolver([&](const QString& path) { return path == workPath ? ws.work() : Database(); });
    struct Case {
        const char* source;
        QStringList names;
    };
    // The data file's w明細 holds a 'data' row. So every case, whether bracketed, aliased,
    // self-joined, joined to main.商品 or behind a CTE, must return only 'work' rows.
    const Case cases[] = {
        {"w明細", {"work", "work"}},
        {"select * from  w明細", {"work", "work"}},
        {"SELECT 名称 FROM [w明細] WHERE n > 1", {"work"}},
        {"select a.名称 from w明細 as a, w明細 b where a.n = b.n and b.n = 1", {"work"}},
        {"select a.名称 from w明細 a join main.商品 s on s.n = a.n", {"work"}},
        {"with x(k) as (select 2) select 名称 from w明細 inner join x on x.k = w明細.n", {"work"}},
    };
    for (const Case& c : cases) {
        Report r;
        r.data.databaseName = workPath;
        r.data.recordSource = c.source;
        r.detail().height = 300;
        r.detail().addField("txt名称", 0, 0, 2000, 300, "名称");
        ASSERT_TRUE(r.Restart()) << c.source << ": " << r.lastError().toStdString();
        EXPECT_EQ(textsOf(r.pages()[0], "txt名称"), c.names) << c.source;
    }
    setDatabaseResolver({});
    // Quoted text is no table name; a qualified name keeps its schema.
    EXPECT_EQ(qualifyTables("insert into t values ('from x')", "work"), "insert into \"work\".t values ('from x')");
    EXPECT_EQ(qualifyTables("update t set a = 1", "work"), "update \"work\".t set a = 1");
    // The update inside the conflict clause names no table, so only the insert target is prefixed.
    EXPECT_EQ(qualifyTables("insert into t values (1) on conflict do update set a = 2", "work"),
              "insert into \"work\".t values (1) on conflict do update set a = 2");
    EXPECT_EQ(qualifyTables("delete from main.t", "work"), "delete from main.t");
    // A subquery after from is no table name and is left unchanged.
    EXPECT_EQ(qualifyTables("select * from (select 1) q", "work"), "select * from (select 1) q");
}

TEST(ReportEngine, LinesMoveWithTheirTop) {
    Report r;
    r.topMargin = 1000;
    r.leftMargin = 500;
    r.detail().height = 2000;
    Line* rising = r.detail().addLine("rising", 100, 900, 4100, 300);  // slants up to the right
    Line* rule = r.detail().addLine("rule", 0, 400, 9000, 400);
    // The line was drawn from (100, 900) to (4100, 300), so its top is 300. Setting 1300 moves
    // both ends down by 1000, to 1900 and 1300, before the 1000 margin is added.
    rising->top = 1300;  // set at run time: the whole line moves down by 1000
    // Moving left to 200 shifts both ends right by 200; the 500 left margin then gives 700 to
    // 9700.
    rule->left = 200;
    ASSERT_TRUE(r.Restart());
    const Page& p = r.pages()[0];
    EXPECT_EQ(p.item("rising")->line, QLineF(600, 1000 + 1900, 4600, 1000 + 1300));
    EXPECT_EQ(p.item("rule")->line, QLineF(700, 1400, 9700, 1400));
    rule->setPoints(0, 800, 9000, 800);
    // setPoints recomputes top and left from the new points, so the earlier left of 200 no longer
    // applies (500 to 9500 below).
    EXPECT_EQ(rule->top, 800);
    ASSERT_TRUE(r.Restart());
    EXPECT_EQ(r.pages()[0].item("rule")->line, QLineF(500, 1800, 9500, 1800));
}

// A picture is decoded once per file version: a file changed behind the
// same name, size and time still shows the decoded picture, a new time
// decodes it afresh. A missing, corrupt or oversized file keeps the picture.
TEST(ReportEngine, ImagesDecodedOncePerFileVersionAndBadFilesKeepThePicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath("logo.png");
    auto write = [&](QRgb colour) {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(path, "BMP"));  // same size whatever the colour
    };
    write(qRgb(255, 0, 0));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Set in the past so that restoring it after a rewrite gives back the exact same time.
    const QDateTime stamp = QDateTime::currentDateTime().addSecs(-100);
    ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    f.close();
    Image image("ImgLogo");
    ASSERT_TRUE(image.load(path));
    EXPECT_EQ(image.picture.pixel(0, 0), qRgb(255, 0, 0));
    write(qRgb(0, 0, 255));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Rewriting the file changed its time; putting the old time back makes name, size and time all
    // match the cached version.
    ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    f.close();
    Image again("ImgLogo");
    ASSERT_TRUE(again.load(path));
    // A fresh Image gets the red picture, so the cache is shared across instances, not kept per
    // control.
    EXPECT_EQ(again.picture.pixel(0, 0), qRgb(255, 0, 0));  // not decoded again
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(stamp.addSecs(10), QFileDevice::FileModificationTime));
    f.close();
    // Ten seconds later is a new version, so the same path is decoded again and shows blue.
    ASSERT_TRUE(again.load(path));
    EXPECT_EQ(again.picture.pixel(0, 0), qRgb(0, 0, 255));

    // A BMP header claiming 100000 x 100000 pixels, a file of rubbish, no file.
    QByteArray huge(54, '\0');
    huge[0] = 'B';
    huge[1] = 'M';
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) huge[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 100000);
    put32(22, 100000);
    huge[26] = 1;
    huge[28] = 24;
    for (const auto& [name, bytes] : {std::pair{"huge.bmp", huge}, {"bad.png", QByteArray("not a picture")}}) {
        QFile out(dir.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        // Each bad file fails the load and must leave the last good blue picture in place.
        EXPECT_FALSE(again.load(dir.filePath(name))) << name;
        EXPECT_EQ(again.picture.pixel(0, 0), qRgb(0, 0, 255)) << name;
    }
    EXPECT_FALSE(again.load(dir.filePath("none.png")));
    // A missing file also fails, and the picture is still not cleared.
    EXPECT_FALSE(again.picture.isNull());
}

}  // namespace report_engine_test

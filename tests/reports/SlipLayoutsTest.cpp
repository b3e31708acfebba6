// The sales slips on dedicated stationery: one sheet run as the slip print
// routine runs it (rows, hand-over record, layout row, PrintPageNo 0), and
// the rules the sheet's page lists show.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/SlipTexts.h"
#include "support/AppFixture.h"

#include <QProcess>
#include <QPointF>
#include <optional>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace slip_layouts_test {
using namespace report;

namespace {

// Fixture for the slip layouts. runSheet fills the slip row table, sets the hand-over record and
// the shared print counters, loads the form's stored settings and runs the named layout once;
// items reads one control's occurrences from the first page.
class SlipLayoutsTest : public AppFixture {
protected:
    // One sheet of `rows` rows; sheet `current` of `total`.
    std::shared_ptr<Report> runSheet(const QString& layoutName, const QString& code, int rows, int current = 1,
                                     int total = 1, int lineCount = -1) {
        // Each sheet starts from an empty row table, so rows from an earlier case never print.
        DataEnv.WorkDB.execute("delete from w売伝明細印刷");
        // Row i gets quantity i and amount i × 1000 at a unit price of 1000; both decimal-part
        // columns hold two spaces.
        for (int i = 1; i <= rows; ++i)
            DataEnv.WorkDB.execute("insert into w売伝明細印刷 (行番号, 商品名, 単位, 数量, 数量小数部, 単価, 単価小数部, 金額) "
                                   "values (?, ?, '個', ?, '  ', 1000, '  ', ?)",
                                   {Value(i), Value(QStringLiteral("商品%1").arg(i)), Value(i), Value(i * 1000)});
        // Sheet numbers of the slip; the tests expect the totals only on the last sheet.
        伝票印刷データ.カレントページ = current;
        伝票印刷データ.トータルページ = total;
        // Fixed totals texts: the tests check where and whether they print, not their sums.
        伝票印刷データ.税抜計 = "7,000";
        伝票印刷データ.合計 = "7,350";
        // The handed-over row count defaults to the rows inserted; passing another count checks
        // how the layout clamps it.
        印刷明細行数 = lineCount < 0 ? rows : lineCount;
        // Reset before each run; the layouts raise it once per copy printed, giving 3 for N410 and
        // 2 for N430.
        PrintPageNo = Value(0);
        // Loads the stored settings for the form code, so a Save印刷フォーム made before runSheet
        // applies to this run.
        印刷フォームSlot = Read印刷フォーム(code);
        auto layout = CreateLayout(layoutName);
        // Restart runs the layout; on failure the expectation prints lastError.
        EXPECT_TRUE(layout->Restart()) << layout->lastError().toStdString();
        return layout;
    }
    // All occurrences of one control on the first page in page order, one for each copy or each
    // row.
    static std::vector<const PageItem*> items(const std::shared_ptr<Report>& r, const QString& control) {
        return r->pages().at(0).itemsOf(control);
    }
};

// N410 prints three copies on one sheet. Their totals stay at the same page position for any row
// count from 1 to 6, and a handed-over count outside that range is clamped. Sheets before the last
// show a full-width space for the net total and nothing for the sum.
TEST_F(SlipLayoutsTest, N410TotalsStayOnTheGridAndBlankBeforeTheLastSheet) {
    struct Case {
        int rows, current, total, lineCount;
        double totalsTop;  // page twips: top margin 340 + copy 1 at 70 + header 2355 + 6 x 290
        const char* net;
        const char* sum;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 4505, "7,000", "7,350"},
        {6, 1, 1, 6, 4505, "7,000", "7,350"},
        {6, 1, 2, 6, 4505, "　", ""},
        {3, 2, 2, 3, 4505, "7,000", "7,350"},
        // A count outside 1-6 is clamped: no negative footer height.
        {6, 1, 1, 9, 4505, "7,000", "7,350"},
        {1, 1, 1, 0, 4505, "7,000", "7,350"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, sheet " << c.current << "/" << c.total);
        auto sheet = runSheet("rpt売上伝票", "N410", c.rows, c.current, c.total, c.lineCount);
        const auto nets = items(sheet, "txt税抜計");
        // One net total for each of the three copies.
        ASSERT_EQ(nets.size(), 3u);
        EXPECT_EQ(nets[0]->rect.top(), c.totalsTop);
        for (const PageItem* it : nets) EXPECT_EQ(it->text, c.net);
        for (const PageItem* it : items(sheet, "txt合計")) EXPECT_EQ(it->text, c.sum);
        EXPECT_EQ(items(sheet, "txtカレントページ")[2]->text, QString::number(c.current));
        EXPECT_EQ(PrintPageNo.toInt(), 3);  // one count per copy
    }
}

TEST_F(SlipLayoutsTest, N410CopySettingsAndBlocks) {
    // Stored settings: no unit price on copy 2, a company block height of 100, a stored company
    // text, company name lines off, another font for copy 2's product name, and a customer name
    // size of 0.
    Save印刷フォーム("N410", {{"単価2印刷", false}, {"自社情報H", 100}, {"自社情報", "本社\r\n支店"},
                              {"自社情報印刷", false}, {"品名2フォント", "ＭＳ ゴシック"}, {"顧客名サイズ", 0}});
    自社情報Settings.自社名 = "山田商事";
    auto sheet = runSheet("rpt売上伝票", "N410", 2);
    // The middle copy prints no unit price, whole or decimal; the others do.
    EXPECT_EQ(items(sheet, "txt単価").size(), 4u);
    EXPECT_EQ(items(sheet, "txt単価小数部").size(), 4u);
    // Amounts still print on all three copies: 2 rows × 3 = 6.
    EXPECT_EQ(items(sheet, "txt金額").size(), 6u);
    // With 2 rows per copy, index 2 is the middle copy's first row, which takes the 品名2フォント font;
    // index 0 keeps the design's font.
    EXPECT_EQ(items(sheet, "txt商品名")[2]->font.face, "ＭＳ ゴシック");
    EXPECT_EQ(items(sheet, "txt商品名")[0]->font.face, "ＭＳ Ｐ明朝");
    // The stored company text in its place: 100 (0.1 mm) + 1420 = 1987 high.
    const PageItem* block = items(sheet, "txt自社情報")[0];
    EXPECT_EQ(block->text, "本社\r\n支店");
    EXPECT_EQ(block->rect.height(), 1987);
    // 自社情報印刷 False empties the name lines only; the customer name falls back to 15 points.
    EXPECT_EQ(items(sheet, "txt自社名")[0]->text, "");
    EXPECT_EQ(items(sheet, "txt顧客名")[0]->font.size(), 15);
}

// Slip dates accept western, two-digit, era-letter and era-name text. 西暦 shows yyyy/MM/dd; the
// empty setting expands 05 to 2005; 和暦 shows "H 17/03/31", with a space after the letter. Empty or
// unparseable text is returned as is.
TEST_F(SlipLayoutsTest, SlipDatesAndBlocks) {
    struct Case {
        const char* 年号;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"西暦", "2005/03/31", "2005/03/31"},  {"", "05/03/31", "2005/03/31"},
        {"和暦", "2005/03/31", "H 17/03/31"},  {"和暦", "H 17/03/31", "H 17/03/31"},
        {"和暦", "平成 17年03月31日", "H 17/03/31"}, {"西暦", "平成 17年03月31日", "2005/03/31"},
        {"和暦", "", ""},                       {"和暦", "未定", "未定"},
    };
    for (const Case& c : cases) {
        自社情報Settings.年号 = c.年号;
        EXPECT_EQ(SlipDateText(c.text), c.shown) << c.年号 << " " << c.text;
    }
    // With no postal code the customer block starts with the address; passing false first drops
    // the TEL part but keeps the spacing before FAX.
    伝票印刷データ.郵便番号 = "";
    伝票印刷データ.住所1 = "大阪府";
    伝票印刷データ.電話番号 = "06-1";
    伝票印刷データ.FAX = "06-2";
    EXPECT_EQ(SlipCustomerBlock(true, true), "大阪府\r\nTEL 06-1  FAX 06-2");
    EXPECT_EQ(SlipCustomerBlock(false, true), "大阪府\r\n  FAX 06-2");
    // A set print name is shown instead of the customer name; with an empty honorific, two
    // trailing spaces remain.
    伝票印刷データ.印刷名 = Value("山田様方");
    伝票印刷データ.顧客名 = "山田";
    伝票印刷データ.敬称 = "";
    EXPECT_EQ(SlipCustomerName(), "山田様方  ");
    自社情報Settings.電話番号 = "03-1";
    自社情報Settings.fax = "";
    自社情報Settings.取引銀行1 = "一銀行";
    // With no fax the company block has the TEL line alone, then the bank line, ending with CRLF.
    EXPECT_EQ(SlipCompanyBlock({"x", "y"}), "TEL 03-1\r\n取引銀行 一銀行\r\n");
}

// With the row table dropped, Restart fails, the error names the table, and no page is kept.
TEST_F(SlipLayoutsTest, N410BadInput) {
    DataEnv.WorkDB.execute("drop table w売伝明細印刷");
    印刷フォームSlot = Read印刷フォーム("N410");
    PrintPageNo = Value(0);
    auto sheet = CreateLayout("rpt売上伝票");
    EXPECT_FALSE(sheet->Restart());
    EXPECT_TRUE(sheet->lastError().contains("w売伝明細印刷")) << sheet->lastError().toStdString();
    EXPECT_TRUE(sheet->pages().empty());
}

// The PDF of a sheet: the copies' texts where the stationery's boxes are
// (pdftotext -bbox, points of 20 twips).
TEST_F(SlipLayoutsTest, N410Pdf) {
    // The slip number prints once per copy, so the regular expression below finds three matches.
    伝票印刷データ.伝票番号 = "000123";
    auto sheet = runSheet("rpt売上伝票", "N410", 6);
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/n410.pdf";
    ASSERT_TRUE(sheet->ExportPdf(pdf));
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<double> tops;
    const QRegularExpression re("yMin=\"([0-9.]+)\"[^>]*>000123<");
    for (auto it = re.globalMatch(html); it.hasNext();) tops << it.next().captured(1).toDouble() * 20;
    // One match for each copy, in page order.
    ASSERT_EQ(tops.size(), 3);
    // Slip number 40 below each copy's top: 340 + 70, 5664, 11258.
    const double expected[] = {450, 6044, 11638};
    // 60 twips (3 points) of tolerance between the PDF word box and the expected top.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(tops[i], expected[i], 60);
    // The copy title appears in the PDF text.
    EXPECT_TRUE(html.contains(">納品書(控)<"));
}

}  // namespace

namespace {

TEST_F(SlipLayoutsTest, N420TotalsOnTheGridAndTheReceiptDate) {
    // A printed row is 286 high, a missing one counts 290: totals 1740 - 4n below the first row.
    for (int rows : {1, 6}) {
        // For 1 row the totals sit 1736 below the first row and the second copy's page number at
        // 6080; for 6 rows, at 1716 and 6060.
        auto sheet = runSheet("rptN420", "N420", rows);
        const auto names = items(sheet, "txt商品名");
        EXPECT_EQ(items(sheet, "txt税抜計")[0]->rect.top() - names[0]->rect.top(), 1740 - 4 * rows) << rows;
        // The second copy 5704 - 4n below the top margin 380.
        EXPECT_EQ(items(sheet, "txtカレントページ")[1]->rect.top(), 380 + 5704 - 4 * rows) << rows;
    }
    struct Case {
        const char* 年号;
        Value paid;
        const char *yy, *mm, *dd;
    };
    // The receipt date is split into year, month and day fields: 和暦 puts the era letter before the
    // year, and no date or unparseable text leaves all three blank.
    const Case cases[] = {
        {"西暦", Value("2005/04/01"), "2005", "04", "01"},
        {"和暦", Value("2005/04/01"), "H17", "04", "01"},
        {"和暦", Value(), "", "", ""},
        {"西暦", Value("2005-04-01 x"), "", "", ""},
    };
    for (const Case& c : cases) {
        自社情報Settings.年号 = c.年号;
        伝票印刷データ.入金日付 = c.paid;
        auto sheet = runSheet("rptN420", "N420", 1);
        EXPECT_EQ(items(sheet, "txtYY")[0]->text, c.yy) << c.年号;
        EXPECT_EQ(items(sheet, "txtMM")[0]->text, c.mm);
        EXPECT_EQ(items(sheet, "txtDD")[0]->text, c.dd);
    }
}

TEST_F(SlipLayoutsTest, N420CompanyAndReceiptFonts) {
    自社情報Settings.自社名 = "山田商事";
    自社情報Settings.自社名2 = "";
    自社情報Settings.売伝顧客名 = false;
    // Company text on, receipt customer name at 18 and slip customer name at 9; each size is read
    // from its own setting.
    Save印刷フォーム("N420", {{"自社情報印刷", true}, {"領収書顧客名サイズ", 18}, {"顧客名サイズ", 9}});
    auto sheet = runSheet("rptN420", "N420", 1);
    // No second name: the copy's block moves up to 780.
    EXPECT_EQ(items(sheet, "txt自社情報")[0]->rect.top() - items(sheet, "txtカレントページ")[0]->rect.top(), 780);
    EXPECT_EQ(items(sheet, "txt自社名")[0]->text, "山田商事");
    EXPECT_EQ(items(sheet, "txt領収書自社名")[0]->text, "");  // its switch is off
    EXPECT_EQ(items(sheet, "txt領収書顧客名")[0]->font.size(), 18);
    EXPECT_EQ(items(sheet, "txt顧客名")[0]->font.size(), 9);
    // With company printing off, both the name and the company block print empty.
    Save印刷フォーム("N420", {{"自社情報印刷", false}});
    sheet = runSheet("rptN420", "N420", 1);
    EXPECT_EQ(items(sheet, "txt自社名")[0]->text, "");
    EXPECT_EQ(items(sheet, "txt自社情報")[0]->text, "");
}

}  // namespace

namespace {

// N440 lays out up to 43 rows on one page with the totals at a fixed place. Sheets before the last
// show asterisks for the totals instead.
TEST_F(SlipLayoutsTest, N440FitsFortyThreeRowsAboveItsTotals) {
    struct Case {
        int rows, current, total;
        const char* sum;
    };
    const Case cases[] = {{43, 1, 1, "7,350"}, {43, 1, 2, "******"}, {1, 2, 2, "7,350"}};
    for (const Case& c : cases) {
        auto sheet = runSheet("rptN440", "N440", c.rows, c.current, c.total);
        ASSERT_EQ(sheet->pages().size(), 1u) << c.rows;
        EXPECT_EQ(items(sheet, "txt商品名").size(), size_t(c.rows));
        const PageItem* sum = items(sheet, "txt合計").at(0);
        EXPECT_EQ(sum->text, c.sum);
        // 16838 − 50 − 1245 + 30 = 15573.
        EXPECT_EQ(sum->rect.top(), 16838 - 50 - 1245 + 30);  // the totals' place on the sheet
        EXPECT_EQ(items(sheet, "txt税抜計").at(0)->text, c.current == c.total ? "7,000" : "******");
    }
    // With a second company name the block's top is 380 + 1200 = 1580.
    自社情報Settings.自社名2 = "営業部";
    auto sheet = runSheet("rptN440", "N440", 1);
    EXPECT_EQ(items(sheet, "txt自社情報").at(0)->rect.top(), 380 + 1200);
}

}  // namespace

namespace {

// N450's two copies keep their totals 4090 below their own first row for 1, 3 or 14 rows.
TEST_F(SlipLayoutsTest, N450TotalsKeepTheirLineOfTheSheet) {
    for (int rows : {1, 3, 14}) {
        auto sheet = runSheet("rptN450", "N450", rows, 1, 1);
        const auto names = items(sheet, "txt商品名");
        const auto nets = items(sheet, "txt税抜計");
        ASSERT_EQ(nets.size(), 2u);
        // 14 x 285 + 100 below the first row on both copies.
        EXPECT_EQ(nets[0]->rect.top() - names[0]->rect.top(), 4090) << rows;
        // The upper copy prints `rows` rows first, so index `rows` is the lower copy's first row.
        EXPECT_EQ(nets[1]->rect.top() - names[size_t(rows)]->rect.top(), 4090) << rows;
        EXPECT_EQ(nets[0]->text, "7,000");
        // The lower remark prints below the lower copy's totals.
        EXPECT_GT(items(sheet, "txt備考2")[0]->rect.top(), nets[1]->rect.bottom());
    }
    // On a sheet before the last, all four totals of both copies print as asterisks.
    auto sheet = runSheet("rptN450", "N450", 14, 1, 2);
    for (const char* total : {"txt入金計", "txt税抜計", "txt税計", "txt合計"})
        for (const PageItem* it : items(sheet, total)) EXPECT_EQ(it->text, "******") << total;
}

}  // namespace

namespace {

// N430 prints two copies, with totals 3390 below the first row; PrintPageNo ends at 2.
TEST_F(SlipLayoutsTest, N430TotalsOnTheGridAndPerCopySwitches) {
    for (int rows : {1, 6}) {
        auto sheet = runSheet("rptN430", "N430", rows);
        const auto names = items(sheet, "txt商品名");
        const auto nets = items(sheet, "txt税抜計");
        ASSERT_EQ(nets.size(), 2u);
        // Six rows of 565: the totals 3390 below the first row; copies at 120 and 8480.
        EXPECT_EQ(nets[0]->rect.top() - names[0]->rect.top(), 3390) << rows;
        // 400 + 8480 + 142 = 9022 on the page.
        EXPECT_EQ(items(sheet, "txtカレントページ")[1]->rect.top(), 400 + 8480 + 142);
        EXPECT_EQ(PrintPageNo.toInt(), 2);
    }
    // Upper copy without unit price, lower copy without quantity, and a customer-info top margin
    // of 0.
    Save印刷フォーム("N430", {{"単価1印刷", false}, {"数量2印刷", false}, {"顧客情報TM", 0}});
    auto sheet = runSheet("rptN430", "N430", 2);
    EXPECT_EQ(items(sheet, "txt単価").size(), 2u);   // bottom copy only
    EXPECT_EQ(items(sheet, "txt数量").size(), 2u);   // top copy only
    EXPECT_EQ(items(sheet, "txt税抜計").size(), 1u);  // the top copy's totals hidden
    // 630 − 142 = 488 below the copy's page number.
    EXPECT_EQ(items(sheet, "txt顧客情報")[0]->rect.top() - items(sheet, "txtカレントページ")[0]->rect.top(), 630 - 142);
    // A count outside the two copies applies no copy setting.
    Save印刷フォーム("N430", {{"単価1印刷", false}, {"単価2印刷", false}});
    DataEnv.WorkDB.execute("delete from w売伝明細印刷");
    DataEnv.WorkDB.execute("insert into w売伝明細印刷 (商品名, 単価) values ('a', 5)");
    // The detail layout runs on its own, so the copy count it reads is set by hand.
    PrintPageNo = Value(5);
    auto copy = CreateLayout("rptN430明細");
    ASSERT_TRUE(copy->Restart());
    EXPECT_EQ(copy->pages().at(0).itemsOf("txt単価").size(), 1u);
    EXPECT_EQ(copy->pages().at(0).itemsOf("txt税抜計").size(), 1u);
}

}  // namespace

namespace {

// A4 delivery slips. runA4 fills all 100 rows of the screen's line table; rows past `lines` have
// neither name nor amount, and the gap row keeps its amount but loses its name.
class A4SlipTest : public SlipLayoutsTest {
protected:
    // The slip screen's 100-row line table with `lines` named lines; `gapAt`
    // leaves one line inside them without a name.
    std::shared_ptr<Report> runA4(int lines, int handedOver, int gapAt = 0) {
        DataEnv.WorkDB.execute("delete from w売伝明細");
        for (int i = 1; i <= 100; ++i)
            DataEnv.WorkDB.execute("insert into w売伝明細 (行番号, 商品名, 金額) values (?, ?, ?)",
                                   {Value(i), i <= lines && i != gapAt ? Value(QStringLiteral("商品%1").arg(i)) : Value(),
                                    i <= lines ? Value(i * 100) : Value()});
        // The handed-over count is set apart from the table, so a test can give a count smaller
        // than the named lines.
        伝票印刷データ.明細行数 = handedOver;
        伝票印刷データ.合計 = "9,999";
        印刷フォームSlot = Read印刷フォーム("NA4");
        auto layout = CreateLayout("rpt納品書A401");
        EXPECT_TRUE(layout->Restart()) << layout->lastError().toStdString();
        return layout;
    }
};

// 30 rows per page: 0 lines give no page, 30 give 1, 31 give 2 and 100 give 4; in the gap case the
// pages follow the 35 named lines, not the handed-over 4.
TEST_F(A4SlipTest, PagesOfThirtyRowsAndTotalsOnTheLast) {
    struct Case {
        int lines, handedOver, gapAt;
        size_t pages;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {30, 30, 0, 1},
        {31, 31, 0, 2},
        {100, 100, 0, 4},
        // An empty row inside the lines stops the count at 4; the page total
        // still covers line 35.
        {35, 4, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines");
        auto slip = runA4(c.lines, c.handedOver, c.gapAt);
        ASSERT_EQ(slip->pages().size(), c.pages);
        for (size_t p = 0; p < c.pages; ++p) {
            EXPECT_EQ(slip->pages()[p].itemsOf("txt商品名").size(), 30u);  // filled with empty ruled rows
            EXPECT_EQ(slip->pages()[p].item("txt合計")->text, p + 1 == c.pages ? "9,999" : "");
            // Tcp carries the total page count on every page.
            EXPECT_EQ(slip->pages()[p].item("Tcp")->text, QString::number(c.pages));
        }
    }
}

// A customer name of two lines keeps its rule beneath its last line; a
// one-line name keeps the rule where the design has it. The three totals
// print in one size on one baseline, whichever of them is too wide.
TEST_F(A4SlipTest, NameRuleUnderTheLastLineAndTotalsInOneSize) {
    struct Case {
        const char* name;
        bool below;  // the rule stands below the design's 2200 (section twips)
    };
    const Case cases[] = {{"鈴木商店", false}, {"株式会社日本橋総合商事東日本営業本部関東第二支店販売課", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        伝票印刷データ.顧客名 = c.name;
        // A very wide net total forces the shared size down.
        伝票印刷データ.税抜計 = "-9,999,999,999";
        伝票印刷データ.税計 = "7,000";
        auto slip = runA4(1, 1);
        const Page& p = slip->pages().at(0);
        const PageItem* name = p.item("txt顧客名");
        // A horizontal rule: both ends share this y.
        const double rule = p.item("Line21")->line.y1();
        EXPECT_EQ(p.item("Line21")->line.y2(), rule);
        EXPECT_GT(rule, paintedBounds(*name).bottom());
        // Top margin 1440 plus the design's 2200, in page twips.
        EXPECT_EQ(rule > 1440 + 2200, c.below);

        const PageItem* totals[] = {p.item("txt税抜計"), p.item("txt税計"), p.item("txt合計")};
        const PaintedText first = paintedText(*totals[0]);
        // 14.5 × 20 = 290 is the size the widest total must fall below.
        EXPECT_LT(first.font.pixelSize(), 14.5 * 20) << "the widest total shrinks";
        for (const PageItem* t : totals) {
            const PaintedText painted = paintedText(*t);
            // Every total shares the first one's size and top.
            EXPECT_EQ(painted.font.pixelSize(), first.font.pixelSize()) << t->control.toStdString();
            EXPECT_EQ(painted.rect.top(), first.rect.top()) << t->control.toStdString();
        }
    }
}

TEST_F(A4SlipTest, LongNamesCompanySwitchAndRuleColour) {
    struct Case {
        const char* name;
        const char* printed;
        double size;
    };
    const Case cases[] = {
        {"漢字漢字漢字漢字漢字漢字漢字漢字漢字", "漢字漢字漢字漢字漢字漢字漢字漢字漢字", 12},  // 36 bytes
        {"漢字漢字漢字漢字漢字漢字漢字漢字漢字漢字漢字漢字漢", "漢字漢字漢字漢字漢字漢字漢字漢字漢字漢字", 9},  // 50
        {"ABC漢字漢字漢字漢字漢字漢字漢字漢字漢字", "ABC漢字漢字漢字漢字漢字漢字漢字漢字漢字", 9},  // 39
        {"A漢字漢字漢字漢字漢字漢字漢字漢字漢字漢字", "A漢字漢字漢字漢字漢字漢字漢字漢字漢字漢", 9},  // 41: 39 bytes, whole characters
    };
    // Company printing off, and rule colour 255 for the ruled parts.
    Save印刷フォーム("NA4", {{"自社情報印刷", false}, {"白紙罫線色", 255}});
    伝票印刷データ.自社名 = "山田商事";
    伝票印刷データ.担当 = "田中";
    for (const Case& c : cases) {
        auto slip = runA4(1, 1);
        // The row changes after the first run, and Restart reruns the same layout with the new
        // name.
        DataEnv.WorkDB.execute("update w売伝明細 set 商品名 = ? where 行番号 = 1", {Value(c.name)});
        ASSERT_TRUE(slip->Restart());
        const PageItem* name = slip->pages().at(0).itemsOf("txt商品名").at(0);
        // Names up to 36 bytes print whole at 12. Longer ones print at 9 and are cut to at most 40
        // bytes without splitting a character: 50 bytes give the first 20 characters, and 41 bytes
        // give 39.
        EXPECT_EQ(name->text, c.printed);
        EXPECT_EQ(name->font.size(), c.size);
    }
    auto slip = runA4(1, 1);
    const Page& p = slip->pages().at(0);
    EXPECT_EQ(p.item("txt自社名")->text, "");
    EXPECT_EQ(p.item("txt担当")->text, "");
    EXPECT_EQ(p.item("txt自社情報")->text, "");
    // The rule colour reaches Line1 and Label21, while Label9 and the customer name stay 0.
    EXPECT_EQ(p.item("Line1")->color, 255);
    EXPECT_EQ(p.item("Label21")->color, 255);
    EXPECT_EQ(p.item("Label9")->color, 0);
    EXPECT_EQ(p.item("txt顧客名")->color, 0);
}

}  // namespace

namespace {

TEST_F(SlipLayoutsTest, Q310DecimalsTotalAndTerms) {
    // The first row carries the quantity decimal part 50 and the price decimal part 00.
    DataEnv.WorkDB.execute("insert into w見積書明細印刷 values ('りんご', 1, '50', '箱', 1200, '00', 1800)");
    // A note row has only a name, so its amount stays blank.
    DataEnv.WorkDB.execute("insert into w見積書明細印刷 (商品名) values ('[合計金額には税額は含まれていません]')");
    伝票印刷データ.合計 = "";
    伝票印刷データ.件名 = Value("件名");
    印刷フォームSlot = Read印刷フォーム("Q310");
    struct Case {
        const char* setting;
        const char *qty, *price;
    };
    // Quantity decimals print only when the setting contains 数量, and price decimals when it
    // contains 単価.
    const Case cases[] = {{"数量＋単価", "50", "00"}, {"数量+単価", "50", "00"}, {"単価", "", "00"}, {"使用しない", "", ""}};
    for (const Case& c : cases) {
        自社情報Settings.売上小数 = c.setting;
        auto q = CreateLayout("rpt見積書310");
        ASSERT_TRUE(q->Restart()) << q->lastError().toStdString();
        const Page& p = q->pages().at(0);
        EXPECT_EQ(p.itemsOf("txt数量小数部").at(0)->text, c.qty) << c.setting;
        EXPECT_EQ(p.itemsOf("txt単価小数部").at(0)->text, c.price) << c.setting;
        EXPECT_EQ(p.item("txt合計金額")->text, "");  // a total of 0 is handed over empty
        EXPECT_EQ(p.item("txt件名")->text, "件名");
        EXPECT_EQ(p.itemsOf("txt金額").at(1)->text, "");  // the note row has no amount
    }
}

}  // namespace

namespace {

// The quotation on plain A4: the screen's 100-row line table, lines first.
class QuotationA4Test : public SlipLayoutsTest {
protected:
    // One layout object serves every run of a test, so run() returns the same pages vector each
    // time.
    void SetUp() override {
        SlipLayoutsTest::SetUp();
        layout_ = CreateLayout("Rpt見積書A401");
    }
    // `lines` lines of 1,000 each; `gapAt` leaves one of them without name and amount.
    void fill(int lines, int handedOver, int gapAt = 0) {
        DataEnv.WorkDB.execute("delete from w見積明細");
        // Rows 1 to 100 are generated; rows past ?1 or at ?2 get null name, quantity, price and
        // amount, and all rows get memo and subtotal flags of 0.
        DataEnv.WorkDB.execute(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) "
            "insert into w見積明細 (行番号, 商品名, 数量, 単価, 金額, メモ, 小計) "
            "select i, case when i <= ?1 and i <> ?2 then '品' || i end, case when i <= ?1 and i <> ?2 then 1 end, "
            "case when i <= ?1 and i <> ?2 then 1000 end, case when i <= ?1 and i <> ?2 then 1000 end, 0, 0 from n",
            {Value(lines), Value(gapAt)});
        伝票印刷データ.明細行数 = handedOver;
    }
    const std::vector<Page>& run() {
        // Reloading QA4 on each run makes settings saved between runs apply.
        印刷フォームSlot = Read印刷フォーム("QA4");
        EXPECT_TRUE(layout_->Restart()) << layout_->lastError().toStdString();
        return layout_->pages();
    }
    std::shared_ptr<Report> layout_;
};

// 27 rows per page: 27 give 1, 28 give 2, 54 give 2, 55 give 3, 81 give 3, 82 give 4 and 100 give
// 4.
TEST_F(QuotationA4Test, PagesOfTwentySevenRowsAndPageTotal) {
    struct Case {
        int lines, handedOver, gapAt;
        size_t pages;
    };
    const Case cases[] = {{0, 0, 0, 0},     {27, 27, 0, 1}, {28, 28, 0, 2}, {54, 54, 0, 2},
                          {55, 55, 0, 3},   {81, 81, 0, 3}, {82, 82, 0, 4}, {100, 100, 0, 4},
                          // The screen's count stops at the empty fifth row; the pages still cover line 30.
                          {30, 4, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, " << c.handedOver << " handed over");
        fill(c.lines, c.handedOver, c.gapAt);
        const auto& pages = run();  // the same object for every run
        ASSERT_EQ(pages.size(), c.pages);
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].itemsOf("txt商品名").size(), 27u);  // the last page filled with empty ruled rows
            EXPECT_EQ(pages[p].item("Field1")->text, QString::number(p + 1));
            EXPECT_EQ(pages[p].item("tcp")->text, QString::number(c.pages));
        }
        if (c.gapAt) EXPECT_EQ(pages[1].itemsOf("txt商品名").at(2)->text, "品30");
    }
}

// The page subtotal adds 1000 + 2000 = 3000 and leaves out row 3, which is flagged 小計, so it is
// not 6,000.
TEST_F(QuotationA4Test, PageSubtotalLeavesSubtotalRowsOut) {
    fill(0, 3);
    DataEnv.WorkDB.execute("update w見積明細 set 商品名 = '品A', 金額 = 1000 where 行番号 = 1");
    DataEnv.WorkDB.execute("update w見積明細 set 商品名 = '品B', 金額 = 2000 where 行番号 = 2");
    DataEnv.WorkDB.execute("update w見積明細 set 商品名 = ' 小 計', 金額 = 3000, 小計 = 1 where 行番号 = 3");
    EXPECT_EQ(run().at(0).item("txt小計")->text, "3,000");
    // A heading with no amount leaves the subtotal blank rather than 0.
    fill(0, 1);
    DataEnv.WorkDB.execute("update w見積明細 set 商品名 = '見出し' where 行番号 = 1");
    EXPECT_EQ(run().at(0).item("txt小計")->text, "");  // no amount on the page
}

TEST_F(QuotationA4Test, NumberFormatsAndMemoLines) {
    struct Case {
        const char* setting;
        double qty;
        const char *qtyText, *priceText;
    };
    // Each part of the setting switches on two decimals for its column; with 使用しない a zero quantity
    // prints blank.
    const Case cases[] = {{"数量＋単価", 2, "2.00", "1,500.00"}, {"数量+単価", 2, "2.00", "1,500.00"},
                          {"数量", 2, "2.00", "1,500"},         {"単価", 2, "2", "1,500.00"},
                          {"使用しない", 0, "", "1,500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        自社情報Settings.売上小数 = c.setting;
        fill(0, 2);
        DataEnv.WorkDB.execute("update w見積明細 set 商品名 = '品', 数量 = ?, 単価 = 1500, 金額 = 3000 where 行番号 = 1",
                               {Value(c.qty)});
        // Row 2 is flagged as a memo; only its bold follows メモ太字.
        DataEnv.WorkDB.execute("update w見積明細 set 商品名 = 'メモ', メモ = 1 where 行番号 = 2");
        for (bool memoBold : {true, false}) {
            自社情報Settings.メモ太字 = memoBold;
            const Page& p = run().at(0);
            EXPECT_EQ(p.itemsOf("txt数量").at(0)->text, c.qtyText);
            EXPECT_EQ(p.itemsOf("txt単価").at(0)->text, c.priceText);
            EXPECT_FALSE(p.itemsOf("txt商品名").at(0)->font.bold);  // an ordinary line is always regular
            EXPECT_EQ(p.itemsOf("txt商品名").at(1)->font.bold, memoBold);
        }
    }
}

// With 見積税計算 on, rows start at 1440 + 4850 = 6290; with it off, at 6260. The total moves up 420
// and its rule 415, and the tax fields go blank.
TEST_F(QuotationA4Test, TaxBlockTotalAndHeaderHeight) {
    fill(1, 1);
    伝票印刷データ.税抜計 = "3,000";
    伝票印刷データ.税計 = "300";
    伝票印刷データ.合計 = "3,300";
    struct Case {
        bool tax;
        double firstRowTop, totalTop, lineY;
    };
    // Rows start under the header: top margin 1440 + 4850 or 4820.
    for (const Case& c : {Case{true, 6290, 1440 + 3960, 1440 + 4345}, Case{false, 6260, 1440 + 3540, 1440 + 3930}}) {
        自社情報Settings.見積税計算 = c.tax;
        const Page& p = run().at(0);
        EXPECT_EQ(p.itemsOf("txt商品名").at(0)->rect.top(), c.firstRowTop);
        EXPECT_EQ(p.item("txt合計金額")->rect.top(), c.totalTop);
        EXPECT_EQ(p.item("txt合計金額")->text, "\\3,300");
        EXPECT_EQ(p.item("Line合計")->line.y1(), c.lineY);
        EXPECT_EQ(p.item("txt税抜計")->text, c.tax ? "3,000" : "");
        EXPECT_EQ(p.item("txt税額")->text, c.tax ? "300" : "");
        EXPECT_EQ(p.item("lbl税") != nullptr, c.tax);
        EXPECT_EQ(p.item("Lbl税メッセージ") != nullptr, !c.tax);
    }
    // An empty handed-over total prints blank rather than a formatted zero.
    伝票印刷データ.合計 = "";
    EXPECT_EQ(run().at(0).item("txt合計金額")->text, "");
}

// The postal code 5300001 prints as 〒530-0001, an empty second address line is skipped, and TEL is
// followed by four spaces even without a FAX.
TEST_F(QuotationA4Test, CustomerAndCompanyBlocks) {
    fill(1, 1);
    auto& d = 伝票印刷データ;
    d.郵便番号 = "5300001";
    d.住所1 = "大阪市";
    d.住所2 = "";
    d.電話番号 = "06-1111";
    d.FAX = "";
    d.顧客名 = "鈴木商店";
    d.印刷名 = Value("鈴木商店 本店");
    d.担当 = "田中";
    auto& c = 自社情報Settings;
    c.郵便番号 = "";
    c.住所1 = "東京都";
    c.電話番号 = "03-2222";
    c.fax = "";
    c.自社名 = "山田商事";
    c.自社名2 = "";
    Save印刷フォーム("QA4", {{"自社情報印刷", true}, {"顧客名太字", true}});
    const Page& p = run().at(0);
    EXPECT_EQ(p.item("txt顧客情報")->text, "〒530-0001\r\n大阪市\r\nTEL 06-1111    \r\n");
    EXPECT_EQ(p.item("txt顧客名")->text, "鈴木商店 本店");
    EXPECT_TRUE(p.item("txt顧客名")->font.bold);
    EXPECT_EQ(p.item("txt自社情報")->text, "東京都\r\nTEL 03-2222\r\n");
    EXPECT_EQ(p.item("txt自社情報")->rect.top(), 1440 + 1700);  // moved up into the empty second-name line
    EXPECT_EQ(p.item("txt担当")->text, "担当  田中");
    EXPECT_EQ(p.item("lblタイトル")->text, "見積書");
    d.FAX = "06-2222";
    c.fax = "03-3333";
    c.自社名2 = "営業部";
    const Page& q = run().at(0);
    EXPECT_EQ(q.item("txt顧客情報")->text, "〒530-0001\r\n大阪市\r\nTEL 06-1111    FAX  06-2222\r\n");
    EXPECT_EQ(q.item("txt自社情報")->text, "東京都\r\nTEL 03-2222  FAX 03-3333\r\n");
    // With a second company name the block sits 280 lower, at 1440 + 1980.
    EXPECT_EQ(q.item("txt自社情報")->rect.top(), 1440 + 1980);
    Save印刷フォーム("QA4", {{"自社情報印刷", false}, {"顧客名太字", false}});
    const Page& r = run().at(0);
    for (const char* name : {"txt自社名", "txt自社名2", "txt自社情報", "txt担当"}) EXPECT_EQ(r.item(name)->text, "") << name;
    EXPECT_FALSE(r.item("txt顧客名")->font.bold);
}

// Where a word of the PDF stands: xMin, yMin (points), or nothing.
std::optional<QPointF> wordAt(const QString& bboxHtml, const QString& word, int page) {
    const QStringList pages = bboxHtml.split("<page ");
    if (page >= pages.size()) return {};
    const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>%1</word>")
                                    .arg(QRegularExpression::escape(word)));
    const auto m = re.match(pages[page]);
    if (!m.hasMatch()) return {};
    return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
}

QString pdfBoxes(Report& layout, const QString& path) {
    // A failed export returns an empty string, in which wordAt finds nothing.
    if (!layout.ExportPdf(path)) return {};
    QProcess p;
    p.start("pdftotext", {"-bbox", path, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(QuotationA4Test, PdfPlacesLinesAndTotals) {
    // 30 lines give 27 on page 1 and 3 on page 2, so the page subtotals are 27,000 and 3,000.
    fill(30, 30);
    伝票印刷データ.合計 = "33,000";
    自社情報Settings.見積税計算 = false;
    const auto& pages = run();
    ASSERT_EQ(pages.size(), 2u);
    QTemporaryDir dir;
    const QString html = pdfBoxes(*layout_, dir.filePath("qa4.pdf"));
    struct Word {
        const char* text;
        int page;
        const PageItem* item;
    };
    const Word words[] = {{"品1", 1, pages[0].itemsOf("txt商品名").at(0)},
                          {"品30", 2, pages[1].itemsOf("txt商品名").at(2)},
                          {"27,000", 1, pages[0].item("txt小計")},
                          {"3,000", 2, pages[1].item("txt小計")}};
    for (const Word& w : words) {
        const auto at = wordAt(html, w.text, w.page);
        ASSERT_TRUE(at) << w.text;
        // Layout tops are in twips; dividing by 20 gives points, within 4.
        EXPECT_NEAR(at->y(), w.item->rect.top() / 20, 4) << w.text;
        EXPECT_GE(at->x(), w.item->rect.left() / 20 - 1) << w.text;
    }
    // The total appears in the PDF text with a yen sign.
    EXPECT_TRUE(html.contains(QString::fromUtf16(u"¥33,000")));
}

// The purchase slip on plain A4.
class PurchaseA4Test : public SlipLayoutsTest {
protected:
    // One layout object with fixed totals; run() refills the table and reruns it.
    void SetUp() override {
        SlipLayoutsTest::SetUp();
        layout_ = CreateLayout("rpt仕入伝票A401");
        伝票印刷データ.税抜計 = "10,000";
        伝票印刷データ.税計 = "1,000";
        伝票印刷データ.合計 = "11,000";
    }
    // `lines` lines; with blank rows the screen's 100 rows, the empty ones after the lines.
    const std::vector<Page>& run(int lines, bool blankRows) {
        // With blank rows on, the table holds 100 rows; with it off, exactly `lines`.
        自社情報Settings.仕入伝票空白行印刷 = blankRows;
        DataEnv.WorkDB.execute("delete from w仕入伝票明細印刷A4");
        DataEnv.WorkDB.execute(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?2) "
            "insert into w仕入伝票明細印刷A4 (行番号, 商品名, 数量, 単価, 金額) "
            "select i, case when i <= ?1 then '品' || i end, case when i <= ?1 then 1.5 end, "
            "case when i <= ?1 then 200 end, case when i <= ?1 then 300 end from n",
            {Value(lines), Value(blankRows ? 100 : lines)});
        伝票印刷データ.明細行数 = lines;
        EXPECT_TRUE(layout_->Restart()) << layout_->lastError().toStdString();
        return layout_->pages();
    }
    std::shared_ptr<Report> layout_;
};

// 35 rows per page: 0 give no page even with 100 blank rows, 35 give 1, 36 give 2, 70 give 2, 71
// give 3 and 100 give 3.
TEST_F(PurchaseA4Test, PagesOfThirtyFiveRowsTotalsOnTheLast) {
    struct Case {
        int lines;
        size_t pages;
    };
    for (bool blankRows : {false, true})
        for (const Case& c : {Case{0, 0}, Case{35, 1}, Case{36, 2}, Case{70, 2}, Case{71, 3}, Case{100, 3}}) {
            SCOPED_TRACE(testing::Message() << c.lines << " lines, blank rows " << blankRows);
            const auto& pages = run(c.lines, blankRows);  // one object, counting from 0 on every run
            ASSERT_EQ(pages.size(), c.pages);
            for (size_t p = 0; p < pages.size(); ++p) {
                const bool last = p + 1 == pages.size();
                EXPECT_EQ(pages[p].item("Cp")->text, QString::number(p + 1));
                EXPECT_EQ(pages[p].item("Tcp")->text, QString::number(c.pages));
                EXPECT_EQ(pages[p].item("txt合計")->text, last ? "11,000" : "");
                EXPECT_EQ(pages[p].item("txt税抜計")->text, last ? "10,000" : "");
                // With blank rows the last page ends with the table's last empty row.
                const size_t rows = !last ? 35 : blankRows ? std::min<size_t>(35, 100 - 35 * p) : c.lines - 35 * p;
                EXPECT_EQ(pages[p].itemsOf("txt商品名").size(), rows);
            }
        }
}

// Without blank rows the last footer follows the last line: 10 lines give a footer of 25 × 285 +
// 1520 = 8645 tall, topped at 16838 − 100 − 8645 = 8093, with Label19 50 below that.
TEST_F(PurchaseA4Test, LastFooterFollowsTheLastLineWithoutBlankRows) {
    struct Case {
        int lines;
        bool blankRows;
        double footerTop;  // paper 16838 - bottom margin 100 - footer height
    };
    const Case cases[] = {
        {10, false, 16838 - 100 - 8645},  // (35 - 10) x 285 + 1520
        {70, false, 16838 - 100 - 1400},  // no remainder: every footer at the foot
        {10, true, 16838 - 100 - 1320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, blank rows " << c.blankRows);
        const Page& last = run(c.lines, c.blankRows).back();
        EXPECT_EQ(last.item("Label19")->rect.top(), c.footerTop + 50);
        EXPECT_EQ(last.itemsOf("txt商品名").size(), c.blankRows ? 35u : (c.lines == 70 ? 35u : 10u));
    }
}

TEST_F(PurchaseA4Test, DecimalsBlocksAndMemo) {
    struct Case {
        const char* setting;
        const char *qty, *price;
    };
    // With 使用しない the quantity 1.5 prints rounded as 2.
    const Case cases[] = {{"数量＋単価", "1.50", "200.00"}, {"数量+単価", "1.50", "200.00"}, {"数量", "1.50", "200"},
                          {"使用しない", "2", "200"}};
    for (const Case& c : cases) {
        自社情報Settings.仕入小数 = c.setting;
        const Page& p = run(1, false).at(0);
        EXPECT_EQ(p.itemsOf("txt数量").at(0)->text, c.qty) << c.setting;
        EXPECT_EQ(p.itemsOf("txt単価").at(0)->text, c.price) << c.setting;
    }
    // A zero quantity prints blank.
    DataEnv.WorkDB.execute("update w仕入伝票明細印刷A4 set 数量 = 0");
    ASSERT_TRUE(layout_->Restart());
    EXPECT_EQ(layout_->pages().at(0).itemsOf("txt数量").at(0)->text, "");

    auto& d = 伝票印刷データ;
    d.郵便番号 = "5300001";
    d.住所1 = "大阪市";
    d.住所2 = "";
    d.電話番号 = "06-1111";
    d.FAX = "06-2222";
    d.メモ = Value();
    d.印刷タイトル = Value("");
    auto& s = 自社情報Settings;
    s.郵便番号 = "";
    s.住所1 = "東京都";
    s.電話番号 = "03-2222";
    s.fax = "";
    const Page& p = run(1, false).at(0);
    EXPECT_EQ(p.item("txt仕入先情報")->text, "〒530-0001\r\n大阪市\r\nTEL 06-1111  FAX 06-2222\r\n");
    EXPECT_EQ(p.item("txt自社情報")->text, "東京都\r\nTEL 03-2222");  // no postal code: the address first
    EXPECT_EQ(p.item("txt備考")->text, "");
    EXPECT_EQ(p.item("Lblタイトル")->text, "仕入伝票");
    d.FAX = "";
    d.メモ = Value("月末締め");
    d.印刷タイトル = Value("仕入伝票(控)");
    const Page& q = run(1, false).at(0);
    // Without a FAX the supplier block ends after the TEL text, with no trailing CRLF.
    EXPECT_EQ(q.item("txt仕入先情報")->text, "〒530-0001\r\n大阪市\r\nTEL 06-1111");
    EXPECT_EQ(q.item("txt備考")->text, "月末締め");
    EXPECT_EQ(q.item("Lblタイトル")->text, "仕入伝票(控)");
}

TEST_F(PurchaseA4Test, PdfPlacesTotalsAfterTheLastLine) {
    const auto& pages = run(36, false);
    ASSERT_EQ(pages.size(), 2u);
    QTemporaryDir dir;
    const QString html = pdfBoxes(*layout_, dir.filePath("purchase.pdf"));
    const PageItem* line36 = pages[1].itemsOf("txt商品名").at(0);
    const PageItem* total = pages[1].item("txt合計");
    const auto name = wordAt(html, "品36", 2);
    const auto sum = wordAt(html, "11,000", 2);
    ASSERT_TRUE(name && sum);
    EXPECT_NEAR(name->y(), line36->rect.top() / 20, 4);
    EXPECT_NEAR(sum->y(), total->rect.top() / 20, 4);
    // The totals sit under the single line of page 2, less than 60 points below it, and do not
    // appear on page 1.
    EXPECT_LT(sum->y() - name->y(), 60);  // the footer follows the one line of page 2
    EXPECT_FALSE(wordAt(html, "11,000", 1));
}

}  // namespace

}  // namespace slip_layouts_test

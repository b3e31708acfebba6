// Rankings and daily / monthly totals: titles and heads by kind, quantity
// formats by the decimal settings, name fitting, dates by 年号, the money
// sign, page numbers and the totals rules; one of each checked in its PDF.
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintJob.h"
#include "reports/LayoutRun.h"
#include "support/AppFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace list_totals_test {
using namespace report;

namespace {

// Adds readers for word boxes in a PDF to the shared list fixture; these helpers keep no state.
class ListTotalsTest : public ListLayoutFixture {
protected:

    // Takes a UTF-8 name; each call runs a new instance of the layout.
    static std::shared_ptr<Report> run(const char* name) { return RunLayout(QString::fromUtf8(name)); }

    // index picks the nth placed copy of the control, so 1 is the second row.
    static QString text(const Page& p, const QString& control, int index = 0) { return ItemText(p, control, index); }

    // The words of a PDF page with their boxes in points, through pdftotext -bbox.
    static QString bboxOf(const QString& pdf) {
        // pdftotext -bbox writes the page words as HTML to standard output ("-").
        QProcess p;
        p.start("pdftotext", {"-bbox", pdf, "-"});
        // Waits up to 30 seconds; a timeout fails the test, and whatever output was read is still
        // returned.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Finds the first <word> element whose text equals the word exactly; escaping makes characters
    // such as '.' or '+' match literally, and an empty rectangle means not found.
    static QRectF wordBox(const QString& html, const QString& word) {
        const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                                   "yMax=\"([\\d.]+)\">%1</word>")
                                        .arg(QRegularExpression::escape(word)));
        const auto m = re.match(html);
        if (!m.hasMatch()) return {};
        // The box runs from the xMin, yMin corner to the xMax, yMax corner, in points.
        return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
};

TEST_F(ListTotalsTest, RankingTitlesHeadsAndTheOneCaption) {
    DataEnv.WorkDB.execute("insert into w顧客別売上順位 values (1, '株式会社テスト商事', 1234567, 100, 3)");
    DataEnv.WorkDB.execute("insert into w商品別売上順位 values (1, 'りんご', 3, 100, 1234567, 100)");
    struct Case { const char* kind; const char* product; const char* party; const char* head; };
    // Under 仕入 the product ranking becomes 商品別仕入順位 and the party ranking 仕入先別売上順位 with the 仕入先名
    // heading.
    const Case cases[] = {{"売上", "商品別売上順位", "顧客別売上順位", "顧客名"},
                          {"仕入", "商品別仕入順位", "仕入先別売上順位", "仕入先名"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        一覧印刷データ.集計区分 = Value(c.kind);
        一覧印刷データ.合計 = "1,234,567";
        一覧印刷データ.伝票枚数 = "3";
        const auto products = run("rpt売上商品順位");
        EXPECT_EQ(text(products->pages()[0], "lblタイトル"), c.product);
        EXPECT_EQ(text(products->pages()[0], "txt合計"), "\\1,234,567");
        // The party ranking runs through its preview, and the window title is checked below.
        auto parties = CreateLayout("rpt売上順位");
        ASSERT_TRUE(RunLayout(*parties, true));
        const Page& p = parties->pages()[0];
        EXPECT_EQ(text(p, "lblタイトル"), c.party);
        EXPECT_EQ(text(p, "lbl名称"), c.head);
        EXPECT_EQ(text(p, "txt合計"), "\\1,234,567");
        EXPECT_EQ(text(p, "num伝票数"), "3");
        // Four page-number pieces joined: caption, current page, caption, count.
        EXPECT_EQ(text(p, "Label19") + text(p, "Cp") + " " + text(p, "Label20") + text(p, "Field1"), "Page  1 / 1");
        // The expected title is 仕入先順位プレビュー for both kinds.
        EXPECT_EQ(PreviewWindow::openWindows().back()->windowTitle(), "仕入先順位プレビュー");
    }
}

TEST_F(ListTotalsTest, ProductRankingQuantitiesBySettingAndFitting) {
    DataEnv.WorkDB.execute("insert into w商品別売上順位 values (1, 'りんご', 1234.5, 99.5, 1000, 99.5)");
    DataEnv.WorkDB.execute("insert into w商品別売上順位 values (2, 'みかん', 0, 0.5, 5, 0.5)");
    // A 40-character name, bound as a parameter, to test fitting in the name box.
    DataEnv.WorkDB.execute("insert into w商品別売上順位 values (3, ?, 0, 0, 0, 0)", {QString(40, QChar(u'漢'))});
    struct Case { const char* kind; const char* sales; const char* purchase; Value total; const char* totalText;
                  const char* row; };
    // The kind picks the side: 売上 reads 売上小数 and 仕入 reads 仕入小数. A setting with 数量 shows two
    // places; otherwise numbers round, and an empty Value total prints nothing. For example 仕入
    // with 単価 turns a 0 total into "0" and 1234.5 into "1,235".
    const Case cases[] = {
        {"売上", "数量", "使用しない", 1234.5, "1,234.50", "1,234.50"},
        {"売上", "数量+単価", "使用しない", 0, "0.00", "1,234.50"},
        {"売上", "単価", "数量", 1234.5, "1,235", "1,235"},
        {"仕入", "数量", "単価", 0, "0", "1,235"},
        {"仕入", "使用しない", "数量＋単価", 2, "2.00", "1,234.50"},
        {"仕入", "数量", "", Value(), "", "1,235"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.sales + " " + c.purchase);
        一覧印刷データ.集計区分 = Value(c.kind);
        自社情報Settings.売上小数 = c.sales;
        自社情報Settings.仕入小数 = c.purchase;
        一覧印刷データ.合計数量 = c.total;
        const auto layout = run("rpt売上商品順位");
        const Page& p = layout->pages()[0];
        EXPECT_EQ(text(p, "txt合計数量"), c.totalText);
        EXPECT_EQ(text(p, "txt数量", 0), c.row);
        // A row's 0 prints nothing, or 0.00 under decimals.
        EXPECT_EQ(text(p, "txt数量", 1), QString(c.row).contains('.') ? "0.00" : "");
    }
    // Runs again with the settings left by the last case, only to inspect name sizes.
    const auto layout = run("rpt売上商品順位");
    const auto names = layout->pages()[0].itemsOf("txt名称");
    // An ordinary name keeps 12 points, while the 40-character name shrinks below 12 but stays at
    // 5 or more.
    EXPECT_EQ(names[0]->font.size(), 12);
    EXPECT_LT(names[2]->font.size(), 12);
    EXPECT_GE(names[2]->font.size(), 5);
}

TEST_F(ListTotalsTest, DatesByEraSettingInHeadersAndTotals) {
    DataEnv.WorkDB.execute("insert into w顧客別売上順位 values (1, 'a', 1, 100, 1)");
    DataEnv.WorkDB.execute("insert into w日別集計 values ('2003-04-01 00:00:00', '火', 1, 100, null, null, 1, null, null)");
    // Month texts: a western 2003/04, era-prefixed H15/05 and R01/05, and a 計 total row.
    DataEnv.WorkDB.execute("insert into w月別集計 values ('2003/04', 1, 100, null, null, 1, null, null)");
    DataEnv.WorkDB.execute("insert into w月別集計 values ('H15/05', 1, 100, null, null, 1, null, null)");
    DataEnv.WorkDB.execute("insert into w月別集計 values ('R01/05', 1, 100, null, null, 1, null, null)");
    DataEnv.WorkDB.execute("insert into w月別集計 values ('計', 1, 100, null, null, 1, null, null)");
    struct Case { const char* 年号; QDate today; const char* header; const char* start; const char* months[4]; };
    // Months under 西暦 become two-digit years (H15/05 to 03/05, R01/05 to 19/05); under 和暦 2003/04
    // becomes H15/04; 計 is left as it is.
    const Case cases[] = {
        {"西暦", QDate(2005, 3, 31), "2005/03/31", "03/04", {"03/04", "03/05", "19/05", "計"}},
        {"和暦", QDate(2005, 3, 31), "H17/03/31", "H15/04", {"H15/04", "H15/05", "R01/05", "計"}},
        {"", QDate(2005, 3, 31), "2005/03/31", "03/04", {"03/04", "03/05", "19/05", "計"}},
        {"西暦", QDate(2003, 4, 1), "2003/04/01", "03/04", {"03/04", "03/05", "19/05", "計"}},
        {"和暦", QDate(2003, 4, 1), "H15/04/01", "H15/04", {"H15/04", "H15/05", "R01/05", "計"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.年号) + " " + c.today.toString(Qt::ISODate).toStdString());
        自社情報Settings.年号 = c.年号;
        // Fixes today's date so the header date follows each case.
        setToday(c.today);
        一覧印刷データ.開始日付 = "2003/04/01";
        一覧印刷データ.終了日付 = "";
        // The ranking runs twice, each a new run, once for each box.
        EXPECT_EQ(text(run("rpt売上順位")->pages()[0], "cday"), c.header);
        EXPECT_EQ(text(run("rpt売上順位")->pages()[0], "txt終了日付"), "");
        const auto daily = run("rpt売上日計");
        EXPECT_EQ(text(daily->pages()[0], "cday"), c.header);
        EXPECT_EQ(text(daily->pages()[0], "txt開始日付"), c.start);
        // The daily row prints month and day only, so it is the same under every era setting.
        EXPECT_EQ(text(daily->pages()[0], "txt日"), "04/01");
        const auto monthly = run("rpt売上月計");
        EXPECT_EQ(text(monthly->pages()[0], "cday"), c.header);
        EXPECT_EQ(text(monthly->pages()[0], "txt開始日付"), c.start);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(text(monthly->pages()[0], "txt月", i), c.months[i]);
    }
    // An empty start box stays empty.
    一覧印刷データ.開始日付 = "";
    // With an empty start date the monthly list's start box stays empty.
    EXPECT_EQ(text(run("rpt売上月計")->pages()[0], "txt開始日付"), "");
}

TEST_F(ListTotalsTest, TotalsPrintGroupedZeroEmptyAndAveragesOnTheDailyOnly) {
    // Totals of different Value kinds: Money, integer zero, empty, numeric text, negative double
    // and double.
    一覧印刷データ.売上合計 = Value(Money::fromInt(1234567));
    一覧印刷データ.仕入合計 = Value(0);
    一覧印刷データ.粗利合計 = Value();
    一覧印刷データ.入金合計 = Value("20000");
    一覧印刷データ.出金合計 = Value(-1500.4);
    一覧印刷データ.売上平均 = Value(41152.3);
    一覧印刷データ.仕入平均 = Value(0);
    const auto daily = run("rpt売上日計");
    const Page& d = daily->pages()[0];
    EXPECT_EQ(text(d, "num売上合計"), "1,234,567");
    // Zero and empty both print nothing; "20000" is grouped, -1500.4 prints as -1,500, and 41152.3
    // as 41,152.
    EXPECT_EQ(text(d, "num仕入合計"), "");
    EXPECT_EQ(text(d, "num粗利合計"), "");
    EXPECT_EQ(text(d, "num入金合計"), "20,000");
    EXPECT_EQ(text(d, "num出金合計"), "-1,500");
    EXPECT_EQ(text(d, "num売上平均"), "41,152");
    EXPECT_EQ(text(d, "num仕入平均"), "");
    const auto monthly = run("rpt売上月計");
    const Page& m = monthly->pages()[0];
    EXPECT_EQ(text(m, "num売上合計"), "1,234,567");
    // The monthly list places neither the average nor its caption.
    EXPECT_EQ(m.item("num売上平均"), nullptr);
    EXPECT_EQ(m.item("Label34"), nullptr);
    // An empty table prints one page of headers.
    EXPECT_EQ(monthly->pages().size(), 1u);
    EXPECT_TRUE(m.itemsOf("txt月").empty());
}

// One ranking and one totals layout through their PDF: texts at their places.
TEST_F(ListTotalsTest, PdfTextsAtTheirPlaces) {
    QTemporaryDir dir;
    自社情報Settings.年号 = "西暦";
    一覧印刷データ.集計区分 = Value("売上");
    一覧印刷データ.合計 = "1,234,567";
    DataEnv.WorkDB.execute("insert into w顧客別売上順位 values (1, 'テスト商事', 1234567, 100, 3)");
    const auto ranking = run("rpt売上順位");
    ASSERT_TRUE(ranking->ExportPdf(dir.filePath("ranking.pdf")));
    const QString r = bboxOf(dir.filePath("ranking.pdf"));
    // Left margin 800, top margin 1440; points are twips / 20.
    const QRectF title = wordBox(r, "顧客別売上順位");
    ASSERT_FALSE(title.isNull()) << r.left(3000).toStdString();
    EXPECT_NEAR(title.left(), (800 + 213) / 20.0, 1.0);
    EXPECT_NEAR(title.top(), (1440 + 71) / 20.0, 4.0);
    const QRectF total = wordBox(r, QString::fromUtf16(u"¥1,234,567"));
    ASSERT_FALSE(total.isNull());
    // 9920 twips, 496 points.
    EXPECT_NEAR(total.right(), (800 + 7500 + 1620) / 20.0, 1.5);  // right-aligned in its field
    const QRectF name = wordBox(r, "テスト商事");
    // The name starts at 2180 twips, 109 points.
    EXPECT_NEAR(name.left(), (800 + 1380) / 20.0, 1.0);

    DataEnv.WorkDB.execute("insert into w日別集計 values ('2003-04-01 00:00:00', '火', 123456, 100, null, null, 1, null, null)");
    一覧印刷データ.開始日付 = "2003/04/01";
    const auto daily = run("rpt売上日計");
    ASSERT_TRUE(daily->ExportPdf(dir.filePath("daily.pdf")));
    const QString d = bboxOf(dir.filePath("daily.pdf"));
    const QRectF head = wordBox(d, "日計表");
    ASSERT_FALSE(head.isNull()) << d.left(3000).toStdString();
    EXPECT_NEAR(head.left(), (900 + 213) / 20.0, 1.0);
    const QRectF amount = wordBox(d, "123,456");
    ASSERT_FALSE(amount.isNull());
    // The amount ends at 3717 twips (185.85 points) and its top is at 3740 twips (187 points),
    // inside the first row below the header.
    EXPECT_NEAR(amount.right(), (900 + 1417 + 1400) / 20.0, 1.5);
    EXPECT_NEAR(amount.top(), (1440 + 2260 + 40) / 20.0, 4.0);
    // The start date 2003/04/01 prints as 03/04 under 西暦.
    EXPECT_FALSE(wordBox(d, "03/04").isNull());
}

// Rankings and totals print portrait on whatever paper the default printer
// holds; the ledger cards always on A4.
TEST_F(ListTotalsTest, DefaultPrinterPaper) {
    // The script accepts any dialog and sets Letter as the default paper.
    PrintDialogScript printer([](QPrinter&, bool) { return true; });
    printer.setDefaultPaper(QPageSize(QPageSize::Letter));
    for (const char* name : {"rpt売上商品順位", "rpt売上順位", "rpt売上日計", "rpt売上月計"}) {
        const auto layout = run(name);
        // 12240 by 15840 twips is 8.5 by 11 inches at 1440 twips an inch, the Letter size set
        // above, in portrait.
        EXPECT_EQ(layout->pages()[0].paper, QSizeF(12240, 15840)) << name;
        EXPECT_FALSE(layout->pages()[0].landscape) << name;
    }
    const auto card = run("rpt顧客LG920");
    // 11906 by 16838 twips is A4, even though the default paper is Letter.
    EXPECT_EQ(card->pages()[0].paper, QSizeF(11906, 16838));
}

}  // namespace

}  // namespace list_totals_test

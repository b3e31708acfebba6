// The detailed invoices on B-610, B-620, B-630 and B-640: totals and their
// masks, the carried-forward amount, the quantity total by the decimal
// setting, dates by 年号, customer blocks, the unit cut, lines a page, the
// layout row's offsets and a missing row, copies and paper, a missing work
// table, and the PDF with its amounts and line dates whole.
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/counters.h"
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
namespace invoice_layouts_test {
using namespace report;

namespace {

// Sheet describes one stationery for the shared loops: its layout, the 型番 key passed to
// Read印刷フォーム, and its page capacity and header top at TM 0.
struct Sheet {
    const char* layout;
    const char* 型番;
    int linesAtTm0;     // lines a page at TM 0
    double headerTop;   // top margin at TM 0: where the header starts (twips)
};

// The tests loop over these four layouts. Their order, B-610, B-620, B-630, B-640, is also the
// order of expected[] in CustomerBlockOfEachStationery.
const Sheet Sheets[] = {
    {"rpt請求明細610", "B610", 39, 460},
    {"rpt請求明細620", "B620", 38, 540},
    {"rptB630", "B630", 19, 400},
    {"rptB640", "B640", 10, 380},
};

// The fixture gives each test fixed company settings and invoice hand-over data, and each test
// changes only what it checks. Layouts read their settings from the stationery row that run loads
// into 印刷フォームSlot.
class InvoiceLayoutsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        自社情報Settings.自社名 = "見本商店";
        自社情報Settings.自社名2 = "";
        自社情報Settings.郵便番号 = "1000001";
        自社情報Settings.住所1 = "東京都千代田区1-1";
        自社情報Settings.電話番号 = "03-1111-2222";
        自社情報Settings.fax = "";
        自社情報Settings.年号 = "西暦";
        自社情報Settings.売上小数 = "使用しない";
        // Clearing first means no hand-over value from an earlier test survives into the fields
        // that are not set here.
        Clear請求書印刷データ();
        請求書印刷データ.顧客名 = "テスト商事";
        請求書印刷データ.敬称 = "様";
        // With these values 繰越 less 入金額 less 入金値引 is 100000 - 80000 - 1000 = 19,000, which is the
        // carried-forward amount several tests expect. 残高 74000 is what the head prints as
        // txt合計金額.
        請求書印刷データ.繰越 = Money::fromInt(100000);
        請求書印刷データ.入金額 = Money::fromInt(80000);
        請求書印刷データ.入金値引 = Money::fromInt(1000);
        請求書印刷データ.売上計 = Money::fromInt(50000);
        請求書印刷データ.税計 = Money::fromInt(5000);
        請求書印刷データ.残高 = Money::fromInt(74000);
        // TotalPage is the page count the caller passes in; B-640 prints it whatever number of
        // pages the run makes.
        請求書印刷データ.TotalPage = 3;
        請求書印刷データ.印刷部数 = 1;
    }
    void TearDown() override {
        // Closing previews keeps windows from carrying into the next test;
        // MissingWorkTableFailsTheRunAndIsReported checks that none are open.
        PreviewWindow::closeAll();
        AppFixture::TearDown();
    }

    // lines replaces the work table's contents with n lines numbered 1..n, with slip numbers
    // 1001.., names 商品1.. and an amount of 100 each. The unit can be varied for the unit-cut test.
    static void lines(int n, const QString& unit = "個") {
        DataEnv.WorkDB.execute("delete from w請求明細印刷");
        for (int i = 1; i <= n; ++i)
            DataEnv.WorkDB.execute("insert into w請求明細印刷 (行番号, 日付, 伝票番号, 商品名, 数量, 単価, 単位, 金額, 残高, メモ) "
                                   "values (?, '2024-03-10 00:00:00', ?, ?, 1, 100, ?, 100, 100, 0)",
                                   {i, 1000 + i, QStringLiteral("商品%1").arg(i), unit});
    }

    // run loads the stationery row into 印刷フォームSlot before the layout runs, because the layout
    // takes its offsets, switches and fonts from that slot. Loading after would leave the previous
    // row in force.
    static std::shared_ptr<Report> run(const char* layout, const char* 型番) {
        印刷フォームSlot = Read印刷フォーム(型番);
        return RunLayout(QString::fromUtf8(layout));
    }

    // text reads the index-th item of a control on a page; count gives how many items a control
    // has, which is 0 where the layout hides the control.
    static QString text(const Page& p, const QString& control, int index = 0) { return ItemText(p, control, index); }
    static int count(const Page& p, const QString& control) { return int(p.itemsOf(control).size()); }
};

// For each stationery, one line more than a page holds must leave exactly one line on a second
// page. For example, B-610 gets 40 lines, printed as 39 and then 1.
TEST_F(InvoiceLayoutsTest, LinesAPageAtTm0AndTheNextLineOpensAPage) {
    for (const Sheet& s : Sheets) {
        lines(s.linesAtTm0 + 1);
        auto r = run(s.layout, s.型番);
        ASSERT_EQ(r->pages().size(), 2u) << s.layout;
        EXPECT_EQ(count(r->pages()[0], "txt金額"), s.linesAtTm0) << s.layout;
        EXPECT_EQ(count(r->pages()[1], "txt金額"), 1) << s.layout;
    }
    // B-610 has one twip to spare at TM 0: two more twips cost a line.
    Save印刷フォーム("B610", {{"TM", 2}});
    lines(39);
    auto r = run("rpt請求明細610", "B610");
    ASSERT_EQ(r->pages().size(), 2u);
    EXPECT_EQ(count(r->pages()[0], "txt金額"), 38);
}

TEST_F(InvoiceLayoutsTest, TotalsOnPageOneMasksAfterAndPageNumbers) {
    struct Case {
        const char* layout;
        const char* 型番;
        const char* mask;
        const char* taxMask;
        const char* pageCount;  // control of the page count
        // counts gives the expected page-count text for each of the three pages.
        const char* counts[3];
    };
    const Case cases[] = {
        {"rpt請求明細610", "B610", "******", "******", "Field5", {"3", "3", "3"}},
        {"rpt請求明細620", "B620", "******", "******", "Field5", {"3", "3", "3"}},
        {"rptB630", "B630", "*********", "********", "Field5", {"3", "3", "3"}},
        // The caller's count, whatever the run makes of it.
        {"rptB640", "B640", "******", "******", "txtTotalPage", {"3", "3", "3"}},
    };
    // The matching Sheet sets the data size: twice a page plus one gives exactly three pages, for
    // example 39 * 2 + 1 = 79 lines on B-610.
    for (const Case& c : cases) {
        const Sheet* s = nullptr;
        for (const Sheet& x : Sheets)
            if (QString(x.layout) == c.layout) s = &x;
        lines(s->linesAtTm0 * 2 + 1);
        auto r = run(c.layout, c.型番);
        ASSERT_EQ(r->pages().size(), 3u) << c.layout;
        const Page& p1 = r->pages()[0];
        EXPECT_EQ(text(p1, "txt前回請求"), "100,000") << c.layout;
        EXPECT_EQ(text(p1, "txt入金計"), "80,000");
        EXPECT_EQ(text(p1, "txt入金値引"), "1,000");
        EXPECT_EQ(text(p1, "txt売上計"), "50,000");
        EXPECT_EQ(text(p1, "txt税計"), "5,000");
        EXPECT_EQ(text(p1, "txt合計金額"), "74,000");
        EXPECT_EQ(count(p1, "lbl入金値引"), 1);
        // Field4 holds the page number on every page. From page two on, the head totals print as
        // the stationery's mask, and the tax total has its own mask, which differs in length on
        // B-630.
        for (int i = 0; i < 3; ++i) {
            const Page& p = r->pages()[size_t(i)];
            EXPECT_EQ(text(p, "Field4"), QString::number(i + 1)) << c.layout;
            EXPECT_EQ(text(p, c.pageCount), c.counts[i]) << c.layout;
            if (i == 0) continue;
            for (const char* f : {"txt前回請求", "txt入金計", "txt売上計", "txt合計金額", "txt入金値引"})
                EXPECT_EQ(text(p, f), c.mask) << c.layout << " " << f;
            EXPECT_EQ(text(p, "txt税計"), c.taxMask) << c.layout;
            // The discount caption stays on the later pages even though the amount there is
            // masked.
            EXPECT_EQ(count(p, "lbl入金値引"), 1) << c.layout;
        }
    }
    // A zero discount: no caption, an empty field on every page; B-640
    // masks the field on later pages all the same.
    請求書印刷データ.入金値引 = Money();
    for (const Sheet& s : Sheets) {
        lines(s.linesAtTm0 + 1);
        auto r = run(s.layout, s.型番);
        for (const Page& p : r->pages()) EXPECT_EQ(count(p, "lbl入金値引"), 0) << s.layout;
        EXPECT_EQ(text(r->pages()[0], "txt入金値引"), "") << s.layout;
        // With a zero discount the second page shows an empty field, except on B-640, which still
        // prints its mask.
        EXPECT_EQ(text(r->pages()[1], "txt入金値引"), QString(s.型番) == "B640" ? "******" : "") << s.layout;
    }
}

TEST_F(InvoiceLayoutsTest, CarriedForwardIsPreviousLessReceivedLessDiscount) {
    struct Case {
        int previous, received, discount;
        const char* expected;
    };
    // Each case gives previous less received less discount: 100000 - 80000 - 1000 = 19,000; 0 -
    // 5000 - 0 prints with its minus sign; all zeros print "0", not blank.
    const Case cases[] = {{100000, 80000, 1000, "19,000"}, {0, 5000, 0, "-5,000"}, {0, 0, 0, "0"}};
    lines(1);
    for (const char* layout : {"rpt請求明細610", "rptB630", "rptB640"}) {
        const char* 型番 = QString(layout) == "rpt請求明細610" ? "B610" : QString(layout) == "rptB630" ? "B630" : "B640";
        for (const Case& c : cases) {
            請求書印刷データ.繰越 = Money::fromInt(c.previous);
            請求書印刷データ.入金額 = Money::fromInt(c.received);
            請求書印刷データ.入金値引 = Money::fromInt(c.discount);
            // A zero 残高 makes the head total print "0", so a zero amount here is not blanked.
            請求書印刷データ.残高 = Money();
            auto r = run(layout, 型番);
            EXPECT_EQ(text(r->pages()[0], "txt繰越"), c.expected) << layout;
            EXPECT_EQ(text(r->pages()[0], "txt合計金額"), "0") << layout;
        }
    }
    // B-620 has no carried-forward amount.
    auto r = run("rpt請求明細620", "B620");
    // Count 0 shows that B-620 makes no item at all for the control, not an empty one.
    EXPECT_EQ(count(r->pages()[0], "txt繰越"), 0);
}

TEST_F(InvoiceLayoutsTest, QuantityTotalByDecimalSettingOnPageOneOnly) {
    struct Case {
        double total;
        const char* setting;
        const char* expected;
    };
    // Both the full-width and the ASCII plus in "数量+単価" give two decimals. Under "使用しない" and "単価"
    // a zero total prints blank and a whole number prints without decimals, while under "数量" zero
    // prints as "0.00".
    const Case cases[] = {
        {1234.5, "数量＋単価", "1,234.50"}, {0, "使用しない", ""},  {0, "単価", ""},         {0, "数量", "0.00"},
        {0, "数量＋単価", "0.00"},          {0, "数量+単価", "0.00"}, {3.5, "数量＋単価", "3.50"}, {1234, "使用しない", "1,234"},
    };
    for (const char* 型番 : {"B610", "B620", "B630"}) {
        const QString layout = QString(型番) == "B610" ? "rpt請求明細610" : QString(型番) == "B620" ? "rpt請求明細620" : "rptB630";
        // 45 lines give every stationery in this loop a second page (39, 38 and 19 lines a page),
        // so the check that the total appears on page one only is meaningful.
        lines(45);
        for (const Case& c : cases) {
            自社情報Settings.売上小数 = c.setting;
            請求書印刷データ.数量計 = c.total;
            auto r = run(layout.toUtf8().constData(), 型番);
            EXPECT_EQ(text(r->pages()[0], "txt数量計"), c.expected) << 型番 << " " << c.setting;
            EXPECT_EQ(count(r->pages()[0], "lbl数量計"), 1);
            EXPECT_EQ(count(r->pages()[1], "txt数量計"), 0) << 型番;
        }
        // Turning the 数量計印刷 switch off removes both the total field and its caption from page one.
        Save印刷フォーム(型番, {{"数量計印刷", false}});
        auto r = run(layout.toUtf8().constData(), 型番);
        EXPECT_EQ(count(r->pages()[0], "txt数量計"), 0) << 型番;
        EXPECT_EQ(count(r->pages()[0], "lbl数量計"), 0) << 型番;
    }
}

TEST_F(InvoiceLayoutsTest, IssueDateAndPeriodByEraSetting) {
    struct Case {
        const char* 年号;
        const char* start;
        const char* end;
        bool issued;
        const char* date;
        const char* period;
    };
    const Case cases[] = {
        {"西暦", "2024/02/21", "2024/03/20", true, "[発行日]  2024年03月05日", "[請求期間] 2024年02月21日 ～ 2024年03月20日"},
        {"和暦", "2024/02/21", "2024/03/20", true, "[発行日]  令和06年03月05日",
         "[請求期間] 令和06年02月21日 ～ 令和06年03月20日"},
        {"", "2024/02/21", "", false, "", ""},  // empty 年号 counts as 西暦; half a period prints nothing
        {"西暦", "", "2024/03/20", true, "[発行日]  2024年03月05日", ""},
        {"西暦", "月初", "月末", false, "", "[請求期間] 月初 ～ 月末"},  // text that is no date as it stands
    };
    lines(1);
    for (const Sheet& s : Sheets)
        for (const Case& c : cases) {
            自社情報Settings.年号 = c.年号;
            請求書印刷データ.開始日付 = c.start;
            請求書印刷データ.終了日付 = c.end;
            // A null Date prints no issue date; the cases above show this as an empty txt印刷日付.
            請求書印刷データ.請求書印刷日 = c.issued ? Date(2024, 3, 5) : Date();
            auto r = run(s.layout, s.型番);
            EXPECT_EQ(text(r->pages()[0], "txt印刷日付"), c.date) << s.layout << " " << c.年号;
            EXPECT_EQ(text(r->pages()[0], "txt請求期間"), c.period) << s.layout;
        }
}

TEST_F(InvoiceLayoutsTest, CustomerBlockOfEachStationery) {
    struct Case {
        const char *postal, *address1, *address2, *tel, *fax;
        const char* expected[4];  // B-610, B-620, B-630, B-640
    };
    // The four stationeries join the customer block differently. B-610 keeps an empty second
    // address line; B-620 drops empty lines; B-630 adds TEL and FAX only when present; B-640
    // leaves out 〒 when the postal code is empty. For example, the postal code 5300001 prints as
    // 〒530-0001.
    const Case cases[] = {
        {"5300001", "大阪市北区1-1", "", "06-1", "06-2",
         {"〒530-0001\r\n大阪市北区1-1\r\n", "〒530-0001\r\n大阪市北区1-1", "〒530-0001\r\n大阪市北区1-1\r\nTEL 06-1 FAX 06-2",
          "〒530-0001\r\n大阪市北区1-1\r\n"}},
        {"", "", "", "", "06-2", {"〒\r\n\r\n", "〒", "〒\r\nFAX 06-2", "\r\n\r\n"}},
        {"", "", "ビル2F", "06-1", "", {"〒\r\n\r\nビル2F", "〒\r\nビル2F", "〒\r\nビル2F\r\nTEL 06-1", "\r\n\r\nビル2F"}},
    };
    lines(1);
    for (const Case& c : cases) {
        請求書印刷データ.郵便番号 = c.postal;
        請求書印刷データ.住所1 = c.address1;
        請求書印刷データ.住所2 = c.address2;
        請求書印刷データ.電話番号 = c.tel;
        請求書印刷データ.FAX = c.fax;
        for (int i = 0; i < 4; ++i) {
            auto r = run(Sheets[i].layout, Sheets[i].型番);
            EXPECT_EQ(text(r->pages()[0], "txt顧客情報"), c.expected[i]) << Sheets[i].layout;
            // Every stationery joins the customer name and 敬称 with one space.
            EXPECT_EQ(text(r->pages()[0], "txt顧客名"), "テスト商事 様");
        }
    }
}

TEST_F(InvoiceLayoutsTest, CompanyBlockLinesAndItsPlace) {
    struct Case {
        const char *postal, *tel, *fax, *name2;
        const char* block;
    };
    // The expected block has a formatted postal line, the address, and TEL and FAX joined by two
    // spaces. With no postal code the 〒 line is dropped, and with no TEL the FAX line keeps its
    // two leading spaces.
    const Case cases[] = {
        {"1000001", "03-1", "03-2", "", "〒100-0001\r\n東京都千代田区1-1\r\nTEL 03-1  FAX 03-2\r\n"},
        {"", "", "03-2", "本社", "東京都千代田区1-1\r\n  FAX 03-2\r\n"},
        {"", "03-1", "", "本社", "東京都千代田区1-1\r\nTEL 03-1\r\n"},
    };
    // 60 lines make two pages of B-610, so the company block is checked on more than one page.
    lines(60);
    自社情報Settings.取引銀行1 = "A銀行";
    // 取引銀行2 is left empty: the expected block shows the first bank after its caption, skips the
    // empty one, and indents C銀行 under it with full-width spaces.
    自社情報Settings.取引銀行3 = "C銀行";
    for (const Case& c : cases) {
        自社情報Settings.郵便番号 = c.postal;
        自社情報Settings.電話番号 = c.tel;
        自社情報Settings.fax = c.fax;
        自社情報Settings.自社名2 = c.name2;
        auto r = run("rpt請求明細610", "B610");
        const QString expected = QString(c.block) + "取引銀行 A銀行\r\n　　　　 C銀行\r\n";
        for (const Page& p : r->pages()) {  // the same block on every page
            EXPECT_EQ(text(p, "txt自社情報"), expected);
            // Without a second name the block moves up into its line.
            EXPECT_EQ(p.item("txt自社情報")->rect.top(), 460 + (*c.name2 ? 1460 : 1180));
        }
    }
    // Switched off: no company texts, the fonts still from the row.
    Save印刷フォーム("B610", {{"自社情報印刷", false}, {"自社名サイズ", 20}});
    auto r = run("rpt請求明細610", "B610");
    for (const char* f : {"txt自社名", "txt自社名2", "txt自社情報"}) EXPECT_EQ(count(r->pages()[0], f), 0) << f;
    // r->field reads the layout's field definition, so 自社名サイズ applies even though no item is
    // printed on the page.
    EXPECT_EQ(r->field("txt自社名")->font.size(), 20);
}

TEST_F(InvoiceLayoutsTest, UnitsCutToFourBytesOnB610Only) {
    struct Case {
        const char* unit;
        const char* b610;
    };
    // B-610 keeps at most four CP932 bytes. Full-width "ケース" is two bytes a character, so it
    // becomes "ケー". Half-width "ｾｯﾄ" is one byte each and stays whole. In "aケース", "aケ" makes 3
    // bytes and the next character would reach 5, so the text is cut there.
    const Case cases[] = {{"ケース", "ケー"}, {"個", "個"}, {"kg", "kg"}, {"ｾｯﾄ", "ｾｯﾄ"}, {"aケース", "aケ"},
                          {"", ""},           {"😀abc", "😀ab"}};  // outside CP932: two bytes
    for (const Case& c : cases) {
        lines(1, c.unit);
        EXPECT_EQ(text(run("rpt請求明細610", "B610")->pages()[0], "txt単位"), c.b610) << c.unit;
        // B-620 prints the unit as given, with no cut.
        EXPECT_EQ(text(run("rpt請求明細620", "B620")->pages()[0], "txt単位"), c.unit) << c.unit;
    }
}

TEST_F(InvoiceLayoutsTest, MemoLinesBoldUnderTheSettingAndNamesFitted) {
    DataEnv.WorkDB.execute("insert into w請求明細印刷 (商品名, メモ) values ('  メモの行', 1)");
    DataEnv.WorkDB.execute("insert into w請求明細印刷 (商品名, メモ) values ('普通の行', 0)");
    // A Null メモ counts as an ordinary line, and the long name is there to make the fitting shrink
    // its font.
    DataEnv.WorkDB.execute("insert into w請求明細印刷 (商品名, メモ) values ('業務用特選国産ミックスナッツ詰め合わせ大容量徳用パック', null)");
    for (bool setting : {true, false}) {
        自社情報Settings.メモ太字 = setting;
        for (const char* l : {"rpt請求明細610", "rpt請求明細620"}) {
            auto r = run(l, QString(l).endsWith("610") ? "B610" : "B620");
            const auto names = r->pages()[0].itemsOf("txt商品名");
            ASSERT_EQ(names.size(), 3u);
            // Only the メモ = 1 line follows the メモ太字 setting; the ordinary line and the Null-memo
            // line are never bold.
            EXPECT_EQ(names[0]->font.bold, setting) << l;
            EXPECT_FALSE(names[1]->font.bold);
            EXPECT_FALSE(names[2]->font.bold);
            EXPECT_EQ(names[1]->font.size(), 12);  // a short name at 12 points
            EXPECT_LT(names[2]->font.size(), 12) << l;
        }
    }
    // B-640 fits in mode 1: a name that fits only below 8 points gets 8.
    auto r = run("rptB640", "B640");
    EXPECT_EQ(r->pages()[0].itemsOf("txt商品名")[2]->font.size(), 8);
    // B-630 leaves names at their design size.
    r = run("rptB630", "B630");
    EXPECT_EQ(r->pages()[0].itemsOf("txt商品名")[2]->font.size(), 12);
}

TEST_F(InvoiceLayoutsTest, RowOffsetsTitlesAndTheRowlessSlot) {
    lines(1);
    // Here LM 30 adds to B-620's base left 880 to give 910, TM -20 takes its base top 540 to 520,
    // and an empty タイトル1 falls back to "請求書".
    Save印刷フォーム("B620", {{"T1", 100}, {"タイトル1", ""}, {"LM", 30}, {"TM", -20}});
    auto r = run("rpt請求明細620", "B620");
    EXPECT_EQ(r->leftMargin, 910);
    EXPECT_EQ(r->topMargin, 520);
    EXPECT_EQ(r->field("txtTitle")->top, 310);
    EXPECT_EQ(text(r->pages()[0], "txtTitle"), "請求書");
    Save印刷フォーム("B620", {{"タイトル1", "御請求書"}});
    EXPECT_EQ(text(run("rpt請求明細620", "B620")->pages()[0], "txtTitle"), "御請求書");

    // A full cache hands out slot 0: no row, the layout's bases and defaults.
    struct Case {
        const char* layout;
        double left, top;
    };
    const Case cases[] = {{"rpt請求明細610", 920, 460}, {"rpt請求明細620", 880, 540}, {"rptB630", 940, 400}, {"rptB640", 950, 380}};
    請求書印刷データ.数量計 = 5;
    for (const Case& c : cases) {
        // Slot 0 means no stationery row. The layout then keeps its base margins and default
        // fonts, prints no company block, and omits the quantity total even though 数量計 is 5.
        印刷フォームSlot = 0;
        auto report = CreateLayout(c.layout);
        // Restart builds the pages without the print or preview path, so its failure text is shown
        // when it fails.
        ASSERT_TRUE(report->Restart()) << report->lastError().toStdString();
        EXPECT_EQ(report->leftMargin, c.left) << c.layout;
        EXPECT_EQ(report->topMargin, c.top) << c.layout;
        const Page& p = report->pages()[0];
        EXPECT_EQ(p.item("txt顧客名")->font.size(), 16) << c.layout;
        EXPECT_FALSE(p.item("txt顧客名")->font.bold);
        EXPECT_EQ(p.item("txt顧客情報")->font.size(), 11);
        EXPECT_EQ(count(p, "txt自社情報"), 0) << c.layout;
        EXPECT_EQ(count(p, "txt数量計"), 0) << c.layout;
        // Only layouts that define txtTitle are checked for the default title.
        if (report->field("txtTitle")) EXPECT_EQ(text(p, "txtTitle"), "請求書");
    }
}

TEST_F(InvoiceLayoutsTest, B640PaperAndCopies) {
    lines(1);
    // A requested copy count above zero is used as it is; zero or a negative count gives one copy.
    for (auto [asked, copies] : {std::pair{2, 2}, {0, 1}, {-3, 1}}) {
        請求書印刷データ.印刷部数 = asked;
        auto r = run("rptB640", "B640");
        EXPECT_EQ(r->copies, copies);
        EXPECT_EQ(r->pages()[0].paper, QSizeF(11905.5, 8418.9));
    }
}

TEST_F(InvoiceLayoutsTest, MissingWorkTableFailsTheRunAndIsReported) {
    // Dropping the work table makes Restart fail with an error that names the table. A preview run
    // through RunLayout then returns false too and opens no window.
    DataEnv.WorkDB.execute("drop table w請求明細印刷");
    for (const Sheet& s : Sheets) {
        印刷フォームSlot = Read印刷フォーム(s.型番);
        auto r = CreateLayout(s.layout);
        EXPECT_FALSE(r->Restart());
        EXPECT_TRUE(r->lastError().contains("w請求明細印刷")) << r->lastError().toStdString();
        EXPECT_FALSE(RunLayout(*r, true));
    }
    EXPECT_TRUE(PreviewWindow::openWindows().isEmpty());
    // Four messages are expected, one for each failed preview run of the four stationeries.
    EXPECT_EQ(messages().size(), 4);
}

// The PDF holds every amount whole at its place, the largest included.
TEST_F(InvoiceLayoutsTest, PdfAmountsAndLineDatesPaintedWhole) {
    lines(2);
    // "11/15" is wider at 11.5 points than the date field of B-610.
    DataEnv.WorkDB.execute("update w請求明細印刷 set 日付 = '2024-11-15 00:00:00'");
    // The balance and carry need 64-bit literals; the negative 繰越 prints in txt前回請求 as
    // "-9,876,543,210".
    請求書印刷データ.残高 = Money::fromInt(12345678901LL);
    請求書印刷データ.繰越 = Money::fromInt(-9876543210LL);
    QTemporaryDir dir;
    for (const Sheet& s : Sheets) {
        auto r = run(s.layout, s.型番);
        const QString pdf = dir.filePath(QString(s.型番) + ".pdf");
        ASSERT_TRUE(r->ExportPdf(pdf));
        QProcess p;
        p.start("pdftotext", {"-bbox", pdf, "-"});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* amount : {"12,345,678,901", "-9,876,543,210", "80,000"}) {
            // pdftotext -bbox gives word boxes in points, while item rects are in twips, so each
            // rect is divided by 20. The left and right get 1 point of slack, and the top is
            // allowed within 4 points.
            const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                                         "yMax=\"[\\d.]+\">%1</word>").arg(QRegularExpression::escape(amount)));
            const auto m = word.match(html);
            ASSERT_TRUE(m.hasMatch()) << s.layout << " " << amount;
            // Inside its field: right-aligned fields end within their frame.
            const PageItem* item = r->pages()[0].item(QString(amount) == "12,345,678,901" ? "txt合計金額"
                                                      : QString(amount) == "80,000"        ? "txt入金計"
                                                                                            : "txt前回請求");
            EXPECT_GE(m.captured(1).toDouble(), item->rect.left() / 20 - 1) << s.layout << " " << amount;
            EXPECT_LE(m.captured(3).toDouble(), item->rect.right() / 20 + 1) << s.layout << " " << amount;
            EXPECT_NEAR(m.captured(2).toDouble(), item->rect.top() / 20, 4) << s.layout << " " << amount;
        }
        // Every line's date whole inside its field.
        const auto dates = r->pages()[0].itemsOf("txt日付");
        const QRegularExpression date("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">11/15</word>");
        int found = 0;
        // found is raised in the loop step, and ASSERT_LT stops the loop before dates is indexed
        // past its end if the PDF holds more dates than the page has fields.
        for (auto it = date.globalMatch(html); it.hasNext(); ++found) {
            const auto m = it.next();
            // Word boxes are scaled from points back to twips, then each date field is widened by
            // 10 twips on every side before the containment check.
            const QRectF word(QPointF(m.captured(1).toDouble() * 20, m.captured(2).toDouble() * 20),
                              QPointF(m.captured(3).toDouble() * 20, m.captured(4).toDouble() * 20));
            ASSERT_LT(found, int(dates.size())) << s.layout;
            const QRectF field = dates[size_t(found)]->rect.adjusted(-10, -10, 10, 10);
            EXPECT_TRUE(field.contains(word)) << s.layout << ": " << word.left() << "-" << word.right() << " in "
                                              << field.left() << "-" << field.right();
        }
        // Both lines' dates must be found whole; a date split into pieces would not match "11/15"
        // as one word.
        EXPECT_EQ(found, 2) << s.layout;
    }
}

}  // namespace

// ---- the A4 invoice ----

namespace {

// The A4 fixture fills w請求明細 with lines of quantity 2 at 1500 for 3000 in the unit ケース. runA4 runs
// rpt請求書 with the BA4 row.
class InvoiceA4Test : public InvoiceLayoutsTest {
protected:
    static void rows(int n) {
        DataEnv.WorkDB.execute("delete from w請求明細");
        for (int i = 1; i <= n; ++i)
            DataEnv.WorkDB.execute("insert into w請求明細 (日付, 伝票番号, 商品名, 数量, 単位, 単価, 金額) "
                                   "values ('2024-03-10 00:00:00', ?, ?, 2, ?, 1500, 3000)",
                                   {1000 + i, QStringLiteral("商品%1").arg(i), QStringLiteral("ケース")});
    }
    static std::shared_ptr<Report> runA4() { return run("rpt請求書", "BA4"); }
};

TEST_F(InvoiceA4Test, PageTotalCoversEveryPrintedRowAndRowsAreThirtyThreeAPage) {
    struct Case {
        int rows, counted;
        int previous;
        int pages;
        const char* total;
    };
    // Pages follow the printed rows at 33 a page: 34 rows give 2 pages, 66 give 2 and 67 give 3.
    // The last case shows that a 明細行数 lower than the row count does not cut rows off.
    const Case cases[] = {
        {33, 33, 0, 1, "1"}, {34, 34, 0, 2, "2"}, {66, 66, 0, 2, "2"}, {67, 67, 0, 3, "3"},
        {0, 0, 100, 1, "1"},  // no lines, a previous amount: one page of totals
        {0, 0, 0, 1, "1"},    // a page always prints: never "1 / 0"
        {40, 20, 0, 2, "2"},  // rows without 商品名 or a stale count: no row is cut off
    };
    for (const Case& c : cases) {
        rows(c.rows);
        請求書印刷データ.明細行数 = c.counted;
        請求書印刷データ.繰越 = Money::fromInt(c.previous);
        auto r = runA4();
        ASSERT_EQ(int(r->pages().size()), c.pages) << c.rows;
        int printed = 0;
        for (const Page& p : r->pages()) {
            // tcp shows the total page count on every page.
            EXPECT_EQ(text(p, "tcp"), c.total) << c.rows;
            EXPECT_EQ(count(p, "Line25"), 33) << c.rows;  // 33 ruled rows on every page
            for (const PageItem* i : p.itemsOf("txt商品名")) printed += i->text.isEmpty() ? 0 : 1;
        }
        // The non-empty names summed over all pages must equal the inserted rows, so no row is
        // lost or printed twice.
        EXPECT_EQ(printed, c.rows);
    }
}

TEST_F(InvoiceA4Test, TotalsAndPeriodOnPageOneDatesByEraAndTheDateCaption) {
    rows(40);
    請求書印刷データ.明細行数 = 40;
    請求書印刷データ.入金値引 = Money::fromInt(1500);
    請求書印刷データ.開始日付 = "2024/02/21";
    請求書印刷データ.終了日付 = "2024/03/20";
    struct Case {
        const char* 年号;
        const char* issued;
        const char* cday;
        const char* period;
        const char* line;
    };
    // In 和暦 the line date prints the two-digit era year, so 2024 becomes "06/03/10". An empty 印刷日付
    // prints a blank txtCday and drops its caption.
    const Case cases[] = {
        {"西暦", "2024/03/05", "2024/03/05", "[請求期間] 2024年02月21日 ～ 2024年03月20日", "24/03/10"},
        {"和暦", "2024/03/05", "令和 06年03月05日", "[請求期間] 令和06年02月21日 ～ 令和06年03月20日", "06/03/10"},
        {"西暦", "", "", "[請求期間] 2024年02月21日 ～ 2024年03月20日", "24/03/10"},
    };
    for (const Case& c : cases) {
        自社情報Settings.年号 = c.年号;
        請求書印刷データ.印刷日付 = c.issued;
        auto r = runA4();
        ASSERT_EQ(r->pages().size(), 2u);
        const Page& p1 = r->pages()[0];
        EXPECT_EQ(text(p1, "txtCday"), c.cday);
        EXPECT_EQ(count(p1, "lbl印刷日付"), *c.issued ? 1 : 0);
        EXPECT_EQ(text(p1, "txt請求期間"), c.period);
        EXPECT_EQ(text(p1, "txt日付"), c.line);
        // 100000 - 80000 - 1500 = 18,500: the discount set above enters the carried-forward
        // amount.
        EXPECT_EQ(text(p1, "txt繰越"), "18,500");
        EXPECT_EQ(text(p1, "txt入金値引"), "1,500");
        const Page& p2 = r->pages()[1];
        // The A4 second page blanks its totals and the period instead of masking them.
        for (const char* f : {"txt前回請求額", "txt入金計", "txt入金値引", "txt繰越", "txt売上計", "txt税計", "txt残高計", "txt請求期間"})
            EXPECT_EQ(text(p2, f), "") << f;
        EXPECT_EQ(text(p2, "Field1"), "2");
    }
}

TEST_F(InvoiceA4Test, DecimalsUnitsCompanyBlockAndRuleColour) {
    rows(1);
    // The second line has a zero quantity, the unit kg and a negative amount; the cases index it
    // as 1.
    DataEnv.WorkDB.execute("insert into w請求明細 (商品名, 数量, 単位, 単価, 金額) values ('値引', 0, 'kg', 0, -500)");
    struct Case {
        const char* setting;
        const char *qty, *price, *zeroQty;
    };
    // A zero quantity prints "0.00" whenever quantity decimals are on, and blank otherwise; an
    // empty setting formats like 使用しない.
    const Case cases[] = {{"数量＋単価", "2.00", "1,500.00", "0.00"}, {"数量+単価", "2.00", "1,500.00", "0.00"},
                          {"数量", "2.00", "1,500", "0.00"},           {"単価", "2", "1,500.00", ""},
                          {"", "2", "1,500", ""}};
    for (const Case& c : cases) {
        自社情報Settings.売上小数 = c.setting;
        auto r = runA4();
        const Page& p = r->pages()[0];
        EXPECT_EQ(text(p, "txt数量"), c.qty) << c.setting;
        EXPECT_EQ(text(p, "txt単価"), c.price) << c.setting;
        EXPECT_EQ(text(p, "txt数量", 1), c.zeroQty) << c.setting;
        // The A4 invoice cuts ケース to ケー, while kg, at two bytes, stays whole.
        EXPECT_EQ(text(p, "txt単位"), "ケー");
        EXPECT_EQ(text(p, "txt単位", 1), "kg");
        EXPECT_EQ(text(p, "txt金額", 1), "-500");
        EXPECT_FALSE(p.item("txt商品名")->font.bold);  // memo lines too: regular weight
    }
    自社情報Settings.自社名2 = "本店";
    // 白紙罫線色 colours rules, shapes, labels and the title, while data fields such as Field1 and
    // txt金額 keep colour 0. The empty タイトル1 falls back to 請求書.
    Save印刷フォーム("BA4", {{"白紙罫線色", 255}, {"タイトル1", ""}});
    auto r = runA4();
    const Page& p = r->pages()[0];
    EXPECT_EQ(text(p, "Lblタイトル"), "請求書");
    // With 自社名2 set, the company block sits at 1000 + 1417 = 2417.
    EXPECT_EQ(p.item("txt自社情報")->rect.top(), 1000 + 1417);
    EXPECT_EQ(p.item("Line25")->color, 255);
    EXPECT_EQ(p.item("Shape2")->color, 255);
    EXPECT_EQ(p.item("Label36")->color, 255);
    EXPECT_EQ(p.item("Lblタイトル")->color, 255);
    EXPECT_EQ(p.item("Field1")->color, 0);
    EXPECT_EQ(p.item("txt金額")->color, 0);
    Save印刷フォーム("BA4", {{"自社情報印刷", false}});
    r = runA4();
    for (const char* f : {"txt自社名", "txt自社名2", "txt自社情報"}) EXPECT_EQ(count(r->pages()[0], f), 0) << f;
    EXPECT_EQ(count(r->pages()[0], "txt数量計"), 0);
}

// ---- the summary invoice ----

TEST_F(InvoiceLayoutsTest, SummaryFormsTakeTheirThirdOfTheSheet) {
    // TM1 to TM3 shift the three forms on a sheet. Eight rows make three pages of 3, 3 and 2
    // forms.
    Save印刷フォーム("B810", {{"TM1", 10}, {"TM2", 20}, {"TM3", 30}, {"TM", 0}});
    for (int i = 1; i <= 8; ++i)
        DataEnv.WorkDB.execute("insert into w合計請求書印刷 (顧客名, 自社名2, 印刷日, 前回請求額, 入金額, 繰越額) values (?, ?, ?, ?, ?, 99)",
                               {QStringLiteral("顧客%1").arg(i), i == 2 ? Value() : Value("本店"),
                                i == 1 ? Value() : i == 3 ? Value("月末") : Value("2024/03/05"),
                                i == 4 ? Value("abc") : Value(120000), i == 5 ? Value() : Value(100000)});
    auto r = run("rpt合計請求書B810", "B810");
    ASSERT_EQ(r->pages().size(), 3u);
    // Each form's own offset plus its fixed extra: 10 for the first, 20 + 230 = 250 for the
    // second, 30 + 450 = 480 for the third.
    const double offsets[3] = {10, 20 + 230, 30 + 450};
    for (int i = 0; i < 8; ++i) {
        const Page& p = r->pages()[size_t(i / 3)];
        const PageItem* name = p.itemsOf("txt顧客名")[size_t(i % 3)];
        EXPECT_EQ(name->text, QStringLiteral("顧客%1").arg(i + 1));
        // Customer i+1 is form i % 3 on page i / 3. For example, customer 5 sits at 450 + 5400 +
        // 1500 + 250 = 7600.
        EXPECT_EQ(name->rect.top(), 450 + (i % 3) * 5400 + 1500 + offsets[i % 3]) << i + 1;
        const PageItem* info = p.itemsOf("txt自社情報")[size_t(i % 3)];
        // Row 2 has no 自社名2, so its company block starts at 1134 instead of 1417.
        EXPECT_EQ(info->rect.top(), 450 + (i % 3) * 5400 + (i == 1 ? 1134 : 1417) + offsets[i % 3]) << i + 1;
    }
    const Page& p1 = r->pages()[0];
    EXPECT_EQ(text(p1, "txt印刷日", 0), "日付 ");  // Null
    EXPECT_EQ(text(p1, "txt印刷日", 1), "日付 2024/03/05");
    EXPECT_EQ(text(p1, "txt印刷日", 2), "日付 月末");  // no date: as it stands
    // Row 1 carries 120000 - 100000 = 20,000.
    EXPECT_EQ(text(p1, "txt繰越額", 0), "20,000");
    // A text amount or a Null one: the row's own 繰越額.
    EXPECT_EQ(text(r->pages()[1], "txt繰越額", 0), "99");
    EXPECT_EQ(text(r->pages()[1], "txt繰越額", 1), "99");
    EXPECT_EQ(count(p1, "lbl税名称"), 3);
    自社情報Settings.年号 = "和暦";
    // Under 和暦 a stored date that parses is printed in era form.
    EXPECT_EQ(text(run("rpt合計請求書B810", "B810")->pages()[0], "txt印刷日", 1), "日付 令和06年03月05日");
}

}  // namespace

// ---- the invoice with receipt ----

namespace {

// The receipt fixture sets a receipt number of 41, one above the stored counter of 40, turns the
// number switch on, and gives two pages.
class InvoiceB650Test : public InvoiceLayoutsTest {
protected:
    void SetUp() override {
        InvoiceLayoutsTest::SetUp();
        請求書印刷データ.但書 = Value("お品代として");
        請求書印刷データ.領収書日付 = Date(2024, 3, 25);
        請求書印刷データ.領収書番号 = 41;
        請求書印刷データ.TotalPage = 2;
        DataEnv.DataDB.execute("update 自社情報 set 領収書番号Max = 40");
        Save印刷フォーム("B650", {{"領収書番号印刷", true}});
    }
    static Value counter() { return DataEnv.DataDB.scalar("select 領収書番号Max from 自社情報"); }
    // Prints through the program's print path into a PDF file.
    bool printToPdf(Report& r, const QString& pdf) {
        // The script accepts the print dialog after pointing the printer at a PDF file. RunLayout
        // with false then prints instead of previewing, which is the path that updates the
        // counter.
        PrintDialogScript script([&](QPrinter& printer, bool) {
            printer.setOutputFileName(pdf);
            return true;
        });
        return RunLayout(r, false);
    }
};

TEST_F(InvoiceB650Test, TwentyLinesMakeTwoPagesTheSecondMaskedWithAnEmptyStub) {
    lines(20);
    自社情報Settings.年号 = "和暦";
    auto r = run("rptB650", "B650");
    ASSERT_EQ(r->pages().size(), 2u);
    const Page& p1 = r->pages()[0];
    const Page& p2 = r->pages()[1];
    EXPECT_EQ(count(p1, "txt金額"), 14);  // 14 lines of 340 a page at TM 0
    // The first line's top is 380 + 4950 = 5330.
    EXPECT_EQ(p1.item("txt金額")->rect.top(), 380 + 4950);
    EXPECT_EQ(count(p2, "txt金額"), 6);
    EXPECT_EQ(text(p1, "txt領収書番号"), "41");
    EXPECT_EQ(text(p1, "txt領収書顧客名"), "テスト商事");
    EXPECT_EQ(text(p1, "txt領収書金額"), "74,000");
    EXPECT_EQ(text(p1, "txt但書"), "お品代として");
    EXPECT_EQ(text(p1, "txtYY"), "R06");
    EXPECT_EQ(text(p1, "txtMM"), "03");
    EXPECT_EQ(text(p1, "txtDD"), "25");
    // As in the fixture, 100000 - 80000 - 1000 = 19,000.
    EXPECT_EQ(text(p1, "txt繰越"), "19,000");
    for (const Page* p : {&p1, &p2}) EXPECT_EQ(text(*p, "txtTotalPage"), "2");
    EXPECT_EQ(text(p2, "Field4"), "2");
    // The second page masks the head totals and prints the whole receipt stub empty.
    for (const char* f : {"txt前回請求", "txt入金計", "txt繰越", "txt売上計", "txt税計", "txt合計金額", "txt入金値引"})
        EXPECT_EQ(text(p2, f), "******") << f;
    for (const char* f : {"txt領収書番号", "txt領収書顧客名", "txt領収書金額", "txt但書", "txt領収書自社名", "txt領収書自社名2",
                          "txt領収書自社情報", "txtYY", "txtMM", "txtDD"})
        EXPECT_EQ(text(p2, f), "") << f;
    // Names: a short one at 12 points, a long one smaller.
    EXPECT_EQ(p1.item("txt商品名")->font.size(), 12);
    自社情報Settings.年号 = "西暦";
    EXPECT_EQ(text(run("rptB650", "B650")->pages()[0], "txtYY"), "2024");
}

TEST_F(InvoiceB650Test, ReceiptAmountAndDiscount) {
    struct Case {
        int total, discount;
        const char *head, *receipt, *carried;
    };
    // A zero total prints "0" in the head and leaves the receipt blank. A negative total prints on
    // both. A 500 discount gives 100000 - 80000 - 500 = 19,500 and shows its caption.
    const Case cases[] = {{0, 0, "0", "", "20,000"}, {-5000, 0, "-5,000", "-5,000", "20,000"}, {74000, 500, "74,000", "74,000", "19,500"}};
    lines(1);
    for (const Case& c : cases) {
        請求書印刷データ.残高 = Money::fromInt(c.total);
        請求書印刷データ.入金値引 = Money::fromInt(c.discount);
        auto r = run("rptB650", "B650");
        const Page& p = r->pages()[0];
        EXPECT_EQ(text(p, "txt合計金額"), c.head);
        EXPECT_EQ(text(p, "txt領収書金額"), c.receipt);
        EXPECT_EQ(text(p, "txt繰越"), c.carried);
        EXPECT_EQ(count(p, "lbl入金値引"), c.discount ? 1 : 0);
        EXPECT_EQ(text(p, "txt入金値引"), c.discount ? "500" : "");
    }
}

TEST_F(InvoiceB650Test, CounterRaisedOnlyByPrintedInvoicesWithTheSwitchAndANumber) {
    lines(20);
    QTemporaryDir dir;
    // A preview stores nothing.
    印刷フォームSlot = Read印刷フォーム("B650");
    auto preview = CreateLayout("rptB650");
    ASSERT_TRUE(RunLayout(*preview, true));
    EXPECT_EQ(counter().toInt(), 40);
    // Printed to a file printer: raised to the printed number.
    auto printed = CreateLayout("rptB650");
    ASSERT_TRUE(printToPdf(*printed, dir.filePath("a.pdf")));
    EXPECT_EQ(counter().toInt(), 41);
    // A lower number leaves it; no number (0) prints and stores nothing.
    請求書印刷データ.領収書番号 = 0;
    DataEnv.DataDB.execute("update 自社情報 set 領収書番号Max = 45");
    auto none = CreateLayout("rptB650");
    ASSERT_TRUE(printToPdf(*none, dir.filePath("b.pdf")));
    EXPECT_EQ(text(none->pages()[0], "txt領収書番号"), "");
    EXPECT_EQ(counter().toInt(), 45);
    // Switched off: no number printed, the counter untouched.
    請求書印刷データ.領収書番号 = 50;
    Save印刷フォーム("B650", {{"領収書番号印刷", false}});
    印刷フォームSlot = Read印刷フォーム("B650");
    auto off = CreateLayout("rptB650");
    ASSERT_TRUE(printToPdf(*off, dir.filePath("c.pdf")));
    EXPECT_EQ(count(off->pages()[0], "txt領収書番号"), 0);
    EXPECT_EQ(counter().toInt(), 45);
    // A cancelled print dialog prints nothing and stores nothing.
    Save印刷フォーム("B650", {{"領収書番号印刷", true}});
    印刷フォームSlot = Read印刷フォーム("B650");
    auto cancelled = CreateLayout("rptB650");
    {
        // The scope limits the cancelling script to this one RunLayout.
        PrintDialogScript cancel([](QPrinter&, bool) { return false; });
        EXPECT_FALSE(RunLayout(*cancelled, false));
    }
    EXPECT_EQ(counter().toInt(), 45);
    flush();
    // Only the jobs' own notes of their PDF files.
    EXPECT_EQ(messages().filter("領収書").size(), 0) << messages().join("|").toStdString();
}

TEST_F(InvoiceB650Test, AFailingCounterIsReportedOnceAfterTheJobAndThePrintoutStands) {
    lines(20);
    QTemporaryDir dir;
    // Renaming 自社情報 makes the counter update fail. The PDF must still be written, and exactly one
    // message that names 41 must follow.
    DataEnv.DataDB.execute("alter table 自社情報 rename to 自社情報_退避");
    auto r = run("rptB650", "B650");
    ASSERT_TRUE(printToPdf(*r, dir.filePath("a.pdf")));
    EXPECT_TRUE(QFile::exists(dir.filePath("a.pdf")));
    flush();
    const QStringList failures = messages().filter("領収書番号");
    ASSERT_EQ(failures.size(), 1) << messages().join("|").toStdString();  // once, though two pages were printed
    EXPECT_TRUE(failures[0].contains("41")) << failures[0].toStdString();
    DataEnv.DataDB.execute("alter table 自社情報_退避 rename to 自社情報");
}

TEST_F(InvoiceB650Test, PdfHeadAndReceiptAmountsWhole) {
    lines(3);
    請求書印刷データ.残高 = Money::fromInt(12345678901LL);
    QTemporaryDir dir;
    auto r = run("rptB650", "B650");
    ASSERT_TRUE(r->ExportPdf(dir.filePath("b650.pdf")));
    QProcess p;
    p.start("pdftotext", {"-bbox", dir.filePath("b650.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Two matches: the head total and the receipt amount.
    EXPECT_EQ(html.count(">12,345,678,901</word>"), 2) << html.left(3000).toStdString();
    EXPECT_TRUE(html.contains(">お品代として</word>"));
}

}  // namespace

// ---- the two-part invoice ----

namespace {

class InvoiceB640BTest : public InvoiceLayoutsTest {
protected:
    // One page of the invoice as the sales list prints it: its lines, its
    // number, PrintPageNo 0, the row afresh; the one layout restarted.
    static void page(Report& r, int current, int lineCount) {
        lines(lineCount);
        請求書印刷データ.カレントページ = current;
        請求書印刷データ.明細行数 = lineCount;
        // PrintPageNo goes back to 0 because each half adds itself to it; one page leaves it at 2.
        PrintPageNo = Value(0);
        印刷フォームSlot = Read印刷フォーム("B640B");
        ASSERT_TRUE(r.Restart()) << r.lastError().toStdString();
    }
    static std::vector<const PageItem*> items(const Page& p, const QString& control) { return p.itemsOf(control); }
};

TEST_F(InvoiceB640BTest, SheetGeometryTitlesAndFootersAtZeroOffsets) {
    auto r = CreateLayout("rptB640B");
    請求書印刷データ.トータルページ = 3;
    struct Case {
        int lines;
        double footer;
    };
    for (const Case& c : {Case{4, 2040}, Case{10, 0}, Case{0, 3400}}) {
        page(*r, 1, c.lines);
        ASSERT_EQ(r->pages().size(), 1u);
        const Page& p = r->pages()[0];
        EXPECT_EQ(r->leftMargin, 1000);
        EXPECT_EQ(r->topMargin, 400);
        EXPECT_EQ(r->rightMargin, 50);
        EXPECT_EQ(r->bottomMargin, 5);
        // At zero offsets the subreports sit at their design tops of 30 and 6160.
        EXPECT_EQ(r->control("SubRptB640B1")->top, 30);
        EXPECT_EQ(r->control("SubRptB640B2")->top, 6160);
        EXPECT_EQ(text(p, "txtタイトル1"), "請求書");
        EXPECT_EQ(text(p, "txtタイトル2"), "請求書(控)");
        // The halves grow to 3770 + 10 x 340 and push the lower one down.
        const auto pages = items(p, "txtPage");
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0]->rect.top(), 400 + 30);
        EXPECT_EQ(pages[1]->rect.top(), 400 + 8450);
        EXPECT_EQ(p.item("txtタイトル1")->rect.top(), 400 + 380);
        EXPECT_EQ(p.item("txtタイトル2")->rect.top(), 400 + 8790);
        EXPECT_EQ(int(items(p, "txt金額").size()), 2 * c.lines);
        EXPECT_EQ(PrintPageNo.toInt(), 2);  // the two halves counted themselves
    }
    const auto* lower = static_cast<SubReport*>(r->control("SubRptB640B2"));
    // The lower subreport's report is released once the report ends, so it reads as null here.
    ASSERT_EQ(lower->report(), nullptr);  // released at the report's end
}

TEST_F(InvoiceB640BTest, RowOffsetsTitlesCopiesAndTheirLineSettings) {
    Save印刷フォーム("B640B", {{"TM1", 5}, {"TM2", 7}, {"T1", 3}, {"T2", 4}, {"タイトル1", "御請求書"},
                              {"タイトル2", ""}, {"単価2印刷", false}, {"品名2フォント", "ＭＳ ゴシック"}, {"品名1色", 255}});
    請求書印刷データ.印刷部数 = 3;
    auto r = CreateLayout("rptB640B");
    page(*r, 1, 2);
    const Page& p = r->pages()[0];
    // TM1 and TM2 add to the subreport tops, 30 + 5 and 6160 + 7, and T1 moves the first title to
    // 380 + 3.
    EXPECT_EQ(r->control("SubRptB640B1")->top, 35);
    EXPECT_EQ(r->control("SubRptB640B2")->top, 6167);
    EXPECT_EQ(r->copies, 3);
    EXPECT_EQ(text(p, "txtタイトル1"), "御請求書");
    EXPECT_EQ(text(p, "txtタイトル2"), "請求書(控)");
    EXPECT_EQ(p.item("txtタイトル1")->rect.top(), 400 + 383);
    // The invoice shows unit prices, the copy none; the copy's font never
    // reaches its date and slip number.
    const auto prices = items(p, "txt単価");
    // 単価2印刷 off leaves only the invoice half's two prices.
    EXPECT_EQ(prices.size(), 2u);  // both lines of the invoice only
    const auto names = items(p, "txt商品名");
    ASSERT_EQ(names.size(), 4u);
    // Names 0 and 1 belong to the invoice half and 2 and 3 to the copy half. 品名1色 also colours the
    // invoice dates, while 品名2フォント changes only the copy's names.
    EXPECT_EQ(names[0]->color, 255);
    EXPECT_EQ(names[2]->font.face, "ＭＳ ゴシック");
    EXPECT_EQ(names[0]->font.face, "ＭＳ Ｐ明朝");
    const auto dates = items(p, "txt日付");
    ASSERT_EQ(dates.size(), 4u);
    EXPECT_EQ(dates[0]->color, 255);
    EXPECT_EQ(dates[2]->font.face, "ＭＳ Ｐ明朝");
    EXPECT_EQ(dates[2]->color, 0);
    EXPECT_EQ(items(p, "txt伝票番号")[2]->font.face, "ＭＳ Ｐ明朝");
}

TEST_F(InvoiceB640BTest, HeadTextsTotalsAndMasksByPage) {
    Save印刷フォーム("B640B", {{"顧客電話番号印刷", true}, {"顧客FAX番号印刷", true}, {"自社情報印刷", true}, {"日付フォント", ""},
                              {"日付色", 128}});
    請求書印刷データ.郵便番号 = "5300001";
    請求書印刷データ.住所1 = "大阪市北区1-1";
    請求書印刷データ.住所2 = "";
    請求書印刷データ.電話番号 = "06-1";
    請求書印刷データ.FAX = "06-2";
    請求書印刷データ.繰越 = Money::fromInt(100000);
    請求書印刷データ.入金額 = Money::fromInt(30000);
    請求書印刷データ.入金値引 = Money::fromInt(500);
    請求書印刷データ.トータルページ = 3;
    請求書印刷データ.請求書印刷日 = Date(2024, 3, 5);
    auto r = CreateLayout("rptB640B");
    page(*r, 1, 3);
    const Page& p1 = r->pages()[0];
    // TEL and FAX share a line after an empty line, joined by two spaces.
    EXPECT_EQ(text(p1, "txt顧客情報"), "〒530-0001\r\n大阪市北区1-1\r\n\r\nTEL 06-1  FAX 06-2\r\n");
    // 100000 - 30000 - 500 = 69,500.
    EXPECT_EQ(text(p1, "txt繰越"), "69,500");
    // Each half prints the discount caption on page one.
    EXPECT_EQ(count(p1, "lbl入金値引"), 2);
    EXPECT_EQ(text(p1, "txt入金値引"), "500");
    EXPECT_EQ(text(p1, "txt印刷日付"), "[発行日]  2024年03月05日");
    EXPECT_EQ(text(p1, "txt自社名"), "見本商店");
    EXPECT_EQ(p1.item("txt印刷日付")->color, 128);
    EXPECT_EQ(p1.item("txt印刷日付")->font.face, "ＭＳ Ｐ明朝");  // an empty 日付フォント keeps the design font
    // 日付色 also colours Line1.
    EXPECT_EQ(p1.item("Line1")->color, 128);
    page(*r, 2, 3);
    const Page& p2 = r->pages()[0];
    EXPECT_EQ(text(p2, "txtPage"), "2");
    EXPECT_EQ(text(p2, "txtTotalPage"), "3");
    for (const char* f : {"txt前回請求", "txt入金計", "txt繰越", "txt売上計", "txt税計", "txt合計金額", "txt入金値引"})
        EXPECT_EQ(text(p2, f), "******") << f;
    // The second page shows no discount caption in either half.
    EXPECT_EQ(count(p2, "lbl入金値引"), 0);
    // Without the phone switch only the fax follows, on a line of its own.
    Save印刷フォーム("B640B", {{"顧客電話番号印刷", false}});
    page(*r, 1, 1);
    EXPECT_EQ(text(r->pages()[0], "txt顧客情報"), "〒530-0001\r\n大阪市北区1-1\r\n\r\n  FAX 06-2\r\n");
}

TEST_F(InvoiceB640BTest, LogoPlacedInTenthsOfAMillimetreAndBadFilesShowNothing) {
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(logo));
    Save印刷フォーム("B640B", {{"ロゴ使用", true}, {"ロゴパス", logo}, {"ロゴ位置X", 10}, {"ロゴ位置Y", 0}, {"ロゴH", 0}, {"ロゴW", 0}});
    auto r = CreateLayout("rptB640B");
    page(*r, 1, 1);
    const auto images = items(r->pages()[0], "ImgLogo");
    // One image per half.
    ASSERT_EQ(images.size(), 2u);
    // With ロゴ位置X at 0 the logo sits at 4465 instead of 4800 (checked below).
    EXPECT_EQ(images[0]->rect.left(), 1000 + 4857);  // 4800 + ConvLength(10)
    EXPECT_EQ(images[0]->rect.top(), 400 + 30 + 213);
    EXPECT_FALSE(images[0]->image.isNull());
    Save印刷フォーム("B640B", {{"ロゴ位置X", 0}});
    page(*r, 1, 1);
    EXPECT_EQ(items(r->pages()[0], "ImgLogo")[0]->rect.left(), 1000 + 4465);
    // A corrupt or missing file: no picture, no failure.
    QFile bad(dir.filePath("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("rubbish");
    bad.close();
    // Both the corrupt file and the missing file leave every ImgLogo item with a null image, and
    // the restart still succeeds.
    for (const QString& path : {dir.filePath("bad.png"), dir.filePath("none.png")}) {
        Save印刷フォーム("B640B", {{"ロゴパス", path}});
        page(*r, 1, 1);
        for (const PageItem* i : items(r->pages()[0], "ImgLogo")) EXPECT_TRUE(i->image.isNull()) << path.toStdString();
    }
}

}  // namespace

// ---- PDFs of the A4, summary and two-part invoices: amounts whole ----

namespace {

// EXPECT is used instead of ASSERT because gtest's ASSERT macros need a function that returns
// void. A failed export or extraction therefore still returns text, which the callers' counts then
// reject.
QString pdfText(Report& r, const QString& path) {
    EXPECT_TRUE(r.ExportPdf(path));
    QProcess p;
    p.start("pdftotext", {"-bbox", path, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(InvoiceLayoutsTest, PdfOfA4SummaryAndTwoPartInvoicesHoldTheAmountsWhole) {
    QTemporaryDir dir;
    請求書印刷データ.残高 = Money::fromInt(12345678901LL);
    // One line with 明細行数 1 gives the A4 invoice a single page, so the balance appears once.
    DataEnv.WorkDB.execute("insert into w請求明細 (商品名, 数量, 単価, 金額) values ('商品', 1, 100, 100)");
    請求書印刷データ.明細行数 = 1;
    auto a4 = run("rpt請求書", "BA4");
    EXPECT_EQ(pdfText(*a4, dir.filePath("a4.pdf")).count(">12,345,678,901</word>"), 1);

    // The summary row carries 120000 - 100000 = 20,000, and its 合計金額 carries the large amount.
    DataEnv.WorkDB.execute("insert into w合計請求書印刷 (顧客名, 前回請求額, 入金額, 合計金額) values ('顧客 様', 120000, 100000, 12345678901)");
    auto b810 = run("rpt合計請求書B810", "B810");
    const QString summary = pdfText(*b810, dir.filePath("b810.pdf"));
    EXPECT_EQ(summary.count(">12,345,678,901</word>"), 1);
    EXPECT_EQ(summary.count(">20,000</word>"), 1);

    lines(2);
    請求書印刷データ.カレントページ = 1;
    請求書印刷データ.明細行数 = 2;
    // PrintPageNo is reset as page() does, because the two halves count into it.
    PrintPageNo = Value(0);
    auto b640b = run("rptB640B", "B640B");
    EXPECT_EQ(pdfText(*b640b, dir.filePath("b640b.pdf")).count(">12,345,678,901</word>"), 2);  // both halves
}

}  // namespace

}  // namespace invoice_layouts_test

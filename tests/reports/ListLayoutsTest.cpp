// The list layouts on the program's work file: what each prints from its
// work table, the hand-over record and the settings.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintJob.h"

#include <QFileInfo>
#include <QPrinter>
#include "report/EngineFixture.h"
#include "reports/LayoutRun.h"
#include "support/AppFixture.h"

#include <QTemporaryDir>

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace list_layouts_test {
using namespace report;

namespace {

// Fixture helpers that fill the work tables, run a layout by name and read control texts from its
// pages; each test sets the global settings and hand-over fields before it calls run.
class ListLayouts : public ListLayoutFixture {
protected:
    // Runs SQL directly on the work database, so a test can create or fill the w-tables that a
    // layout reads before it runs.
    void work(const QString& sql) { DataEnv.WorkDB.execute(sql); }
    // A fresh instance of the layout, run; its pages.
    std::vector<Page> run(const QString& name) {
        // Each call builds a new instance and replaces the previous report in last, so settings
        // changed between runs take effect; a null result gives an empty page list, and text then
        // reports "<no page>".
        last = RunLayout(name);
        return last ? last->pages() : std::vector<Page>{};
    }
    // The text of a control on the first page, or "<none>".
    QString text(const std::vector<Page>& pages, const QString& control, size_t n = 0, size_t page = 0) {
        if (page >= pages.size()) return "<no page>";
        // itemsOf returns every placed copy of the control on that page in row order, so n = 1
        // reads the second detail row.
        const auto items = pages[page].itemsOf(control);
        return n < items.size() ? items[n]->text : QStringLiteral("<none>");
    }
    // Report of the most recent run, held so a test can inspect more than the returned pages.
    std::shared_ptr<Report> last;
};

// Product master work table; "if not exists" lets several tests, or one test twice, issue it
// without failing when the table already exists.
const char* const 商品マスタ列 =
    "create table if not exists w商品マスタ (チェック BIT, 名称 TEXT(100), 商品区分 TEXT(50), 単位 TEXT(20), 単価 CURRENCY, "
    "仕入単価 CURRENCY, 売上非課税 BIT, 仕入非課税 BIT, ふりがな TEXT(100), クイック BIT, 在庫管理 BIT, 在庫数 DOUBLE, "
    "適正在庫数 DOUBLE, 在庫単価 CURRENCY, 在庫金額 CURRENCY, 売上回数 LONG)";

// Customer list work table, with only the columns the customer list prints.
const char* const 顧客一覧印刷列 =
    "create table if not exists w顧客一覧印刷 (チェック BIT, 名称 TEXT(100), 電話番号 TEXT(30), 郵便番号 TEXT(10), "
    "住所1 TEXT(255), 住所2 TEXT(255), 敬称 TEXT(20))";
// Customer master work table used by the customer detail layout.
const char* const 顧客マスタ列 =
    "create table if not exists w顧客マスタ (code LONG, 名称 TEXT(100), ふりがな TEXT(100), 郵便番号 TEXT(10), "
    "住所1 TEXT(255), 住所2 TEXT(255), 電話番号 TEXT(30), fax TEXT(30), mail TEXT(100), 備考 TEXT(255), 敬称 TEXT(20), "
    "顧客区分 TEXT(50), 売上区分 TEXT(10), 税区分 TEXT(10), 税処理 TEXT(10), 税端数 TEXT(10), 締日 SHORT, 支払日 SHORT, "
    "支払月 TEXT(10), 登録日 DATETIME, クイック BIT, 印刷名 TEXT(100), 請求先名 TEXT(100), 残高 LONG)";
// Supplier master work table; the test that drops it shows that the supplier list cannot run
// without it.
const char* const 仕入先マスタ列 =
    "create table if not exists w仕入先マスタ (名称 TEXT(100), ふりがな TEXT(100), 郵便番号 TEXT(10), 住所1 TEXT(255), "
    "住所2 TEXT(255), 電話番号 TEXT(30), 敬称 TEXT(20), 税区分 TEXT(10), 税端数 TEXT(10), 税処理 TEXT(10), 締日 SHORT, "
    "支払日 SHORT, 支払月 TEXT(10))";

// ---- the design table ----

TEST(ControlTable, RowsBecomeControlsWithTheirFontsFormatsAndAlignment) {
    // A bare report filled straight from design rows, with no layout or work table involved.
    report::Report r;
    // Each row gives kind, name, left, top, width and height, then optionally text, font size,
    // bold, alignment, format and face; a line reads its four numbers as two end points.
    AddControls(r.detail(), {
        {Ctl::Label, u"lbl", 10, 20, 300, 40, u"見出し", 16, true},
        {Ctl::Field, u"txt", 1, 2, 3, 4, u"金額", 14.5, false, HAlign::Right, u"#,##0", u"ＭＳ Ｐゴシック"},
        {Ctl::Line, u"ln", 0, 50, 900, 50},
        {Ctl::Shape, u"shp", 5, 6, 7, 8},
    });
    const Label* lbl = r.detail().label("lbl");
    ASSERT_TRUE(lbl);
    EXPECT_EQ(lbl->caption, "見出し");
    EXPECT_EQ(lbl->font.size(), 16);
    EXPECT_TRUE(lbl->font.bold);
    EXPECT_EQ(lbl->font.face, "ＭＳ Ｐ明朝");  // the list face unless a row names another
    // A label keeps the row's four numbers unchanged as left, top, width and height.
    EXPECT_EQ(QRectF(lbl->left, lbl->top, lbl->width, lbl->height), QRectF(10, 20, 300, 40));
    const report::Field* txt = r.detail().field("txt");  // not the record field table's Field
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->dataField, "金額");
    EXPECT_EQ(txt->outputFormat, "#,##0");
    EXPECT_EQ(txt->align, HAlign::Right);
    EXPECT_EQ(txt->font.face, "ＭＳ Ｐゴシック");
    EXPECT_FALSE(txt->font.bold);
    const Line* ln = r.detail().line("ln");
    ASSERT_TRUE(ln);
    // The line row's 0, 50, 900, 50 becomes the points (0,50) and (900,50), a horizontal rule.
    EXPECT_EQ(QLineF(ln->x1(), ln->y1(), ln->x2(), ln->y2()), QLineF(0, 50, 900, 50));
    ASSERT_TRUE(r.detail().shape("shp"));
    // Four rows give four controls, so no row is dropped or doubled.
    EXPECT_EQ(r.detail().controls().size(), 4u);
}

// ---- master lists ----

TEST_F(ListLayouts, ProductListFormatsFollowBothDecimalSettings) {
    work(商品マスタ列);
    // Empties the table left by an earlier test so the single row inserted next is the first
    // detail row.
    work("delete from w商品マスタ");
    // Every number is 1234.5 except 適正在庫数 1200; a whole-number format rounds 1234.5 to 1,235.
    work("insert into w商品マスタ (名称, 単価, 仕入単価, 在庫単価, 在庫数, 適正在庫数, 在庫金額) "
         "values ('りんご', 1234.5, 1234.5, 1234.5, 1234.5, 1200, 1234.5)");
    // Prints of 単価, 仕入単価, 在庫単価, 在庫数, 適正在庫数 (1200) and 在庫金額.
    struct Case { const char *売上, *仕入, *単価, *仕入単価, *在庫単価, *在庫数, *適正; };
    // Decimals here show one place (1,234.5). A sales 単価 setting affects 単価 and 在庫単価, a purchase
    // 単価 setting affects 仕入単価 and 在庫単価, and 数量 on either side affects 在庫数. Full-width ＋ and ASCII
    // + are both accepted.
    const Case cases[] = {
        {"使用しない", "使用しない", "1,235", "1,235", "1,235", "1,235", "1,200"},
        {"単価", "使用しない", "1,234.5", "1,235", "1,234.5", "1,235", "1,200"},
        {"使用しない", "単価", "1,235", "1,234.5", "1,234.5", "1,235", "1,200"},
        {"数量", "使用しない", "1,235", "1,235", "1,235", "1,234.5", "1,200"},
        {"使用しない", "数量", "1,235", "1,235", "1,235", "1,234.5", "1,200"},
        {"数量＋単価", "使用しない", "1,234.5", "1,235", "1,234.5", "1,234.5", "1,200"},
        {"使用しない", "数量+単価", "1,235", "1,234.5", "1,234.5", "1,234.5", "1,200"},
        {"数量+単価", "数量＋単価", "1,234.5", "1,234.5", "1,234.5", "1,234.5", "1,200"},
    };
    // Settings are global and are read at run time, so each case sets both sides before it runs.
    for (const Case& c : cases) {
        自社情報Settings.売上小数 = c.売上;
        自社情報Settings.仕入小数 = c.仕入;
        const auto pages = run("rpt商品リスト");
        SCOPED_TRACE(std::string(c.売上) + " / " + c.仕入);
        EXPECT_EQ(text(pages, "txt単価"), c.単価);
        EXPECT_EQ(text(pages, "txt仕入単価"), c.仕入単価);
        EXPECT_EQ(text(pages, "txt在庫単価"), c.在庫単価);
        EXPECT_EQ(text(pages, "txt在庫数"), c.在庫数);
        EXPECT_EQ(text(pages, "txt適正在庫数"), c.適正);
        EXPECT_EQ(text(pages, "txt在庫金額"), "1,235");  // always whole
    }
}

TEST_F(ListLayouts, MasterListHeadersByEraSettingAndClass) {
    work(商品マスタ列);
    work(顧客一覧印刷列);
    struct Case { const char* 年号; const char *list, *product; };
    const Case cases[] = {
        {"西暦", "2005/03/31", "2005/03/31"},
        {"和暦", "H17/03/31", "平成 17年03月31日"},
        {"", "2005/03/31", "2005/03/31"},
    };
    // An empty class selection prints an empty class box, checked on each pass.
    一覧印刷データ.顧客区分選択 = "";
    for (const Case& c : cases) {
        自社情報Settings.年号 = c.年号;
        const auto list = run("rpt顧客一覧");
        // The customer list shows the era as a letter prefix (H17/03/31), while the product list
        // writes the era name and 年 and 月 in full.
        EXPECT_EQ(text(list, "txt印刷日"), c.list) << c.年号;
        EXPECT_EQ(text(list, "txt区分"), "");
        EXPECT_EQ(text(list, "txtPageNo") + "/" + text(list, "txtPageCount"), "1/1");  // empty source: one page
        EXPECT_EQ(text(run("rpt商品リスト"), "txt印刷日"), c.product) << c.年号;
    }
}

TEST_F(ListLayouts, MasterListsRunThroughThePreviewWithTheirCaptions) {
    // All four work tables are created before any layout runs, so none of them fails for want of
    // its table.
    for (const char* t : {顧客一覧印刷列, 顧客マスタ列, 仕入先マスタ列, 商品マスタ列}) work(t);
    const std::pair<const char*, const char*> layouts[] = {
        {"rpt顧客一覧", "顧客一覧プレビュー"},
        {"rpt顧客詳細", "顧客詳細プレビュー"},
        {"rpt商品リスト", "商品リストプレビュー"},
        {"rpt仕入先一覧", "仕入先一覧プレビュー"},
    };
    for (const auto& [name, caption] : layouts) {
        // Each layout runs with its preview, and the newest window is checked, so the title
        // belongs to the layout just run.
        auto layout = CreateLayout(name);
        ASSERT_TRUE(layout);
        ASSERT_TRUE(RunLayout(*layout, true));
        EXPECT_EQ(PreviewWindow::openWindows().last()->windowTitle(), caption);
    }
    // None of the four runs posted a message.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ListLayouts, MissingWorkTableIsReportedAndNothingOpens) {
    work("drop table if exists w仕入先マスタ");
    // Created, but its run fails because w仕入先マスタ was dropped just above.
    auto layout = CreateLayout("rpt仕入先一覧");
    EXPECT_FALSE(RunLayout(*layout, true));
    EXPECT_TRUE(PreviewWindow::openWindows().isEmpty());
    // Exactly one message, and it names the absent table.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("w仕入先マスタ")) << messages()[0].toStdString();
}

TEST_F(ListLayouts, CustomerListPdfPlacesTitleRowsAndPageNumber) {
    work(顧客一覧印刷列);
    work("insert into w顧客一覧印刷 values (1, '山田商店', '03-1111-2222', '100-0001', '東京都', '本町', '様')");
    auto layout = CreateLayout("rpt顧客一覧");
    // Restart must succeed before there are pages for ExportPdf to write.
    ASSERT_TRUE(layout->Restart());
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/list.pdf";
    ASSERT_TRUE(layout->ExportPdf(pdf));
    // Words read back from the PDF with their boxes in points.
    const auto words = pdfWords(pdf);
    // Twips / 20 = points; the margins are 1000 left and 1440 top.
    struct Expect { const char* word; double x, y; };
    // Positions in twips including margins; for example 山田商店 at 1000, 2820 twips should appear at
    // 50, 141 points.
    const Expect expected[] = {
        {"顧客一覧", 1000, 1440},       {"2005/03/31", 7150, 1540}, {"山田商店", 1000, 2820},
        {"03-1111-2222", 6800, 2820}, {"100-0001", 9400, 2820},   {"東京都", 1000, 3105},
        {"本町", 6800, 3105},
    };
    for (const Expect& e : expected) {
        const Word* w = find(words, e.word);
        ASSERT_TRUE(w) << e.word;
        // The tolerance is 2 points across and 4 down.
        EXPECT_NEAR(w->xMin, e.x / 20, 2) << e.word;
        EXPECT_NEAR(w->yMin, e.y / 20, 4) << e.word;
    }
    const Word* page = find(words, "Page");
    ASSERT_TRUE(page);
    // The page number label starts at 9400 twips, which is 470 points.
    EXPECT_NEAR(page->xMin, 9400 / 20.0, 2);
}

// ---- slip lists ----

TEST_F(ListLayouts, DatesByEraSettingInHeaderAndRows) {
    // A real date, a null and a text that is not a date, so one run covers all three row cases.
    work("insert into w売上一覧 (日付, 商品名) values ('2005-03-31 00:00:00', 'a'), (null, 'b'), ('不明', 'c')");
    一覧印刷データ.開始日付 = "2005/03/31";
    // An empty period end still prints the ～ between the two boxes.
    一覧印刷データ.終了日付 = "";
    struct Case { const char *年号, *header, *row; };
    // Under 西暦, or with no setting, the header prints a four-digit year and the rows a two-digit
    // year; under 和暦 both print H17.
    const Case cases[] = {{"西暦", "2005/03/31", "05/03/31"}, {"和暦", "H17/03/31", "H17/03/31"}, {"", "2005/03/31", "05/03/31"}};
    for (const Case& c : cases) {
        自社情報Settings.年号 = c.年号;
        const auto pages = run("rpt売上一覧");
        SCOPED_TRACE(c.年号);
        EXPECT_EQ(text(pages, "txt印刷日"), c.header);
        EXPECT_EQ(text(pages, "txt開始日付"), c.header);
        EXPECT_EQ(text(pages, "txt終了日付"), "");  // an empty period end around "～"
        EXPECT_EQ(text(pages, "lblから"), "～");
        EXPECT_EQ(text(pages, "txt日付", 0), c.row);
        EXPECT_EQ(text(pages, "txt日付", 1), "");
        EXPECT_EQ(text(pages, "txt日付", 2), "不明");  // not a date: as it stands
        // The slip list joins page number and count with " / ", unlike the customer list's "/".
        EXPECT_EQ(text(pages, "txtPageNo") + " / " + text(pages, "txtPageCount"), "1 / 1");
    }
}

TEST_F(ListLayouts, SlipListQuantityAndPriceFormatsBySide) {
    // Each table gets a 1234.5 row and a zero row.
    work("insert into w売上一覧 (数量, 単価) values (1234.5, 1234.5), (0, 0)");
    work("insert into w仕入一覧 (数量, 単価) values (1234.5, 1234.5), (0, 0)");
    // quantity, unit price, and both for a zero row
    struct Case { const char *setting, *qty, *price, *zeroQty, *zeroPrice; };
    // Slip lists show two places (1,234.50). A zero prints empty unless its column shows decimals,
    // and then it prints 0.00.
    const Case cases[] = {
        {"使用しない", "1,235", "1,235", "", ""},
        {"数量", "1,234.50", "1,235", "0.00", ""},
        {"単価", "1,235", "1,234.50", "", "0.00"},
        {"数量＋単価", "1,234.50", "1,234.50", "0.00", "0.00"},
        {"数量+単価", "1,234.50", "1,234.50", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        for (const char* layout : {"rpt売上一覧", "rpt仕入一覧"}) {
            // The side not under test stays at 使用しない, so the sales list reads only 売上小数 and the
            // purchase list only 仕入小数.
            const bool purchase = QString(layout) == "rpt仕入一覧";
            自社情報Settings.売上小数 = purchase ? "使用しない" : c.setting;
            自社情報Settings.仕入小数 = purchase ? c.setting : "使用しない";
            const auto pages = run(layout);
            SCOPED_TRACE(std::string(layout) + " " + c.setting);
            EXPECT_EQ(text(pages, "txt数量", 0), c.qty);
            EXPECT_EQ(text(pages, "txt単価", 0), c.price);
            EXPECT_EQ(text(pages, "txt数量", 1), c.zeroQty);
            EXPECT_EQ(text(pages, "txt単価", 1), c.zeroPrice);
        }
    }
}

TEST_F(ListLayouts, SlipListsPreviewAndPrintThroughTheDialog) {
    work("insert into w見積一覧 (日付, 伝票番号, 顧客名, 金額) values ('2005-03-31 00:00:00', 1, '山田', 100)");
    auto quotes = CreateLayout("rpt見積一覧");
    ASSERT_TRUE(RunLayout(*quotes, true));
    EXPECT_EQ(PreviewWindow::openWindows().last()->windowTitle(), "見積一覧プレビュー");
    // The quote list's 名称 control prints the 顧客名 column.
    EXPECT_EQ(quotes->pages()[0].item("txt名称")->text, "山田");
    QTemporaryDir dir;
    int dialogs = 0;
    // The scripted dialog counts its calls and sends the printer to a PDF file; returning true
    // accepts the dialog.
    PrintDialogScript toPdf([&](QPrinter& printer, bool) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.path() + "/sales.pdf");
        return true;
    });
    auto sales = CreateLayout("rpt売上一覧");
    // With false, the layout goes through the print dialog rather than the preview: one dialog,
    // the file written and one message.
    EXPECT_TRUE(RunLayout(*sales, false));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/sales.pdf"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("PDFファイルに保存しました。")) << messages()[0].toStdString();

    // A cancelled dialog prints nothing and reports nothing.
    PrintDialogScript cancel([](QPrinter&, bool) { return false; });
    auto again = CreateLayout("rpt仕入一覧");
    EXPECT_FALSE(RunLayout(*again, false));
    // The count stays at the one message left by the sales print.
    EXPECT_EQ(messages().size(), 1);
}

// ---- money and billing lists ----

TEST_F(ListLayouts, ReceiptAndPaymentListCaptionsAndTotals) {
    // A control counts as visible only when the first page exists and carries an item for it.
    auto visible = [](const std::vector<Page>& pages, const char* control) {
        return !pages.empty() && pages[0].item(control) != nullptr;
    };
    // The total is handed over as grouped text and printed after a leading backslash.
    一覧印刷データ.合計 = "123,456";
    for (const char* name : {"", "山田商店"}) {
        一覧印刷データ.名称 = name;
        const auto receipts = run("rpt入金一覧");
        const auto payments = run("rpt出金一覧");
        SCOPED_TRACE(name);
        // Listed for everybody, the receipt list drops its caption; the
        // payment list keeps its caption over an empty name.
        EXPECT_EQ(visible(receipts, "lbl名称"), *name != 0);
        EXPECT_TRUE(visible(payments, "lbl名称"));
        EXPECT_EQ(text(receipts, "txt名称"), name);
        EXPECT_EQ(text(payments, "txt名称"), name);
        EXPECT_EQ(text(receipts, "txt合計"), "\\123,456");
        EXPECT_EQ(text(payments, "txt合計"), "\\123,456");
    }
    // An empty Value and a null QString both give an empty string, so the kind caption is hidden
    // for the first two cases and shown for 手形.
    for (const Value& kind : {Value::empty(), Value(QString()), Value(QStringLiteral("手形"))}) {
        一覧印刷データ.金種選択 = kind;
        const auto payments = run("rpt出金一覧");
        EXPECT_EQ(visible(payments, "lbl金種"), !kind.toString().isEmpty());
        EXPECT_EQ(text(payments, "txt金種選択"), kind.toString());
    }
    一覧印刷データ.合計 = "";
    EXPECT_EQ(text(run("rpt入金一覧"), "txt合計"), "\\");  // the sign alone
}

TEST_F(ListLayouts, ReceiptRowsDropTheEraLetterPaymentRowsKeepIt) {
    work("insert into w入金一覧 (日付, 入金額) values ('2005/03/31', 0)");
    work("insert into w出金一覧 (日付, 出金額) values ('2005/03/31', 0)");
    struct Case { const char *年号, *receipt, *payment; };
    // Under 和暦 the receipt list prints 17/03/31 and the payment list H17/03/31; 西暦 and an empty
    // setting print 05/03/31 on both.
    const Case cases[] = {{"和暦", "17/03/31", "H17/03/31"}, {"西暦", "05/03/31", "05/03/31"}, {"", "05/03/31", "05/03/31"}};
    for (const Case& c : cases) {
        自社情報Settings.年号 = c.年号;
        EXPECT_EQ(text(run("rpt入金一覧"), "txt日付"), c.receipt) << c.年号;
        const auto payments = run("rpt出金一覧");
        EXPECT_EQ(text(payments, "txt日付"), c.payment) << c.年号;
        // On the payment list a zero 入金額 prints 0.
        EXPECT_EQ(text(payments, "txt入金額"), "0");  // "#,##0"
    }
}

TEST_F(ListLayouts, InvoicingListTotal) {
    struct Case { const char *handed, *printed; };
    // Digits are grouped and signed, an empty total prints nothing, a negative total keeps its
    // minus after the sign, non-numeric text gets the sign, and "0" prints the sign alone.
    const Case cases[] = {
        {"123456", "\\123,456"}, {"", ""}, {"-2000", "\\-2,000"}, {"未計算", "\\未計算"}, {"0", "\\"},
    };
    for (const Case& c : cases) {
        一覧印刷データ.合計 = c.handed;
        EXPECT_EQ(text(run("rpt請求一覧"), "txt合計"), c.printed) << c.handed;
    }
}

TEST_F(ListLayouts, InvoicingListPdfShowsTheYenSignAndRows) {
    work("insert into w請求一覧 (prn, 名称, 住所1, 電話番号, 金額) values (0, '山田商店', '東京都', '03-1111', 123456)");
    一覧印刷データ.合計 = "123456";
    auto layout = CreateLayout("rpt請求一覧");
    ASSERT_TRUE(layout->Restart());
    QTemporaryDir dir;
    ASSERT_TRUE(layout->ExportPdf(dir.path() + "/bills.pdf"));
    const auto words = pdfWords(dir.path() + "/bills.pdf");
    // Twips / 20 = points; margins 900 left, 600 top; the total right-aligned
    // in its field (1350 to 4150 of the header).
    const Word* total = find(words, QString::fromUtf16(u"¥123,456"));
    ASSERT_TRUE(total);
    // Right edge at (900 + 4150) / 20 = 252.5 points.
    EXPECT_NEAR(total->xMax, (900 + 4150) / 20.0, 3);
    // 1500 twips down is 75 points, with a wider tolerance of 6.
    EXPECT_NEAR(total->yMin, (600 + 900) / 20.0, 6);
    const Word* name = find(words, "山田商店");
    ASSERT_TRUE(name);
    EXPECT_NEAR(name->xMin, 900 / 20.0, 2);
    // Row top at 2295 twips, 114.75 points.
    EXPECT_NEAR(name->yMin, (600 + 1695) / 20.0, 4);
    const Word* amount = find(words, "123,456");
    ASSERT_TRUE(amount);
    // The amount's right edge is at 5400 twips, 270 points.
    EXPECT_NEAR(amount->xMax, (900 + 4500) / 20.0, 3);
}

// ---- stock, balances and schedule ----

TEST_F(ListLayouts, StockListFormatsZerosAndMarks) {
    // Row a has values and 在庫管理 = 1; row b has zeros and nulls, with a null 在庫管理.
    work("insert into w在庫一覧 (名称, 在庫数, 在庫単価, 在庫金額, 適正在庫数, 単価, 仕入単価, 在庫管理) "
         "values ('a', 1234.5, 1234.5, 1200, 0, 1234.5, 1234.5, 1), ('b', 0, 0, 0, null, 0, 0, null)");
    // 在庫数, 在庫単価, 単価, 仕入単価 of row a
    struct Case { const char *売上, *仕入, *在庫数, *在庫単価, *単価, *仕入単価; };
    // Two places here. 在庫数 shows decimals when either side's setting includes 数量, and 在庫単価 when
    // either side's includes 単価; 単価 follows only the sales side and 仕入単価 only the purchase side.
    const Case cases[] = {
        {"使用しない", "使用しない", "1,235", "1,235", "1,235", "1,235"},
        {"使用しない", "単価", "1,235", "1,234.50", "1,235", "1,234.50"},
        {"単価", "使用しない", "1,235", "1,234.50", "1,234.50", "1,235"},
        {"数量", "使用しない", "1,234.50", "1,235", "1,235", "1,235"},
        {"数量+単価", "使用しない", "1,234.50", "1,234.50", "1,234.50", "1,235"},
        {"使用しない", "数量＋単価", "1,234.50", "1,234.50", "1,235", "1,234.50"},
    };
    for (const Case& c : cases) {
        自社情報Settings.売上小数 = c.売上;
        自社情報Settings.仕入小数 = c.仕入;
        const auto pages = run("rpt在庫一覧");
        SCOPED_TRACE(std::string(c.売上) + " / " + c.仕入);
        EXPECT_EQ(text(pages, "txt在庫数"), c.在庫数);
        EXPECT_EQ(text(pages, "txt在庫単価"), c.在庫単価);
        EXPECT_EQ(text(pages, "txt単価"), c.単価);
        EXPECT_EQ(text(pages, "txt仕入単価"), c.仕入単価);
        EXPECT_EQ(text(pages, "txt在庫金額"), "1200");  // no format: plain digits
        // Row a's 適正在庫数 of 0 prints empty.
        EXPECT_EQ(text(pages, "txt適正在庫数"), "");
        // A set 在庫管理 prints ○ and a null one ×.
        EXPECT_EQ(text(pages, "txt在庫管理", 0), "○");
        EXPECT_EQ(text(pages, "txt在庫管理", 1), "×");
        // Row b's zeros and nulls print empty under every setting, even with decimals on, unlike
        // the slip lists' 0.00.
        for (const char* f : {"txt在庫数", "txt在庫単価", "txt在庫金額", "txt適正在庫数", "txt単価", "txt仕入単価"})
            EXPECT_EQ(text(pages, f, 1), "") << f;
    }
    // No class selected: neither caption nor class.
    一覧印刷データ.集計区分 = Value::empty();
    // With no class selected, the first page carries neither the class caption nor the print date.
    const auto pages = run("rpt在庫一覧");
    EXPECT_EQ(pages[0].item("lbl商品区分"), nullptr);
    EXPECT_EQ(text(pages, "txt商品区分"), "");
    EXPECT_EQ(pages[0].item("txt印刷日"), nullptr);
}

TEST_F(ListLayouts, BalanceListTitleBySide) {
    struct Case { Value side; const char *title, *heading; };
    // An empty side falls back to the sales title and heading.
    const Case cases[] = {
        {Value(QStringLiteral("仕入")), "仕入残高一覧", "仕 入 先 名"},
        {Value(QStringLiteral("売上")), "売上残高一覧", "顧　客　名"},
        {Value::empty(), "売上残高一覧", "顧　客　名"},
    };
    // The Money total prints grouped and without the sign.
    一覧印刷データ.売上合計 = Value(Money::fromInt(1234567));
    for (const Case& c : cases) {
        一覧印刷データ.集計区分 = c.side;
        const auto pages = run("rpt残高一覧");
        EXPECT_EQ(text(pages, "lblTitle"), c.title);
        EXPECT_EQ(text(pages, "lbl名称見出し"), c.heading);
        EXPECT_EQ(text(pages, "txt合計"), "1,234,567");
    }
}

TEST_F(ListLayouts, StockAndScheduleLayoutsPreviewWithTheirCaptions) {
    // Each layout opens its preview, and the newest window's title is checked against that
    // layout's caption.
    for (const auto& [name, caption] : {std::pair{"rpt在庫一覧", "在庫一覧プレビュー"}, std::pair{"rpt残高一覧", "残高一覧プレビュー"},
                                        std::pair{"rpt入出金予定", "入出金予定プレビュー"}, std::pair{"rpt入金一覧", "入金一覧プレビュー"},
                                        std::pair{"rpt出金一覧", "出金一覧プレビュー"}, std::pair{"rpt請求一覧", "請求一覧プレビュー"},
                                        std::pair{"rpt仕入一覧", "仕入一覧プレビュー"}, std::pair{"rpt売上一覧", "売上一覧プレビュー"}}) {
        auto layout = CreateLayout(name);
        ASSERT_TRUE(layout) << name;
        ASSERT_TRUE(RunLayout(*layout, true)) << name;
        EXPECT_EQ(PreviewWindow::openWindows().last()->windowTitle(), caption);
    }
    // The money schedule prints without a restart of its own.
    QTemporaryDir dir;
    // Sends the schedule's print to a PDF and accepts the dialog.
    PrintDialogScript toPdf([&](QPrinter& printer, bool) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.path() + "/schedule.pdf");
        return true;
    });
    auto schedule = CreateLayout("rpt入出金予定");
    // The print reports success, and the file named by the script exists.
    EXPECT_TRUE(PrintLayoutOnly(*schedule));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/schedule.pdf"));
}

// ---- through the PDF ----

TEST_F(ListLayouts, SalesListPdfPlacesHeaderTotalsAndRows) {
    // Settings are set before the layout is created: 和暦 row dates and decimal quantities on the
    // sales side.
    自社情報Settings.年号 = "和暦";
    自社情報Settings.売上小数 = "数量";
    work("insert into w売上一覧 (日付, 伝票番号, 商品名, 単位, 数量, 単価, 金額, 残高) "
         "values ('2005-03-30 00:00:00', 1001, 'りんご', '個', 1234.5, 100, 123400, 123400)");
    一覧印刷データ.名称 = "山田商店";
    一覧印刷データ.合計 = "1,234,567";
    auto layout = CreateLayout("rpt売上一覧");
    ASSERT_TRUE(layout->Restart());
    QTemporaryDir dir;
    ASSERT_TRUE(layout->ExportPdf(dir.path() + "/sales.pdf"));
    const auto words = pdfWords(dir.path() + "/sales.pdf");
    // Twips / 20 = points; margins 1200 left, 500 top; the header 2220 high.
    struct Expect { const char* word; double x; bool right; double y; };
    // x is in twips from the page edge; right marks a right-aligned word checked by its right
    // edge. For example the total ends at 1200 + 1900 + 1800 = 4900 twips, 245 points, and the
    // rows start at 500 + 2220 = 2720 twips, just under the header.
    const Expect expected[] = {
        {"売上一覧", 1200, false, 500},
        {"山田商店", 1200 + 3650, false, 560},
        {"1,234,567", 1200 + 1900 + 1800, true, 500 + 980},
        {"H17/03/30", 1200, false, 500 + 2220},
        {"1,234.50", 1200 + 7750 + 1500, true, 500 + 2220},
        {"123,400", 1200 + 10950 + 1900, true, 500 + 2220},
    };
    for (const Expect& e : expected) {
        const Word* w = find(words, e.word);
        ASSERT_TRUE(w) << e.word;
        // A right-aligned field is checked by its right edge, since the text width decides where
        // it starts.
        EXPECT_NEAR(e.right ? w->xMax : w->xMin, e.x / 20, 3) << e.word;
        EXPECT_NEAR(w->yMin, e.y / 20, 5) << e.word;
    }
}

TEST_F(ListLayouts, BalanceListPdfDrawsTheRuledTable) {
    // Two rows of amount and share; 150000 of the 200000 total is the 75.
    work("insert into w残高一覧 values ('山田商店', 150000, 75), ('あおば', 50000, 25)");
    一覧印刷データ.集計区分 = Value(QStringLiteral("仕入"));
    一覧印刷データ.売上合計 = Value(Money::fromInt(200000));
    auto layout = CreateLayout("rpt残高一覧");
    ASSERT_TRUE(layout->Restart());
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/balance.pdf";
    ASSERT_TRUE(layout->ExportPdf(pdf));
    const auto words = pdfWords(pdf);
    const Word* title = find(words, "仕入残高一覧");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->xMin, 900 / 20.0, 2);
    const Word* amount = find(words, "150,000");
    ASSERT_TRUE(amount);
    // The amount ends at 8800 twips (440 points) and the share at 10895 twips (544.75 points).
    EXPECT_NEAR(amount->xMax, (900 + 7900) / 20.0, 3);
    const Word* share = find(words, "75.00");
    ASSERT_TRUE(share);
    EXPECT_NEAR(share->xMax, (900 + 9995) / 20.0, 3);
    // The rules of the rows: the column edges at 0, 5000, 8000 and 10095
    // from the left margin, and the rule under each row, drawn on the page.
    const QImage page = renderFirstPage(pdf, dir.path() + "/balance");
    ASSERT_FALSE(page.isNull());
    // rowTop is 2180 twips, and two 350-twip rows put rowBottom at 2880.
    const double rowTop = 900 + 1280, rowBottom = rowTop + 2 * 350;
    for (double x : {0.0, 5000.0, 8000.0, 10095.0})
        EXPECT_GT(inkIn(page, QRectF(900 + x - 20, rowTop + 100, 40, 500)), 10) << x;
    // A 40-twip-high strip across the last row's bottom edge must hold the rule.
    EXPECT_GT(inkIn(page, QRectF(900 + 1000, rowBottom - 20, 3000, 40)), 50);
    EXPECT_EQ(inkIn(page, QRectF(900 + 200, rowBottom + 60, 9000, 400)), 0);  // nothing below the table
}

}  // namespace

}  // namespace list_layouts_test

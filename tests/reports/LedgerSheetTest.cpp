// The ledger cards LG-910 and LG-920, customer and supplier: lines per card,
// the continued card, payment rows, decimals, the print date, the card's
// offsets and title, fitting, and printing LG-920 page by page.
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintJob.h"
#include "reports/LayoutRun.h"
#include "support/AppFixture.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace ledger_sheet_test {
using namespace report;

namespace {

struct Card {
    const char* layout;
    const char* 型番;
    const char* table;
    const char* payment;  // the payment column and its field
    const char* name;     // the name field
    int lines;            // ledger lines a card at TM 0
    bool customer;
};

const Card Cards[] = {
    {"rpt顧客LG910", "LG910U", "w売上一覧印刷", "入金額", "txt顧客名", 30, true},
    {"rpt顧客LG920", "LG920U", "w売上一覧印刷", "入金額", "txt顧客名", 25, true},
    {"rpt仕入元帳", "LG910S", "w仕入一覧印刷", "出金額", "txt仕入先名", 30, false},
    {"rpt仕入元帳LG920", "LG920S", "w仕入一覧印刷", "出金額", "txt顧客名", 25, false},
};

class LedgerSheetTest : public AppFixture {
protected:
    void TearDown() override {
        PreviewWindow::closeAll();
        AppFixture::TearDown();
    }

    // The list screen's preparation: filler rows for a continued card, then the ledger rows.
    static void fill(const Card& c, int startLine, int rows) {
        DataEnv.WorkDB.execute(QStringLiteral("delete from %1").arg(c.table));
        for (int i = 1; i < startLine; ++i)
            DataEnv.WorkDB.execute(QStringLiteral("insert into %1 (伝票番号, 行番号) values (null, ?)").arg(c.table), {i});
        for (int i = 1; i <= rows; ++i)
            DataEnv.WorkDB.execute(QStringLiteral("insert into %1 (日付, 伝票番号, 伝票区分, 商品名, 数量, 単価, 金額, 残高) "
                                                  "values ('2003-04-20 00:00:00', ?, 1, ?, 1, 100, 100, ?)").arg(c.table),
                                   {1000 + i, QStringLiteral("商品%1").arg(i), i * 100});
        一覧印刷データ.名称 = "テスト商事";
        一覧印刷データ.印刷日 = Date(2003, 4, 1);
        一覧印刷データ.印刷開始行 = startLine;
    }

    static void row(const Card& c, int kind, double amount, double qty = 0, double price = 0, const QString& name = "行") {
        DataEnv.WorkDB.execute(QStringLiteral("insert into %1 (日付, 伝票区分, 商品名, 数量, 単価, 金額, 残高) "
                                              "values ('2003-04-01 00:00:00', ?, ?, ?, ?, ?, 0)").arg(c.table),
                               {kind, name, qty, price, amount});
    }

    static std::shared_ptr<Report> run(const Card& c) {
        印刷フォームSlot = Read印刷フォーム(c.型番);
        return RunLayout(QString::fromUtf8(c.layout));
    }

    static QString text(const Page& p, const QString& control, int index = 0) { return ItemText(p, control, index); }
};

TEST_F(LedgerSheetTest, LinesPerCardAndTheContinuedCardOnAllFour) {
    for (const Card& c : Cards) {
        SCOPED_TRACE(c.layout);
        for (int start : {1, 5, 0}) {
            SCOPED_TRACE(start);
            fill(c, start, 40);
            const auto layout = run(c);
            ASSERT_EQ(layout->pages().size(), 2u);
            const Page& first = layout->pages()[0];
            // Every line of the card is used; the filler lines come first.
            const int fillers = std::max(0, start - 1);
            EXPECT_EQ(int(first.itemsOf("txt日付").size()), c.lines);
            EXPECT_EQ(text(first, "txt商品名", fillers), "商品1");
            EXPECT_EQ(text(layout->pages()[1], "txt商品名"), QStringLiteral("商品%1").arg(c.lines - fillers + 1));
            // A continued card's first sheet prints no header texts; a start
            // line below 1 counts as 1.
            const bool header = start <= 1;
            for (const char* f : {"txt年", "txt月", "txt日"})
                EXPECT_EQ(text(first, f).isEmpty(), !header) << f;
            EXPECT_EQ(text(first, c.name), header ? "テスト商事" : "");
            const QString title = c.customer ? "txt売上一覧タイトル" : "txt仕入一覧タイトル";
            EXPECT_EQ(text(first, title), header ? (c.customer ? "顧客元帳" : "仕入元帳") : "");
            int captions = 0;
            for (const PageItem& it : first.items)
                if ((it.control.startsWith("lbl") || it.control.startsWith("Label")) && !it.text.isEmpty()) ++captions;
            EXPECT_EQ(captions, header ? 4 : 0);
            // The next sheet always has its header.
            EXPECT_EQ(text(layout->pages()[1], c.name), "テスト商事");
            EXPECT_EQ(text(layout->pages()[1], "txt年"), "2003");  // 年号 empty: Gregorian
        }
    }
}

TEST_F(LedgerSheetTest, PaymentRowsMoveToThePaymentColumnAndZerosPrintBlank) {
    struct Case { int kind; double amount; const char* amountText; const char* paymentText; };
    const Case customer[] = {{21, -5000, "", "5000"}, {7, -1200, "", "1200"}, {23, -300, "-300", ""},
                             {1, 1800, "1800", ""}, {19, -8000, "-8000", ""}, {1, 0, "", ""}};
    const Case supplier[] = {{19, -8000, "", "8000"}, {9, -8000, "", "8000"}, {25, -200, "-200", ""},
                             {3, 3000, "3000", ""}, {21, -5000, "-5000", ""}, {3, 0, "", ""}};
    for (const Card& c : Cards) {
        SCOPED_TRACE(c.layout);
        fill(c, 1, 0);
        const auto& cases = c.customer ? customer : supplier;
        for (const Case& k : cases) row(c, k.kind, k.amount);
        const auto layout = run(c);
        const Page& p = layout->pages()[0];
        const QString payment = QStringLiteral("txt") + c.payment;
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(cases[i].kind);
            EXPECT_EQ(text(p, "txt金額", i), cases[i].amountText);
            EXPECT_EQ(text(p, payment, i), cases[i].paymentText);
            EXPECT_EQ(text(p, "txt数量", i), "");  // 0 blank
            EXPECT_EQ(text(p, "txt単価", i), "");
            EXPECT_EQ(text(p, "txt残高", i), "");  // a balance of exactly 0 shows no figure
        }
    }
}

TEST_F(LedgerSheetTest, DecimalsBySettingOfTheirOwnSide) {
    struct Case { const char* setting; const char* qty; const char* price; };
    const Case cases[] = {
        {"数量＋単価", "1.50", "1,200.00"}, {"数量+単価", "1.50", "1,200.00"}, {"数量", "1.50", "1,200"},
        {"単価", "2", "1,200.00"},          {"使用しない", "2", "1,200"},     {"", "2", "1,200"},
    };
    for (const Card& c : Cards) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.layout) + " " + k.setting);
            // Only the card's own side counts: the other setting says the opposite.
            (c.customer ? 自社情報Settings.売上小数 : 自社情報Settings.仕入小数) = k.setting;
            (c.customer ? 自社情報Settings.仕入小数 : 自社情報Settings.売上小数) = "数量＋単価";
            fill(c, 1, 0);
            row(c, 1, 1800, 1.5, 1200);
            const auto layout = run(c);
            EXPECT_EQ(text(layout->pages()[0], "txt数量"), k.qty);
            EXPECT_EQ(text(layout->pages()[0], "txt単価"), k.price);
        }
    }
}

TEST_F(LedgerSheetTest, PrintDateSplitByEraSettingAndAnEmptyDateLeavesItBlank) {
    struct Case { const char* 年号; Date day; const char* y; const char* m; const char* d; };
    const Case cases[] = {
        {"西暦", Date(2003, 4, 1), "2003", "04", "01"}, {"和暦", Date(2003, 4, 1), "H15", "04", "01"},
        {"", Date(2003, 4, 1), "2003", "04", "01"},     {"和暦", Date(2019, 5, 1), "R01", "05", "01"},
        {"和暦", Date(), "", "", ""},                    {"西暦", Date(), "", "", ""},
    };
    for (const Card& c : Cards) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(c.layout) + " " + k.年号 + " " + k.day.toText().toStdString());
            自社情報Settings.年号 = k.年号;
            fill(c, 1, 1);
            一覧印刷データ.印刷日 = k.day;
            const auto layout = run(c);
            const Page& p = layout->pages()[0];
            EXPECT_EQ(text(p, "txt年"), k.y);
            EXPECT_EQ(text(p, "txt月"), k.m);
            EXPECT_EQ(text(p, "txt日"), k.d);
            EXPECT_EQ(text(p, "txt日付"), "04/20");  // rows print month and day in either calendar
        }
    }
}

TEST_F(LedgerSheetTest, CardOffsetsMoveEveryTextAndTheTitleComesFromTheRow) {
    for (const Card& c : Cards) {
        SCOPED_TRACE(c.layout);
        fill(c, 1, 3);
        const auto base = run(c);
        Save印刷フォーム(c.型番, {{"LM", -100}, {"TM", 200}, {"タイトル1", "売上元帳"}});
        const auto moved = run(c);
        const Page& a = base->pages()[0];
        const Page& b = moved->pages()[0];
        ASSERT_EQ(a.items.size(), b.items.size());
        for (size_t i = 0; i < a.items.size(); ++i) {
            EXPECT_EQ(b.items[i].rect.left(), a.items[i].rect.left() - 100) << a.items[i].control.toStdString();
            EXPECT_EQ(b.items[i].rect.top(), a.items[i].rect.top() + 200) << a.items[i].control.toStdString();
        }
        const QString title = c.customer ? "txt売上一覧タイトル" : "txt仕入一覧タイトル";
        EXPECT_EQ(text(b, title), "売上元帳");
        // Pushed off the paper: printed as computed, nothing reported.
        Save印刷フォーム(c.型番, {{"LM", -5000}, {"TM", 0}, {"タイトル1", ""}});
        const auto off = run(c);
        EXPECT_EQ(text(off->pages()[0], title), c.customer ? "顧客元帳" : "仕入元帳");
        EXPECT_LT(off->pages()[0].item("txt日付")->rect.left(), 0);
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LedgerSheetTest, Lg920FitsLongProductNamesToTwoLines) {
    for (const Card& c : {Cards[1], Cards[3]}) {
        SCOPED_TRACE(c.layout);
        fill(c, 1, 0);
        row(c, 1, 100, 1, 100, "りんご");
        row(c, 1, 100, 1, 100, QString(40, QChar(u'漢')));
        row(c, 1, 100, 1, 100, "'\"%_😀");
        const auto layout = run(c);
        const auto names = layout->pages()[0].itemsOf("txt商品名");
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names[0]->font.size(), 12);
        EXPECT_LT(names[1]->font.size(), 12);
        EXPECT_GE(names[1]->font.size(), 5);
        EXPECT_EQ(names[2]->text, "'\"%_😀");
    }
    // LG-910 keeps its design size.
    fill(Cards[0], 1, 0);
    row(Cards[0], 1, 100, 1, 100, QString(40, QChar(u'漢')));
    EXPECT_EQ(run(Cards[0])->pages()[0].item("txt商品名")->font.size(), 11.5);
}

TEST_F(LedgerSheetTest, PreviewCaptionsAndAMissingPrintTableIsReported) {
    const char* captions[] = {"顧客元帳 LG-910 プレビュー", "顧客元帳 LG-920 プレビュー", "仕入元帳プレビュー",
                              "仕入元帳 LG-920プレビュー"};
    for (int i = 0; i < 4; ++i) {
        fill(Cards[i], 1, 1);
        印刷フォームSlot = Read印刷フォーム(Cards[i].型番);
        auto layout = CreateLayout(Cards[i].layout);
        ASSERT_TRUE(RunLayout(*layout, true));
        EXPECT_EQ(PreviewWindow::openWindows().back()->windowTitle(), captions[i]);
    }
    PreviewWindow::closeAll();
    DataEnv.WorkDB.execute("drop table w売上一覧印刷");
    auto layout = CreateLayout("rpt顧客LG910");
    EXPECT_FALSE(RunLayout(*layout, true));
    EXPECT_TRUE(PreviewWindow::openWindows().isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("w売上一覧印刷")) << messages()[0].toStdString();
}

// The list screens print LG-920 one page a job, so that the user can feed
// the next card between them; each job here goes to a PDF file of its own.
TEST_F(LedgerSheetTest, Lg920PrintedPageByPageIsOneJobPerPage) {
    QTemporaryDir dir;
    const Card& c = Cards[1];
    fill(c, 1, 55);
    int jobs = 0;
    PrintDialogScript script([&](QPrinter& printer, bool) {
        printer.setOutputFileName(dir.filePath(QStringLiteral("page%1.pdf").arg(++jobs)));
        return true;
    });
    const auto layout = run(c);
    ASSERT_EQ(layout->pages().size(), 3u);
    for (int page = 1; page <= 3; ++page) {
        PrintJob job;
        layout->setPrintJob(&job);
        EXPECT_TRUE(layout->PrintPages(page, page, false));
        layout->setPrintJob(nullptr);
        EXPECT_EQ(job.finish(), PrintResult::Printed);
    }
    ASSERT_EQ(jobs, 3);
    for (int page = 1; page <= 3; ++page) {
        QProcess info;
        info.start("pdfinfo", {dir.filePath(QStringLiteral("page%1.pdf").arg(page))});
        ASSERT_TRUE(info.waitForFinished(30000));
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\b")));
    }
    // The second card's first line is the 26th ledger row, where the card's first line is.
    QProcess text;
    text.start("pdftotext", {"-bbox", dir.filePath("page2.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    const QRegularExpression word("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">商品26</word>");
    const auto m = word.match(html);
    ASSERT_TRUE(m.hasMatch()) << html.left(2000).toStdString();
    // Left 920 + 1340 twips, top 380 + 1780 twips; points are twips / 20.
    EXPECT_NEAR(m.captured(1).toDouble(), (920 + 1340) / 20.0, 1.0);
    EXPECT_NEAR(m.captured(2).toDouble(), (380 + 1780) / 20.0, 3.0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LedgerSheetTest, CancelledPrintDialogPrintsNothing) {
    fill(Cards[2], 1, 3);
    印刷フォームSlot = Read印刷フォーム(Cards[2].型番);
    int dialogs = 0;
    PrintDialogScript cancel([&](QPrinter&, bool) {
        ++dialogs;
        return false;
    });
    auto layout = CreateLayout("rpt仕入元帳");
    EXPECT_FALSE(RunLayout(*layout, false));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(messages().isEmpty());
}

// The supplier card LG-910 through its PDF: on the second sheet of a
// continued card the header texts stand at their places on the card.
TEST_F(LedgerSheetTest, SupplierCardPdfTextsAtTheirPlaces) {
    QTemporaryDir dir;
    const Card& c = Cards[2];
    自社情報Settings.年号 = "和暦";
    fill(c, 4, 30);
    row(c, 19, -8000);
    const auto layout = run(c);
    ASSERT_EQ(layout->pages().size(), 2u);
    ASSERT_TRUE(layout->ExportPdf(dir.filePath("card.pdf")));
    QProcess text;
    text.start("pdftotext", {"-bbox", "-f", "2", "-l", "2", dir.filePath("card.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    auto box = [&](const QString& word) {
        const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                                   "yMax=\"[\\d.]+\">%1</word>").arg(QRegularExpression::escape(word)));
        const auto m = re.match(html);
        EXPECT_TRUE(m.hasMatch()) << word.toStdString() << "\n" << html.left(2000).toStdString();
        return std::array<double, 3>{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()};
    };
    // Points are twips / 20, from the paper's edge: left 1000, top 380.
    const auto title = box("仕入元帳");  // centred in 3780 .. 6331
    EXPECT_NEAR((title[0] + title[2]) / 2, (1000 + 3780 + 2551 / 2.0) / 20, 1.5);
    EXPECT_NEAR(title[1], (380 + 213) / 20.0, 4.0);
    EXPECT_NEAR(box("テスト商事")[0], (1000 + 283) / 20.0, 1.0);
    EXPECT_NEAR(box("H15")[0], (1000 + 7680) / 20.0, 1.0);
    // The payment, right-aligned in its column on the last ledger line.
    EXPECT_NEAR(box("8000")[2], (1000 + 7724 + 1340) / 20.0, 1.5);
}

// On LG-910 a two-line product name (496 twips) reaches 41 twips below its
// 455-twip line: rendered, the overhang is drawn, not cut at the line.
TEST_F(LedgerSheetTest, Lg910NameOverhangIsDrawn) {
    const Card& c = Cards[0];
    fill(c, 1, 0);
    row(c, 1, 100, 1, 100, QString(24, QChar(u'漢')));
    const auto layout = run(c);
    const Page& page = layout->pages()[0];
    const PageItem* name = page.item("txt商品名");
    ASSERT_EQ(name->rect.height(), 496);
    const double scale = 600.0 / 1440;  // 600 dpi
    QImage image(int(page.paper.width() * scale), int(page.paper.height() * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.scale(scale, scale);
        paintPage(p, page);
    }
    // Ink in the name's column between the line's pitch (455) and the field's foot (496).
    int ink = 0;
    for (int y = int((name->rect.top() + 455) * scale); y < int((name->rect.top() + 496) * scale); ++y)
        for (int x = int(name->rect.left() * scale); x < int(name->rect.right() * scale); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    EXPECT_GT(ink, 0);
}

}  // namespace

}  // namespace ledger_sheet_test

// Address labels on the K-210 sheet: which label each customer lands on,
// the 〒 mark, and the printed PDF at the label sheet's positions.
#include "app/reports/LayoutRegistry.h"
#include "app/base/DataEnv.h"
#include "support/AppFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace label_layout_test {
using namespace report;

namespace {

class LabelLayoutTest : public AppFixture {
protected:
    // Fills the work table as the customer screen does: `start` empty rows,
    // then `customers` numbered customers.
    std::shared_ptr<Report> run(int start, int customers) {
        DataEnv.WorkDB.execute("delete from wタックシール印刷");
        for (int i = 0; i < start; ++i) DataEnv.WorkDB.execute("insert into wタックシール印刷 default values");
        for (int i = 1; i <= customers; ++i)
            DataEnv.WorkDB.execute("insert into wタックシール印刷 values (?, ?, ?, ?)",
                                   {Value(QStringLiteral("100-%1").arg(i, 4, 10, QChar('0'))),
                                    Value(QStringLiteral("顧客%1　様").arg(i)), Value(QStringLiteral("住所%1").arg(i)),
                                    Value(QString())});
        auto layout = CreateLayout("rptTack9146");
        EXPECT_TRUE(layout->Restart()) << layout->lastError().toStdString();
        return layout;
    }
};

// Label cells: 4895 x 2408 from the margins 1059 (left) and 1207 (top).
QPointF cell(int index) { return {1059 + 4895.0 * (index % 2), 1207 + 2408.0 * (index / 2 % 6)}; }

TEST_F(LabelLayoutTest, CustomersFillLabelsAcrossThenDownFromTheStart) {
    struct Case {
        int start, customers, pages;
        int firstPage, firstLabel;  // where customer 1 lands
        int lastPage, lastLabel;    // and the last customer
    };
    const Case cases[] = {
        {0, 3, 1, 0, 0, 0, 2},     // top left, top right, second row left
        {5, 1, 1, 0, 5, 0, 5},     // third row, right column
        {11, 2, 2, 0, 11, 1, 0},   // last label of sheet 1, then top left of sheet 2
        {0, 13, 2, 0, 0, 1, 0},    // sheet 1 full, then top left of sheet 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", " << c.customers << " customers");
        auto layout = run(c.start, c.customers);
        const auto& pages = layout->pages();
        ASSERT_EQ(int(pages.size()), c.pages);
        auto names = [&](int page) { return pages[page].itemsOf("txt名称"); };
        const auto first = names(c.firstPage);
        auto at = [](const std::vector<const PageItem*>& items, const QString& text) -> QPointF {
            for (const PageItem* it : items)
                if (it->text == text) return it->rect.topLeft();
            return {-1, -1};
        };
        EXPECT_EQ(at(first, "顧客1　様"), cell(c.firstLabel) + QPointF(270, 1260));
        EXPECT_EQ(at(names(c.lastPage), QStringLiteral("顧客%1　様").arg(c.customers)),
                  cell(c.lastLabel) + QPointF(270, 1260));
        // A 〒 mark on exactly the labels with a customer.
        int marks = 0;
        for (const Page& p : pages) marks += int(p.itemsOf("Label1").size());
        EXPECT_EQ(marks, c.customers);
    }
    EXPECT_EQ(CreateLayout("rptTack9146")->caption, "A4 2x6 (42.3mm x 86.4mm) ");
}

TEST_F(LabelLayoutTest, NoMarkWithoutPostalCodeAndAnEmptyHonorificKeepsItsBlank) {
    DataEnv.WorkDB.execute("insert into wタックシール印刷 values ('', '鈴木　', '大阪府', null)");
    DataEnv.WorkDB.execute("insert into wタックシール印刷 values (null, null, null, null)");
    auto layout = CreateLayout("rptTack9146");
    ASSERT_TRUE(layout->Restart());
    const Page& page = layout->pages().at(0);
    EXPECT_TRUE(page.itemsOf("Label1").empty());
    EXPECT_EQ(page.itemsOf("txt名称").at(0)->text, "鈴木　");
    EXPECT_EQ(page.itemsOf("txt名称").at(1)->text, "");
}

TEST_F(LabelLayoutTest, BadInputFailsTheRunWithItsReason) {
    DataEnv.WorkDB.execute("drop table wタックシール印刷");
    auto layout = CreateLayout("rptTack9146");
    EXPECT_FALSE(layout->Restart());
    EXPECT_TRUE(layout->lastError().contains("wタックシール印刷")) << layout->lastError().toStdString();
    EXPECT_TRUE(layout->pages().empty());
}

// The PDF: words at the cell positions (pdftotext -bbox gives points, 20 twips each).
TEST_F(LabelLayoutTest, PdfPlacesTheLabelsOnTheSheet) {
    auto layout = run(1, 2);
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/labels.pdf";
    ASSERT_TRUE(layout->ExportPdf(pdf));
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    auto word = [&](const QString& text) -> QPointF {
        const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>%1<")
                                        .arg(QRegularExpression::escape(text)));
        const auto m = re.match(html);
        return m.hasMatch() ? QPointF(m.captured(1).toDouble() * 20, m.captured(2).toDouble() * 20) : QPointF(-1, -1);
    };
    // Customer 1 on the top right label, customer 2 on the second row left.
    const QPointF zip1 = word("100-0001"), zip2 = word("100-0002");
    EXPECT_NEAR(zip1.x(), cell(1).x() + 540, 40);
    EXPECT_NEAR(zip1.y(), cell(1).y() + 90, 60);
    EXPECT_NEAR(zip2.x(), cell(2).x() + 540, 40);
    EXPECT_NEAR(zip2.y(), cell(2).y() + 90, 60);
    EXPECT_NEAR(word("〒").x(), cell(1).x() + 270, 40);
}

}  // namespace

}  // namespace label_layout_test

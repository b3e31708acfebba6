// Texts that do not fit their field, checked on the painted page: an amount
// keeps every digit (smaller, and at last beyond the field's left edge), any
// other text stays inside its field. And input a layout may meet: Null and
// NaN values, failing events and sources.
#include "EngineFixture.h"

#include <cmath>
#include <limits>

using namespace report;

namespace {

constexpr double Left = 4000;  // every field starts here; margins are 0
constexpr double Width = 900;

class FieldsReport : public Report {
public:
    explicit FieldsReport(const std::vector<std::pair<QString, QString>>& texts) {
        leftMargin = topMargin = 0;
        pageHeader().height = 12000;
        double top = 400;
        for (const auto& [name, text] : texts) {
            Field* f = pageHeader().addField(name, Left, top, Width, 300);
            f->align = HAlign::Right;
            f->text = text;
            top += 1000;
        }
    }
    QRectF rectOf(const QString& name) const {
        const Control* c = control(name);
        return {c->left, c->top, c->width, c->height};
    }
};

}  // namespace

TEST(AmountPaint, AmountsKeepTheirDigitsOtherTextStaysInItsField) {
    const QString longText(10000, QChar(u'あ'));
    FieldsReport r({{"fits", "1,234"},
                    {"shrinks", "123,456,789"},
                    {"negative", "-123,456,789"},
                    {"beyond", "12,345,678,901,234,567,890"},
                    {"name", longText}});
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/amounts.pdf";
    ASSERT_TRUE(r.ExportPdf(pdf)) << r.lastError().toStdString();
    const auto words = pdfWords(pdf);
    const QImage page = renderFirstPage(pdf, dir.path() + "/page");
    ASSERT_FALSE(page.isNull());
    auto band = [](const QRectF& f, double from, double to) {  // a strip of the field's rows, x in twips
        return QRectF(from, f.top(), to - from, f.height());
    };

    // A number that fits keeps its size and ends at the field's right edge.
    const Word* fits = find(words, "1,234");
    ASSERT_NE(fits, nullptr);
    EXPECT_NEAR(fits->xMax * 20, Left + Width, 20);
    EXPECT_NEAR((fits->yMax - fits->yMin), 12 * 1.0, 3);  // about the 12-point line

    // Too wide at 12 points: a smaller size, every glyph inside the field.
    for (const char* name : {"shrinks", "negative"}) {
        const QRectF f = r.rectOf(name);
        const Word* w = find(words, r.field(name)->text);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_GE(w->xMin * 20, f.left() - 10) << name;
        EXPECT_LE(w->xMax * 20, f.right() + 10) << name;
        EXPECT_LT(w->yMax - w->yMin, 12) << name << " is drawn smaller";
        EXPECT_GT(inkIn(page, f), 0) << name;
        EXPECT_EQ(inkIn(page, band(f, f.left() - 1500, f.left() - 20)), 0) << name;
    }
    // The leading minus is painted: ink at the very left of the negative amount.
    {
        const Word* w = find(words, "-123,456,789");
        ASSERT_NE(w, nullptr);
        const QRectF f = r.rectOf("negative");
        EXPECT_GT(inkIn(page, QRectF(w->xMin * 20, f.top(), 100, f.height())), 0);
    }
    // Below the floor size the amount prints whole beyond the left edge.
    {
        const QRectF f = r.rectOf("beyond");
        const Word* w = find(words, "12,345,678,901,234,567,890");
        ASSERT_NE(w, nullptr);
        EXPECT_LT(w->xMin * 20, f.left() - 100);
        EXPECT_NEAR(w->xMax * 20, f.right(), 20);
        EXPECT_GT(inkIn(page, band(f, w->xMin * 20, f.left() - 20)), 0) << "the leading digits are painted";
        EXPECT_GT(inkIn(page, band(f, w->xMin * 20, w->xMin * 20 + 100)), 0) << "down to the first digit";
    }
    // A name of 10,000 characters stays inside its field.
    {
        const QRectF f = r.rectOf("name");
        EXPECT_GT(inkIn(page, f), 0);
        EXPECT_EQ(inkIn(page, QRectF(f.left() - 1000, f.top() - 100, 3000, 90)), 0) << "above";
        EXPECT_EQ(inkIn(page, QRectF(f.left() - 1000, f.bottom() + 20, 3000, 600)), 0) << "below";
        EXPECT_EQ(inkIn(page, band(f, f.right() + 20, f.right() + 2000)), 0) << "right";
        EXPECT_EQ(inkIn(page, band(f, f.left() - 2000, f.left() - 20)), 0) << "left";
    }
    EXPECT_TRUE(isAmountText("\\1,234"));
    EXPECT_TRUE(isAmountText("△300"));
    EXPECT_TRUE(isAmountText("1,234.50-"));
    EXPECT_FALSE(isAmountText("******"));
    EXPECT_FALSE(isAmountText("2005/03/31"));
    EXPECT_FALSE(isAmountText("TEL 03-1234-5678"));
}

TEST(AmountPaint, NullAndNonNumbersPrintBlankAndFailuresSayWhy) {
    TempDataFile f(
        "CREATE TABLE t (n LONG, 名称 TEXT(20), 金額 DOUBLE);"
        "INSERT INTO t VALUES (1, NULL, NULL), (2, '品', -1234567);");
    setOutputFormatter([](const Value& v, const QString&) { return QString::number(v.toDouble(), 'f', 0); });
    {
        Report r;
        r.data.databaseName = f.path;
        r.data.recordSource = "t";
        r.detail().height = 300;
        r.detail().addField("txt名称", 0, 0, 2000, 300, "名称");
        Field* amount = r.detail().addField("txt金額", 2000, 0, 900, 300, "金額");
        amount->outputFormat = "#,##0";
        Field* nan = r.pageHeader().addField("txtNaN", 0, 0, 900, 300);
        nan->outputFormat = "#,##0";
        nan->setValue(Value(std::numeric_limits<double>::quiet_NaN()));
        r.pageHeader().height = 300;
        ASSERT_TRUE(r.Restart()) << r.lastError().toStdString();
        const Page& p = r.pages()[0];
        EXPECT_EQ(textsOf(p, "txt名称"), (QStringList{"", "品"}));
        EXPECT_EQ(textsOf(p, "txt金額"), (QStringList{"", "-1234567"}));
        EXPECT_EQ(p.item("txtNaN")->text, "");
        EXPECT_EQ(applyOutputFormat("inf", "#,##0"), "");
    }
    setOutputFormatter({});
    // A failing run leaves no pages and says why, whatever an event throws.
    struct Case {
        const char* what;
        std::function<void(LoggingReport&)> arm;
    };
    const Case cases[] = {
        {"record source missing", [&](LoggingReport& r) { r.data.recordSource = "no_such_table"; }},
        {"std exception", [](LoggingReport& r) { r.onDetailFormat = [](LoggingReport&) { throw std::runtime_error("boom"); }; }},
        {"anything else", [](LoggingReport& r) { r.onReportEnd = [](LoggingReport&) { throw 42; }; }},
    };
    for (const Case& c : cases) {
        LoggingReport r;
        r.data.databaseName = f.path;
        r.data.recordSource = "t";
        r.detail().height = 300;
        c.arm(r);
        EXPECT_FALSE(r.Restart()) << c.what;
        EXPECT_TRUE(r.pages().empty()) << c.what;
        EXPECT_FALSE(r.lastError().isEmpty()) << c.what;
    }
}

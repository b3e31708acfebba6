// Texts that do not fit their field, checked on the painted page: an amount
// keeps every digit (smaller, and at last beyond the field's left edge), any
// other text is drawn whole in a smaller size inside its field. And input a
// layout may meet: Null and NaN values, failing events and sources.
#include "EngineFixture.h"

#include <QFontMetricsF>
#include <cmath>
#include <limits>

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace amount_paint_test {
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
    // A name of 10,000 characters is printed whole, in lines of a tiny size,
    // and stays inside its field.
    {
        const QRectF f = r.rectOf("name");
        qsizetype printed = 0;
        for (const Word& w : words) {
            if (!w.text.startsWith(u'あ')) continue;
            printed += w.text.size();
            EXPECT_TRUE(f.adjusted(-10, -10, 10, 10).contains(QRectF(QPointF(w.xMin * 20, w.yMin * 20), QPointF(w.xMax * 20, w.yMax * 20))));
        }
        EXPECT_EQ(printed, longText.size());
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

// Texts too big for the fields of the stationery, each in a field of its
// own size and font: a line date, a four-line customer block, a name of 18
// full-width characters, a name line whose descent the field cuts.
TEST(AmountPaint, OtherTextShrinksToItsFieldAndIsPaintedWhole) {
    struct Case {
        const char* name;
        QString text;
        QRectF rect;
        double size;
        HAlign align;
        QStringList words;  // the text layer's words, each printed whole inside the field
    };
    const QString name18 = QString(18, QChar(u'品'));
    const Case cases[] = {
        {"date", "11/15", {270, 400, 630, 255}, 11.5, HAlign::Left, {"11/15"}},
        {"block", "〒100-0001\r\nAAAA\r\nBBBB\r\nTEL 03-1234-5678  FAX 03-1234-5679", {425, 1000, 4606, 900}, 11,
         HAlign::Left, {"〒100-0001", "AAAA", "BBBB", "TEL", "FAX", "03-1234-5679"}},
        {"name", name18, {1950, 2400, 4305, 300}, 12, HAlign::Left, {name18}},
        {"descent", "株式会社ＷＷＷ", {5598, 3000, 4748, 212}, 11, HAlign::Center, {"株式会社ＷＷＷ"}},
    };
    Report r;
    r.leftMargin = r.topMargin = 0;
    r.pageHeader().height = 12000;
    for (const Case& c : cases) {
        Field* f = r.pageHeader().addField(c.name, c.rect.left(), c.rect.top(), c.rect.width(), c.rect.height());
        f->text = c.text;
        f->align = c.align;
        f->font.setSize(c.size);
    }
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/texts.pdf";
    ASSERT_TRUE(r.ExportPdf(pdf)) << r.lastError().toStdString();
    const auto words = pdfWords(pdf);
    const QImage page = renderFirstPage(pdf, dir.path() + "/page");
    ASSERT_FALSE(page.isNull());
    for (const Case& c : cases) {
        const PageItem* item = r.pages()[0].item(c.name);
        ASSERT_NE(item, nullptr) << c.name;
        const PaintedText painted = paintedText(*item);
        EXPECT_LT(painted.font.pixelSize(), std::lround(c.size * 20)) << c.name << " is drawn smaller";
        const QRectF f = c.rect.adjusted(-10, -10, 10, 10);  // a half point of rounding in the text layer
        for (const QString& text : c.words) {
            const Word* w = find(words, text);
            ASSERT_NE(w, nullptr) << c.name << ": " << text.toStdString();
            EXPECT_TRUE(f.contains(QRectF(QPointF(w->xMin * 20, w->yMin * 20), QPointF(w->xMax * 20, w->yMax * 20))))
                << c.name << ": " << text.toStdString() << " at " << w->xMin * 20 << "," << w->yMin * 20 << " - "
                << w->xMax * 20 << "," << w->yMax * 20;
        }
        // Nothing spills over, and the end of the text is painted.
        EXPECT_GT(inkIn(page, c.rect), 0) << c.name;
        EXPECT_EQ(inkIn(page, QRectF(c.rect.right() + 20, c.rect.top(), 1000, c.rect.height())), 0) << c.name;
        EXPECT_EQ(inkIn(page, QRectF(c.rect.left(), c.rect.bottom() + 20, c.rect.width(), 300)), 0) << c.name;
    }
    // The shrunk date stands on the baseline of the full-size line: its
    // glyphs end lower than a top-aligned smaller line's would.
    const PaintedText date = paintedText(*r.pages()[0].item("date"));
    EXPECT_GT(date.rect.top(), 400);
    EXPECT_LE(date.rect.top() + QFontMetricsF(date.font).height(), 400 + 255 + 0.5);
    // A text that fits keeps its font and field.
    PageItem fits;
    fits.rect = QRectF(0, 0, 2000, 300);
    fits.text = "11/15";
    const PaintedText whole = paintedText(fits);
    EXPECT_EQ(whole.font, fontFor(fits.font));
    EXPECT_EQ(whole.rect, fits.rect);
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

}  // namespace amount_paint_test

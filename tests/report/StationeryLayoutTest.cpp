// Sheets of pre-printed stationery that stack several copies of a slip: each
// copy is a SubReport that grows to its content and pushes what lies below it
// down, so the copies land one after another and the sheet ends on its paper.
// The geometry (twips) is that of the stationery layouts: margins, the
// sheet's Detail height, the frames of the copies, the titles and remark
// lines at their run-time Tops with zero offsets, and the copy's header, row
// pitch and totals footer.
#include "EngineFixture.h"

#include <QRegularExpression>

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace stationery_layout_test {
using namespace report;

namespace {

struct Frame {
    double top, height;
};
struct Box {
    const char* name;
    double top, height;
};
struct CopyShape {
    double header;      // GroupHeader1
    double rowPitch;    // Detail
    int gridRows;       // rows of the stationery's grid
    double footerBase;  // GroupFooter1 = footerBase + (gridRows - rows) x gapStep
    double gapStep;
};
struct SheetCase {
    const char* name;
    double topMargin, bottomMargin, detail;
    std::vector<Frame> frames;
    std::vector<Box> sheetItems;  // titles, remarks, receipt stub
    CopyShape copy;
    std::vector<double> copyTops;        // expected with a full sheet, below the top margin
    std::vector<double> copyTopsOneRow;  // expected with one row (where it differs)
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

// One copy of a slip: header texts, the rows of the sheet and a totals line
// on the stationery's row grid, as the copy layouts size their footer.
class CopyLayout : public Report {
public:
    CopyLayout(const QString& dbPath, const QString& tag, const CopyShape& shape, int rows) {
        data.databaseName = dbPath;
        data.recordSource = QStringLiteral("select * from  t where n <= %1").arg(rows);
        groupHeader1().height = shape.header;
        groupHeader1().addField(tag + "header", 3200, 0, 1000, 283)->text = tag;
        groupHeader1().addField(tag + "customer", 638, shape.header - 600, 4700, 567)->text = "顧客";
        detail().height = shape.rowPitch;
        detail().addField(tag + "row", 660, 0, 4830, 270, "n");
        const double gap = (shape.gridRows - rows) * shape.gapStep;
        groupFooter1().height = shape.footerBase + gap;
        if (shape.footerBase > 0) groupFooter1().addField(tag + "total", 8640, gap, 1600, 200)->text = "1,234";
    }
};

std::unique_ptr<Report> sheetOf(const SheetCase& c, const QString& dbPath, int rows, bool grow = true) {
    auto sheet = std::make_unique<LoggingReport>();
    sheet->leftMargin = 1140;
    sheet->topMargin = c.topMargin;
    sheet->bottomMargin = c.bottomMargin;
    sheet->rightMargin = 5;
    sheet->detail().height = c.detail;
    std::vector<SubReport*> subs;
    for (size_t k = 0; k < c.frames.size(); ++k) {
        SubReport* s = sheet->detail().addSubReport(QStringLiteral("SubRpt%1").arg(k + 1), 0, c.frames[k].top, 10530,
                                                    c.frames[k].height);
        s->canGrow = grow;
        subs.push_back(s);
    }
    for (const Box& b : c.sheetItems) {
        sheet->detail().addField(b.name, 375, b.top, 2880, b.height)->text = b.name;
        // A rule along each sheet item, placed by its Top like every control.
        sheet->detail().addLine(QStringLiteral("%1Rule").arg(b.name), 375, 0, 3255, 0)->top = b.top + b.height;
    }
    // The copies are attached at report start and released at report end,
    // as the sheet layouts do.
    const CopyShape shape = c.copy;
    sheet->onReportStart = [subs, dbPath, shape, rows](LoggingReport&) {
        for (size_t k = 0; k < subs.size(); ++k)
            subs[k]->attach(std::make_unique<CopyLayout>(dbPath, QStringLiteral("c%1.").arg(k + 1), shape, rows));
    };
    sheet->onReportEnd = [subs](LoggingReport&) {
        for (SubReport* s : subs) s->detach();
    };
    return sheet;
}

// The vertical extent of a copy's items on the page.
std::pair<double, double> extentOf(const Page& p, const QString& tag) {
    double top = 1e9, bottom = -1e9;
    for (const PageItem& it : p.items)
        if (it.control.startsWith(tag)) {
            top = std::min(top, it.rect.top());
            bottom = std::max(bottom, it.rect.bottom());
        }
    return {top, bottom};
}

const SheetCase sheets[] = {
    {"N410", 340, 50, 11325,
     {{70, 2700}, {4040, 2610}, {7920, 2610}},
     {{"title1", 250, 360}, {"title2", 4240, 360}, {"title3", 8120, 360},
      {"remark1", 2955, 570}, {"remark2", 6840, 570}, {"remark3", 10670, 570}},
     {2355, 290, 6, 229, 290},
     {70, 5664, 11258}},
    {"N420", 380, 50, 12990,
     {{80, 2700}, {4080, 2622}},
     {{"title1", 260, 360}, {"title2", 4260, 354}, {"remark1", 2955, 570}, {"remark2", 7087, 567},
      {"receiptNo", 7980, 425}, {"receiptDate", 8800, 354}, {"receiptName", 8920, 425}, {"receiptAmount", 9750, 567},
      {"receiptNote", 10540, 425}, {"receiptCompany", 11300, 420}, {"receiptCompany2", 11720, 255},
      {"receiptCompanyInfo", 11970, 922}},
     {2355, 286, 6, 229, 290},
     {80, 5680},
     // A row is 286 high but a missing row counts 290: one row makes a copy 20 taller.
     {80, 5700}},
    {"N430", 400, 5, 11235,
     {{120, 4860}, {6360, 4785}},
     {{"title1", 240, 360}, {"title2", 6480, 354}, {"remark1", 5031, 567}},
     {3380, 565, 6, 210, 565},
     {120, 8480}},
    {"N450", 400, 50, 11235,
     {{120, 4860}, {6320, 4785}},
     {{"title1", 180, 360}, {"title2", 6380, 354}, {"remark1", 5031, 567}},
     {2760, 285, 14, 310, 285},
     {120, 8520}},
    {"B640B", 400, 5, 11265,
     {{30, 4880}, {6160, 4880}},
     {{"title1", 380, 360}, {"title2", 6500, 360}},
     {3770, 340, 10, 0, 340},
     {30, 8450}},
};

class StationeryTest : public ::testing::TestWithParam<std::tuple<SheetCase, bool>> {};

TEST_P(StationeryTest, CopiesLandOneAfterAnotherInsideThePaper) {
    const auto& [c, full] = GetParam();
    const int rows = full ? c.copy.gridRows : 1;
    const std::vector<double>& tops = full || c.copyTopsOneRow.empty() ? c.copyTops : c.copyTopsOneRow;
    TempDataFile f(numberedRows("t", 20));
    auto sheet = sheetOf(c, f.path, rows);
    ASSERT_TRUE(sheet->Restart()) << sheet->lastError().toStdString();
    ASSERT_EQ(sheet->pages().size(), 1u) << c.name;
    const Page& p = sheet->pages()[0];
    const int n = int(c.frames.size());
    // Every copy is as tall as its header, the full row grid and the footer.
    const double copyHeight = c.copy.header + rows * c.copy.rowPitch + c.copy.footerBase +
                              (c.copy.gridRows - rows) * c.copy.gapStep;
    for (int k = 0; k < n; ++k) {
        const QString tag = QStringLiteral("c%1.").arg(k + 1);
        ASSERT_NE(p.item(tag + "header"), nullptr) << c.name;
        EXPECT_EQ(p.item(tag + "header")->rect.top(), c.topMargin + tops[size_t(k)]) << c.name << " copy " << k + 1;
        EXPECT_EQ(int(p.itemsOf(tag + "row").size()), rows);
        // The grid's totals line sits at the same place of the copy whatever the rows.
        if (const PageItem* total = p.item(tag + "total"))
            EXPECT_NEAR(total->rect.top() - p.item(tag + "header")->rect.top(),
                        c.copy.header + c.copy.gridRows * c.copy.gapStep + rows * (c.copy.rowPitch - c.copy.gapStep),
                        0.01);
        EXPECT_LE(extentOf(p, tag).second, c.topMargin + tops[size_t(k)] + copyHeight + 0.01);
    }
    // No copy's items reach into another copy's.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            const auto ea = extentOf(p, QStringLiteral("c%1.").arg(a + 1));
            const auto eb = extentOf(p, QStringLiteral("c%1.").arg(b + 1));
            EXPECT_TRUE(ea.second <= eb.first || eb.second <= ea.first) << c.name << " copies " << a + 1 << ", " << b + 1;
        }
    // A sheet item below a copy's frame moves down by the growth of the copies above it.
    for (const Box& b : c.sheetItems) {
        double push = 0;
        for (int k = 0; k < n; ++k)
            if (c.frames[size_t(k)].top + c.frames[size_t(k)].height <= b.top)
                push = tops[size_t(k)] + copyHeight - (c.frames[size_t(k)].top + c.frames[size_t(k)].height);
        EXPECT_EQ(p.item(b.name)->rect.top(), c.topMargin + b.top + push) << c.name << " " << b.name;
        EXPECT_EQ(p.item(QStringLiteral("%1Rule").arg(b.name))->line.y1(), p.item(b.name)->rect.bottom());
    }
    // The last item ends inside the paper, above the bottom margin.
    double last = 0;
    for (const PageItem& it : p.items) last = std::max(last, it.rect.bottom());
    EXPECT_LE(last, p.paper.height() - c.bottomMargin) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Sheets, StationeryTest,
                         ::testing::Combine(::testing::ValuesIn(sheets), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_fullSheet" : "_oneRow");
                         });

TEST(Stationery, FixedFramesKeepTheDesignTopsAndCutTheCopyAtTheFrame) {
    TempDataFile f(numberedRows("t", 20));
    const SheetCase& n410 = sheets[0];
    auto sheet = sheetOf(n410, f.path, 6, /*grow=*/false);
    ASSERT_TRUE(sheet->Restart()) << sheet->lastError().toStdString();
    ASSERT_EQ(sheet->pages().size(), 1u);
    const Page& p = sheet->pages()[0];
    for (int k = 0; k < 3; ++k) {
        const QString tag = QStringLiteral("c%1.").arg(k + 1);
        const Frame& fr = n410.frames[size_t(k)];
        EXPECT_EQ(p.item(tag + "header")->rect.top(), 340 + fr.top);
        // Nothing of the copy starts at or below its frame's bottom: the
        // header of 2355 leaves room for one row of 290 in 2700 (2610).
        for (const PageItem& it : p.items)
            if (it.control.startsWith(tag)) EXPECT_LT(it.rect.top(), 340 + fr.top + fr.height) << it.control.toStdString();
        // Rows start at 2355, 2645, ...: two fit a frame of 2700, one a frame of 2610.
        EXPECT_EQ(p.itemsOf(tag + "row").size(), k == 0 ? 2u : 1u);
        EXPECT_EQ(p.item(tag + "total"), nullptr);
    }
    EXPECT_EQ(p.item("remark3")->rect.top(), 340 + 10670);
}

}  // namespace

}  // namespace stationery_layout_test

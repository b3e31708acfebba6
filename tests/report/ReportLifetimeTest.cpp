// Copies released or replaced from any event of a run. The engine's target
// report_asan_tests builds these with AddressSanitizer, which stops on any
// use of a released copy.
#include "EngineFixture.h"

using namespace report;

namespace {

// A copy of n rows; hooks let a case release copies from the copy's own events.
std::unique_ptr<LoggingReport> copyOf(const QString& db, int rows) {
    auto c = std::make_unique<LoggingReport>();
    c->data.databaseName = db;
    c->data.recordSource = QStringLiteral("select * from t where n <= %1").arg(rows);
    c->groupHeader1().height = 300;
    c->groupHeader1().addLabel("head", 0, 0, 1000, 300, "copy");
    c->detail().height = 290;
    c->detail().addField("txtN", 0, 0, 1000, 290, "n");
    return c;
}

struct Sheet {
    LoggingReport report;
    SubReport* s1;
    SubReport* s2;
    explicit Sheet(double detailHeight = 9000) {
        report.topMargin = 300;
        report.bottomMargin = 300;
        report.detail().height = detailHeight;
        s1 = report.detail().addSubReport("Sub1", 0, 0, 9000, 2000);
        s2 = report.detail().addSubReport("Sub2", 0, 4000, 9000, 2000);
        report.detail().addLabel("below", 0, 6500, 1000, 300, "below");
    }
};

}  // namespace

TEST(ReportLifetime, CopiesReleasedFromAnyEventOfTheRun) {
    TempDataFile f(numberedRows("t", 80));
    struct Case {
        const char* when;
        int rows;  // rows per copy; 80 rows run the copies over several pages
        std::function<void(Sheet&)> arm;
    };
    const Case cases[] = {
        {"in the sheet's ReportEnd, as the stationery layouts do", 6,
         [](Sheet& s) {
             s.report.onReportEnd = [&s](LoggingReport&) {
                 s.s1->detach();
                 s.s2->detach();
             };
         }},
        {"in the sheet's PageStart while the first copy runs over pages", 80,
         [](Sheet& s) {
             s.report.onPageStart = [&s](LoggingReport& r) {
                 if (r.pageNumber() > 1) s.s1->detach();
             };
         }},
        {"replaced by a new instance in the sheet's PageStart", 80,
         [](Sheet& s) {
             s.report.onPageStart = [&s](LoggingReport& r) {
                 if (r.pageNumber() > 1 && s.s1->report())
                     s.s1->attach(copyOf(static_cast<LoggingReport*>(s.s1->report())->data.databaseName, 3));
             };
         }},
        {"by the copy itself in its Detail_Format, and the second copy by the first's ReportEnd", 6,
         [](Sheet& s) {
             auto* c1 = static_cast<LoggingReport*>(s.s1->report());
             c1->onDetailFormat = [&s](LoggingReport& self) {
                 if (self.column("n").toInt() == 2) s.s1->detach();
             };
             c1->onReportEnd = [&s](LoggingReport&) { s.s2->detach(); };
         }},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        sheet.s1->attach(copyOf(f.path, c.rows));
        sheet.s2->attach(copyOf(f.path, c.rows));
        c.arm(sheet);
        ASSERT_TRUE(sheet.report.Restart()) << c.when << ": " << sheet.report.lastError().toStdString();
        ASSERT_FALSE(sheet.report.pages().empty()) << c.when;
        EXPECT_NE(sheet.report.pages().back().item("below"), nullptr) << c.when;
        // The same sheet runs again with whatever copies are attached now.
        EXPECT_TRUE(sheet.report.Restart()) << c.when;
        EXPECT_NE(sheet.report.pages().back().item("below"), nullptr) << c.when;
    }
}

TEST(ReportLifetime, ReleasedCopyFinishesItsRunAndTheSheetGoesOn) {
    TempDataFile f(numberedRows("t", 10));
    Sheet sheet;
    sheet.s1->attach(copyOf(f.path, 6));
    sheet.s2->attach(copyOf(f.path, 6));
    auto* c1 = static_cast<LoggingReport*>(sheet.s1->report());
    c1->onDetailFormat = [&sheet](LoggingReport& self) {
        if (self.column("n").toInt() == 2) sheet.s1->detach();
    };
    ASSERT_TRUE(sheet.report.Restart()) << sheet.report.lastError().toStdString();
    const Page& p = sheet.report.pages()[0];
    // Both copies print all six rows: the released one ends its run first.
    EXPECT_EQ(p.itemsOf("txtN").size(), 12u);
    EXPECT_EQ(sheet.s1->report(), nullptr);
}

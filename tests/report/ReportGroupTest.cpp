// Group breaks on a key: a header and footer per group, a new page per group,
// a group kept together, the header repeated on the pages a group continues on.
#include "EngineFixture.h"

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace report_group_test {
using namespace report;

namespace {

// Groups A (3 rows), B (5) and C (4); on A4 with margins of 1440 the body is
// 13,958 twips: 13 bands of 1000.
QString groupedRows() {
    QString sql = "CREATE TABLE t (n LONG, g TEXT(5));";
    const char* keys = "AAABBBBBCCCC";
    for (int i = 0; keys[i]; ++i) sql += QStringLiteral("INSERT INTO t VALUES (%1, '%2');").arg(i + 1).arg(QChar(keys[i]));
    return sql;
}

// Each page as "control:text" in placement order.
std::vector<QStringList> pageLists(const Report& r) {
    std::vector<QStringList> out;
    for (const Page& p : r.pages()) {
        QStringList items;
        for (const PageItem& it : p.items) items << it.control + ":" + it.text;
        out.push_back(items);
    }
    return out;
}

QStringList rows(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QStringLiteral("d:%1").arg(i);
    return out;
}

}  // namespace

TEST(ReportGroups, BreaksOnTheKey) {
    TempDataFile f(groupedRows());
    struct Case {
        const char* name;
        std::function<void(Report&)> set;
        std::vector<QStringList> pages;
    };
    const QStringList groupA = QStringList{"gh:A"} + rows(1, 3) + QStringList{"gf:A"};
    const QStringList groupB = QStringList{"gh:B"} + rows(4, 8) + QStringList{"gf:B"};
    const QStringList groupC = QStringList{"gh:C"} + rows(9, 12) + QStringList{"gf:C"};
    const Case cases[] = {
        {"header and footer per group", [](Report&) {},
         {groupA + groupB + QStringList{"gh:C"}, rows(9, 12) + QStringList{"gf:C"}}},
        {"header repeated where a group goes on", [](Report& r) { r.groupHeader1().repeatOnPage = true; },
         {groupA + groupB + QStringList{"gh:C"}, groupC}},
        {"group kept together", [](Report& r) { r.groupHeader1().keepTogether = true; },
         {groupA + groupB, groupC}},
        {"new page for each group", [](Report& r) { r.groupHeader1().newPage = true; },
         {groupA, groupB, groupC}},
        {"new page after each group's footer", [](Report& r) { r.groupFooter1().newPage = true; },
         {groupA, groupB, groupC}},
        // Blank rows fill the last group's page; its footer then needs a page of its own.
        {"blank rows after the last group", [](Report& r) { r.padAfterData = true; },
         {groupA + groupB + QStringList{"gh:C"}, rows(9, 12) + QStringList(9, "d:"), {"gf:C"}}},
    };
    for (const Case& c : cases) {
        LoggingReport r;
        r.data.databaseName = f.path;
        r.data.recordSource = "t";
        r.groupHeader1().groupKey = "g";
        r.groupHeader1().height = 1000;
        r.groupHeader1().addField("gh", 0, 0, 1000, 300, "g");
        r.detail().height = 1000;
        r.detail().addField("d", 0, 0, 1000, 300, "n");
        r.groupFooter1().height = 1000;
        r.groupFooter1().addField("gf", 0, 0, 1000, 300, "g");
        c.set(r);
        ASSERT_TRUE(r.Restart()) << c.name << ": " << r.lastError().toStdString();
        EXPECT_EQ(pageLists(r), c.pages) << c.name;
        // Whatever breaks, every page's body starts at the top margin.
        for (const Page& p : r.pages()) EXPECT_EQ(p.items.front().rect.top(), 1440) << c.name;
        if (QString(c.name).startsWith("header repeated"))
            EXPECT_EQ(r.log.count("GH_F"), 4) << "the repeated header is formatted again";
    }
    // A key the source does not have fails the run and says which.
    Report r;
    r.data.databaseName = f.path;
    r.data.recordSource = "t";
    r.groupHeader1().groupKey = "no_such_key";
    EXPECT_FALSE(r.Restart());
    EXPECT_TRUE(r.lastError().contains("no_such_key"));
}

}  // namespace report_group_test

/*
 * Test helpers for the report engine that build synthetic inputs and read the results back. A data
 * file is built from SQL text and lasts as long as its holder. LoggingReport records each event
 * the engine raises, in call order, and lets a test hook a few of those events. Laid-out pages are
 * read through their items by control name. An exported PDF is read back by running the pdftotext
 * and pdftoppm tools: word boxes come back in points and ink is counted in pixels, both turned
 * into twips at 20 twips a point.
 */
#pragma once
// Small synthetic layouts for the engine's tests: a data file made from SQL
// text, and a layout that logs its events.
#include "platform/db/Database.h"
#include "platform/report/Report.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct TempDataFile {
    QTemporaryDir dir;
    QString path;
    // dir is declared before path, so the directory exists when path is built inside it. The file
    // goes away with the directory when the object is destroyed.
    explicit TempDataFile(const QString& sql) : path(dir.path() + QStringLiteral("/w.mdb")) {
        createDatabaseFile(path, sql);
    }
};

// "insert into t(n) values (1),(2),...": n rows numbered from 1.
inline QString numberedRows(const QString& table, int n) {
    // Besides n, each row gets amount = n × 100, so numberedRows("t", 3) makes (1,100), (2,200)
    // and (3,300).
    QString sql = QStringLiteral("CREATE TABLE %1 (n LONG, amount LONG);").arg(table);
    for (int i = 1; i <= n; ++i) sql += QStringLiteral("INSERT INTO %1 VALUES (%2, %3);").arg(table).arg(i).arg(i * 100);
    return sql;
}

class LoggingReport : public report::Report {
public:
    // Event names in the order the engine calls them, using short codes such as PH_F for the page
    // header's format event.
    QStringList log;
    // Optional hooks, each run right after its event is logged; an empty hook is skipped. A hook
    // that throws makes Restart fail, as the report tests expect.
    std::function<void(LoggingReport&)> onDetailFormat, onReportStart, onReportEnd, onPageStart, onDetailBeforePrint,
        onPageFooterFormat;

protected:
    void Initialize() override { log << "Initialize"; }
    void ReportStart() override { log << "ReportStart"; if (onReportStart) onReportStart(*this); }
    void PageStart() override { log << "PageStart"; if (onPageStart) onPageStart(*this); }
    void PageHeader_Format() override { log << "PH_F"; }
    void PageHeader_BeforePrint() override { log << "PH_B"; }
    void PageHeader_AfterPrint() override { log << "PH_A"; }
    void GroupHeader1_Format() override { log << "GH_F"; }
    void GroupHeader1_BeforePrint() override { log << "GH_B"; }
    void GroupHeader1_AfterPrint() override { log << "GH_A"; }
    void Detail_Format() override { log << "D_F"; if (onDetailFormat) onDetailFormat(*this); }
    void Detail_BeforePrint() override { log << "D_B"; if (onDetailBeforePrint) onDetailBeforePrint(*this); }
    void Detail_AfterPrint() override { log << "D_A"; }
    void GroupFooter1_Format() override { log << "GF_F"; }
    void GroupFooter1_BeforePrint() override { log << "GF_B"; }
    void GroupFooter1_AfterPrint() override { log << "GF_A"; }
    void PageFooter_Format() override { log << "PF_F"; if (onPageFooterFormat) onPageFooterFormat(*this); }
    void PageFooter_BeforePrint() override { log << "PF_B"; }
    void PageFooter_AfterPrint() override { log << "PF_A"; }
    void PrintProgress() override { log << "PrintProgress"; }
    void ReportEnd() override { log << "ReportEnd"; if (onReportEnd) onReportEnd(*this); }
};

// The top (twips) of every item of a control, page by page.
inline std::vector<std::vector<double>> topsOf(const report::Report& r, const QString& control) {
    // One list per page, empty pages included, with tops in the order itemsOf gives.
    std::vector<std::vector<double>> out;
    for (const auto& p : r.pages()) {
        std::vector<double> tops;
        for (const auto* it : p.itemsOf(control)) tops.push_back(it->rect.top());
        out.push_back(tops);
    }
    return out;
}

inline QStringList textsOf(const report::Page& p, const QString& control) {
    QStringList out;
    // One text per item, so a control repeated in each detail row yields one entry per row.
    for (const auto* it : p.itemsOf(control)) out << it->text;
    return out;
}

// ---- reading PDFs back ----

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;  // points
};

// The words of a PDF's text layer with their boxes (pdftotext -bbox).
inline std::vector<Word> pdfWords(const QString& pdf) {
    // Needs pdftotext on the path. If the tool does not finish, the wait check fails and an empty
    // list comes back. Each word's text is taken as written between its tags.
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    std::vector<Word> words;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}

inline const Word* find(const std::vector<Word>& words, const QString& text) {
    // Matches a whole word exactly, and the first match wins. The pointer points into the given
    // vector, so it is valid only as long as that vector lives.
    for (const Word& w : words)
        if (w.text == text) return &w;
    return nullptr;
}

// The first page as painted (pdftoppm, greyscale) at 72 dpi: one pixel a
// point, 20 twips.
inline QImage renderFirstPage(const QString& pdf, const QString& outBase) {
    QProcess p;
    // -singlefile writes exactly outBase.png. If nothing is written, the QImage is null, which
    // callers assert against.
    p.start("pdftoppm", {"-r", "72", "-gray", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, outBase});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QImage(outBase + ".png");
}

// Dark pixels inside a rectangle given in twips.
inline int inkIn(const QImage& page, const QRectF& twips) {
    int n = 0;
    // Twips become pixels by dividing by 20, rounded outward to whole pixels. For example, (4000,
    // 400, 900, 300) in twips covers pixels 200 to 244 across and 20 to 34 down.
    const QRect px = QRectF(twips.left() / 20, twips.top() / 20, twips.width() / 20, twips.height() / 20).toAlignedRect();
    // The loops are clamped to the page, so any part of the rectangle outside it counts nothing.
    for (int y = std::max(0, px.top()); y <= std::min(page.height() - 1, px.bottom()); ++y)
        for (int x = std::max(0, px.left()); x <= std::min(page.width() - 1, px.right()); ++x)
            if (qGray(page.pixel(x, y)) < 128) ++n;
    return n;
}

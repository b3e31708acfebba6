#pragma once
// Small synthetic layouts for the engine's tests: a data file made from SQL
// text, and a layout that logs its events.
#include "platform/db/Database.h"
#include "platform/report/Report.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct TempDataFile {
    QTemporaryDir dir;
    QString path;
    explicit TempDataFile(const QString& sql) : path(dir.path() + QStringLiteral("/w.mdb")) {
        createDatabaseFile(path, sql);
    }
};

// "insert into t(n) values (1),(2),...": n rows numbered from 1.
inline QString numberedRows(const QString& table, int n) {
    QString sql = QStringLiteral("CREATE TABLE %1 (n LONG, amount LONG);").arg(table);
    for (int i = 1; i <= n; ++i) sql += QStringLiteral("INSERT INTO %1 VALUES (%2, %3);").arg(table).arg(i).arg(i * 100);
    return sql;
}

class LoggingReport : public report::Report {
public:
    QStringList log;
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
    for (const auto* it : p.itemsOf(control)) out << it->text;
    return out;
}

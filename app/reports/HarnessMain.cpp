// report-harness: see Harness.h.
#include "app/reports/Harness.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Page lists and PDF need no display; a preview and the print dialog do.
    const QStringList raw = [&] {
        QStringList l;
        for (int i = 1; i < argc; ++i) l << QString::fromLocal8Bit(argv[i]);
        return l;
    }();
    if (!raw.contains(QStringLiteral("--preview")) && !raw.contains(QStringLiteral("--print")) &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return RunReportHarness(QApplication::arguments().mid(1), out, err);
}

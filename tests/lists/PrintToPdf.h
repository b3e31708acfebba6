#pragma once
// Sends every print job of a test to a PDF file of the test's own folder
// (job1.pdf, job2.pdf, ...) and keeps the jobs' document names.
#include "platform/report/PrintJob.h"

#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>

struct ToPdf {
    QTemporaryDir dir;
    int jobs = 0;
    QStringList names;
    report::PrintDialogScript script{[this](QPrinter& p, bool) {
        names << p.docName();
        p.setOutputFileName(dir.filePath(QStringLiteral("job%1.pdf").arg(++jobs)));
        return true;
    }};
    QString file(int n = 1) const { return dir.filePath(QStringLiteral("job%1.pdf").arg(n)); }
};

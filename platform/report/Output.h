#pragma once
// Sending laid-out pages to PDF and to the printer.

#include "platform/report/Page.h"
#include "platform/report/Report.h"

#include <QString>
#include <functional>
#include <vector>

class QPrinter;
class QPageLayout;

namespace report {

// The page layout of laid-out pages: their paper and orientation, no margins
// (positions are measured from the paper's edge).
QPageLayout pageLayoutOf(const Page& page);

// Writes the pages as one PDF; on failure returns false with the reason and
// leaves no file behind.
bool writePdf(const std::vector<Page>& pages, const QString& path, QString* error);

// Stands in for the print dialog: returns false for a cancelled dialog. With
// a hook installed it is called for every job (showDialog tells whether the
// dialog would show), so that tests can script the dialog and send the job
// to a file. Returns the hook it replaces.
using PrintDialogHook = std::function<bool(QPrinter& printer, bool showDialog)>;
PrintDialogHook setPrintDialogHook(PrintDialogHook hook);

// Prints pages from..to (1-based, inclusive) as one job; onPage is called
// with the 0-based index of each page sent.
PrintResult printPages(const std::vector<Page>& pages, int from, int to, bool showDialog, int copies,
                       const std::function<void(int)>& onPage, QString* error);

}  // namespace report

#pragma once
// Sending laid-out pages to PDF; printers are reached through a PrintJob.

#include "platform/report/Page.h"
#include "platform/report/Report.h"

#include <QString>
#include <vector>

class QPageLayout;

namespace report {

// The page layout of laid-out pages: their paper and orientation, no margins
// (positions are measured from the paper's edge).
QPageLayout pageLayoutOf(const Page& page);

// Writes the pages as one PDF; on failure returns false with the reason and
// leaves no file behind.
bool writePdf(const std::vector<Page>& pages, const QString& path, QString* error);

}  // namespace report

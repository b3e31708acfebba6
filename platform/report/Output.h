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

// Qt's PDF engine (the PDF file and, through the print system, a printer)
// takes two buffers of 16 MiB for every page it compresses and frees them
// again. glibc's heap gives freed memory back to the system once its free
// top passes a threshold that follows the largest block freed so far (here
// 32 MiB, a little under what a page frees), so every page would map and fault
// that memory in anew, most of a page's cost. From the first call on, the
// process keeps up to 64 MiB of freed heap for reuse and serves blocks under
// 32 MiB from the heap. Called before painting pages through that engine.
void KeepPdfPageBuffers();

// Writes the pages as one PDF; on failure returns false with the reason and
// leaves no file behind.
bool writePdf(const std::vector<Page>& pages, const QString& path, QString* error);

}  // namespace report

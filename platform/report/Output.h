#pragma once
// Sending laid-out pages to PDF; printers are reached through a PrintJob.

#include "platform/report/Page.h"
#include "platform/report/Report.h"

#include <QString>
#include <memory>
#include <vector>

class QPageLayout;
class QPainter;
class QPdfWriter;
class QSaveFile;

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

// One PDF file written page by page as the pages come: it stands under its
// name only once committed; until then it is a temporary file, dropped when
// the file is cancelled, fails or is destroyed uncommitted.
class PdfFile {
public:
    explicit PdfFile(const QString& path);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // Paints the next page (the first one opens the file); false with
    // error() set when the file cannot be written.
    bool add(const Page& page);
    // Ends the file and puts it under its name; false with error() set.
    // A file without pages is refused.
    bool commit();
    void cancel();
    const QString& error() const { return error_; }

private:
    bool fail(const QString& why);

    QString path_, error_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PagePainter> pages_;
};

// Writes the pages as one PDF; on failure returns false with the reason and
// leaves no file behind.
bool writePdf(const std::vector<Page>& pages, const QString& path, QString* error);

}  // namespace report

#include "platform/report/Output.h"

#include "platform/report/PreviewWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace report {


QPageLayout pageLayoutOf(const Page& page) {
    const QSizeF upright = page.landscape ? page.paper.transposed() : page.paper;
    QPageSize size;
    if (const PaperDesc* p = findPaperBySize(upright))
        size = QPageSize(p->id);
    else
        size = QPageSize(upright / 1440.0, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void KeepPdfPageBuffers() {
#if defined(__GLIBC__)
    static const bool kept = [] {
        // Both settings stop glibc's own adjustment of them, so both are set:
        // the trim threshold above what a page frees, the mapping threshold
        // at glibc's own upper bound, above the engine's buffers.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)kept;
#endif
}

PdfFile::PdfFile(const QString& path) : path_(path) {}

PdfFile::~PdfFile() { cancel(); }

bool PdfFile::fail(const QString& why) {
    error_ = why;
    cancel();
    return false;
}

bool PdfFile::add(const Page& page) {
    if (!error_.isEmpty()) return false;
    if (!painter_) {
        KeepPdfPageBuffers();
        // Written under a temporary name and renamed into place only when complete.
        file_ = std::make_unique<QSaveFile>(path_);
        if (!file_->open(QIODevice::WriteOnly))
            return fail(QStringLiteral("%1 に書き込めません: %2").arg(path_, file_->errorString()));
        writer_ = std::make_unique<QPdfWriter>(file_.get());
        writer_->setResolution(1440);  // one device unit per twip
        writer_->setCreator(QStringLiteral("PrjVkt2"));
        writer_->setPageLayout(pageLayoutOf(page));
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(writer_.get())) return fail(QStringLiteral("%1 に書き込めません").arg(path_));
        pages_ = std::make_unique<PagePainter>(*painter_);
    } else {
        writer_->setPageLayout(pageLayoutOf(page));
        writer_->newPage();
    }
    pages_->paint(page);
    return true;
}

bool PdfFile::commit() {
    if (!error_.isEmpty()) return false;
    if (!painter_) return fail(QStringLiteral("出力するページがありません"));
    pages_.reset();
    painter_->end();
    painter_.reset();
    writer_.reset();
    if (file_->error() != QFileDevice::NoError)
        return fail(QStringLiteral("%1 に書き込めません: %2").arg(path_, file_->errorString()));
    if (!file_->commit()) return fail(QStringLiteral("%1 に書き込めません: %2").arg(path_, file_->errorString()));
    file_.reset();
    return true;
}

void PdfFile::cancel() {
    pages_.reset();
    if (painter_) painter_->end();
    painter_.reset();
    writer_.reset();
    if (file_) file_->cancelWriting();
    file_.reset();
}

bool writePdf(const std::vector<Page>& pages, const QString& path, QString* error) {
    PdfFile file(path);
    for (const Page& page : pages)
        if (!file.add(page)) break;
    // A failed page leaves the file failed, and so does a file without pages.
    if (file.commit()) return true;
    if (error) *error = file.error();
    return false;
}

// ---- the report's output operations ----

void Report::Show() {
    // A failed run shows nothing: its reason is in lastError().
    if ((!hasRun_ || runFailed_) && !Restart()) return;
    auto* w = new PreviewWindow(caption, pages_, copies);
    w->setDocument(printedDocumentName(), documentNumber);
    // A report held by a shared_ptr stays alive with its preview, so that
    // printing from the preview still reports each page; otherwise the
    // preview reports only while the report lives.
    if (std::shared_ptr<Report> self = weak_from_this().lock()) {
        w->setPrintProgress([self](int) { self->firePrintProgress(); });
    } else {
        std::weak_ptr<bool> alive = alive_;
        w->setPrintProgress([alive, this](int) {
            if (alive.lock()) firePrintProgress();
        });
    }
    w->show();
}

bool Report::PrintReport(bool showDialog) {
    if (!hasRun_ || runFailed_) {
        if (!Restart()) {
            lastPrintResult_ = PrintResult::Failed;
            return false;
        }
    }
    return printSheet(pages_, showDialog);
}

bool Report::PrintPages(int from, int to, bool showDialog) {
    from = std::max(1, from);
    to = std::min(int(pages_.size()), to);
    if (from > to) {
        lastPrintResult_ = PrintResult::Failed;
        lastError_ = QStringLiteral("印刷するページがありません");
        return false;
    }
    const std::vector<Page> range(pages_.begin() + (from - 1), pages_.begin() + to);
    return printSheet(range, showDialog);
}

QString Report::printedDocumentName() const {
    if (!documentName.isEmpty()) return documentName;
    QString name = caption;
    if (name.endsWith(QStringLiteral("プレビュー"))) name.chop(5);
    return name;
}

bool Report::printSheet(const std::vector<Page>& pages, bool showDialog) {
    PrintJob own;
    PrintJob& job = printJob_ ? *printJob_ : own;
    job.proposeDocument(printedDocumentName(), documentNumber);
    lastPrintResult_ = job.printSheet(pages, copies, showDialog, [this](int) { PrintProgress(); });
    if (!printJob_) {
        const PrintResult done = own.finish();
        if (lastPrintResult_ == PrintResult::Printed) lastPrintResult_ = done;
        own.report();
    }
    if (lastPrintResult_ == PrintResult::Failed) lastError_ = job.error();
    return lastPrintResult_ == PrintResult::Printed;
}

bool Report::ExportPdf(const QString& path) {
    if ((!hasRun_ || runFailed_) && !Restart()) return false;
    QString error;
    if (!writePdf(pages_, path, &error)) {
        lastError_ = error;
        return false;
    }
    return true;
}

}  // namespace report

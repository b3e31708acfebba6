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

bool writePdf(const std::vector<Page>& pages, const QString& path, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (pages.empty()) return fail(QStringLiteral("出力するページがありません"));
    // Written under a temporary name and renamed into place only when complete.
    KeepPdfPageBuffers();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(QStringLiteral("%1 に書き込めません: %2").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(1440);  // one device unit per twip
        writer.setCreator(QStringLiteral("PrjVkt2"));
        writer.setPageLayout(pageLayoutOf(pages.front()));
        QPainter p;
        if (!p.begin(&writer)) {
            file.cancelWriting();
            return fail(QStringLiteral("%1 に書き込めません").arg(path));
        }
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(pageLayoutOf(pages[i]));
                writer.newPage();
            }
            paintPage(p, pages[i]);
        }
        p.end();
    }
    if (file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(QStringLiteral("%1 に書き込めません: %2").arg(path, why));
    }
    if (!file.commit()) return fail(QStringLiteral("%1 に書き込めません: %2").arg(path, file.errorString()));
    return true;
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

#include "platform/report/Output.h"

#include "platform/report/PreviewWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace report {

namespace {

PrintDialogHook& hook() {
    static PrintDialogHook h;
    return h;
}

// The printer chosen in the dialog earlier in this run of the program.
QString& chosenPrinter() {
    static QString name;
    return name;
}

}  // namespace

QPageLayout pageLayoutOf(const Page& page) {
    const QSizeF upright = page.landscape ? page.paper.transposed() : page.paper;
    QPageSize size;
    if (std::abs(upright.width() - 11906) < 1 && std::abs(upright.height() - 16838) < 1)
        size = QPageSize(QPageSize::A4);
    else
        size = QPageSize(upright / 1440.0, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

bool writePdf(const std::vector<Page>& pages, const QString& path, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (pages.empty()) return fail(QStringLiteral("出力するページがありません"));
    // Written under a temporary name and renamed into place only when complete.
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

PrintDialogHook setPrintDialogHook(PrintDialogHook h) {
    PrintDialogHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}

PrintResult printPages(const std::vector<Page>& pages, int from, int to, bool showDialog, int copies,
                       const std::function<void(int)>& onPage, QString* error) {
    from = std::max(1, from);
    to = std::min(int(pages.size()), to);
    if (pages.empty() || from > to) {
        if (error) *error = QStringLiteral("印刷するページがありません");
        return PrintResult::Failed;
    }
    if (!hook() && QPrinterInfo::availablePrinters().isEmpty()) {
        if (error) *error = QStringLiteral("プリンタがありません");
        return PrintResult::NoPrinter;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!chosenPrinter().isEmpty()) printer.setPrinterName(chosenPrinter());
    printer.setFullPage(true);
    const QPageLayout layout = pageLayoutOf(pages[size_t(from - 1)]);
    printer.setPageLayout(layout);
    printer.setCopyCount(std::max(1, copies));
    bool accepted = true;
    if (hook()) {
        accepted = hook()(printer, showDialog);
    } else if (showDialog) {
        QPrintDialog dialog(&printer);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) return PrintResult::Cancelled;
    if (printer.outputFormat() == QPrinter::NativeFormat) chosenPrinter() = printer.printerName();
    // The layout's paper and orientation hold whatever the dialog showed.
    printer.setFullPage(true);
    printer.setPageLayout(layout);
    QPainter p;
    if (!p.begin(&printer)) {
        if (error) *error = QStringLiteral("印刷を開始できません");
        return PrintResult::Failed;
    }
    const double scale = printer.resolution() / 1440.0;
    for (int i = from - 1; i < to; ++i) {
        if (i > from - 1) printer.newPage();
        p.save();
        p.scale(scale, scale);
        paintPage(p, pages[size_t(i)]);
        p.restore();
        if (onPage) onPage(i);
    }
    p.end();
    return PrintResult::Printed;
}

// ---- the report's output operations ----

void Report::Show() {
    // A failed run shows nothing: its reason is in lastError().
    if ((!hasRun_ || runFailed_) && !Restart()) return;
    auto* w = new PreviewWindow(caption, pages_, copies);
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
    return PrintPages(1, int(pages_.size()), showDialog);
}

bool Report::PrintPages(int from, int to, bool showDialog) {
    QString error;
    lastPrintResult_ = printPages(pages_, from, to, showDialog, copies, [this](int) { PrintProgress(); }, &error);
    if (lastPrintResult_ != PrintResult::Printed && lastPrintResult_ != PrintResult::Cancelled) lastError_ = error;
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

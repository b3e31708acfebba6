/*
 * Runs one print job over any number of sheets. start asks the user once, through a print dialog,
 * a scripted answer or a PDF save dialog when no printer is found, and stores the answers in
 * settings_. printSheet expands each sheet into copy blocks and hands their pages one by one to
 * sendPage, which either paints them on a QPrinter through a QPainter opened at the first side or
 * adds them to a PdfFile. finish closes the painter or commits the file, and report passes the
 * outcome text to the installed reporter or to the log. The flags started_, cancelled_, failed_,
 * finished_ and reported_ gate every step, so calls made after a cancel, a failure or finish
 * return early.
 */
#include "platform/report/PrintJob.h"

#include "platform/text/DateText.h"

#include "platform/os/Dialogs.h"
#include "platform/report/Output.h"

#include <QDate>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace report {

namespace {

// The innermost live PrintDialogScript, or nullptr. Scripts stack through each one's outer_ link.
PrintDialogScript*& currentScript() {
    static PrintDialogScript* s = nullptr;
    return s;
}

// Empty until setPrintReporter installs one; report() then writes to qWarning instead.
PrintReporter& reporter() {
    static PrintReporter r;
    return r;
}

// The printer chosen in a dialog earlier in this run of the program: a new
// job's dialog offers it first.
QString& chosenPrinter() {
    static QString name;
    return name;
}

// A live script decides in place of the system, so a test sees a printer or none whatever the
// machine has.
bool printerInstalled() {
    if (PrintDialogScript* s = currentScript()) return s->printerInstalled();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

}  // namespace

// Pushes this script and remembers the one it hides. The destructor restores that one, so the
// stack stays right only when scripts die in reverse order of creation.
PrintDialogScript::PrintDialogScript(Answer answer, bool printerInstalled)
    : answer_(std::move(answer)), printerInstalled_(printerInstalled), outer_(currentScript()) {
    currentScript() = this;
}

PrintDialogScript::~PrintDialogScript() { currentScript() = outer_; }

const PrintDialogScript* PrintDialogScript::current() { return currentScript(); }

// The old reporter is moved out before the new one is stored and is then returned, so a caller can
// put it back later.
PrintReporter setPrintReporter(PrintReporter r) {
    PrintReporter old = std::move(reporter());
    reporter() = std::move(r);
    return old;
}

PrintJob::PrintJob() = default;

// A job already ended by finish or abandon is left alone. Any other job is finished and reported
// here, so a dropped job still closes its printer document or commits its PDF.
PrintJob::~PrintJob() {
    if (finished_) return;
    finish();
    report();
}

void PrintJob::setDocument(const QString& name, const QString& number) {
    document_ = name;
    number_ = number;
}

// The name decides: the number is taken only together with a name, so it is not set when a name is
// already there.
void PrintJob::proposeDocument(const QString& name, const QString& number) {
    if (!document_.isEmpty()) return;
    document_ = name;
    number_ = number;
}

// A blank document name gets a fixed default. Example: name "A/B", number "7" gives "A_B_7.pdf".
// With no number, today's date in yyyyMMdd form takes its place.
QString PrintJob::suggestedFileName() const {
    QString name = document_.trimmed().isEmpty() ? QStringLiteral("印刷") : document_.trimmed();
    const QString number = number_.trimmed();
    name += u'_' + (number.isEmpty() ? ProgramToday().toString(QStringLiteral("yyyyMMdd")) : number);
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(unsafe, QStringLiteral("_"));
    return name + QStringLiteral(".pdf");
}

// Overwrites any earlier error text. Every later printSheet then returns Failed at once.
PrintResult PrintJob::fail(const QString& why) {
    failed_ = true;
    error_ = why;
    return PrintResult::Failed;
}

// started_ is set first, so a cancel or failure here is never retried by later sheets; only the
// first sheet's arguments shape the job.
bool PrintJob::start(const std::vector<Page>& pages, int copies, bool showDialog) {
    started_ = true;
    if (!printerInstalled()) {
        // No printer: the job goes to a PDF file the user names.
        FileDialogParams params;
        params.DialogTitle = QStringLiteral("プリンタがありません。PDFファイルに保存します");
        params.Filter = QStringLiteral("PDF ファイル (*.pdf)|*.pdf|");
        params.DefaultName = suggestedFileName();
        params.InitialDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A cancelled dialog or an empty path cancels the job: finish returns Cancelled and report
        // says nothing.
        if (!ShowSaveDialog(nullptr, params) || params.FilePath.trimmed().isEmpty()) {
            cancelled_ = true;
            return false;
        }
        QString path = params.FilePath;
        // Only a name with no extension gets ".pdf"; a name with any other extension keeps it.
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
        settings_.pdfFile = path;
        // Zero or negative copies count as one.
        settings_.copies = std::max(1, copies);
        return true;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Offers the printer picked by an earlier job in this run of the program.
    if (!chosenPrinter().isEmpty()) printer->setPrinterName(chosenPrinter());
    // The job's name in the printer's queue: the document's.
    printer->setDocName(document_.trimmed().isEmpty() ? QStringLiteral("印刷") : document_.trimmed());
    printer->setFullPage(true);
    // pages is never empty here, because printSheet refuses an empty sheet before it calls start.
    // setFromTo(0, 0) clears any range, so a dialog that leaves the range alone leaves fromPage at
    // 0.
    printer->setPageLayout(pageLayoutOf(pages.front()));
    printer->setCopyCount(std::max(1, copies));
    printer->setPrintRange(QPrinter::AllPages);
    printer->setFromTo(0, 0);
    bool accepted = true;
    // The script stands in for the dialog: it counts shown dialogs, and its answer edits the
    // printer as a user would. A script without an answer counts as a cancel. With no script and
    // showDialog false, the prepared printer is used as it is.
    if (PrintDialogScript* script = currentScript()) {
        if (showDialog) ++script->dialogs_;
        accepted = script->answer_ ? script->answer_(*printer, showDialog) : false;
    } else if (showDialog) {
        QPrintDialog dialog(printer.get());
        dialog.setMinMax(1, int(pages.size()));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) {
        cancelled_ = true;
        return false;
    }
    settings_.copies = std::max(1, printer->copyCount());
    settings_.collate = printer->collateCopies();
    // A range counts only when PageRange was chosen with a first page. toPage is raised to
    // fromPage, so "5 to 3" prints page 5 alone.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        settings_.fromPage = printer->fromPage();
        settings_.toPage = std::max(printer->fromPage(), printer->toPage());
    }
    settings_.paperSource = printer->paperSource();
    settings_.duplex = printer->duplex();
    // A PDF job returns here without storing the printer, so sendPage tells the two kinds apart by
    // settings_.pdfFile alone.
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        // "Print to file" in the dialog: written like the no-printer PDF.
        settings_.pdfFile = printer->outputFileName();
        if (settings_.pdfFile.isEmpty()) {
            fail(QStringLiteral("出力するファイルが指定されていません"));
            return false;
        }
        return true;
    }
    settings_.printerName = printer->printerName();
    // Stored so that the next job's dialog offers the same printer.
    chosenPrinter() = settings_.printerName;
    // Copies are painted page by page, the same for printer and file.
    printer->setCopyCount(1);
    printer_ = std::move(printer);
    return true;
}

bool PrintJob::sendPage(const Page* page) {
    // A blank side means nothing in a PDF and is skipped. The file is created at the first real
    // page.
    if (!settings_.pdfFile.isEmpty()) {
        if (!page) return true;
        if (!pdf_) pdf_ = std::make_unique<PdfFile>(settings_.pdfFile);
        if (pdf_->add(*page)) return true;
        error_ = pdf_->error();
        return false;
    }
    // The layout's paper and orientation hold whatever the dialog showed; a
    // blank side (no page) keeps the paper of the page before it.
    printer_->setFullPage(true);
    if (page) printer_->setPageLayout(pageLayoutOf(*page));
    // The painter begins at the first side, which opens the printer document. Each later side
    // first ejects the one before with newPage.
    if (!painter_) {
        KeepPdfPageBuffers();
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) {
            painter_.reset();
            error_ = QStringLiteral("印刷を開始できません（%1）").arg(settings_.printerName);
            return false;
        }
        pagePainter_ = std::make_unique<PagePainter>(*painter_);
    } else if (!printer_->newPage()) {
        error_ = QStringLiteral("次のページを印刷できません（%1）").arg(settings_.printerName);
        return false;
    }
    if (!page) return true;
    // Pages are measured in twips, 1440 to the inch. At 600 dpi the scale is 600 / 1440, about
    // 0.417 device pixels per twip. save and restore keep the scale from building up across pages.
    const double scale = printer_->resolution() / 1440.0;
    painter_->save();
    painter_->scale(scale, scale);
    pagePainter_->paint(*page);
    painter_->restore();
    return true;
}

PrintResult PrintJob::printSheet(const std::vector<Page>& pages, int copies, bool showDialog,
                                 const std::function<void(int)>& onPage) {
    // The checks run in this order: a finished job fails, a cancelled or failed job repeats its
    // outcome, and an empty sheet fails.
    if (finished_) return fail(QStringLiteral("印刷は終了しています"));
    if (cancelled_) return PrintResult::Cancelled;
    if (failed_) return PrintResult::Failed;
    if (pages.empty()) return fail(QStringLiteral("印刷するページがありません"));
    // start sets failed_ only through fail, which tells a failure apart from a cancel.
    if (!started_ && !start(pages, copies, showDialog)) return failed_ ? PrintResult::Failed : PrintResult::Cancelled;
    const int n = int(pages.size());
    // The range applies to each sheet separately and is clipped to its pages. Example: range 2–9
    // on a 4-page sheet prints pages 2 to 4. A fromPage beyond the sheet prints nothing from it.
    const int from = settings_.fromPage > 0 ? settings_.fromPage : 1;
    const int to = settings_.toPage > 0 ? std::min(settings_.toPage, n) : n;
    // Copies are painted: the whole range copy by copy (collated) or each
    // page copy by copy. Printing both sides, a block of an odd number of
    // pages gets a blank back so that the next copy starts on a sheet of its own.
    std::vector<std::vector<int>> blocks;
    // Example with 2 copies of pages 1–3. Collated gives the blocks {0,1,2} and {0,1,2}.
    // Uncollated gives {0},{0},{1},{1},{2},{2}, so on duplex every single-page block gets a blank
    // back.
    for (int c = 0; c < settings_.copies && settings_.collate; ++c) {
        blocks.emplace_back();
        for (int i = from; i <= to; ++i) blocks.back().push_back(i - 1);
    }
    for (int i = from; i <= to && !settings_.collate; ++i)
        for (int c = 0; c < settings_.copies; ++c) blocks.push_back({i - 1});
    // Blank backs are sent only to a printer; a PDF never gets them.
    const bool twoSided = settings_.pdfFile.isEmpty() && settings_.duplex != QPrinter::DuplexNone;
    for (const std::vector<int>& block : blocks) {
        for (int i : block) {
            if (!sendPage(&pages[size_t(i)])) {
                failed_ = true;
                return PrintResult::Failed;
            }
            // Only real pages count here, not blank sides. finish uses the count to fail a job
            // whose ranges held no page.
            ++pagesSent_;
            if (onPage) onPage(i);
        }
        if (twoSided && block.size() % 2 == 1 && !sendPage(nullptr)) {
            failed_ = true;
            return PrintResult::Failed;
        }
    }
    return PrintResult::Printed;
}

PrintResult PrintJob::finish() {
    if (finished_) return result_;
    finished_ = true;
    // Only start sets cancelled_, and it does so before any painter or file exists, so there is
    // nothing to close.
    if (cancelled_) return result_ = PrintResult::Cancelled;
    // A started job that sent no page fails, for example when every sheet's range lay beyond its
    // pages.
    if (!failed_ && started_ && pagesSent_ == 0) fail(QStringLiteral("印刷範囲にページがありません"));
    pagePainter_.reset();
    if (painter_) {
        // A failed job's printer document is aborted before the painter ends. An error from end()
        // is kept only if nothing failed before, so the first error stays.
        if (failed_) printer_->abort();
        if (!painter_->end() && !failed_) fail(QStringLiteral("印刷を終了できません（%1）").arg(settings_.printerName));
        painter_.reset();
    }
    printer_.reset();
    // The file is committed only when nothing failed. written_ is set only on a successful commit,
    // and report() relies on it.
    if (pdf_) {
        if (failed_) pdf_->cancel();
        else if (!pdf_->commit()) fail(pdf_->error());
        else written_ = settings_.pdfFile;
    }
    pdf_.reset();
    if (failed_) return result_ = PrintResult::Failed;
    // A job that never printed a sheet finishes as Cancelled.
    return result_ = started_ ? PrintResult::Printed : PrintResult::Cancelled;
}

void PrintJob::abandon() {
    if (finished_) return;
    finished_ = true;
    // Marking the job reported keeps both report() and the destructor silent.
    reported_ = true;
    pagePainter_.reset();
    if (painter_) {
        printer_->abort();
        painter_->end();
        painter_.reset();
    }
    printer_.reset();
    pdf_.reset();  // an uncommitted file is dropped
    result_ = PrintResult::Failed;
}

void PrintJob::report() {
    // Does nothing before finish and runs at most once. Cancelled jobs and jobs sent to a printer
    // produce no text.
    if (reported_ || !finished_) return;
    reported_ = true;
    QString text;
    bool error = false;
    if (result_ == PrintResult::Failed) {
        text = QStringLiteral("印刷できませんでした。\r\n%1").arg(error_);
        error = true;
    } else if (result_ == PrintResult::Printed && !written_.isEmpty()) {
        text = QStringLiteral("PDFファイルに保存しました。\r\n%1").arg(QDir::toNativeSeparators(written_));
    }
    if (text.isEmpty()) return;
    if (reporter()) reporter()(text, error);
    else qWarning("%s", qPrintable(text));
}

}  // namespace report

#pragma once
// A print job: what the user chose before the first sheet (a printer or a
// PDF file, copies, the page range, the paper tray, duplex), kept for every
// sheet the job prints. The print dialog shows before the first sheet only;
// later sheets print straight on with the same choices. With no printer
// installed the job offers a PDF file instead (a save dialog). Sheets sent
// to a printer go out as one document; sheets sent to a PDF file make one
// file, painted as they come and put under its name when the job finishes.

#include "platform/report/Page.h"

#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace report {

class PdfFile;

// Outcome of a print call, for the caller's message.
enum class PrintResult { Printed, Cancelled, Failed };

// The choices of the print dialog that a job keeps.
struct PrintSettings {
    QString printerName;  // empty when the job writes a PDF file
    QString pdfFile;      // the PDF file chosen instead of a printer
    int copies = 1;       // of every page of each sheet
    bool collate = true;  // copies sheet by sheet (1 2 1 2) or page by page (1 1 2 2)
    // The range of each sheet's pages, 1-based and inclusive; 0 and 0 for all.
    int fromPage = 0, toPage = 0;
    QPrinter::PaperSource paperSource = QPrinter::Auto;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
};

class PrintJob {
public:
    PrintJob();
    // Finishes the job (and reports its outcome) if the caller has not.
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The document and its number (a slip number) for the PDF file's
    // proposed name, the name also naming the job in the printer's queue;
    // without a number the date stands in for it.
    void setDocument(const QString& name, const QString& number = {});
    // Sets the document's name and number unless the caller has named it.
    void proposeDocument(const QString& name, const QString& number = {});
    // "納品書_000123.pdf", "売上一覧_20050331.pdf": characters a file name
    // cannot hold become "_".
    QString suggestedFileName() const;

    // Prints one sheet's laid-out pages. The first sheet asks the user: the
    // print dialog when showDialog is true, else the default printer with
    // the layout's copies; the save dialog of a PDF file when no printer is
    // installed. Later sheets use what was chosen; a job whose first sheet
    // was cancelled prints nothing more. onPage gets the 0-based index of
    // every page sent (once per copy).
    PrintResult printSheet(const std::vector<Page>& pages, int copies, bool showDialog,
                           const std::function<void(int)>& onPage = {});
    // Ends the job: closes the printer's document or writes the PDF file.
    // Printed when every sheet went out; a second call returns the first result.
    PrintResult finish();
    // Ends the job without sending anything of it, for a run that failed
    // partway and has reported why: an open printer document is aborted, no
    // PDF file is written, and report() says nothing. The result is Failed.
    void abandon();
    // Tells the user what became of a finished job: where a PDF file was
    // written, or why printing failed. A cancelled job or one sent to a
    // printer says nothing.
    void report();

    bool started() const { return started_; }
    bool cancelled() const { return cancelled_; }
    bool finished() const { return finished_; }
    const PrintSettings& settings() const { return settings_; }
    const QString& error() const { return error_; }
    // The PDF file the job wrote (after finish), else empty.
    const QString& writtenFile() const { return written_; }
    int pagesSent() const { return pagesSent_; }

private:
    bool start(const std::vector<Page>& pages, int copies, bool showDialog);
    // nullptr: a blank side.
    bool sendPage(const Page* page);
    PrintResult fail(const QString& why);

    PrintSettings settings_;
    QString document_, number_;
    bool started_ = false, cancelled_ = false, finished_ = false, failed_ = false, reported_ = false;
    QString error_, written_;
    int pagesSent_ = 0;
    std::unique_ptr<QPrinter> printer_;   // the printer, while a native job is open
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PdfFile> pdf_;        // the PDF file, written page by page as they come
    std::unique_ptr<PagePainter> pagePainter_;  // the printer's pages
    PrintResult result_ = PrintResult::Printed;
};

// The test seam of the print dialog. While a PrintDialogScript lives no print
// dialog shows and the program sees a printer only when the script says so.
// Each job that starts with a printer calls the answer with the printer it
// would show in the dialog (showDialog false: it starts without one); the
// answer sets what the user would choose (a PDF output file, copies, a page
// range, tray, duplex) and returns false for a cancelled dialog.
class PrintDialogScript {
public:
    using Answer = std::function<bool(QPrinter& printer, bool showDialog)>;
    explicit PrintDialogScript(Answer answer, bool printerInstalled = true);
    ~PrintDialogScript();
    PrintDialogScript(const PrintDialogScript&) = delete;
    PrintDialogScript& operator=(const PrintDialogScript&) = delete;

    // Print dialogs shown (jobs started with showDialog true).
    int dialogs() const { return dialogs_; }
    bool printerInstalled() const { return printerInstalled_; }
    // The paper of the scripted default printer (none: A4).
    void setDefaultPaper(const QPageSize& paper) { defaultPaper_ = paper; }
    const QPageSize& defaultPaper() const { return defaultPaper_; }
    // The script in force, or nullptr.
    static const PrintDialogScript* current();

private:
    friend class PrintJob;
    Answer answer_;
    bool printerInstalled_;
    QPageSize defaultPaper_;
    int dialogs_ = 0;
    PrintDialogScript* outer_ = nullptr;
};

// Where the jobs tell the user of their outcome (the program installs its
// message boxes); without one the text goes to the log. error: a failure
// rather than a notice. Returns the reporter it replaces.
using PrintReporter = std::function<void(const QString& text, bool error)>;
PrintReporter setPrintReporter(PrintReporter reporter);

}  // namespace report

#pragma once
// A banded report engine: a Report has page settings, five sections holding
// absolutely placed controls, a data control reading one table or query, and
// events as virtual functions. Restart() lays out every page into page lists
// of positioned items before anything is shown; the same lists are painted
// for the preview window, the printer and PDF.
//
// Units: every position, size, margin and height is in twips (1440 to the
// inch), measured from the top-left corner of the section (controls) or of
// the paper (page items). Font sizes are in points.

#include "platform/db/Database.h"
#include "platform/report/Page.h"
#include "platform/report/Paper.h"
#include "platform/report/PrintJob.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class Report;

enum class ControlKind { Label, Field, Line, Shape, Image, SubReport };

class Control {
public:
    Control(ControlKind kind, QString name) : kind_(kind), name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    ControlKind kind() const { return kind_; }
    const QString& name() const { return name_; }

    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;

private:
    ControlKind kind_;
    QString name_;
};

class TextControl : public Control {
public:
    using Control::Control;
    Font font;
    long long foreColor = 0;  // VB colour number; out of range prints black
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
};

class Label : public TextControl {
public:
    explicit Label(QString name) : TextControl(ControlKind::Label, std::move(name)) {}
    QString caption;
};

class Field : public TextControl {
public:
    explicit Field(QString name) : TextControl(ControlKind::Field, std::move(name)) {}
    QString dataField;     // column of the record source; empty = unbound
    QString text;          // what prints (before the output format)
    Value value;           // the data value behind the text
    QString outputFormat;  // applied on placement to numeric (or date) text
    Summary summary = Summary::None;  // page number or page count instead of text
    // Sets the value and its plain text together, as binding does. A number
    // that is no number (NaN, infinite) prints blank, as Null does.
    void setValue(const Value& v);
};

// A Line is placed like every other control: Left and Top place its frame
// (the box spanned by its end points), so setting Top at run time moves it;
// setPoints places both end points at once, slant allowed.
class Line : public Control {
public:
    explicit Line(QString name) : Control(ControlKind::Line, std::move(name)) {}
    void setPoints(double x1, double y1, double x2, double y2);
    // End points as placed now, in the section's twips.
    double x1() const { return left + (fromRight_ ? width : 0); }
    double x2() const { return left + (fromRight_ ? 0 : width); }
    double y1() const { return top + (fromBottom_ ? height : 0); }
    double y2() const { return top + (fromBottom_ ? 0 : height); }
    long long color = 0;
    double weight = 1;  // in screen pixels of 1/96 inch (15 twips each)

private:
    bool fromRight_ = false, fromBottom_ = false;  // the first point is at the right / bottom of the frame
};

class Shape : public Control {
public:
    explicit Shape(QString name) : Control(ControlKind::Shape, std::move(name)) {}
    long long lineColor = 0;
    double weight = 1;
};

class Image : public Control {
public:
    explicit Image(QString name) : Control(ControlKind::Image, std::move(name)) {}
    QImage picture;
    bool zoom = false;  // true: scaled into the frame keeping its proportions; false: clipped
    // Loads a picture; a file that cannot be read keeps the previous picture
    // and returns false.
    bool load(const QString& path);
};

// A SubReport runs another layout (a copy of a slip) in its frame. With
// canGrow (the default) the frame grows to the copy's content and every
// control below the frame moves down by that growth, so the copies of a sheet
// never print over each other. Without it the frame keeps its height: the
// copy starts at the frame's top, pushes nothing down, never breaks the page,
// and what it lays out from the frame's bottom on is not printed.
class SubReport : public Control {
public:
    explicit SubReport(QString name);
    ~SubReport() override;
    // Holds a new layout instance; the previous one (if any) is released.
    // Either may happen from any event of a run: an instance being laid out
    // stays alive until its run is over.
    void attach(std::unique_ptr<Report> report);
    // Releases the instance it holds.
    void detach();
    Report* report() const { return report_.get(); }
    bool canGrow = true;

private:
    friend class Runner;
    std::shared_ptr<Report> report_;
};

enum class SectionKind { PageHeader, GroupHeader1, Detail, GroupFooter1, PageFooter };

class Section {
public:
    Section(SectionKind kind, QString name) : kind_(kind), name_(std::move(name)) {}
    SectionKind kind() const { return kind_; }
    const QString& name() const { return name_; }

    double height = 0;
    bool visible = true;
    int columnCount = 1;  // Detail only: rows fill columns across, then down

    // Group header only: consecutive rows with the same value in this column
    // form a group, framed by the group header before its first row and the
    // group footer after its last (Null is a value of its own). Without a key
    // the whole run is one group.
    QString groupKey;
    // Group header: a group starts on a new page (unless nothing of the body
    // is on the page yet). Group footer: the next group starts on a new page.
    bool newPage = false;
    // Group header: a group that does not fit below what is on the page but
    // fits on a page of its own starts a new page (estimated from the
    // section heights: header, rows, footer).
    bool keepTogether = false;
    // Group header: printed again at the top of every page its group
    // continues on.
    bool repeatOnPage = false;

    Label* addLabel(const QString& name, double l, double t, double w, double h, const QString& caption = {});
    Field* addField(const QString& name, double l, double t, double w, double h, const QString& dataField = {});
    Line* addLine(const QString& name, double x1, double y1, double x2, double y2);
    Shape* addShape(const QString& name, double l, double t, double w, double h);
    Image* addImage(const QString& name, double l, double t, double w, double h);
    SubReport* addSubReport(const QString& name, double l, double t, double w, double h);

    // Controls by name (nullptr when missing or of another kind).
    Control* control(const QString& name) const;
    Label* label(const QString& name) const;
    Field* field(const QString& name) const;
    Line* line(const QString& name) const;
    Shape* shape(const QString& name) const;
    Image* image(const QString& name) const;
    SubReport* subReport(const QString& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

private:
    template <class T> T* add(std::unique_ptr<T> c);
    SectionKind kind_;
    QString name_;
    std::vector<std::unique_ptr<Control>> controls_;
};


// The data control: a database file and a record source (a table name or a
// select statement). A bare table name and "select * from <table>" read the
// table in rowid order.
struct DataControl {
    QString databaseName;
    QString recordSource;
};

// Finds the open database behind a file path (the program's work file is
// already open); the engine's own fallback opens another file read-only and
// never creates one.
using DatabaseResolver = std::function<Database(const QString& path)>;
void setDatabaseResolver(DatabaseResolver resolver);

// Names the schema ("main", "work") of every table that a statement reads or
// writes without one: after FROM, JOIN, INTO and UPDATE, and in a FROM list.
// The work file is attached to the data file's connection, where a bare name
// would find a data-file table of the same name first. Text in quotes and
// subqueries in brackets are left as they are.
QString qualifyTables(const QString& sql, const QString& schema);

// A text control as it would be placed now, at its own place in its
// section (twips): its text with the output format applied, font and
// alignment; a page number or count field has no text yet.
PageItem placedText(const TextControl& control);

// Applies an output format to a value ("#,##0", "yy/mm/dd", ...).
using OutputFormatter = std::function<QString(const Value& value, const QString& pattern)>;
void setOutputFormatter(OutputFormatter formatter);
QString applyOutputFormat(const QString& text, const QString& pattern);

class Runner;

class Report : public std::enable_shared_from_this<Report> {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // --- page settings ---
    // A4 is 11906 x 16838 twips (the printer driver rounds 210 x 297 mm).
    // A code of paperDescs(), PaperCustom (customWidth x customHeight) or
    // PaperPrinterDefault; a run on a code the program does not know fails.
    int paperSize = PaperA4;
    double customWidth = 11905.5, customHeight = 8418.9;
    bool landscape = false;
    double leftMargin = 1440, rightMargin = 1440, topMargin = 1440, bottomMargin = 1440;
    double printWidth = 9026;  // the width of the printable band; columns divide it
    QString caption;           // preview window title
    int copies = 1;
    // Paper size as it lies (landscape swaps width and height), in twips.
    QSizeF paperTwips() const;

    // --- sections ---
    Section& pageHeader() { return *sections_[0]; }
    Section& groupHeader1() { return *sections_[1]; }
    Section& detail() { return *sections_[2]; }
    Section& groupFooter1() { return *sections_[3]; }
    Section& pageFooter() { return *sections_[4]; }
    Section& section(SectionKind k) { return *sections_[size_t(k)]; }
    // A control of any section by name.
    Control* control(const QString& name) const;
    Field* field(const QString& name) const;
    Label* label(const QString& name) const;

    // --- data ---
    DataControl data;
    // After the last row, blank rows (eof() true) follow until one would open a page.
    bool padAfterData = false;
    bool eof() const;
    // The current row's column; Null past the end. Throws DbError for a column
    // the source does not have.
    Value column(const QString& name) const;
    bool hasColumn(const QString& name) const;

    // --- during a run ---
    int pageNumber() const;  // the page being laid out, from 1
    // From Detail_Format: this row opens a new page.
    void newPageBefore() { newPageBefore_ = true; }
    // From an event: the run ends here; a Detail being formatted is not placed.
    void stop() { stopped_ = true; }

    // --- run and output ---
    // Lays out all pages from scratch. False on a failing source or an error
    // escaping an event: then there are no pages and lastError() says why.
    bool Restart();
    bool hasRun() const { return hasRun_; }
    const QString& lastError() const { return lastError_; }
    const std::vector<Page>& pages() const { return pages_; }
    // Removes the page at a 0-based index; an index without a page is passed over.
    void removePage(int index);

    // Opens a modeless preview window that owns a copy of the pages.
    void Show();
    // The job the printing calls print into, kept by the caller across the
    // sheets of one job (the print dialog shows for its first sheet only);
    // nullptr: every printing call is a job of its own, finished and its
    // outcome reported before the call returns.
    void setPrintJob(PrintJob* job) { printJob_ = job; }
    PrintJob* printJob() const { return printJob_; }
    // Prints all pages (running the report first if it has not run) as a
    // sheet of the print job; showDialog asks for the print dialog when the
    // job starts with this sheet. True when printed.
    bool PrintReport(bool showDialog);
    // Pages from..to (1-based, inclusive) as one sheet.
    bool PrintPages(int from, int to, bool showDialog);
    PrintResult lastPrintResult() const { return lastPrintResult_; }
    // The printed document's name and number (a slip number), proposed for
    // a PDF file; an empty name: the caption without its "プレビュー"; no
    // number: the date.
    QString documentName, documentNumber;
    QString printedDocumentName() const;
    // Writes the pages as PDF; nothing is left behind on failure.
    bool ExportPdf(const QString& path);

    // Called by the output for each page sent to a printer.
    void firePrintProgress() { PrintProgress(); }

protected:
    virtual void Initialize() {}
    virtual void ReportStart() {}
    virtual void PageStart() {}
    virtual void PageHeader_Format() {}
    virtual void PageHeader_BeforePrint() {}
    virtual void PageHeader_AfterPrint() {}
    virtual void GroupHeader1_Format() {}
    virtual void GroupHeader1_BeforePrint() {}
    virtual void GroupHeader1_AfterPrint() {}
    virtual void Detail_Format() {}
    virtual void Detail_BeforePrint() {}
    virtual void Detail_AfterPrint() {}
    virtual void GroupFooter1_Format() {}
    virtual void GroupFooter1_BeforePrint() {}
    virtual void GroupFooter1_AfterPrint() {}
    virtual void PageFooter_Format() {}
    virtual void PageFooter_BeforePrint() {}
    virtual void PageFooter_AfterPrint() {}
    virtual void PrintProgress() {}
    virtual void ReportEnd() {}

private:
    friend class Runner;
    void fire(SectionKind k, int phase);
    bool printSheet(const std::vector<Page>& pages, bool showDialog);
    void openData();
    void bindRow();

    std::unique_ptr<Section> sections_[5];
    bool initialized_ = false;
    bool hasRun_ = false;
    bool runFailed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QString lastError_;
    PrintResult lastPrintResult_ = PrintResult::Cancelled;
    PrintJob* printJob_ = nullptr;
    std::vector<Page> pages_;

    // run state
    Runner* runner_ = nullptr;
    bool newPageBefore_ = false;
    bool stopped_ = false;
    bool hasSource_ = false;
    bool padding_ = false;
    int row_ = 0;
    QStringList cols_;
    QHash<QString, int> colIndex_;  // case-folded column name -> index
    std::vector<std::vector<Value>> rows_;
    Database privateDb_;
    std::shared_ptr<Workspace> privateWs_;
};

}  // namespace report

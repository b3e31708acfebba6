/*
 * Holds the helpers that every report layout shares. InstallReportServices connects the report
 * engine to the program once, for database lookup, value formatting and messages; LayoutBase's
 * constructor calls it, so every layout gets these services. RunLayout, RunSheets and printInto
 * take a layout through Restart and then preview or print it, into the caller's PrintJob or a
 * local one, and show failures as a message. The remaining functions format dates by the 年号
 * setting, pick decimal patterns, blank out zeros, add page-number controls and size fonts through
 * 印字サイズWork.
 */
#include "app/reports/ReportFrame.h"

#include "app/printing/PrintForm.h"
#include "app/printing/TextFitting.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "platform/text/Format.h"

#include <QFileInfo>

using namespace report;

void InstallReportServices() {
    static bool installed = false;
    // The static flag turns every later call into a no-op, so constructing many layouts installs
    // the services only once.
    if (installed) return;
    installed = true;
    // Only a path that resolves to the same absolute file as DataEnv.WorkFilePath gets the shared
    // connection; an empty or different path gets a default-constructed Database.
    setDatabaseResolver([](const QString& path) -> Database {
        // The program's own work file is already open on the shared
        // connection; fetched at the moment of use, never cached.
        if (!path.isEmpty() && !DataEnv.WorkFilePath.isEmpty() &&
            QFileInfo(path).absoluteFilePath() == QFileInfo(DataEnv.WorkFilePath).absoluteFilePath())
            return DataEnv.WorkDB;
        return Database();
    });
    setOutputFormatter([](const Value& v, const QString& pattern) { return Format(v, pattern); });
    setPrintReporter([](const QString& text, bool error) {
        ShowMsg(error ? Msg::その他注意 : Msg::その他メッセージ, text);
    });
}

LayoutBase::LayoutBase() {
    InstallReportServices();
    data.databaseName = DataEnv.WorkFilePath;
}

void LayoutBase::ApplyStationery(const QString& 型番, int copy) { stationery.apply(*this, 型番, Current印刷フォーム(), copy); }

namespace {

bool reportFailure(const Report& layout) {
    ShowMsg(Msg::その他注意, QStringLiteral("帳票を作成できませんでした。\r\n%1").arg(layout.lastError()));
    return false;
}

// Prints into the caller's job, or into a job of this one call. The job
// itself reports where a PDF went and why printing failed.
bool printInto(Report& layout, PrintJob* job) {
    // The layout's earlier job is put back after printing, so the layout never keeps a pointer to
    // the local job, which is destroyed when this function returns.
    PrintJob* previous = layout.printJob();
    PrintJob own;
    PrintJob& used = job ? *job : own;
    layout.setPrintJob(&used);
    const bool printed = layout.PrintReport(!used.started());
    layout.setPrintJob(previous);
    // PrintReport runs a layout that has not run: a failing run has no pages.
    if (!printed && layout.lastPrintResult() == PrintResult::Failed && layout.pages().empty() && !used.started())
        return reportFailure(layout);
    // A local job is finished and reported here, and success needs both the layout's print and a
    // Printed result from the job; a caller's job is left open for FinishPrintJob.
    if (!job) {
        const PrintResult done = own.finish();
        own.report();
        return printed && done == PrintResult::Printed;
    }
    return printed;
}

}  // namespace

// When Restart fails, a job the caller passed in is abandoned before the message is shown, so no
// partial set of sheets is printed.
bool RunLayout(Report& layout, bool preview, PrintJob* job) {
    if (!layout.Restart()) {
        // The sheets already in the caller's job go nowhere: a job that
        // lacks one of its sheets is not what the user asked for.
        if (job) job->abandon();
        return reportFailure(layout);
    }
    // A run that keeps no pages (a slip without lines) shows and prints nothing.
    if (layout.pages().empty()) return false;
    if (preview) {
        layout.Show();
        return true;
    }
    return printInto(layout, job);
}

// Skips Restart, so it prints the pages from the layout's last run.
bool PrintLayoutOnly(Report& layout, PrintJob* job) { return printInto(layout, job); }

bool FinishPrintJob(PrintJob& job) {
    const PrintResult done = job.finish();
    job.report();
    return done == PrintResult::Printed;
}

// Sheets run from 1 to sheets, with prepare called before each one, and the loop stops at the
// first failure. For example, with sheets = 3 and prepare failing on sheet 2, the job is
// abandoned, afterRun runs only for sheet 1, and the result is false.
bool RunSheets(Report& layout, int sheets, SheetOutput output, const std::function<bool(int)>& prepare,
               const std::function<void(int)>& afterRun, PrintJob* job) {
    PrintJob own;
    PrintJob& used = job ? *job : own;
    // The job is named from the layout's document name and number before any sheet runs.
    used.proposeDocument(layout.printedDocumentName(), layout.documentNumber);
    bool whole = true;
    for (int n = 1; n <= sheets && whole; ++n) {
        if (prepare && !prepare(n)) {
            // The sheet could not be readied (reported by prepare).
            used.abandon();
            whole = false;
            break;
        }
        switch (output) {
        case SheetOutput::Preview: whole = RunLayout(layout, true); break;
        case SheetOutput::Print: whole = RunLayout(layout, false, &used); break;
        // reportFailure returns false, so whole is Restart's result, with the message shown when
        // it fails.
        case SheetOutput::None: whole = layout.Restart() || reportFailure(layout); break;
        }
        if (whole && afterRun) afterRun(n);
    }
    // Only a local print job that actually started is finished here; a caller's job stays open.
    if (!job && output == SheetOutput::Print && used.started()) return FinishPrintJob(own) && whole;
    return whole;
}

// An empty 年号 counts as western, so a fresh setting prints yyyy dates.
bool Is西暦() {
    const QString 年号 = 自社情報Settings.年号;
    return 年号.isEmpty() || 年号 == u"西暦";
}

// Month and day always come from the western form: 2003-04-05 gives "2003/04/05", so mm is "04"
// and dd is "05". The year box gets "2003", or in era mode the first three characters of the
// "gee/mm/dd" form.
void FillReceiptDate(report::Field* yy, report::Field* mm, report::Field* dd, const QDate& day) {
    const Value v{Date(day)};
    const QString western = Format(v, QStringLiteral("yyyy/mm/dd"));
    yy->text = Is西暦() ? western.left(4) : Format(v, QStringLiteral("gee/mm/dd")).left(3);
    mm->text = western.mid(5, 2);
    dd->text = western.right(2);
}

// The fields are looked up by their fixed names in the given section, so the stub's design must
// use these names.
void ReceiptStub::takeStub(const report::Section& s) {
    txt領収書番号 = s.field(QStringLiteral("txt領収書番号"));
    txtYY = s.field(QStringLiteral("txtYY"));
    txtMM = s.field(QStringLiteral("txtMM"));
    txtDD = s.field(QStringLiteral("txtDD"));
    txt領収書顧客名 = s.field(QStringLiteral("txt領収書顧客名"));
    txt領収書金額 = s.field(QStringLiteral("txt領収書金額"));
    txt但書 = s.field(QStringLiteral("txt但書"));
    txt領収書自社名 = s.field(QStringLiteral("txt領収書自社名"));
    txt領収書自社名2 = s.field(QStringLiteral("txt領収書自社名2"));
    txt領収書自社情報 = s.field(QStringLiteral("txt領収書自社情報"));
}

QString HeaderDatePattern() { return Is西暦() ? QStringLiteral("yyyy/mm/dd") : QStringLiteral("gee/mm/dd"); }

QString PrintDateText(const QDate& today) { return Format(Value(today), HeaderDatePattern()); }

// An empty date gives an empty result, and text that does not parse as a date is returned as it
// stands.
QString PeriodText(const QString& date) {
    if (date.isEmpty()) return {};
    const Date d = Date::parse(date);
    return d.isValid() ? Format(Value(d), HeaderDatePattern()) : date;
}

QString RowDateText(const QString& date, bool receiptList) {
    if (date.isEmpty()) return {};
    const Date d = Date::parse(date);
    if (!d.isValid()) return date;
    // Only an exact "和暦" selects an era pattern; any other value, empty included, gives
    // "yy/mm/dd".
    const QString pattern = 自社情報Settings.年号 == u"和暦"
                                ? (receiptList ? QStringLiteral("ee/mm/dd") : QStringLiteral("gee/mm/dd"))
                                : QStringLiteral("yy/mm/dd");
    return Format(Value(d), pattern);
}

// Each field is laid out at designSize, and the smallest size actually painted among the non-empty
// fields is then applied to all of them. If the design size is 12 and one field fits only at 10,
// every field gets 10; empty fields do not lower the size.
void ShareOneSize(std::initializer_list<report::Field*> fields, double designSize) {
    double size = designSize;
    for (report::Field* f : fields) {
        f->font.setSize(designSize);
        const PageItem it = placedText(*f);
        if (!it.text.isEmpty()) size = std::min(size, paintedText(it).font.pixelSize() / 20.0);  // 20 twips a point
    }
    for (report::Field* f : fields) f->font.setSize(size);
}

// Gives the height of the painted text below its first line, so one line gives 0; an empty painted
// box also gives 0.
double DepthBelowFirstLine(const report::Field& field) {
    const QRectF box = paintedBounds(placedText(field));
    if (box.isEmpty()) return 0;
    return std::max(0.0, box.bottom() - field.top - QFontMetricsF(fontFor(field.font)).height());
}

namespace {
// The settings screen stores a full-width plus, data from earlier products an ASCII one.
bool isBoth(const QString& s) { return s == u"数量＋単価" || s == u"数量+単価"; }
}  // namespace

bool Is数量小数(const QString& setting) { return setting == u"数量" || isBoth(setting); }
bool Is単価小数(const QString& setting) { return setting == u"単価" || isBoth(setting); }

// Counts rows in rowid order up to the last row matching the condition: with rowids 1 to 10 and
// the last match at 7, the result is 7. With no match, max() is NULL, the comparison is never
// true, and the count is 0.
int RowsThroughLastFilled(const QString& table, const QString& filled) {
    return DataEnv.WorkDB
        .scalar(QStringLiteral("select count(*) from %1 where rowid <= (select max(rowid) from %1 where %2)")
                    .arg(table, filled))
        .toInt();
}

// withDecimals ignores blankZero; "#,###" prints nothing for zero, while "#,##0" prints "0".
QString DecimalFormat(bool withDecimals, bool blankZero) {
    if (withDecimals) return QStringLiteral("#,##0.00");
    return blankZero ? QStringLiteral("#,###") : QStringLiteral("#,##0");
}

// Only the exact texts "0" and "0.00" are blanked; "0.0" or "-0" pass through unchanged.
QString BlankZero(const QString& text) {
    return text == u"0" || text == u"0.00" ? QString() : text;
}

QString MarkText(bool value, const QString& falseMark) { return value ? QStringLiteral("○") : falseMark; }

QString MoneyText(const QString& formatted) { return u'\\' + formatted; }

// The four controls sit side by side: caption at left–left+600, number at +600–+1100, slash at
// +1150–+1350 and count at +1400–+1900. The engine fills the number and the count through their
// summaries.
void AddPageNumber(Section& section, double left, double top, double fontSize) {
    Label* page = section.addLabel(QStringLiteral("lblPage"), left, top, 600, 300, QStringLiteral("Page"));
    report::Field* number = section.addField(QStringLiteral("txtPageNo"), left + 600, top, 500, 300);
    number->summary = Summary::PageNumber;
    number->align = HAlign::Right;
    Label* slash = section.addLabel(QStringLiteral("lblSlash"), left + 1150, top, 200, 300, QStringLiteral("/"));
    slash->align = HAlign::Center;
    report::Field* count = section.addField(QStringLiteral("txtPageCount"), left + 1400, top, 500, 300);
    count->summary = Summary::PageCount;
    for (TextControl* c : std::initializer_list<TextControl*>{page, number, slash, count}) c->font.setSize(fontSize);
}

// Works through the shared 印字サイズWork record: the inputs are written, Calc印字サイズ runs, and its
// FitFontSize is returned, so the record holds this call's values afterwards.
int FitFontSize(const QString& text, double widthMm, int mode) {
    印字サイズWork.FitText = text;
    印字サイズWork.FitWidth = widthMm;
    印字サイズWork.FitFlag = mode;
    Calc印字サイズ();
    return 印字サイズWork.FitFontSize;
}

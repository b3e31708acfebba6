#pragma once
// What every report layout shares: the engine's services for this program
// (the work file through DataEnv, output formats through Format), the run
// protocol between a printing screen and its layout, and the header items,
// date and number rules of the lists.

#include "app/reports/Stationery.h"
#include "platform/report/Report.h"

#include <QDate>
#include <functional>
#include <QString>

// Points the engine at this program's work file and formats; idempotent.
void InstallReportServices();

// Base of every layout: services installed, data control on the work file,
// list fonts and the design margins of 1440.
//
// A stationery layout binds its controls to the 印刷フォーム row in its
// constructor (stationery.margins, .title, .part, .block, .visibleBy ...)
// and calls ApplyStationery in its start event; it never applies an offset,
// title, font or switch of the row itself.
class LayoutBase : public report::Report {
public:
    LayoutBase();
    // Applies the current print job's 印刷フォーム row (the slot
    // 印刷フォームSlot names) as the 型番's editor set it to every bound
    // control; copy (1-3) picks a copy's own line font and switches. An
    // unknown 型番 throws, which fails the run with its reason.
    void ApplyStationery(const QString& 型番, int copy = 0);

protected:
    StationeryBindings stationery;
};

// The run protocol: runs the layout, then previews it or prints it. A
// failing run is reported through ShowMsg and nothing partial is shown or
// printed: the caller's job is then abandoned with the sheets it held. Printing goes into the caller's job, which keeps the choices of
// its first sheet's print dialog for the later sheets (no dialog then), or,
// without a job, into a job of this call alone. A job tells the user where a
// PDF file went (no printer installed) and why printing failed. True when
// the pages were shown or printed; a cancelled dialog gives false, and so
// does a run that keeps no pages, which shows and prints nothing.
bool RunLayout(report::Report& layout, bool preview, report::PrintJob* job = nullptr);
// For the screens that print without restarting first: PrintReport runs the
// layout itself. Same reporting as RunLayout.
bool PrintLayoutOnly(report::Report& layout, report::PrintJob* job = nullptr);
// Ends a job of several sheets and reports its outcome; true when printed.
bool FinishPrintJob(report::PrintJob& job);

// The sheet loop of the print routines: one layout instance runs once per
// sheet. prepare(n) readies sheet n (from 1: its work table, hand-over
// values, 印刷フォームSlot) and returns false to end the loop there. Each run
// is then previewed (a window per sheet), printed into one job whose dialog
// shows before sheet 1 only, or only laid out (None); afterRun(n) sees it.
// A failing run or prepare (each reported) abandons the job; either, or a
// cancelled dialog, ends the loop. The job is
// the caller's when given (the caller finishes it), else one of this loop,
// named after the layout's document and number, finished and reported here.
// True when every sheet was shown, printed or laid out.
enum class SheetOutput { Preview, Print, None };
bool RunSheets(report::Report& layout, int sheets, SheetOutput output, const std::function<bool(int sheet)>& prepare,
               const std::function<void(int sheet)>& afterRun = {}, report::PrintJob* job = nullptr);

// The rows of a work table ("work.w見積明細"), in stored order, up to and
// including the last row that meets `filled` (an SQL condition on its
// columns); 0 when no row does. A plain-paper slip's page total covers them,
// so a line after an empty row inside the lines is not dropped.
int RowsThroughLastFilled(const QString& table, const QString& filled);

// --- dates by 自社情報Settings.年号 (Null or empty counts as "西暦") ---
bool Is西暦();
// A receipt stub's date: the year as the stub has room for it ("2024", or
// the era's letter and year "R06"), the month and the day in two digits.
void FillReceiptDate(report::Field* yy, report::Field* mm, report::Field* dd, const QDate& day);

// The fields of a receipt stub (N-420's sheet, B-650's page footer).
struct ReceiptStub {
    // Takes them from their section by name, once they are added.
    void takeStub(const report::Section& s);

    report::Field* txt領収書番号 = nullptr;
    report::Field* txtYY = nullptr;
    report::Field* txtMM = nullptr;
    report::Field* txtDD = nullptr;
    report::Field* txt領収書顧客名 = nullptr;
    report::Field* txt領収書金額 = nullptr;
    report::Field* txt但書 = nullptr;
    report::Field* txt領収書自社名 = nullptr;
    report::Field* txt領収書自社名2 = nullptr;
    report::Field* txt領収書自社情報 = nullptr;
};
// The header's pattern: "yyyy/mm/dd" for "西暦", else "gee/mm/dd".
QString HeaderDatePattern();
// The print date of a list header.
QString PrintDateText(const QDate& today);
// A period end for the header; empty stays empty, text that is no date prints as given.
QString PeriodText(const QString& date);
// A date in a list row: "gee/mm/dd" ("ee/mm/dd" in the receipt list) when
// 年号 is "和暦", else "yy/mm/dd"; empty stays empty, text that is no date
// prints as given.
QString RowDateText(const QString& date, bool receiptList = false);

// --- text as it prints ---
// A row of figures in one size: each field back at `designSize` points, then
// all at the largest size at which every one of them prints whole (a figure
// too wide for its field shrinks, and its neighbours with it), so that they
// share one baseline when they share one top.
void ShareOneSize(std::initializer_list<report::Field*> fields, double designSize);
// How far a field's text, as it prints now, reaches below one line of the
// field's own font (twips; 0 for a single line or nothing): how far a rule
// under the name must move down to stay beneath its last line.
double DepthBelowFirstLine(const report::Field& field);

// --- numbers ---
// Whether the decimal setting ("使用しない", "数量", "単価", "数量＋単価",
// the last also stored with an ASCII plus) covers quantities / unit prices.
bool Is数量小数(const QString& setting);
bool Is単価小数(const QString& setting);
// The two-decimal or whole-number format for a Field under a setting.
QString DecimalFormat(bool withDecimals, bool blankZero = true);
// "0" and "0.00" print blank where a layout asks for it.
QString BlankZero(const QString& text);
// "○" for True; for False the layout's mark ("" or "×").
QString MarkText(bool value, const QString& falseMark = {});
// The money sign in front of a formatted amount, nothing between them.
QString MoneyText(const QString& formatted);

// Adds "Page" n "/" m to a section: a right-aligned page number and a
// left-aligned page count, Left and Top of the "Page" caption given.
void AddPageNumber(report::Section& section, double left, double top, double fontSize = 12);

// The largest size from 12 points down at which a name fits a width in
// millimetres (mode 0, 1 or 2, as the layouts call the text fitting).
int FitFontSize(const QString& text, double widthMm, int mode = 0);

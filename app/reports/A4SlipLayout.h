#pragma once
// What the slips on plain A4 share (the sales slip rpt納品書A401, the
// quotation Rpt見積書A401, the purchase slip rpt仕入伝票A401): the ruled line
// table under its column headings, a fixed number of rows a page counted by
// the layout itself, a page total from the handed-over line count, and the
// pages past that total removed at the end of the run.

#include "app/reports/ReportFrame.h"

class A4SlipLayout : public LayoutBase {
public:
    int pageTotal() const { return pageTotal_; }

protected:
    explicit A4SlipLayout(int rowsPerPage) : rowsPerPage_(rowsPerPage) {}

    // The column headings 商品名, 数量, 単位, 単価, 金額 (`names` in that
    // order, 12 points bold, centred, at `captionTop`) and the heading's
    // rules, `top` being the upper rule (twips); the last column's rule runs
    // down to top + `lastRuleDepth`.
    static void addHeading(report::Section& header, double top, double captionTop, const char16_t* const (&names)[5],
                           double lastRuleDepth);
    // A row's rules: the column verticals `height` high and the bottom rule
    // at 270; `bottomFirst` declares the bottom rule before the verticals.
    static void addRowRules(report::Section& detail, double height, bool bottomFirst);

    // Sets the page total for the run and starts the counts afresh: the
    // handed-over line count or, when more, the rows of the work file's
    // `table` through its last row that is `filled` (an SQL condition), in
    // pages of rowsPerPage. Returns that line count.
    int countPages(const QString& table, const QString& filled);
    // Before a row: a new page when the current one is full; with
    // `stopPastTotal`, a full page beyond the last ends the run instead.
    void breakPage(bool stopPastTotal);
    void Detail_BeforePrint() override { ++rowCount_; }
    // The run lays out every row of the table: the pages past the total go
    // (every page when the total is 0).
    void ReportEnd() override;

    // Quantities and unit prices with or without decimals as the decimals
    // setting (売上小数, 仕入小数) says.
    static void setDecimals(report::Field* quantity, report::Field* price, const QString& setting);
    // The name and company blocks bound to the row's fonts and switches.
    void bindBlocks(report::Field* customerName, report::Field* customerInfo, report::Field* companyName,
                    report::Field* companyInfo, report::Field* companyName2);
    // Every rule and box of the three sections in 白紙罫線色.
    void colorRules();

    // Takes the controls every A4 slip has, once its tables are added, and
    // hides the row's bold and memo flags.
    void takeControls();

    report::Field* txtNo = nullptr;
    report::Field* txtCday = nullptr;
    report::Field* txt担当 = nullptr;
    report::Field* txt顧客名 = nullptr;
    report::Field* txt敬称 = nullptr;
    report::Field* txt自社名 = nullptr;
    report::Field* txt自社名2 = nullptr;
    report::Field* txt自社情報 = nullptr;
    report::Field* txt商品名 = nullptr;
    report::Field* txt数量 = nullptr;
    report::Field* txt単価 = nullptr;
    report::Field* txtメモ = nullptr;

    int rowCount_ = 0;   // rows placed on the current page
    int pageCount_ = 0;  // pages begun
    int pageTotal_ = 0;  // pages to output

private:
    const int rowsPerPage_;
};

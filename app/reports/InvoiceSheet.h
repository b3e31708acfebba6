#pragma once
// The detailed invoices on the maker's stationery B-610, B-620, B-630,
// B-640 and the invoice part of B-650: one customer's invoice for one billing period. The stationery holds
// rules and captions; the layout prints the variable texts: a page header
// with customer, company, issue date, period, page number and the totals row
// (amounts on page 1, asterisks on later pages), and one line per row of
// w請求明細印刷.
//
// The layouts differ in their control tables and in the members of
// InvoiceSheetDesc; everything they do is here. The texts the invoices with
// a receipt or two copies share (company block, dates, period) are the free
// functions below.

#include "app/reports/ReportFrame.h"

#include "platform/db/Value.h"

#include <QString>

// "[発行日]  " and the date, "yyyy年mm月dd日" or, unless 年号 is "西暦" (Null
// and "" count as 西暦), "gggee年mm月dd日"; the zero date gives "".
QString InvoiceIssueDateText(const Date& issued);
// A date of the invoice texts in the same pattern; text that is no date
// prints as it stands.
QString InvoiceDateText(const QString& date);
// "[請求期間] " start " ～ " end when both ends are set, else "".
QString InvoicePeriodText(const QString& start, const QString& end);
// The company block of 自社情報Settings: postal code, address, telephone and
// fax on one line, the three banks aligned under each other; each line only
// when its setting is not empty, each ending in "\r\n".
QString InvoiceCompanyBlock();
// An amount of the totals row: "##,###,###,##0", a minus sign for negatives.
QString InvoiceAmountText(Money amount);

// The controls the invoices on B-610, B-620, B-630, B-640, B-640B (its
// sub-report) and B-650 (its invoice and its sub-report) share: the header's
// customer, company, date, period, page and totals row, and the line fields:
// date, slip number, product, quantity and unit price each with its
// decimals, unit, amount and, but on B-630 and B-640, the memo flag; B-620
// also the running balance.
enum class InvoiceStationery { B610, B620, B630, B640, B640B, B650 };
void AddInvoiceHeader(report::Section& header, InvoiceStationery which);
void AddInvoiceLines(report::Section& detail, InvoiceStationery which);

enum class InvoiceCustomerBlock {
    AllLines,         // "〒" always, both address lines even when empty
    AddressWhenSet,   // "〒" always, each address line only when set
    AddressAndPhone,  // as AddressWhenSet, then "TEL " and " FAX " (or "FAX ") when set
    PostalWhenSet,    // "〒" and the code only when set, both address lines always
};

struct InvoiceSheetDesc {
    const char16_t* 型番;
    const char16_t* caption;
    bool halfA4;             // the custom paper 11905.5 x 8418.9 twips, copies by 印刷部数
    double printWidth;
    double leftBase, topBase;          // margins LM + leftBase, TM + topBase
    double rightMargin, bottomMargin;  // bottomMargin 0: the layout's 500 stays
    double headerHeight, detailHeight, footerHeight;
    double titleBase;        // txtTitle at T1 + titleBase; 0: no title
    InvoiceCustomerBlock customer;
    double companyNameTop;   // 0: the design top
    double companyName2Top, companyInfoTop;  // the block moves up to companyName2Top without a second name
    bool quantityTotal;      // lbl数量計 / txt数量計 under 数量計印刷
    const char16_t* mask;    // later pages
    const char16_t* taxMask;
    bool discountMaskAlways; // later pages mask the discount even when it is 0
    bool totalPageFromCaller;  // txtTotalPage from 請求書印刷データ.TotalPage
    double fitWidth;         // 0: names keep their design size
    int fitMode;
    bool memoBold;           // memo lines bold under メモ太字
    bool unitCut;            // units cut to 4 bytes of CP932
    bool copiesFromCaller = false;  // copies by 印刷部数 on A4 too
    bool linesInSubReport = false;  // no data of its own: the lines run in a SubReport of the detail
};

class InvoiceSheet : public LayoutBase {
protected:
    explicit InvoiceSheet(const InvoiceSheetDesc& desc);
    // Called by each layout's constructor once its control tables are added:
    // takes the controls the events fill, by name, once, and binds the
    // stationery row.
    void takeControls();

    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    void fillTotals(bool firstPage);

    const InvoiceSheetDesc& desc_;
    int pageCounter_ = 0;  // the page whose header is being formatted, from 1
    report::Field* txtTitle_ = nullptr;
    report::Field* txt顧客情報_ = nullptr;
    report::Field* txt顧客名_ = nullptr;
    report::Field* txt印刷日付_ = nullptr;
    report::Field* txt自社名_ = nullptr;
    report::Field* txt自社名2_ = nullptr;
    report::Field* txt自社情報_ = nullptr;
    report::Field* txt請求期間_ = nullptr;
    report::Field* txtTotalPage_ = nullptr;
    report::Label* lbl数量計_ = nullptr;
    report::Field* txt数量計_ = nullptr;
    report::Label* lbl入金値引_ = nullptr;
    report::Field* txt前回請求_ = nullptr;
    report::Field* txt入金計_ = nullptr;
    report::Field* txt入金値引_ = nullptr;
    report::Field* txt繰越_ = nullptr;  // not on B-620
    report::Field* txt売上計_ = nullptr;
    report::Field* txt税計_ = nullptr;
    report::Field* txt合計金額_ = nullptr;
    report::Field* txt商品名_ = nullptr;
    report::Field* txt単位_ = nullptr;
    report::Field* txtメモ_ = nullptr;
};

#pragma once
// The print data of invoices and ledger cards, without widgets: the
// addressee, the invoice print record 請求書印刷データ, the detail tables
// w請求明細印刷 (dedicated stationery) and w請求明細 (A4), the summary
// invoice rows of w合計請求書印刷 and the card rows of w売上一覧印刷, all
// filled from the sales list's rows (w売上一覧) and the figures the caller
// hands over. The layouts are run by the caller.
//
// Work-table fills run in one work-file transaction through one prepared
// insert; every routine throws DbError and then leaves its table as it was.
// Money is Currency; a figure the caller has not got is Null.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// Who an invoice is addressed to: the customer of that name in 顧客マスタ,
// or, for a name without a row, the name alone with every other field empty.
struct InvoiceAddressee {
    QString 名称;     // 印刷名 when set, else the customer's name
    QString 郵便番号, 住所1, 住所2, 電話番号, 敬称;
    bool known = false;  // the name has a master row
};
// Loads the customer into Current顧客 as well (the figures' bill-to).
InvoiceAddressee LoadInvoiceAddressee(const QString& name);

// The figures an invoice prints, as the caller holds them; Null: none.
struct InvoiceFigures {
    Value 繰越, 売上計, 税計, 入金額, 入金値引, 残高, 売上合計;
    Value 数量計;
    std::optional<QDate> 開始, 終了;
};

// Clears 請求書印刷データ and writes the addressee, the figures (an empty
// figure gives 0) and the period ("yyyy/mm/dd", empty without a date).
void Set請求書印刷データ(const InvoiceAddressee& to, const InvoiceFigures& f);

// A quantity or price split for the dedicated stationery: the whole part
// cut toward zero, and the first two digits after the point as text, cut,
// without sign ("  " for a whole number). Null gives Null and Null.
std::pair<Value, Value> SplitDecimals(const Value& v);

// Pages of `lines` detail lines at `perPage` a page, at least 1.
int InvoicePages(int lines, int perPage);

// One printable row (its 商品名 is not Null) of the sales list, or of
// w請求明細 (which has its columns), in stored order.
struct InvoiceLine {
    Value 行番号, 日付, 伝票番号, 商品名, 数量, 単位, 単価, 金額, 残高, メモ, lno;
};
std::vector<InvoiceLine> ReadInvoiceLines(const QString& table = QStringLiteral("w売上一覧"));

// What the copy remembers from one line to the next (and from sheet to
// sheet): a 日付 or 伝票番号 equal to the one remembered prints blank.
struct InvoiceLineCarry {
    Value 日付;
    Value 伝票番号 = Value(0);
};
// Which columns of w請求明細印刷 a print fills besides the line itself;
// a column left out stays Null.
struct InvoiceLineColumns {
    bool lno = false;
    bool 数量小数 = true, 単価小数 = true;
    bool メモ = true;
};
// Empties w請求明細印刷 and writes the lines.
void Write請求明細印刷(std::span<const InvoiceLine> lines, InvoiceLineCarry& carry, const InvoiceLineColumns& columns = {});
// The whole list: w請求明細印刷 from w売上一覧; returns the lines written.
int Fill請求明細印刷();
// w請求明細: every row of w売上一覧, whole.
void Fill請求明細();
// Rows of w請求明細 whose 商品名 is not Null.
int GetLine請求書();

// A summary invoice on B-810, one row of w合計請求書印刷 per copy.
struct SummaryInvoice {
    InvoiceAddressee to;
    bool addressee = true;  // false: no name line and no customer block
    std::optional<QDate> 印刷日;
    std::optional<QDate> 開始, 終了;
    Value 前回請求額, 入金額, 税額, 繰越額, 税抜額, 合計金額;
};
// The figures of a summary invoice from the sales list's header: receipts
// with their discounts, carried over = brought forward - receipts, before
// tax = including tax - tax, so that the columns add up to the balance.
void SetSummaryFigures(SummaryInvoice& s, const InvoiceFigures& f);
// "〒" and the postal code, the address lines and "TEL " and the number,
// each only when set, lines joined by CR LF.
QString SummaryCustomerBlock(const InvoiceAddressee& to);
// The company's postal code, address, "TEL "/"  FAX " line and the bank
// lines switched on for slips, each only when set.
QString SummaryCompanyBlock();
// The date text of the summary invoice: "yyyy/mm/dd", or "gggee年mm月dd日"
// unless 年号 is "西暦" (Null or empty count as 西暦).
QString SummaryDateText(const QDate& d);
// The period text: start " ～ " end, with "請求期間  " before an era start; Null when both are missing.
Value SummaryPeriodText(const std::optional<QDate>& start, const std::optional<QDate>& end);
// Empties w合計請求書印刷 unless appending, then adds `copies` identical rows
// (copies below 1 add none).
void Add合計請求書(const SummaryInvoice& s, int copies, bool append = false);

// A ledger card table (w売上一覧印刷, w仕入一覧印刷): n - 1 blank rows for
// start line n (伝票番号 Null; numbered by 行番号 on LG-920), then every row
// of its list table, which has the same columns. Returns the rows written.
// The table names are the program's own, never outside text.
int Fill一覧印刷(const QString& listTable, const QString& printTable, int startLine, bool numberBlankRows);

// The copies a copies box stands for: empty, 0 or below give 1.
int CopiesOf(const Value& box);

#pragma once
// The print data of batch invoicing, one customer at a time: the bill-to's
// ledger rows of the period as invoice lines, and the figures of the
// detailed invoice on dedicated stationery, of the A4 invoice and of the
// summary invoice, each computed from the customer ledger by bill-to name
// 請求先名. A period is from its first day 00:00:00 to its last day
// 23:59:59; an opening row (kind 0) dated inside it adds to the balance
// brought forward, so that every invoice ends on the ledger's balance.
// Names are bound parameters. Every routine throws DbError.
#include "app/printing/InvoicePrintData.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// w請求明細: the bill-to's rows of the period in ledger order, less kind 16,
// kind 5 of "内税" and, under 売上内税消費税表示 "しない", kind 6; receipts,
// discounts and slip payments negated; no slip number on receipts and
// opening rows; a zero price or quantity empty unless 単価数量ゼロ表示.
// Returns the rows written (明細行数: nameless rows included).
int Fill請求明細一括(const QString& 請求先名, QDate start, QDate end);

// 請求書印刷データ for the detailed invoice on dedicated stationery: the
// addressee (印刷名 when set), 印刷日付 today, the issue date, the period,
// the lines of w請求明細 into w請求明細印刷 with the decimals 売上小数 asks
// for, and the ledger figures: included tax of lines taxed per invoice
// worked out by the rate of the first day and the customer's rounding (the
// company's when it has none). Returns the lines written to w請求明細印刷.
int SetPrnData請求書専用伝票_一括請求(const QString& 請求先名, QDate start, QDate end, std::optional<QDate> issued);
// 請求書印刷データ for the A4 invoice: the addressee by 名称, 印刷日付
// today, the period, four sums and 入金値引 0.
void SetPrnData請求書A4_一括請求(const QString& 請求先名, QDate start, QDate end);
// One customer's detailed invoice in one work-file transaction: the lines
// into w請求明細, then the A4 figures (a4) or the dedicated stationery's
// figures and print lines. rows: the lines of w請求明細 (明細行数); lines:
// those of w請求明細印刷 (0 on A4).
struct BatchPrepared {
    int rows = 0, lines = 0;
};
BatchPrepared Prepare一括請求書(const QString& 請求先名, QDate start, QDate end, std::optional<QDate> issued, bool a4);
// The summary invoice of one customer: a name without a master row prints
// no addressee; the print date is today when none is given.
SummaryInvoice Calc合計請求書一括(const QString& 請求先名, QDate start, QDate end, std::optional<QDate> printDate);
// w合計請求書印刷 for the batch: emptied, then `copies` rows of each
// customer's summary invoice in the order given, all in one work-file
// transaction that does not wait for the disk (rows for this run's print
// alone). A failure leaves the table as it was.
void Fill合計請求書一括(const QStringList& names, QDate start, QDate end, std::optional<QDate> printDate, int copies);

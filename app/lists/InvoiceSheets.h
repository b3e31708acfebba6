#pragma once
// The two-part invoice B-640B as the sales list and batch invoicing print
// it: the invoice's lines ten to a sheet on one layout instance, the
// figures of 請求書印刷データ (set by the caller) on sheet 1, a sheet with
// figures only while something is owed, nothing when no line and no
// balance. The print dialog shows before sheet 1 of the job only.
#include "app/printing/InvoicePrintData.h"
#include "app/reports/ReportFrame.h"

#include <vector>

// False when a sheet failed, the dialog was cancelled or a sheet's data
// could not be written (reported).
bool RunB640BSheets(const std::vector<InvoiceLine>& lines, int copies, SheetOutput output,
                    report::PrintJob* job = nullptr);

#pragma once
// The detailed invoice on B-620 stationery, A4 portrait: a title, no
// carried-forward amount, the customer's running balance on every line,
// page number and count from the engine.

#include "app/reports/DetailInvoiceSheet.h"

class rpt請求明細620 : public DetailInvoiceSheet {
public:
    rpt請求明細620() : DetailInvoiceSheet(InvoiceStationery::B620) {}
};

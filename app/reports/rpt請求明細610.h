#pragma once
// The detailed invoice on B-610 stationery, A4 portrait: the carried-forward
// amount in the totals row, units cut to 4 bytes, page number and count from
// the engine.

#include "app/reports/DetailInvoiceSheet.h"

class rpt請求明細610 : public DetailInvoiceSheet {
public:
    rpt請求明細610() : DetailInvoiceSheet(InvoiceStationery::B610) {}
};

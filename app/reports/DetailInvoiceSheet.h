#pragma once
// The detailed invoices on B-610 and B-620 stationery, A4 portrait, page
// number and count from the engine: B-610 with the carried-forward amount in
// the totals row and units cut to 4 bytes; B-620 with a title, no
// carried-forward amount and the customer's running balance on every line.
// They differ only by their columns of the description table
// (DetailInvoiceSheet.cpp) and of the invoices' controls (InvoiceSheet.cpp).

#include "app/reports/InvoiceSheet.h"

class DetailInvoiceSheet : public InvoiceSheet {
protected:
    // B-610 or B-620.
    explicit DetailInvoiceSheet(InvoiceStationery which);
};

#pragma once
// The detailed invoices on B-610 and B-620 stationery, A4 portrait, page
// number and count from the engine: B-610 with the carried-forward amount in
// the totals row and units cut to 4 bytes; B-620 with a title, no
// carried-forward amount and the customer's running balance on every line.
// They differ only by their columns of the tables in DetailInvoiceSheet.cpp.

#include "app/reports/InvoiceSheet.h"

enum class DetailInvoiceStationery { B610, B620 };

class DetailInvoiceSheet : public InvoiceSheet {
protected:
    explicit DetailInvoiceSheet(DetailInvoiceStationery which);
};

#pragma once
// The detailed invoice on B-630 stationery, A4 portrait: a title, the
// customer's telephone and fax, two-line-high lines without fitting, masks
// of nine (tax: eight) asterisks on later pages.

#include "app/reports/InvoiceSheet.h"

class rptB630 : public InvoiceSheet {
public:
    rptB630();
};

#pragma once
// The detailed invoice on B-640 stationery: a half-A4 sheet (210 x 148.5
// mm) of its own size, ten lines a page, the page count and the copies from
// the caller, names fitted to their field.

#include "app/reports/InvoiceSheet.h"

class rptB640 : public InvoiceSheet {
public:
    rptB640();
};

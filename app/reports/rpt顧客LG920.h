#pragma once
// The customer ledger on LG-920 cards: 25 lines a card at TM 0, product
// names fitted to their two lines; the list screens print it page by page.

#include "app/reports/LedgerSheet.h"

class rpt顧客LG920 : public LedgerSheet {
public:
    rpt顧客LG920();
};

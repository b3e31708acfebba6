#pragma once
// The customer ledger on LG-910 cards: 30 lines a card at TM 0.

#include "app/reports/LedgerSheet.h"

class rpt顧客LG910 : public LedgerSheet {
public:
    rpt顧客LG910();
};

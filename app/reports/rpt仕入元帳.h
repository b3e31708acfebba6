#pragma once
// The supplier ledger on LG-910 cards: 30 lines a card at TM 0.

#include "app/reports/LedgerSheet.h"

class rpt仕入元帳 : public LedgerSheet {
public:
    rpt仕入元帳();
};

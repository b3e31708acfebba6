#pragma once
// The purchase list: every ledger row of the purchase list screen, A4
// landscape; long product names print smaller.

#include "app/reports/SlipList.h"

class rpt仕入一覧 : public SlipList {
public:
    rpt仕入一覧();
};

#pragma once
// The sales list: every ledger row of the sales list screen, A4 landscape.

#include "app/reports/SlipList.h"

class rpt売上一覧 : public SlipList {
public:
    rpt売上一覧();
};

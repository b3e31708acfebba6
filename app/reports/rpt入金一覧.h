#pragma once
// The receipt list: one line per receipt row of the receipt list screen.

#include "app/reports/MoneyList.h"

class rpt入金一覧 : public MoneyList {
public:
    rpt入金一覧();
};

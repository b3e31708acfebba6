#pragma once
// The payment list: one line per payment row of the payment list screen.

#include "app/reports/MoneyList.h"

class rpt出金一覧 : public MoneyList {
public:
    rpt出金一覧();
};

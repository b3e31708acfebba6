#pragma once
// "月計表": the period's sales, purchases, gross profit, receipts and
// payments one ruled line a month, under the period's totals.

#include "app/reports/TotalsLayout.h"

class rpt売上月計 : public TotalsLayout {
public:
    rpt売上月計();

protected:
    void Detail_Format() override;

private:
    report::Field* txt月;
};

#pragma once
// "日計表": the period's sales, purchases, gross profit, receipts and
// payments one ruled line a day, under the period's totals and averages.

#include "app/reports/TotalsLayout.h"

class rpt売上日計 : public TotalsLayout {
public:
    rpt売上日計();

protected:
    void Detail_Format() override;

private:
    report::Field* txt日;
};

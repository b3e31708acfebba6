#pragma once
// The customer list: the ticked customers of the customer master screen,
// two lines each (name, telephone and postal code; the two address lines),
// in the order the screen listed them.

#include "app/reports/ReportFrame.h"

class rpt顧客一覧 : public LayoutBase {
public:
    rpt顧客一覧();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;

private:
    // The controls the events fill, made in the constructor.
    report::Field* txt区分;
    report::Field* txt印刷日;
};

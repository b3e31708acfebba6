#pragma once
// The customer details: one block of seven labelled rows per customer of
// w顧客マスタ, in name order.

#include "app/reports/ReportFrame.h"

class rpt顧客詳細 : public LayoutBase {
public:
    rpt顧客詳細();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    // The controls the events fill, made in the constructor.
    report::Field* txt区分;
    report::Field* txt印刷日;
    report::Field* txt締日;
    report::Field* txt支払日;
};

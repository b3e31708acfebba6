#pragma once
// The supplier details: one block of five labelled rows per supplier of
// w仕入先マスタ, in reading order.

#include "app/reports/ReportFrame.h"

class rpt仕入先一覧 : public LayoutBase {
public:
    rpt仕入先一覧();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    // The controls the events fill, made in the constructor.
    report::Field* txt印刷日;
    report::Field* txt締日;
};

#pragma once
// One copy of the N-450 sales slip: header, up to 14 rows and the totals
// line, which keeps its place on the sheet whatever the number of rows.

#include "app/reports/SlipCopyLayout.h"

class rptN450明細 : public SlipCopyLayout {
public:
    rptN450明細();

protected:
    void ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;
};

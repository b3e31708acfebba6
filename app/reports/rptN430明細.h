#pragma once
// One copy of the N-430 sales slip: header with logo, the sheet's up to six
// rows and the totals on the six-row grid. Each instance's start counts
// PrintPageNo up, which makes it copy 1 (top) or 2 with that copy's line
// font, colour and columns; a copy without unit prices or amounts prints no
// totals.

#include "app/reports/SlipCopyLayout.h"

class rptN430明細 : public SlipCopyLayout {
public:
    rptN430明細();

protected:
    void ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    int copy_ = 0;
};

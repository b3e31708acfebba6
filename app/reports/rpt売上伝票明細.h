#pragma once
// One copy of the N-410 sales slip: header, the sheet's up to six rows and
// the totals on the six-row grid. The sheet layout attaches one new instance
// per copy; each instance's start counts PrintPageNo up, which makes it copy
// 1, 2 or 3 (top to bottom) with that copy's line font, colour and columns.

#include "app/reports/SlipCopyLayout.h"

class rpt売上伝票明細 : public SlipCopyLayout {
public:
    rpt売上伝票明細();

protected:
    void ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    int copy_ = 0;
};

#pragma once
// One copy of the N-420 sales slip: header, the sheet's up to six rows and
// the totals on the six-row grid. Both copies of a sheet print the same.

#include "app/reports/SlipCopyLayout.h"

class rptN420明細 : public SlipCopyLayout {
public:
    rptN420明細();

protected:
    void ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;
};

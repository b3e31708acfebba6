#pragma once
// One sheet of the N-450 stationery: two copies of the slip page
// ("売上伝票(控)", "売上伝票"), each a new rptN450明細, with their titles
// and remark lines. One instance serves every sheet of a print job.

#include "app/reports/ReportFrame.h"

class rptN450 : public LayoutBase {
public:
    rptN450();

protected:
    void ReportStart() override;
    void Detail_Format() override;
    void ReportEnd() override;

private:
    report::SubReport* copies_[2];
    report::Field* remarks_[2];
};

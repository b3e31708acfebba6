#pragma once
// One sheet of the N-430 stationery: two copies of the slip page ("納品書",
// "請求書" by default), each a new rptN430明細, with their titles and
// remark lines. One instance serves every sheet of a print job.

#include "app/reports/ReportFrame.h"

class rptN430 : public LayoutBase {
public:
    rptN430();

protected:
    void ReportStart() override;
    void Detail_Format() override;
    void ReportEnd() override;

private:
    report::SubReport* copies_[2];
    report::Field* remarks_[2];
};

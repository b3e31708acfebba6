#pragma once
// One sheet of the N-440 stationery: a single slip filling the A4 sheet,
// header, up to 43 rows and the totals at the foot; "******" in the totals
// before the slip's last sheet. One instance serves every sheet of a job.

#include "app/reports/SlipCopyLayout.h"

class rptN440 : public SlipCopyLayout {
public:
    rptN440();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;
    void PageFooter_Format() override;

private:
    report::Field* txtタイトル;
};

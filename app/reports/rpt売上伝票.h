#pragma once
// One sheet of the N-410 stationery: three copies of the slip page stacked on
// A4 (by default "納品書", "請求書", "納品書(控)"), each a new
// rpt売上伝票明細 in its SubReport, with the copy titles and remark lines.
// One instance serves every sheet of a print job.

#include "app/reports/ReportFrame.h"

class rpt売上伝票 : public LayoutBase {
public:
    rpt売上伝票();

protected:
    void ReportStart() override;
    void Detail_Format() override;
    void ReportEnd() override;

private:
    report::SubReport* copies_[3];
    report::Field* remarks_[3];
};

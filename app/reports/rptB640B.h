#pragma once
// The two-part invoice page on B-640B stationery, A4 portrait: two frames,
// each running a new rptB640B明細 (the invoice above, the issuer's copy
// below), and their titles. The caller keeps one instance for a whole
// invoice and restarts it for every page, PrintPageNo set to 0 before each.
// A half grows to its 7170 twips and pushes the lower half and its title
// down.

#include "app/reports/ReportFrame.h"

class rptB640B : public LayoutBase {
public:
    rptB640B();

protected:
    void ReportStart() override;
    void ReportEnd() override;

private:
    report::SubReport* sub1_;
    report::SubReport* sub2_;
};

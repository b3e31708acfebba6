#pragma once
// One sheet of the stationery that stacks two copies of the sales slip page
// (N-420, N-430, N-450): each copy a new instance of the sheet's copy layout
// in its SubReport, each with its title and a remark line repeating the
// slip's 備考. The sheets differ only by a row of the table in
// TwoCopySheet.cpp; N-420 adds its receipt stub below the copies. One
// instance serves every sheet of a print job.

#include "app/reports/ReportFrame.h"

enum class TwoCopyStationery { N420, N430, N450 };
struct TwoCopySheetDesc;

class TwoCopySheet : public LayoutBase {
protected:
    explicit TwoCopySheet(TwoCopyStationery which);

    void ReportStart() override;
    void Detail_Format() override { fillRemarks(); }
    void ReportEnd() override;

    // Both remark lines: the slip's 備考.
    void fillRemarks();

private:
    const TwoCopySheetDesc& desc_;
    report::SubReport* copies_[2];
    report::Field* remarks_[2];
};

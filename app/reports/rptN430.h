#pragma once
// One sheet of the N-430 stationery: two copies of the slip page ("納品書",
// "請求書" by default), each a new rptN430明細, with their titles and
// remark lines.

#include "app/reports/TwoCopySheet.h"

class rptN430 : public TwoCopySheet {
public:
    rptN430() : TwoCopySheet(TwoCopyStationery::N430) {}
};

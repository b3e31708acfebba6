#pragma once
// One sheet of the N-450 stationery: two copies of the slip page
// ("売上伝票(控)", "売上伝票"), each a new rptN450明細, with their titles
// and remark lines.

#include "app/reports/TwoCopySheet.h"

class rptN450 : public TwoCopySheet {
public:
    rptN450() : TwoCopySheet(TwoCopyStationery::N450) {}
};

#pragma once
// The customer ranking by sales, or the supplier ranking by purchases, in
// the order the ranking screen wrote them.

#include "app/reports/ReportFrame.h"

class rpt売上順位 : public LayoutBase {
public:
    rpt売上順位();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;

private:
    report::Label* lblタイトル;
    report::Label* lbl名称;
    report::Field* cday;
    report::Field* txt開始日付;
    report::Field* txt終了日付;
    report::Field* txt合計;
    report::Field* num伝票数;
};

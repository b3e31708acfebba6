#pragma once
// The product ranking, sales or purchase side: products by amount with
// their quantities and shares, in the order the ranking screen wrote them.

#include "app/reports/ReportFrame.h"

class rpt売上商品順位 : public LayoutBase {
public:
    rpt売上商品順位();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    report::Label* lblタイトル;
    report::Field* cday;
    report::Field* txt開始日付;
    report::Field* txt終了日付;
    report::Field* txt合計数量;
    report::Field* txt合計;
    report::Field* txt名称;
    report::Field* txt数量;
};

#pragma once
// The stock list: quantities, unit prices and value of the listed products,
// A4 landscape, in the order the stock list screen chose.

#include "app/reports/ReportFrame.h"

class rpt在庫一覧 : public LayoutBase {
public:
    rpt在庫一覧();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    report::Field* txt合計;
    report::Label* lbl商品区分;
    report::Field* txt商品区分;
    report::Field* txt在庫数;
    report::Field* txt在庫単価;
    report::Field* txt在庫金額;
    report::Field* txt適正在庫数;
    report::Field* txt単価;
    report::Field* txt仕入単価;
    report::Field* txt在庫管理;
};

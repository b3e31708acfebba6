#pragma once
// The product list of the product master screen, A4 landscape: two lines
// per product with prices, stock and marks, the name fitted to its box.

#include "app/reports/ReportFrame.h"

class rpt商品リスト : public LayoutBase {
public:
    rpt商品リスト();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    // The controls the events fill, made in the constructor.
    report::Field* txt印刷日;
    report::Field* txt区分;
    report::Field* txt名称;
    report::Field* txtクイック;
    report::Field* txt売上非課税;
    report::Field* txt仕入非課税;
    report::Field* txt在庫管理;
    report::Field* txt単価;
    report::Field* txt仕入単価;
    report::Field* txt在庫単価;
    report::Field* txt在庫数;
    report::Field* txt適正在庫数;
    report::Field* txt在庫金額;
};

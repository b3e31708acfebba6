#pragma once
// A quotation on the Q-310 stationery: title, date, number, customer and
// company blocks, and on the first page the terms, seal-box titles and
// total; the lines (then the tax rows or the note row) flow onto as many
// pages as they need, "Page" n "/" m in the corner.

#include "app/reports/ReportFrame.h"

class rpt見積書310 : public LayoutBase {
public:
    rpt見積書310();

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    int pageCounter_ = 1;
    report::Label* lblタイトル;
    report::Field* txtcday;
    report::Field* txtNo;
    report::Field* txt顧客情報;
    report::Field* txt顧客名;
    report::Field* txt自社名;
    report::Field* txt自社名2;
    report::Field* txt自社情報;
    report::Field* txt合計金額;
    report::Field* firstPage_[10];  // terms, seal titles and total: first page only
    report::Field* txt商品名;
    report::Field* txt数量小数部;
    report::Field* txt単価小数部;
};

#pragma once
// The sales list and the purchase list: one design, the differences in a
// table. A landscape list of the ledger rows the list screen shows, under a
// header with the name, the period, the six totals as the screen displayed
// them and the framed column headings.

#include "app/reports/ReportFrame.h"

struct SlipListDesc {
    const char16_t* caption;
    const char16_t* title;
    const char16_t* nameCaption;
    const char16_t* recordSource;
    const char16_t* totalsHeading;  // one caption setting six headings over the totals
    const char16_t* rowHeading1;    // date, slip number and product name
    const char16_t* rowHeading2;    // unit, quantity, unit price, amount, balance
    double topMargin, rightMargin;  // twips
    double headerHeight, detailHeight;
    double totalsHeadingTop, totalsTop, bandTop, bandHeight;
    bool purchase;  // the purchase side: 仕入小数, and long product names in 11 points
};

class SlipList : public LayoutBase {
public:
    explicit SlipList(const SlipListDesc& desc);

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    const SlipListDesc& desc_;
    report::Field* txt名称;
    report::Field* txt開始日付;
    report::Field* txt終了日付;
    report::Field* txt印刷日;
    report::Field* txt繰越;
    report::Field* txt合計;
    report::Field* txt税計;
    report::Field* txt入金額;
    report::Field* txt残高計;
    report::Field* txt伝票枚数;
    report::Field* txt日付;
    report::Field* txt商品名;
    report::Field* txt数量;
    report::Field* txt単価;
};

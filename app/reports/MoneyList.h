#pragma once
// The receipt list and the payment list: one design, the differences in a
// table. A portrait list of the money rows the list screen shows, under a
// header with the name, the period, the handed-over total and (payments)
// the money-kind selection.

#include "app/reports/ReportFrame.h"

struct MoneyListDesc {
    const char16_t* caption;
    const char16_t* title;
    const char16_t* nameCaption;
    const char16_t* totalCaption;
    const char16_t* nameHeading;
    const char16_t* recordSource;
    const char16_t* nameColumn;
    const char16_t* amountColumn;
    double headerHeight, detailHeight, footerHeight, width;  // twips
    bool payments;  // the payment list: money-kind item, caption always shown, era rows with the letter
};

class MoneyList : public LayoutBase {
public:
    explicit MoneyList(const MoneyListDesc& desc);

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;

private:
    const MoneyListDesc& desc_;
    report::Label* lbl名称;
    report::Label* lbl金種;
    report::Field* txt名称;
    report::Field* txt開始日付;
    report::Field* txt終了日付;
    report::Field* txt合計;
    report::Field* txt金種選択;
    report::Field* txt印刷日;
    report::Field* txt日付;
};

#pragma once
// Customer address labels on the K-210 sheet: 12 labels of 86.4 x 42.3 mm,
// two across and six down, filled across then down from the label the
// work table's leading empty rows skip to. Fixed geometry, no 印刷フォーム row.

#include "app/reports/ReportFrame.h"

class rptTack9146 : public LayoutBase {
public:
    rptTack9146();

protected:
    void ReportStart() override;
    void Detail_Format() override;

private:
    report::Label* Label1;
    report::Field* txt郵便番号;
};

#pragma once
// One copy of the N-410 sales slip: header, the sheet's up to six rows and
// the totals on the six-row grid. The sheet layout attaches one new instance
// per copy; each instance's start counts PrintPageNo up, which makes it copy
// 1, 2 or 3 (top to bottom) with that copy's line font, colour and columns.

#include "app/reports/ReportFrame.h"

class rpt売上伝票明細 : public LayoutBase {
public:
    rpt売上伝票明細();

protected:
    void ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;
    void GroupFooter1_Format() override;

private:
    int copy_ = 0;
    report::Field* txtカレントページ;
    report::Field* txtトータルページ;
    report::Field* txt日付;
    report::Field* txt伝票番号;
    report::Field* txt担当者;
    report::Field* txt顧客情報;
    report::Field* txt顧客名;
    report::Field* txt自社名;
    report::Field* txt自社名2;
    report::Field* txt自社情報;
    report::Field* txt商品名;
    report::Field* txt入金計;
    report::Field* txt税抜計;
    report::Field* txt税計;
    report::Field* txt合計;
};

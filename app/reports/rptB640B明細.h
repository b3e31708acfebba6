#pragma once
// One half of the two-part invoice sheet on B-640B stationery: the invoice
// head (page, customer, company, logo, dates, totals) in GroupHeader1 and
// up to ten lines, padded by GroupFooter1 to ten line pitches, so that
// every half is 3770 + 10 x 340 = 7170 twips high. Each instance counts
// itself a copy through PrintPageNo (1 the invoice, 2 the issuer's copy)
// and takes that copy's line font, colour and print switches.

#include "app/reports/ReportFrame.h"

class rptB640B明細 : public LayoutBase {
public:
    rptB640B明細();
    int copy() const { return copy_; }

protected:
    void ReportStart() override;
    void GroupHeader1_Format() override;
    void Detail_Format() override;

private:
    int copy_ = 0;
    // Switches of the row that choose texts, not controls: set by
    // ApplyStationery like every switch; they print nothing.
    report::Label telSwitch_{QStringLiteral("顧客電話番号印刷")};
    report::Label faxSwitch_{QStringLiteral("顧客FAX番号印刷")};
    report::Field* txtPage;
    report::Field* txtTotalPage;
    report::Field* txt印刷日付;
    report::Field* txt自社名;
    report::Field* txt自社名2;
    report::Field* txt自社情報;
    report::Field* txt顧客情報;
    report::Field* txt顧客名;
    report::Field* txt請求期間;
    report::Label* lbl入金値引;
    report::Field* txt前回請求;
    report::Field* txt入金計;
    report::Field* txt入金値引;
    report::Field* txt繰越;
    report::Field* txt売上計;
    report::Field* txt税計;
    report::Field* txt合計金額;
    report::Field* txt商品名;
};

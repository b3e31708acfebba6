#pragma once
// The detailed invoice on plain A4 paper: the layout draws its own form
// (title, customer and company blocks, a box of the period's totals, a
// ruled line table) in the 白紙罫線色 of its row. 33 ruled rows a page; the
// last page is filled up with empty ruled rows. Totals and the period on
// page 1 only; "Page n / m" with m counted before the run.

#include "app/reports/ReportFrame.h"

class rpt請求書 : public LayoutBase {
public:
    rpt請求書();
    static constexpr int LinesPerPage = 33;

protected:
    void ReportStart() override;
    void PageHeader_Format() override;
    void Detail_Format() override;
    void Detail_BeforePrint() override;

private:
    int lineCount_ = 0;  // rows printed on the current page
    int pageTotal_ = 0;  // shown in tcp
    int pageCount_ = 0;  // page headers formatted so far
    report::Field* txt顧客情報;
    report::Field* txt顧客名;
    report::Field* txt敬称;
    report::Field* txt請求期間;
    report::Line* Line19;
    report::Label* lbl印刷日付;
    report::Field* txtCday;
    report::Field* tcp;
    report::Field* txt自社名;
    report::Field* txt自社名2;
    report::Field* txt自社情報;
    report::Label* lbl入金値引;
    report::Field* txt前回請求額;
    report::Field* txt入金計;
    report::Field* txt入金値引;
    report::Field* txt繰越;
    report::Field* txt売上計;
    report::Field* txt税計;
    report::Field* txt残高計;
    report::Label* lbl数量計;
    report::Field* txt数量計;
    report::Field* txt日付;
    report::Field* txt商品名;
    report::Field* txt数量;
    report::Field* txt単位;
    report::Field* txt単価;
    std::vector<report::Field*> detailFields_;  // emptied on the padding rows
};

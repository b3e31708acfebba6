#pragma once
// Summary invoices on B-810 stationery: an A4 sheet of three forms, one
// form per row of w合計請求書印刷 (totals only, no lines). Each form's texts
// stand at their base tops plus the offset of the form's place on the
// sheet: TM1, TM2 + 230 or TM3 + 450 twips.

#include "app/reports/ReportFrame.h"

#include <array>
#include <utility>
#include <vector>

class rpt合計請求書B810 : public LayoutBase {
public:
    rpt合計請求書B810();

protected:
    void ReportStart() override;
    void Detail_Format() override;

private:
    int formCount_ = 0;  // forms laid out so far in this run
    // The three places of a form on the sheet: ApplyStationery sets each
    // one's top to its offset (TMn + base); they print nothing.
    std::array<report::Label, 3> places_{report::Label(QStringLiteral("place1")), report::Label(QStringLiteral("place2")),
                                         report::Label(QStringLiteral("place3"))};
    // The form's controls with their base tops.
    std::vector<std::pair<report::Control*, double>> placed_;
    report::Field* txt印刷日;
    report::Field* txt自社名2;
    report::Field* txt自社情報;
    report::Field* txt前回請求額;
    report::Field* txt入金額;
    report::Field* txt繰越額;
};

#pragma once
// What the sales slips on dedicated stationery share (the copy layouts of
// N-410, N-420 and N-430, and N-440 whose one copy is the page itself): the work table of the sheet's rows, the header's date, page n/m,
// slip number, customer name, person in charge and totals texts, and the
// totals row pinned to the stationery's row grid, blank before the slip's
// last sheet. Each copy layout declares its own controls (the names below
// are required) and fills its own blocks.

#include "app/reports/ReportFrame.h"

// The stationery a copy layout prints on; indexes the boxes of the controls
// every copy has.
enum class SlipCopyStationery { N410, N420, N430, N440, N450 };

class SlipCopyLayout : public LayoutBase {
protected:
    // The row grid: `gridRows` rows; a missing row counts `gapStep` twips;
    // the footer is `footerBase` high with its totals at `totalsBase`, both
    // below the gap; before the last sheet the totals print blank ("　"
    // before tax, the others empty) or, with `stars`, "******" all four.
    struct Grid {
        int gridRows;
        double gapStep, footerBase, totalsBase = 0;
        bool stars = false;
    };
    explicit SlipCopyLayout(Grid grid) : grid_(grid) {}
    // Adds the controls every copy has, in their boxes on `which`: to
    // `header` the page n/m, the slip's date, number and person, the customer
    // and company blocks (N-440: the company block first); to the detail the
    // row fields and the memo and bold flags (none on N-420), both hidden; to
    // `footer` the totals. Then takes them.
    void addCopyControls(SlipCopyStationery which, report::Section& header, report::Section& footer);
    void addCopyControls(SlipCopyStationery which) { addCopyControls(which, groupHeader1(), groupFooter1()); }
    // Takes the shared controls from the sections, after they are added:
    // the header's from `header` (the group header of a copy, the page
    // header of a one-copy slip), the totals from `footer`.
    void takeControls(report::Section& header, report::Section& footer);
    void takeControls() { takeControls(groupHeader1(), groupFooter1()); }

    // Record source: the rows of the sheet being printed.
    void openRows();
    // Date, page n/m, slip number, customer name, person in charge, totals.
    void fillHeader();
    // The company name lines of the bodies with a free header (N-410,
    // N-430): under 自社情報印刷, the row's own name, else the company's.
    void fillCompanyNames();
    // Their company block: the row's own text, else composed from the company settings.
    void fillCompanyBlock();
    // The plain bodies (N-420, N-440, N-450): under 自社情報印刷 the company's
    // name lines and block from the company settings; without it they stay
    // as they are, or with `clearWhenOff` empty.
    void fillCompanySettings(bool clearWhenOff);
    // Their name and company blocks: the row's faces and bold, its sizes or
    // 16 points (names) and 11 (blocks); no offsets.
    void bindPlainBlocks();

    // Footer height and totals Top from 印刷明細行数 (clamped to the grid),
    // and the totals blanked before the last sheet.
    void placeTotals();

    report::Field* txtカレントページ = nullptr;
    report::Field* txtトータルページ = nullptr;
    report::Field* txt日付 = nullptr;
    report::Field* txt伝票番号 = nullptr;
    report::Field* txt担当者 = nullptr;
    report::Field* txt顧客情報 = nullptr;
    report::Field* txt顧客名 = nullptr;
    report::Field* txt自社名 = nullptr;
    report::Field* txt自社名2 = nullptr;
    report::Field* txt自社情報 = nullptr;
    report::Field* txt商品名 = nullptr;
    report::Field* txtメモ = nullptr;  // the row's memo flag, hidden
    report::Field* txt入金計 = nullptr;
    report::Field* txt税抜計 = nullptr;
    report::Field* txt税計 = nullptr;
    report::Field* txt合計 = nullptr;

private:
    Grid grid_;
};

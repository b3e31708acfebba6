/*
 * Lists every supplier row of w仕入先マスタ in the work file, sorted by ふりがな, as a five-row labelled
 * block. The constructor builds the sections and keeps the two fields the events rewrite.
 * ReportStart sets the margins and the query at each run. The page header stamps today's date, and
 * each block blanks a zero closing day.
 */
#include "app/reports/rpt仕入先一覧.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/reports/ControlTable.h"

using namespace report;

rpt仕入先一覧::rpt仕入先一覧() {
    // The print width, also the length of both rules.
    constexpr double Width = 10380;
    // The five rows of a supplier's block: tops in twips, 280 apart.
    constexpr double R1 = 20, R2 = 300, R3 = 580, R4 = 860, R5 = 1140, H = 280;

    caption = QStringLiteral("仕入先一覧プレビュー");
    printWidth = Width;
    // The 810-twip header holds the title box, whose bottom is at 520, and the rule at 780.
    pageHeader().height = 810;
    AddControls(pageHeader(), {
        {Ctl::Shape, u"Shape1", 0, 0, 2700, 520},
        {Ctl::Label, u"lblTitle", 150, 50, 2400, 420, u"仕入先情報", 16, true},
        {Ctl::Label, u"lbl印刷日", 5000, 100, 800, 300, u"印刷日"},
        {Ctl::Field, u"txt印刷日", 5850, 100, 1700, 300},
        {Ctl::Line, u"Line1", 0, 780, Width, 780},
    });
    // The page number stands at x 8400, to the right of the print date.
    AddPageNumber(pageHeader(), 8400, 100);
    txt印刷日 = pageHeader().field(QStringLiteral("txt印刷日"));

    // The fifth row ends at 1140 + 280 = 1420, so the rule at 1440 is the block's last mark inside
    // 1455.
    detail().height = 1455;
    AddControls(detail(), {
        {Ctl::Label, u"lbl名称", 0, R1, 1000, H, u"名称"},
        {Ctl::Field, u"txt名称", 1050, R1, 4450, H, u"名称", 12, true},
        {Ctl::Label, u"lblふりがな", 5600, R1, 1000, H, u"ふりがな"},
        {Ctl::Field, u"txtふりがな", 6650, R1, 3700, H, u"ふりがな", 12, true},

        {Ctl::Label, u"lbl郵便番号", 0, R2, 1000, H, u"郵便番号"},
        {Ctl::Field, u"txt郵便番号", 1050, R2, 1250, H, u"郵便番号", 12, true},
        {Ctl::Label, u"lbl住所1", 2400, R2, 700, H, u"住所1"},
        {Ctl::Field, u"txt住所1", 3150, R2, 7200, H, u"住所1", 12, true},
        {Ctl::Label, u"lbl住所2", 2400, R3, 700, H, u"住所2"},
        {Ctl::Field, u"txt住所2", 3150, R3, 7200, H, u"住所2", 12, true},

        {Ctl::Label, u"lbl電話番号", 0, R4, 1000, H, u"電話番号"},
        {Ctl::Field, u"txt電話番号", 1050, R4, 1750, H, u"電話番号", 12, true},
        {Ctl::Label, u"lbl敬称", 2900, R4, 600, H, u"敬称"},
        {Ctl::Field, u"txt敬称", 3550, R4, 1250, H, u"敬称", 12, true},
        {Ctl::Label, u"lbl税区分", 4900, R4, 800, H, u"税区分"},
        {Ctl::Field, u"txt税区分", 5750, R4, 1250, H, u"税区分", 12, true},
        {Ctl::Label, u"lbl税端数", 7100, R4, 800, H, u"税端数"},
        {Ctl::Field, u"txt税端数", 7950, R4, 1250, H, u"税端数", 12, true},

        {Ctl::Label, u"lbl税処理", 0, R5, 1000, H, u"税処理"},
        {Ctl::Field, u"txt税処理", 1050, R5, 1250, H, u"税処理", 12, true},
        {Ctl::Label, u"lbl締日", 2400, R5, 600, H, u"締日"},
        {Ctl::Field, u"txt締日", 3050, R5, 700, H, u"締日", 12, true},
        {Ctl::Line, u"Line1", 0, 1440, Width, 1440},
    });
    // Detail_Format reads this field's text back and replaces it for each supplier.
    txt締日 = detail().field(QStringLiteral("txt締日"));
    // A zero-height footer takes no room at a page's foot.
    pageFooter().height = 0;
}

void rpt仕入先一覧::ReportStart() {
    landscape = false;
    leftMargin = 1000;
    topMargin = 600;
    rightMargin = 500;
    bottomMargin = 500;
    data.databaseName = DataEnv.WorkFilePath;
    // Sorting by ふりがな gives reading order rather than table order.
    data.recordSource = QStringLiteral("select * from w仕入先マスタ order by ふりがな;");
}

// Set for each page header, so every page carries the date of printing.
void rpt仕入先一覧::PageHeader_Format() { txt印刷日->text = PrintDateText(Today()); }

// A closing day of 0 means none: it prints blank.
void rpt仕入先一覧::Detail_Format() { txt締日->text = BlankZero(txt締日->text); }

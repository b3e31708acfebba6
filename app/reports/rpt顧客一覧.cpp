/*
 * Lays out and runs the customer list. The constructor builds a page header with title, print
 * date, category and page number, and a two-line detail for each row of the work table w顧客一覧印刷.
 * ReportStart sets the margins and the data source before the run, and PageHeader_Format fills the
 * category and the date on every page.
 */
#include "app/reports/rpt顧客一覧.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"

using namespace report;

rpt顧客一覧::rpt顧客一覧() {
    constexpr double Width = 10365;

    caption = QStringLiteral("顧客一覧プレビュー");
    printWidth = Width;
    pageHeader().height = 1380;
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblTitle", 0, 0, 2500, 450, u"顧客一覧", 16, true},
        {Ctl::Label, u"lbl印刷日", 5300, 100, 800, 300, u"印刷日"},
        {Ctl::Field, u"txt印刷日", 6150, 100, 1700, 300},
        {Ctl::Label, u"lbl区分", 0, 600, 600, 300, u"区分"},
        {Ctl::Field, u"txt区分", 650, 600, 4000, 300},
        {Ctl::Shape, u"Shape1", 0, 1000, Width, 340},
        // One caption sets the three headings over their columns (0, 5800, 8400).
        {Ctl::Label, u"lblHeading", 60, 1040, Width - 120, 280,
         u"名　称　/　住所1　　　　　　　　　　　　　　　　電話番号　/　住所2　　　　　郵便番号"},
    });
    AddPageNumber(pageHeader(), 8400, 100);
    txt印刷日 = pageHeader().field(QStringLiteral("txt印刷日"));
    txt区分 = pageHeader().field(QStringLiteral("txt区分"));

    detail().height = 570;
    AddControls(detail(), {
        {Ctl::Field, u"txt名称", 0, 0, 5685, 285, u"名称", 12, true},
        {Ctl::Field, u"txt電話番号", 5800, 0, 2500, 285, u"電話番号"},
        {Ctl::Field, u"txt郵便番号", 8400, 0, 1900, 285, u"郵便番号"},
        {Ctl::Field, u"txt住所1", 0, 285, 5685, 285, u"住所1"},
        {Ctl::Field, u"txt住所2", 5800, 285, 4500, 285, u"住所2"},
        {Ctl::Line, u"Line1", 0, 565, Width, 565},
    });
    // No page footer is printed; the page number lives in the header.
    pageFooter().height = 0;
}

void rpt顧客一覧::ReportStart() {
    landscape = false;
    leftMargin = 1000;
    rightMargin = 500;
    bottomMargin = 500;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("select * from w顧客一覧印刷");
    // Repeats the constructor's detail height; 570 holds the two 285-twip rows.
    detail().height = 570;
}

void rpt顧客一覧::PageHeader_Format() {
    // The category text comes from the shared print hand-over record that the list screen fills.
    txt区分->text = 一覧印刷データ.顧客区分選択;
    txt印刷日->text = PrintDateText(Today());
}

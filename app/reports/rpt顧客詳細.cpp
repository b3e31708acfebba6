/*
 * Lays out and runs the customer details report from w顧客マスタ in the work file, ordered by name. The
 * constructor builds a header with title, print date, category and page number, and a detail block
 * of seven label-and-field rows per customer. ReportStart sets the margins and the query.
 * PageHeader_Format fills the category and today's date on each page, and Detail_Format blanks
 * zero closing and paying days before each block prints. Only four controls are kept as members,
 * because the events write to only these four.
 */
#include "app/reports/rpt顧客詳細.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"

using namespace report;

rpt顧客詳細::rpt顧客詳細() {
    constexpr double Width = 10800;
    // The seven rows of a customer's block: tops in twips, 300 apart.
    constexpr double R1 = 20, R2 = 320, R3 = 620, R4 = 920, R5 = 1220, R6 = 1520, R7 = 1820, H = 300;

    caption = QStringLiteral("顧客詳細プレビュー");
    printWidth = Width;
    // 840 leaves room for the rule at 820.
    pageHeader().height = 840;
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblTitle", 0, 0, 3500, 450, u"顧客一覧(詳細)", 16, true},
        {Ctl::Label, u"lbl印刷日", 5700, 100, 800, 300, u"印刷日"},
        {Ctl::Field, u"txt印刷日", 6550, 100, 1700, 300},
        {Ctl::Label, u"lbl区分", 0, 480, 600, 300, u"区分"},
        {Ctl::Field, u"txt区分", 650, 480, 4000, 300},
        {Ctl::Line, u"Line1", 0, 820, Width, 820},
    });
    // The page number sits to the right of the print date, at the same top of 100.
    AddPageNumber(pageHeader(), 8800, 100);
    txt印刷日 = pageHeader().field(QStringLiteral("txt印刷日"));
    txt区分 = pageHeader().field(QStringLiteral("txt区分"));

    // 2150 covers the seven rows (the last ends at 1820 + 300 = 2120) plus the rule at 2140.
    detail().height = 2150;
    AddControls(detail(), {
        {Ctl::Label, u"lbl名称", 0, R1, 1200, H, u"名称"},
        {Ctl::Field, u"txt名称", 1250, R1, 4250, H, u"名称", 12, true},
        {Ctl::Label, u"lblふりがな", 5600, R1, 1000, H, u"ふりがな"},
        {Ctl::Field, u"txtふりがな", 6650, R1, 4100, H, u"ふりがな", 12, true},

        {Ctl::Label, u"lbl郵便番号", 0, R2, 1200, H, u"郵便番号"},
        {Ctl::Field, u"txt郵便番号", 1250, R2, 1200, H, u"郵便番号", 12, true},
        {Ctl::Label, u"lbl住所", 2550, R2, 600, H, u"住所"},
        {Ctl::Field, u"txt住所1", 3200, R2, 3700, H, u"住所1", 12, true},
        {Ctl::Field, u"txt住所2", 6950, R2, 3800, H, u"住所2", 12, true},

        {Ctl::Label, u"lbl電話番号", 0, R3, 1200, H, u"電話番号"},
        {Ctl::Field, u"txt電話番号", 1250, R3, 1600, H, u"電話番号", 12, true},
        {Ctl::Label, u"lblFAX", 2950, R3, 500, H, u"FAX"},
        {Ctl::Field, u"txtFAX", 3500, R3, 1600, H, u"FAX", 12, true},
        {Ctl::Label, u"lbl敬称", 5200, R3, 550, H, u"敬称"},
        {Ctl::Field, u"txt敬称", 5800, R3, 900, H, u"敬称", 12, true},
        {Ctl::Label, u"lbl税区分", 6800, R3, 800, H, u"税区分"},
        {Ctl::Field, u"txt税区分", 7650, R3, 1000, H, u"税区分", 12, true},
        {Ctl::Label, u"lbl税端数", 8750, R3, 800, H, u"税端数"},
        {Ctl::Field, u"txt税端数", 9600, R3, 1150, H, u"税端数", 12, true},

        {Ctl::Label, u"lbl税処理", 0, R4, 1200, H, u"税 処 理"},
        {Ctl::Field, u"txt税処理", 1250, R4, 1100, H, u"税処理", 12, true},
        {Ctl::Label, u"lbl売上区分", 2450, R4, 1000, H, u"売上区分"},
        {Ctl::Field, u"txt売上区分", 3500, R4, 1100, H, u"売上区分", 12, true},
        {Ctl::Label, u"lbl締日", 4700, R4, 550, H, u"締日"},
        {Ctl::Field, u"txt締日", 5300, R4, 500, H, u"締日", 12, true},
        {Ctl::Label, u"lbl支払日", 5900, R4, 800, H, u"支払日"},
        {Ctl::Field, u"txt支払日", 6750, R4, 500, H, u"支払日", 12, true},
        {Ctl::Label, u"lbl支払月", 7350, R4, 800, H, u"支払月"},
        {Ctl::Field, u"txt支払月", 8200, R4, 1300, H, u"支払月", 12, true},

        {Ctl::Label, u"lbl登録日", 0, R5, 1200, H, u"登 録 日"},
        {Ctl::Field, u"txt登録日", 1250, R5, 1500, H, u"登録日", 12, true},
        {Ctl::Label, u"lbl請求先名", 2850, R5, 1000, H, u"請求先名"},
        {Ctl::Field, u"txt請求先名", 3900, R5, 5000, H, u"請求先名", 12, true},

        {Ctl::Label, u"lbl印刷名", 0, R6, 1200, H, u"印 刷 名"},
        {Ctl::Field, u"txt印刷名", 1250, R6, 4250, H, u"印刷名", 12, true},
        {Ctl::Label, u"lblMail", 5600, R6, 600, H, u"Mail"},
        {Ctl::Field, u"txtMail", 6250, R6, 4500, H, u"Mail"},

        {Ctl::Label, u"lbl備考", 0, R7, 1200, H, u"備　　　考"},
        {Ctl::Field, u"txt備考", 1250, R7, 9500, H, u"備考"},
        {Ctl::Line, u"Line1", 0, 2140, Width, 2140},
    });
    // Only the two day fields are kept from the detail, because Detail_Format is the only code
    // that rewrites detail text.
    txt締日 = detail().field(QStringLiteral("txt締日"));
    txt支払日 = detail().field(QStringLiteral("txt支払日"));
    pageFooter().height = 0;
}

void rpt顧客詳細::ReportStart() {
    landscape = false;
    leftMargin = 800;
    topMargin = 500;
    rightMargin = 200;
    bottomMargin = 200;
    data.databaseName = DataEnv.WorkFilePath;
    // Unlike the customer list, this report sorts in its own query, by 名称.
    data.recordSource = QStringLiteral("select * from w顧客マスタ order by 名称;");
    // Repeats the constructor's 2150.
    detail().height = 2150;
}

void rpt顧客詳細::PageHeader_Format() {
    txt区分->text = 一覧印刷データ.顧客区分選択;
    txt印刷日->text = PrintDateText(Today());
}

// A closing or paying day of 0 means none: it prints blank.
void rpt顧客詳細::Detail_Format() {
    // The field already holds its value as text at this point, so BlankZero works on that text.
    // For example, a closing day of 0 prints nothing while 20 prints 20.
    txt締日->text = BlankZero(txt締日->text);
    txt支払日->text = BlankZero(txt支払日->text);
}

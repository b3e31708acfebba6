#include "app/reports/rpt顧客詳細.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"

using namespace report;

namespace {
const LayoutRegistration<rpt顧客詳細> registration(QStringLiteral("rpt顧客詳細"));
constexpr double Width = 10800;
// The seven rows of a customer's block: tops in twips, 300 apart.
constexpr double R1 = 20, R2 = 320, R3 = 620, R4 = 920, R5 = 1220, R6 = 1520, R7 = 1820, H = 300;
}  // namespace

rpt顧客詳細::rpt顧客詳細() {
    caption = QStringLiteral("顧客詳細プレビュー");
    printWidth = Width;
    pageHeader().height = 840;
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblTitle", 0, 0, 3500, 450, u"顧客一覧(詳細)", 16, true},
        {Ctl::Label, u"lbl印刷日", 5700, 100, 800, 300, u"印刷日"},
        {Ctl::Field, u"txt印刷日", 6550, 100, 1700, 300},
        {Ctl::Label, u"lbl区分", 0, 480, 600, 300, u"区分"},
        {Ctl::Field, u"txt区分", 650, 480, 4000, 300},
        {Ctl::Line, u"Line1", 0, 820, Width, 820},
    });
    AddPageNumber(pageHeader(), 8800, 100);
    txt印刷日 = pageHeader().field(QStringLiteral("txt印刷日"));
    txt区分 = pageHeader().field(QStringLiteral("txt区分"));

    detail().height = 2150;
    AddControls(detail(), {
        {Ctl::Label, u"lbl名称", 0, R1, 850, H, u"名称"},
        {Ctl::Field, u"txt名称", 900, R1, 4600, H, u"名称", 12, true},
        {Ctl::Label, u"lblふりがな", 5600, R1, 1000, H, u"ふりがな"},
        {Ctl::Field, u"txtふりがな", 6650, R1, 4100, H, u"ふりがな", 12, true},

        {Ctl::Label, u"lbl郵便番号", 0, R2, 850, H, u"郵便番号"},
        {Ctl::Field, u"txt郵便番号", 900, R2, 1400, H, u"郵便番号", 12, true},
        {Ctl::Label, u"lbl住所", 2400, R2, 600, H, u"住所"},
        {Ctl::Field, u"txt住所1", 3050, R2, 3850, H, u"住所1", 12, true},
        {Ctl::Field, u"txt住所2", 6950, R2, 3800, H, u"住所2", 12, true},

        {Ctl::Label, u"lbl電話番号", 0, R3, 850, H, u"電話番号"},
        {Ctl::Field, u"txt電話番号", 900, R3, 1800, H, u"電話番号", 12, true},
        {Ctl::Label, u"lblFAX", 2800, R3, 500, H, u"FAX"},
        {Ctl::Field, u"txtFAX", 3350, R3, 1800, H, u"FAX", 12, true},
        {Ctl::Label, u"lbl敬称", 5250, R3, 500, H, u"敬称"},
        {Ctl::Field, u"txt敬称", 5800, R3, 1000, H, u"敬称", 12, true},
        {Ctl::Label, u"lbl税区分", 6900, R3, 800, H, u"税区分"},
        {Ctl::Field, u"txt税区分", 7750, R3, 1000, H, u"税区分", 12, true},
        {Ctl::Label, u"lbl税端数", 8850, R3, 800, H, u"税端数"},
        {Ctl::Field, u"txt税端数", 9700, R3, 1100, H, u"税端数", 12, true},

        {Ctl::Label, u"lbl税処理", 0, R4, 850, H, u"税 処 理"},
        {Ctl::Field, u"txt税処理", 900, R4, 1400, H, u"税処理", 12, true},
        {Ctl::Label, u"lbl売上区分", 2400, R4, 900, H, u"売上区分"},
        {Ctl::Field, u"txt売上区分", 3350, R4, 1100, H, u"売上区分", 12, true},
        {Ctl::Label, u"lbl締日", 4550, R4, 500, H, u"締日"},
        {Ctl::Field, u"txt締日", 5100, R4, 600, H, u"締日", 12, true},
        {Ctl::Label, u"lbl支払日", 5800, R4, 700, H, u"支払日"},
        {Ctl::Field, u"txt支払日", 6550, R4, 600, H, u"支払日", 12, true},
        {Ctl::Label, u"lbl支払月", 7250, R4, 700, H, u"支払月"},
        {Ctl::Field, u"txt支払月", 8000, R4, 1500, H, u"支払月", 12, true},

        {Ctl::Label, u"lbl登録日", 0, R5, 850, H, u"登 録 日"},
        {Ctl::Field, u"txt登録日", 900, R5, 1800, H, u"登録日", 12, true},
        {Ctl::Label, u"lbl請求先名", 2800, R5, 900, H, u"請求先名"},
        {Ctl::Field, u"txt請求先名", 3750, R5, 5000, H, u"請求先名", 12, true},

        {Ctl::Label, u"lbl印刷名", 0, R6, 850, H, u"印 刷 名"},
        {Ctl::Field, u"txt印刷名", 900, R6, 4600, H, u"印刷名", 12, true},
        {Ctl::Label, u"lblMail", 5600, R6, 600, H, u"Mail"},
        {Ctl::Field, u"txtMail", 6250, R6, 4500, H, u"Mail"},

        {Ctl::Label, u"lbl備考", 0, R7, 850, H, u"備　　　考"},
        {Ctl::Field, u"txt備考", 900, R7, 9850, H, u"備考"},
        {Ctl::Line, u"Line1", 0, 2140, Width, 2140},
    });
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
    data.recordSource = QStringLiteral("select * from w顧客マスタ order by 名称;");
    detail().height = 2150;
}

void rpt顧客詳細::PageHeader_Format() {
    txt区分->text = 一覧印刷データ.顧客区分選択;
    txt印刷日->text = PrintDateText(Today());
}

// A closing or paying day of 0 means none: it prints blank.
void rpt顧客詳細::Detail_Format() {
    txt締日->text = BlankZero(txt締日->text);
    txt支払日->text = BlankZero(txt支払日->text);
}

#include "app/reports/rpt売上月計.h"

#include "app/base/DataEnv.h"
#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"
#include "platform/report/Paper.h"

using namespace report;

namespace {
const LayoutRegistration<rpt売上月計> registration(QStringLiteral("rpt売上月計"));
}

rpt売上月計::rpt売上月計() {
    caption = QStringLiteral("月計表プレビュー");
    printWidth = 10440;
    pageHeader().height = 1840;
    AddControls(pageHeader(), {
        {Ctl::Label, u"Label1", 213, 71, 1063, 354, u"月計表", 16, true, HAlign::Left, u"", u"ＭＳ 明朝"},
        {Ctl::Label, u"Label3", 1695, 75, 1245, 285, u"開始年月", 14.5},
        {Ctl::Field, u"txt開始日付", 3047, 71, 2410, 283, u"", 14.5},
        {Ctl::Label, u"Label2", 6449, 71, 1417, 283, u"印  刷  日", 14.5},
        {Ctl::Field, u"cday", 7860, 75, 2310, 285, u"", 14.5},
        {Ctl::Label, u"Label11", 3827, 425, 1204, 355, u"売上合計", 14.5},
        {Ctl::Field, u"num売上合計", 4961, 425, 1771, 355, u"", 14.5, false, HAlign::Right},
        {Ctl::Label, u"Label30", 6803, 425, 1347, 355, u"仕入合計", 14.5},
        {Ctl::Field, u"num仕入合計", 8150, 425, 1771, 355, u"", 14.5, false, HAlign::Right},
        {Ctl::Label, u"Label31", 850, 850, 1205, 355, u"粗利合計", 14.5},
        {Ctl::Field, u"num粗利合計", 1984, 850, 1772, 355, u"", 14.5, false, HAlign::Right},
        {Ctl::Label, u"Label32", 3827, 850, 1204, 355, u"入金合計", 14.5},
        {Ctl::Field, u"num入金合計", 4961, 850, 1771, 355, u"", 14.5, false, HAlign::Right},
        {Ctl::Label, u"Label33", 6803, 850, 1205, 355, u"出金合計", 14.5},
        {Ctl::Field, u"num出金合計", 8150, 850, 1771, 355, u"", 14.5, false, HAlign::Right},
        {Ctl::Shape, u"Shape1", 0, 1346, 10276, 497},
        {Ctl::Label, u"Label21", 567, 1417, 425, 284, u"月", 14},
        {Ctl::Label, u"Label22", 1460, 1417, 1205, 284, u"売上金額", 14},
        {Ctl::Label, u"Label24", 2800, 1417, 921, 284, u"構成比", 14},
        {Ctl::Label, u"Label26", 3827, 1417, 1204, 284, u"仕入金額", 14},
        {Ctl::Label, u"Label27", 5031, 1417, 922, 284, u"構成比", 14},
        {Ctl::Label, u"Label23", 6165, 1417, 922, 284, u"粗　利", 14},
        {Ctl::Label, u"Label28", 7583, 1417, 992, 284, u"入金額", 14},
        {Ctl::Label, u"Label29", 9142, 1417, 921, 284, u"出金額", 14},
        {Ctl::Line, u"Line1", 1205, 1346, 1205, 1843},
        {Ctl::Line, u"Line2", 2740, 1346, 2740, 1843},
        {Ctl::Line, u"Line3", 3700, 1346, 3700, 1843},
        {Ctl::Line, u"Line4", 5031, 1346, 5031, 1843},
        {Ctl::Line, u"Line5", 5882, 1346, 5882, 1843},
        {Ctl::Line, u"Line6", 7157, 1346, 7157, 1843},
        {Ctl::Line, u"Line7", 8646, 1346, 8646, 1843},
    });
    takeHeader({{u"num売上合計"_qs, u"売上合計"_qs}, {u"num仕入合計"_qs, u"仕入合計"_qs}, {u"num粗利合計"_qs, u"粗利合計"_qs},
                {u"num入金合計"_qs, u"入金合計"_qs}, {u"num出金合計"_qs, u"出金合計"_qs}});

    detail().height = 500;
    AddControls(detail(), {
        {Ctl::Field, u"txt月", 213, 120, 921, 283, u"月", 12, false, HAlign::Center},
        {Ctl::Field, u"txt売上金額", 1200, 120, 1500, 285, u"売上金額", 12, false, HAlign::Right, u"#,##"},
        {Ctl::Field, u"txt構成比", 2820, 120, 800, 283, u"売上構成比", 12, false, HAlign::Right, u"0.00"},
        {Ctl::Field, u"txt仕入金額", 3660, 120, 1350, 283, u"仕入金額", 12, false, HAlign::Right, u"#,##"},
        {Ctl::Field, u"txt仕入構成比", 5040, 120, 800, 283, u"仕入構成比", 12, false, HAlign::Right, u"0.00"},
        {Ctl::Field, u"txt粗利", 5860, 120, 1300, 285, u"粗利", 12, false, HAlign::Right, u"#,##"},
        {Ctl::Field, u"txt入金額", 7250, 120, 1380, 283, u"入金額", 12, false, HAlign::Right, u"#,##"},
        {Ctl::Field, u"txt出金額", 8717, 142, 1488, 283, u"出金額", 12, false, HAlign::Right, u"#,##"},
        {Ctl::Line, u"Line11", 0, 495, 10260, 495},
        {Ctl::Line, u"Line12", 0, 0, 0, 500},
        {Ctl::Line, u"Line13", 1205, 0, 1205, 500},
        {Ctl::Line, u"Line14", 2740, 0, 2740, 500},
        {Ctl::Line, u"Line15", 3700, 0, 3700, 500},
        {Ctl::Line, u"Line16", 5031, 0, 5031, 500},
        {Ctl::Line, u"Line17", 5882, 0, 5882, 500},
        {Ctl::Line, u"Line18", 7157, 0, 7157, 500},
        {Ctl::Line, u"Line19", 8646, 0, 8646, 500},
        {Ctl::Line, u"Line20", 10260, 0, 10260, 500},
    });
    txt月 = detail().field(QStringLiteral("txt月"));
    pageFooter().height = 0;
}

void rpt売上月計::ReportStart() {
    landscape = false;
    paperSize = PaperPrinterDefault;
    leftMargin = 800;
    rightMargin = 500;
    bottomMargin = 200;
    pageHeader().height = 1840;
    detail().height = 500;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w月別集計");
}

void rpt売上月計::Detail_Format() { txt月->text = MonthText(txt月->text); }

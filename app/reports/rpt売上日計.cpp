#include "app/reports/rpt売上日計.h"

#include "app/base/DataEnv.h"
#include "app/reports/ControlTable.h"
#include "app/reports/LayoutRegistry.h"
#include "platform/report/Paper.h"
#include "platform/text/Format.h"

using namespace report;

namespace {
const LayoutRegistration<rpt売上日計> registration(QStringLiteral("rpt売上日計"));
}

rpt売上日計::rpt売上日計() {
    caption = QStringLiteral("日計表プレビュー");
    printWidth = 10440;
    pageHeader().height = 2260;
    AddControls(pageHeader(), {
        {Ctl::Label, u"Label1", 213, 71, 1063, 354, u"日計表", 16, true, HAlign::Left, u"", u"ＭＳ 明朝"},
        {Ctl::Label, u"Label3", 1695, 75, 1245, 285, u"開始年月", 14.5},
        {Ctl::Field, u"txt開始日付", 3047, 71, 2410, 283, u"", 14.5},
        {Ctl::Label, u"Label2", 6449, 71, 1417, 283, u"印  刷  日", 14.5},
        {Ctl::Field, u"cday", 7860, 75, 2310, 285, u"", 14.5},
        {Ctl::Label, u"Label11", 3827, 425, 1204, 355, u"売上合計", 14.5},
        {Ctl::Field, u"num売上合計", 5102, 425, 1772, 355, u"", 14.5, false, HAlign::Right},
        {Ctl::Label, u"Label34", 7016, 425, 1204, 355, u"売上平均", 14.5},
        {Ctl::Field, u"num売上平均", 8295, 420, 1620, 360, u"", 14.5, false, HAlign::Right},
        {Ctl::Label, u"Label30", 3827, 820, 1220, 350, u"仕入合計", 14.5},
        {Ctl::Field, u"num仕入合計", 5100, 820, 1772, 355, u"", 14.5, false, HAlign::Right},
        {Ctl::Label, u"Label35", 7016, 820, 1220, 355, u"仕入平均", 14.5},
        {Ctl::Field, u"num仕入平均", 8295, 825, 1605, 345, u"", 14.5, false, HAlign::Right},
        {Ctl::Label, u"Label31", 850, 1220, 1205, 354, u"粗利合計", 14.5},
        {Ctl::Field, u"num粗利合計", 1984, 1220, 1772, 354, u"", 14.5, false, HAlign::Right},
        {Ctl::Label, u"Label32", 3827, 1220, 1204, 354, u"入金合計", 14.5},
        {Ctl::Field, u"num入金合計", 5100, 1220, 1771, 354, u"", 14.5, false, HAlign::Right},
        {Ctl::Label, u"Label33", 7016, 1205, 1204, 354, u"出金合計", 14.5},
        {Ctl::Field, u"num出金合計", 8295, 1200, 1605, 360, u"", 14.5, false, HAlign::Right},
        {Ctl::Shape, u"Shape1", 0, 1772, 10270, 496},
        {Ctl::Label, u"Label21", 354, 1843, 426, 283, u"日", 14},
        {Ctl::Label, u"Label25", 1063, 1843, 354, 283, u"曜", 14},
        {Ctl::Label, u"Label22", 1559, 1843, 1205, 283, u"売上金額", 14},
        {Ctl::Label, u"Label24", 2835, 1843, 921, 283, u"構成比", 14},
        {Ctl::Label, u"Label26", 3827, 1843, 1204, 283, u"仕入金額", 14},
        {Ctl::Label, u"Label27", 5031, 1843, 922, 283, u"構成比", 14},
        {Ctl::Label, u"Label23", 6165, 1843, 922, 283, u"粗　利", 14},
        {Ctl::Label, u"Label28", 7500, 1843, 992, 283, u"入金額", 14},
        {Ctl::Label, u"Label29", 9142, 1843, 921, 283, u"出金額", 14},
        {Ctl::Line, u"Line1", 992, 1772, 992, 2268},
        {Ctl::Line, u"Line2", 1417, 1772, 1417, 2268},
        {Ctl::Line, u"Line3", 2835, 1772, 2835, 2268},
        {Ctl::Line, u"Line4", 3756, 1772, 3756, 2268},
        {Ctl::Line, u"Line5", 5031, 1772, 5031, 2268},
        {Ctl::Line, u"Line6", 5890, 1772, 5890, 2268},
        {Ctl::Line, u"Line7", 7157, 1772, 7157, 2268},
        {Ctl::Line, u"Line8", 8646, 1772, 8646, 2268},
    });
    takeHeader({{u"num売上合計"_qs, u"売上合計"_qs}, {u"num売上平均"_qs, u"売上平均"_qs}, {u"num仕入合計"_qs, u"仕入合計"_qs},
                {u"num仕入平均"_qs, u"仕入平均"_qs}, {u"num粗利合計"_qs, u"粗利合計"_qs}, {u"num入金合計"_qs, u"入金合計"_qs},
                {u"num出金合計"_qs, u"出金合計"_qs}});

    detail().height = 340;
    AddControls(detail(), {
        {Ctl::Field, u"txt日", 0, 40, 992, 283, u"日", 12, false, HAlign::Center},
        {Ctl::Field, u"txt曜日", 1040, 40, 354, 283, u"曜日", 12, false, HAlign::Center},
        {Ctl::Field, u"txt売上金額", 1417, 40, 1400, 283, u"売上金額", 12, false, HAlign::Right, u"#,##"},
        {Ctl::Field, u"txt構成比", 2880, 40, 830, 283, u"構成比", 12, false, HAlign::Right, u"0.00"},
        {Ctl::Field, u"txt仕入金額", 3614, 40, 1400, 283, u"仕入金額", 12, false, HAlign::Right, u"#,##"},
        {Ctl::Field, u"txt仕入構成比", 5040, 40, 800, 283, u"仕入構成比", 12, false, HAlign::Right, u"0.00"},
        {Ctl::Field, u"txt粗利", 5860, 40, 1300, 285, u"粗利", 12, false, HAlign::Right, u"#,##"},
        {Ctl::Field, u"txt入金額", 7250, 40, 1400, 283, u"入金額", 12, false, HAlign::Right, u"#,##"},
        {Ctl::Field, u"txt出金額", 8717, 40, 1488, 283, u"出金額", 12, false, HAlign::Right, u"#,##"},
        {Ctl::Line, u"Line11", 0, 330, 10260, 330},
        {Ctl::Line, u"Line12", 0, 0, 0, 340},
        {Ctl::Line, u"Line13", 992, 0, 992, 340},
        {Ctl::Line, u"Line14", 1417, 0, 1417, 350},
        {Ctl::Line, u"Line15", 2835, 0, 2835, 350},
        {Ctl::Line, u"Line16", 3756, 0, 3756, 350},
        {Ctl::Line, u"Line17", 5031, 0, 5031, 350},
        {Ctl::Line, u"Line18", 5890, 0, 5890, 350},
        {Ctl::Line, u"Line19", 7157, 0, 7157, 350},
        {Ctl::Line, u"Line20", 8646, 0, 8646, 350},
        {Ctl::Line, u"Line21", 10260, 0, 10260, 350},
    });
    txt日 = detail().field(QStringLiteral("txt日"));
    pageFooter().height = 0;
}

void rpt売上日計::ReportStart() {
    landscape = false;
    paperSize = PaperPrinterDefault;
    leftMargin = 900;
    rightMargin = 500;
    bottomMargin = 100;
    pageHeader().height = 2260;
    detail().height = 340;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w日別集計");
}

void rpt売上日計::Detail_Format() {
    // A day column that holds no date prints as it stands.
    const Date day = txt日->value.toDate();
    if (!txt日->text.isEmpty() && day.isValid()) txt日->text = Format(Value(day), QStringLiteral("mm/dd"));
}

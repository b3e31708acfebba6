/*
 * Prints the customer or supplier ranking from the work table w顧客別売上順位, one 310-twip row each with
 * the amount, the share and the slip count. The constructor builds the controls and keeps pointers
 * to those the page header changes. ReportStart sets the page and the data source. Each page
 * header fills the date, the period, the totals and the slip count, then picks customer or
 * supplier wording.
 */
#include "app/reports/rpt売上順位.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "platform/report/Paper.h"

using namespace report;

namespace {
}

rpt売上順位::rpt売上順位() {
    // One caption for the customer and the supplier ranking alike.
    caption = QStringLiteral("仕入先順位プレビュー");
    // All controls end by 10346, inside this width.
    printWidth = 10560;
    pageHeader().height = 1635;
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblタイトル", 213, 71, 2338, 354, u"売上順位", 16, true, HAlign::Left, u"", u"ＭＳ 明朝"},
        {Ctl::Label, u"Label2", 2700, 90, 1080, 270, u"印  刷  日"},
        {Ctl::Field, u"cday", 3898, 71, 2763, 283},
        {Ctl::Label, u"Label19", 9071, 0, 496, 283, u"Page  ", 11.5},
        {Ctl::Field, u"Cp", 9567, 0, 283, 283, u"", 11.5, false, HAlign::Right},
        {Ctl::Label, u"Label20", 9850, 0, 213, 283, u"/ ", 11.5},
        {Ctl::Field, u"Field1", 10063, 0, 213, 283, u"", 11.5},
        {Ctl::Label, u"Label3", 2700, 360, 1080, 270, u"期　　　間"},
        {Ctl::Field, u"txt開始日付", 3870, 360, 1260, 270},
        {Ctl::Label, u"Label4", 5130, 360, 270, 270, u"～"},
        {Ctl::Field, u"txt終了日付", 5386, 354, 1346, 213},
        {Ctl::Label, u"Label11", 6874, 354, 567, 284, u"合計"},
        {Ctl::Field, u"txt合計", 7500, 360, 1620, 270, u"", 14.5, false, HAlign::Right},
        {Ctl::Field, u"num伝票数", 9200, 360, 1080, 270, u"", 14.5, false, HAlign::Right},
        {Ctl::Shape, u"Shape1", 71, 700, 10275, 497},
        {Ctl::Label, u"Label21", 450, 800, 630, 270, u"順位", 14},
        {Ctl::Label, u"lbl名称", 2700, 800, 1710, 270, u"顧　客　名", 14},
        {Ctl::Label, u"Label23", 6570, 800, 990, 270, u"金　　額", 14},
        {Ctl::Label, u"Label24", 7920, 800, 1260, 270, u"構成比(%)", 14},
        {Ctl::Label, u"Label25", 9283, 800, 922, 283, u"伝票数", 14},
        {Ctl::Line, u"Line2", 1260, 700, 1260, 1190},
        {Ctl::Line, u"Line3", 6030, 700, 6030, 1190},
        {Ctl::Line, u"Line4", 7830, 700, 7830, 1190},
        {Ctl::Line, u"Line5", 9200, 700, 9200, 1190},
    });
    // Cp and Field1 carry the page number and the page count for "Page n / m".
    pageHeader().field(QStringLiteral("Cp"))->summary = Summary::PageNumber;
    pageHeader().field(QStringLiteral("Field1"))->summary = Summary::PageCount;
    lblタイトル = pageHeader().label(QStringLiteral("lblタイトル"));
    lbl名称 = pageHeader().label(QStringLiteral("lbl名称"));
    cday = pageHeader().field(QStringLiteral("cday"));
    txt開始日付 = pageHeader().field(QStringLiteral("txt開始日付"));
    txt終了日付 = pageHeader().field(QStringLiteral("txt終了日付"));
    txt合計 = pageHeader().field(QStringLiteral("txt合計"));
    num伝票数 = pageHeader().field(QStringLiteral("num伝票数"));

    // The detail texts sit at top 0 (the name at 30), with the rule at 306, near the foot of the
    // 310-twip row.
    detail().height = 310;
    AddControls(detail(), {
        {Ctl::Field, u"txtNo", 375, 0, 705, 270, u"No", 14, false, HAlign::Center},
        {Ctl::Field, u"txt名称", 1380, 30, 4650, 270, u"名称"},
        {Ctl::Field, u"txt金額", 6120, 0, 1620, 270, u"金額", 14.5, false, HAlign::Right, u"#,##0"},
        {Ctl::Field, u"txt構成比", 8008, 0, 992, 283, u"構成比", 14, false, HAlign::Right, u"0.00"},
        {Ctl::Field, u"txt伝票枚数", 9135, 0, 1110, 285, u"伝票枚数", 14.5, false, HAlign::Right, u"#,##0"},
        {Ctl::Line, u"Line1", 285, 306, 10290, 306},
    });
    pageFooter().height = 435;
}

void rpt売上順位::ReportStart() {
    landscape = false;
    paperSize = PaperPrinterDefault;
    leftMargin = 800;
    rightMargin = 200;
    bottomMargin = 200;
    // Only the detail height is set again here; the page header keeps its constructor height.
    detail().height = 310;
    data.databaseName = DataEnv.WorkFilePath;
    // One table name serves both the customer and the supplier ranking; only the captions change.
    data.recordSource = QStringLiteral("w顧客別売上順位");
}

// Runs for every page, so each page header repeats the same totals.
void rpt売上順位::PageHeader_Format() {
    cday->text = PrintDateText(Today());
    txt開始日付->text = PeriodText(一覧印刷データ.開始日付);
    txt終了日付->text = PeriodText(一覧印刷データ.終了日付);
    txt合計->text = MoneyText(一覧印刷データ.合計);
    // The slip count is copied as it stands, without a number format.
    num伝票数->text = 一覧印刷データ.伝票枚数;
    // Only an exact "仕入" selects supplier wording; any other value, empty included, prints the
    // customer titles.
    const bool purchase = 一覧印刷データ.集計区分.toString() == u"仕入";
    lblタイトル->caption = purchase ? QStringLiteral("仕入先別売上順位") : QStringLiteral("顧客別売上順位");
    lbl名称->caption = purchase ? QStringLiteral("仕入先名") : QStringLiteral("顧客名");
}

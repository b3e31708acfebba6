/*
 * Prints the product ranking from the work table w商品別売上順位, one 320-twip row per product with its
 * quantity, amount and their shares. The constructor builds the header and detail controls and
 * keeps pointers to those the events change. ReportStart sets the page and the data source. Each
 * page header picks sales or purchase wording and the quantity format, then fills the period, the
 * print date and the totals from 一覧印刷データ.
 */
#include "app/reports/rpt売上商品順位.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "platform/report/Paper.h"
#include "platform/text/Format.h"

using namespace report;

namespace {
}

rpt売上商品順位::rpt売上商品順位() {
    caption = QStringLiteral("商品順位プレビュー");
    // The band (10635) is wider than what the controls use (10417); it is
    // left as designed and nothing is drawn beyond the controls.
    printWidth = 10635;
    pageHeader().height = 1600;
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblタイトル", 213, 71, 2551, 354, u"商品売上順位", 16, true, HAlign::Left, u"", u"ＭＳ 明朝"},
        {Ctl::Label, u"Label2", 2976, 71, 1134, 283, u"印  刷  日"},
        {Ctl::Field, u"cday", 4181, 71, 2268, 283, u"", 11.5},
        {Ctl::Label, u"Label19", 8929, 0, 567, 283, u"Page  ", 11.5},
        {Ctl::Field, u"Cp", 9496, 0, 284, 283, u"", 11.5, false, HAlign::Right},
        {Ctl::Label, u"Label20", 9780, 0, 160, 283, u"/ ", 11.5},
        {Ctl::Field, u"Field1", 9960, 0, 284, 283, u"", 11.5},
        {Ctl::Label, u"Label3", 2976, 354, 1134, 284, u"期　　　間"},
        {Ctl::Field, u"txt開始日付", 4181, 354, 1276, 284},
        {Ctl::Label, u"Label4", 5457, 354, 283, 284, u"～"},
        {Ctl::Field, u"txt終了日付", 5700, 354, 1347, 284},
        {Ctl::Label, u"Label27", 7440, 420, 1005, 285, u"合計数量"},
        {Ctl::Field, u"txt合計数量", 8575, 390, 1630, 284, u"", 14.5, false, HAlign::Right},
        {Ctl::Label, u"Label11", 7440, 705, 1005, 285, u"合計金額"},
        {Ctl::Field, u"txt合計", 8575, 700, 1630, 283, u"", 14.5, false, HAlign::Right},
        {Ctl::Shape, u"Shape1", 0, 1063, 10417, 425},
        {Ctl::Label, u"Label21", 0, 1134, 638, 283, u"順位", 14, false, HAlign::Center},  // clear of the frame and its rule
        {Ctl::Label, u"Label22", 2693, 1134, 1701, 283, u"品　　　　名", 14},
        {Ctl::Label, u"Label26", 5882, 1134, 992, 283, u"数　量", 14},
        {Ctl::Label, u"Label25", 6945, 1134, 921, 283, u"構成比", 14},
        {Ctl::Label, u"Label23", 8220, 1134, 993, 283, u"金　　額", 14},
        {Ctl::Label, u"Label24", 9283, 1134, 922, 283, u"構成比", 14},
        {Ctl::Line, u"Line2", 638, 1063, 638, 1488},
        {Ctl::Line, u"Line3", 5457, 1063, 5457, 1488},
        {Ctl::Line, u"Line4", 6874, 1063, 6874, 1488},
        {Ctl::Line, u"Line5", 7866, 1063, 7866, 1488},
        {Ctl::Line, u"Line6", 9213, 1063, 9213, 1488},
    });
    // Cp and Field1 print the page number and the page count, which with the labels beside them
    // gives "Page n / m".
    pageHeader().field(QStringLiteral("Cp"))->summary = Summary::PageNumber;
    pageHeader().field(QStringLiteral("Field1"))->summary = Summary::PageCount;
    lblタイトル = pageHeader().label(QStringLiteral("lblタイトル"));
    cday = pageHeader().field(QStringLiteral("cday"));
    txt開始日付 = pageHeader().field(QStringLiteral("txt開始日付"));
    txt終了日付 = pageHeader().field(QStringLiteral("txt終了日付"));
    txt合計数量 = pageHeader().field(QStringLiteral("txt合計数量"));
    txt合計 = pageHeader().field(QStringLiteral("txt合計"));

    detail().height = 320;
    AddControls(detail(), {
        {Ctl::Field, u"txtNo", 0, 30, 496, 283, u"No", 12, false, HAlign::Center},
        {Ctl::Field, u"txt名称", 570, 30, 4860, 285, u"品名"},
        {Ctl::Field, u"txt数量", 5457, 30, 1417, 283, u"数量", 12, false, HAlign::Right},
        {Ctl::Field, u"Field2", 6945, 30, 850, 283, u"数量構成比", 12, false, HAlign::Right, u"#,##0.00"},
        {Ctl::Field, u"txt金額", 7795, 30, 1418, 283, u"金額", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Field, u"txt構成比", 9283, 30, 993, 283, u"構成比", 12, false, HAlign::Right, u"0.00"},
        {Ctl::Line, u"Line1", 0, 300, 10380, 300},
    });
    // Only the name and quantity fields are changed per page or per row.
    txt名称 = detail().field(QStringLiteral("txt名称"));
    txt数量 = detail().field(QStringLiteral("txt数量"));
    pageFooter().height = 375;
}

void rpt売上商品順位::ReportStart() {
    landscape = false;
    paperSize = PaperPrinterDefault;
    leftMargin = 800;
    topMargin = 800;
    rightMargin = 700;
    bottomMargin = 100;
    // The band heights are set again here, to the same values as in the constructor.
    pageHeader().height = 1600;
    detail().height = 320;
    // Rows come from the work database in the table's own order; nothing here sorts them.
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w商品別売上順位");
}

void rpt売上商品順位::PageHeader_Format() {
    // "#,###" is the default for both quantity fields, and with it a quantity of 0 prints as
    // nothing.
    txt合計数量->outputFormat = QStringLiteral("#,###");
    txt数量->outputFormat = QStringLiteral("#,###");
    // Only an exact "売上" counts as sales; any other value takes the purchase title and the
    // purchase decimal setting.
    const bool sales = 一覧印刷データ.集計区分.toString() == u"売上";
    lblタイトル->caption = sales ? QStringLiteral("商品別売上順位") : QStringLiteral("商品別仕入順位");
    const QString setting = sales ? 自社情報Settings.売上小数 : 自社情報Settings.仕入小数;
    // With decimals, a total of 1234 prints as "1,234.00" and the rows take the same two-place
    // format. The row format is set here in the page header, before that page's rows print.
    if (Is数量小数(setting)) {
        txt合計数量->outputFormat = QStringLiteral("#,##0.00");
        txt合計数量->text = Format(一覧印刷データ.合計数量, QStringLiteral("#,##0.00"));
        txt数量->outputFormat = QStringLiteral("#,##0.00");
    } else {
        // The total prints 0 where a row's 0 prints nothing.
        txt合計数量->outputFormat = QStringLiteral("#,##0");
        txt合計数量->text = Format(一覧印刷データ.合計数量, QStringLiteral("#,##0"));
    }
    // The period and the print date go through the shared frame helpers.
    txt開始日付->text = PeriodText(一覧印刷データ.開始日付);
    txt終了日付->text = PeriodText(一覧印刷データ.終了日付);
    cday->text = PrintDateText(Today());
    txt合計->text = MoneyText(一覧印刷データ.合計);
}

// The name font is fitted to its text on every row.
void rpt売上商品順位::Detail_Format() { txt名称->font.setSize(FitFontSize(txt名称->text, 83.0, 0)); }

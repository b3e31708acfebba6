/*
 * Prints one row per record of w入出金予定明細: the day, the expected receipts and payments, and their
 * difference. The constructor builds the sections and keeps the four fields the events rewrite.
 * ReportStart sets the page, heights and data at each run. The header fills the print date and the
 * period from 一覧印刷データ, and each row rewrites its day in the period form.
 */
#include "app/reports/rpt入出金予定.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"

using namespace report;

rpt入出金予定::rpt入出金予定() {
    constexpr double Width = 8775;
    // The headings run from 960 to 1340, between the rules at 900 and 1380.
    constexpr double HeadTop = 960;

    caption = QStringLiteral("入出金予定プレビュー");
    printWidth = Width;
    pageHeader().height = 1410;
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblTitle", 0, 0, 2600, 450, u"入出金予定", 16, true, HAlign::Left, u"", u"ＭＳ 明朝"},
        {Ctl::Label, u"lbl印刷日", 0, 540, 1100, 300, u"印  刷  日", 11.5},
        {Ctl::Field, u"txt印刷日", 1150, 540, 1600, 300, u"", 11.5},
        {Ctl::Label, u"lbl期間", 2900, 540, 1250, 300, u"期　　　間"},
        {Ctl::Field, u"txt開始日付", 4200, 540, 1500, 300},
        {Ctl::Label, u"lblから", 5750, 540, 300, 300, u"～", 12, false, HAlign::Center},
        {Ctl::Field, u"txt終了日付", 6100, 540, 1500, 300},
        {Ctl::Line, u"Line1", 0, 900, Width, 900},
        {Ctl::Label, u"lbl日付見出し", 0, HeadTop, 2000, 380, u"日付", 14, false, HAlign::Center},
        {Ctl::Label, u"lbl入金予定額見出し", 2100, HeadTop, 2100, 380, u"入金予定額", 14, false, HAlign::Center},
        {Ctl::Label, u"lbl出金予定額見出し", 4300, HeadTop, 2100, 380, u"出金予定額", 14, false, HAlign::Center},
        {Ctl::Label, u"lbl予定差額見出し", 6500, HeadTop, 2200, 380, u"予定差額", 14, false, HAlign::Center},
        {Ctl::Line, u"Line2", 0, 1380, Width, 1380},
    });
    // The page number stands at x 6800, in the header's first line.
    AddPageNumber(pageHeader(), 6800, 100, 11.5);
    txt印刷日 = pageHeader().field(QStringLiteral("txt印刷日"));
    txt開始日付 = pageHeader().field(QStringLiteral("txt開始日付"));
    txt終了日付 = pageHeader().field(QStringLiteral("txt終了日付"));

    detail().height = 435;
    constexpr const char16_t* Gothic = u"ＭＳ Ｐゴシック";
    // The format "#,##0" prints a zero amount as 0, not blank.
    AddControls(detail(), {
        {Ctl::Field, u"txt日付", 0, 5, 2000, 300, u"日付", 14.5, false, HAlign::Center, u"", Gothic},
        {Ctl::Field, u"txt入金予定額", 2100, 5, 2100, 300, u"入金予定額", 14.5, false, HAlign::Right, u"#,##0", Gothic},
        {Ctl::Field, u"txt出金予定額", 4300, 5, 2100, 300, u"出金予定額", 14.5, false, HAlign::Right, u"#,##0", Gothic},
        {Ctl::Field, u"txt予定差額", 6500, 5, 2200, 300, u"予定差額", 14.5, false, HAlign::Right, u"#,##0", Gothic},
        {Ctl::Line, u"Line3", 0, 335, Width, 335},
    });
    txt日付 = detail().field(QStringLiteral("txt日付"));
    pageFooter().height = 0;
}

void rpt入出金予定::ReportStart() {
    landscape = false;
    leftMargin = 1500;
    topMargin = 800;
    rightMargin = 500;
    bottomMargin = 100;
    // The heights are set again at every run. A detail of 340 ends just past its rule at 335.
    pageHeader().height = 1410;
    detail().height = 340;
    pageFooter().height = 0;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w入出金予定明細");
}

void rpt入出金予定::PageHeader_Format() {
    txt印刷日->text = PrintDateText(Today());
    // Both ends of the period come from the hand-over data and use the same PeriodText form as the
    // rows' days.
    txt開始日付->text = PeriodText(一覧印刷データ.開始日付);
    txt終了日付->text = PeriodText(一覧印刷データ.終了日付);
}

// The rows' days in the header's form: four-digit years.
void rpt入出金予定::Detail_Format() { txt日付->text = PeriodText(txt日付->text); }

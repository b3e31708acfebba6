/*
 * Prints the balance list from w残高一覧 as a ruled table of name, amount and share. The constructor
 * builds a header with a title, a total and the print date over a shaded heading band. It also
 * builds a detail row whose rules meet the band's column rules. ReportStart fixes the page, the
 * heights and the data source, and picks customer or supplier wording once. Each page header
 * prints today's date.
 */
#include "app/reports/rpt残高一覧.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"

using namespace report;

namespace {
constexpr double RowH = 350;  // a customer's row (twips)
}  // namespace

rpt残高一覧::rpt残高一覧() {
    // The column edges are: name 0–5000, amount 5000–8000, share 8000–10095. The heading labels
    // span each whole column, and the row fields sit 100 twips inside both edges.
    constexpr double Width = 10095;
    // The ruled table's columns: name, amount, share; the rules at their edges.
    constexpr double C1 = 5000, C2 = 8000;
    constexpr double BandTop = 900, BandH = 380;

    caption = QStringLiteral("残高一覧プレビュー");
    printWidth = Width;
    pageHeader().height = 1380;
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblTitle", 0, 0, 3500, 450, u"売上残高一覧", 16, true, HAlign::Left, u"", u"ＭＳ 明朝"},
        {Ctl::Label, u"lbl合計金額", 0, 500, 1500, 380, u"合計金額", 14.5},
        {Ctl::Field, u"txt合計", 1550, 500, 2800, 380, u"", 14.5, false, HAlign::Right, u"#,###"},
        {Ctl::Label, u"lbl印刷日", 5600, 500, 1100, 380, u"印刷日", 14.5},
        {Ctl::Field, u"txt印刷日", 6750, 500, 2500, 380, u"", 14.5},
        {Ctl::Shape, u"Shape1", 0, BandTop, Width, BandH},
        {Ctl::Line, u"Line見出し1", C1, BandTop, C1, BandTop + BandH},
        {Ctl::Line, u"Line見出し2", C2, BandTop, C2, BandTop + BandH},
        {Ctl::Label, u"lbl名称見出し", 0, BandTop + 30, C1, 330, u"顧　客　名", 14.5, false, HAlign::Center},
        {Ctl::Label, u"lbl金額見出し", C1, BandTop + 30, C2 - C1, 330, u"金　　額", 14.5, false, HAlign::Center},
        {Ctl::Label, u"lbl構成比見出し", C2, BandTop + 30, Width - C2, 330, u"構成比", 14.5, false, HAlign::Center},
    });
    lblTitle = pageHeader().label(QStringLiteral("lblTitle"));
    lbl名称見出し = pageHeader().label(QStringLiteral("lbl名称見出し"));
    txt合計 = pageHeader().field(QStringLiteral("txt合計"));
    txt印刷日 = pageHeader().field(QStringLiteral("txt印刷日"));

    // ReportStart replaces this 1110 with RowH (350), so each row is 350 twips tall with its rules
    // at 0 and 350.
    detail().height = 1110;
    AddControls(detail(), {
        {Ctl::Field, u"txt名称", 100, 25, C1 - 200, 300, u"名称"},
        {Ctl::Field, u"txt金額", C1 + 100, 25, C2 - C1 - 200, 300, u"金額", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Field, u"txt構成比", C2 + 100, 25, Width - C2 - 200, 300, u"構成比", 12, false, HAlign::Right, u"#,##0.00"},
        {Ctl::Line, u"Line左", 0, 0, 0, RowH},
        {Ctl::Line, u"Line中1", C1, 0, C1, RowH},
        {Ctl::Line, u"Line中2", C2, 0, C2, RowH},
        {Ctl::Line, u"Line右", Width, 0, Width, RowH},
        {Ctl::Line, u"Line下", 0, RowH, Width, RowH},
    });
    pageFooter().height = 0;
}

void rpt残高一覧::ReportStart() {
    landscape = false;
    leftMargin = 900;
    topMargin = 900;
    rightMargin = 800;
    bottomMargin = 100;
    // The header height of 1280 ends exactly at the heading band's foot: 900 + 380 = 1280.
    pageHeader().height = 1280;
    detail().height = RowH;
    pageFooter().height = 0;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w残高一覧");
    // Only an exact "仕入" switches the title and the heading to the supplier side.
    const bool purchase = 一覧印刷データ.集計区分.toString() == u"仕入";
    lblTitle->caption = purchase ? QStringLiteral("仕入残高一覧") : QStringLiteral("売上残高一覧");
    lbl名称見出し->caption = purchase ? QStringLiteral("仕 入 先 名") : QStringLiteral("顧　客　名");
    // Set once per run from 売上合計, not once per page.
    txt合計->text = 一覧印刷データ.売上合計.toString();
}

void rpt残高一覧::PageHeader_Format() { txt印刷日->text = PrintDateText(Today()); }

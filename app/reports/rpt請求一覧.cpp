/*
 * Builds the invoicing list layout: a header with the period, print date, grand total and column
 * captions, then one ruled row per record of the w請求一覧 work table, showing name, amount, first
 * address line and phone. The constructor places the controls, Initialize sets the margins and the
 * data source, and PageHeader_Format fills the period, today's date and the total on every page.
 */
#include "app/reports/rpt請求一覧.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"

using namespace report;

rpt請求一覧::rpt請求一覧() {
    constexpr double Width = 10545;
    // HeadTop is the top of the caption row; the shaded box starts 30 twips above it and is 360
    // high (1300 to 1660), so the 300-high captions sit inside it and above the header's 1695 end.
    constexpr double HeadTop = 1330, H = 300;

    caption = QStringLiteral("請求一覧プレビュー");
    printWidth = Width;
    pageHeader().height = 1695;
    AddControls(pageHeader(), {
        {Ctl::Label, u"lblTitle", 0, 0, 2200, 450, u"請求一覧", 16, true},
        {Ctl::Label, u"lbl期間", 0, 560, 600, H, u"期間"},
        {Ctl::Field, u"txt開始日付", 650, 560, 1500, H},
        {Ctl::Label, u"lblから", 2200, 560, 300, H, u"～", 12, false, HAlign::Center},
        {Ctl::Field, u"txt終了日付", 2550, 560, 1500, H},
        {Ctl::Label, u"lbl印刷日", 6000, 560, 800, H, u"印刷日"},
        {Ctl::Field, u"txt印刷日", 6850, 560, 1700, H},
        {Ctl::Label, u"lbl合計金額", 0, 960, 1300, H, u"合計金額"},
        {Ctl::Field, u"txt合計", 1350, 900, 2800, 380, u"", 14.5, false, HAlign::Right, u"", u"ＭＳ Ｐゴシック"},
        {Ctl::Shape, u"Shape1", 0, HeadTop - 30, Width, 360},
        {Ctl::Label, u"lbl名称見出し", 0, HeadTop, 2715, H, u"名　　　　　称", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl金額見出し", 2800, HeadTop, 1700, H, u"金　　額", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl住所見出し", 4600, HeadTop, 4125, H, u"住　　　　　所", 12, false, HAlign::Center},
        {Ctl::Label, u"lbl電話番号見出し", 8800, HeadTop, 1700, H, u"電話番号", 12, false, HAlign::Center},
    });
    // The page number sits at 8600, 100, above the print-date row at 560.
    AddPageNumber(pageHeader(), 8600, 100);
    txt開始日付 = pageHeader().field(QStringLiteral("txt開始日付"));
    txt終了日付 = pageHeader().field(QStringLiteral("txt終了日付"));
    txt印刷日 = pageHeader().field(QStringLiteral("txt印刷日"));
    txt合計 = pageHeader().field(QStringLiteral("txt合計"));

    detail().height = 315;
    AddControls(detail(), {
        {Ctl::Field, u"txt名称", 0, 0, 2715, H, u"名称"},
        {Ctl::Field, u"txt金額", 2800, 0, 1700, H, u"金額", 12, false, HAlign::Right, u"#,##0"},
        {Ctl::Field, u"txt住所1", 4600, 0, 4125, H, u"住所1"},
        {Ctl::Field, u"txt電話番号", 8800, 0, 1700, H, u"電話番号"},
        {Ctl::Line, u"Line1", 0, 310, Width, 310},
    });
    // Reserves 435 twips at the foot of each page, with nothing printed in it.
    pageFooter().height = 435;
}

// The page settings and the source are set once, when the layout is made.
void rpt請求一覧::Initialize() {
    landscape = false;
    leftMargin = 900;
    topMargin = 600;
    rightMargin = 400;
    bottomMargin = 0;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("w請求一覧");
}

void rpt請求一覧::PageHeader_Format() {
    txt開始日付->text = PeriodText(一覧印刷データ.開始日付);
    txt終了日付->text = PeriodText(一覧印刷データ.終了日付);
    txt印刷日->text = PrintDateText(Today());
    // A total that is no number prints as handed over, after the sign.
    const QString& total = 一覧印刷データ.合計;
    // An empty total prints nothing; any other total is formatted with #,### and then passed to
    // MoneyText.
    txt合計->text = total.isEmpty() ? QString() : MoneyText(applyOutputFormat(total, QStringLiteral("#,###")));
}

/*
 * Builds a simple list from whichever work table recordSource names, using each shared helper of
 * the layout frame once. The constructor places every control and keeps pointers to them.
 * ReportStart binds the table and the quantity format, and each page header fills the name, the
 * period and the print date. Each row reformats its date, name size, mark and quantity, and the
 * page footer prints the total.
 */
#include "app/reports/rpt枠確認.h"

#include "app/printing/PrintHandOver.h"
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"

using namespace report;

namespace {
}

rpt枠確認::rpt枠確認() {
    caption = QStringLiteral("枠確認プレビュー");
    printWidth = 10346;
    pageHeader().height = 1400;
    Label* title = pageHeader().addLabel(QStringLiteral("lblTitle"), 0, 0, 3000, 400, QStringLiteral("枠確認"));
    title->font.setSize(16);
    title->font.bold = true;
    txt名称 = pageHeader().addField(QStringLiteral("txt名称"), 0, 500, 4000, 350);
    txt名称->font.setSize(14.5);
    // The page number and page count go in at the header's top right, starting 8000 across.
    AddPageNumber(pageHeader(), 8000, 0);
    pageHeader().addLabel(QStringLiteral("lbl期間"), 0, 900, 600, 300, QStringLiteral("期間"));
    txt開始日付 = pageHeader().addField(QStringLiteral("txt開始日付"), 650, 900, 1400, 300);
    pageHeader().addLabel(QStringLiteral("lblから"), 2100, 900, 300, 300, QStringLiteral("～"));
    txt終了日付 = pageHeader().addField(QStringLiteral("txt終了日付"), 2450, 900, 1400, 300);
    pageHeader().addLabel(QStringLiteral("lbl印刷日"), 6500, 500, 800, 300, QStringLiteral("印刷日"));
    txt印刷日 = pageHeader().addField(QStringLiteral("txt印刷日"), 7400, 500, 1500, 300);
    pageHeader().addShape(QStringLiteral("Shape1"), 0, 1250, 10346, 150);

    detail().height = 300;
    txt日付 = detail().addField(QStringLiteral("txt日付"), 0, 0, 1000, 300, QStringLiteral("日付"));
    txt商品名 = detail().addField(QStringLiteral("txt商品名"), 1100, 0, 4000, 300, QStringLiteral("名称"));
    txt数量 = detail().addField(QStringLiteral("txt数量"), 5200, 0, 1200, 300, QStringLiteral("数量"));
    txt数量->align = HAlign::Right;
    report::Field* amount = detail().addField(QStringLiteral("txt金額"), 6500, 0, 1800, 300, QStringLiteral("金額"));
    amount->align = HAlign::Right;
    amount->outputFormat = QStringLiteral("#,##0");
    txt済 = detail().addField(QStringLiteral("txt済"), 8400, 10, 400, 300, QStringLiteral("済"));
    txt済->align = HAlign::Center;  // a little lower: the mark's ink fills its line box's top

    pageFooter().height = 400;
    pageFooter().addLine(QStringLiteral("Line1"), 0, 0, 10346, 0);
    txt合計 = pageFooter().addField(QStringLiteral("txt合計"), 6000, 50, 2300, 350);
    txt合計->align = HAlign::Right;
    txt合計->font.setSize(14.5);
}

void rpt枠確認::ReportStart() {
    data.databaseName = DataEnv.WorkFilePath;
    // recordSource is public, so a caller can point the report at another table before the run; it
    // defaults to w枠確認.
    data.recordSource = recordSource;
    // The quantity format follows the sales decimal setting only.
    txt数量->outputFormat = DecimalFormat(Is数量小数(自社情報Settings.売上小数));
}

void rpt枠確認::PageHeader_Format() {
    txt名称->text = 一覧印刷データ.名称;
    txt開始日付->text = PeriodText(一覧印刷データ.開始日付);
    txt終了日付->text = PeriodText(一覧印刷データ.終了日付);
    txt印刷日->text = PrintDateText(Today());
}

void rpt枠確認::Detail_Format() {
    txt日付->text = RowDateText(txt日付->text);
    txt商品名->font.setSize(FitFontSize(txt商品名->text, 68));
    // A true 済 value prints with the mark ×.
    txt済->text = MarkText(txt済->value.toBool(), QStringLiteral("×"));
    // BlankZero works on the formatted text, not on the raw value.
    txt数量->text = BlankZero(txt数量->text);
}

void rpt枠確認::PageFooter_Format() {
    const QString total = 一覧印刷データ.合計;
    // An empty total leaves the footer blank; otherwise, for example, 1234567 becomes "1,234,567"
    // before MoneyText is applied.
    txt合計->text = total.isEmpty() ? QString() : MoneyText(applyOutputFormat(total, QStringLiteral("#,##0")));
}

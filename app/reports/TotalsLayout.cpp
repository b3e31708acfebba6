/*
 * Builds the daily or the monthly totals layout from one control table and fills its page header.
 * The constructor takes the kind's row of Sheets and lets BuildVariant create the sections'
 * controls from the kind's column of Controls. Only after that does it look up the header fields
 * it fills, since they exist only once built. ReportStart sets the page, the section heights and
 * the data source from the same row on every run. PageHeader_Format writes the print date, the
 * start month and every "num" total from the hand-over data on each page header.
 */
#include "app/reports/TotalsLayout.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "platform/report/Paper.h"
#include "platform/text/DateText.h"
#include "platform/text/Format.h"

using namespace report;

// What the two layouts differ in besides their controls (twips).
struct TotalsSheet {
    // Becomes the layout's caption in the constructor.
    const char16_t* caption;
    // Twips; ReportStart copies all four into the layout on every run, the two heights also go to
    // BuildVariant, and the right margin is 500 for both sheets alike.
    double headerHeight, detailHeight, leftMargin, bottomMargin;
    const char16_t* table;  // the screen's work table
};

namespace TotalsRows {

// The section of each control row; the values 0 and 1 match the places of the page header and the
// detail in the section list the constructor passes to BuildVariant.
enum Sections { Header, Detail };

// By TotalsKind.
constexpr TotalsSheet Sheets[] = {
    {u"日計表プレビュー", 2260, 340, 900, 100, u"w日別集計"},
    {u"月計表プレビュー", 1840, 500, 800, 200, u"w月別集計"},
};

// The controls of both layouts: their place and box on the daily, then the
// monthly totals. The head row's frame is as wide as the rows under it, and
// every figure and caption keeps half a millimetre or more from the column
// rules on either side of it (the two narrow share columns take their
// caption a point smaller).
constexpr VariantRow<2> Controls[] = {
    {Header, Ctl::Label, u"Label1", u"日計表", 16, true, L, u"", u"ＭＳ 明朝", {1, 0}, {{213, 71, 1063, 354}, {0, 0, 0, 0}}},
    {Header, Ctl::Label, u"Label3", u"開始年月", 14.5, false, L, u"", u"", {2, 2}, {{1695, 75, 1245, 285}, {1695, 75, 1245, 285}}},
    {Header, Ctl::Field, u"txt開始日付", u"", 14.5, false, L, u"", u"", {3, 3}, {{3047, 71, 2410, 283}, {3047, 71, 2410, 283}}},
    {Header, Ctl::Label, u"Label2", u"印  刷  日", 14.5, false, L, u"", u"", {4, 4}, {{6449, 71, 1417, 283}, {6449, 71, 1417, 283}}},
    {Header, Ctl::Field, u"cday", u"", 14.5, false, L, u"", u"", {5, 5}, {{7860, 75, 2310, 285}, {7860, 75, 2310, 285}}},
    {Header, Ctl::Label, u"Label11", u"売上合計", 14.5, false, L, u"", u"", {6, 6}, {{3827, 425, 1204, 355}, {3827, 425, 1204, 355}}},
    {Header, Ctl::Field, u"num売上合計", u"", 14.5, false, R, u"", u"", {7, 7}, {{5102, 425, 1772, 355}, {4961, 425, 1771, 355}}},
    {Header, Ctl::Label, u"Label34", u"売上平均", 14.5, false, L, u"", u"", {8, 0}, {{7016, 425, 1204, 355}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"num売上平均", u"", 14.5, false, R, u"", u"", {9, 0}, {{8295, 420, 1620, 360}, {0, 0, 0, 0}}},
    {Header, Ctl::Label, u"Label30", u"仕入合計", 14.5, false, L, u"", u"", {10, 8}, {{3827, 820, 1220, 350}, {6803, 425, 1347, 355}}},
    {Header, Ctl::Field, u"num仕入合計", u"", 14.5, false, R, u"", u"", {11, 9}, {{5100, 820, 1772, 355}, {8150, 425, 1771, 355}}},
    {Header, Ctl::Label, u"Label35", u"仕入平均", 14.5, false, L, u"", u"", {12, 0}, {{7016, 820, 1220, 355}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"num仕入平均", u"", 14.5, false, R, u"", u"", {13, 0}, {{8295, 825, 1605, 345}, {0, 0, 0, 0}}},
    {Header, Ctl::Label, u"Label31", u"粗利合計", 14.5, false, L, u"", u"", {14, 10}, {{850, 1220, 1205, 354}, {850, 850, 1205, 355}}},
    {Header, Ctl::Field, u"num粗利合計", u"", 14.5, false, R, u"", u"", {15, 11}, {{1984, 1220, 1772, 354}, {1984, 850, 1772, 355}}},
    {Header, Ctl::Label, u"Label32", u"入金合計", 14.5, false, L, u"", u"", {16, 12}, {{3827, 1220, 1204, 354}, {3827, 850, 1204, 355}}},
    {Header, Ctl::Field, u"num入金合計", u"", 14.5, false, R, u"", u"", {17, 13}, {{5100, 1220, 1771, 354}, {4961, 850, 1771, 355}}},
    {Header, Ctl::Label, u"Label33", u"出金合計", 14.5, false, L, u"", u"", {18, 14}, {{7016, 1205, 1204, 354}, {6803, 850, 1205, 355}}},
    {Header, Ctl::Field, u"num出金合計", u"", 14.5, false, R, u"", u"", {19, 15}, {{8295, 1200, 1605, 360}, {8150, 850, 1771, 355}}},
    {Header, Ctl::Shape, u"Shape1", u"", 12, false, L, u"", u"", {20, 16}, {{0, 1772, 10260, 496}, {0, 1346, 10260, 497}}},
    {Header, Ctl::Label, u"Label21", u"日", 14, false, L, u"", u"", {21, 0}, {{354, 1843, 426, 283}, {0, 0, 0, 0}}},
    {Header, Ctl::Label, u"Label25", u"曜", 14, false, L, u"", u"", {22, 0}, {{1063, 1843, 354, 283}, {0, 0, 0, 0}}},
    {Header, Ctl::Label, u"Label22", u"売上金額", 14, false, L, u"", u"", {23, 18}, {{1559, 1843, 1205, 283}, {1460, 1417, 1205, 284}}},
    {Header, Ctl::Label, u"Label24", u"構成比", 14, false, L, u"", u"", {24, 19}, {{2875, 1843, 860, 283}, {2800, 1417, 921, 284}}},
    {Header, Ctl::Label, u"Label26", u"仕入金額", 14, false, L, u"", u"", {25, 20}, {{3827, 1843, 1204, 283}, {3827, 1417, 1204, 284}}},
    {Header, Ctl::Label, u"Label27", u"構成比", 13, false, L, u"", u"", {26, 21}, {{5070, 1843, 800, 283}, {5070, 1417, 800, 284}}},
    {Header, Ctl::Label, u"Label23", u"粗　利", 14, false, L, u"", u"", {27, 22}, {{6165, 1843, 922, 283}, {6165, 1417, 922, 284}}},
    {Header, Ctl::Label, u"Label28", u"入金額", 14, false, L, u"", u"", {28, 23}, {{7500, 1843, 992, 283}, {7583, 1417, 992, 284}}},
    {Header, Ctl::Label, u"Label29", u"出金額", 14, false, L, u"", u"", {29, 24}, {{9142, 1843, 921, 283}, {9142, 1417, 921, 284}}},
    {Header, Ctl::Line, u"Line1", u"", 12, false, L, u"", u"", {30, 25}, {{992, 1772, 992, 2268}, {1205, 1346, 1205, 1843}}},
    {Header, Ctl::Line, u"Line2", u"", 12, false, L, u"", u"", {31, 26}, {{1417, 1772, 1417, 2268}, {2740, 1346, 2740, 1843}}},
    {Header, Ctl::Line, u"Line3", u"", 12, false, L, u"", u"", {32, 27}, {{2835, 1772, 2835, 2268}, {3700, 1346, 3700, 1843}}},
    {Header, Ctl::Line, u"Line4", u"", 12, false, L, u"", u"", {33, 28}, {{3756, 1772, 3756, 2268}, {5031, 1346, 5031, 1843}}},
    {Header, Ctl::Line, u"Line5", u"", 12, false, L, u"", u"", {34, 29}, {{5031, 1772, 5031, 2268}, {5882, 1346, 5882, 1843}}},
    {Header, Ctl::Line, u"Line6", u"", 12, false, L, u"", u"", {35, 30}, {{5890, 1772, 5890, 2268}, {7157, 1346, 7157, 1843}}},
    {Header, Ctl::Line, u"Line7", u"", 12, false, L, u"", u"", {36, 31}, {{7157, 1772, 7157, 2268}, {8646, 1346, 8646, 1843}}},
    {Header, Ctl::Line, u"Line8", u"", 12, false, L, u"", u"", {37, 0}, {{8646, 1772, 8646, 2268}, {0, 0, 0, 0}}},
    {Header, Ctl::Label, u"Label1", u"月計表", 16, true, L, u"", u"ＭＳ 明朝", {0, 1}, {{0, 0, 0, 0}, {213, 71, 1063, 354}}},
    {Header, Ctl::Label, u"Label21", u"月", 14, false, L, u"", u"", {0, 17}, {{0, 0, 0, 0}, {567, 1417, 425, 284}}},
    {Detail, Ctl::Field, u"txt日", u"日", 12, false, C, u"", u"", {1, 0}, {{0, 40, 992, 283}, {0, 0, 0, 0}}},
    {Detail, Ctl::Field, u"txt曜日", u"曜日", 12, false, C, u"", u"", {2, 0}, {{1040, 40, 354, 283}, {0, 0, 0, 0}}},
    {Detail, Ctl::Field, u"txt売上金額", u"売上金額", 12, false, R, u"#,##", u"", {3, 2}, {{1460, 40, 1340, 283}, {1240, 120, 1460, 285}}},
    {Detail, Ctl::Field, u"txt構成比", u"構成比", 12, false, R, u"0.00", u"", {4, 0}, {{2880, 40, 830, 283}, {0, 0, 0, 0}}},
    {Detail, Ctl::Field, u"txt仕入金額", u"仕入金額", 12, false, R, u"#,##", u"", {5, 4}, {{3800, 40, 1200, 283}, {3740, 120, 1250, 283}}},
    {Detail, Ctl::Field, u"txt仕入構成比", u"仕入構成比", 12, false, R, u"0.00", u"", {6, 5}, {{5070, 40, 780, 283}, {5070, 120, 770, 283}}},
    {Detail, Ctl::Field, u"txt粗利", u"粗利", 12, false, R, u"#,##", u"", {7, 6}, {{5930, 40, 1190, 285}, {5920, 120, 1200, 285}}},
    {Detail, Ctl::Field, u"txt入金額", u"入金額", 12, false, R, u"#,##", u"", {8, 7}, {{7200, 40, 1400, 283}, {7200, 120, 1400, 283}}},
    {Detail, Ctl::Field, u"txt出金額", u"出金額", 12, false, R, u"#,##", u"", {9, 8}, {{8717, 40, 1488, 283}, {8717, 142, 1488, 283}}},
    {Detail, Ctl::Line, u"Line11", u"", 12, false, L, u"", u"", {10, 9}, {{0, 330, 10260, 330}, {0, 495, 10260, 495}}},
    {Detail, Ctl::Line, u"Line12", u"", 12, false, L, u"", u"", {11, 10}, {{0, 0, 0, 340}, {0, 0, 0, 500}}},
    {Detail, Ctl::Line, u"Line13", u"", 12, false, L, u"", u"", {12, 11}, {{992, 0, 992, 340}, {1205, 0, 1205, 500}}},
    {Detail, Ctl::Line, u"Line14", u"", 12, false, L, u"", u"", {13, 12}, {{1417, 0, 1417, 350}, {2740, 0, 2740, 500}}},
    {Detail, Ctl::Line, u"Line15", u"", 12, false, L, u"", u"", {14, 13}, {{2835, 0, 2835, 350}, {3700, 0, 3700, 500}}},
    {Detail, Ctl::Line, u"Line16", u"", 12, false, L, u"", u"", {15, 14}, {{3756, 0, 3756, 350}, {5031, 0, 5031, 500}}},
    {Detail, Ctl::Line, u"Line17", u"", 12, false, L, u"", u"", {16, 15}, {{5031, 0, 5031, 350}, {5882, 0, 5882, 500}}},
    {Detail, Ctl::Line, u"Line18", u"", 12, false, L, u"", u"", {17, 16}, {{5890, 0, 5890, 350}, {7157, 0, 7157, 500}}},
    {Detail, Ctl::Line, u"Line19", u"", 12, false, L, u"", u"", {18, 17}, {{7157, 0, 7157, 350}, {8646, 0, 8646, 500}}},
    {Detail, Ctl::Line, u"Line20", u"", 12, false, L, u"", u"", {19, 18}, {{8646, 0, 8646, 350}, {10260, 0, 10260, 500}}},
    {Detail, Ctl::Line, u"Line21", u"", 12, false, L, u"", u"", {20, 0}, {{10260, 0, 10260, 350}, {0, 0, 0, 0}}},
    {Detail, Ctl::Field, u"txt月", u"月", 12, false, C, u"", u"", {0, 1}, {{0, 0, 0, 0}, {213, 120, 921, 283}}},
    {Detail, Ctl::Field, u"txt構成比", u"売上構成比", 12, false, R, u"0.00", u"", {0, 3}, {{0, 0, 0, 0}, {2820, 120, 800, 283}}},
};

}  // namespace TotalsRows

// Both tables are chosen by int(kind): Days is 0 and Months 1, so Months takes the 月計表プレビュー row
// (header 1840, detail 500 twips) and the second number and box of every control row; sheet_
// refers into the constexpr table, which outlives every instance.
TotalsLayout::TotalsLayout(TotalsKind kind) : sheet_(TotalsRows::Sheets[int(kind)]) {
    caption = QString::fromUtf16(sheet_.caption);
    // One width for both kinds; the head frame and the widest row rules reach 10260 twips within
    // it.
    printWidth = 10440;
    // The page footer gets no height; each Controls row carries a number and a box per kind, and a
    // row that belongs to one kind only has 0 and an all-zero box in the other kind's column, as
    // the two Label1 and Label21 rows show.
    BuildVariant<2>({{&pageHeader(), sheet_.headerHeight}, {&detail(), sheet_.detailHeight}, {&pageFooter(), 0}},
                    TotalsRows::Controls, int(kind));
    // Looked up by name only after the build, since the field objects exist only then;
    // PageHeader_Format writes through these pointers.
    cday_ = pageHeader().field(QStringLiteral("cday"));
    txt開始日付_ = pageHeader().field(QStringLiteral("txt開始日付"));
    // Pairs each header control named "num..." with the rest of its name, the hand-over field it
    // prints: "num売上合計" gives "売上合計"; it collects whatever header controls the build made, so the
    // list follows the kind's column.
    for (const auto& c : pageHeader().controls())
        if (c->name().startsWith(u"num")) totals_.emplace_back(pageHeader().field(c->name()), c->name().mid(3));
}

// Runs at each report start: portrait, the printer's default paper, the sheet's margins and
// section heights, then the sheet's table as data.
void TotalsLayout::ReportStart() {
    landscape = false;
    paperSize = PaperPrinterDefault;
    leftMargin = sheet_.leftMargin;
    rightMargin = 500;
    bottomMargin = sheet_.bottomMargin;
    pageHeader().height = sheet_.headerHeight;
    detail().height = sheet_.detailHeight;
    // Records come from the sheet's table (w日別集計 or w月別集計) in the file at DataEnv.WorkFilePath.
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QString::fromUtf16(sheet_.table);
}

QString TotalsLayout::MonthText(const QString& text) {
    const auto month = ReadMonthText(text);
    if (!month) return text;
    // The calendar follows HeaderDatePattern: Gregorian only when the pattern begins with "yyyy",
    // the era format for any other beginning.
    const bool gregorian = HeaderDatePattern().startsWith(u"yyyy");
    return Format(Value(*month), gregorian ? QStringLiteral("yy/mm") : QStringLiteral("gee/mm"));
}

// Runs for each page header, so every page shows today's date, the period's start and the same
// totals, all taken from the hand-over data and not from the work table.
void TotalsLayout::PageHeader_Format() {
    // Set on every page from Today(), not once at report start.
    cday_->text = PrintDateText(Today());
    // 一覧印刷データ.開始日付 goes through MonthText, so a value it cannot read prints unchanged.
    txt開始日付_->text = MonthText(一覧印刷データ.開始日付);
    // "#,###": grouped, no decimals, nothing for 0.
    for (const auto& [field, handOver] : totals_)
        field->text = Format(GetHandOverField(HandOverRecord::一覧, handOver), QStringLiteral("#,###"));
}

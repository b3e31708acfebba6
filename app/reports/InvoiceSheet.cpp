/*
 * Builds invoice layouts for six stationery kinds. Text helpers format dates, periods, amounts and
 * the company address block, and a twip table places each header and line control for each
 * stationery. AddInvoiceHeader and AddInvoiceLines add one stationery's controls to a section.
 * InvoiceSheet, driven by its descriptor, finds those controls by name and binds them to the
 * stationery row's fonts and switches. At start it sets the data source, paper, copies and section
 * heights; each page header then fills customer, company and dates, with real totals on page 1 and
 * masks later, and each line adjusts its product-name font and unit.
 */
#include "app/reports/InvoiceSheet.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/PrintValues.h"
#include "app/reports/ControlTable.h"
#include "platform/report/Paper.h"
#include "platform/text/Cp932.h"
#include "platform/text/Format.h"

#include <algorithm>

using namespace report;

namespace {

// Every invoice date goes through this pattern: four-digit Western years when Is西暦() holds, the
// era-based pattern otherwise.
QString invoiceDatePattern() { return Is西暦() ? QStringLiteral("yyyy年mm月dd日") : QStringLiteral("gggee年mm月dd日"); }

}  // namespace

// An invalid date gives an empty text, so the header prints nothing rather than the prefix with no
// date after it.
QString InvoiceIssueDateText(const Date& issued) {
    if (!issued.isValid()) return {};
    return QStringLiteral("[発行日]  ") + Format(Value(issued), invoiceDatePattern());
}

// Text that does not parse as a date comes back unchanged, so an odd period end still prints as
// the caller wrote it.
QString InvoiceDateText(const QString& date) {
    const Date d = Date::parse(date);
    return d.isValid() ? Format(Value(d), invoiceDatePattern()) : date;
}

// Both ends are needed: if either is empty the whole period line is blank, including its caption.
QString InvoicePeriodText(const QString& start, const QString& end) {
    if (start.isEmpty() || end.isEmpty()) return {};
    return QStringLiteral("[請求期間] ") + InvoiceDateText(start) + QStringLiteral(" ～ ") + InvoiceDateText(end);
}

// Each line present ends in CRLF, so the block keeps a trailing break; absent settings drop their
// line entirely rather than leaving a blank one.
QString InvoiceCompanyBlock() {
    const 自社情報Rec& s = 自社情報Settings;
    const QString nl = QStringLiteral("\r\n");
    const QString bankIndent = QStringLiteral("　　　　 ");  // under the first bank's name
    QString block;
    if (!s.郵便番号.isEmpty()) block += u'〒' + Format郵便番号(s.郵便番号) + nl;
    if (!s.住所1.isEmpty()) block += s.住所1 + nl;
    // Telephone and fax share one line when both are present.
    if (!s.電話番号.isEmpty()) block += QStringLiteral("TEL ") + s.電話番号 + (s.fax.isEmpty() ? nl : QString());
    // With no telephone the fax still starts with two spaces, on a line of its own.
    if (!s.fax.isEmpty()) block += QStringLiteral("  FAX ") + s.fax + nl;
    if (!s.取引銀行1.isEmpty()) block += QStringLiteral("取引銀行 ") + s.取引銀行1 + nl;
    // Banks 2 and 3 take the indent even when bank 1 is empty, so they keep their column.
    if (!s.取引銀行2.isEmpty()) block += bankIndent + s.取引銀行2 + nl;
    if (!s.取引銀行3.isEmpty()) block += bankIndent + s.取引銀行3 + nl;
    return block;
}

// The final 0 in the mask makes a zero amount print "0" instead of blank; 1234567 prints as
// "1,234,567".
QString InvoiceAmountText(Money amount) { return Format(Value(amount), QStringLiteral("##,###,###,##0")); }

namespace InvoiceRows {

// By InvoiceStationery: each control's place and box on B-610, B-620,
// B-630, B-640, B-640B and B-650, in the header and among the line fields.
enum Sections { Header, Lines };
// Each row gives section, kind, name, caption, font size, bold, alignment, format and font name,
// then one number and one twip box per stationery in the order above. In this table a 0 in the
// number list goes with an all-zero box. Where a name has two rows, such as txt前回請求, txt商品名 or
// txt日付, their nonzero columns do not overlap, so each stationery sees one row per name.
constexpr VariantRow<6> Controls[] = {
    {Header, Ctl::Field, u"txtTitle", u"", 14.5, false, C, u"", u"", {0, 1, 1, 7, 6, 1},
     {{0, 0, 0, 0}, {180, 225, 2610, 360}, {350, 200, 2500, 354},
      {213, 320, 2540, 355}, {213, 320, 2540, 355}, {213, 270, 2551, 355}}},
    {Header, Ctl::Field, u"txt印刷日付", u"", 12, false, L, u"", u"", {3, 4, 2, 1, 1, 2},
     {{5220, 450, 3510, 255}, {5220, 450, 3510, 255}, {5220, 450, 3510, 255},
      {5244, 0, 3473, 213}, {5244, 20, 3473, 213}, {5244, 560, 3473, 212}}},
    {Header, Ctl::Label, u"Label1", u"Page", 11.5, false, L, u"", u"", {8, 9, 3, 2, 0, 3},
     {{8850, 450, 510, 270}, {8850, 450, 510, 270}, {8850, 450, 510, 270},
      {8858, 0, 496, 283}, {0, 0, 0, 0}, {8858, 560, 496, 283}}},
    {Header, Ctl::Field, u"Field4", u"", 11.5, false, R, u"", u"", {9, 10, 4, 3, 0, 4},
     {{9405, 450, 390, 270}, {9405, 450, 390, 270}, {9405, 450, 390, 270},
      {9425, 0, 355, 283}, {0, 0, 0, 0}, {9425, 560, 355, 283}}},
    {Header, Ctl::Line, u"Line1", u"", 12, false, L, u"", u"", {10, 11, 5, 4, 4, 5},
     {{9975, 480, 9825, 705}, {9975, 480, 9825, 705}, {9975, 480, 9825, 705},
      {9992, 0, 9850, 283}, {9980, 10, 9830, 250}, {9992, 560, 9850, 810}}},
    {Header, Ctl::Field, u"Field5", u"", 11.5, false, L, u"", u"", {11, 12, 6, 0, 0, 0},
     {{10055, 450, 390, 270}, {10055, 450, 390, 270}, {10055, 450, 390, 270},
      {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txt顧客情報", u"", 12, false, L, u"", u"", {1, 2, 7, 8, 10, 7},
     {{425, 580, 4606, 709}, {425, 670, 4606, 708}, {425, 638, 4677, 880},
      {425, 720, 4606, 820}, {425, 720, 4606, 820}, {425, 730, 4606, 708}}},
    {Header, Ctl::Field, u"txt自社名", u"", 12, false, L, u"", u"", {4, 5, 8, 6, 7, 8},
     {{5250, 760, 5100, 400}, {5100, 780, 5280, 420}, {5250, 840, 5100, 400},
      {5244, 283, 5102, 450}, {5250, 285, 5280, 450}, {5244, 800, 5102, 496}}},
    {Header, Ctl::Field, u"txt自社名2", u"", 11, false, C, u"", u"", {5, 6, 9, 9, 0, 9},
     {{5598, 1205, 4748, 212}, {5220, 1200, 4950, 255}, {5220, 1260, 5130, 250},
      {5244, 750, 5102, 260}, {0, 0, 0, 0}, {5244, 1290, 5102, 270}}},
    {Header, Ctl::Field, u"txt自社情報", u"", 11.5, false, L, u"", u"", {6, 7, 10, 10, 9, 11},
     {{5400, 1460, 5200, 1488}, {5350, 1485, 5200, 1530}, {5350, 1530, 5000, 1500},
      {5450, 1020, 5050, 1205}, {5250, 990, 5280, 1200}, {5400, 1580, 5102, 1346}}},
    {Header, Ctl::Field, u"txt顧客名", u"", 14.5, false, L, u"", u"", {2, 3, 11, 11, 11, 10},
     {{425, 1350, 4606, 992}, {425, 1460, 4606, 850}, {425, 1560, 4677, 1063},
      {420, 1550, 4605, 500}, {420, 1550, 4605, 500}, {425, 1488, 4606, 992}}},
    {Header, Ctl::Field, u"txt請求期間", u"", 12, false, L, u"", u"", {7, 8, 12, 12, 12, 12},
     {{450, 3060, 6030, 255}, {450, 3060, 5670, 255}, {285, 3045, 5775, 285},
      {213, 2100, 6023, 212}, {213, 2100, 6023, 212}, {425, 3260, 6024, 212}}},
    {Header, Ctl::Label, u"lbl数量計", u"数量計", 12, false, L, u"", u"", {12, 13, 13, 0, 21, 13},
     {{6236, 3300, 780, 283}, {6236, 3300, 780, 283}, {6236, 3331, 780, 283},
      {0, 0, 0, 0}, {6236, 2400, 780, 283}, {5900, 3331, 780, 283}}},
    {Header, Ctl::Field, u"txt数量計", u"", 12, false, R, u"", u"", {13, 14, 14, 0, 0, 14},
     {{7016, 3300, 1160, 283}, {7016, 3300, 1160, 283}, {7016, 3331, 1160, 283},
      {0, 0, 0, 0}, {0, 0, 0, 0}, {6680, 3331, 1204, 283}}},
    {Header, Ctl::Label, u"lbl入金値引", u"入金値引", 12, false, L, u"", u"", {14, 15, 15, 13, 15, 15},
     {{3331, 3580, 1134, 283}, {7370, 3614, 1134, 284}, {3331, 3580, 1134, 283},
      {3331, 2400, 1134, 284}, {3331, 2400, 1134, 284}, {3331, 3700, 1134, 283}}},
    {Header, Ctl::Field, u"txt前回請求", u"", 12, false, R, u"", u"", {15, 16, 16, 14, 0, 0},
     {{90, 3980, 1440, 270}, {270, 4000, 1530, 270}, {142, 4100, 1417, 284},
      {71, 2880, 1488, 283}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txt入金計", u"", 12, false, R, u"", u"", {16, 19, 17, 15, 0, 0},
     {{1530, 3980, 1440, 270}, {5330, 4000, 1530, 270}, {1559, 4100, 1460, 284},
      {1559, 2880, 1417, 283}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txt入金値引", u"", 12, false, R, u"", u"", {17, 20, 18, 16, 0, 0},
     {{3047, 3980, 1418, 284}, {7130, 4000, 1417, 284}, {3047, 4100, 1418, 284},
      {3047, 2880, 1418, 283}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txt繰越", u"", 12, false, R, u"", u"", {18, 0, 19, 17, 0, 0},
     {{4410, 3980, 1350, 270}, {0, 0, 0, 0}, {4465, 4100, 1346, 284},
      {4394, 2880, 1346, 283}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txt売上計", u"", 12, false, R, u"", u"", {19, 17, 20, 18, 0, 0},
     {{5775, 3980, 1440, 270}, {1905, 4000, 1620, 270}, {5811, 4100, 1460, 284},
      {5740, 2880, 1460, 283}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txt税計", u"", 12, false, R, u"", u"", {20, 18, 21, 19, 0, 0},
     {{7200, 3980, 1440, 270}, {3600, 4000, 1620, 270}, {7228, 4100, 1450, 284},
      {7228, 2880, 1400, 283}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txt合計金額", u"", 14.5, false, R, u"", u"", {21, 21, 22, 20, 0, 0},
     {{8700, 3940, 1665, 285}, {8715, 3940, 1665, 285}, {8717, 4040, 1629, 354},
      {8717, 2840, 1629, 283}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txtTotalPage", u"", 11.5, false, L, u"", u"", {0, 0, 0, 5, 5, 6},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {10063, 0, 354, 283}, {10063, 0, 354, 283}, {10063, 560, 354, 283}}},
    {Header, Ctl::Label, u"lblPage", u"Page", 11.5, false, L, u"", u"", {0, 0, 0, 0, 2, 0},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {8858, 0, 496, 283}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txtPage", u"", 11.5, false, R, u"", u"", {0, 0, 0, 0, 3, 0},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {9425, 0, 355, 283}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txt自社名2", u"", 11, false, L, u"", u"", {0, 0, 0, 0, 8, 0},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {5250, 750, 5280, 255}, {0, 0, 0, 0}}},
    {Header, Ctl::Field, u"txt前回請求", u"", 12, false, R, u"#,##0", u"", {0, 0, 0, 0, 13, 16},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {75, 2840, 1475, 285}, {71, 4080, 1488, 284}}},
    {Header, Ctl::Field, u"txt入金計", u"", 12, false, R, u"#,##0", u"", {0, 0, 0, 0, 14, 17},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {1559, 2840, 1400, 283}, {1559, 4080, 1417, 284}}},
    {Header, Ctl::Field, u"txt入金値引", u"", 12, false, R, u"#,###", u"", {0, 0, 0, 0, 16, 18},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {3045, 2840, 1425, 285}, {3047, 4080, 1418, 284}}},
    {Header, Ctl::Field, u"txt繰越", u"", 12, false, R, u"#,##0", u"", {0, 0, 0, 0, 17, 19},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {4394, 2840, 1346, 283}, {4394, 4080, 1346, 284}}},
    {Header, Ctl::Field, u"txt売上計", u"", 12, false, R, u"#,##0", u"", {0, 0, 0, 0, 18, 20},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {5740, 2840, 1440, 283}, {5740, 4080, 1488, 284}}},
    {Header, Ctl::Field, u"txt税計", u"", 12, false, R, u"#,##0", u"", {0, 0, 0, 0, 19, 21},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {7228, 2840, 1350, 283}, {7228, 4080, 1418, 284}}},
    {Header, Ctl::Field, u"txt合計金額", u"", 14.5, false, R, u"#,##0", u"", {0, 0, 0, 0, 20, 22},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {8717, 2800, 1610, 283}, {8717, 4050, 1629, 284}}},
    {Header, Ctl::Field, u"txt数量計", u"", 12, false, R, u"#,##0.00", u"", {0, 0, 0, 0, 22, 0},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {7016, 2400, 1160, 283}, {0, 0, 0, 0}}},
    {Lines, Ctl::Field, u"txt日付", u"日付", 11.5, false, L, u"mm/dd", u"", {1, 0, 1, 1, 1, 1},
     {{270, 0, 630, 255}, {0, 0, 0, 0}, {250, 30, 630, 550},
      {240, 0, 630, 300}, {240, 0, 630, 300}, {240, 0, 630, 300}}},
    {Lines, Ctl::Field, u"Field3", u"伝票番号", 11.5, false, R, u"###", u"", {2, 2, 2, 2, 0, 2},
     {{990, 0, 780, 255}, {900, 0, 900, 255}, {1020, 30, 820, 550},
      {990, 0, 800, 300}, {0, 0, 0, 0}, {990, 0, 780, 300}}},
    {Lines, Ctl::Field, u"txt商品名", u"商品名", 12, false, L, u"", u"", {0, 0, 3, 0, 0, 0},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {1900, 30, 3760, 550},
      {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Lines, Ctl::Field, u"txt数量", u"数量", 11.5, false, R, u"#,###", u"", {4, 4, 4, 4, 4, 4},
     {{5780, 0, 880, 255}, {4970, 0, 855, 255}, {5780, 30, 860, 550},
      {5820, 0, 800, 300}, {5820, 0, 800, 300}, {5820, 0, 800, 300}}},
    {Lines, Ctl::Field, u"txt数量小数部", u"数量小数部", 11.5, false, L, u"", u"", {0, 0, 5, 5, 5, 5},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {6675, 30, 315, 550},
      {6675, 0, 315, 300}, {6675, 0, 315, 300}, {6650, 0, 315, 300}}},
    {Lines, Ctl::Field, u"txt単位", u"単位", 11.5, false, C, u"", u"", {6, 6, 6, 6, 6, 6},
     {{6990, 0, 560, 255}, {6170, 0, 540, 255}, {7000, 30, 520, 550},
      {6980, 0, 550, 300}, {6980, 0, 550, 300}, {7000, 0, 530, 300}}},
    {Lines, Ctl::Field, u"txt単価", u"単価", 11.5, false, R, u"#,###", u"", {7, 7, 7, 7, 7, 7},
     {{7470, 0, 1140, 255}, {6720, 0, 1065, 255}, {7500, 30, 1130, 550},
      {7450, 0, 1155, 300}, {7450, 0, 1155, 300}, {7470, 0, 1130, 300}}},
    {Lines, Ctl::Field, u"txt単価小数部", u"単価小数部", 11.5, false, L, u"", u"", {0, 0, 8, 8, 8, 8},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {8620, 30, 315, 550},
      {8600, 0, 315, 300}, {8600, 0, 315, 300}, {8600, 0, 315, 300}}},
    {Lines, Ctl::Field, u"txt金額", u"金額", 11.5, false, R, u"#,###", u"", {9, 9, 9, 9, 9, 9},
     {{9000, 0, 1380, 255}, {8090, 0, 1170, 255}, {9030, 30, 1350, 550},
      {9000, 0, 1350, 300}, {9000, 0, 1350, 300}, {9000, 0, 1350, 300}}},
    {Lines, Ctl::Field, u"txt商品名", u"商品名", 11.5, false, L, u"", u"", {3, 3, 0, 3, 3, 3},
     {{1950, 0, 3880, 255}, {1820, 0, 3180, 255}, {0, 0, 0, 0},
      {1910, 0, 3920, 320}, {1910, 0, 3920, 320}, {1910, 0, 3920, 320}}},
    {Lines, Ctl::Field, u"txt伝票番号", u"伝票番号", 11.5, false, R, u"###", u"", {0, 0, 0, 0, 2, 0},
     {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {990, 0, 800, 300}, {0, 0, 0, 0}}},
    {Lines, Ctl::Field, u"txtメモ", u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック", {10, 11, 0, 0, 10, 10},
     {{3118, 71, 780, 283}, {2764, 0, 354, 283}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {3118, 71, 780, 283}, {3118, 71, 780, 283}}},
    {Lines, Ctl::Field, u"txt日付", u"日付", 11.5, false, C, u"mm/dd", u"", {0, 1, 0, 0, 0, 0},
     {{0, 0, 0, 0}, {320, 0, 630, 255}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Lines, Ctl::Field, u"txt数量小数部", u"数量小数部", 11.5, false, R, u"", u"", {5, 5, 0, 0, 0, 0},
     {{6670, 0, 315, 255}, {5855, 0, 315, 255}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Lines, Ctl::Field, u"txt単価小数部", u"単価小数部", 11.5, false, R, u"", u"", {8, 8, 0, 0, 0, 0},
     {{8610, 0, 340, 255}, {7770, 0, 340, 255}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {Lines, Ctl::Field, u"txt残高", u"残高", 11.5, false, R, u"#,###", u"", {0, 10, 0, 0, 0, 0},
     {{0, 0, 0, 0}, {9270, 0, 1170, 255}, {0, 0, 0, 0},
      {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
};

}  // namespace InvoiceRows

// int(which) picks the column, so InvoiceStationery's values must follow the column order B-610 to
// B-650.
void AddInvoiceHeader(Section& header, InvoiceStationery which) {
    AddVariantControls<6>(header, InvoiceRows::Controls, InvoiceRows::Header, int(which));
}

// The line fields go into the detail section, which formats them once per invoice line.
void AddInvoiceLines(Section& detail, InvoiceStationery which) {
    AddVariantControls<6>(detail, InvoiceRows::Controls, InvoiceRows::Lines, int(which));
}

// The margins set here hold only until ReportStart runs and ApplyStationery replaces them.
InvoiceSheet::InvoiceSheet(const InvoiceSheetDesc& desc) : desc_(desc) {
    caption = QString::fromUtf16(desc.caption);
    printWidth = desc.printWidth;
    // The stored margins; the start event sets all but the bottom one again.
    leftMargin = 880;
    rightMargin = 200;
    topMargin = 500;
    bottomMargin = 500;
}

// Must run after the sections hold their controls, because every pointer comes from a lookup by
// name. A stationery whose column lacks a name leaves its pointer null. For example, B-620 has no
// txt繰越, so fillTotals checks that one for null. quantityTotal dereferences lbl数量計_, which has no
// box on B-640, and totalPageFromCaller relies on txtTotalPage, which exists only on B-640, B-640B
// and B-650.
void InvoiceSheet::takeControls() {
    Section& h = pageHeader();
    if (desc_.titleBase > 0) txtTitle_ = h.field(QStringLiteral("txtTitle"));
    txt顧客情報_ = h.field(QStringLiteral("txt顧客情報"));
    txt顧客名_ = h.field(QStringLiteral("txt顧客名"));
    txt印刷日付_ = h.field(QStringLiteral("txt印刷日付"));
    txt自社名_ = h.field(QStringLiteral("txt自社名"));
    txt自社名2_ = h.field(QStringLiteral("txt自社名2"));
    txt自社情報_ = h.field(QStringLiteral("txt自社情報"));
    txt請求期間_ = h.field(QStringLiteral("txt請求期間"));
    if (desc_.totalPageFromCaller) txtTotalPage_ = h.field(QStringLiteral("txtTotalPage"));
    if (desc_.quantityTotal) {
        lbl数量計_ = h.label(QStringLiteral("lbl数量計"));
        txt数量計_ = h.field(QStringLiteral("txt数量計"));
        // The quantity total starts hidden; only the 数量計印刷 switch bound below can show it.
        lbl数量計_->visible = false;
        txt数量計_->visible = false;
    }
    lbl入金値引_ = h.label(QStringLiteral("lbl入金値引"));
    // Hidden until fillTotals finds a nonzero discount.
    lbl入金値引_->visible = false;
    txt前回請求_ = h.field(QStringLiteral("txt前回請求"));
    txt入金計_ = h.field(QStringLiteral("txt入金計"));
    txt入金値引_ = h.field(QStringLiteral("txt入金値引"));
    txt繰越_ = h.field(QStringLiteral("txt繰越"));
    txt売上計_ = h.field(QStringLiteral("txt売上計"));
    txt税計_ = h.field(QStringLiteral("txt税計"));
    txt合計金額_ = h.field(QStringLiteral("txt合計金額"));
    txt商品名_ = detail().field(QStringLiteral("txt商品名"));
    txt単位_ = detail().field(QStringLiteral("txt単位"));
    txtメモ_ = detail().field(QStringLiteral("txtメモ"));
    // The memo never prints; its value is read only in Detail_Format to decide whether the product
    // name is bold.
    if (txtメモ_) txtメモ_->visible = false;

    using R = 印刷フォームRec;
    // The descriptor's left and top are bases for the stationery row's offsets.
    stationery.margins(desc_.leftBase, desc_.topBase);
    if (txtTitle_) stationery.title(1, txtTitle_, desc_.titleBase, QStringLiteral("請求書"));
    // Fonts of the row; a size of 0 (no row) takes the invoice's default.
    stationery.block(StationeryBlock::顧客名, txt顧客名_, 16);
    stationery.block(StationeryBlock::顧客情報, txt顧客情報_, 11);
    stationery.block(StationeryBlock::自社名, txt自社名_, 16);
    stationery.block(StationeryBlock::自社情報, txt自社情報_, 11);
    stationery.block(StationeryBlock::自社名2_自社情報書体, txt自社名2_, 11);
    // Without 自社情報印刷 the company fields print nothing.
    for (report::Field* f : {txt自社名_, txt自社名2_, txt自社情報_}) stationery.visibleBy(&R::自社情報印刷, f);
    if (desc_.quantityTotal) {
        stationery.visibleBy(&R::数量計印刷, lbl数量計_);
        stationery.visibleBy(&R::数量計印刷, txt数量計_);
    }
}

// Each sheet of a job runs this again, so everything a page depends on is reset here rather than
// in the constructor.
void InvoiceSheet::ReportStart() {
    data.databaseName = DataEnv.WorkFilePath;
    // With lines in a subreport the sheet has no record source of its own, and Detail_Format does
    // nothing.
    data.recordSource = desc_.linesInSubReport ? QString() : QStringLiteral("w請求明細印刷");
    landscape = false;
    // A halfA4 job takes the custom size below; every other job prints on PaperA4, portrait.
    if (desc_.halfA4) {
        paperSize = PaperCustom;
        customWidth = 11905.5;
        customHeight = 8418.9;
    } else {
        paperSize = PaperA4;
    }
    // Copies are set only for halfA4 jobs or when the descriptor asks; otherwise the sheet's own
    // copy count stands.
    if (desc_.halfA4 || desc_.copiesFromCaller) copies = std::max(1, 請求書印刷データ.印刷部数);  // below 1 means one copy
    // Margins are set before ApplyStationery, so the row's values override the left and top
    // margins set here.
    rightMargin = desc_.rightMargin;
    if (desc_.bottomMargin > 0) bottomMargin = desc_.bottomMargin;
    ApplyStationery(QString::fromUtf16(desc_.型番));  // margins, title, fonts, switches
    // Heights come after ApplyStationery, so the descriptor always decides them.
    pageHeader().height = desc_.headerHeight;
    detail().height = desc_.detailHeight;
    pageFooter().height = desc_.footerHeight;
    // Resetting the counter lets each sheet's first page get the real totals and the quantity
    // total again.
    pageCounter_ = 0;
}

void InvoiceSheet::PageHeader_Format() {
    const 請求書印刷データRec& d = 請求書印刷データ;
    // Counts header formats in this run; a value of 1 marks the first page.
    ++pageCounter_;
    if (txtTotalPage_) txtTotalPage_->text = QString::number(d.TotalPage);

    // Customer block.
    const QString nl = QStringLiteral("\r\n");
    QString customer;
    switch (desc_.customer) {
    // Always three lines, even when the postal code or address is empty.
    case InvoiceCustomerBlock::AllLines:
        customer = u'〒' + Format郵便番号(d.郵便番号) + nl + d.住所1 + nl + d.住所2;
        break;
    case InvoiceCustomerBlock::PostalWhenSet:
        customer = (d.郵便番号.isEmpty() ? QString() : u'〒' + Format郵便番号(d.郵便番号)) + nl + d.住所1 + nl + d.住所2;
        break;
    case InvoiceCustomerBlock::AddressWhenSet:
    case InvoiceCustomerBlock::AddressAndPhone:
        // The postal mark always prints; only non-empty address lines follow it.
        customer = u'〒' + Format郵便番号(d.郵便番号);
        if (!d.住所1.isEmpty()) customer += nl + d.住所1;
        if (!d.住所2.isEmpty()) customer += nl + d.住所2;
        if (desc_.customer == InvoiceCustomerBlock::AddressAndPhone) {
            // With TEL set, FAX follows on the same line; a fax with no telephone gets its own
            // line, "FAX " plus the number.
            if (!d.電話番号.isEmpty()) {
                customer += nl + QStringLiteral("TEL ") + d.電話番号;
                if (!d.FAX.isEmpty()) customer += QStringLiteral(" FAX ") + d.FAX;
            } else if (!d.FAX.isEmpty()) {
                customer += nl + QStringLiteral("FAX ") + d.FAX;
            }
        }
        break;
    }
    txt顧客情報_->text = customer;
    // The space is added even when 敬称 is empty.
    txt顧客名_->text = d.顧客名 + u' ' + d.敬称;
    txt印刷日付_->text = InvoiceIssueDateText(d.請求書印刷日);
    txt請求期間_->text = InvoicePeriodText(d.開始日付, d.終了日付);

    // Visibility here comes from the 自社情報印刷 switch bound in takeControls; when it is off the three
    // company fields keep whatever text they had.
    if (txt自社情報_->visible) {
        txt自社情報_->text = InvoiceCompanyBlock();
        txt自社名_->text = 自社情報Settings.自社名;
        txt自社名2_->text = 自社情報Settings.自社名2;
    }
    // Fixed tops that do not follow TM; without a second name line the
    // company block moves up into its place.
    if (desc_.companyNameTop > 0) txt自社名_->top = desc_.companyNameTop;
    txt自社名2_->top = desc_.companyName2Top;
    // For example, with 自社名2 empty the info block takes companyName2Top instead of companyInfoTop.
    txt自社情報_->top = txt自社名2_->visible && !txt自社名2_->text.isEmpty() ? desc_.companyInfoTop : desc_.companyName2Top;

    if (desc_.quantityTotal) {
        // Only page 1 shows the quantity total. Once a later page hides it, it stays hidden for
        // the rest of this run.
        if (pageCounter_ == 1 && txt数量計_->visible) {
            txt数量計_->text = Format(Value(d.数量計), DecimalFormat(Is数量小数(自社情報Settings.売上小数)));
        } else {
            lbl数量計_->visible = false;
            txt数量計_->visible = false;
        }
    }
    // The same counter decides both the quantity total and the amounts, so both switch over
    // together on page 2.
    fillTotals(pageCounter_ == 1);
}

void InvoiceSheet::fillTotals(bool firstPage) {
    const 請求書印刷データRec& d = 請求書印刷データ;
    // A discount counts as present only when it differs from Money(), the zero amount.
    const bool discount = d.入金値引 != Money();
    if (firstPage) {
        // The previous bill shows 繰越, and the carried field shows what remains of it. For example,
        // 100,000 minus a 80,000 payment minus a 5,000 discount prints "15,000".
        txt前回請求_->text = InvoiceAmountText(d.繰越);
        txt入金計_->text = InvoiceAmountText(d.入金額);
        if (txt繰越_) txt繰越_->text = InvoiceAmountText(d.繰越 - d.入金額 - d.入金値引);
        txt売上計_->text = InvoiceAmountText(d.売上計);
        txt税計_->text = InvoiceAmountText(d.税計);
        // The grand total shows 残高 as given; it is not summed here.
        txt合計金額_->text = InvoiceAmountText(d.残高);
        lbl入金値引_->visible = discount;
        txt入金値引_->text = discount ? InvoiceAmountText(d.入金値引) : QString();
        return;
    }
    // Later pages repeat no amounts. The descriptor's mask fills each field, and tax gets its own
    // mask.
    const QString mask = QString::fromUtf16(desc_.mask);
    for (report::Field* f : {txt前回請求_, txt入金計_, txt繰越_, txt売上計_, txt合計金額_})
        if (f) f->text = mask;
    txt税計_->text = QString::fromUtf16(desc_.taxMask);
    // With discountMaskAlways the discount field is masked even when the discount is zero.
    if (desc_.discountMaskAlways) {
        txt入金値引_->text = mask;  // the caption keeps what page 1 gave it
    } else {
        lbl入金値引_->visible = discount;
        txt入金値引_->text = discount ? mask : QString();
    }
}

// Runs once per invoice line. Bold and size are set again on every line, so one line's font does
// not carry over to the next.
void InvoiceSheet::Detail_Format() {
    if (desc_.linesInSubReport) return;
    // txtメモ_ is dereferenced here, so memoBold must not be used with B-630, which has no txtメモ.
    if (desc_.memoBold) txt商品名_->font.bold = 自社情報Settings.メモ太字 && txtメモ_->value.toBool();
    // The size is worked out again from each line's own product name, so long names shrink to
    // fitWidth and short ones keep a larger size.
    if (desc_.fitWidth > 0) txt商品名_->font.setSize(FitFontSize(txt商品名_->text, desc_.fitWidth, desc_.fitMode));
    // A unit keeps at most 4 bytes of CP932, never half a character.
    if (desc_.unitCut && !txt単位_->text.isEmpty()) txt単位_->text = Cp932Left(txt単位_->text, 4);
}

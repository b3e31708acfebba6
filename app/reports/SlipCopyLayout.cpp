/*
 * Sets up and fills the controls that every sales-slip copy shares. One table gives each control a
 * box on each stationery, N-410 to N-450, in the order of SlipCopyStationery. addCopyControls
 * takes the chosen stationery's column into the header, detail and footer sections, hides the memo
 * and bold flags, and then takes pointers to the shared controls by name. At run time, openRows
 * points the data at w売伝明細印刷 in the work file. fillHeader and the company fill methods write texts
 * from 伝票印刷データ, the current 印刷フォーム row and 自社情報Settings. placeTotals, which needs fillHeader's
 * page texts, pins the totals to the stationery's row grid.
 */
#include "app/reports/SlipCopyLayout.h"

#include "app/base/DataEnv.h"
#include "app/base/CompanySettings.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "app/reports/SlipTexts.h"

#include <algorithm>

using namespace report;

namespace CopyRows {

// The controls every copy has: their place and box on N-410, N-420, N-430,
// N-440 and N-450 (SlipCopyStationery). Text: the caption of a label, the
// data field of a field.
enum Sections { Header, Detail, Footer };
// Each row gives its section, kind, name, text, size, bold, alignment, format and face, then five
// numbers and five boxes (Left, Top, Width, Height in twips), one per stationery. On N-440 the
// numbers put the company block (7 to 9) before the customer's (10, 11). A 0 with an empty box is
// txtBold on N-420, which has no bold flag.
constexpr VariantRow<5> CopyControls[] = {
    {Header, Ctl::Field, u"txtカレントページ", u"", 10, false, R, u"", u"", {1, 1, 1, 1, 1},
     {{3200, 0, 460, 283}, {3402, 0, 354, 283}, {3118, 142, 425, 212}, {3402, 213, 354, 283}, {3118, 142, 425, 212}}},
    {Header, Ctl::Label, u"Label2", u"/", 10, false, L, u"", u"", {2, 2, 2, 2, 2},
     {{3685, 0, 213, 283}, {3756, 0, 142, 283}, {3480, 142, 213, 212}, {3756, 213, 142, 283}, {3472, 142, 213, 212}}},
    {Header, Ctl::Field, u"txtトータルページ", u"", 10, false, L, u"", u"", {3, 3, 3, 3, 3},
     {{3930, 0, 500, 285}, {3898, 0, 354, 283}, {3685, 142, 354, 212}, {3898, 213, 354, 283}, {3685, 142, 354, 212}}},
    {Header, Ctl::Field, u"txt日付", u"", 11.5, false, C, u"", u"", {4, 4, 4, 4, 4},
     {{4819, 40, 2055, 283}, {4770, 0, 1950, 270}, {4770, 0, 1950, 270}, {4748, 213, 1984, 212}, {4770, 0, 1950, 270}}},
    {Header, Ctl::Field, u"txt伝票番号", u"", 12, false, C, u"", u"", {5, 5, 5, 5, 5},
     {{7380, 40, 1305, 270}, {7380, 0, 1305, 270}, {7380, 0, 1305, 270}, {7370, 213, 1347, 212}, {7380, 0, 1305, 270}}},
    {Header, Ctl::Field, u"txt担当者", u"", 11.5, false, C, u"", u"", {6, 6, 6, 6, 6},
     {{9210, 40, 1245, 270}, {9210, 0, 1245, 270}, {9210, 0, 1245, 270}, {9213, 213, 1275, 212}, {9210, 0, 1245, 270}}},
    {Header, Ctl::Field, u"txt顧客情報", u"", 10, false, L, u"", u"", {7, 7, 7, 10, 7},
     {{638, 620, 4677, 900}, {638, 580, 4535, 820}, {420, 495, 4860, 1065}, {638, 780, 4535, 779}, {420, 495, 4860, 1065}}},
    {Header, Ctl::Field, u"txt顧客名", u"", 12, false, L, u"", u"", {8, 8, 8, 11, 8},
     {{638, 1559, 4748, 567}, {638, 1440, 4606, 709}, {638, 1559, 4606, 992}, {638, 1630, 4606, 779}, {638, 1559, 4606, 992}}},
    {Header, Ctl::Field, u"txt自社名", u"", 12, false, L, u"", u"", {9, 9, 9, 7, 9},
     {{5457, 354, 5173, 355}, {5310, 360, 5325, 420}, {5315, 520, 5315, 425}, {5315, 567, 5315, 425}, {5315, 380, 5315, 425}}},
    {Header, Ctl::Field, u"txt自社名2", u"", 12, false, C, u"", u"", {10, 10, 10, 8, 10},
     {{5315, 680, 5315, 212}, {5315, 780, 5315, 212}, {5315, 960, 5315, 300}, {5315, 990, 5315, 213}, {5310, 810, 4770, 255}}},
    {Header, Ctl::Field, u"txt自社情報", u"", 10, false, L, u"", u"", {11, 11, 11, 9, 11},
     {{5457, 880, 5102, 1420}, {5315, 992, 5315, 1276}, {5310, 1305, 5310, 1455}, {5310, 1200, 5310, 1455}, {5315, 1080, 5315, 1630}}},
    {Detail, Ctl::Field, u"txt商品名", u"商品名", 12, false, L, u"", u"", {1, 1, 1, 1, 1},
     {{660, 0, 4830, 270}, {660, 0, 4830, 270}, {645, 0, 4815, 570}, {660, 0, 4830, 270}, {645, 0, 4815, 390}}},
    {Detail, Ctl::Field, u"txt単位", u"単位", 12, false, C, u"", u"", {2, 2, 2, 2, 2},
     {{5580, 0, 630, 270}, {5580, 0, 630, 270}, {5580, 0, 630, 570}, {5580, 0, 630, 270}, {5580, 0, 630, 390}}},
    {Detail, Ctl::Field, u"txt数量", u"数量", 12, false, R, u"#,###", u"", {3, 3, 3, 3, 3},
     {{6270, 0, 900, 270}, {6270, 0, 900, 270}, {6280, 0, 921, 567}, {6270, 0, 900, 270}, {6285, 0, 890, 390}}},
    {Detail, Ctl::Field, u"txt数量小数部", u"数量小数部", 11.5, false, L, u"", u"", {4, 4, 4, 4, 4},
     {{7200, 0, 285, 270}, {7180, 0, 285, 270}, {7210, 0, 320, 567}, {7180, 0, 285, 270}, {7215, 0, 315, 390}}},
    {Detail, Ctl::Field, u"txt単価", u"単価", 12, false, R, u"#,###", u"", {5, 5, 5, 5, 5},
     {{7530, 0, 1080, 285}, {7530, -15, 1080, 285}, {7583, 0, 1063, 567}, {7530, -15, 1080, 285}, {7590, 0, 1040, 390}}},
    {Detail, Ctl::Field, u"txt単価小数部", u"単価小数部", 11.5, false, L, u"", u"", {6, 6, 6, 6, 6},
     {{8630, 0, 330, 270}, {8610, 0, 330, 270}, {8630, 0, 330, 570}, {8610, 0, 330, 270}, {8625, 0, 330, 390}}},
    {Detail, Ctl::Field, u"txt金額", u"金額", 12, false, R, u"#,###", u"", {7, 7, 7, 7, 7},
     {{8946, 0, 1350, 270}, {8946, 0, 1350, 270}, {8960, 0, 1330, 570}, {8946, 0, 1350, 270}, {8955, 0, 1335, 390}}},
    {Detail, Ctl::Field, u"txtメモ", u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック", {8, 8, 8, 8, 8},
     {{142, 0, 141, 283}, {142, 0, 141, 283}, {142, 0, 141, 283}, {142, 0, 141, 283}, {142, 0, 141, 283}}},
    {Detail, Ctl::Field, u"txtBold", u"Bold", 9, false, L, u"", u"ＭＳ Ｐゴシック", {9, 0, 9, 9, 9},
     {{283, 71, 284, 285}, {0, 0, 0, 0}, {283, 71, 284, 285}, {283, 71, 284, 285}, {283, 71, 284, 285}}},
    {Footer, Ctl::Field, u"txt入金計", u"", 12, false, R, u"#,###", u"", {1, 1, 1, 1, 1},
     {{1455, 180, 1560, 270}, {1455, 180, 1560, 270}, {1455, 160, 1560, 270}, {1455, 180, 1560, 270}, {1455, 160, 1560, 270}}},
    {Footer, Ctl::Field, u"txt税抜計", u"", 12, false, R, u"#,###", u"", {2, 2, 2, 2, 2},
     {{3780, 180, 1650, 270}, {3780, 180, 1650, 270}, {3780, 160, 1650, 270}, {3800, 180, 1650, 270}, {3780, 160, 1650, 270}}},
    {Footer, Ctl::Field, u"txt税計", u"", 12, false, R, u"#,###", u"", {3, 3, 3, 3, 3},
     {{6315, 180, 1560, 270}, {6315, 180, 1560, 270}, {6315, 160, 1560, 270}, {6330, 180, 1560, 270}, {6315, 160, 1560, 270}}},
    {Footer, Ctl::Field, u"txt合計", u"", 12, false, R, u"#,###", u"", {4, 4, 4, 4, 4},
     {{8640, 180, 1600, 270}, {8640, 180, 1600, 270}, {8640, 160, 1560, 270}, {8680, 180, 1560, 270}, {8640, 160, 1560, 270}}},
};

}  // namespace CopyRows

void SlipCopyLayout::addCopyControls(SlipCopyStationery which, Section& header, Section& footer) {
    // The stationery's place in the enum picks the column: N410 is 0, and N450 is 4.
    const int at = int(which);
    AddVariantControls<5>(header, CopyRows::CopyControls, CopyRows::Header, at);
    AddVariantControls<5>(detail(), CopyRows::CopyControls, CopyRows::Detail, at);
    AddVariantControls<5>(footer, CopyRows::CopyControls, CopyRows::Footer, at);
    // Every column has txtメモ, so it is used unchecked. txtBold is absent on N-420 and is therefore
    // checked.
    txtメモ = detail().field(QStringLiteral("txtメモ"));
    txtメモ->visible = false;
    if (report::Field* bold = detail().field(QStringLiteral("txtBold"))) bold->visible = false;
    // The header and footer fields are looked up only now, after all three sections hold their
    // controls.
    takeControls(header, footer);
}

void SlipCopyLayout::takeControls(Section& h, Section& f) {
    txtカレントページ = h.field(QStringLiteral("txtカレントページ"));
    txtトータルページ = h.field(QStringLiteral("txtトータルページ"));
    txt日付 = h.field(QStringLiteral("txt日付"));
    txt伝票番号 = h.field(QStringLiteral("txt伝票番号"));
    txt担当者 = h.field(QStringLiteral("txt担当者"));
    txt顧客情報 = h.field(QStringLiteral("txt顧客情報"));
    txt顧客名 = h.field(QStringLiteral("txt顧客名"));
    txt自社名 = h.field(QStringLiteral("txt自社名"));
    txt自社名2 = h.field(QStringLiteral("txt自社名2"));
    txt自社情報 = h.field(QStringLiteral("txt自社情報"));
    txt商品名 = detail().field(QStringLiteral("txt商品名"));
    txt入金計 = f.field(QStringLiteral("txt入金計"));
    txt税抜計 = f.field(QStringLiteral("txt税抜計"));
    txt税計 = f.field(QStringLiteral("txt税計"));
    txt合計 = f.field(QStringLiteral("txt合計"));
}

void SlipCopyLayout::openRows() {
    data.databaseName = DataEnv.WorkFilePath;
    // The sheet's rows are whatever the work table holds when the run starts; only the file and
    // the table are set here.
    data.recordSource = QStringLiteral("select * from  w売伝明細印刷");
}

// The totals go in as handed over. placeTotals then compares the page texts written here and may
// blank the totals, so it must run after this.
void SlipCopyLayout::fillHeader() {
    const auto& d = 伝票印刷データ;
    txt日付->text = SlipDateText(d.日付);
    txtトータルページ->text = QString::number(d.トータルページ);
    txtカレントページ->text = QString::number(d.カレントページ);
    txt伝票番号->text = d.伝票番号;
    txt顧客名->text = SlipCustomerName();
    txt担当者->text = d.担当;
    txt税抜計->text = d.税抜計;
    txt税計->text = d.税計;
    txt合計->text = d.合計;
    txt入金計->text = d.入金;
}

void SlipCopyLayout::fillCompanyNames() {
    const 印刷フォームRec& row = Current印刷フォーム();
    // With the switch off, nothing is written, and the name lines keep whatever text they had.
    if (!row.自社情報印刷.toBool()) return;
    const QString name = row.自社名.toString(), name2 = row.自社名2.toString();
    // Each line falls back to the company settings on its own: a row name with an empty second
    // name prints the row's name and the company's 自社名2.
    txt自社名->text = !name.isEmpty() ? name : 自社情報Settings.自社名;
    txt自社名2->text = !name2.isEmpty() ? name2 : 自社情報Settings.自社名2;
}

void SlipCopyLayout::fillCompanyBlock() {
    // The stored block is used whenever it is non-empty, whatever 自社情報印刷 says. Otherwise the block
    // is composed with this pair of padding strings.
    const QString stored = Current印刷フォーム().自社情報.toString();
    txt自社情報->text =
        !stored.isEmpty() ? stored : SlipCompanyBlock({QStringLiteral("　　　 　"), QStringLiteral("　　 　　")});
}

void SlipCopyLayout::fillCompanySettings(bool clearWhenOff) {
    const bool company = Current印刷フォーム().自社情報印刷.toBool();
    // Off with clearWhenOff false leaves the texts untouched; off with it true empties all three.
    if (!company && !clearWhenOff) return;
    txt自社名->text = company ? 自社情報Settings.自社名 : QString();
    txt自社名2->text = company ? 自社情報Settings.自社名2 : QString();
    txt自社情報->text = company ? SlipCompanyBlock({QStringLiteral("　　　　 "), QStringLiteral("　　　　 ")}) : QString();
}

void SlipCopyLayout::bindPlainBlocks() {
    // These five fields take only the row's faces and bold. Names fall back to 16 points and
    // blocks to 11 when the row sets no size. The second name follows the block's face.
    stationery.block(StationeryBlock::顧客名, txt顧客名, 16);
    stationery.block(StationeryBlock::顧客情報, txt顧客情報, 11);
    stationery.block(StationeryBlock::自社名, txt自社名, 16);
    stationery.block(StationeryBlock::自社情報, txt自社情報, 11);
    stationery.block(StationeryBlock::自社名2_自社情報書体, txt自社名2, 11);
}

void SlipCopyLayout::placeTotals() {
    // Rows and footer fill the grid, so the totals keep their place on the
    // sheet whatever the number of rows (twips).
    const int rows = std::clamp(印刷明細行数, 1, grid_.gridRows);
    // With 10 grid rows, 4 printed rows and a gapStep of 285, the gap is 6 × 285 = 1710. The
    // footer is then footerBase + 1710 high, and the totals sit at totalsBase + 1710.
    const double gap = (grid_.gridRows - rows) * grid_.gapStep;
    groupFooter1().height = grid_.footerBase + gap;
    for (report::Field* total : {txt税抜計, txt合計, txt税計, txt入金計}) total->top = grid_.totalsBase + gap;
    // Only the slip's last sheet, where page n equals m in fillHeader's texts, keeps the totals;
    // earlier sheets blank them below.
    if (txtカレントページ->text == txtトータルページ->text) return;
    if (grid_.stars) {
        for (report::Field* total : {txt税抜計, txt合計, txt税計, txt入金計}) total->text = QStringLiteral("******");
    } else {
        txt税抜計->text = QStringLiteral("　");
        txt合計->text.clear();
        txt税計->text.clear();
        txt入金計->text.clear();
    }
}

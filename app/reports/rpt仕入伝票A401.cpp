#include "app/reports/rpt仕入伝票A401.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/PrintValues.h"
#include "app/reports/ControlTable.h"
#include "app/reports/SlipTexts.h"

using namespace report;

namespace {
// 38 rows would fit between header and footer; the slip keeps 35 a page.
constexpr int PurchaseLinesPerPage = 35;
constexpr double FooterHeight = 1400, BlankRowsFooterHeight = 1320;
}  // namespace

rpt仕入伝票A401::rpt仕入伝票A401() : A4SlipLayout(PurchaseLinesPerPage) {
    caption = QStringLiteral("仕入伝票プレビュー");
    documentName = QStringLiteral("仕入伝票");
    printWidth = 10440;
    pageHeader().height = 4270;
    detail().height = 270;
    pageFooter().height = BlankRowsFooterHeight;
    AddControls(pageHeader(), {
        {Ctl::Label, u"Lblタイトル", 3690, 0, 2700, 420, u"仕入伝票", 20.5, true, C},
        {Ctl::Line, u"Line1", 270, 450, 10260, 450},
        {Ctl::Label, u"Label9", 7200, 600, 630, 270, u"日付", 11.5, false, L},
        {Ctl::Field, u"txtCday", 7920, 600, 2070, 255, u"", 11.5, false, L},
        {Ctl::Field, u"txt仕入先情報", 283, 780, 5599, 992, u"", 11.5, false, L},
        {Ctl::Label, u"Label14", 7200, 900, 630, 270, u"番号", 11.5, false, L},
        {Ctl::Field, u"txtNo", 7920, 900, 1170, 270, u"", 11.5, false, L},
        {Ctl::Label, u"Label29", 7200, 1170, 540, 270, u"担当", 11.5, false, L},
        {Ctl::Field, u"txt担当", 7920, 1170, 1440, 270, u"", 11.5, false, L},
        {Ctl::Field, u"txt自社名", 6030, 1695, 4365, 300, u"", 16, false, L},
        {Ctl::Field, u"txt顧客名", 285, 1770, 4935, 420, u"", 16, false, L},
        {Ctl::Field, u"txt敬称", 5244, 1772, 709, 354, u"", 16, false, L},
        {Ctl::Field, u"txt自社名2", 6024, 2055, 4252, 240, u"", 12, false, C},
        {Ctl::Field, u"txt自社情報", 6030, 2340, 4290, 1275, u"", 10, false, L},
        {Ctl::Line, u"Line21", 270, 2205, 5940, 2205},
        {Ctl::Shape, u"Shape1", 7110, 540, 2970, 900},
        {Ctl::Line, u"Line18", 7110, 870, 10080, 870},
        {Ctl::Line, u"Line19", 7110, 1155, 10080, 1155},
        {Ctl::Line, u"Line20", 7830, 540, 7830, 1440},
    });
    addHeading(pageHeader(), 3870, 3960, {u"Label3", u"Label15", u"Label16", u"Label17", u"Label18"}, 450);
    // A row's texts stand midway between its rules (the name, shrunk to
    // the baseline when long, 5 twips lower); the amount ends 50 twips
    // short of the table's right rule.
    AddControls(detail(), {
        {Ctl::Field, u"txt商品名", 195, 15, 4305, 270, u"商品名", 12, false, L},
        {Ctl::Field, u"txt数量", 4620, 10, 1260, 270, u"数量", 12, false, R},
        {Ctl::Field, u"txt単位", 6030, 10, 660, 270, u"単位", 12, false, C},
        {Ctl::Field, u"txt単価", 6840, 10, 1550, 270, u"単価", 12, false, R},
        {Ctl::Field, u"txt金額", 8550, 10, 1300, 270, u"金額", 12, false, R, u"#,##0"},
        {Ctl::Field, u"txtBold", 2850, 0, 570, 270, u"Bold", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
        {Ctl::Field, u"txtメモ", 3555, 0, 585, 270, u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
    });
    addRowRules(detail(), 285, true);
    AddControls(pageFooter(), {
        {Ctl::Label, u"Label19", 213, 50, 496, 283, u"Page  ", 11.5, false, L},
        {Ctl::Field, u"Cp", 780, 50, 283, 283, u"", 11.5, false, R},
        {Ctl::Label, u"Label20", 1040, 50, 212, 283, u"/ ", 11.5, false, L},
        {Ctl::Field, u"Tcp", 1260, 50, 212, 283, u"", 11.5, false, L},
        // The totals' captions are centred between the rules of their
        // cells; the figures end 50 twips short of the rule on their right.
        {Ctl::Shape, u"Shape3", 2551, 50, 7370, 354},
        {Ctl::Line, u"Line25", 3402, 50, 3402, 400},
        {Ctl::Line, u"Line26", 5102, 50, 5102, 400},
        {Ctl::Line, u"Line27", 5811, 50, 5811, 400},
        {Ctl::Line, u"Line28", 7228, 50, 7228, 400},
        {Ctl::Line, u"Line29", 8150, 50, 8150, 400},
        {Ctl::Label, u"Label27", 2551, 100, 851, 283, u"税抜計", 12, true, C},
        {Ctl::Field, u"txt税抜計", 3402, 100, 1650, 283, u"", 12, true, R},
        {Ctl::Label, u"Label31", 5102, 100, 709, 283, u"税計", 12, true, C},
        {Ctl::Field, u"txt税計", 5882, 100, 1296, 283, u"", 12, true, R},
        {Ctl::Label, u"Label32", 7299, 100, 780, 283, u"合　計", 12, true, C},
        {Ctl::Field, u"txt合計", 8220, 100, 1651, 283, u"", 12, true, R},
        {Ctl::Shape, u"Shape2", 71, 370, 779, 284},
        {Ctl::Label, u"Label33", 142, 395, 638, 284, u"メモ", 12, true, L, u"", u"ＭＳ ゴシック"},
        {Ctl::Field, u"txt備考", 992, 500, 9142, 708, u"", 12, false, L},
    });
    takeControls();
    const Section& h = pageHeader();
    Lblタイトル = h.label(QStringLiteral("Lblタイトル"));
    txt仕入先情報 = h.field(QStringLiteral("txt仕入先情報"));
    const Section& f = pageFooter();
    Cp = f.field(QStringLiteral("Cp"));
    Tcp = f.field(QStringLiteral("Tcp"));
    txt税抜計 = f.field(QStringLiteral("txt税抜計"));
    txt税計 = f.field(QStringLiteral("txt税計"));
    txt合計 = f.field(QStringLiteral("txt合計"));
    txt備考 = f.field(QStringLiteral("txt備考"));
}

void rpt仕入伝票A401::ReportStart() {
    landscape = false;
    paperSize = PaperA4;
    topMargin = 700;
    rightMargin = 200;
    leftMargin = 1200;
    bottomMargin = 100;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("select * from w仕入伝票明細印刷A4");
    // The pages cover the handed-over line count and also the last named row
    // after an empty row inside the lines (blank rows printed).
    lines_ = countPages(QStringLiteral("work.w仕入伝票明細印刷A4"), QStringLiteral("商品名 is not null and 商品名 <> ''"));
    detail().height = 270;
    pageHeader().height = 4270;
    setDecimals(txt数量, txt単価, 自社情報Settings.仕入小数);
}

void rpt仕入伝票A401::PageStart() {
    ++pageCount_;
    if (自社情報Settings.仕入伝票空白行印刷) {
        // The last page ends with the table's empty rows; the footer at the foot.
        pageFooter().height = BlankRowsFooterHeight;
        return;
    }
    // On the last page the footer grows upwards to follow its last line:
    // the unused rows at 285 twips each above the footer's own 1520.
    const int r = lines_ % PurchaseLinesPerPage;
    pageFooter().height = r != 0 && pageCount_ == pageTotal_ ? (PurchaseLinesPerPage - r) * 285 + 1520 : FooterHeight;
}

void rpt仕入伝票A401::PageHeader_Format() {
    const auto& d = 伝票印刷データ;
    const auto& c = 自社情報Settings;
    txtNo->text = d.伝票番号;
    txtCday->text = d.日付;
    const QString title = d.印刷タイトル.toString();
    Lblタイトル->caption = title.isEmpty() ? QStringLiteral("仕入伝票") : title;
    txt担当->text = d.担当;
    txt自社名->text = c.自社名;
    txt自社名2->text = c.自社名2;
    // The company always prints; telephone and fax share one line.
    txt自社情報->text = SlipCompanyAddress(false);
    QString supplier;
    if (!d.郵便番号.isEmpty()) supplier = QStringLiteral("〒") + Format郵便番号(d.郵便番号) + CrLf;
    if (!d.住所1.isEmpty()) supplier += d.住所1 + CrLf;
    if (!d.住所2.isEmpty()) supplier += d.住所2 + CrLf;
    if (!d.電話番号.isEmpty()) supplier += QStringLiteral("TEL ") + d.電話番号;
    if (!d.FAX.isEmpty()) supplier += QStringLiteral("  FAX ") + d.FAX + CrLf;
    txt仕入先情報->text = supplier;
    txt顧客名->text = d.顧客名;
    txt敬称->text = d.敬称;
}

void rpt仕入伝票A401::Detail_Format() {
    // Memo lines get no special weight on this slip.
    txt商品名->font.bold = false;
    txt商品名->font.setSize(FitFontSize(txt商品名->text, 75));
    breakPage(true);
}

void rpt仕入伝票A401::PageFooter_BeforePrint() {
    const auto& d = 伝票印刷データ;
    Tcp->text = QString::number(pageTotal_);
    Cp->text = QString::number(pageCount_);
    const bool last = Cp->text == Tcp->text;
    txt税抜計->text = last ? d.税抜計 : QString();
    txt税計->text = last ? d.税計 : QString();
    txt合計->text = last ? d.合計 : QString();
    txt備考->text = d.メモ.isNull() || d.メモ.isEmpty() ? QString() : d.メモ.toString();
}

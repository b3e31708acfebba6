#include "app/reports/rpt納品書A401.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/PrintValues.h"
#include "app/reports/ControlTable.h"
#include "app/reports/SlipTexts.h"
#include "platform/text/Cp932.h"

using namespace report;

namespace {
constexpr int RowsPerPage = 30;
constexpr double NameRuleY = 2200;  // twips: the rule under a one-line customer name
constexpr const char16_t* Captions[] = {u"Label1", u"Label2", u"Label3", u"Label4", u"Label5"};
}  // namespace

rpt納品書A401::rpt納品書A401() : A4SlipLayout(RowsPerPage) {
    caption = QStringLiteral("売上伝票プレビュー");
    printWidth = 10440;
    pageHeader().height = 4275;
    detail().height = 275;
    pageFooter().height = 960;
    // Past the last row, empty ruled rows fill the last page.
    padAfterData = true;
    AddControls(pageHeader(), {
        {Ctl::Label, u"Lblタイトル", 7515, 0, 2490, 360, u"納品書", 18, true, C},
        {Ctl::Line, u"Line1", 90, 450, 10260, 450},
        {Ctl::Field, u"txt顧客情報", 283, 567, 5528, 1205, u"", 11.5, false, L},
        {Ctl::Field, u"txt顧客名", 270, 1800, 4770, 540, u"", 16, false, L},
        {Ctl::Field, u"txt敬称", 5040, 1800, 720, 360, u"", 16, false, L},
        {Ctl::Line, u"Line21", 270, NameRuleY, 5760, NameRuleY},
        {Ctl::Shape, u"Shape1", 7110, 540, 2970, 900},
        {Ctl::Line, u"Line18", 7110, 870, 10080, 870},
        {Ctl::Line, u"Line19", 7110, 1155, 10080, 1155},
        {Ctl::Line, u"Line20", 7830, 540, 7830, 1440},
        {Ctl::Label, u"Label9", 7200, 600, 630, 270, u"日付", 11.5, false, L},
        {Ctl::Label, u"Label14", 7200, 900, 630, 270, u"番号", 11.5, false, L},
        {Ctl::Label, u"Label29", 7200, 1180, 540, 270, u"担当", 11.5, false, L},
        {Ctl::Field, u"txtCday", 7920, 600, 2070, 255, u"", 11.5, false, L},
        {Ctl::Field, u"txtNo", 7920, 900, 1170, 270, u"", 11.5, false, L},
        {Ctl::Field, u"txt担当", 7920, 1180, 1440, 270, u"", 11.5, false, L},
        {Ctl::Field, u"txt自社名", 5953, 1680, 4393, 330, u"", 16, false, L},
        {Ctl::Field, u"txt自社名2", 6024, 2055, 4181, 213, u"", 12, false, C},
        {Ctl::Field, u"txt自社情報", 5811, 2339, 4535, 1488, u"", 10, false, L},
    });
    addHeading(pageHeader(), 3870, 3960, Captions, 390);
    // A row's texts stand 10 twips down, midway between the rules above and
    // below it; the amount ends 50 twips short of the table's right rule.
    AddControls(detail(), {
        {Ctl::Field, u"txt商品名", 195, 10, 4305, 270, u"商品名", 12, false, L},
        {Ctl::Field, u"txt数量", 4620, 10, 1260, 270, u"数量", 12, false, R},
        {Ctl::Field, u"txt単位", 6030, 10, 660, 270, u"単位", 12, false, L},
        {Ctl::Field, u"txt単価", 6840, 10, 1530, 270, u"単価", 12, false, R},
        {Ctl::Field, u"txt金額", 8550, 10, 1300, 270, u"金額", 12, false, R, u"#,##0"},
    });
    addRowRules(detail(), 270, false);
    AddControls(detail(), {
        {Ctl::Field, u"txtBold", 0, 0, 90, 270, u"Bold", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
        {Ctl::Field, u"txtメモ", 0, 0, 90, 270, u"メモ", 9, false, L, u"", u"ＭＳ Ｐゴシック"},
    });
    AddControls(pageFooter(), {
        {Ctl::Label, u"Label19", 180, 180, 540, 270, u"Page  ", 11.5, false, L},
        {Ctl::Field, u"Cp", 720, 180, 270, 270, u"", 11.5, false, R},
        {Ctl::Label, u"Label20", 990, 180, 180, 270, u"/ ", 11.5, false, L},
        {Ctl::Field, u"Tcp", 1170, 180, 270, 270, u"", 11.5, false, L},
        {Ctl::Shape, u"Shape2", 1913, 71, 8008, 496},
        {Ctl::Line, u"Line25", 2835, 70, 2835, 550},
        {Ctl::Line, u"Line26", 4748, 70, 4748, 550},
        {Ctl::Line, u"Line27", 5386, 70, 5386, 550},
        {Ctl::Line, u"Line28", 6803, 70, 6803, 550},
        {Ctl::Line, u"Line29", 7937, 70, 7937, 550},
        {Ctl::Label, u"Label21", 1913, 213, 993, 283, u"税抜計", 12, true, C},
        {Ctl::Label, u"Label22", 4780, 213, 638, 283, u"税計", 12, true, C},
        {Ctl::Label, u"Label23", 6870, 210, 1035, 283, u"税込合計", 12, true, C},
        {Ctl::Field, u"txt税抜計", 2835, 210, 1875, 285, u"", 14.5, true, R, u"#,##0"},
        {Ctl::Field, u"txt税計", 5457, 210, 1300, 285, u"", 14.5, true, R, u"#,##0"},
        {Ctl::Field, u"txt合計", 8010, 210, 1800, 285, u"", 14.5, true, R, u"#,##0"},
    });
    takeControls();
    const Section& h = pageHeader();
    txt顧客情報 = h.field(QStringLiteral("txt顧客情報"));
    const Section& f = pageFooter();
    Cp = f.field(QStringLiteral("Cp"));
    Cp->summary = Summary::PageNumber;
    Tcp = f.field(QStringLiteral("Tcp"));
    Line21 = h.line(QStringLiteral("Line21"));
    txt税抜計 = f.field(QStringLiteral("txt税抜計"));
    txt税計 = f.field(QStringLiteral("txt税計"));
    txt合計 = f.field(QStringLiteral("txt合計"));

    // The page set-up is fixed: the row's offsets do not apply; its title
    // prints as it stands (empty: no title).
    Label* title = h.label(QStringLiteral("Lblタイトル"));
    stationery.title(1, title, 0, QString());
    bindBlocks(txt顧客名, txt顧客情報, txt自社名, txt自社情報, txt自社名2);
    // Rules, boxes, the title and the column and total captions in 白紙罫線色.
    colorRules();
    stationery.ruleColor(title);
    for (const char16_t* name : Captions) stationery.ruleColor(h.label(QString::fromUtf16(name)));
    for (const char16_t* name : {u"Label21", u"Label22", u"Label23"}) stationery.ruleColor(f.label(QString::fromUtf16(name)));
}

void rpt納品書A401::ReportStart() {
    landscape = false;
    paperSize = PaperA4;
    leftMargin = 1200;
    topMargin = 1440;
    bottomMargin = 200;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("select * from w売伝明細");
    // The pages cover the slip's lines and also the last named row after
    // an empty one inside the lines (rows in table order).
    countPages(QStringLiteral("work.w売伝明細"), QStringLiteral("商品名 is not null and 商品名 <> ''"));
    pageHeader().height = 4275;
    detail().height = 275;
    setDecimals(txt数量, txt単価, 自社情報Settings.売上小数);
    ApplyStationery(QStringLiteral("NA4"));
}

void rpt納品書A401::PageHeader_Format() {
    const auto& d = 伝票印刷データ;
    txtNo->text = d.伝票番号;
    txtCday->text = d.日付;
    const bool company = Current印刷フォーム().自社情報印刷.toBool();
    txt自社情報->text = company ? SlipCompanyBlock({QStringLiteral("　　　　 "), QStringLiteral("　　　　 ")}) : QString();
    txt自社名->text = company ? d.自社名 : QString();
    txt自社名2->text = company ? d.自社名2 : QString();
    txt担当->text = company ? d.担当 : QString();
    // Telephone and fax share one line: " TEL " number " FAX " fax.
    QString customer;
    if (!d.郵便番号.isEmpty()) customer = QStringLiteral("〒") + Format郵便番号(d.郵便番号) + CrLf;
    if (!d.住所1.isEmpty()) customer += d.住所1 + CrLf;
    if (!d.住所2.isEmpty()) customer += d.住所2 + CrLf;
    if (!d.電話番号.isEmpty()) customer += QStringLiteral(" TEL ") + d.電話番号;
    if (!d.FAX.isEmpty()) customer += QStringLiteral(" FAX ") + d.FAX + CrLf;
    txt顧客情報->text = customer;
    const QString printName = d.印刷名.toString();
    txt顧客名->text = printName.isEmpty() ? d.顧客名 : printName;
    txt敬称->text = d.敬称;
    ApplyStationery(QStringLiteral("NA4"));
    // The rule runs beneath the name's last line: a name of two lines
    // pushes it down.
    const double underline = NameRuleY + DepthBelowFirstLine(*txt顧客名);
    Line21->setPoints(270, underline, 5760, underline);
    txt自社名2->top = 2055;
    // Without a second name the block moves up into its line.
    txt自社情報->top = txt自社名2->text.isEmpty() ? 2055 : 2339;
    ++pageCount_;
}

void rpt納品書A401::Detail_Format() {
    txt商品名->font.bold = txtメモ->value.toBool() && 自社情報Settings.メモ太字;
    txt商品名->font.setSize(12);
    // Over 36 bytes (CP932): the first 40 bytes, ending on a whole character, at 9 points.
    if (Cp932ByteLength(txt商品名->text) > 36) {
        txt商品名->text = Cp932Left(txt商品名->text, 40);
        txt商品名->font.setSize(9);
    }
    breakPage(true);
}

void rpt納品書A401::PageFooter_BeforePrint() {
    Tcp->text = QString::number(pageTotal_);
    const bool last = pageNumber() == pageTotal_;
    const auto& d = 伝票印刷データ;
    txt税抜計->text = last ? d.税抜計 : QString();
    txt税計->text = last ? d.税計 : QString();
    txt合計->text = last ? d.合計 : QString();
    ShareOneSize({txt税抜計, txt税計, txt合計}, 14.5);
}

#include "app/reports/rptTack9146.h"

#include "app/base/DataEnv.h"

using namespace report;

namespace {
// One label cell, twips from its top left corner; every control in ＭＳ Ｐ明朝.
struct LabelControl {
    const char16_t* name;
    double left, top, width, height, size;
    HAlign align;
    const char16_t* dataField;
};
constexpr LabelControl Fields[] = {
    {u"txt郵便番号", 540, 90, 1440, 270, 10, HAlign::Left, u"郵便番号"},
    {u"txt住所1", 270, 360, 4530, 450, 11.5, HAlign::Left, u"住所1"},
    {u"txt住所2", 270, 810, 4590, 450, 11.5, HAlign::Center, u"住所2"},
    {u"txt名称", 270, 1260, 4545, 885, 14.5, HAlign::Center, u"名称"},
};
}  // namespace

rptTack9146::rptTack9146() {
    caption = QStringLiteral("A4 2x6 (42.3mm x 86.4mm) ");
    pageHeader().height = 0;
    pageFooter().height = 0;
    // Two columns of 4895 across the print width of 9790; six rows of 2408 a page.
    detail().height = 2408;
    detail().columnCount = 2;
    Label1 = detail().addLabel(QStringLiteral("Label1"), 270, 90, 270, 270, QStringLiteral("〒"));
    Label1->font.setSize(10);
    for (const LabelControl& c : Fields) {
        report::Field* f = detail().addField(QString::fromUtf16(c.name), c.left, c.top, c.width, c.height,
                                     QString::fromUtf16(c.dataField));
        f->font.setSize(c.size);
        f->align = c.align;
    }
    txt郵便番号 = detail().field(QStringLiteral("txt郵便番号"));
}

void rptTack9146::ReportStart() {
    landscape = false;
    topMargin = 1207;
    bottomMargin = 400;
    leftMargin = 1059;
    rightMargin = 1059;
    printWidth = 9790;
    paperSize = PaperA4;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QStringLiteral("select * from wタックシール印刷 ");
}

void rptTack9146::Detail_Format() {
    // Blank labels and customers without a postal code print no mark.
    Label1->visible = !txt郵便番号->text.isEmpty();
}

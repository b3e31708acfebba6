/*
 * Builds the receipt and payment list design in code from a MoneyListDesc and fills its header and
 * rows when printing. The constructor adds the header and detail controls, places the right-hand
 * items from desc.width and the column heads from desc.headerHeight, and keeps pointers to the
 * controls the events write to. ReportStart resets margins, band heights and the data source on
 * every run. PageHeader_Format copies the handed-over values from 一覧印刷データ, and Detail_Format
 * reformats each row's date. desc_ is kept by reference, so the desc must outlive the layout.
 */
#include "app/reports/MoneyList.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"

using namespace report;

MoneyList::MoneyList(const MoneyListDesc& desc) : desc_(desc) {
    caption = QString::fromUtf16(desc.caption);
    printWidth = desc.width;
    const double w = desc.width;
    Section& h = pageHeader();
    h.height = desc.headerHeight;
    // Right-hand items are placed from the width: with w = 10500 the print-date label spans
    // 7850–8650 and its field 8700–10400. The column heads sit 50 twips inside Shape1, which
    // starts 420 above the band's bottom: with headerHeight 1800 the shape spans 1380–1760 and the
    // heads 1430–1730.
    AddControls(h, {
        {Ctl::Label, u"lblTitle", 0, 0, 2200, 450, desc.title, 16, true},
        {Ctl::Label, u"lbl名称", 2400, 60, 1300, 400, desc.nameCaption, 14.5},
        {Ctl::Field, u"txt名称", 3750, 60, 4500, 400, u"", 14.5},
        {Ctl::Label, u"lbl期間", 0, 560, 600, 300, u"期間"},
        {Ctl::Field, u"txt開始日付", 650, 560, 1500, 300},
        {Ctl::Label, u"lblから", 2200, 560, 300, 300, u"～", 12, false, HAlign::Center},
        {Ctl::Field, u"txt終了日付", 2550, 560, 1500, 300},
        {Ctl::Label, u"lbl印刷日", w - 2650, 560, 800, 300, u"印刷日"},
        {Ctl::Field, u"txt印刷日", w - 1800, 560, 1700, 300},
        {Ctl::Label, u"lbl合計", 0, 940, 1200, 300, desc.totalCaption},
        {Ctl::Field, u"txt合計", 1250, 940, 2200, 300, u"", 12, false, HAlign::Right},
        {Ctl::Shape, u"Shape1", 0, desc.headerHeight - 420, w, 380},
        {Ctl::Label, u"lbl日付見出し", 0, desc.headerHeight - 370, 1300, 300, u"日　付", 12, true, HAlign::Center},
        {Ctl::Label, u"lbl名称見出し", 1400, desc.headerHeight - 370, 4039, 300, desc.nameHeading, 12, true, HAlign::Center},
        {Ctl::Label, u"lbl金種見出し", 5500, desc.headerHeight - 370, 2338, 300, u"金　　種", 12, true, HAlign::Center},
        {Ctl::Label, u"lbl金額見出し", 7900, desc.headerHeight - 370, 1500, 300, u"金　額", 12, true, HAlign::Center},
        {Ctl::Label, u"lbl伝票区分見出し", 9450, desc.headerHeight - 370, 1000, 300, u"伝票区分", 12, true, HAlign::Center},
    });
    // The money-kind caption and field are added only for the payment list; PageHeader_Format
    // touches them only under the same desc.payments test.
    if (desc.payments)
        AddControls(h, {
            {Ctl::Label, u"lbl金種", 4000, 940, 800, 300, u"金　種"},
            {Ctl::Field, u"txt金種選択", 4850, 940, 2500, 300},
        });
    // The page-number group is 1900 twips wide, so it ends at w - 50, in line with the print
    // date's right edge.
    AddPageNumber(h, w - 1950, 100);
    lbl名称 = h.label(QStringLiteral("lbl名称"));
    lbl金種 = h.label(QStringLiteral("lbl金種"));
    txt名称 = h.field(QStringLiteral("txt名称"));
    txt開始日付 = h.field(QStringLiteral("txt開始日付"));
    txt終了日付 = h.field(QStringLiteral("txt終了日付"));
    txt合計 = h.field(QStringLiteral("txt合計"));
    txt金種選択 = h.field(QStringLiteral("txt金種選択"));
    txt印刷日 = h.field(QStringLiteral("txt印刷日"));

    // Each text box is rh - 20 high and the row's rule lies at rh - 5; with rh 400 the boxes span
    // 0–380 and the rule lies at 395.
    const double rh = desc.detailHeight;
    detail().height = rh;
    AddControls(detail(), {
        // Rows print a point smaller than the heads, their boxes centred a
        // little above midway between the rules (each row's rule ends it, 5
        // twips above the next), since the slashes of a date reach down into
        // the descent: at 12 points they come within half a millimetre.
        {Ctl::Field, u"txt日付", 0, 0, 1300, rh - 20, u"日付", 11},
        {Ctl::Field, u"txt名称", 1400, 0, 4039, rh - 20, desc.nameColumn, 11},
        {Ctl::Field, u"txt金種", 5500, 0, 2338, rh - 20, u"金種", 11},
        {Ctl::Field, u"txt入金額", 7900, 0, 1500, rh - 20, desc.amountColumn, 11, false, HAlign::Right, u"#,##0"},
        {Ctl::Field, u"txt伝票区分", 9450, 0, 1000, rh - 20, u"伝票区分", 11, false, HAlign::Center},
        {Ctl::Line, u"Line1", 0, rh - 5, w, rh - 5},
    });
    // Only text controls are centred vertically; Line1 fails the cast and is left as it is.
    for (const auto& c : detail().controls())
        if (auto* text = dynamic_cast<TextControl*>(c.get())) text->valign = VAlign::Middle;
    txt日付 = detail().field(QStringLiteral("txt日付"));
    pageFooter().height = desc.footerHeight;
}

// Margins and heights are set again on each run, so nothing changed during an earlier run of this
// instance carries over.
void MoneyList::ReportStart() {
    landscape = false;
    leftMargin = 800;
    topMargin = 1440;
    rightMargin = 500;
    bottomMargin = 200;
    pageHeader().height = desc_.headerHeight;
    detail().height = desc_.detailHeight;
    pageFooter().height = desc_.footerHeight;
    data.databaseName = DataEnv.WorkFilePath;
    data.recordSource = QString::fromUtf16(desc_.recordSource);
}

void MoneyList::PageHeader_Format() {
    const QString& name = 一覧印刷データ.名称;
    txt名称->text = name;
    // Listed for every customer, the receipt list drops its name caption; the
    // payment list keeps its caption over an empty name.
    if (!desc_.payments) lbl名称->visible = !name.isEmpty();
    // PeriodText gives "" for an empty date and returns text that does not parse as a date
    // unchanged.
    txt開始日付->text = PeriodText(一覧印刷データ.開始日付);
    txt終了日付->text = PeriodText(一覧印刷データ.終了日付);
    if (desc_.payments) {
        const QString kind = 一覧印刷データ.金種選択.toString();
        // With no money kind selected, both the caption and the field text are left empty.
        lbl金種->visible = !kind.isEmpty();
        txt金種選択->text = kind;
    }
    // The total as the screen displayed it, the money sign in front.
    txt合計->text = MoneyText(一覧印刷データ.合計);
    txt印刷日->text = PrintDateText(Today());
}

// The list kind picks the era pattern: under 和暦 receipt rows print "ee/mm/dd" and payment rows
// "gee/mm/dd"; any other setting prints "yy/mm/dd".
void MoneyList::Detail_Format() { txt日付->text = RowDateText(txt日付->text, !desc_.payments); }

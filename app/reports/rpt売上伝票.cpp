#include "app/reports/rpt売上伝票.h"

#include "app/printing/PrintHandOver.h"
#include "app/reports/ControlTable.h"
#include "app/reports/rpt売上伝票明細.h"

using namespace report;

namespace {
struct CopyPlace {
    double frameTop, frameHeight, titleTop, titleWidth, remarkTop;  // design
    double frameBase, titleBase;                                     // run time, + TMn / Tn
    const char16_t* defaultTitle;
};
constexpr CopyPlace Copies[] = {
    {100, 2700, 30, 2880, 2955, 70, 250, u"納品書"},
    {4060, 2610, 4005, 2910, 6840, 4040, 4240, u"請求書"},
    {7940, 2610, 7875, 2880, 10670, 7920, 8120, u"納品書(控)"},
};
}  // namespace

rpt売上伝票::rpt売上伝票() {
    pageHeader().height = 0;
    pageFooter().height = 0;
    detail().height = 11325;
    stationery.margins(1140, 340);
    for (int i = 0; i < 3; ++i) {
        const CopyPlace& c = Copies[i];
        const QString n = QString::number(i + 1);
        copies_[i] = detail().addSubReport(QStringLiteral("SubRpt売上明細") + n, 0, c.frameTop, 10530, c.frameHeight);
        stationery.part(i + 1, copies_[i], c.frameBase);
        report::Field* title = detail().addField(QStringLiteral("txt売伝タイトル") + n, 375, c.titleTop, c.titleWidth, 360);
        title->font.face = QStringLiteral("ＭＳ 明朝");
        title->font.setSize(14.5);
        title->font.bold = true;
        title->align = HAlign::Center;
        stationery.title(i + 1, title, c.titleBase, QString::fromUtf16(c.defaultTitle));
        // The remark lines keep their design Tops; they do not follow TM1-TM3.
        remarks_[i] = detail().addField(QStringLiteral("txt備考") + n, 600, c.remarkTop, 9855, 570);
        remarks_[i]->font.setSize(11.5);
    }
}

void rpt売上伝票::ReportStart() {
    // Top copy first: each copy's start counts PrintPageNo up in this order.
    for (SubReport* copy : copies_) copy->attach(std::make_unique<rpt売上伝票明細>());
    paperSize = PaperA4;
    landscape = false;
    bottomMargin = 50;
    rightMargin = 5;
    // Margins, copy Tops, titles and their colours, on every sheet.
    ApplyStationery(QStringLiteral("N410"));
}

void rpt売上伝票::Detail_Format() {
    for (report::Field* remark : remarks_) remark->text = 伝票印刷データ.備考.toString();
}

void rpt売上伝票::ReportEnd() {
    for (SubReport* copy : copies_) copy->detach();
}

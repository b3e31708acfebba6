#include "app/reports/TwoCopySheet.h"

#include "app/printing/PrintHandOver.h"
#include "app/reports/rptN420明細.h"
#include "app/reports/rptN430明細.h"
#include "app/reports/rptN450明細.h"

#include <memory>

using namespace report;

// The design of a sheet's two copies, twips: the copies' frames (left 0),
// their titles ("ＭＳ 明朝" 14.5 points bold, centred) and remark lines
// (11.5 points). Not file-local: TwoCopySheetDesc, which the header names,
// holds one.
struct CopyDesign {
    double detailHeight;
    struct {
        double top, width, height;
    } frames[2];
    struct {
        double left, top, width, height;
    } titles[2], remarks[2];
};

namespace {

// The six-row copies of N-430 and N-450.
constexpr CopyDesign SixRowCopies = {11235,
                                     {{120, 10530, 4860}, {5805, 10485, 4785}},
                                     {{220, 260, 3240, 360}, {220, 5953, 3259, 354}},
                                     {{496, 5031, 9850, 567}, {638, 10701, 9850, 567}}};
// The N-420 copies above the receipt stub.
constexpr CopyDesign StubCopies = {12990,
                                   {{120, 10530, 2700}, {4323, 10488, 2622}},
                                   {{220, 260, 3240, 360}, {220, 4465, 3259, 354}},
                                   {{600, 2955, 9855, 570}, {638, 7087, 9850, 567}}};

template <class Copy>
std::unique_ptr<Report> newCopy() {
    return std::make_unique<Copy>();
}

}  // namespace

struct TwoCopySheetDesc {
    const char16_t* 型番;  // the 印刷フォーム row applied
    const CopyDesign& design;
    const char16_t *frameStem, *titleStem;  // names: stem + "1", "2"; the remark lines "txt備考1", "txt備考2"
    double leftBase, topBase;               // LM + leftBase, TM + topBase
    double frameBase[2], titleBase[2];      // run time Tops: TMn + frameBase, Tn + titleBase
    const char16_t* defaultTitle[2];
    double rightMargin, bottomMargin;
    // The lower remark moves with its copy (TM2), so it lies below the frame
    // and the copy's growth pushes it down instead of printing over the
    // copy's rows; false: both remark lines keep their design Tops.
    bool lowerRemarkFollows;
    std::unique_ptr<Report> (*newCopy)();
};

namespace {

// By TwoCopyStationery.
const TwoCopySheetDesc Sheets[] = {
    {u"N420", StubCopies, u"SubRpt売上明細", u"txt売伝タイトル", 1050, 380, {80, 4080}, {260, 4260},
     {u"売上伝票(控)", u"売上伝票"}, 5, 50, false, newCopy<rptN420明細>},
    {u"N430", SixRowCopies, u"SubRptN430", u"txt売伝タイトル", 1080, 400, {120, 6360}, {240, 6480},
     {u"納品書", u"請求書"}, 50, 5, true, newCopy<rptN430明細>},
    {u"N450", SixRowCopies, u"SubRptN450", u"txtタイトル", 1040, 400, {120, 6320}, {180, 6380},
     {u"売上伝票(控)", u"売上伝票"}, 5, 50, true, newCopy<rptN450明細>},
};

}  // namespace

TwoCopySheet::TwoCopySheet(TwoCopyStationery which) : desc_(Sheets[int(which)]) {
    const CopyDesign& g = desc_.design;
    pageHeader().height = 0;
    pageFooter().height = 0;
    detail().height = g.detailHeight;
    Section& d = detail();
    for (int i = 0; i < 2; ++i)
        copies_[i] = d.addSubReport(QString::fromUtf16(desc_.frameStem) + QString::number(i + 1), 0, g.frames[i].top,
                                    g.frames[i].width, g.frames[i].height);
    report::Field* titles[2];
    for (int i = 0; i < 2; ++i) {
        const auto& t = g.titles[i];
        titles[i] = d.addField(QString::fromUtf16(desc_.titleStem) + QString::number(i + 1), t.left, t.top, t.width,
                               t.height, QString());
        titles[i]->font.setSize(14.5);
        titles[i]->font.bold = true;
        titles[i]->align = HAlign::Center;
        titles[i]->font.face = QStringLiteral("ＭＳ 明朝");
    }
    for (int i = 0; i < 2; ++i) {
        const auto& r = g.remarks[i];
        remarks_[i] = d.addField(QStringLiteral("txt備考") + QString::number(i + 1), r.left, r.top, r.width, r.height,
                                 QString());
        remarks_[i]->font.setSize(11.5);
        remarks_[i]->font.bold = false;
        remarks_[i]->align = HAlign::Left;
    }
    stationery.margins(desc_.leftBase, desc_.topBase);
    for (int i = 0; i < 2; ++i) {
        stationery.part(i + 1, copies_[i], desc_.frameBase[i]);
        stationery.title(i + 1, titles[i], desc_.titleBase[i], QString::fromUtf16(desc_.defaultTitle[i]));
    }
    if (desc_.lowerRemarkFollows)
        stationery.part(2, remarks_[1], g.remarks[1].top + desc_.frameBase[1] - g.frames[1].top);
}

void TwoCopySheet::ReportStart() {
    // Top copy first: each copy's start counts PrintPageNo up in this order.
    for (SubReport* copy : copies_) copy->attach(desc_.newCopy());
    paperSize = PaperA4;
    landscape = false;
    rightMargin = desc_.rightMargin;
    bottomMargin = desc_.bottomMargin;
    ApplyStationery(QString::fromUtf16(desc_.型番));
}

void TwoCopySheet::fillRemarks() {
    for (report::Field* remark : remarks_) remark->text = 伝票印刷データ.備考.toString();
}

void TwoCopySheet::ReportEnd() {
    for (SubReport* copy : copies_) copy->detach();
}

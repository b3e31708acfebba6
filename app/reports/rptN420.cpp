#include "app/reports/rptN420.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/PrintValues.h"
#include "app/reports/ControlTable.h"
#include "platform/text/Format.h"

using namespace report;

namespace {
// The receipt stub's Tops below TM3 (twips).
constexpr double StubNumber = 7980, StubDate = 8800, StubName = 8920, StubAmount = 9750, StubNote = 10540,
                 StubCompany = 11300, StubCompany2 = 11720, StubCompanyInfo = 11970;
}  // namespace

rptN420::rptN420() : TwoCopySheet(TwoCopyStationery::N420) {
    Section& d = detail();
    AddControls(d, {
        {Ctl::Field, u"txt領収書番号", 7724, 8008, 2410, 425, u"", 12, false, R},
        {Ctl::Field, u"txtYY", 7370, 8840, 780, 354, u"", 12, false, R},
        {Ctl::Field, u"txtMM", 8646, 8840, 425, 354, u"", 12, false, R},
        {Ctl::Field, u"txtDD", 9567, 8840, 425, 355, u"", 12, false, R},
        {Ctl::Field, u"txt領収書顧客名", 213, 9000, 4818, 425, u"", 14.5, false, L},
        {Ctl::Field, u"txt領収書金額", 3898, 9960, 4889, 567, u"", 28, false, L, u"#,##0", u"ＭＳ ゴシック"},
        {Ctl::Field, u"txt但書", 3260, 10630, 5740, 425, u"", 12, false, L},
        {Ctl::Field, u"txt領収書自社名", 3615, 11300, 5805, 420, u"", 16, false, L},
        {Ctl::Field, u"txt領収書自社名2", 3615, 11715, 4185, 255, u"", 12, false, C},
        {Ctl::Field, u"txt領収書自社情報", 3614, 11976, 5811, 922, u"", 10, false, L},
    });
    takeStub(d);

    // The receipt stub moves with TM3; the remark lines stay.
    stationery.part(3, txt領収書番号, StubNumber);
    for (report::Field* f : {txtYY, txtMM, txtDD}) stationery.part(3, f, StubDate);
    stationery.part(3, txt領収書顧客名, StubName);
    stationery.part(3, txt領収書金額, StubAmount);
    stationery.part(3, txt但書, StubNote);
    stationery.part(3, txt領収書自社名, StubCompany);
    stationery.part(3, txt領収書自社名2, StubCompany2);
    stationery.part(3, txt領収書自社情報, StubCompanyInfo);
    stationery.block(StationeryBlock::領収書顧客名, txt領収書顧客名, 14);
    stationery.block(StationeryBlock::領収書自社名, txt領収書自社名, 14);
    stationery.block(StationeryBlock::領収書自社情報, txt領収書自社名2, 11);
    stationery.block(StationeryBlock::領収書自社情報, txt領収書自社情報, 11);
    stationery.block(StationeryBlock::領収書金額, txt領収書金額, 20);
}

void rptN420::Detail_Format() {
    const auto& d = 伝票印刷データ;
    // Every stub field is set on every sheet: nothing of the previous sheet remains.
    for (report::Field* f : {txt領収書顧客名, txt領収書番号, txt領収書金額, txt但書, txtYY, txtMM, txtDD}) f->text.clear();
    if (d.カレントページ == 1) {
        txt領収書顧客名->text = d.顧客名;
        txt領収書番号->text = d.伝票番号;
        txt領収書金額->text = d.合計;
        txt但書->text = d.但書.toString();
        // The payment date is handed over as "yyyy/mm/dd"; anything else leaves the date empty.
        const QDate day = QDate::fromString(d.入金日付.toString(), QStringLiteral("yyyy/MM/dd"));
        if (day.isValid()) FillReceiptDate(txtYY, txtMM, txtDD, day);
    }
    // The company part, on every sheet, each item under its switch.
    const auto& c = 自社情報Settings;
    txt領収書自社名->text = c.売伝顧客名 ? c.自社名 : QString();
    txt領収書自社名2->text = c.売伝名称2 ? c.自社名2 : QString();
    QString info;
    if (c.売伝郵便番号 && !c.郵便番号.isEmpty()) info = QStringLiteral("〒") + Format郵便番号(c.郵便番号) + CrLf;
    if (c.売伝住所1 && !c.住所1.isEmpty()) info += c.住所1 + CrLf;
    if (c.売伝電話番号 && !c.電話番号.isEmpty()) info += QStringLiteral("TEL ") + c.電話番号;
    if (c.売伝FAX && !c.fax.isEmpty()) info += QStringLiteral("  FAX ") + c.fax + CrLf;
    txt領収書自社情報->text = info;
    fillRemarks();
    // Titles, Tops and fonts again on every sheet.
    ApplyStationery(QStringLiteral("N420"));
    // Without a second name the block moves up into its line.
    if (txt領収書自社名2->text.isEmpty()) txt領収書自社情報->top -= StubCompanyInfo - StubCompany2;
}

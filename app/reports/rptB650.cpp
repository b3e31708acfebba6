/*
 * Builds and fills the B-650 invoice with its receipt stub. The base InvoiceSheet, set up by
 * B650Desc, lays out the invoice head. The constructor adds a SubReport in the detail and the
 * receipt stub's controls in the page footer. ReportStart attaches a fresh rptB650明細 to that
 * SubReport and resets the per-run state, and ReportEnd detaches it. PageFooter_Format fills the
 * stub from 請求書印刷データ and 自社情報Settings on page 1 and blanks it afterwards, with
 * PageFooter_AfterPrint advancing pageNo_. PrintProgress stores the receipt number through
 * Get領収書番号 and defers a single failure report to the event loop.
 */
#include "app/reports/rptB650.h"

#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/core/counters.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/PrintValues.h"
#include "app/reports/ControlTable.h"
#include "app/reports/rptB650明細.h"
#include "platform/text/Format.h"

#include <QCoreApplication>
#include <QTimer>

using namespace report;

namespace {

// Handed to InvoiceSheet; printWidth 10559 matches the SubReport's width, and detailHeight 4185
// leaves 75 twips under the SubReport's 4110.
constexpr InvoiceSheetDesc B650Desc = {
    .型番 = u"B650",
    .caption = u"請求書プレビュー",
    .halfA4 = false,
    .printWidth = 10559,
    .leftBase = 1000,
    .topBase = 380,
    .rightMargin = 50,
    .bottomMargin = 5,
    .headerHeight = 4950,
    .detailHeight = 4185,
    .footerHeight = 6645,
    .titleBase = 270,
    .customer = InvoiceCustomerBlock::PostalWhenSet,
    .companyNameTop = 0,
    .companyName2Top = 1300,
    .companyInfoTop = 1600,
    .quantityTotal = true,
    .mask = u"******",
    .taxMask = u"******",
    .discountMaskAlways = false,
    .totalPageFromCaller = true,
    .fitWidth = 0,
    .fitMode = 0,
    .memoBold = false,
    .unitCut = false,
    .copiesFromCaller = true,
    .linesInSubReport = true,
};


}  // namespace

rptB650::rptB650() : InvoiceSheet(B650Desc) {
    AddInvoiceHeader(pageHeader(), InvoiceStationery::B650);
    // Field4 becomes a page-number summary, so it counts pages instead of showing data.
    pageHeader().field(QStringLiteral("Field4"))->summary = Summary::PageNumber;
    subRpt_ = detail().addSubReport(QStringLiteral("SubRptB650明細"), 0, 0, 10559, 4110);
    AddControls(pageFooter(), {
        {Ctl::Field, u"txt領収書番号", 7724, 1450, 2410, 425, u"", 12, false, R},
        {Ctl::Field, u"txtYY", 7400, 2300, 780, 355, u"", 12, false, R},
        {Ctl::Field, u"txtMM", 8680, 2300, 425, 355, u"", 12, false, R},
        {Ctl::Field, u"txtDD", 9600, 2300, 425, 355, u"", 12, false, R},
        {Ctl::Field, u"txt領収書顧客名", 213, 2350, 4818, 425, u"", 14.5, false, L},
        {Ctl::Field, u"txt領収書金額", 3898, 3260, 4889, 567, u"", 28, false, L, u"#,##0", u"ＭＳ ゴシック"},
        {Ctl::Field, u"txt但書", 3260, 4000, 5740, 425, u"", 12, false, L},
        {Ctl::Field, u"txt領収書自社名", 3300, 4740, 6000, 425, u"", 16, false, L},
        {Ctl::Field, u"txt領収書自社名2", 3614, 5160, 5811, 283, u"", 12, false, C},
        {Ctl::Field, u"txt領収書自社情報", 3614, 5450, 5811, 922, u"", 11.5, false, L},
    });
    Section& f = pageFooter();
    takeStub(f);
    takeControls();
    // The receipt's fonts; a size of 0 (no row) takes the receipt's default.
    stationery.block(StationeryBlock::領収書顧客名_顧客名太字, txt領収書顧客名, 14);
    stationery.block(StationeryBlock::領収書自社名, txt領収書自社名, 14);
    stationery.block(StationeryBlock::領収書自社情報, txt領収書自社名2, 11);
    stationery.block(StationeryBlock::領収書自社情報, txt領収書自社情報, 11);
    stationery.block(StationeryBlock::領収書金額, txt領収書金額, 20);
    // The receipt number prints, and is stored, only under 領収書番号印刷.
    stationery.visibleBy(&印刷フォームRec::領収書番号印刷, txt領収書番号);
}

void rptB650::ReportStart() {
    // A new line report is made each run, attached before the base start and detached in
    // ReportEnd.
    subRpt_->attach(std::make_unique<rptB650明細>());
    InvoiceSheet::ReportStart();
    // Reset per run, so a second run of the same instance fills the stub on its first page again.
    pageNo_ = 1;
    counterFailed_ = false;
}

void rptB650::PageFooter_Format() {
    const 請求書印刷データRec& d = 請求書印刷データ;
    const 自社情報Rec& s = 自社情報Settings;
    if (pageNo_ == 1) {
        // No number handed over (0): none printed.
        txt領収書番号->text = d.領収書番号 != 0 ? QString::number(d.領収書番号) : QString();
        txt領収書顧客名->text = d.顧客名;
        // A zero balance leaves the amount blank; a balance of 1234567 prints as 1,234,567.
        txt領収書金額->text = d.残高 != Money() ? Format(Value(d.残高), QStringLiteral("#,###")) : QString();
        txt但書->text = d.但書.toString();
        txt領収書自社名->text = s.自社名;
        txt領収書自社名2->text = s.自社名2;
        QString block;
        if (!s.郵便番号.isEmpty()) block += u'〒' + Format郵便番号(s.郵便番号) + QStringLiteral("\r\n");
        block += s.住所1 + QStringLiteral("\r\n");
        if (!s.電話番号.isEmpty()) block += QStringLiteral("TEL ") + s.電話番号;
        if (!s.fax.isEmpty()) block += QStringLiteral("  FAX ") + s.fax + QStringLiteral("\r\n");
        txt領収書自社情報->text = block;
        if (d.領収書日付.isValid()) {
            FillReceiptDate(txtYY, txtMM, txtDD, d.領収書日付.date());
        } else {
            for (report::Field* f : {txtYY, txtMM, txtDD}) f->text.clear();
        }
    } else {
        // Later pages blank every stub field, so page 1's receipt is not repeated.
        for (report::Field* f : {txt領収書顧客名, txt領収書金額, txt但書, txt領収書自社名, txt領収書自社名2, txt領収書自社情報,
                         txt領収書番号, txtYY, txtMM, txtDD})
            f->text.clear();
    }
    txt領収書自社名2->top = 5160;
    // With 自社名2 empty, the info block moves up into its line: 5160 instead of 5450.
    txt領収書自社情報->top = txt領収書自社名2->text.isEmpty() ? 5160 : 5450;
}

void rptB650::PageFooter_AfterPrint() { ++pageNo_; }

void rptB650::PrintProgress() {
    const int number = 請求書印刷データ.領収書番号;
    // Skips a hidden number, a zero number, or a run where storing has already failed, so a
    // failing counter is tried only once per run.
    if (!txt領収書番号->visible || number == 0 || counterFailed_) return;
    try {
        Get領収書番号(QStringLiteral("Set"), Value(number));
    } catch (const DbError& e) {
        // Told once, after the job: the printout stands.
        counterFailed_ = true;
        const DbError error = e;
        // The error is copied because the lambda outlives the catch block; the zero-delay timer
        // runs the report from the event loop.
        QTimer::singleShot(0, QCoreApplication::instance(), [error, number] {
            ReportDbFailure(error, QStringLiteral("領収書番号 %1 の保存").arg(number));
        });
    }
}

void rptB650::ReportEnd() { subRpt_->detach(); }

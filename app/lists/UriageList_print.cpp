// The sales list's printouts: the print panel (the list on A4, the ledger
// cards) and the invoice panels (detailed invoices by stationery, the
// summary invoice). The print data come from what the screen shows.
#include "app/lists/UriageList.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/core/counters.h"
#include "app/masters/MasterPrinting.h"
#include "app/lists/InvoiceSheets.h"
#include "app/printing/InvoicePrintData.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "app/reports/ReportFrame.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"

#include <algorithm>
#include <span>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// Detailed invoices by the stationery combo's text; any other text prints on A4.
struct InvoiceRoute {
    const char16_t* stationery;
    // The member that builds and prints the print data for that stationery.
    void (UriageList::*routine)(bool);
};
// B-610 and B-620 share one routine, which reads the combo again to pick its form. A4白紙 and any
// other text fall through to A4.
const InvoiceRoute kInvoiceRoutes[] = {
    {u"B-610", &UriageList::SetPrnData請求書専用伝票_売上一覧},
    {u"B-620", &UriageList::SetPrnData請求書専用伝票_売上一覧},
    {u"B-630", &UriageList::SetPrnDataB630},
    {u"B-640", &UriageList::SetPrnDataB640},
    {u"B-640B", &UriageList::SetPrnDataB640B},
    {u"B-650", &UriageList::SetPrnDataB650},
};

}  // namespace

void UriageList::buildInvoicePanels() {
    // Hidden until 請求書 opens it.
    Cn請求書印刷 = MakeFrame(this, u"Cn請求書印刷"_s, {6000, 2400, 4455, 3525});
    QWidget* p = Cn請求書印刷;
    MakeLabel(p, u"lbl請求明細書"_s, u"請求明細書　　"_s, {120, 120, 2000, 330});
    MakeLabel(p, u"lbl合計請求書"_s, u"合計請求書"_s, {2280, 120, 2000, 330});
    const char16_t* captions[] = {u"印刷", u"ﾌﾟﾚﾋﾞｭｰ"};
    // Index 0 prints and index 1 previews; each pair steps 1020 twips across.
    for (int i = 0; i < 2; ++i) {
        auto* detail = MakeButton(p, u"cmd請求書印刷"_s + QString::number(i), QString::fromUtf16(captions[i]),
                                  {120 + i * 1020, 480, 990, 540});
        connect(detail, &QPushButton::clicked, this, [this, i] { cmd請求書印刷_Click(i); });
        auto* summary = MakeButton(p, u"cmd合計請求書印刷"_s + QString::number(i), QString::fromUtf16(captions[i]),
                                   {2280 + i * 1020, 480, 990, 540});
        connect(summary, &QPushButton::clicked, this, [this, i] { cmd合計請求書印刷_Click(i); });
    }
    MakeLabel(p, u"lbl印刷部数"_s, u"印刷部数"_s, {120, 1200, 1300, 330});
    nm印刷部数 = Place<NumberBox>(p, u"nm印刷部数"_s, {1500, 1200, 800, 330});
    nm印刷部数->SetPattern(u"####0"_s);
    // Up to 9999 copies; CopiesOf turns the box into the count each routine passes on.
    nm印刷部数->SetRange(0, 9999);
    MakeLabel(p, u"lbl印刷日付"_s, u"印刷日付"_s, {120, 1680, 1300, 330});
    dt請求書印刷日 = Place<DateBox>(p, u"dt請求書印刷日"_s, {1500, 1680, 1530, 330});
    MakeLabel(p, u"lbl請求明細用紙"_s, u"請求明細用紙"_s, {120, 2160, 1300, 330});
    cmb請求明細用紙 = Place<ComboBox>(p, u"cmb請求明細用紙"_s, {1500, 2160, 1530, 330});
    // The focus-out watch lets eventFilter switch the 但書 panel by stationery.
    cmb請求明細用紙->installEventFilter(this);
    auto* cancel = MakeButton(p, u"cmd印刷サブ閉じる"_s, u"ｷｬﾝｾﾙ"_s, {3100, 2760, 1200, 600});
    connect(cancel, &QPushButton::clicked, this, &UriageList::cmd印刷サブ閉じる_Click);
    Cn請求書印刷->hide();

    // The receipt panel owns these widgets; the screen keeps copies of the pointers under its own
    // field names.
    receipt.Build(this, {840, 3780, 5175, 1995});
    Cn但書 = receipt.Cn但書;
    Cn但書1 = receipt.Cn但書1;
    cmb但書 = receipt.cmb但書;
    Dt領収書日付 = receipt.Dt領収書日付;
    num領収書番号MAX = receipt.num領収書番号MAX;
    Lbl領収書番号印刷 = receipt.Lbl領収書番号印刷;
}

// ---------------------------------------------------------------- print panel

// ---------------------------------------------------------------- invoice panels

void UriageList::cmd請求書_Click() {
    Cn請求書印刷->show();
    Cn請求書印刷->raise();
    // Year-style dates get yyyy patterns, and the others get era patterns. In both cases the
    // receipt date's third pattern omits the day.
    if (Is西暦()) {
        dt請求書印刷日->SetPatterns(u"yyyy/mm/dd"_s, u"yyyy/mm/dd"_s, u"yyyy/mm/dd"_s);
        Dt領収書日付->SetPatterns(u"yyyy/mm/dd"_s, u"yyyy/mm/dd"_s, u"yyyy/mm"_s);
    } else {
        for (DateBox* b : {dt請求書印刷日, Dt領収書日付})
            b->SetPatterns(u"gggee年mm月dd日"_s, u"gggee年mm月dd日"_s, u"gggee年mm月"_s);
    }
    // The B650 form is read before showReceiptPanel fills the receipt fields.
    印刷フォームSlot = Read印刷フォーム(u"B650"_s);
    showReceiptPanel(true);
    // Each opening resets the panel to one copy dated today.
    nm印刷部数->SetValue(1);
    dt請求書印刷日->SetValue(Value(Today()));
    if (auto* first = Cn請求書印刷->findChild<QPushButton*>(u"cmd請求書印刷0"_s)) first->setFocus();
}

void UriageList::showReceiptPanel(bool fillIt) {
    // Any stationery other than B-650 hides the 但書 panel, whichever way this is called.
    if (cmb請求明細用紙->Text() != u"B-650") {
        Cn但書->hide();
        return;
    }
    // From focus loss, the panel is only shown again; the Fill step runs on opening.
    if (!fillIt) {
        Cn但書->show();
        Cn但書->raise();
        return;
    }
    receipt.Fill();
}

void UriageList::cmd印刷サブ閉じる_Click() {
    Cn請求書印刷->hide();
    Cn但書->hide();
    cmb顧客名->setFocus();
}

void UriageList::cmd請求書印刷_Click(int index) {
    YieldToWindows();
    // With no customer nothing prints, but the panel still closes below.
    if (!cmb顧客名->currentText().isEmpty()) {
        // Printing waits for the user's confirmation; a preview goes ahead without asking. An
        // index 0 refused prints nothing.
        if (index == 0 && ShowMsg(Msg::印刷確認, u"請求書"_s)) {
            YieldToWindows();
            printInvoice(cmb請求明細用紙->Text(), false);
        } else if (index == 1) {
            printInvoice(cmb請求明細用紙->Text(), true);
        }
    }
    cmd印刷サブ閉じる_Click();
}

void UriageList::cmd合計請求書印刷_Click(int index) {
    // The summary invoice checks no customer name before building.
    Cn但書->hide();
    SetPrnData合計請求書B810(index == 1);
    Cn請求書印刷->hide();
    cmb顧客名->setFocus();
}

void UriageList::printInvoice(const QString& stationery, bool preview) {
    for (const InvoiceRoute& r : kInvoiceRoutes)
        if (stationery == QStringView(r.stationery)) return (this->*r.routine)(preview);
    SetPrnData請求書A4_売上一覧(preview);
}

InvoiceFigures UriageList::figures() const {
    // The figures are taken from the boxes as the screen shows them, so a print matches the header
    // even after edits.
    return {.繰越 = txt繰越->GetValue(),
            .売上計 = txt売上計->GetValue(),
            .税計 = txt税計->GetValue(),
            .入金額 = txt入金額->GetValue(),
            .入金値引 = txt入金値引->GetValue(),
            .残高 = txt残高->GetValue(),
            .売上合計 = txt売上合計->GetValue(),
            .数量計 = num数量計->GetValue(),
            .開始 = start(),
            .終了 = end()};
}

int UriageList::GetLine請求書() {
    int n = 0;
    // n stays 0 when prepare does not complete the count; its result is not checked.
    prepare([&] { n = ::GetLine請求書(); });
    return n;
}

namespace {
// The invoice head every detailed invoice of the list shares: addressee,
// figures, period and the issue date of the invoice-date box.
void setInvoiceHead(const QString& customer, const InvoiceFigures& f, const std::optional<QDate>& issued) {
    const InvoiceAddressee to = LoadInvoiceAddressee(customer);
    Set請求書印刷データ(to, f);
    請求書印刷データ.電話番号 = to.電話番号;
    // An empty invoice-date box prints an empty Date.
    請求書印刷データ.請求書印刷日 = issued ? Date(*issued) : Date();
}
}  // namespace

void UriageList::printDedicated(const QString& 型番, const QString& layout, bool preview,
                                const std::function<void(int lines)>& more) {
    // If prepare fails, neither the form nor the layout runs.
    if (!prepare([&] {
            setInvoiceHead(cmb顧客名->currentText(), figures(), dt請求書印刷日->Day());
            const int lines = Fill請求明細印刷();
            if (more) more(lines);
        }))
        return;
    印刷フォームSlot = Read印刷フォーム(型番);
    RunMasterLayout(layout, preview);
}

void UriageList::SetPrnData請求書専用伝票_売上一覧(bool preview) {
    const bool b620 = cmb請求明細用紙->Text() == u"B-620";
    // Any text but B-620 prints on B610.
    printDedicated(b620 ? u"B620"_s : u"B610"_s, b620 ? u"rpt請求明細620"_s : u"rpt請求明細610"_s, preview);
}

void UriageList::SetPrnDataB630(bool preview) { printDedicated(u"B630"_s, u"rptB630"_s, preview); }

void UriageList::SetPrnDataB640(bool preview) {
    printDedicated(u"B640"_s, u"rptB640"_s, preview, [this](int lines) {
        // Ten lines a page here; B-650 uses fourteen.
        請求書印刷データ.TotalPage = InvoicePages(lines, 10);
        請求書印刷データ.印刷部数 = CopiesOf(nm印刷部数->GetValue());
    });
}

void UriageList::SetPrnData請求書A4_売上一覧(bool preview) {
    if (!prepare([&] {
            // No date goes into the head; the A4 layout takes it as yyyy/MM/dd text in 印刷日付
            // instead.
            setInvoiceHead(cmb顧客名->currentText(), figures(), std::nullopt);
            const auto day = dt請求書印刷日->Day();
            請求書印刷データ.印刷日付 = day ? day->toString(u"yyyy/MM/dd"_s) : QString();
            Fill請求明細();
            請求書印刷データ.明細行数 = ::GetLine請求書();
        }))
        return;
    印刷フォームSlot = Read印刷フォーム(u"BA4"_s);
    RunMasterLayout(u"rpt請求書"_s, preview);
}

void UriageList::SetPrnDataB650(bool preview) {
    // Read before the data are filled, so the 領収書番号印刷 flag comes from the B650 form;
    // printDedicated reads it again afterwards.
    印刷フォームSlot = Read印刷フォーム(u"B650"_s);
    const bool numbered = Current印刷フォーム().領収書番号印刷.toBool();
    printDedicated(u"B650"_s, u"rptB650"_s, preview, [&](int lines) {
        // An empty number box takes the next number now; it is stored only
        // once the receipt has printed.
        if (numbered) {
            const Value box = num領収書番号MAX->GetValue();
            // An empty box takes Get領収書番号 with "Get", or 1 when that gives nothing.
            請求書印刷データ.領収書番号 = int(box.isNull() ? Get領収書番号(u"Get"_s, Value()).value_or(1) : box.toInt());
        }
        const auto receiptDay = Dt領収書日付->Day();
        請求書印刷データ.領収書日付 = receiptDay ? Date(*receiptDay) : Date();
        請求書印刷データ.但書 = cmb但書->currentText();
        請求書印刷データ.TotalPage = InvoicePages(lines, 14);
        請求書印刷データ.印刷部数 = CopiesOf(nm印刷部数->GetValue());
    });
}

void UriageList::SetPrnDataB640B(bool preview) {
    std::vector<InvoiceLine> lines;
    if (!prepare([&] {
            setInvoiceHead(cmb顧客名->currentText(), figures(), dt請求書印刷日->Day());
            lines = ReadInvoiceLines();
        }))
        return;
    // B-640B prints through RunB640BSheets from the lines read, with no form read and no master
    // layout.
    RunB640BSheets(lines, CopiesOf(nm印刷部数->GetValue()), preview ? SheetOutput::Preview : SheetOutput::Print);
}

void UriageList::SetPrnData合計請求書B810(bool preview) {
    if (!prepare([&] {
            SummaryInvoice s;
            s.to = LoadInvoiceAddressee(cmb顧客名->currentText());
            s.印刷日 = dt請求書印刷日->Day();
            s.開始 = start();
            s.終了 = end();
            SetSummaryFigures(s, figures());
            // The summary is assembled from the screen's figures and dates, with the copy count
            // from the panel.
            Add合計請求書(s, CopiesOf(nm印刷部数->GetValue()));
        }))
        return;
    印刷フォームSlot = Read印刷フォーム(u"B810"_s);
    RunMasterLayout(u"rpt合計請求書B810"_s, preview);
}

/*
 * Prints invoice B-640B in sheets of ten lines and runs the B-650 receipt-note panel.
 * RunB640BSheets gives RunSheets a callback that, for sheet k, writes that sheet's lines to the
 * print work table, loads the B640B layout row and sets the page figures in 請求書印刷データ. All sheets
 * share one carry and one transaction. The panel is built hidden, its phrases come from the code
 * table, and Fill sizes and shows it.
 */
#include "app/lists/InvoiceSheets.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/core/codes.h"
#include "app/core/counters.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Place.h"

#include <QCoreApplication>
#include <QLabel>
#include <algorithm>
#include <span>

using namespace Qt::StringLiterals;

bool RunB640BSheets(const std::vector<InvoiceLine>& lines, int copies, SheetOutput output, report::PrintJob* job) {
    const int n = int(lines.size());
    // Rounds up: 23 lines give 3 sheets of 10, 10 and 3.
    int sheets = (n + 9) / 10;
    if (sheets == 0) {
        // No lines and no balance means nothing to print, which counts as success; no lines with a
        // balance still prints one figures-only sheet.
        if (請求書印刷データ.残高 == Money()) return true;
        sheets = 1;
    }
    const auto layout = CreateLayout(u"rptB640B"_s);
    if (!layout) return false;
    // Repeated dates and slip numbers stay blank across the sheets. The
    // sheets' lines are written in one work-file transaction, not one a sheet.
    InvoiceLineCarry carry;
    Transaction t(DataEnv.Ws);
    const bool whole = RunSheets(
        *layout, sheets, output,
        [&](int k) {
            const int from = (k - 1) * 10;
            // Sheet k starts at line (k-1)*10 and holds at most ten. With 23 lines, sheet 3 starts
            // at 20 and holds 3. With no lines, min and clamp make the figures-only sheet an empty
            // span.
            const std::span<const InvoiceLine> sheet(lines.data() + std::min(from, n), size_t(std::clamp(n - from, 0, 10)));
            try {
                // The carry passes from sheet to sheet, so a date or slip number repeated at the
                // top of a sheet stays blank.
                Write請求明細印刷(sheet, carry, {.lno = true});
                印刷フォームSlot = Load印刷フォーム(u"B640B"_s);
            } catch (const DbError& e) {
                ReportDbFailure(e, u"印刷データの作成"_s);
                // The failure is reported here and the sheet's callback gives false.
                return false;
            }
            auto& r = 請求書印刷データ;
            r.カレントページ = k;
            // Every sheet carries its own number and the total, for the layout's page marks.
            r.トータルページ = sheets;
            r.明細行数 = int(sheet.size());
            r.印刷部数 = copies;
            PrintPageNo = Value(0);
            return true;
        },
        {}, job);
    // Committed whether or not every sheet printed, so the lines written so far stay in the work
    // file.
    t.commit();
    return whole;
}

void ReceiptNotePanel::Build(QWidget* parent, const Twips& at) {
    Cn但書 = MakeFrame(parent, u"Cn但書"_s, at);
    Cn但書1 = MakeFrame(Cn但書, u"Cn但書1"_s, {60, 60, at.width - 120, 1875});
    MakeLabel(Cn但書1, u"lbl但書"_s, u"請求書 B-650 但し書き"_s, {120, 60, 3000, 300});
    cmb但書 = Place<ComboBox>(Cn但書1, u"cmb但書"_s, {120, 420, 4800, 330});
    cmb但書->SetTypingAllowed(true);
    cmb但書->setInsertPolicy(QComboBox::NoInsert);
    MakeLabel(Cn但書1, u"lbl領収書日付"_s, u"領収書日付"_s, {120, 900, 1300, 330});
    Dt領収書日付 = Place<DateBox>(Cn但書1, u"Dt領収書日付"_s, {1500, 900, 1530, 330});
    Lbl領収書番号印刷 = MakeLabel(Cn但書1, u"Lbl領収書番号印刷"_s, u"領収書番号"_s, {120, 1380, 1300, 330});
    num領収書番号MAX = Place<NumberBox>(Cn但書1, u"num領収書番号MAX"_s, {1500, 1380, 1530, 330});
    num領収書番号MAX->SetPattern(u"#########0"_s);
    // The box takes any non-negative value up to the largest 32-bit int.
    num領収書番号MAX->SetRange(0, 2147483647);
    Cn但書->hide();
}

void ReceiptNotePanel::Read但書() {
    cmb但書->clear();
    try {
        cmb但書->addItems(ReadコードList(u"但書"_s));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"但書の読み込み"_s);
    }
    cmb但書->setEditText({});
}

void ReceiptNotePanel::Fill() {
    印刷フォームSlot = Read印刷フォーム(u"B650"_s);
    // The B-650 layout row's 領収書番号印刷 flag decides whether a receipt number prints.
    const bool numbered = Current印刷フォーム().領収書番号印刷.toBool();
    num領収書番号MAX->setVisible(numbered);
    Lbl領収書番号印刷->setVisible(numbered);
    // Without the number, the label and box are hidden and both frames are 420 twips shorter (1875
    // to 1455, 1995 to 1575).
    Cn但書1->resize(Cn但書1->width(), TwipsToPixels(numbered ? 1875 : 1455));
    Cn但書->resize(Cn但書->width(), TwipsToPixels(numbered ? 1995 : 1575));
    if (numbered) {
        try {
            // Get領収書番号 with "Get" gives the number to propose; after a failure the box keeps its
            // earlier value.
            num領収書番号MAX->SetValue(Value(Get領収書番号(u"Get"_s, Value())));
        } catch (const DbError& e) {
            ReportDbFailure(e, u"領収書番号の読み込み"_s);
        }
    }
    Dt領収書日付->SetValue(Value(Today()));
    // Proposes the first phrase, or nothing when the code table gave none.
    cmb但書->setEditText(cmb但書->count() > 0 ? cmb但書->itemText(0) : QString());
    Cn但書->show();
    Cn但書->raise();
}

// Keys and clicks are held back, so nothing the user does acts while a print run is between
// invoices.
void YieldToWindows() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

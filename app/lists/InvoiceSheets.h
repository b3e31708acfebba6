#pragma once
// The two-part invoice B-640B as the sales list and batch invoicing print
// it: the invoice's lines ten to a sheet on one layout instance, the
// figures of 請求書印刷データ (set by the caller) on sheet 1, a sheet with
// figures only while something is owed, nothing when no line and no
// balance. The print dialog shows before sheet 1 of the job only.
#include "app/printing/InvoicePrintData.h"
#include "app/reports/ReportFrame.h"
#include "platform/ui/Place.h"

#include <vector>

class ComboBox;
class DateBox;
class Frame3D;
class NumberBox;
class QLabel;
class QWidget;

// The receipt-note panel of B-650 beside the invoice panels: the proviso,
// the receipt date and the receipt number.
struct ReceiptNotePanel {
    Frame3D *Cn但書 = nullptr, *Cn但書1 = nullptr;
    ComboBox* cmb但書 = nullptr;
    DateBox* Dt領収書日付 = nullptr;
    NumberBox* num領収書番号MAX = nullptr;
    QLabel* Lbl領収書番号印刷 = nullptr;

    // Made hidden in the parent, titled "請求書 B-650 但し書き".
    void Build(QWidget* parent, const Twips& at);
    // The proviso phrases of the code table in code order; the text emptied.
    void Read但書();
    // Ready for a B-650 invoice: the number and its label only when the
    // B-650 layout row prints one, proposed as the next (not reserved), the
    // panel shorter without; today's date; the first phrase. Then shown.
    void Fill();
};

// Repaints without taking the user's input meanwhile (before and between the
// invoices of a print run).
void YieldToWindows();

// False when a sheet failed, the dialog was cancelled or a sheet's data
// could not be written (reported).
bool RunB640BSheets(const std::vector<InvoiceLine>& lines, int copies, SheetOutput output,
                    report::PrintJob* job = nullptr);

/*
 * Helpers the customer and supplier screens share for their list grid and detail panel. Each list
 * helper calls one PartyMaster operation, catches DbError, reports it through ReportDbFailure with
 * the caller's wording, and then rebinds the grid so it shows what the work table now holds. The
 * remaining helpers build entry text boxes and carry a postal code's address into the address box,
 * either from the dictionary dialog or by lookup.
 */
#include "app/masters/PartyFields.h"

#include "app/base/DbFailure.h"
#include "app/core/postal.h"
#include "app/masters/MasterLookups.h"
#include "app/masters/PartyMaster.h"
#include "app/masters/ProductMaster.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

TextBox* PartyTextBox(QWidget* parent, const QString& name, const Twips& at, int maxChars, bool digits) {
    auto* box = Place<TextBox>(parent, name, at);
    if (maxChars) box->SetMaxChars(maxChars);
    if (digits) box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), box));
    SetInputPalette(box);
    return box;
}

std::optional<bool> AnyMarked(DataGrid* list, const MasterSide& side, const QString& what) {
    // The grid's pending edit is committed before the marks are read, so a tick still being edited
    // is counted.
    list->CommitEdit();
    try {
        return ChkMarkLine(side);
    } catch (const DbError& e) {
        ReportDbFailure(e, what);
        return std::nullopt;
    }
}

void PickPostal(QWidget* caller, QLineEdit* code, QLineEdit* address) {
    if (const auto c = LookupPostal(caller)) {
        code->setText(DigitsOnly(c->郵便番号));
        address->setText(c->住所);
    }
    address->setFocus();
}

void AddressFromPostal(const QLineEdit* code, QLineEdit* address) {
    if (code->text().isEmpty() || !address->text().isEmpty()) return;
    if (const auto found = Get住所from郵便番号(code->text())) address->setText(*found);
}

void RebindPartyList(DataGrid* list, const QString& readWhat) {
    try {
        list->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, readWhat);
    }
}

void ClearPartyList(DataGrid* list, const MasterSide& side, const QString& clearWhat, const QString& readWhat) {
    try {
        ClearList(QString::fromUtf16(side.list));
    } catch (const DbError& e) {
        ReportDbFailure(e, clearWhat);
    }
    // The rebind runs even after a failed clear, so the grid shows whatever the table still holds.
    RebindPartyList(list, readWhat);
}

qint64 ReadPartyListShown(DataGrid* list, const MasterSide& side, const QString& kind, const QString& order,
                          ProgressBar* bar, const QString& readWhat) {
    // The bar starts at 10, the same value ReadPartyList puts in Progress.ProgressValue before its
    // first row. It ends at 100 and is hidden on both success and failure.
    bar->Show(10);
    bar->show();
    qint64 count = 0;
    try {
        // On a DbError, count keeps its 0, so the caller sees an empty read.
        count = ReadPartyList(side, kind, order, [bar](qint64 p) { bar->Show(p); });
    } catch (const DbError& e) {
        ReportDbFailure(e, readWhat);
    }
    bar->Show(100);
    bar->hide();
    RebindPartyList(list, readWhat);
    return count;
}

void MarkPartyList(DataGrid* list, const MasterSide& side, bool on, const QString& changeWhat,
                   const QString& readWhat) {
    try {
        OnOffPartyList(side, on);
    } catch (const DbError& e) {
        ReportDbFailure(e, changeWhat);
    }
    RebindPartyList(list, readWhat);
    list->setFocus();
}

void MovePartyListTo(DataGrid* list, int nameColumn, const QString& name) {
    // The predicate skips Null names and compares without regard to case, so "abc" finds a row
    // showing "ABC". When no row matches, the current row goes past the last row.
    if (!list->MoveToRow([&](int r) {
            const Value v = list->Cell(r, nameColumn);
            return !v.isNull() && v.toString().compare(name, Qt::CaseInsensitive) == 0;
        }))
        list->MovePastLastRow();
}

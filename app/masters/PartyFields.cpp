#include "app/masters/PartyFields.h"

#include "app/base/DbFailure.h"
#include "app/core/postal.h"
#include "app/masters/MasterLookups.h"
#include "app/masters/PartyMaster.h"
#include "platform/ui/DataGrid.h"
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

/*
 * Fills a slip's postal code and address from the postal dictionary, and moves the cursor by
 * whether a code came back.
 */
#include "app/lines/SlipPostal.h"

#include "app/masters/MasterLookups.h"

#include <QLineEdit>

void PickSlipPostal(QWidget* caller, QLineEdit* code, QLineEdit* address) {
    const std::optional<PostalChoice> c = LookupPostal(caller);
    if (!c || c->郵便番号.isEmpty()) {
        code->setFocus();
        return;
    }
    code->setText(c->郵便番号);
    address->setText(c->住所);
    address->setFocus();
}

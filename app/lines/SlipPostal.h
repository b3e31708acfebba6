#pragma once
// The postal-code button of the sales slip and the quotation.
class QLineEdit;
class QWidget;

// The postal dictionary into a code box and its first address box: a choice
// with a code fills both and leaves the cursor in the address; no choice, or
// one without a code, changes nothing and puts the cursor in the code box.
void PickSlipPostal(QWidget* caller, QLineEdit* code, QLineEdit* address);

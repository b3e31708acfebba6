#pragma once
// What the customer and supplier master screens (Kokyaku, Siire) build and
// do alike in their detail panels: the text boxes, and the postal code with
// the address it gives.
#include "platform/ui/Place.h"

#include <QString>
#include <optional>

struct MasterSide;

class DataGrid;
class QLineEdit;
class QWidget;
class TextBox;

// A text box with the entry colours, at most `maxChars` characters (0: no
// limit), or half-width digits only (typed or pasted) when `digits`.
TextBox* PartyTextBox(QWidget* parent, const QString& name, const Twips& at, int maxChars = 0, bool digits = false);

// Whether a row of the side's list is marked, the grid's edit committed
// first; no value when the list could not be read (reported as `what`).
std::optional<bool> AnyMarked(DataGrid* list, const MasterSide& side, const QString& what);

// The postal dictionary's dialog into the code (its digits) and address
// boxes; closed without a choice, both stay. The address box takes the focus.
void PickPostal(QWidget* caller, QLineEdit* code, QLineEdit* address);

// Leaving the code box: an empty address box takes the code's address from
// the dictionary; no code, no address found or an address already there
// leaves it as it is.
void AddressFromPostal(const QLineEdit* code, QLineEdit* address);

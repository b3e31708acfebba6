#pragma once
// What the customer and supplier master screens (Kokyaku, Siire) build and
// do alike in their detail panels: the text boxes, and the postal code with
// the address it gives.
#include "platform/ui/Place.h"

#include <QString>
#include <optional>

struct MasterSide;

class DataGrid;
class ProgressBar;
class QLineEdit;
class QWidget;
class TextBox;

// The first two columns of the customer and supplier lists.
enum PartyListCol { cPartyMark, cPartyName };

// A key in a detail panel's field: from, key, to (nullptr: swallowed), the
// page switched to first (-1: none).
struct PanelKey {
    const char16_t* from;
    int key;
    const char16_t* to;
    int page = -1;
};
constexpr int kEnter = -1;  // PanelKey::key for Return or Enter

// A text box with the entry colours, at most `maxChars` characters (0: no
// limit), or half-width digits only (typed or pasted) when `digits`.
TextBox* PartyTextBox(QWidget* parent, const QString& name, const Twips& at, int maxChars = 0, bool digits = false);

// Whether a row of the side's list is marked, the grid's edit committed
// first; no value when the list could not be read (reported as `what`).
std::optional<bool> AnyMarked(DataGrid* list, const MasterSide& side, const QString& what);

// The side's list grid refreshed from its work table; a failure is
// reported as `readWhat`.
void RebindPartyList(DataGrid* list, const QString& readWhat);
// Empties the side's list work table (a failure reported as `clearWhat`)
// and refreshes the grid.
void ClearPartyList(DataGrid* list, const MasterSide& side, const QString& clearWhat, const QString& readWhat);
// Reads the side's list of the kind in the order (ReadPartyList) under the
// progress bar and refreshes the grid; returns the rows listed (0 when the
// read fails, reported as `readWhat`).
qint64 ReadPartyListShown(DataGrid* list, const MasterSide& side, const QString& kind, const QString& order,
                          ProgressBar* bar, const QString& readWhat);
// Every mark of the side's list set (on) or cleared (a failure reported as
// `changeWhat`), the grid refreshed and focused.
void MarkPartyList(DataGrid* list, const MasterSide& side, bool on, const QString& changeWhat,
                   const QString& readWhat);
// The list's current row on the party `name` (any case) in `nameColumn`,
// else past the last row.
void MovePartyListTo(DataGrid* list, int nameColumn, const QString& name);

// The postal dictionary's dialog into the code (its digits) and address
// boxes; closed without a choice, both stay. The address box takes the focus.
void PickPostal(QWidget* caller, QLineEdit* code, QLineEdit* address);

// Leaving the code box: an empty address box takes the code's address from
// the dictionary; no code, no address found or an address already there
// leaves it as it is.
void AddressFromPostal(const QLineEdit* code, QLineEdit* address);

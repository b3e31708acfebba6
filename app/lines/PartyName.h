#pragma once
// The partner's name box of a slip (customer or supplier), checked when left.
#include "app/base/PartySide.h"

class ComboBox;

// True when the box's text names a partner of the side's master (compared as
// LoadPartyTerms compares, without regard to letter case): a registered name
// is taken whole whatever its length, so that the slip is booked to that
// partner. Any other text is held to `limit` by ChkTextLength (cut, beep,
// focus back, false). The master is read only for a text beyond the limit; a
// failing read is reported and gives false with the text kept.
bool ChkPartyName(ComboBox* box, const PartySide& side, int limit);

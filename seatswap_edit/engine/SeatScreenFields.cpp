/*
 * Merges edited settings into stored ones. The stored settings come in by value and go back
 * changed, so a field without a line here keeps its stored value, and a new editor field needs its
 * own line.
 */
#include "seatswap_edit/engine/SeatScreenFields.h"

namespace kelvora::SeatScreenFields {

SeatScreenSettings withEditorFields(SeatScreenSettings stored, const SeatScreenSettings& edited)
{
    stored.backgroundColour = edited.backgroundColour;
    stored.frontLabelColour = edited.frontLabelColour;
    stored.boySeatColour = edited.boySeatColour;
    stored.girlSeatColour = edited.girlSeatColour;
    stored.fixedSeatColour = edited.fixedSeatColour;
    stored.seatTextColour = edited.seatTextColour;
    stored.fontName = edited.fontName;
    stored.frontLabelText = edited.frontLabelText;
    return stored;
}

} // namespace kelvora::SeatScreenFields

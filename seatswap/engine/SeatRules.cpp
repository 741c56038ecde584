/*
 * Gathers a document's settings and seating rules into the one SeatRules value a seat search runs
 * under.
 */
#include "seatswap/engine/SeatRules.h"

namespace kelvora {

SeatRules SeatRules::of(const SeatingSettings& settings, const SeatingRules& rules)
{
    // Filled by position: swapped bools would still compile.
    SeatRules out {settings.noGenderSeparation, settings.notNextToPreviousDeskmate, settings.notOnSameSeatAgain};
    out.keptApart = rules.keptApart;
    out.frontStudents = rules.frontStudents;
    out.frontRows = rules.frontRows;
    out.rememberedDeskmates = rules.rememberedDeskmates();
    return out;
}

} // namespace kelvora

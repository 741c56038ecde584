/*
 * Joins a file's settings and seating rules into one SeatSearchRules; the braces fill its three
 * flags by position, so their order must match the declaration.
 */
#include "seating/SeatSearchRules.h"

namespace kelvora {

SeatSearchRules SeatSearchRules::of(const SeatingSettings& settings, const SeatingRuleList& rules)
{
    SeatSearchRules out {settings.noGenderSeparation, settings.notNextToPreviousDeskmate, settings.notOnSameSeatAgain};
    out.keptApart = rules.keptApart;
    out.frontStudents = rules.frontStudents;
    out.frontRows = rules.frontRows;
    out.rememberedDeskmates = rules.rememberedDeskmates();
    return out;
}

} // namespace kelvora

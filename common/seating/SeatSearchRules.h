#pragma once

#include "core/SeatingRuleList.h"
#include "core/SeatingSettings.h"

#include <utility>
#include <vector>

namespace kelvora {

// The rules a seat change is run under, as the start window's check boxes set them and
// the file's seating rules add to them. With no rule added the search is the one the
// runner always made.
struct SeatSearchRules {
    // Boys and girls may take any seat.
    bool noGender = false;
    // Nobody sits directly beside a student who sat beside them before, nor beside a
    // remembered deskmate.
    bool noRepeatedDeskmate = false;
    // Nobody gets the seat they had before.
    bool noSameSeat = false;
    // Students (list positions) who never sit beside, or around, each other.
    std::vector<SeatingRuleList::KeptApart> keptApart {};
    // Students who sit only in the first `frontRows` rows that hold an active seat; ascending.
    std::vector<int> frontStudents {};
    int frontRows = SeatingRuleList::MinFrontRows;
    // Deskmates of past seat changes, kept apart under noRepeatedDeskmate.
    std::vector<std::pair<int, int>> rememberedDeskmates {};

    // A file's three rule settings with the seating rules a run applies (the runner's and
    // kvfile's draws alike).
    static SeatSearchRules of(const SeatingSettings& settings, const SeatingRuleList& rules);
};

} // namespace kelvora

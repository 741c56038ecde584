#pragma once

#include "core/RunnerRandom.h"
#include "core/SeatGrid.h"
#include "core/SeatingRules.h"
#include "core/SeatingSettings.h"
#include "core/StudentList.h"

#include <string>
#include <utility>
#include <vector>

namespace kelvora {

// The calls the windows make into the seat assignment engine. The engine's own headers
// declare a member named like Qt's "slots" keyword, so they are included only where no Qt
// header is: in this unit's source.
namespace SeatEngine {

struct SearchOutcome {
    bool found = false;
    SeatGrid::Cells seating {};
    // When no seating was found: the seating rule that leaves none, as a line for the
    // failure message; empty when the four settings alone leave none.
    std::string blockingRule;
};

const char* failureCaption();
const char* failureMessage();

void keepFixedStudents(SeatGrid& grid);
// `rules` as the run applies them (SeatingRulesCheck::applied).
SearchOutcome computeSeating(const SeatGrid& grid, const StudentList& students, int studentCount,
                             const SeatingSettings& settings, const SeatingRules& rules, RunnerRandom& random);
bool canShuffle(const SeatGrid& grid);
std::vector<int> buildRevealOrder(StudentList& students, int placementOrder, SeatGrid::Cells& newSeating,
                                  RunnerRandom& random);
int seatOf(const SeatGrid::Cells& seating, int student);
// Keeps the kept-apart pairs and the front seats of `rules` as far as swaps can.
std::pair<int, int> shuffleStep(SeatGrid& grid, RunnerRandom& random, const SeatingRules& rules = {});

} // namespace SeatEngine

} // namespace kelvora

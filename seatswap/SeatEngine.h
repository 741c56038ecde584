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

// The calls the windows make into the seat assignment engine, with its outcomes as the
// lines the start window shows.
namespace SeatEngine {

struct SearchOutcome {
    bool found = false;
    // The search could not decide: no seating found, none proven impossible.
    bool undecided = false;
    SeatGrid::Cells seating {};
    // When no seating was found: the seating rules that leave none, or, when undecided, the
    // rules it could not decide with, as lines for the failure message ("\n* " between
    // them); empty when the four settings alone leave none.
    std::string blockingRule;
};

const char* failureCaption();
const char* failureMessage();
const char* undecidedMessage();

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

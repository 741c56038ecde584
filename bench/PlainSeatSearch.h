#pragma once

#include "seating/SeatSearch.h"
#include "seating/SeatSearchProblem.h"

namespace kelvora {

// The seat search as the runner first did it: exhaustive depth-first search with no
// pruning. Kept as the reference the pruned search must agree with, and to measure it.
// It stops after `stepLimit` placements (reported as boundReached) so a benchmark ends.
SeatSearchResult plainSeatSearch(const SeatSearchProblem& problem, long long stepLimit);

} // namespace kelvora

namespace kelvora {

struct SeatInstance;

// The same plain search, but every placement is checked against the instance's own data
// (genders, previous seating, rule lists) by a separate, straightforward test of every rule
// after the student is placed, with no help from the engine's problem. Only the draws (the
// student order and the seat order) come from `problem`.
SeatSearchResult ruleCheckedSeatSearch(const SeatSearchProblem& problem, const SeatInstance& instance,
                                       long long stepLimit);

// Whether a finished seating seats students 1..N once each, the fixed ones where they were,
// and keeps every rule of the instance between every two of them.
bool seatingKeepsEveryRule(const SeatInstance& instance, const SeatGrid::Cells& seating);

} // namespace kelvora

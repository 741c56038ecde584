#pragma once

#include "seatswap/engine/SeatSearch.h"
#include "seatswap/engine/SeatSearchProblem.h"

namespace kelvora {

// The seat search as the runner first did it: exhaustive depth-first search with no
// pruning. Kept as the reference the pruned search must agree with, and to measure it.
// It stops after `stepLimit` placements (reported as boundReached) so a benchmark ends.
SeatSearchResult plainSeatSearch(const SeatSearchProblem& problem, long long stepLimit);

} // namespace kelvora

#pragma once

#include "seating/SatGroupSearch.h"
#include "seating/SeatSearchProblem.h"

namespace kelvora {

struct SeatSearchResult {
    bool found = false;
    // Neither search could decide within its bound: no seating was found, and none was
    // proven impossible either.
    bool boundReached = false;
    SeatGrid::Cells seating {};
    // Students put on a seat, the ones taken back again included.
    long long steps = 0;
    // Seat tests made, in the search and in its matching checks: what the bound counts.
    long long work = 0;
    // The solver's work and calls, where a group needed it.
    long long solverWork = 0;
    long long solverProofs = 0;
};

// The depth-first seat search: students in slot order, each on the first seat of the seat
// order that passes the tests, backtracking when a student finds none. It finds exactly the
// seating the plain search finds, but skips branches that provably hold no seating:
// - the plain search runs first, for a few backtracks: easy rooms end there;
// - students that cannot affect one another (no shared seat, no student to be kept from
//   near a seat both could take) are searched apart, which gives the same first seating;
// - when a group's students just fill their seats, a seat beside which no other student of
//   the group could sit with this one is no seat for it;
// - a branch ends at once when the remaining students cannot all be matched to distinct
//   remaining seats under every test;
// - a branch ends at once when the same remaining students already failed with the same
//   seats around them taken;
// - a failed branch goes straight back to the latest student whose seat caused the failure,
//   since moving the students placed after it cannot help;
// - a branch ends at once when students all kept apart from one another no longer find
//   enough usable cells, none near another.
// A group the depth-first search cannot settle within its share of work goes to the solver
// of SatGroupSearch, which decides it exactly and finds the same seating.
class SeatSearch {
public:
    // The depth-first search's share of work for a group of 32 students or fewer, a few
    // milliseconds; a larger group's share grows with the square of its size. Every room
    // met in testing is settled well within it; a group that is not goes to the solver.
    static constexpr long long DefaultDepthFirstWork = 400'000;

    // How many backtracks the plain search may make before the pruned search takes over:
    // enough for the rooms that have seatings everywhere, few enough that a room where the
    // plain search would run for ages loses little to the attempt.
    static constexpr int AttemptBacktracks = 64;

    // A `depthFirstWork` of 0 leaves every group to the solver from its start; an
    // `attemptBacktracks` of 0 goes to the grouped search at the first backtrack.
    explicit SeatSearch(const SeatSearchProblem& problem, long long depthFirstWork = DefaultDepthFirstWork,
                        long long solverWork = SatGroupSearch::DefaultWorkBound,
                        int attemptBacktracks = AttemptBacktracks);

    SeatSearchResult run() const;

private:
    const SeatSearchProblem& problem_;
    long long depthFirstWork_;
    long long solverWork_;
    int attemptBacktracks_;
};

} // namespace kelvora

#pragma once

#include "seatswap/engine/SeatSearchProblem.h"

namespace kelvora {

struct SeatSearchResult {
    bool found = false;
    // The search gave up at its work bound: reported like a seating that does not exist.
    bool boundReached = false;
    SeatGrid::Cells seating {};
    // Students put on a seat, the ones taken back again included.
    long long steps = 0;
    // Seat tests made, in the search and in its matching checks: what the bound counts.
    long long work = 0;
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
//   since moving the students placed after it cannot help.
class SeatSearch {
public:
    // A last resort that no seat change met in testing: reached after well under a second
    // (a seat test takes a few nanoseconds), and then reported as no seating found.
    static constexpr long long DefaultWorkBound = 80'000'000;

    // How many backtracks the plain search may make before the pruned search takes over:
    // enough for the rooms that have seatings everywhere, few enough that a room where the
    // plain search would run for ages loses little to the attempt.
    static constexpr int AttemptBacktracks = 64;

    explicit SeatSearch(const SeatSearchProblem& problem, long long workBound = DefaultWorkBound);

    SeatSearchResult run() const;

private:
    const SeatSearchProblem& problem_;
    long long workBound_;
};

} // namespace kelvora

#pragma once

#include "seating/SeatSearchProblem.h"

#include <vector>

namespace kelvora {

// The seating of one group of students that the depth-first search could not settle in its
// work share, decided exactly with a SAT solver (CaDiCaL). The solver never chooses the
// seating: the students still take, in slot order, the first seat of their seat order that
// leaves the others a seating, which is the depth-first search's seating. The solver only
// proves whether such a rest exists, and the seating it shows as proof (the witness) spares
// most calls: a seat the witness uses, or can use after one move or swap, needs no proof.
class SatGroupSearch {
public:
    enum class Outcome { Found, Failed, Undecided };

#ifdef KELVORA_NO_SAT_SOLVER
    // Built without the solver (for Windows, where this machine has no CaDiCaL): every group
    // it would decide is undecided.
    static constexpr bool Available = false;
#else
    static constexpr bool Available = true;
#endif

    // Solver conflicts before a group counts as undecided: no room met in testing came near
    // it; a pathological file stops within seconds.
    static constexpr long long DefaultWorkBound = 20'000;

    // `students` in slot order, `candidates` their seats in seat order; `seating` holds the
    // students already seated (fixed ones, other groups) and receives this group's seats.
    SatGroupSearch(const SeatSearchProblem& problem, const std::vector<int>& students,
                   const std::vector<std::vector<int>>& candidates, SeatGrid::Cells& seating,
                   long long workBound = DefaultWorkBound);

    Outcome run();
    // Solver calls made, beyond the first: a measure of how often the witness could not help.
    long long proofs() const { return proofs_; }
    long long work() const { return work_; }

private:
    const SeatSearchProblem& problem_;
    const std::vector<int>& students_;
    const std::vector<std::vector<int>>& candidates_;
    SeatGrid::Cells& seating_;
    long long workBound_;
    long long proofs_ = 0;
    long long work_ = 0;
};

} // namespace kelvora

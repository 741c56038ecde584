#pragma once

#include "grouping/GroupSearch.h"
#include "grouping/GroupingProblem.h"

#include <vector>

namespace kelvora {

// The grouping question put to a SAT solver (CaDiCaL), for the classes on which the
// depth-first search runs long: a variable per student and group, exactly one group per
// student, every group's size, gender and level counts as sequential counters, a leader
// clause per group, and a clause per group for each pair kept apart, kept together or
// remembered. Each student's variable of the group a plain deal of the drawn order gives it
// is tried true first, so the grouping found follows the draws as the search's does; the
// solver is deterministic, so one drawn order gives one grouping.
class SatGrouping {
public:
    // Solver conflicts before it answers "could not decide": far above what the classes met
    // in testing need (a few thousand), a pathological one stops within seconds.
    static constexpr long long DefaultConflictBound = 2'000'000;

#ifdef KELVORA_NO_SAT_SOLVER
    // Built without the solver (for Windows, where this machine has no CaDiCaL): it answers
    // "could not decide" to every question.
    static constexpr bool Available = false;
#else
    static constexpr bool Available = true;
#endif

    struct Result {
        GroupSearch::Status status = GroupSearch::Status::Undecided;
        std::vector<int> groupOf;
    };

    // `order` is the drawn student order, a permutation of 0..n-1.
    static Result find(const GroupingProblem& problem, const std::vector<int>& order,
                       long long conflictBound = DefaultConflictBound);
};

} // namespace kelvora

#pragma once

#include "core/RunnerRandom.h"
#include "grouping/GroupRule.h"
#include "grouping/GroupSearch.h"
#include "grouping/GroupingProblem.h"
#include "grouping/SatGrouping.h"

#include <optional>
#include <vector>

namespace kelvora {

class StudentList;
struct GroupRules;
struct GroupHistory;

// What the engine gives the runner, the editor's check and kvfile.
struct GroupingOutcome {
    GroupSearch::Status status = GroupSearch::Status::Undecided;
    // Found: each group's members as list positions, in the drawn order.
    std::vector<std::vector<int>> groups;
    // None: the rules to drop, in the drop order: the first rule without which a grouping
    // exists, or when no single one will do, the fewest first rules of the order that
    // together do. Empty when the sizes alone leave no grouping, or when a search could not
    // decide.
    std::vector<GroupRule> toDrop;

    // When "no repeats" is the rule to drop: the grouping with the fewest repeated pairs
    // that keeps every other rule.
    struct Fallback {
        std::vector<std::vector<int>> groups;
        int repeats = 0;
        // No grouping has fewer; equal to `repeats` when `proven`.
        int lowerBound = 0;
        bool proven = false;
    };
    std::optional<Fallback> fewestRepeats;
};

// The engine's work bounds.
struct GroupingBudgets {
    // Blocks the depth-first search places before the SAT solver decides instead: it
    // settles most classes in a few hundred, but a rare draw sends it down a long barren
    // branch, which the solver leaves in milliseconds. 0 leaves every class to the solver.
    long long search = 20'000;
    long long solver = SatGrouping::DefaultConflictBound;
    // Blocks the fewest-repeats search places for a class larger than ExactRepeatsUpTo;
    // smaller classes get GroupSearch::DefaultNodeBudget, enough to finish.
    long long repeats = GroupSearch::DefaultRepeatsBudget;
};

// Groups a class under its rules. The student order is drawn from the runner's generator
// before any rule is looked at, so one seed gives one grouping and the rules never change
// the draws; the search then decides exactly, under a work bound that only ever says
// "could not decide".
class GroupingEngine {
public:
    // Classes up to this size get the true fewest repeats (the search's safety net is far
    // beyond what they need); larger ones the best the repeats budget finds, with a lower
    // bound.
    static constexpr int ExactRepeatsUpTo = 14;

    // A permutation of 0..students-1: each slot draws a pick from the class until it gets
    // a student not drawn yet, as the seat engine draws its student order.
    static std::vector<int> drawOrder(int students, RunnerRandom& random);

    static GroupingOutcome compute(const GroupingProblem& problem, RunnerRandom& random, GroupingBudgets budgets = {});
    // Whether a grouping keeps every rule of the problem, and one that does: the
    // depth-first search first, the solver where it does not settle within its budget.
    static GroupSearch::Result decide(const GroupingProblem& problem, const std::vector<int>& order,
                                      const GroupingBudgets& budgets);
    // The list's students 1..n with the file's rules and history; `enabled` leaves out the
    // rules the teacher switched off for this run.
    static GroupingOutcome compute(const StudentList& students, const GroupRules& rules, const GroupHistory& history,
                                   int groupCount, GroupRuleSet enabled, RunnerRandom& random,
                                   GroupingBudgets budgets = {});
};

} // namespace kelvora
